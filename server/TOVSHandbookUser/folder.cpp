// TOVSHandbookUser.Folder.
#include "server/TOVSHandbookUser/folder.h"

#include "platform/com/registry.h"

namespace TOVSHandbookUser {

COM_REGISTER_CLASS("TOVSHandbookUser.Folder", Folder);

}  // namespace TOVSHandbookUser
