// The PostgreSQL engine: a QPSQL connection (QtSql opens it, with ISO dates and UTF-8) whose libpq
// handle runs our statements directly, for speed: values bound as text (binary for bytea),
// results read from libpq's buffers into the fields' types; ADO types from the catalogue
// (domains tell Boolean, byte and currency apart from smallint and numeric; column comments keep
// the names' spelling), SQLSTATE mapped to the layer's error numbers.
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QTimeZone>
#include <libpq-fe.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/ado/firstrows.h"
#include "platform/ado/internal.h"

namespace ado::detail {
namespace {

// libpq's result, cleared when it goes.
struct Result {
  PGresult* r = nullptr;
  explicit Result(PGresult* p) : r(p) {}
  ~Result() { PQclear(r); }
  Result(const Result&) = delete;
  Result& operator=(const Result&) = delete;
  bool ok() const {
    const ExecStatusType s = PQresultStatus(r);
    return r && (s == PGRES_COMMAND_OK || s == PGRES_TUPLES_OK || s == PGRES_EMPTY_QUERY);
  }
};

// The message is the server's (libpq's text with the SQLSTATE after it, as QtSql wrote it).
[[noreturn]] void raisePg(PGconn* conn, const PGresult* r, const QString& sql) {
  const char* code = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
  const QString state = QString::fromLatin1(code ? code : "");
  // The result's own message: the connection's is cleared by what comes after (a pipeline's end).
  QString msg = QString::fromUtf8(r ? PQresultErrorMessage(r) : PQerrorMessage(conn));
  if (r) msg += QStringLiteral("(%1)").arg(state);
  msg = msg.trimmed();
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

// The ADO type of a result column that no table column describes, from its type OID: those
// without a length worked out once.
TypeInfo typeFromOid(int oid, int length) {
  if (oid == 1043) return typeFromPostgres(QStringLiteral("character varying"), {}, length > 0 ? length : 255);
  if (oid == 1042) return typeFromPostgres(QStringLiteral("character"), {}, length > 0 ? length : 1);
  static const QHash<int, TypeInfo> fixed = [] {
    QHash<int, TypeInfo> f;
    const auto named = [&](std::initializer_list<int> oids, const char* name) {
      const TypeInfo t = typeFromPostgres(QString::fromLatin1(name), {}, 0);
      for (int o : oids) f.insert(o, t);
    };
    named({16}, "boolean");
    named({20}, "bigint");
    named({21}, "smallint");
    named({23, 26}, "integer");
    named({700}, "real");
    named({701}, "double precision");
    named({790}, "money");
    named({1700}, "numeric");
    named({1082, 1114, 1184, 1083}, "timestamp");
    named({2950}, "uuid");
    named({17}, "bytea");
    named({25, 19}, "text");
    return f;
  }();
  if (const auto it = fixed.constFind(oid); it != fixed.cend()) return *it;
  TypeInfo t;
  t.type = adVarWChar;
  t.size = 255;
  return t;
}

// How a column's text is read: by its type OID's storage class.
enum class Storage { Integer, Real, Boolean, Text, Bytes, Zoned, Time };

Storage storageOf(Oid oid) {
  switch (oid) {
    case 20: case 21: case 23: case 26: return Storage::Integer;
    case 700: case 701: return Storage::Real;
    case 16: return Storage::Boolean;
    case 17: return Storage::Bytes;
    case 1184: return Storage::Zoned;
    case 1083: return Storage::Time;
    default: return Storage::Text;  // text, numeric, money, uuid, date, timestamp
  }
}

// A whole number as PostgreSQL writes it (no spaces, optional sign).
qint64 integerText(const char* p) {
  bool neg = false;
  if (*p == '-') {
    neg = true;
    ++p;
  }
  quint64 n = 0;
  for (; *p >= '0' && *p <= '9'; ++p) n = n * 10 + static_cast<quint64>(*p - '0');
  return neg ? -static_cast<qint64>(n) : static_cast<qint64>(n);
}

// The value of a cell that is not Null, constructed in the raw cell `slot`.
void readCell(CellContext& context, com::Variant* slot, const char* p, int len, Storage storage, int type) {
  const auto made = [slot](com::Variant v) { new (slot) com::Variant(std::move(v)); };
  switch (storage) {
    case Storage::Integer: return integerCell(slot, integerText(p), type);
    case Storage::Real: {
      if (std::strcmp(p, "NaN") == 0 || std::strstr(p, "Infinity")) return made(fromEngine(QVariant(QString::fromLatin1(p, len).toDouble()), type));
      // from_chars rounds as strtod does, without its locale and at a fraction of its cost.
      double d = 0;
      const auto [end, ec] = std::from_chars(p, p + len, d);
      if (ec != std::errc() || end != p + len) d = std::strtod(p, nullptr);
      return realCell(slot, d, type);
    }
    case Storage::Boolean:
      if (type == adBoolean) return integerCell(slot, p[0] == 't' ? 1 : 0, type);
      return made(fromEngine(QVariant(p[0] == 't'), type));
    case Storage::Bytes: {
      size_t n = 0;
      unsigned char* raw = PQunescapeBytea(reinterpret_cast<const unsigned char*>(p), &n);
      QByteArray bytes(reinterpret_cast<const char*>(raw), static_cast<qsizetype>(n));
      PQfreemem(raw);
      return made(QVariant(bytes));
    }
    case Storage::Zoned: {
      // With a time zone ("+02", "+05:30"): the same instant in local time.
      QString t = QString::fromLatin1(p, len);
      const QChar sign = t.size() > 3 ? t[t.size() - 3] : QChar();
      if (sign == u'-' || sign == u'+') t += QStringLiteral(":00");
      return made(fromEngine(QVariant(QDateTime::fromString(t, Qt::ISODate).toLocalTime()), type));
    }
    case Storage::Time: return made(fromEngine(QVariant(QTime::fromString(QString::fromLatin1(p, len), Qt::ISODate)), type));
    case Storage::Text: break;
  }
  textCell(context, slot, p, len, type);
}

bool succeeded(const PGresult* r) {
  const ExecStatusType s = PQresultStatus(r);
  return r && (s == PGRES_COMMAND_OK || s == PGRES_TUPLES_OK || s == PGRES_EMPTY_QUERY);
}

// Values as libpq takes them: text, bytea in binary; Null and Empty as NULL.
struct Binding {
  std::vector<QByteArray> data;
  std::vector<const char*> pointers;
  std::vector<int> lengths, formats;
  std::vector<Oid> types;
  explicit Binding(const std::vector<com::Variant>& values) {
    const std::size_t n = values.size();
    data.resize(n);
    pointers.assign(n, nullptr);
    lengths.assign(n, 0);
    formats.assign(n, 0);
    types.assign(n, 0);
    for (std::size_t i = 0; i < n; ++i) {
      const com::Variant v = bindable(values[i], Engine::PostgreSQL);
      if (!v.isValid() || v.isNull()) continue;  // NULL
      switch (v.metaType().id()) {
        case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt: case QMetaType::Long:
          data[i] = QByteArray::number(v.toLongLong());
          break;
        case QMetaType::ULongLong: data[i] = QByteArray::number(v.toULongLong()); break;
        case QMetaType::Double: data[i] = QByteArray::number(v.toDouble(), 'g', QLocale::FloatingPointShortest); break;
        case QMetaType::QByteArray:
          data[i] = v.toByteArray();
          formats[i] = 1;
          types[i] = 17;  // bytea
          break;
        default: data[i] = v.toString().toUtf8();
      }
      pointers[i] = data[i].constData();
      lengths[i] = static_cast<int>(data[i].size());
    }
  }
  int count() const { return static_cast<int>(data.size()); }
};

class PgBackend final : public Backend {
 public:
  PgBackend(const ConnectionInfo& info, const QString& masked);
  ~PgBackend() override;

  qint64 run(const BoundStatement& st, ResultData* out, int maxRows) override;
  qint64 runPrepared(quint64 id, const BoundStatement& st, ResultData* out, int maxRows) override;
  bool isWrite(const QString&) override { return false; }  // never deferred
  void begin() override { plain(QStringLiteral("BEGIN")); }
  void commit() override { end(QStringLiteral("COMMIT")); }
  void rollback() override { end(QStringLiteral("ROLLBACK")); }
  bool alive() override { return conn_ && PQstatus(conn_) == CONNECTION_OK; }
  const TableInfo* table(const QString& name) override;
  std::optional<TableInfo> takeTable(const QString& name) override {
    const auto it = tables_.find(serverName(name));
    if (it == tables_.end() || !it->has_value()) return std::nullopt;
    std::optional<TableInfo> kept = std::move(*it);
    tables_.erase(it);
    return kept;
  }
  void forgetSchema() override {
    tables_.clear();
    tableNames_.clear();
  }
  // A read-only transaction is begun with the statement after it, in one round trip (send).
  void script(const QString& sql) override {
    if (sql == QLatin1String(kBeginReadOnly)) {
      begun();
      pendingBegin_ = readOnly_ = true;
      return;
    }
    plain(sql);
  }
  QString passwordVerifier(const QString& role, const QString& password) override {
    char* made = PQencryptPasswordConn(conn_, password.toUtf8().constData(), role.toUtf8().constData(), "scram-sha-256");
    if (!made) err::raise(err::ProviderError, QStringLiteral("No password verifier could be made: %1").arg(QString::fromUtf8(PQerrorMessage(conn_)).trimmed()));
    const QString verifier = QString::fromLatin1(made);
    PQfreemem(made);
    return verifier;
  }
  QString key() const override { return key_; }

 private:
  void plain(const QString& sql);
  // The transaction's end; none is sent for a read-only one that ran no statement, and a
  // read-only one's ROLLBACK is sent without waiting for its answer, which the connection's next
  // statement reads first (settle).
  void end(const QString& sql) {
    const bool readOnly = std::exchange(readOnly_, false);
    if (std::exchange(pendingBegin_, false)) return;
    if (readOnly && sql == u"ROLLBACK") {
      settle();
      if (!PQsendQuery(conn_, "ROLLBACK")) raisePg(conn_, nullptr, sql);
      ending_ = true;
      return;
    }
    plain(sql);
  }
  // The answer of the ROLLBACK sent last, read; when it failed, the transaction is rolled back again.
  void settle() {
    if (!std::exchange(ending_, false)) return;
    bool ok = true;
    while (PGresult* r = PQgetResult(conn_)) {
      ok = ok && succeeded(r);
      PQclear(r);
    }
    if (!ok || PQtransactionStatus(conn_) != PQTRANS_IDLE) plain(QStringLiteral("ROLLBACK"));
  }
  // Sends the read-only transaction's BEGIN not sent yet, alone.
  void begun() {
    if (std::exchange(pendingBegin_, false)) plain(QLatin1String(kBeginReadOnly));
  }
  // Sends a statement with `sendIt` (one of libpq's PQsend... that the pipeline takes), after the
  // BEGIN not sent yet, if any: both in one pipeline, whose BEGIN's answer is read here. Raises
  // when either cannot be sent or the BEGIN fails.
  template <typename Send>
  void send(const QString& sql, Send sendIt);
  // The pipeline's end, once the statement's results have been read.
  void endPipeline();
  // Runs a statement with its values; raises the mapped error.
  PGresult* execute(const QString& sql, const std::vector<com::Variant>& values);
  // The results of the statement just sent, read as they arrive (see receive below): its rows
  // into `out` (at most maxRows, 0 all); the rows affected, -1 for rows. A run that the server
  // refuses because a prepared statement is gone or no longer fits forgets `prepared`.
  qint64 receive(const QString& sql, ResultData* out, int maxRows, const QByteArray* prepared);
  // The first maxRows rows of a query, through a cursor planned for all its rows (in a transaction).
  qint64 firstOfWhole(const BoundStatement& b, ResultData* out, int maxRows);
  void describe(const PGresult* r, ResultData& out, std::vector<bool>& settle);
  // Whether describe() needs no query: the tables of the result's columns are known already.
  bool describedAlready(const PGresult* r);
  QString tableName(Oid table);
  // The server's (lower-case) name of a table.
  static QString serverName(const QString& name) {
    QString key;
    key.reserve(name.size());
    for (QChar c : name) key += (c.unicode() >= 'A' && c.unicode() <= 'Z') ? QChar(c.unicode() + 32) : c;
    return key;
  }

  std::unique_ptr<DriverConnection> driver_;
  QString key_;
  PGconn* conn_ = nullptr;
  QHash<QString, std::optional<TableInfo>> tables_;  // by the server's (lower-case) name
  QHash<Oid, QString> tableNames_;
  // Prepares a statement under a name of its own; its name.
  QByteArray prepare(const QString& sql, const Binding& b, const QByteArray& key);
  // The statements prepared on this connection: the statement's number and its values'
  // types, or the text of a statement run again and its values' types -> the server's name of it.
  QHash<QByteArray, QByteArray> prepared_;
  // The texts run once (their keys), the most recent last: a second run prepares the text.
  static constexpr std::size_t kTextsSeen = 256;
  static constexpr qsizetype kTextsPrepared = 128;
  std::vector<QByteArray> seen_;
  // In the read-only transaction that a read-only scope begins (each of whose statements reads
  // the data as committed when it starts, as in any transaction of the server's default
  // isolation): one begun again holds no less.
  static constexpr const char* kBeginReadOnly = "BEGIN READ ONLY";
  bool readOnly_ = false;
  bool pendingBegin_ = false;  // its BEGIN waits for the first statement
  bool ending_ = false;        // its ROLLBACK was sent, its answer not read yet
  bool pipelined_ = false;     // a statement was sent in a pipeline, after its BEGIN
  // The statements whose last result on this connection had many rows (kStreamedRows or more),
  // the most recent last: their rows are read as they arrive (see receive).
  static constexpr int kStreamedRows = 4096;
  static constexpr std::size_t kStreamedKept = 16;
  std::vector<QString> streamed_;
  quint64 cursors_ = 0;  // the cursors declared on this connection, for their names
};

PgBackend::PgBackend(const ConnectionInfo& info, const QString& masked) {
  if (info.host.isEmpty() || info.database.isEmpty())
    err::raise(err::InvalidArgument, QStringLiteral("The connection string '%1' needs Host and Database").arg(masked));
  key_ = QStringLiteral("%1:%2/%3").arg(info.host).arg(info.port).arg(info.database);
  bool ok = false;
  QString why;
  auto driver = std::make_unique<DriverConnection>(QStringLiteral("QPSQL"), QStringLiteral("ado-pg"));
  {
    QSqlDatabase& d = driver->database();
    d.setHostName(info.host);
    d.setPort(info.port);
    d.setDatabaseName(info.database);
    d.setUserName(info.user);
    d.setPassword(info.password);
    d.setConnectOptions(QStringLiteral("connect_timeout=%1").arg(info.connectTimeout > 0 ? info.connectTimeout : 10));
    ok = d.open();
    if (!ok) {
      why = d.lastError().text();
    } else {
      const QVariant h = d.driver()->handle();
      if (h.isValid() && (qstrcmp(h.typeName(), "PGconn*") == 0 || qstrcmp(h.typeName(), "pg_conn*") == 0)) conn_ = *static_cast<PGconn* const*>(h.constData());
    }
  }
  if (!ok || !conn_) {
    conn_ = nullptr;
    if (ok) err::raise(err::ConnectionFailed, QStringLiteral("The PostgreSQL driver gave no handle (%1)").arg(masked));
    // A wrong password, or a user the server does not know ("role ... does not exist").
    if (why.contains(QLatin1String("authentication")) || why.contains(QLatin1String("role \"")))
      err::raise(err::LogonFailed, QStringLiteral("The server refused the log-on (%1): %2").arg(masked, why.trimmed()));
    err::raise(err::ConnectionFailed, QStringLiteral("Cannot connect to the PostgreSQL database (%1): %2").arg(masked, why.trimmed()));
  }
  driver_ = std::move(driver);
  // Local time as the client has it (Now() and LOCALTIMESTAMP), a bound on waits for locks,
  // literal strings as the standard has them, and a prepared statement planned for its values
  // each time it runs: a plan made once for any value reads a folder of a thousand documents
  // as if it held the table's average, which made a list's first rows some seventy times
  // slower (the statements keep being parsed once).
  plain(QStringLiteral("SET lock_timeout = '%1ms'").arg(std::max<qint64>(1, lockWait().count())));
  plain(QStringLiteral("SET plan_cache_mode = force_custom_plan"));
  // A cursor is planned for all its rows (firstOfWhole).
  plain(QStringLiteral("SET cursor_tuple_fraction = 1"));
  plain(QStringLiteral("SET client_min_messages = warning"));
  plain(QStringLiteral("SET standard_conforming_strings = on"));
  const QByteArray tz = QTimeZone::systemTimeZoneId();
  if (!tz.isEmpty()) {
    const QByteArray set = "SET TIME ZONE '" + QByteArray(tz).replace('\'', "") + "'";
    PQclear(PQexec(conn_, set.constData()));  // a zone the server does not know leaves its own
  }
}

PgBackend::~PgBackend() {
  conn_ = nullptr;
  driver_.reset();
}

void PgBackend::plain(const QString& sql) {
  settle();
  begun();
  const Result r(PQexec(conn_, sql.toUtf8().constData()));
  if (!r.ok()) raisePg(conn_, r.r, sql);
}

template <typename Send>
void PgBackend::send(const QString& sql, Send sendIt) {
  if (!pendingBegin_ || !PQenterPipelineMode(conn_)) {
    begun();
    if (!sendIt()) raisePg(conn_, nullptr, sql);
    return;
  }
  pendingBegin_ = false;
  pipelined_ = true;
  if (!PQsendQueryParams(conn_, kBeginReadOnly, 0, nullptr, nullptr, nullptr, nullptr, 0) || !sendIt() ||
      !PQpipelineSync(conn_)) {
    pipelined_ = false;
    (void)PQexitPipelineMode(conn_);
    raisePg(conn_, nullptr, sql);
  }
  const Result begin(PQgetResult(conn_));
  while (PGresult* r = PQgetResult(conn_)) PQclear(r);  // the end of its results
  if (!begin.ok()) {
    endPipeline();  // the statement was not run
    raisePg(conn_, begin.r, QLatin1String(kBeginReadOnly));
  }
}

void PgBackend::endPipeline() {
  if (!std::exchange(pipelined_, false)) return;
  // What is left: the end of the statement's results, then the pipeline's Sync.
  for (int left = 0; left < 64; ++left) {
    PGresult* r = PQgetResult(conn_);
    const bool synced = r && PQresultStatus(r) == PGRES_PIPELINE_SYNC;
    PQclear(r);
    if (synced || PQstatus(conn_) != CONNECTION_OK) break;
  }
  (void)PQexitPipelineMode(conn_);
}

PGresult* PgBackend::execute(const QString& sql, const std::vector<com::Variant>& values) {
  settle();
  begun();
  const QByteArray text = sql.toUtf8();
  Binding b(values);
  const int n = b.count();
  PGresult* r = n == 0 ? PQexec(conn_, text.constData())
                       : PQexecParams(conn_, text.constData(), n, b.types.data(), b.pointers.data(), b.lengths.data(),
                                      b.formats.data(), 0);
  if (!succeeded(r)) {
    const Result failed(r);
    raisePg(conn_, r, sql);
  }
  return r;
}

// The key of a statement's text with its values' types among the prepared ones.
QByteArray textKey(const QByteArray& text, const Binding& b) {
  QByteArray key = "text";
  for (const Oid t : b.types) key += ',' + QByteArray::number(t);
  return key + '\n' + text;
}

// The first run on this connection prepares the statement under a name of its own (a Parse
// message, kept by the server for the session whatever becomes of the transaction around it);
// each run then sends the name and the values (Bind, Describe, Execute, Sync: one round trip).
// Values of another type (bytea for text) make another statement. A run that the server refuses
// because the statement is gone or no longer fits the tables (a column's type changed) forgets
// it: the next run prepares it again.
qint64 PgBackend::runPrepared(quint64 id, const BoundStatement& st, ResultData* out, int maxRows) {
  settle();
  Binding b(st.values);
  const int n = b.count();
  QByteArray key = QByteArray::number(id);
  for (const Oid t : b.types) key += ',' + QByteArray::number(t);
  auto it = prepared_.constFind(key);
  QByteArray name;
  if (it != prepared_.constEnd()) {
    name = *it;
  } else {
    // The same text run as text is the same statement on the server.
    const QByteArray text = textKey(st.sql.toUtf8(), b);
    it = prepared_.constFind(text);
    name = it != prepared_.constEnd() ? *it : prepare(st.sql, b, text);
    prepared_.insert(key, name);
  }
  send(st.sql, [&] { return PQsendQueryPrepared(conn_, name.constData(), n, b.pointers.data(), b.lengths.data(), b.formats.data(), 0); });
  return receive(st.sql, out, maxRows, &key);
}

QByteArray PgBackend::prepare(const QString& sql, const Binding& b, const QByteArray& key) {
  static std::atomic<quint64> names{0};
  const QByteArray name = "ado_" + QByteArray::number(++names);
  settle();
  begun();
  const Result made(PQprepare(conn_, name.constData(), sql.toUtf8().constData(), b.count(), b.types.data()));
  if (!made.ok()) raisePg(conn_, made.r, sql);
  prepared_.insert(key, name);
  return name;
}

QString PgBackend::tableName(Oid table) {
  if (table == InvalidOid) return {};
  const auto it = tableNames_.constFind(table);
  if (it != tableNames_.constEnd()) return *it;
  const QByteArray oid = QByteArray::number(table);
  const char* values[] = {oid.constData()};
  settle();
  begun();
  const Result r(PQexecParams(conn_, "SELECT relname FROM pg_class WHERE oid = $1::oid", 1, nullptr, values, nullptr,
                              nullptr, 0));
  const QString name = r.ok() && PQntuples(r.r) > 0 ? QString::fromUtf8(PQgetvalue(r.r, 0, 0)) : QString();
  tableNames_.insert(table, name);
  return name;
}

// Field descriptions from the catalogue of the table each column comes from, else from the
// column's type.
void PgBackend::describe(const PGresult* r, ResultData& out, std::vector<bool>& settle) {
  const int n = PQnfields(r);
  out.fields.resize(n);
  settle.assign(n, false);
  for (int i = 0; i < n; ++i) {
    FieldInfo& f = out.fields[i];
    f.name = QString::fromUtf8(PQfname(r, i));
    bool described = false;
    const QString tableName = this->tableName(PQftable(r, i));
    if (!tableName.isEmpty()) {
      if (const TableInfo* ti = table(tableName)) {
        const int c = ti->find(f.name);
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
      const Oid oid = PQftype(r, i);
      const int mod = PQfmod(r, i);
      const TypeInfo t = typeFromOid(static_cast<int>(oid), (oid == 1043 || oid == 1042) && mod > 4 ? mod - 4 : 0);
      f.type = t.type;
      f.size = t.size;
      settle[i] = f.type == adBigInt;  // COUNT(*) and the like: adInteger when the values fit
    }
  }
}

// A statement that returns rows (a query a cursor takes), as its text begins.
bool rowQuery(QStringView head) {
  return head.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive) ||
         head.startsWith(QLatin1String("WITH"), Qt::CaseInsensitive) ||
         head.startsWith(QLatin1String("VALUES"), Qt::CaseInsensitive);
}

// A query's text without the semicolons after it.
QString bodyOf(const QString& sql) {
  QString body = QStringView(sql).trimmed().toString();
  while (body.endsWith(u';')) body.chop(1);
  return body;
}

// A row-returning statement with a MaxRecords: the server stops after as many rows.
QString limited(const QString& sql, int maxRows) {
  if (maxRows <= 0 || !rowQuery(QStringView(sql).trimmed())) return sql;
  return QStringLiteral("SELECT * FROM (%1\n) AS ado_rows LIMIT %2").arg(bodyOf(sql)).arg(maxRows);
}

// One statement that reads or changes rows, as its text begins.
bool preparable(const QString& sql) {
  const QStringView head = QStringView(sql).trimmed();
  if (head.contains(u';')) return false;  // perhaps several, which only a simple query takes
  for (const char* word : {"SELECT", "WITH", "INSERT", "UPDATE", "DELETE", "VALUES"})
    if (head.startsWith(QLatin1String(word), Qt::CaseInsensitive)) return true;
  return false;
}

// A text run a second time on this connection, outside a transaction or in a read-only one, is
// prepared under a name (as runPrepared does), and its later runs send only the name and the
// values: the server parses and plans it no more. A prepared text that no longer fits the tables
// (another connection changed a column) is forgotten and run once more as it is, in the
// read-only transaction begun again (the failed statement ended it).
qint64 PgBackend::run(const BoundStatement& b, ResultData* out, int maxRows) {
  settle();
  if (out && maxRows > 0 && FirstRows::ofWholeList(maxRows) && rowQuery(QStringView(b.sql).trimmed()) &&
      (readOnly_ || PQtransactionStatus(conn_) == PQTRANS_INTRANS))
    return firstOfWhole(b, out, maxRows);
  const QString sql = out ? limited(b.sql, maxRows) : b.sql;
  const QByteArray text = sql.toUtf8();
  Binding values(b.values);
  const int n = values.count();
  const QByteArray key = textKey(text, values);
  const bool preparing = readOnly_ || PQtransactionStatus(conn_) == PQTRANS_IDLE;
  const auto it = preparing ? prepared_.constFind(key) : prepared_.constEnd();
  if (it != prepared_.constEnd()) {
    send(sql, [&] {
      return PQsendQueryPrepared(conn_, it->constData(), n, values.pointers.data(), values.lengths.data(),
                                 values.formats.data(), 0);
    });
    try {
      return receive(sql, out, maxRows, &key);
    } catch (const com::Error&) {
      if (prepared_.contains(key)) throw;
      const PGTransactionStatusType now = PQtransactionStatus(conn_);
      if (now == PQTRANS_INERROR && readOnly_) {
        plain(QStringLiteral("ROLLBACK"));
        plain(QLatin1String(kBeginReadOnly));
      } else if (now != PQTRANS_IDLE) {
        throw;
      }
    }
  } else if (preparing && prepared_.size() < kTextsPrepared && preparable(sql)) {
    const auto once = std::find(seen_.begin(), seen_.end(), key);
    if (once != seen_.end()) {
      seen_.erase(once);
      const QByteArray name = prepare(sql, values, key);
      send(sql, [&] {
        return PQsendQueryPrepared(conn_, name.constData(), n, values.pointers.data(), values.lengths.data(),
                                   values.formats.data(), 0);
      });
      return receive(sql, out, maxRows, &key);
    }
    if (seen_.size() >= kTextsSeen) seen_.erase(seen_.begin());
    seen_.push_back(key);
  }
  if (n == 0) {
    // Perhaps several statements: a simple query, which no pipeline takes.
    begun();
    if (!PQsendQuery(conn_, text.constData())) raisePg(conn_, nullptr, sql);
  } else {
    send(sql, [&] {
      return PQsendQueryParams(conn_, text.constData(), n, values.types.data(), values.pointers.data(),
                               values.lengths.data(), values.formats.data(), 0);
    });
  }
  return receive(sql, out, maxRows, nullptr);
}

// A list's first screen. With a row limit the server plans for those rows alone, and a plan that
// walks a table in its key's order and filters is cheapest when the rows wanted are spread over
// it; a folder whose documents come after those of the other folders is then read from the
// table's start (a first screen of a folder of 100,000 documents took 14-24 ms where one of
// 1,000 took 5-9). A cursor is planned as the whole statement is (cursor_tuple_fraction 1, set
// on the connection), so its first rows are the whole list's first, in the same order, and the
// server stops after them. It lives in the transaction, and is closed at once.
qint64 PgBackend::firstOfWhole(const BoundStatement& b, ResultData* out, int maxRows) {
  const QString name = QStringLiteral("ado_first_%1").arg(++cursors_);
  const QString declare = QStringLiteral("DECLARE %1 NO SCROLL CURSOR FOR %2").arg(name, bodyOf(b.sql));
  const QByteArray declareText = declare.toUtf8();
  Binding values(b.values);
  send(declare, [&] {
    return PQsendQueryParams(conn_, declareText.constData(), values.count(), values.types.data(), values.pointers.data(),
                             values.lengths.data(), values.formats.data(), 0);
  });
  // Under its own text: what receive keeps of a statement (whether its rows stream) stays the
  // whole statement's.
  receive(declare, nullptr, 0, nullptr);
  const QString fetch = QStringLiteral("FETCH FORWARD %1 FROM %2").arg(maxRows).arg(name);
  const QByteArray fetchText = fetch.toUtf8();
  send(fetch, [&] { return PQsendQueryParams(conn_, fetchText.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0); });
  const qint64 n = receive(fetch, out, maxRows, nullptr);
  plain(QStringLiteral("CLOSE ") + name);
  return n;
}

namespace {

using Owned = std::unique_ptr<PGresult, decltype(&PQclear)>;

// The values of rows that arrived before their description could be made (a table of their
// columns not yet known, whose description is a query of its own, which waits for the
// statement's end): their bytes, each with its terminator, and where each cell's begin.
struct PendingRows {
  std::string bytes;
  std::vector<std::pair<std::size_t, int>> cells;  // offset, length (-1 Null), row after row
  void add(const PGresult* r, int row, int n) {
    for (int i = 0; i < n; ++i) {
      if (PQgetisnull(r, row, i)) {
        cells.emplace_back(0, -1);
        continue;
      }
      const int len = PQgetlength(r, row, i);
      cells.emplace_back(bytes.size(), len);
      bytes.append(PQgetvalue(r, row, i), static_cast<std::size_t>(len));
      bytes.push_back('\0');
    }
  }
};

}  // namespace

bool PgBackend::describedAlready(const PGresult* r) {
  const int n = PQnfields(r);
  Oid last = InvalidOid;
  for (int i = 0; i < n; ++i) {
    const Oid table = PQftable(r, i);
    if (table == InvalidOid || table == last) continue;
    const auto name = tableNames_.constFind(table);
    if (name == tableNames_.constEnd()) return false;
    if (!name->isEmpty()) {
      const auto info = tables_.constFind(serverName(*name));
      if (info == tables_.constEnd() || !info->has_value()) return false;
    }
    last = table;
  }
  return true;
}

// A statement whose last result had many rows is read in libpq's single-row mode: each row is
// handed over as it arrives, and made into its cells then, while the server is still sending
// the rows after it, instead of after the last one has come (the whole result held by libpq
// first, in memory mapped afresh, then read again). A row handed over alone costs libpq a copy
// of the columns' description, more than the overlap gains on a result of a few hundred rows, so
// any other statement's result comes whole, read the same way. The columns are described at the
// first row when the tables they come from are known; otherwise a whole result is kept, or the
// values of rows handed over alone are kept as they came (PendingRows), and read once the
// statement has ended and the description has been made. Every result of the statement is read, whatever happens: the connection takes no other
// statement before. As PQexec, the last result of several statements stands, and the first
// error of any is raised.
qint64 PgBackend::receive(const QString& sql, ResultData* out, int maxRows, const QByteArray* prepared) {
  const auto streamed = std::find(streamed_.begin(), streamed_.end(), sql);
  if (out && streamed != streamed_.end()) (void)PQsetSingleRowMode(conn_);  // when refused, the rows come whole
  struct Drain {
    PGconn* conn;
    ~Drain() {
      while (PGresult* r = PQgetResult(conn)) PQclear(r);
    }
  } drain{conn_};
  Owned failed(nullptr, &PQclear);
  Owned head(nullptr, &PQclear);  // the first result of the rows, kept for their description
  qint64 affected = -1;
  bool rowsStand = false;  // the last result is one of rows
  bool ended = true;       // the last result set has ended (the next result begins another)
  bool described = false;
  int n = 0;
  int rows = 0;
  std::vector<bool> settle;
  std::vector<Storage> storage;
  std::vector<int> types;
  PendingRows pending;
  CellContext& context = cellContext();
  const QVariant::Private null = nullCell().data_ptr();
  const auto readRows = [&](const PGresult* r) {
    const int count = PQntuples(r);
    for (int row = 0; row < count && (maxRows <= 0 || rows < maxRows); ++row, ++rows) {
      if (!described) {
        pending.add(r, row, n);
        continue;
      }
      com::Variant* cells = out->cells.rawRow();
      for (int i = 0; i < n; ++i) {
        // A value of some bytes is never Null: one call fewer per cell.
        const int len = PQgetlength(r, row, i);
        if (len == 0 && PQgetisnull(r, row, i)) placeNull(cells + i, null);
        else readCell(context, cells + i, PQgetvalue(r, row, i), len, storage[i], types[i]);
      }
      out->cells.commitRow();
    }
  };
  const auto layOut = [&](const PGresult* r) {
    describe(r, *out, settle);
    storage.resize(static_cast<std::size_t>(n));
    types.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
      storage[i] = storageOf(PQftype(r, i));
      types[i] = out->fields[i].type;
    }
    out->cells.reset(n);
    described = true;
  };
  while (PGresult* got = PQgetResult(conn_)) {
    Owned r(got, &PQclear);
    const ExecStatusType status = PQresultStatus(got);
    if (failed) continue;
    if (status != PGRES_SINGLE_TUPLE && status != PGRES_TUPLES_OK) {
      if (!succeeded(got)) {
        failed = std::move(r);
        continue;
      }
      const char* tuples = PQcmdTuples(got);
      affected = tuples && *tuples ? std::atoll(tuples) : -1;
      rowsStand = false;
      ended = true;
      continue;
    }
    if (!out) {
      rowsStand = true;
      ended = status == PGRES_TUPLES_OK;
      continue;
    }
    if (ended) {  // the first result of a set of rows
      n = PQnfields(got);
      rows = 0;
      described = false;
      pending = PendingRows();
      head.reset();
      out->cells.reset(0);
      if (describedAlready(got)) layOut(got);
    }
    if (!described && status == PGRES_TUPLES_OK && !head) {
      // A whole result: its rows are read from it once the columns are described.
      head = std::move(r);
      rowsStand = true;
      ended = true;
      continue;
    }
    readRows(got);
    if (!described && !head) head = std::move(r);
    rowsStand = true;
    ended = status == PGRES_TUPLES_OK;
  }
  endPipeline();
  if (failed) {
    const char* code = PQresultErrorField(failed.get(), PG_DIAG_SQLSTATE);
    if (prepared && code && (std::strcmp(code, "26000") == 0 || std::strcmp(code, "0A000") == 0)) {
      const QByteArray name = prepared_.value(*prepared);
      prepared_.removeIf([&](const auto& it) { return it.value() == name; });
    }
    raisePg(conn_, failed.get(), sql);
  }
  if (!out) return rowsStand ? -1 : affected;
  if (!rowsStand) {
    out->fields.clear();
    return affected;
  }
  if (!described) {
    // The tables are read now that the statement has ended; then the rows, of the whole result
    // or as they were kept.
    layOut(head.get());
    if (PQresultStatus(head.get()) == PGRES_TUPLES_OK) {
      readRows(head.get());
    } else {
      std::size_t at = 0;
      for (int row = 0; row < rows; ++row) {
        com::Variant* cells = out->cells.rawRow();
        for (int i = 0; i < n; ++i, ++at) {
          const auto [offset, len] = pending.cells[at];
          if (len < 0) placeNull(cells + i, null);
          else readCell(context, cells + i, pending.bytes.data() + offset, len, storage[i], types[i]);
        }
        out->cells.commitRow();
      }
    }
  }
  if (streamed != streamed_.end()) streamed_.erase(streamed);
  if (rows >= kStreamedRows) {
    if (streamed_.size() >= kStreamedKept) streamed_.erase(streamed_.begin());
    streamed_.push_back(sql);
  }
  for (int i = 0; i < n; ++i) {
    if (!settle[i]) continue;
    bool fits = true;
    for (int row = 0; row < out->rows() && fits; ++row) {
      const com::Variant& v = out->cells.at(row, i);
      if (!v.isNull() && (v.toLongLong() < INT32_MIN || v.toLongLong() > INT32_MAX)) fits = false;
    }
    if (!fits) continue;
    out->fields[i].type = adInteger;
    out->fields[i].size = 4;
    for (int row = 0; row < out->rows(); ++row) {
      com::Variant& v = out->cells.at(row, i);
      if (!v.isNull()) v = QVariant(v.toInt());
    }
  }
  return -1;
}

const TableInfo* PgBackend::table(const QString& name) {
  const QString key = serverName(name);
  auto it = tables_.find(key);
  if (it != tables_.end() && it->has_value()) return &**it;
  std::optional<TableInfo> info;
  const QString sql = QStringLiteral(
      "SELECT c.column_name, c.data_type, c.domain_name, COALESCE(c.character_maximum_length, 0), "
      "COALESCE(c.numeric_precision, 0), COALESCE(c.numeric_scale, 0), c.is_nullable, c.column_default, "
      "c.is_identity, col_description(cl.oid, c.ordinal_position::int), obj_description(cl.oid, 'pg_class'), "
      "EXISTS (SELECT 1 FROM pg_index i WHERE i.indrelid = cl.oid AND i.indisprimary "
      "        AND c.ordinal_position::int2 = ANY (i.indkey::int2[])) "
      "FROM information_schema.columns c "
      "JOIN pg_class cl ON cl.relname = c.table_name "
      "JOIN pg_namespace ns ON ns.oid = cl.relnamespace AND ns.nspname = c.table_schema "
      "WHERE c.table_schema = current_schema() AND c.table_name = $1 ORDER BY c.ordinal_position");
  const Result r(execute(sql, {QVariant(key)}));
  const auto text = [&](int row, int col) {
    return PQgetisnull(r.r, row, col) ? QString() : QString::fromUtf8(PQgetvalue(r.r, row, col));
  };
  const auto number = [&](int row, int col) { return static_cast<int>(integerText(PQgetvalue(r.r, row, col))); };
  for (int row = 0; row < PQntuples(r.r); ++row) {
    if (!info) {
      info.emplace();
      const QString tc = text(row, 10);
      info->name = sameName(tc, key) ? tc : key;
    }
    ColumnInfo c;
    const QString raw = text(row, 0);
    const QString comment = text(row, 9);
    c.name = sameName(comment, raw) ? comment : raw;
    c.type = typeFromPostgres(text(row, 1), text(row, 2), number(row, 3), number(row, 4), number(row, 5));
    c.nullable = text(row, 6) == u"YES";
    c.defaultSql = text(row, 7);
    c.autoIncrement = text(row, 8) == u"YES" || c.defaultSql.startsWith(QLatin1String("nextval("));
    if (c.autoIncrement && c.defaultSql.startsWith(QLatin1String("nextval("))) c.defaultSql.clear();
    c.primaryKey = text(row, 11) == u"t";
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
