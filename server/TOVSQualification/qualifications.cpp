// TOVSQualification.Qualifications.
#include "server/TOVSQualification/qualifications.h"

#include "platform/com/registry.h"

namespace TOVSQualification {

// Registers Qualifications under its ProgID; listing and searching come from
// server::Collection<Policy>.
COM_REGISTER_CLASS("TOVSQualification.Qualifications", Qualifications);

}  // namespace TOVSQualification
