// TOVCDataAnalysis.Folder and TOVCDataAnalysis.Folders: the registration folders (rows of
// TOVDocumentFolder), read only here: a folder's type and picture, its valid form and data
// structure and the versions of that structure; the tree starts below the registration root.
#pragma once

#include <QDateTime>
#include <memory>

#include "client/common/folder.h"
#include "client/common/folders.h"
#include "client/TOVCDataAnalysis/policy.h"
#include "client/TOVCDataAnalysis/registrations.h"

namespace TOVCDataAnalysis {

class Folder : public client::Folder<Policy> {
  Q_OBJECT
  // From client::FolderBase: Folder, Name, Description, Modified, Created, ModifiedBy, CreatedBy.
  Q_PROPERTY(QString ConnectionString READ ConnectionString WRITE setConnectionString)
  Q_PROPERTY(std::uint8_t FolderType READ FolderType)

 public:
  using client::Folder<Policy>::Folder;

  // Replaces the component's data connection string for every object of the component.
  void setConnectionString(const QString& s) { values().setConnectionString(s); }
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
