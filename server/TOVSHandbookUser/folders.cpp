// TOVSHandbookUser.Folders.
#include "server/TOVSHandbookUser/folders.h"

#include "platform/com/registry.h"

namespace TOVSHandbookUser {

COM_REGISTER_CLASS("TOVSHandbookUser.Folders", Folders);

}  // namespace TOVSHandbookUser
