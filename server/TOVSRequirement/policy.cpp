// The requirements module's specs for the server template.
#include "server/TOVSRequirement/policy.h"

namespace TOVSRequirement {

const server::ReferenceData& requirements() {
  static const server::ReferenceData d = server::referenceData(
      QStringLiteral("TOVRequirement"), QStringLiteral("TOVRequirementFolder"),
      QStringLiteral("DELETE FROM TOVDocumentRequirement WHERE Requirement = ?"), QStringLiteral("Description"));
  return d;
}

}  // namespace TOVSRequirement
