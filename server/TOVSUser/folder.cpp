// TOVSUser.Folder.
#include "server/TOVSUser/folder.h"

#include "platform/com/registry.h"

namespace TOVSUser {

// Registers the Folder class under the program name TOVSUser.Folder at namespace scope.
COM_REGISTER_CLASS("TOVSUser.Folder", Folder);

}  // namespace TOVSUser
