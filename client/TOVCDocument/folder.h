// TOVCDocument.Folder: one row of TOVDocumentFolder, a folder of the document tree or of the
// registration tree, on the folder template; its registration switches, command rules and tree
// icon, and the members that look at, check, export and import a registration folder.
#pragma once

#include <QDateTime>
#include <memory>

#include "client/TOVCDocument/documents.h"
#include "client/TOVCDocument/folderpolicy.h"
#include "client/TOVCDocument/settings.h"
#include "client/common/entity.h"
#include "client/common/folder.h"

namespace TOVCDocument {

class Folder : public client::Folder<FolderPolicy> {
  Q_OBJECT
  // From client::FolderBase: Folder, Name, Description, Modified, Created, ModifiedBy, CreatedBy.
  Q_PROPERTY(bool ShowInViewer READ ShowInViewer WRITE setShowInViewer)
  Q_PROPERTY(bool AllowGrouping READ AllowGrouping WRITE setAllowGrouping)
  Q_PROPERTY(bool AllowReorder READ AllowReorder WRITE setAllowReorder)
  Q_PROPERTY(bool AltColor READ AltColor WRITE setAltColor)
  Q_PROPERTY(bool RegistrationEnabled READ RegistrationEnabled WRITE setRegistrationEnabled)
  Q_PROPERTY(bool Enabled READ Enabled)
  Q_PROPERTY(std::uint8_t FolderType READ FolderType WRITE setFolderType)
  Q_PROPERTY(bool NewDocumentFolderEnabled READ NewDocumentFolderEnabled)
  Q_PROPERTY(bool NewDocumentEnabled READ NewDocumentEnabled)
  Q_PROPERTY(bool SendToHistoricFolderEnabled READ SendToHistoricFolderEnabled)
  Q_PROPERTY(bool NewRegistrationFolderEnabled READ NewRegistrationFolderEnabled)
  Q_PROPERTY(bool NewRegistrationEnabled READ NewRegistrationEnabled)
  Q_PROPERTY(bool RegistrationApprovalEnabled READ RegistrationApprovalEnabled)
  Q_PROPERTY(QString ConnectionString READ ConnectionString WRITE setConnectionString)
  Q_PROPERTY(bool DebugMode READ DebugMode WRITE setDebugMode)
  Q_PROPERTY(QString DocumentPath READ DocumentPath)

 public:
  using client::Folder<FolderPolicy>::Folder;

  // The switches read False on a root, whatever the row holds; their lets write the bag.
  bool ShowInViewer() { return registrationSwitch("ShowInViewer"); }
  void setShowInViewer(bool b) { set("ShowInViewer", b); }
  bool AllowGrouping() { return registrationSwitch("AllowGrouping"); }
  void setAllowGrouping(bool b) { set("AllowGrouping", b); }
  bool AllowReorder() { return registrationSwitch("AllowReorder"); }
  void setAllowReorder(bool b) { set("AllowReorder", b); }
  bool AltColor() { return registrationSwitch("AltColor"); }
  void setAltColor(bool b) { set("AltColor", b); }
  bool RegistrationEnabled() { return registrationSwitch("RegistrationEnabled"); }
  void setRegistrationEnabled(bool b) { set("Enabled", b); }
  // The folder itself is always enabled; the column Enabled is RegistrationEnabled.
  bool Enabled() const { return true; }
  std::uint8_t FolderType();
  void setFolderType(std::uint8_t n) { set("FolderType", n); }

  // The main window's folder commands. A typed folder answers the document and registration
  // commands from its type first, so those make no server call.
  bool NewDocumentFolderEnabled();
  bool NewDocumentEnabled();
  bool SendToHistoricFolderEnabled();
  bool NewRegistrationFolderEnabled();
  bool NewRegistrationEnabled();
  bool RegistrationApprovalEnabled() { return NewRegistrationEnabled(); }
  // Whether the folder lies below the registration root (asked about its parent); the typed root
  // answers True itself.
  Q_INVOKABLE bool IsInRegistrationFolderRoot();

  std::int16_t Image() const override;

  void setConnectionString(const QString& s) { values().setConnectionString(s); }
  bool DebugMode() const { return Settings(session()).flag("DebugMode"); }
  void setDebugMode(bool b) { Settings(session()).setFlag("DebugMode", b); }
  QString DocumentPath() const { return values().documentPath(); }

  Q_INVOKABLE void Save() { save(); }
  // Nothing for a folder never stored; a root is refused before the server is asked.
  Q_INVOKABLE void Delete();
  // A new list of the relation kinds of document folders in that module, every kind kept.
  Q_INVOKABLE QObject* Relationships(std::int16_t iProgramFolder);

  // The registration folder's documents, as the held document collection lists them. They raise
  // 91 when Objects was never read; the form and data structure also when there is none.
  Q_INVOKABLE bool RegistrationFormExists() const;
  Q_INVOKABLE QObject* GetForm() const;
  Q_INVOKABLE QObject* GetDataStructure() const;
  Q_INVOKABLE bool DataStructureExists() const;
  Q_INVOKABLE QVariant GetRegistrationVersion() const;
  // Whether a field of the data structure lValidDataStructure is missing from the draft one.
  Q_INVOKABLE bool FieldsRemoved(std::int32_t lValidDataStructure) const;
  // A draft form and a draft data structure are there (always True for a document folder).
  Q_INVOKABLE bool CheckRegistrationFolder();
  Q_INVOKABLE std::int32_t GetValidDataStructure();
  Q_INVOKABLE bool RegistrationsExist();
  Q_INVOKABLE bool OpenRegistrationsExist();
  // The export file's form with the field sOldName named sNewName.
  Q_INVOKABLE void ChangeNameOfField(const QString& sImportConnectionString, const QString& sOldName,
                                     const QString& sNewName);
  // The folder's form and data structure into a fresh export file.
  Q_INVOKABLE void ExportReg(const QString& sExportConnectionString);
  // The export file's registration folder as a new subfolder of this one. A field of the
  // database that the file holds under the same name is used as it is, or with bOverwrite takes
  // the file's settings for it (its type, size and array stay).
  Q_INVOKABLE void ImportReg(const QString& sImportConnectionString, bool bOverwrite = false);

 private:
  bool registrationSwitch(const char* property);
  bool typed() { return FolderType() != 0; }
  bool root() { return parentFolder() <= 0; }
  // The held document collection; 91 when there is none.
  const Documents& heldDocuments() const;
  // The collection's first document of that kind; 91 naming `what` when there is none.
  Document& required(QObject* document, const char* what) const;
};

}  // namespace TOVCDocument

// The subfolder collection that the template makes for a folder.
#include "client/TOVCDocument/folders.h"
