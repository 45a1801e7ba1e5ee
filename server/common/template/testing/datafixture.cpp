// The test databases and their helpers.
#include "server/common/template/testing/datafixture.h"

#include <QHash>
#include <QStringList>

#include "platform/ado/command.h"
#include "platform/ado/recordset.h"
#include "platform/schema/database.h"
#include "platform/schema/namedquery.h"

namespace servertest {

namespace {

// Creates test databases and runs single statements on them, each helper working from the
// connection string, so no open connection is passed between calls. Queries given to addQuery are
// kept in one table for the whole process, under lower-case names, and hide an installed query of
// the same name, also for tests that run later. Row values are bound, while table names, column
// names and conditions go into the SQL as they stand.
QHash<QString, QString>& testQueries() {
  static QHash<QString, QString> q;
  return q;
}

// The installation's registry, with the tests' own queries looked up first. Set again after
// every database creation, which installs the registry alone the first time.
void installResolver() {
  // Comes before the setter below, because a resolver installed by this call would otherwise
  // replace the one that knows the tests' queries.
  schema::installNamedQueries();
  ado::setStoredQueryResolver([](const ado::Connection& c, const QString& name) -> std::optional<QString> {
    const auto it = testQueries().constFind(name.toLower());
    if (it != testQueries().constEnd()) return *it;
    return schema::NamedQueries::instance().statement(name, c.engine());
  });
}

}  // namespace

void createDatabase(schema::Kind kind, const QString& connectionString) {
  schema::createDatabase(kind, connectionString);
  installResolver();
}

void addQuery(const QString& name, const QString& sql) {
  installResolver();
  testQueries().insert(name.toLower(), sql);
}

namespace {

// Names, marks and values grow in one loop and so stay in step: {Folder, 0}, {Name, "A"} gives
// "(Folder, Name) VALUES (?, ?)" with 0 and "A" added to p.
QString insertStatement(const QString& table, const Row& row, ado::Params& p) {
  QStringList names, marks;
  for (const auto& [name, value] : row) {
    names << name;
    marks << QStringLiteral("?");
    p.add(value);
  }
  return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, names.join(", "), marks.join(", "));
}

}  // namespace

std::int32_t insert(const QString& cs, const QString& table, const Row& row) {
  ado::Params p;
  const QString sql = insertStatement(table, row, p);
  ado::Connection c(cs);
  // RETURNING hands back the new number from the insert itself, so no second query has to find the
  // row.
  return c.ExecuteScalar(sql + QStringLiteral(" RETURNING SeqNumber"), p).toInt();
}

void link(const QString& cs, const QString& table, const Row& row) {
  ado::Params p;
  const QString sql = insertStatement(table, row, p);
  ado::Connection c(cs);
  c.Execute(sql, p);
}

std::int32_t count(const QString& cs, const QString& table, const QString& where, const ado::Params& p) {
  return scalar(cs, QStringLiteral("SELECT COUNT(*) FROM ") + table + (where.isEmpty() ? QString() : " WHERE " + where),
                p)
      .toInt();
}

QVariant scalar(const QString& cs, const QString& sql, const ado::Params& p) {
  ado::Connection c(cs);
  return c.ExecuteScalar(sql, p);
}

Row rowOf(const QString& cs, const QString& sql, const ado::Params& p) {
  ado::Recordset rs;
  rs.setCursorLocation(ado::adUseClient);
  rs.Open(sql, cs, ado::adOpenStatic, ado::adLockReadOnly, p);
  Row row;
  // No row gives an empty Row rather than an error, and an object loaded from it keeps the values
  // it had.
  if (rs.Eof()) return row;
  for (const ado::Field f : rs.Fields()) row.emplace_back(f.Name(), f.Value());
  return row;
}

std::int32_t logRows(const QString& cs, int operation) {
  return count(cs, QStringLiteral("TOVLog"), QStringLiteral("Operation = ?"), {operation});
}

}  // namespace servertest
