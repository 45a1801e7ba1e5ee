// The SQLite engine: a QSQLITE connection (a DriverConnection) whose sqlite3 handle runs our
// statements directly, for exact declared types (ADO codes and sizes) and for speed, with the
// case-folding functions of sqlite_functions.cpp; error mapping; the busy handler that refuses
// to wait for a transaction of this very thread (connection.h).
#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QThread>
#include <QUuid>
#include <sqlite3.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <thread>

#include "platform/ado/internal.h"
#include "platform/ado/sqlite_functions.h"

namespace ado::detail {
namespace {

// --- Errors ---

[[noreturn]] void raiseSqlite(sqlite3* db, int rc, const QString& sql) {
  const int ext = db ? sqlite3_extended_errcode(db) : rc;
  const QString msg = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
  const QString tail = QStringLiteral(" [SQLite %1]").arg(ext);
  const QString text = withStatement(msg + tail, sql);
  switch (ext) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_ROWID:
      err::raise(err::IntegrityViolation, withStatement(msg + tail + QStringLiteral(" (Jet 3022)"), sql));
    case SQLITE_CONSTRAINT_NOTNULL: err::raise(err::RequiredValue, text);
    case SQLITE_CONSTRAINT_CHECK: err::raise(err::ValueDoesNotFit, text);
    default: break;
  }
  switch (rc & 0xFF) {
    case SQLITE_CONSTRAINT: err::raise(err::IntegrityViolation, text);
    case SQLITE_BUSY: case SQLITE_LOCKED: err::raise(err::Locked, text);
    case SQLITE_READONLY: err::raise(err::IllegalOperation, text);
    case SQLITE_PERM: case SQLITE_AUTH: err::raise(err::PermissionDenied, text);
    case SQLITE_TOOBIG: case SQLITE_MISMATCH: case SQLITE_RANGE: err::raise(err::ValueDoesNotFit, text);
    case SQLITE_CANTOPEN: case SQLITE_NOTADB: case SQLITE_CORRUPT: case SQLITE_IOERR: case SQLITE_FULL:
      err::raise(err::ConnectionFailed, text);
    default: break;
  }
  if (msg.startsWith(QLatin1String("no such table")) || msg.startsWith(QLatin1String("no such column")) ||
      msg.startsWith(QLatin1String("no such view")) || msg.startsWith(QLatin1String("no such index")))
    err::raise(err::ItemNotFound, text);
  if (msg.contains(QLatin1String("already exists")) || msg.startsWith(QLatin1String("duplicate column")))
    err::raise(err::ObjectInCollection, text);
  if (msg.contains(QLatin1String("syntax error")) || msg.contains(QLatin1String("incomplete input")) ||
      msg.contains(QLatin1String("unrecognized token")))
    err::raise(err::SyntaxError, text);
  err::raise(err::ProviderError, text);
}

// --- The backend ---

class SqliteBackend final : public Backend {
 public:
  SqliteBackend(const ConnectionInfo& info, const QString& masked);
  ~SqliteBackend() override;

  qint64 run(const BoundStatement& st, ResultData* out, int maxRows) override;
  bool isWrite(const QString& sql) override;
  void begin() override { exec("BEGIN IMMEDIATE"); }
  void commit() override { exec("COMMIT"); }
  void rollback() override {
    if (!sqlite3_get_autocommit(db_)) exec("ROLLBACK");
  }
  bool alive() override { return db_ != nullptr; }
  const TableInfo* table(const QString& name) override;
  std::optional<TableInfo> takeTable(const QString& name) override {
    const auto it = tables_.find(foldedHash(name));
    if (it == tables_.end() || !it->has_value() || !sameName((*it)->name, name)) return std::nullopt;
    std::optional<TableInfo> kept = std::move(*it);
    tables_.erase(it);
    return kept;
  }
  void forgetSchema() override { tables_.clear(); }
  void script(const QString& sql) override;
  QString key() const override { return key_; }
  ::sqlite3* sqliteHandle() override { return db_; }
  void setQueryOnly(bool on) override { queryOnly_ = on; }
  void dataVersions(const QString& probe, const std::vector<QByteArray>& schemas, std::vector<quint32>& out) override;

 private:
  // The header of a file's wal-index, as its two copies agree (the second stands for both).
  using WalHeader = std::array<std::uint64_t, 6>;  // 48 bytes
  bool walHeader(const QByteArray& schema, WalHeader& out);
  void readVersions(const QString& probe, const std::vector<QByteArray>& schemas, std::vector<quint32>& out);
  // What a probe of dataVersions saw at its last reading through SQLite.
  struct Watch {
    bool checked = false;  // the files' journal modes were asked
    bool wal = false;      // all of them in WAL mode
    bool whole = false;    // `headers` taken before `versions` were read, all of them sound
    std::vector<WalHeader> headers;
    std::vector<quint32> versions;
  };
  QHash<QString, Watch> watches_;

 public:

 private:
  sqlite3_stmt* prepare(const QString& sql);
  void exec(const char* sql);
  void bind(sqlite3_stmt* st, const BoundStatement& b);
  void describe(sqlite3_stmt* st, ResultData& out);
  void refuseWrite(sqlite3_stmt* st, const QString& sql) const;
  static int busy(void* self, int count);

  std::unique_ptr<DriverConnection> driver_;
  sqlite3* db_ = nullptr;
  QString key_;
  QHash<QString, sqlite3_stmt*> cache_;
  QHash<std::size_t, std::optional<TableInfo>> tables_;
  std::chrono::steady_clock::time_point busySince_;
  bool queryOnly_ = false;
};

SqliteBackend::SqliteBackend(const ConnectionInfo& info, const QString& masked) {
  QFileInfo fi(info.file);
  if (info.file.isEmpty()) err::raise(err::InvalidArgument, QStringLiteral("No Data Source in the connection string '%1'").arg(masked));
  if (!fi.absoluteDir().exists())
    err::raise(err::ConnectionFailed,
               QStringLiteral("Cannot open the SQLite database '%1': its folder does not exist").arg(info.file));
  {
    auto driver = std::make_unique<DriverConnection>(QStringLiteral("QSQLITE"), QStringLiteral("ado-sqlite"));
    QSqlDatabase& db = driver->database();
    db.setDatabaseName(info.file);
    if (!db.open()) {
      const QString why = db.lastError().text();
      err::raise(err::ConnectionFailed, QStringLiteral("Cannot open the SQLite database '%1': %2").arg(info.file, why));
    }
    const QVariant h = db.driver()->handle();
    if (h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0) db_ = *static_cast<sqlite3* const*>(h.constData());
    driver_ = std::move(driver);
  }
  if (!db_) err::raise(err::ConnectionFailed, QStringLiteral("The SQLite driver gave no handle for '%1'").arg(info.file));
  key_ = QFileInfo(info.file).canonicalFilePath();
  if (key_.isEmpty()) key_ = fi.absoluteFilePath();
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_handler(db_, &SqliteBackend::busy, this);
  if (const int rc = registerSqliteFunctions(db_); rc != SQLITE_OK) raiseSqlite(db_, rc, QStringLiteral("registering the folding functions"));
  try {
    exec("PRAGMA journal_mode=WAL");
    exec("PRAGMA synchronous=NORMAL");
    exec("PRAGMA foreign_keys=OFF");
  } catch (const com::Error& e) {
    err::raise(err::ConnectionFailed, QStringLiteral("Cannot open the SQLite database '%1': %2").arg(info.file, e.description()));
  }
}

SqliteBackend::~SqliteBackend() {
  for (sqlite3_stmt* st : std::as_const(cache_)) sqlite3_finalize(st);
  cache_.clear();
  driver_.reset();
}

int SqliteBackend::busy(void* p, int count) {
  auto* self = static_cast<SqliteBackend*>(p);
  // A write transaction of this same thread on another connection holds the lock: waiting
  // would wait for ourselves.
  if (Physical* owner = transactionOwner(self->key_); owner && owner->backend.get() != self) return 0;
  const auto now = std::chrono::steady_clock::now();
  if (count == 0) self->busySince_ = now;
  if (now - self->busySince_ > lockWait()) return 0;
  std::this_thread::sleep_for(std::chrono::milliseconds(count < 10 ? 1 : (count < 50 ? 5 : 20)));
  return 1;
}

void SqliteBackend::exec(const char* sql) {
  char* msg = nullptr;
  const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &msg);
  if (msg) sqlite3_free(msg);
  if (rc != SQLITE_OK) raiseSqlite(db_, rc, QString::fromLatin1(sql));
}

void SqliteBackend::refuseWrite(sqlite3_stmt* st, const QString& sql) const {
  if (queryOnly_ && !sqlite3_stmt_readonly(st))
    err::raise(err::IllegalOperation, withStatement(QStringLiteral("attempt to write a readonly database"), sql));
}

void SqliteBackend::script(const QString& sql) {
  const QByteArray u = sql.toUtf8();
  if (queryOnly_) {
    // Statement by statement, each checked before it runs.
    const char* next = u.constData();
    const char* end = next + u.size();
    while (next < end) {
      sqlite3_stmt* st = nullptr;
      const char* tail = nullptr;
      int rc = sqlite3_prepare_v2(db_, next, static_cast<int>(end - next), &st, &tail);
      if (rc != SQLITE_OK) raiseSqlite(db_, rc, sql);
      next = tail ? tail : end;
      if (!st) continue;  // blank or a comment
      struct Finalize {
        sqlite3_stmt* s;
        ~Finalize() { sqlite3_finalize(s); }
      } finalize{st};
      refuseWrite(st, sql);
      while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
      }
      if (rc != SQLITE_DONE) raiseSqlite(db_, rc, sql);
    }
    return;
  }
  char* msg = nullptr;
  const int rc = sqlite3_exec(db_, u.constData(), nullptr, nullptr, &msg);
  if (msg) sqlite3_free(msg);
  if (rc != SQLITE_OK) raiseSqlite(db_, rc, sql);
}

sqlite3_stmt* SqliteBackend::prepare(const QString& sql) {
  if (sqlite3_stmt* st = cache_.value(sql)) return st;
  const QByteArray u = sql.toUtf8();
  sqlite3_stmt* st = nullptr;
  const char* tail = nullptr;
  const int rc = sqlite3_prepare_v3(db_, u.constData(), static_cast<int>(u.size()), SQLITE_PREPARE_PERSISTENT, &st, &tail);
  if (rc != SQLITE_OK) raiseSqlite(db_, rc, sql);
  if (!st) err::raise(err::SyntaxError, withStatement(QStringLiteral("The statement is empty"), sql));
  if (tail) {
    QByteArray rest(tail);
    if (!rest.trimmed().isEmpty() && rest.trimmed() != ";") {
      sqlite3_finalize(st);
      err::raise(err::InvalidArgument,
                 withStatement(QStringLiteral("Execute runs one statement; use ExecuteScript for several"), sql));
    }
  }
  if (cache_.size() >= 128) {
    for (sqlite3_stmt* old : std::as_const(cache_)) sqlite3_finalize(old);
    cache_.clear();
  }
  cache_.insert(sql, st);
  return st;
}

bool SqliteBackend::isWrite(const QString& sql) { return !sqlite3_stmt_readonly(prepare(sql)); }

void SqliteBackend::bind(sqlite3_stmt* st, const BoundStatement& b) {
  const int count = sqlite3_bind_parameter_count(st);
  if (count != static_cast<int>(b.values.size()))
    err::raise(err::InvalidArgument, withStatement(QStringLiteral("The statement takes %1 values, %2 were given")
                                                       .arg(count).arg(b.values.size()), b.sql));
  for (int i = 0; i < count; ++i) {
    const com::Variant v = bindable(b.values[i], Engine::SQLite);
    int rc = SQLITE_OK;
    if (!v.isValid() || v.isNull()) {
      rc = sqlite3_bind_null(st, i + 1);
    } else {
      switch (v.metaType().id()) {
        case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt: case QMetaType::Long:
          rc = sqlite3_bind_int64(st, i + 1, v.toLongLong());
          break;
        case QMetaType::ULongLong: rc = sqlite3_bind_int64(st, i + 1, static_cast<qint64>(v.toULongLong())); break;
        case QMetaType::Double: rc = sqlite3_bind_double(st, i + 1, v.toDouble()); break;
        case QMetaType::QByteArray: {
          const QByteArray a = v.toByteArray();
          rc = sqlite3_bind_blob64(st, i + 1, a.constData(), static_cast<sqlite3_uint64>(a.size()), SQLITE_TRANSIENT);
          break;
        }
        default: {
          const QString s = v.toString();
          rc = sqlite3_bind_text16(st, i + 1, s.utf16(), static_cast<int>(s.size() * 2), SQLITE_TRANSIENT);
        }
      }
    }
    if (rc != SQLITE_OK) raiseSqlite(db_, rc, b.sql);
  }
}

// Field descriptions from the declared types and the table each column comes from.
void SqliteBackend::describe(sqlite3_stmt* st, ResultData& out) {
  const int n = sqlite3_column_count(st);
  out.fields.resize(n);
  for (int i = 0; i < n; ++i) {
    FieldInfo& f = out.fields[i];
    f.name = QString::fromUtf8(sqlite3_column_name(st, i));
    const char* decl = sqlite3_column_decltype(st, i);
    const char* table = sqlite3_column_table_name(st, i);
    const char* origin = sqlite3_column_origin_name(st, i);
    if (decl) {
      const TypeInfo t = typeFromSqlite(QString::fromUtf8(decl));
      f.type = t.type;
      f.size = t.size;
      f.precision = t.precision;
      f.scale = t.scale;
    } else {
      f.type = adEmpty;  // decided from the values once read
    }
    if (table && origin) {
      // SQLite's own schema, always current: the declared spelling, NOT NULL, key, AUTOINCREMENT.
      const char* dbName = sqlite3_column_database_name(st, i);
      const char* declared = nullptr;
      const char* coll = nullptr;
      int notNull = 0, pk = 0, autoinc = 0;
      if (sqlite3_table_column_metadata(db_, dbName, table, origin, &declared, &coll, &notNull, &pk, &autoinc) == SQLITE_OK) {
        f.baseTable = QString::fromUtf8(table);
        f.baseColumn = QString::fromUtf8(origin);
        f.nullable = notNull == 0 && !pk;
        f.key = pk != 0;
        f.autoIncrement = autoinc != 0;
        if (sameName(f.name, f.baseColumn)) f.name = f.baseColumn;
      }
    }
  }
}

// The storage classes met in a column without a declared type, for settleTypes.
enum Seen : unsigned { SeenInteger = 1, SeenWide = 2, SeenReal = 4, SeenText = 8, SeenBlob = 16 };

// One cell read through the column's value: one call into the statement instead of one for its
// storage class and two for its bytes, with the same conversions. Returns the storage class.
inline int readCell(CellContext& context, const QVariant::Private& null, com::Variant* slot, sqlite3_stmt* st, int i,
                    int type) {
  sqlite3_value* v = sqlite3_column_value(st, i);
  const int storage = sqlite3_value_type(v);
  switch (storage) {
    case SQLITE_NULL: placeNull(slot, null); break;
    case SQLITE_INTEGER: integerCell(slot, sqlite3_value_int64(v), type); break;
    case SQLITE_FLOAT: realCell(slot, sqlite3_value_double(v), type); break;
    case SQLITE_TEXT: {
      const char* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
      textCell(context, slot, p, sqlite3_value_bytes(v), type);
      break;
    }
    default: {
      const void* p = sqlite3_value_blob(v);
      const int len = sqlite3_value_bytes(v);
      new (slot) com::Variant(QByteArray(static_cast<const char*>(p), len));
    }
  }
  return storage;
}

// What a cell of a column without a declared type adds to the column's Seen flags (its cell
// holds what integerCell, realCell and textCell make of such a column: qlonglong, double, text).
inline unsigned seenIn(int storage, const com::Variant& cell) {
  switch (storage) {
    case SQLITE_NULL: return 0;
    case SQLITE_INTEGER: {
      const qlonglong x = *static_cast<const qlonglong*>(cell.constData());
      return x < INT32_MIN || x > INT32_MAX ? SeenInteger | SeenWide : SeenInteger;
    }
    case SQLITE_FLOAT: return SeenReal;
    case SQLITE_TEXT: return SeenText;
    default: return SeenBlob;
  }
}

// The type of a column without a declared type, from its values (`seen` by column, as read):
// whole numbers that fit 32 bits adInteger, wider adBigInt, other numbers adDouble, text
// adVarWChar, else adLongVarBinary. Cells are converted to the type where they are not of it.
void settleTypes(ResultData& out, const std::vector<unsigned>& seen) {
  const int n = static_cast<int>(out.fields.size());
  for (int c = 0; c < n; ++c) {
    FieldInfo& f = out.fields[c];
    if (f.type != adEmpty) continue;
    const unsigned s = seen[static_cast<std::size_t>(c)];
    if (s & SeenBlob) f.type = adLongVarBinary;
    else if (s & SeenText || !s) f.type = adVarWChar;
    else if (s & SeenReal) f.type = adDouble;
    else f.type = s & SeenWide ? adBigInt : adInteger;
    f.size = f.type == adVarWChar ? 255 : fixedSize(f.type);
    // Only a column of mixed storage classes (or of whole numbers made adInteger) has cells to convert.
    const bool mixed = (s & (s - 1) & ~unsigned{SeenWide}) != 0;
    if (f.type == adInteger)
      for (int r = 0; r < out.rows(); ++r) {
        com::Variant& v = out.cells.at(r, c);
        if (!v.isNull()) v = QVariant(v.toInt());
      }
    if (f.type == adDouble && mixed)
      for (int r = 0; r < out.rows(); ++r) {
        com::Variant& v = out.cells.at(r, c);
        if (!v.isNull()) v = QVariant(v.toDouble());
      }
    if (f.type == adVarWChar && mixed)
      for (int r = 0; r < out.rows(); ++r) {
        com::Variant& v = out.cells.at(r, c);
        if (!v.isNull() && v.metaType().id() != QMetaType::QString) v = QVariant(v.toString());
      }
  }
}

bool SqliteBackend::walHeader(const QByteArray& schema, WalHeader& out) {
  sqlite3_file* f = nullptr;
  if (sqlite3_file_control(db_, schema.constData(), SQLITE_FCNTL_FILE_POINTER, &f) != SQLITE_OK || !f || !f->pMethods ||
      f->pMethods->iVersion < 2 || !f->pMethods->xShmMap)
    return false;
  // The first region of the wal-index, which this connection's reads have mapped already (32 KB,
  // SQLite's size of a region): it begins with two copies of the header.
  void volatile* region = nullptr;
  if (f->pMethods->xShmMap(f, 0, 32768, 0, &region) != SQLITE_OK || !region) return false;
  const auto* h = static_cast<const volatile std::uint64_t*>(region);
  WalHeader second;
  // As SQLite reads it: the first copy, then the second, which a writer writes first; a copy
  // taken while a commit writes them differs from the other.
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = h[i];
  std::atomic_thread_fence(std::memory_order_seq_cst);
  for (std::size_t i = 0; i < second.size(); ++i) second[i] = h[out.size() + i];
  // The byte isInit, the 13th of the header.
  unsigned char isInit;
  std::memcpy(&isInit, reinterpret_cast<const unsigned char*>(out.data()) + 12, 1);
  return out == second && isInit != 0;
}

void SqliteBackend::dataVersions(const QString& probe, const std::vector<QByteArray>& schemas, std::vector<quint32>& out) {
  // Every commit to a file in WAL mode writes the header of its wal-index (the shared memory
  // through which all connections to the file, in every process, find the commits): while the
  // headers are those seen before the last reading, no connection has committed since, and the
  // versions are those of that reading. Read without a system call or a lock; any doubt (a copy
  // being written, a file not in WAL mode, no header yet) reads the versions through SQLite.
  Watch& w = watches_[probe];
  thread_local std::vector<WalHeader> headers;
  headers.resize(schemas.size());
  bool whole = w.wal;
  for (std::size_t i = 0; whole && i < schemas.size(); ++i) whole = walHeader(schemas[i], headers[i]);
  if (whole && w.whole && headers == w.headers) {
    out = w.versions;
    return;
  }
  w.whole = false;
  readVersions(probe, schemas, out);
  if (!w.checked) {
    w.checked = true;
    // WAL with the shared wal-index: in exclusive locking mode the index lives in this
    // connection's own memory, and no other connection writes one.
    const auto pragma = [this](const QByteArray& schema, const char* name, const char* wanted) {
      sqlite3_stmt* st = nullptr;
      const QByteArray sql = "PRAGMA " + schema + "." + name;
      if (sqlite3_prepare_v2(db_, sql.constData(), static_cast<int>(sql.size()), &st, nullptr) != SQLITE_OK || !st)
        return false;
      const bool is = sqlite3_step(st) == SQLITE_ROW &&
                      qstricmp(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), wanted) == 0;
      sqlite3_finalize(st);
      return is;
    };
    w.wal = true;
    for (const QByteArray& schema : schemas)
      if (!pragma(schema, "journal_mode", "wal") || !pragma(schema, "locking_mode", "normal")) w.wal = false;
    return;  // the headers are taken before the next reading
  }
  w.headers = headers;
  w.versions = out;
  w.whole = whole;
}

void SqliteBackend::readVersions(const QString& probe, const std::vector<QByteArray>& schemas, std::vector<quint32>& out) {
  sqlite3_stmt* st = prepare(probe);
  // A file's version is brought up to date when a read of it begins; it holds after the read.
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
  }
  sqlite3_reset(st);
  if (rc != SQLITE_DONE) raiseSqlite(db_, rc, probe);
  out.clear();
  for (const QByteArray& schema : schemas) {
    unsigned int version = 0;
    rc = sqlite3_file_control(db_, schema.constData(), SQLITE_FCNTL_DATA_VERSION, &version);
    if (rc != SQLITE_OK) raiseSqlite(db_, rc, probe);
    out.push_back(version);
  }
}

qint64 SqliteBackend::run(const BoundStatement& b, ResultData* out, int maxRows) {
  sqlite3_stmt* st = prepare(b.sql);
  struct Reset {
    sqlite3_stmt* s;
    ~Reset() { sqlite3_reset(s); sqlite3_clear_bindings(s); }
  } reset{st};
  refuseWrite(st, b.sql);
  bind(st, b);
  // The columns are looked at after the first step: a kept statement whose table another
  // connection changed is prepared again by that step, and only then has the table's columns.
  int rc = sqlite3_step(st);
  // A failed first step is raised at once: the description of the columns below reads the
  // catalogue, which would leave the connection's error as "not an error".
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) raiseSqlite(db_, rc, b.sql);
  const int columns = sqlite3_column_count(st);
  if (!out || columns == 0) {
    while (rc == SQLITE_ROW) rc = sqlite3_step(st);
    if (rc != SQLITE_DONE) raiseSqlite(db_, rc, b.sql);
    if (out) out->fields.clear();
    return sqlite3_stmt_readonly(st) ? (columns ? -1 : 0) : sqlite3_changes64(db_);
  }
  describe(st, *out);
  std::vector<int> types(columns);
  for (int i = 0; i < columns; ++i) types[i] = out->fields[i].type;
  out->cells.reset(columns);
  CellContext& context = cellContext();
  const QVariant::Private null = nullCell().data_ptr();
  std::vector<unsigned> seen(static_cast<std::size_t>(columns), 0);
  for (; rc == SQLITE_ROW; rc = sqlite3_step(st)) {
    if (maxRows > 0 && out->rows() >= maxRows) break;
    com::Variant* row = out->cells.rawRow();
    for (int i = 0; i < columns; ++i) {
      const int storage = readCell(context, null, row + i, st, i, types[i]);
      if (types[i] == adEmpty) seen[static_cast<std::size_t>(i)] |= seenIn(storage, row[i]);
    }
    out->cells.commitRow();
  }
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) raiseSqlite(db_, rc, b.sql);
  settleTypes(*out, seen);
  return sqlite3_stmt_readonly(st) ? -1 : sqlite3_changes64(db_);
}

const TableInfo* SqliteBackend::table(const QString& name) {
  const std::size_t h = foldedHash(name);
  auto it = tables_.find(h);
  if (it != tables_.end() && it->has_value() && sameName((*it)->name, name)) return &**it;
  std::optional<TableInfo> info;
  // The table's own spelling, and whether its key is AUTOINCREMENT.
  sqlite3_stmt* st = nullptr;
  const QByteArray u = name.toUtf8();
  if (sqlite3_prepare_v2(db_, "SELECT name, sql FROM sqlite_master WHERE type IN ('table','view') AND name = ?1 COLLATE NOCASE",
                         -1, &st, nullptr) == SQLITE_OK) {
    sqlite3_bind_text(st, 1, u.constData(), static_cast<int>(u.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(st) == SQLITE_ROW) {
      info.emplace();
      info->name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
      const QString sql = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
      const bool autoinc = sql.contains(QLatin1String("AUTOINCREMENT"), Qt::CaseInsensitive);
      sqlite3_finalize(st);
      st = nullptr;
      const QByteArray pragma = "PRAGMA table_info(\"" + info->name.toUtf8().replace("\"", "\"\"") + "\")";
      if (sqlite3_prepare_v2(db_, pragma.constData(), -1, &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW) {
          ColumnInfo c;
          c.name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
          c.type = typeFromSqlite(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 2))));
          c.nullable = sqlite3_column_int(st, 3) == 0;
          if (sqlite3_column_type(st, 4) != SQLITE_NULL)
            c.defaultSql = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 4)));
          c.primaryKey = sqlite3_column_int(st, 5) > 0;
          info->columns.push_back(c);
        }
      }
      int pkCount = 0;
      for (const auto& c : info->columns) pkCount += c.primaryKey ? 1 : 0;
      for (auto& c : info->columns)
        if (c.primaryKey && pkCount == 1 && c.type.type == adInteger && autoinc) c.autoIncrement = true;
    }
  }
  if (st) sqlite3_finalize(st);
  if (!info) return nullptr;  // not cached: the table may be created by another process
  auto& slot = tables_[h];
  slot = std::move(info);
  return slot.has_value() ? &*slot : nullptr;
}

}  // namespace

std::unique_ptr<Backend> openSqlite(const ConnectionInfo& info, const QString& masked) {
  return std::make_unique<SqliteBackend>(info, masked);
}

}  // namespace ado::detail
