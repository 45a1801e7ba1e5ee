// TOVSQualification.Application.
#include "server/TOVSQualification/application.h"

#include "platform/com/registry.h"

namespace TOVSQualification {

// Registers Application under its ProgID, so that callers create it by name.
COM_REGISTER_CLASS("TOVSQualification.Application", Application);

}  // namespace TOVSQualification
