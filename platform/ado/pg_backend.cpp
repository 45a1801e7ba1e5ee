// The PostgreSQL engine over QtSql's QPSQL driver: statements with bound values, ADO types from
// the catalogue (domains tell Boolean, byte and currency apart from smallint and numeric; column
// comments keep the names' spelling), SQLSTATE mapped to the layer's error numbers.
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTimeZone>

#include "platform/ado/internal.h"

namespace ado::detail {
namespace {

[[noreturn]] void raisePg(const QSqlError& e, const QString& sql) {
  const QString state = e.nativeErrorCode();
  QString msg = e.databaseText().trimmed();
  if (msg.isEmpty()) msg = e.text().trimmed();
  const QString text = withStatement(msg + QStringLiteral(" [SQLSTATE %1]").arg(state), sql);
  if (state == u"23505") err::raise(err::IntegrityViolation, withStatement(msg + QStringLiteral(" [SQLSTATE 23505] (Jet 3022)"), sql));
  if (state == u"23502") err::raise(err::RequiredValue, text);
  if (state == u"23514" || state.startsWith(u"22")) err::raise(err::ValueDoesNotFit, text);
  if (state.startsWith(u"23")) err::raise(err::IntegrityViolation, text);
  if (state == u"42P01" || state == u"42703" || state == u"42883" || state == u"3F000") err::raise(err::ItemNotFound, text);
  if (state == u"42P07" || state == u"42701" || state == u"42710" || state == u"42P06") err::raise(err::ObjectInCollection, text);
  if (state == u"42601") err::raise(err::SyntaxError, text);
  if (state == u"42501") err::raise(err::PermissionDenied, text);
  if (state == u"55P03" || state == u"40P01" || state == u"40001" || state == u"57014") err::raise(err::Locked, text);
  if (state == u"25006") err::raise(err::IllegalOperation, text);
  if (state.startsWith(u"28")) err::raise(err::LogonFailed, text);
  if (state.startsWith(u"08") || state.startsWith(u"57P")) err::raise(err::ConnectionFailed, text);
  err::raise(err::ProviderError, text);
}

// The ADO type of a result column that no table column describes, from its type OID.
TypeInfo typeFromOid(int oid, int length) {
  switch (oid) {
    case 16: return typeFromPostgres(QStringLiteral("boolean"), {}, 0);
    case 20: return typeFromPostgres(QStringLiteral("bigint"), {}, 0);
    case 21: return typeFromPostgres(QStringLiteral("smallint"), {}, 0);
    case 23: case 26: return typeFromPostgres(QStringLiteral("integer"), {}, 0);
    case 700: return typeFromPostgres(QStringLiteral("real"), {}, 0);
    case 701: return typeFromPostgres(QStringLiteral("double precision"), {}, 0);
    case 790: return typeFromPostgres(QStringLiteral("money"), {}, 0);
    case 1700: return typeFromPostgres(QStringLiteral("numeric"), {}, 0);
    case 1082: case 1114: case 1184: case 1083: return typeFromPostgres(QStringLiteral("timestamp"), {}, 0);
    case 2950: return typeFromPostgres(QStringLiteral("uuid"), {}, 0);
    case 17: return typeFromPostgres(QStringLiteral("bytea"), {}, 0);
    case 1043: return typeFromPostgres(QStringLiteral("character varying"), {}, length > 0 ? length : 255);
    case 1042: return typeFromPostgres(QStringLiteral("character"), {}, length > 0 ? length : 1);
    case 25: case 19: return typeFromPostgres(QStringLiteral("text"), {}, 0);
    default: {
      TypeInfo t;
      t.type = adVarWChar;
      t.size = 255;
      return t;
    }
  }
}

class PgBackend final : public Backend {
 public:
  PgBackend(const ConnectionInfo& info, const QString& masked);
  ~PgBackend() override;

  qint64 run(const BoundStatement& st, ResultData* out, int maxRows) override;
  bool isWrite(const QString&) override { return false; }  // never deferred
  void begin() override { plain(QStringLiteral("BEGIN")); }
  void commit() override { plain(QStringLiteral("COMMIT")); }
  void rollback() override { plain(QStringLiteral("ROLLBACK")); }
  bool alive() override { return db().isOpen(); }
  const TableInfo* table(const QString& name) override;
  void forgetSchema() override { tables_.clear(); }
  void script(const QString& sql) override { plain(sql); }
  QString key() const override { return key_; }

 private:
  QSqlDatabase db() const { return QSqlDatabase::database(name_, false); }
  void plain(const QString& sql);

  QString name_;
  QString key_;
  QHash<QString, std::optional<TableInfo>> tables_;  // by the server's (lower-case) name
};

PgBackend::PgBackend(const ConnectionInfo& info, const QString& masked) {
  static std::atomic<quint64> counter{0};
  name_ = QStringLiteral("ado-pg-%1").arg(counter++);
  if (info.host.isEmpty() || info.database.isEmpty())
    err::raise(err::InvalidArgument, QStringLiteral("The connection string '%1' needs Host and Database").arg(masked));
  key_ = QStringLiteral("%1:%2/%3").arg(info.host).arg(info.port).arg(info.database);
  bool ok = false;
  QString why;
  {
    QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name_);
    d.setHostName(info.host);
    d.setPort(info.port);
    d.setDatabaseName(info.database);
    d.setUserName(info.user);
    d.setPassword(info.password);
    d.setConnectOptions(QStringLiteral("connect_timeout=%1").arg(info.connectTimeout > 0 ? info.connectTimeout : 10));
    ok = d.open();
    if (!ok) why = d.lastError().text();
  }
  if (!ok) {
    QSqlDatabase::removeDatabase(name_);
    name_.clear();
    if (why.contains(QLatin1String("password authentication failed")) || why.contains(QLatin1String("authentication")))
      err::raise(err::LogonFailed, QStringLiteral("The server refused the log-on (%1): %2").arg(masked, why.trimmed()));
    err::raise(err::ConnectionFailed, QStringLiteral("Cannot connect to the PostgreSQL database (%1): %2").arg(masked, why.trimmed()));
  }
  // Local time as the client has it (Now() and LOCALTIMESTAMP), a bound on waits for locks,
  // and literal strings as the standard has them.
  plain(QStringLiteral("SET lock_timeout = '30s'"));
  plain(QStringLiteral("SET client_min_messages = warning"));
  plain(QStringLiteral("SET standard_conforming_strings = on"));
  const QByteArray tz = QTimeZone::systemTimeZoneId();
  if (!tz.isEmpty()) {
    QSqlQuery q(db());
    q.exec(QStringLiteral("SET TIME ZONE '%1'").arg(QString::fromLatin1(tz).replace(u'\'', QString())));
  }
}

PgBackend::~PgBackend() {
  if (name_.isEmpty()) return;
  {
    QSqlDatabase d = QSqlDatabase::database(name_, false);
    d.close();
  }
  QSqlDatabase::removeDatabase(name_);
}

void PgBackend::plain(const QString& sql) {
  QSqlQuery q(db());
  if (!q.exec(sql)) raisePg(q.lastError(), sql);
}

qint64 PgBackend::run(const BoundStatement& b, ResultData* out, int maxRows) {
  // Not forward-only: QPSQL's forward-only mode (single-row fetching) reports no table names,
  // which the field descriptions need.
  QSqlQuery q(db());
  bool ok;
  if (b.values.empty()) {
    ok = q.exec(b.sql);
  } else {
    if (!q.prepare(b.sql)) raisePg(q.lastError(), b.sql);
    for (const com::Variant& v : b.values) {
      com::Variant x = bindable(v, Engine::PostgreSQL);
      if (!x.isValid() || x.isNull()) x = QVariant(QMetaType(QMetaType::QString));
      q.addBindValue(x);
    }
    ok = q.exec();
  }
  if (!ok) raisePg(q.lastError(), b.sql);
  if (!q.isSelect()) {
    if (out) out->fields.clear();
    return q.numRowsAffected();
  }
  const qint64 affected = q.numRowsAffected();
  if (!out) {
    return affected;
  }
  const QSqlRecord rec = q.record();
  const int n = rec.count();
  out->fields.resize(n);
  std::vector<bool> settle(n, false);
  for (int i = 0; i < n; ++i) {
    const QSqlField qf = rec.field(i);
    FieldInfo& f = out->fields[i];
    f.name = qf.name();
    bool described = false;
    if (!qf.tableName().isEmpty()) {
      if (const TableInfo* ti = table(qf.tableName())) {
        const int c = ti->find(qf.name());
        if (c >= 0) {
          const ColumnInfo& col = ti->columns[c];
          f.name = col.name;
          f.baseTable = ti->name;
          f.baseColumn = col.name;
          f.type = col.type.type;
          f.size = col.type.size;
          f.precision = col.type.precision;
          f.scale = col.type.scale;
          f.nullable = col.nullable;
          f.key = col.primaryKey;
          f.autoIncrement = col.autoIncrement;
          described = true;
        }
      }
    }
    if (!described) {
      const TypeInfo t = typeFromOid(qf.typeID(), qf.length());
      f.type = t.type;
      f.size = t.size;
      settle[i] = f.type == adBigInt;  // COUNT(*) and the like: adInteger when the values fit
    }
  }
  out->cells.reset(n);
  while (q.next()) {
    if (maxRows > 0 && out->rows() >= maxRows) break;
    com::Variant* row = out->cells.appendRow();
    for (int i = 0; i < n; ++i) row[i] = fromEngine(q.value(i), out->fields[i].type);
  }
  if (q.lastError().isValid() && q.lastError().type() != QSqlError::NoError) raisePg(q.lastError(), b.sql);
  for (int i = 0; i < n; ++i) {
    if (!settle[i]) continue;
    bool fits = true;
    for (int r = 0; r < out->rows() && fits; ++r) {
      const com::Variant& v = out->cells.at(r, i);
      if (!v.isNull() && (v.toLongLong() < INT32_MIN || v.toLongLong() > INT32_MAX)) fits = false;
    }
    if (!fits) continue;
    out->fields[i].type = adInteger;
    out->fields[i].size = 4;
    for (int r = 0; r < out->rows(); ++r) {
      com::Variant& v = out->cells.at(r, i);
      if (!v.isNull()) v = QVariant(v.toInt());
    }
  }
  return -1;
}

const TableInfo* PgBackend::table(const QString& name) {
  QString key;
  key.reserve(name.size());
  for (QChar c : name) key += (c.unicode() >= 'A' && c.unicode() <= 'Z') ? QChar(c.unicode() + 32) : c;
  auto it = tables_.find(key);
  if (it != tables_.end() && it->has_value()) return &**it;
  std::optional<TableInfo> info;
  QSqlQuery q(db());
  q.setForwardOnly(true);
  const QString sql = QStringLiteral(
      "SELECT c.column_name, c.data_type, c.domain_name, COALESCE(c.character_maximum_length, 0), "
      "COALESCE(c.numeric_precision, 0), COALESCE(c.numeric_scale, 0), c.is_nullable, c.column_default, "
      "c.is_identity, col_description(cl.oid, c.ordinal_position::int), obj_description(cl.oid, 'pg_class'), "
      "EXISTS (SELECT 1 FROM pg_index i WHERE i.indrelid = cl.oid AND i.indisprimary "
      "        AND c.ordinal_position::int2 = ANY (i.indkey::int2[])) "
      "FROM information_schema.columns c "
      "JOIN pg_class cl ON cl.relname = c.table_name "
      "JOIN pg_namespace ns ON ns.oid = cl.relnamespace AND ns.nspname = c.table_schema "
      "WHERE c.table_schema = current_schema() AND c.table_name = ? ORDER BY c.ordinal_position");
  q.prepare(sql);
  q.addBindValue(key);
  if (!q.exec()) raisePg(q.lastError(), sql);
  while (q.next()) {
    if (!info) {
      info.emplace();
      const QString tc = q.value(10).toString();
      info->name = sameName(tc, key) ? tc : key;
    }
    ColumnInfo c;
    const QString raw = q.value(0).toString();
    const QString comment = q.value(9).toString();
    c.name = sameName(comment, raw) ? comment : raw;
    c.type = typeFromPostgres(q.value(1).toString(), q.value(2).toString(), q.value(3).toInt(), q.value(4).toInt(),
                              q.value(5).toInt());
    c.nullable = q.value(6).toString() == u"YES";
    c.defaultSql = q.value(7).toString();
    c.autoIncrement = q.value(8).toString() == u"YES" || c.defaultSql.startsWith(QLatin1String("nextval("));
    if (c.autoIncrement && c.defaultSql.startsWith(QLatin1String("nextval("))) c.defaultSql.clear();
    c.primaryKey = q.value(11).toBool();
    info->columns.push_back(c);
  }
  if (!info) return nullptr;  // not cached: the table may be created by another process
  auto& slot = tables_[key];
  slot = std::move(info);
  return slot.has_value() ? &*slot : nullptr;
}

}  // namespace

std::unique_ptr<Backend> openPostgres(const ConnectionInfo& info, const QString& masked) {
  return std::make_unique<PgBackend>(info, masked);
}

}  // namespace ado::detail
