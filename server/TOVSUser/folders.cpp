// TOVSUser.Folders.
#include "server/TOVSUser/folders.h"

#include "platform/com/registry.h"

namespace TOVSUser {

// Registers the Folders class under the program name TOVSUser.Folders at namespace scope.
COM_REGISTER_CLASS("TOVSUser.Folders", Folders);

}  // namespace TOVSUser
