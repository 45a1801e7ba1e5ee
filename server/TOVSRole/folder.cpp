// TOVSRole.Folder.
#include "server/TOVSRole/folder.h"

#include "platform/com/registry.h"

namespace TOVSRole {

// Registers the class; the template base does the work, set by Policy.
COM_REGISTER_CLASS("TOVSRole.Folder", Folder);

}  // namespace TOVSRole
