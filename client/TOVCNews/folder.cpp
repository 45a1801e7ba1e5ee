// The news folders.
#include "client/TOVCNews/folder.h"

#include "platform/com/registry.h"

namespace TOVCNews {

// Registers both folder classes and asks the server for the unread count, handing over the folder
// itself.
COM_REGISTER_CLASS("TOVCNews.Folder", Folder);
COM_REGISTER_CLASS("TOVCNews.Folders", Folders);

std::int32_t Folder::GetNumberOfUnreadNews(bool bAll) { return TOVSNews::Folder().GetNumberOfUnreadNews(this, bAll); }

}  // namespace TOVCNews
