// The classes of TOVSLog: Log (one entry), Logs (the entries of a folder and the search of a
// folder subtree), Folder (with clearing, export and import), Folders and Application (counts,
// notifications and the global search).
#pragma once

#include <QObject>

#include "server/TOVSLog/policy.h"

namespace TOVSLog {

class Log : public QObject {
  Q_OBJECT
 public:
  Log() = default;
  ado::Recordset GetRecordset(std::int32_t lSeqNumber, const QString& sConnectionString, bool bDisconnect = true);
  // A recordset in memory with the fields of rsSource and OperationName, holding a copy of
  // rsSource's current row (no row when it is at its end).
  ado::Recordset CopyRecordset(const ado::Recordset& rsSource);
  // Deletes the entry; no log row is written about it.
  void Delete(std::int32_t lSeqNumber, const QString& sConnectionString);
};

class Logs : public QObject, public server::ListCollection<Policy> {
  Q_OBJECT
 public:
  Logs() = default;
};

class Folder : public QObject, public server::Folder<Policy> {
  Q_OBJECT
 public:
  Folder() = default;
  // Deletes the entries of folder o (not those of its subfolders) in one transaction; the
  // folder's rights stay. Logs operation 36. bProgramFolder is accepted and not used.
  void ClearAllEvents(QObject* o, std::uint8_t bProgramFolder);
  // Adds the entries of the log file at sFilePath to folder o, in one transaction; logs 38.
  void Import(QObject* o, const QString& sFilePath);
  // The number of entries in the log file at sFilePath, refused as Import refuses it (a path
  // outside the hand-over folders, a file that is no log export) without writing anything, so
  // that a caller can check a file before it makes the folder to import into.
  std::int32_t CheckImport(const QString& sFilePath);
  // Writes the entries of folder o to a log file at sFilePath; logs 37.
  void Export(QObject* o, const QString& sFilePath);

 private:
  using server::Folder<Policy>::FolderPath;  // not a member of the log folder
};

class Folders : public QObject, public server::Folders<Policy> {
  Q_OBJECT
 public:
  Folders() = default;
  std::int32_t NoOfFolders(std::int32_t lFolder, const QString& sConnectionString);
  // Writes the four standard folders ("Operations", "Errors", "Warnings", "Information") at the
  // top of the tree with the record numbers 1 to 4 that the servers write into and the counts
  // read, each one whose number is free, in one transaction; the stamps name the acting user.
  // Later folders continue above them on both engines. Returns how many were written.
  std::int32_t AddStandardFolders(QObject* o, const QString& sConnectionString, std::int32_t lCUser,
                                  const QString& sCUserId, const QString& sCUserName);
};

class Application : public QObject {
  Q_OBJECT
 public:
  Application() = default;
  // The entries of folder lFolder (not of its subfolders); of every folder for 0.
  std::int32_t GetNumberOfLogEntries(QObject* o, std::int32_t lFolder = 0);
  // The entries of folder 1 from today and yesterday, newest first.
  ado::Recordset GetNotifications(QObject* o);
  // The entries whose object, changes, acting user or date contain the text, limited by the
  // operation date. bSQLServer is accepted and not needed.
  ado::Recordset Search(const QString& sConnectionString, const QString& sSearchText,
                        const server::ModifiedRange& modified, bool bMatchCase, bool bSQLServer);
};

}  // namespace TOVSLog
