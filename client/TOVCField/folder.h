// TOVCField.Folder and TOVCField.Folders: the field folders (TOVFieldFolder); a folder's
// objects are the fields of its type.
#pragma once

#include <QDateTime>

#include "client/common/folder.h"
#include "client/common/folders.h"
#include "client/common/reference.h"
#include "client/common/typed.h"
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

class Folders : public client::Folders<Policy> {
  Q_OBJECT
 public:
  using client::Folders<Policy>::Folders;

  Q_INVOKABLE QObject* FindFolder(std::int32_t lSeqNumber);
  Q_INVOKABLE ado::Recordset View() { return view(); }
  Q_INVOKABLE QObject* Add(const QString& Name = {});
  Q_INVOKABLE QString GetNewFolderName(const QString& sName) { return getNewFolderName(sName); }
  Q_INVOKABLE void Refresh() {}
};

}  // namespace TOVCField
