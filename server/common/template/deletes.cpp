// The delete patterns of entities and folders.
#include "server/common/template/deletes.h"

#include <QRegularExpression>

#include "platform/com/error.h"
#include "server/common/clientobject.h"
#include "server/common/logoperation.h"
#include "server/common/recordsetkinds.h"
#include "server/common/template/accesscodes.h"
#include "server/common/transaction.h"

namespace server {

void inTransaction(const QString& connectionString, const std::function<void(ado::Connection&)>& work) {
  ado::Connection c(connectionString);
  {
    Transaction t(c);
    work(c);
    t.commit();
  }
  c.Close();
}

void executeFor(ado::Connection& c, const QStringList& statements, std::int32_t n) {
  for (const QString& sql : statements) c.Execute(sql, {n});
}

void deleteEntity(QObject* o, const QString& connectionString, const QStringList& statements,
                  const std::function<void(ado::Connection&, std::int32_t)>& check) {
  const std::int32_t n = longProp(o, u"SeqNumber");
  inTransaction(connectionString, [&](ado::Connection& c) {
    if (check) check(c, n);
    executeFor(c, statements, n);
  });
  gprocLogOperation(o, 2, 1, QString());
}

namespace {

bool hasSubfolder(const QString& connectionString, const QString& folderTable, std::int32_t n) {
  return !open(Kind::ReadRow, QStringLiteral("SELECT SeqNumber FROM %1 WHERE Folder = ?").arg(folderTable), {n},
               connectionString)
              .Eof();
}

void deleteFolderRow(ado::Connection& c, const FolderDeleteSpec& spec, std::int32_t n, std::int32_t module) {
  const QString folderRow = QStringLiteral("DELETE FROM %1 WHERE SeqNumber = ?").arg(spec.folderTable);
  const QString rights =
      QStringLiteral("DELETE FROM TOVUserRights WHERE FolderOrNot <> 0 AND ObjectNo = ? AND ModuleNo = ?");
  if (spec.folderRowFirst) c.Execute(folderRow, {n});
  if (spec.deleteFolderRights) c.Execute(rights, {n, module});
  if (!spec.folderRowFirst) c.Execute(folderRow, {n});
}

// The per-record statements as statements on all the records of the folder at once: the `= ?`
// on the record number becomes `IN` the folder's records. The deletes of the records themselves
// go last, so that every other statement still finds them in the folder.
QStringList forAllRecords(const FolderDeleteSpec& spec) {
  static const QRegularExpression kOnRecord(QStringLiteral("^(.*\\S)\\s*=\\s*\\?$"));
  static const QRegularExpression kDeleteFrom(QStringLiteral("^\\s*DELETE\\s+FROM\\s+(\\w+)\\s"),
                                              QRegularExpression::CaseInsensitiveOption);
  const QString records = QStringLiteral(" IN (SELECT SeqNumber FROM %1 WHERE Folder = ?)").arg(spec.entityTable);
  QStringList first, last;
  for (const QString& sql : spec.perRecord) {
    const QRegularExpressionMatch m = kOnRecord.match(sql);
    if (!m.hasMatch()) code::raise(code::InvalidValue, QStringLiteral("A per-record statement must end in \"= ?\""));
    const bool removesRecords =
        kDeleteFrom.match(sql).captured(1).compare(spec.entityTable, Qt::CaseInsensitive) == 0;
    (removesRecords ? last : first) << m.captured(1) + records;
  }
  return first + last;
}

ado::Recordset& rewound(ado::Recordset& list) {
  if (list.isOpen() && list.RecordCount() > 0) list.MoveFirst();
  return list;
}

}  // namespace

void refuseWhenAnyRow(ado::Connection& c, const QString& sql, std::int32_t n, std::int32_t code) {
  ado::Recordset rs;
  rs.setMaxRecords(1);
  rs.Open(sql, c, ado::adOpenForwardOnly, ado::adLockReadOnly, {n});
  if (!rs.Eof()) code::raise(code);
}

void deleteFolder(QObject* o, const QString& connectionString, std::int32_t bProgramFolder,
                  const FolderDeleteSpec& spec) {
  const std::int32_t n = longProp(o, u"SeqNumber");
  if (hasSubfolder(connectionString, spec.folderTable, n)) code::raise(code::HasSubfolders);
  const QStringList perFolder = spec.entityTable.isEmpty() ? QStringList() : forAllRecords(spec);
  ado::Recordset list;
  inTransaction(connectionString, [&](ado::Connection& c) {
    // The records are read only for the component's check and its work after the commit.
    if (!spec.entityTable.isEmpty() && (spec.check || spec.afterCommit)) {
      list =
          open(Kind::Walk, QStringLiteral("SELECT %1 FROM %2 WHERE Folder = ?").arg(spec.listColumns, spec.entityTable),
               {n}, connectionString, c);
      list.disconnect();  // the rows outlive the connection, for the work after the commit
    }
    if (spec.check) spec.check(c, n, rewound(list));
    executeFor(c, perFolder, n);
    executeFor(c, spec.allRecords, n);
    deleteFolderRow(c, spec, n, bProgramFolder);
  });
  gprocLogOperation(o, 2, 1, QString());
  if (spec.afterCommit && list.isOpen()) spec.afterCommit(rewound(list));
}

}  // namespace server
