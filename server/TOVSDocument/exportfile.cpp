// Opening, checking and filling registration export files.
#include "server/TOVSDocument/exportfile.h"

#include "platform/com/error.h"
#include "platform/schema/database.h"
#include "platform/schema/schema.h"

namespace TOVSDocument::exportfile {
namespace {

[[noreturn]] void refuse(const QString& why) {
  throw com::Error(schema::kForeignDatabase,
                   QStringLiteral("The file is not a registration export file of this system: ") + why);
}

// Both public entry points pass through here, so a foreign file or one from a newer release is
// refused before anything is read or written. An export file with the same or an older version
// passes. The other states go back to the caller, because prepareForExport answers them by
// creating the file and requireExportFile by refusing.
schema::Inspection inspected(const QString& cs) {
  schema::Inspection in = schema::inspect(schema::Kind::ExportTemplate, cs);
  if (in.state == schema::DatabaseState::Foreign) refuse(in.detail);
  if (in.state == schema::DatabaseState::Ours && in.version > schema::description(schema::Kind::ExportTemplate).version)
    refuse(QStringLiteral("it was made by a newer release of the system"));
  return in;
}

// The tables of the template that an export writes.
const char* const kTables[] = {"TOVDocumentFolder", "TOVDocument", "TOVDocumentComment", "TOVRegistrationField",
                               "TOVField", "TOVWorkflowStep", "TOVImage"};

}  // namespace

void prepareForExport(const QString& connectionString) {
  const schema::Inspection in = inspected(connectionString);
  if (in.state != schema::DatabaseState::Ours) {
    schema::createDatabase(schema::Kind::ExportTemplate, connectionString);
    return;
  }
  ado::Connection c(connectionString);
  // One row in any of these tables is enough to refuse the file. The table name goes into the text
  // because SQL cannot bind identifiers; it comes only from the constant list.
  for (const char* t : kTables)
    if (!com::isEmpty(c.ExecuteScalar(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(QLatin1String(t)))))
      refuse(QStringLiteral("it already holds an export (table %1 is not empty); every export needs a fresh file")
                 .arg(QLatin1String(t)));
}

void requireExportFile(const QString& connectionString) {
  if (inspected(connectionString).state != schema::DatabaseState::Ours) refuse(QStringLiteral("there is no such file"));
}

std::int32_t copyRow(const ado::Recordset& source, const ado::Connection& c, const QString& table,
                     const QVariantHash& overrides) {
  if (source.Eof()) return 0;
  ado::Recordset target;
  target.setCursorLocation(ado::adUseClient);
  target.setLockType(ado::adLockOptimistic);
  // The condition is never true, so this fetches the column layout without any rows, and the
  // recordset serves only to append.
  target.Open(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(c.dialect().quote(table)), c);
  const ado::Fields from = source.Fields();
  const ado::Fields to = target.Fields();
  // Extra columns at the end of the target are allowed. With 5 source and 7 target columns, the
  // first 5 are compared and copied, and the last 2 stay unset unless an override names them.
  if (from.Count() > to.Count())
    refuse(QStringLiteral("its table %1 has fewer columns than the data database's").arg(table));
  target.AddNew();
  for (int i = 0; i < from.Count(); ++i) {
    const QString name = to.Item(i).Name();
    // A mismatch is raised before Update, so no half-filled row is stored.
    if (name.compare(from.Item(i).Name(), Qt::CaseInsensitive) != 0)
      refuse(QStringLiteral("column %1 of its table %2 is %3, not %4").arg(i + 1).arg(table, name, from.Item(i).Name()));
    if (name.compare(QLatin1String("SeqNumber"), Qt::CaseInsensitive) != 0) target.setValue(i, source.value(i));
  }
  // Overrides come after the copied values and so replace them.
  for (auto it = overrides.constBegin(); it != overrides.constEnd(); ++it) target.setValue(it.key(), it.value());
  target.Update();
  const bool keyed = to.contains(QStringLiteral("SeqNumber"));
  // The number is read after Update, since the database assigns it when the row is stored.
  const std::int32_t seq = keyed ? com::longOf(target.value(QStringLiteral("SeqNumber"))) : 0;
  target.Close();
  return seq;
}

ado::Recordset rows(const ado::Connection& c, const QString& sql, const ado::Params& params) {
  ado::Recordset rs;
  rs.setCursorLocation(ado::adUseClient);
  rs.Open(sql, c, ado::adOpenStatic, ado::adLockReadOnly, params);
  return rs;
}

void copyAll(const ado::Connection& from, const QString& sql, std::int32_t key, const ado::Connection& to,
             const QString& table, const QVariantHash& overrides) {
  for (ado::Recordset rs = rows(from, sql, {key}); !rs.Eof(); rs.MoveNext()) copyRow(rs, to, table, overrides);
}

// An array's first row must be copied, or noted, before its other elements. If row 40 became 7, a
// later row with Parent 40 is stored with Parent 7.
std::int32_t FieldNumbers::copy(const ado::Recordset& rs, const ado::Connection& c) {
  const std::int32_t from = com::longOf(rs.value(QStringLiteral("SeqNumber")));
  const std::int32_t parent = com::longOf(rs.value(QStringLiteral("Parent")));
  QVariantHash values;
  if (map_.contains(parent)) values.insert(QStringLiteral("Parent"), map_.value(parent));
  const std::int32_t to = copyRow(rs, c, QStringLiteral("TOVField"), values);
  // A first row names itself as parent, but its new number is known only once it is inserted. Row
  // 40 with Parent 40 goes in first and, having received number 7, is then updated to Parent 7.
  if (parent == from && parent != 0)
    ado::Connection(c).Execute(QStringLiteral("UPDATE TOVField SET Parent = ? WHERE SeqNumber = ?"), {to, to});
  map_.insert(from, to);
  return to;
}

}  // namespace TOVSDocument::exportfile
