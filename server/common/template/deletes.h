// The delete patterns: an entity's statements in one transaction, and a folder with the records
// in it, refused while it has subfolders (1007). A failure inside the transaction rolls it back
// and reaches the caller; only a delete that committed writes its log row (operation 2). Work
// queued after the commit (transaction.h) runs; its first failure then reaches the caller.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"

namespace server {

// Runs each statement (one `?`, bound to n) on c, in order.
void executeFor(ado::Connection& c, const QStringList& statements, std::int32_t n);

// The entity delete: reads o.SeqNumber as n, runs the statements for n in one transaction,
// then logs operation 2 for o. `check` (may be empty) runs first inside the transaction and
// may refuse the delete by raising.
void deleteEntity(QObject* o, const QString& connectionString, const QStringList& statements,
                  const std::function<void(ado::Connection&, std::int32_t n)>& check = {});

struct FolderDeleteSpec {
  QString folderTable;  // e.g. "TOVRoleFolder"
  QString entityTable;  // the records in the folder; empty for a tree without records
  QString listColumns = QStringLiteral("SeqNumber");
  // Statements for each record (one `?`: its SeqNumber). When each ends in `= ?`, they run once
  // each for all the records of the folder.
  QStringList perRecord;
  QStringList perFolder;        // statements run once, after perRecord (one `?`: the folder): the folder's
                                // own dependent rows, or all its records in one statement
  bool folderRowFirst = false;  // the folder row goes before its rights rows
  bool deleteFolderRights = true;
  // The modules whose folder rights rows go; empty: the module that the delete is called for.
  std::vector<std::int32_t> rightsModules;
  // Optional: the component's refusals, inside the transaction before any statement, with the
  // folder number and the list of its records (at its first row). Work that may only follow the
  // commit (the files of the deleted records) is queued here with server::afterCommit.
  std::function<void(ado::Connection&, std::int32_t, ado::Recordset&)> check;
};

// A check's refusal: raises vbObjectError + code when `sql` (one `?`, bound to n) finds a row.
void refuseWhenAnyRow(ado::Connection& c, const QString& sql, std::int32_t n, std::int32_t code);

// The folder delete of o (its SeqNumber is the folder) with bProgramFolder the module number of
// its rights rows.
void deleteFolder(QObject* o, const QString& connectionString, std::int32_t bProgramFolder,
                  const FolderDeleteSpec& spec);

}  // namespace server
