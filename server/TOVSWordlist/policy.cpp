// The word-list module's specs for the server template.
#include "server/TOVSWordlist/policy.h"

namespace TOVSWordlist {

const server::ReferenceData& words() {
  static const server::ReferenceData d = server::referenceData(
      QStringLiteral("TOVWordlist"), QStringLiteral("TOVWordlistFolder"),
      QStringLiteral("DELETE FROM TOVDocumentWordlist WHERE Word = ?"), QStringLiteral("DescriptionText"));
  return d;
}

}  // namespace TOVSWordlist
