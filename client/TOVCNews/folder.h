// TOVCNews.Folder and TOVCNews.Folders: the news folders, with the session user's unread count.
#pragma once

#include <memory>

#include "client/TOVCNews/newsitems.h"
#include "client/common/folder.h"
#include "client/common/folders.h"
#include "client/common/reference.h"

namespace TOVCNews {

class Folder : public client::Folder<Policy, client::RecordFolderBase> {
  Q_OBJECT
  // From client::FolderBase: Folder, Name, Description, Modified, Created, ModifiedBy, CreatedBy;
  // from client::RecordFolderBase: Save, Delete.
  Q_PROPERTY(std::int32_t CurrentUser READ CurrentUser)
  Q_PROPERTY(bool SQLServer READ SQLServer)

 public:
  using client::Folder<Policy, client::RecordFolderBase>::Folder;

  std::int32_t CurrentUser() const { return values().currentUser(); }
  bool SQLServer() const { return values().sqlServer(); }

  // The items of this folder in the session's language that its user has not read; with bAll
  // False only those not expired by today 00:00.
  Q_INVOKABLE std::int32_t GetNumberOfUnreadNews(bool bAll = false);
};

class Folders : public client::RecordFolders<Policy> {
  Q_OBJECT
  // From client::RecordFoldersBase: View, FindFolder, Add, GetNewFolderName.
 public:
  using client::RecordFolders<Policy>::RecordFolders;
  Q_INVOKABLE void Refresh() {}
};

}  // namespace TOVCNews
