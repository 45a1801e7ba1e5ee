// TOVCField.Folder and TOVCField.Folders: the field folders (TOVFieldFolder); a folder's
// objects are the fields of its type.
#pragma once

#include <QDateTime>

#include "client/common/folder.h"
#include "client/common/folders.h"
#include "client/common/typed.h"
#include "client/TOVCField/field.h"
#include "client/TOVCField/policy.h"

namespace TOVCField {

class Folder : public client::Folder<Policy> {
  Q_OBJECT
  Q_PROPERTY(std::int32_t Folder READ parentFolder WRITE setParentFolder)
  Q_PROPERTY(QString Name READ Name WRITE setName)
  Q_PROPERTY(QString Description READ Description WRITE setDescription)
  Q_PROPERTY(QDateTime Modified READ Modified WRITE setModified)
  Q_PROPERTY(QDateTime Created READ Created WRITE setCreated)
  Q_PROPERTY(QString ModifiedBy READ ModifiedBy WRITE setModifiedBy)
  Q_PROPERTY(QString CreatedBy READ CreatedBy WRITE setCreatedBy)

 public:
  using client::Folder<Policy>::Folder;

  std::int32_t parentFolder() { return number("Folder"); }
  void setParentFolder(std::int32_t n) { set("Folder", n); }
  CLIENT_TEXT(Name)
  CLIENT_TEXT(Description)
  CLIENT_DATE(Modified)
  CLIENT_DATE(Created)
  CLIENT_TEXT(ModifiedBy)
  CLIENT_TEXT(CreatedBy)
  Q_INVOKABLE void Save() { save(); }
  Q_INVOKABLE void Delete() { remove(); }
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
