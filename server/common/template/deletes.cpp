// The delete patterns of entities and folders.
#include "server/common/template/deletes.h"

#include <QRegularExpression>
#include <optional>

#include "platform/com/error.h"
#include "server/common/clientobject.h"
#include "server/common/codes.h"
#include "server/common/logoperation.h"
#include "server/common/recordsetkinds.h"
#include "server/common/transaction.h"

namespace server {

void executeFor(ado::Connection& c, const QStringList& statements, std::int32_t n) {
  for (const QString& sql : statements) c.Execute(sql, {n});
}

void deleteEntity(QObject* o, const QString& connectionString, const QStringList& statements,
                  const std::function<void(ado::Connection&, std::int32_t)>& check) {
  const std::int32_t n = longProp(o, u"SeqNumber");
  const Warnings warnings = inTransaction(connectionString, [&](ado::Connection& c) {
    if (check) check(c, n);
    executeFor(c, statements, n);
  });
  gprocLogOperation(o, 2, 1, QString());
  raiseFirst(warnings);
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
  if (spec.deleteFolderRights) {
    const std::vector<std::int32_t> modules = spec.rightsModules.empty() ? std::vector{module} : spec.rightsModules;
    for (const std::int32_t m : modules) c.Execute(rights, {n, m});
  }
  if (!spec.folderRowFirst) c.Execute(folderRow, {n});
}

// The per-record statements as statements on all the records of the folder at once: the `= ?`
// on the record number becomes `IN` the folder's records. The deletes of the records themselves
// go last, so that every other statement still finds them in the folder. Nothing when a
// statement has another form: those run for each record in turn.
std::optional<QStringList> forAllRecords(const FolderDeleteSpec& spec) {
  static const QRegularExpression kOnRecord(QStringLiteral("^(.*\\S)\\s*=\\s*\\?$"));
  static const QRegularExpression kDeleteFrom(QStringLiteral("^\\s*DELETE\\s+FROM\\s+(\\w+)\\s"),
                                              QRegularExpression::CaseInsensitiveOption);
  if (spec.entityTable.isEmpty()) return QStringList();
  const QString records = QStringLiteral(" IN (SELECT SeqNumber FROM %1 WHERE Folder = ?)").arg(spec.entityTable);
  QStringList first, last;
  for (const QString& sql : spec.perRecord) {
    const QRegularExpressionMatch m = kOnRecord.match(sql);
    if (!m.hasMatch() || sql.count(u'?') != 1) return std::nullopt;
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
  const std::optional<QStringList> setForm = forAllRecords(spec);
  ado::Recordset list;
  const Warnings warnings = inTransaction(connectionString, [&](ado::Connection& c) {
    // The records are read for the component's check, and walked when the statements cannot
    // take them all at once.
    if (!spec.entityTable.isEmpty() && (spec.check || !setForm)) {
      list =
          open(Kind::Walk, QStringLiteral("SELECT %1 FROM %2 WHERE Folder = ?").arg(spec.listColumns, spec.entityTable),
               {n}, connectionString, c);
      list.disconnect();  // walked again by the statements after the check
    }
    if (spec.check) spec.check(c, n, rewound(list));
    if (setForm)
      executeFor(c, *setForm, n);
    else if (list.isOpen())
      for (rewound(list); !list.Eof(); list.MoveNext())
        executeFor(c, spec.perRecord, com::toLong(list.value(QStringLiteral("SeqNumber"))));
    executeFor(c, spec.perFolder, n);
    deleteFolderRow(c, spec, n, bProgramFolder);
  });
  gprocLogOperation(o, 2, 1, QString());
  raiseFirst(warnings);
}

}  // namespace server
