// TOVCUser.Folder and TOVCUser.Folders: the user folder tree, the reference instance of the
// client folder template. A folder saves and deletes through the user server (its delete
// retires the users in it, and a move into its own subtree is refused); Folders lists the
// children of one folder and names new ones apart from their siblings.
#pragma once

#include <memory>

#include "client/common/folder.h"
#include "client/common/folders.h"
#include "client/common/reference.h"
#include "client/TOVCUser/policy.h"
#include "client/TOVCUser/users.h"

namespace TOVCUser {

class Folder : public client::Folder<Policy> {
  Q_OBJECT
  // From client::FolderBase: Folder, Name, Description, Modified, Created, ModifiedBy, CreatedBy.
  Q_PROPERTY(QString ConnectionString READ ConnectionString WRITE setConnectionString)

 public:
  using client::Folder<Policy>::Folder;

  // The session's data database, for every object of the component.
  void setConnectionString(const QString& s) { values().setConnectionString(s); }

  // An empty name raises 1002 before the server; the server's refusals and the database's
  // numbers come back by the folder save rule (3617: "A Folder by that name already exists").
  Q_INVOKABLE void Save() { save(); }
  // A stored folder with no subfolders goes, its users retired, in one transaction; a folder
  // with subfolders (1007) or whose users hold the last active administrator (1025) is refused
  // in the plain form, and a failure of the transaction is raised.
  Q_INVOKABLE void Delete() { remove(); }
  // The names from the top folder down to this one, joined by " > "; empty for a new folder.
  Q_INVOKABLE QString FolderPath() { return folderPath(); }
};

class Folders : public client::RecordFolders<Policy> {
  Q_OBJECT
  // From client::RecordFoldersBase: View, FindFolder, Add, GetNewFolderName.
 public:
  using client::RecordFolders<Policy>::RecordFolders;
  Q_INVOKABLE void Refresh() {}
};

}  // namespace TOVCUser
