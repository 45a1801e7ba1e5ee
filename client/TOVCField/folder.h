// TOVCField.Folder and TOVCField.Folders: the field folders (TOVFieldFolder); a folder's
// objects are the fields of its type.
#pragma once

#include <QDateTime>

#include "client/common/folder.h"
#include "client/common/folders.h"
#include "client/common/reference.h"
#include "client/TOVCField/field.h"
#include "client/TOVCField/policy.h"

namespace TOVCField {

class Folder : public client::Folder<Policy, client::RecordFolderBase> {
  Q_OBJECT
  // From client::FolderBase: Folder, Name, Description, Modified, Created, ModifiedBy, CreatedBy;
  // from client::RecordFolderBase: Save, Delete.

 public:
  using client::Folder<Policy, client::RecordFolderBase>::Folder;
};

class Folders : public client::RecordFolders<Policy> {
  Q_OBJECT
  // From client::RecordFoldersBase: View, FindFolder, Add, GetNewFolderName.
 public:
  using client::RecordFolders<Policy>::RecordFolders;
  Q_INVOKABLE void Refresh() {}
};

}  // namespace TOVCField
