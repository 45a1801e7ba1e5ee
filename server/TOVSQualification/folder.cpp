// TOVSQualification.Folder.
#include "server/TOVSQualification/folder.h"

#include "platform/com/registry.h"

namespace TOVSQualification {

// Registers Folder under its ProgID; its work is done by server::Folder<Policy>.
COM_REGISTER_CLASS("TOVSQualification.Folder", Folder);

}  // namespace TOVSQualification
