// TOVCDocument.Folders: the subfolders of one folder of the document or registration tree on
// the folders template, one folder found anywhere, the two roots, and new subfolders named apart
// from their siblings.
#pragma once

#include <memory>

#include "client/TOVCDocument/folder.h"
#include "client/common/folders.h"

namespace TOVCDocument {

class Folders : public client::Folders<FolderPolicy> {
  Q_OBJECT
 public:
  explicit Folders(com::Session& session, QObject* parent = nullptr) : client::Folders<FolderPolicy>(session, parent) {}

  // The rows of Folder's children; the collection holds them as folders when buildCollection,
  // else it is left empty.
  Q_INVOKABLE ado::Recordset View(bool buildCollection = true);
  Q_INVOKABLE void Refresh() {}
  // The record number of the registration root (True) or of the document root; 0 for none.
  Q_INVOKABLE std::int32_t GetRegistrationFolder(bool bRegistrationFolder);
  // The folder of that record number as stored (Values only); nothing when there is none.
  std::unique_ptr<Folder> findFolder(std::int32_t lSeqNumber);
  Q_INVOKABLE QObject* FindFolder(std::int32_t lSeqNumber);
  Q_INVOKABLE QString GetNewFolderName(const QString& sName) { return getNewFolderName(sName); }
  // A new unsaved child; a caller in C++ gets the name it was given through add(Name).
  Q_INVOKABLE QObject* Add(const QString& Name = {});

 private:
  QString connectionString() const { return client::ClientValues(session(), QString::fromLatin1(kComponent)).connectionString(); }
};

}  // namespace TOVCDocument
