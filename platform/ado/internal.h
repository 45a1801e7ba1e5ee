// Internals of the data layer shared by its source files: physical connections, engines, the
// row store of recordsets, and value conversion. Not for callers outside platform/ado and adox.
#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/ado/connection.h"
#include "platform/ado/errors.h"
#include "platform/ado/types.h"
#include "platform/com/variant.h"

class QSqlDatabase;

struct sqlite3;

namespace ado::detail {

// --- Names without regard to case, without allocating ---
std::size_t foldedHash(const QString& s);
inline bool sameName(const QString& a, const QString& b) {
  return a.size() == b.size() && a.compare(b, Qt::CaseInsensitive) == 0;
}

// --- What a column of a table is, as the catalogue says (cached per physical connection) ---
struct ColumnInfo {
  QString name;     // as created
  TypeInfo type;
  bool nullable = true;
  bool autoIncrement = false;
  bool primaryKey = false;
  QString defaultSql;  // the engine's default expression text, empty when none
};
struct TableInfo {
  QString name;  // as created
  std::vector<ColumnInfo> columns;
  int find(const QString& column) const;
};
// The same name, columns, types, keys and defaults.
bool sameShape(const TableInfo& a, const TableInfo& b);

// --- The fields and rows of a result ---
struct FieldInfo {
  QString name;
  int type = adVarWChar;
  int size = 0;
  int attributes = 0;
  int precision = 0;
  int scale = 0;
  QString baseTable;
  QString baseColumn;
  bool key = false;
  bool autoIncrement = false;
  bool nullable = true;
};

// Whether a value stands as it is in a field (storedAsItStands), with what that asks of the
// field worked out once: a run of cells of one field (a whole result taken over, rows copied
// between recordsets) is checked inline, and only a value of another type than the field holds
// goes to the full check.
class CellFit {
 public:
  explicit CellFit(const FieldInfo& f);
  bool fits(const com::Variant& v, const FieldInfo& f) const {
    const QtPrivate::QMetaTypeInterface* type = v.data_ptr().typeInterface();
    if (!type || type == null_) return true;
    if (type != held_) return slowFit(v, f);
    switch (form_) {
      case Form::Any: return true;
      case Form::SizedText: return static_cast<const QString*>(v.constData())->size() <= maxText_;
      case Form::WholeSeconds: return wholeSeconds(v);
    }
    return slowFit(v, f);
  }

 private:
  enum class Form : unsigned char { Any, SizedText, WholeSeconds };
  static bool slowFit(const com::Variant& v, const FieldInfo& f);
  static bool wholeSeconds(const com::Variant& v);
  const QtPrivate::QMetaTypeInterface* held_ = nullptr;  // none: every value takes the full check
  const QtPrivate::QMetaTypeInterface* null_ = nullptr;
  qsizetype maxText_ = 0;
  Form form_ = Form::Any;
};

// The fields of a recordset, shared by its clones; the name index folds case.
struct Schema {
  std::vector<FieldInfo> fields;
  QHash<std::size_t, std::vector<int>> byName;  // folded hash -> positions
  std::vector<CellFit> fits;  // one per field, made with the index
  QString baseTable;  // the single table every column comes from, or empty
  // Indexes the fields by name and makes their fits: called whenever the fields change.
  void index();
  // A field appended to indexed fields, indexed with them (index() for all of them again, field
  // by field, made a result of n fields cost n * n).
  void add(FieldInfo f);
  int find(const QString& name) const;
  int count() const { return static_cast<int>(fields.size()); }
};

// Copies and destruction of cells without Qt's out-of-line calls through the value's type
// interface, which cost more than the rest of reading a cell: a value that Qt declares plain
// (numbers, Booleans, Null, and Empty) is kept inside the variant and copied as bytes with
// nothing to destroy; a text, also kept inside, is copied and destroyed as a QString.
enum class CellKind { Plain, Text, Other };
inline CellKind cellKind(const com::Variant& v) {
  const QVariant::Private& d = v.data_ptr();
  if (d.is_shared) return CellKind::Other;
  const QtPrivate::QMetaTypeInterface* iface = d.typeInterface();
  if (!iface || !(iface->flags & QMetaType::NeedsConstruction)) return CellKind::Plain;
  return iface == QMetaType::fromType<QString>().iface() ? CellKind::Text : CellKind::Other;
}
inline const QString& cellText(const com::Variant& v) { return *reinterpret_cast<const QString*>(&v.data_ptr().data.data); }
inline com::Variant copyCell(const com::Variant& v) {
  const CellKind kind = cellKind(v);
  if (kind == CellKind::Other) return v;
  com::Variant out;
  out.data_ptr() = v.data_ptr();
  if (kind == CellKind::Text) new (&out.data_ptr().data.data) QString(cellText(v));
  return out;
}
inline void destroyCell(com::Variant& v) {
  switch (cellKind(v)) {
    case CellKind::Plain: return;
    case CellKind::Text: cellText(v).~QString(); return;
    case CellKind::Other: v.~QVariant();
  }
}
// A Null cell made in place from the bytes of nullCell()'s variant (`null`, taken once per
// result): Null is a plain value, so this is the copy that copyCell makes, without a call.
inline void placeNull(com::Variant* slot, const QVariant::Private& null) { (new (slot) com::Variant())->data_ptr() = null; }

// Constructs in the raw cell `slot` a copy of v as copyCell makes it, without a temporary.
inline void constructCell(com::Variant* slot, const com::Variant& v, CellKind kind) {
  if (kind == CellKind::Other) {
    new (slot) com::Variant(v);
    return;
  }
  new (slot) com::Variant();
  slot->data_ptr() = v.data_ptr();
  if (kind == CellKind::Text) new (&slot->data_ptr().data.data) QString(cellText(v));
}
inline void constructCell(com::Variant* slot, const com::Variant& v) { constructCell(slot, v, cellKind(v)); }

// Sets a cell to a copy of v as copyCell makes it, without a temporary.
inline void assignCell(com::Variant& cell, const com::Variant& v) {
  const CellKind kind = cellKind(v);
  if (kind == CellKind::Other) {
    cell = v;
    return;
  }
  destroyCell(cell);
  constructCell(&cell, v, kind);
}

// Memory for chunks of cells: chunks freed by one result are kept (a bounded amount for the
// whole process, of the size last freed) for the next one, because memory handed back to the
// allocator is returned to the system and every page of the next large result faulted in again,
// which on a busy machine cost more than reading the rows.
void* takeChunk(std::size_t bytes);
void giveChunk(void* p, std::size_t bytes);

// The values of rows, row-major, in chunks of kChunkRows rows: growing never moves a value,
// and the memory that one recordset frees is reused by the next (one vector of millions of
// cells would be mapped afresh, page by page, every time).
class CellStore {
 public:
  static constexpr int kChunkRows = 512;
  CellStore() = default;
  CellStore(const CellStore&) = delete;
  CellStore& operator=(const CellStore&) = delete;
  CellStore(CellStore&& o) noexcept { *this = std::move(o); }
  CellStore& operator=(CellStore&& o) noexcept {
    if (this != &o) {
      destroy();
      nf_ = o.nf_;
      rows_ = o.rows_;
      chunks_ = std::move(o.chunks_);
      o.rows_ = 0;
      o.chunks_.clear();
    }
    return *this;
  }
  ~CellStore() { destroy(); }

  void reset(int fields) {
    destroy();
    nf_ = fields;
  }
  int fields() const { return nf_; }
  int rows() const { return rows_; }
  // A new row at the end, every value Empty.
  com::Variant* appendRow() {
    com::Variant* r = rawRow();
    for (int i = 0; i < nf_; ++i) new (r + i) com::Variant();
    ++rows_;
    return r;
  }
  // A new row whose nf values the caller constructs in place (placement new), all of them,
  // before anything else touches the store; then commitRow().
  com::Variant* rawRow() {
    if (rows_ % kChunkRows == 0)
      chunks_.push_back(static_cast<com::Variant*>(takeChunk(chunkBytes())));
    return slot(rows_);
  }
  void commitRow() { ++rows_; }
  com::Variant* row(int r) { return slot(r); }
  const com::Variant* row(int r) const { return const_cast<CellStore*>(this)->slot(r); }
  const com::Variant& at(int r, int f) const { return row(r)[f]; }
  com::Variant& at(int r, int f) { return row(r)[f]; }

 private:
  std::size_t chunkBytes() const {
    return sizeof(com::Variant) * static_cast<std::size_t>(kChunkRows) * static_cast<std::size_t>(nf_ ? nf_ : 1);
  }
  com::Variant* slot(int r) {
    const auto u = static_cast<unsigned>(r);  // never negative: shifts, not a signed division
    return chunks_[u / kChunkRows] + static_cast<std::size_t>(u % kChunkRows) * static_cast<std::size_t>(nf_);
  }
  void destroy() {
    for (int r = 0; r < rows_; ++r) {
      com::Variant* p = slot(r);
      for (int i = 0; i < nf_; ++i) destroyCell(p[i]);
    }
    for (com::Variant* c : chunks_) giveChunk(c, chunkBytes());
    chunks_.clear();
    rows_ = 0;
  }
  int nf_ = 0;
  int rows_ = 0;
  std::vector<com::Variant*> chunks_;
};

// One result: field descriptions and the values of every row.
struct ResultData {
  std::vector<FieldInfo> fields;
  CellStore cells;
  int rows() const { return cells.rows(); }
};

// --- Statements ---
// SQL with `?` or `:Name` placeholders turned into the engine's form and the values in order.
struct BoundStatement {
  QString sql;
  std::vector<com::Variant> values;
};
BoundStatement bindStatement(const QString& sql, const Params& params, Engine engine);

// A value as it is bound: bool 0/1, dates as text at whole seconds, currency exact, Empty Null.
com::Variant bindable(const com::Variant& v, Engine engine);
// A value read from the engine made into the field's type (see field.h).
com::Variant fromEngine(const com::Variant& v, int adoType);
// A value read from the engine in its storage class (a whole number, a real, UTF-8 text) made
// into the field's type, as fromEngine does, and constructed in the raw cell `slot`; adEmpty
// keeps the storage class's own type. A text is read with this thread's CellContext (its
// blocks of short texts and its table of days), taken once per result.
struct CellContext;
CellContext& cellContext();
const com::Variant& nullCell();
void integerCell(com::Variant* slot, qint64 n, int adoType);
void realCell(com::Variant* slot, double d, int adoType);
void textCell(CellContext& context, com::Variant* slot, const char* p, qsizetype len, int adoType);
// A value given by a caller made into the field's type; raises err::DataConversion.
com::Variant toFieldType(const com::Variant& v, const FieldInfo& f);
// Sets a cell of field f to v as toFieldType makes it: Empty, Null and a value already of the
// field's own type and form (as rows copied between recordsets hold it) without a conversion.
void storeCell(com::Variant& cell, const com::Variant& v, const FieldInfo& f);
// Whether storeCell keeps v as it stands (Empty, Null, or already of the field's type and form).
bool storedAsItStands(const com::Variant& v, const FieldInfo& f);
// storeCell with the field's fit from its schema: a value that stands as it is is copied inline.
inline void storeCell(com::Variant& cell, const com::Variant& v, const FieldInfo& f, const CellFit& fit) {
  if (fit.fits(v, f))
    assignCell(cell, v);
  else
    storeCell(cell, v, f);
}
// Fast parse of 'yyyy-MM-dd[ T]HH:mm:ss[.fff]' or 'yyyy-MM-dd' as local time; invalid if not.
QDateTime parseDateText(const char16_t* s, qsizetype n);
QDateTime parseDateText(const char* s, qsizetype n);

// --- Engines ---
class Backend {
 public:
  virtual ~Backend() = default;
  // Runs a row-returning or any statement; when out is given, reads at most maxRows rows (0 all)
  // into it; returns rows affected (-1 for a row-returning statement).
  virtual qint64 run(const BoundStatement& st, ResultData* out, int maxRows) = 0;
  // The same for a statement that the connection keeps prepared (connection.h,
  // PreparedStatement): `id` tells it apart; MaxRecords is not written into it. The default
  // runs it as any other (SQLite keeps every statement it compiles).
  virtual qint64 runPrepared(quint64 id, const BoundStatement& st, ResultData* out, int maxRows) {
    (void)id;
    return run(st, out, maxRows);
  }
  // True when the statement writes (SQLite: !sqlite3_stmt_readonly).
  virtual bool isWrite(const QString& sql) = 0;
  virtual void begin() = 0;
  virtual void commit() = 0;
  virtual void rollback() = 0;
  virtual bool alive() = 0;
  // The catalogue's description of a table, or nullptr when there is none (cached).
  virtual const TableInfo* table(const QString& name) = 0;
  // Takes the kept description of one table out of the cache (nothing when none is kept), so
  // that the next table() reads it from the engine.
  virtual std::optional<TableInfo> takeTable(const QString& name) = 0;
  virtual void forgetSchema() = 0;
  virtual void script(const QString& sql) = 0;  // several statements, no parameters
  virtual QString key() const = 0;              // the database's identity (canonical file, host/db)
  virtual ::sqlite3* sqliteHandle() { return nullptr; }
  // SQLite: runs `probe` (a statement that reads every one of `schemas`, so that a read of each
  // file begins) and puts each database's data version into `out` (connection.h, DataVersions).
  virtual void dataVersions(const QString& probe, const std::vector<QByteArray>& schemas, std::vector<quint32>& out);
  // PostgreSQL: the SCRAM-SHA-256 verifier of a password, made here (connection.h).
  virtual QString passwordVerifier(const QString& role, const QString& password);
  // SQLite: from now on refuse every statement that would write (a read-only scope). Checked per
  // statement, since toggling `PRAGMA query_only` expires every prepared statement of the
  // connection and makes the next run of each compile it again.
  virtual void setQueryOnly(bool) {}
};

std::unique_ptr<Backend> openSqlite(const ConnectionInfo& info, const QString& masked);
std::unique_ptr<Backend> openPostgres(const ConnectionInfo& info, const QString& masked);

// A QtSql connection under a name of its own, whose driver handle a backend runs its statements
// on. It keeps its database object, so closing it needs no look-up in QtSql's registry of
// connection names; and it leaves that registry alone once the program's exit has destroyed it.
// A thread's pooled connections close when the thread ends, which can be after that: a worker
// pool ended by an object that outlives QtSql's own.
class DriverConnection {
 public:
  DriverConnection(const QString& driver, const QString& prefix);
  ~DriverConnection();
  DriverConnection(const DriverConnection&) = delete;
  DriverConnection& operator=(const DriverConnection&) = delete;
  QSqlDatabase& database() { return *db_; }
  // Closes the driver's connection and takes the name out of the registry (once).
  void close();

 private:
  QString name_;
  std::unique_ptr<QSqlDatabase> db_;
};

// --- Deferred writes on SQLite (connection.h) ---
struct DeferredWrite {
  QString connectionString;
  BoundStatement statement;
};

// A physical connection, pooled per thread and connection string.
struct Physical {
  QString connectionString;
  QString dbKey;  // the file's canonical path, or host:port/database
  ConnectionInfo info;
  std::unique_ptr<Backend> backend;
  std::thread::id thread;
  bool inTransaction = false;
  std::uint64_t schemaGeneration = 0;
  std::vector<DeferredWrite> deferred;  // writes of other connections waiting for our transaction
  std::vector<std::function<void()>> afterCommit;  // work that follows the open transaction's commit
  ~Physical();

  // Runs a statement, deferring it behind this thread's open SQLite transaction on another
  // connection when it writes (connection.h); returns rows affected, -1 when deferred.
  qint64 execute(const QString& sql, const Params& params, ResultData* out = nullptr, int maxRows = 0,
                 bool* deferred = nullptr);
  // A statement kept prepared on this connection (connection.h, PreparedStatement); never
  // deferred, so SQLite runs it as execute() does.
  qint64 executePrepared(quint64 id, const QString& sql, const Params& params, ResultData* out, int maxRows);
  void begin();
  void commit();
  void rollback();
  const TableInfo* table(const QString& name);
  // Forgets the kept catalogue when any connection of the process has changed the schema.
  void followSchema();
  // The table as the engine has it now, which another process may have changed: read again on
  // this connection alone. Only when it differs from what this process last saw of it does
  // every connection of the process forget its kept catalogue.
  const TableInfo* currentTable(const QString& name);
  void runDeferred();
  void runAfterCommit();
};

// The logical connection that Connection handles share; its physical connection goes back to
// the pool on Close or when the last handle goes.
struct ConnectionState {
  QString connectionString;
  ConnectionInfo info;
  std::unique_ptr<Physical> phys;
  ~ConnectionState();
  Physical& physical();  // raises err::ObjectClosed when closed
  void close();
};

// Takes a physical connection from this thread's pool, or opens one.
std::unique_ptr<Physical> acquire(const QString& connectionString, const ConnectionInfo& info);
void release(std::unique_ptr<Physical> p);

// The open SQLite write transaction of this thread on a database, if any.
Physical* transactionOwner(const QString& dbKey);
void setTransactionOwner(const QString& dbKey, Physical* p);  // nullptr clears
// How long a statement of this thread waits for another connection's lock (pool::setLockWait).
std::chrono::milliseconds lockWait();
// Catalogue caches are dropped when this process-wide counter moves (after any DDL).
std::uint64_t schemaGeneration();
void bumpSchemaGeneration();

// LIKE matching: % (and * when adoWildcards) any run, _ one character (SQL only; literal in
// ADO's filter, where [%], [*] and [[] stand for themselves); escape (if not null)
// makes the next character literal. Case folded per character when caseInsensitive.
bool likeMatch(QStringView text, QStringView pattern, bool caseInsensitive, QChar escape, bool adoWildcards);
// The same SQL match on UTF-8 text and pattern when both (and the escape) are plain ASCII;
// nothing otherwise, and the caller decodes them for likeMatch.
std::optional<bool> likeMatchAscii(std::string_view text, std::string_view pattern, bool caseInsensitive, QChar escape);
// A LIKE pattern read once for the texts it is matched against (the rows of one statement):
// matchAscii answers as likeMatchAscii does for that pattern and escape.
class AsciiLikePattern {
 public:
  AsciiLikePattern(std::string_view pattern, QChar escape);
  bool is(std::string_view pattern, QChar escape) const { return pattern == pattern_ && escape == escape_; }
  std::optional<bool> matchAscii(std::string_view text, bool caseInsensitive) const;

 private:
  std::string pattern_;
  QChar escape_;
  bool ascii_ = false;
  bool contained_ = false;  // '%' literal '%', the literal without wildcard or escape
};

// The text of an error with the statement named (values never shown).
QString withStatement(const QString& message, const QString& sql);

}  // namespace ado::detail
