// Shipped rows: reading them and writing them into a database.
#include "platform/schema/rows.h"

#include <QDir>
#include <QFileInfo>
#include <map>
#include <mutex>

#include "platform/ado/errors.h"
#include "platform/schema/jsonfile.h"

namespace schema {
namespace {

using detail::badFile;

QVariant valueOf(const QVariant& v, const RowValues& values) {
  if (v.typeId() == QMetaType::QString) {
    const QString s = v.toString();
    if (s == u"$now") return values.now;
    if (s == u"$firstPasswordHash") return values.firstPasswordHash;
  }
  return v;
}

QString insertSql(const ado::Dialect& d, const RowBlock& b) {
  QStringList cols, marks;
  for (const QString& c : b.columns) {
    cols << d.quote(c);
    marks << QStringLiteral("?");
  }
  return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(d.quote(b.table), cols.join(u", "), marks.join(u", "));
}

ado::Params paramsOf(const QVariantList& row, const RowValues& values) {
  ado::Params p;
  for (const QVariant& v : row) p.add(valueOf(v, values));
  return p;
}

bool rowExists(ado::Connection c, const RowBlock& b, const QVariantList& row, const RowValues& values) {
  const ado::Dialect& d = c.dialect();
  QStringList where;
  ado::Params p;
  for (const QString& k : b.key) {
    const QVariant v = valueOf(row.at(static_cast<int>(b.columns.indexOf(k))), values);
    if (v.typeId() == QMetaType::QString) {
      where << d.equalsNoCase(d.quote(k), QStringLiteral("?"));
    } else {
      where << d.quote(k) + QStringLiteral(" = ?");
    }
    p.add(v);
  }
  const QString sql = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(d.quote(b.table), where.join(QStringLiteral(" AND ")));
  return c.ExecuteScalar(sql, p).toLongLong() > 0;
}

}  // namespace

ShippedRows loadShippedRows(Kind kind, const QString& dir, const Description& description) {
  ShippedRows out;
  const QString path = QDir(dir).filePath(kindName(kind) + QStringLiteral(".rows.json"));
  if (!QFileInfo::exists(path)) return out;
  const QJsonObject root = detail::readJsonObject(path);
  for (const QJsonValue& v : root.value(u"rows").toArray()) {
    const QJsonObject o = v.toObject();
    RowBlock b;
    b.table = o.value(u"table").toString();
    const adox::TableDef* t = description.table(b.table);
    if (!t) badFile(path, QStringLiteral("%1 is not a table of the %2 database").arg(b.table, kindName(kind)));
    b.table = t->name;
    b.columns = detail::stringList(o.value(u"columns"));
    b.key = detail::stringList(o.value(u"key"));
    b.ensureOnUpgrade = o.value(u"ensureOnUpgrade").toBool(false);
    b.ensureBelowVersion = o.value(u"ensureBelowVersion").toInt(0);
    if (b.ensureBelowVersion > 0 && !b.ensureOnUpgrade)
      badFile(path, QStringLiteral("a %1 block names the versions to ensure it in but is not ensured").arg(b.table));
    for (const QString& c : b.columns)
      if (!t->column(c)) badFile(path, QStringLiteral("%1 has no column %2").arg(b.table, c));
    for (const QString& k : b.key)
      if (!b.columns.contains(k)) badFile(path, QStringLiteral("the key column %1 of a %2 block is not among its columns").arg(k, b.table));
    if (b.ensureOnUpgrade && b.key.isEmpty()) badFile(path, QStringLiteral("a %1 block to ensure has no key").arg(b.table));
    for (const QJsonValue& rv : o.value(u"rows").toArray()) {
      QVariantList row;
      for (const QJsonValue& x : rv.toArray()) row << detail::scalar(x);
      if (row.size() != b.columns.size())
        badFile(path, QStringLiteral("a row of %1 has %2 values for %3 columns").arg(b.table).arg(row.size()).arg(b.columns.size()));
      b.rows.push_back(std::move(row));
    }
    out.blocks.push_back(std::move(b));
  }
  for (const QJsonValue& v : root.value(u"statements").toArray())
    out.statements << detail::stringList(v.toObject().value(u"sql"));
  return out;
}

const ShippedRows& shippedRows(Kind kind) {
  static std::mutex mutex;
  static std::map<Kind, ShippedRows> cache;
  const Description& d = description(kind);
  const std::lock_guard<std::mutex> lock(mutex);
  auto it = cache.find(kind);
  if (it == cache.end()) it = cache.emplace(kind, loadShippedRows(kind, schemaDir(), d)).first;
  return it->second;
}

void insertRows(const ado::Connection& c, const ShippedRows& rows, const RowValues& values) {
  ado::Connection conn = c;
  for (const RowBlock& b : rows.blocks) {
    const QString sql = insertSql(conn.dialect(), b);
    for (const QVariantList& row : b.rows) conn.Execute(sql, paramsOf(row, values));
  }
}

int ensureRows(const ado::Connection& c, const ShippedRows& rows, const RowValues& values, int version, QStringList* warnings) {
  ado::Connection conn = c;
  int added = 0;
  for (const RowBlock& b : rows.blocks) {
    if (!b.ensureOnUpgrade || (b.ensureBelowVersion > 0 && version >= b.ensureBelowVersion)) continue;
    const QString sql = insertSql(conn.dialect(), b);
    for (const QVariantList& row : b.rows) {
      if (rowExists(conn, b, row, values)) continue;
      try {
        conn.Execute(sql, paramsOf(row, values));
        ++added;
      } catch (const com::Error& e) {
        if (warnings) *warnings << QStringLiteral("A shipped row of %1 was not added: %2").arg(b.table, e.description());
      }
    }
  }
  return added;
}

}  // namespace schema
