// TOVCLog.Folder and TOVCLog.Folders: the log folders. The four standard folders 1 to 4 are made
// by the first list of the top of an empty tree and cannot be deleted; a folder can be emptied,
// exported to a log file, and a log file imported into a new folder at the top.
#pragma once

#include <memory>

#include "client/TOVCLog/logs.h"
#include "client/common/folder.h"
#include "client/common/folders.h"

namespace TOVCLog {

class Folder : public client::Folder<Policy> {
  Q_OBJECT
  // From client::FolderBase: Folder, Name, Description, Modified, Created, ModifiedBy, CreatedBy.
  // The same connection string as the entry object's.
  Q_PROPERTY(QString ConnectionString READ ConnectionString WRITE setConnectionString)

 public:
  using client::Folder<Policy>::Folder;

  void setConnectionString(const QString& s) { values().setConnectionString(s); }
  // 89, 6, 8 and 7 for the standard folders, 1 for every other.
  std::int16_t Image() const override;

  Q_INVOKABLE void Save() { save(); }
  // Nothing for a folder never stored; 1035 for a standard folder, without a server call; the
  // server's refusals (1007) as the plain code with its text.
  Q_INVOKABLE void Delete();
  // Removes the folder's entries, its rights stay; the server's failures reach the caller.
  Q_INVOKABLE void ClearAllEvents();
  // Writes the folder's entries to a log file in one of the server's hand-over folders.
  Q_INVOKABLE void Export(const QString& sFilePath);
  // For administrators only: a new folder at the top, named by the moment, holding the entries
  // of the log file. The file is checked first, and nothing is written when it is refused.
  Q_INVOKABLE void Import(const QString& sFilePath);
  // A new unsaved folder at the top with that name, not held.
  std::unique_ptr<Folder> add(const QString& Name = {});
  Q_INVOKABLE QObject* Add(const QString& Name = {});

 private:
  bool stored() { return SeqNumber() != 0; }
};

class Folders : public client::Folders<Policy> {
  Q_OBJECT
 public:
  using client::Folders<Policy>::Folders;

  // The children of Folder; at the top of a tree without folders the standard folders are
  // written first, with their own record numbers.
  Q_INVOKABLE ado::Recordset View();
  Q_INVOKABLE void Refresh() {}
  Q_INVOKABLE QObject* FindFolder(std::int32_t lSeqNumber);
  Q_INVOKABLE QString GetNewFolderName(const QString& sName) { return getNewFolderName(sName); }
  Q_INVOKABLE QObject* Add(const QString& Name = {});
};

}  // namespace TOVCLog
