// The data database of the server tests.
#include "datadb.h"

#include "platform/ado/recordset.h"
#include "platform/schema/database.h"

namespace fake {

// Creates the test database and gives the tests short ways to read and add rows. The readers open
// their own connection from the connection string, and count goes through scalar.
void createDataDatabase(const QString& connectionString) {
  schema::createDatabase(schema::Kind::Data, connectionString);
}

QVariant scalar(const QString& cs, const QString& sql, const ado::Params& params) {
  ado::Connection c(cs);
  return c.ExecuteScalar(sql, params);
}

int count(const QString& cs, const QString& table, const QString& where, const ado::Params& params) {
  return scalar(cs, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where), params).toInt();
}

int insert(const QString& cs, const QString& table, const QStringList& columns, const QVariantList& values) {
  ado::Recordset rs;
  rs.setCursorLocation(ado::adUseServer);
  rs.setCursorType(ado::adOpenKeyset);
  rs.setLockType(ado::adLockOptimistic);
  // The condition matches no row, so the recordset brings only the columns that AddNew needs.
  rs.Open(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(table), cs);
  rs.AddNew(columns, values);
  // Read before Close, while the new row is still the current one.
  const int seq = rs.Fields().contains(QStringLiteral("SeqNumber")) ? rs.value(QStringLiteral("SeqNumber")).toInt() : 0;
  rs.Close();
  return seq;
}

}  // namespace fake
