// TOVSRole.Folders.
#include "server/TOVSRole/folders.h"

#include "platform/com/registry.h"

namespace TOVSRole {

// Registers the class; listing comes from the template base, set by Policy.
COM_REGISTER_CLASS("TOVSRole.Folders", Folders);

}  // namespace TOVSRole
