// The news folders.
#include "client/TOVCNews/folder.h"

#include "platform/com/registry.h"

namespace TOVCNews {

COM_REGISTER_CLASS("TOVCNews.Folder", Folder);
COM_REGISTER_CLASS("TOVCNews.Folders", Folders);

std::int32_t Folder::GetNumberOfUnreadNews(bool bAll) { return TOVSNews::Folder().GetNumberOfUnreadNews(this, bAll); }

QObject* Folders::FindFolder(std::int32_t lSeqNumber) { return client::handOver(findFolder(lSeqNumber), this); }

QObject* Folders::Add(const QString& Name) {
  QString name = Name;
  return client::handOver(add(name), this);
}

}  // namespace TOVCNews
