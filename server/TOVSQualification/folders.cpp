// TOVSQualification.Folders.
#include "server/TOVSQualification/folders.h"

#include "platform/com/registry.h"

namespace TOVSQualification {

// Registers Folders under its ProgID; its work is done by server::Folders<Policy>.
COM_REGISTER_CLASS("TOVSQualification.Folders", Folders);

}  // namespace TOVSQualification
