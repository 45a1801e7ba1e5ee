// TOVCDataAnalysis.Folder and TOVCDataAnalysis.Folders: the registration folders (rows of
// TOVDocumentFolder), read only here: a folder's type and picture, its valid form and data
// structure and the versions of that structure; the tree starts below the registration root.
#pragma once

#include <QDateTime>
#include <memory>

#include "client/common/folder.h"
#include "client/common/folders.h"
#include "client/common/typed.h"
#include "client/TOVCDataAnalysis/policy.h"
#include "client/TOVCDataAnalysis/registrations.h"

namespace TOVCDataAnalysis {

class Folder : public client::Folder<Policy> {
  Q_OBJECT
  Q_PROPERTY(QString ConnectionString READ ConnectionString WRITE setConnectionString)
  Q_PROPERTY(std::int32_t Folder READ parentFolder WRITE setParentFolder)
  Q_PROPERTY(QString Name READ Name WRITE setName)
  Q_PROPERTY(QString Description READ Description WRITE setDescription)
  Q_PROPERTY(QDateTime Modified READ Modified WRITE setModified)
  Q_PROPERTY(QDateTime Created READ Created WRITE setCreated)
  Q_PROPERTY(QString ModifiedBy READ ModifiedBy WRITE setModifiedBy)
  Q_PROPERTY(QString CreatedBy READ CreatedBy WRITE setCreatedBy)
  Q_PROPERTY(std::uint8_t FolderType READ FolderType)

 public:
  using client::Folder<Policy>::Folder;

  // Replaces the component's data connection string for every object of the component.
  void setConnectionString(const QString& s) { values().setConnectionString(s); }
  std::int32_t parentFolder() { return number("Folder"); }
  void setParentFolder(std::int32_t n) { set("Folder", n); }
  CLIENT_TEXT(Name)
  CLIENT_TEXT(Description)
  CLIENT_DATE(Modified)
  CLIENT_DATE(Created)
  CLIENT_TEXT(ModifiedBy)
  CLIENT_TEXT(CreatedBy)
  // 0 for Null (a document folder), 1 a registration folder, 2 one of dynamic forms.
  std::uint8_t FolderType();
  // 1 for a document folder, 100 for type 1, 123 for any other type.
  std::int16_t Image() const override;

  Q_INVOKABLE std::int32_t GetForm() { return TOVSDataAnalysis::Folder().GetForm(this); }
  Q_INVOKABLE std::int32_t GetDataStructure() { return TOVSDataAnalysis::Folder().GetDataStructure(this); }
  Q_INVOKABLE ado::Recordset GetAllButDraftRegistrations() { return TOVSDataAnalysis::Folder().GetAllButDraftRegistrations(this); }
  Q_INVOKABLE ado::Recordset GetValidRegistrations() { return TOVSDataAnalysis::Folder().GetValidRegistrations(this); }
};

class Folders : public client::Folders<Policy> {
  Q_OBJECT
 public:
  using client::Folders<Policy>::Folders;

  // The registration folders below this one, held as folders, by name for the folder tree.
  Q_INVOKABLE ado::Recordset View() { return view(); }
  // The caller's object, parented to this collection; nothing when there is no such folder.
  Q_INVOKABLE QObject* FindFolder(std::int32_t lSeqNumber);
  Q_INVOKABLE QString GetNewFolderName(const QString& sName) { return getNewFolderName(sName); }
  Q_INVOKABLE void Refresh() {}
};

}  // namespace TOVCDataAnalysis
