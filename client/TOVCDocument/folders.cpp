// TOVCDocument.Folders: lists, look-ups and new subfolders of the document folder trees.
#include "client/TOVCDocument/folders.h"

#include "platform/com/registry.h"

// Answers folder look-ups through the server and hands the results out as recordsets, numbers or
// Folder objects. FindFolder and Add wrap findFolder and the template's add, and differ from them
// in who owns the result.
COM_REGISTER_CLASS("TOVCDocument.Folders", TOVCDocument::Folders);

namespace TOVCDocument {

ado::Recordset Folders::View(bool buildCollection) {
  if (buildCollection) return view();
  Clear();
  return FolderPolicy::ServerFolders().View(folder_, connectionString());
}

std::int32_t Folders::GetRegistrationFolder(bool bRegistrationFolder) {
  return FolderPolicy::ServerFolder().GetRegistrationFolder(connectionString(), bRegistrationFolder);
}

std::unique_ptr<Folder> Folders::findFolder(std::int32_t lSeqNumber) {
  const ado::Recordset rs = FolderPolicy::ServerFolder().GetRecordset(lSeqNumber, connectionString(), true);
  if (rs.RecordCount() == 0) return nullptr;
  auto f = std::make_unique<Folder>(session());
  f->bag().load(rs, false);
  return f;
}

QObject* Folders::FindFolder(std::int32_t lSeqNumber) {
  auto f = findFolder(lSeqNumber);
  if (!f) return nullptr;
  // This collection becomes the QObject parent and deletes the folder, so the caller must not.
  f->QObject::setParent(this);
  return f.release();
}

QObject* Folders::Add(const QString& Name) {
  // The const parameter is copied so that add gets a variable of its own to work on.
  QString name = Name;
  auto f = add(name);
  f->QObject::setParent(this);
  return f.release();
}

}  // namespace TOVCDocument
