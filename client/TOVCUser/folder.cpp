// The user folders' late-bound members.
#include "client/TOVCUser/folder.h"

#include "platform/com/registry.h"

namespace TOVCUser {

COM_REGISTER_CLASS("TOVCUser.Folder", TOVCUser::Folder);
COM_REGISTER_CLASS("TOVCUser.Folders", TOVCUser::Folders);

}  // namespace TOVCUser
