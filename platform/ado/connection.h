// ADO's Connection over QtSql, for SQLite files and PostgreSQL databases, pooled per thread and
// connection string; and the bound parameters of every statement.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <chrono>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "platform/ado/dialect.h"
#include "platform/com/variant.h"

namespace ado {

namespace detail {
struct ConnectionState;
}

// The parts of a connection string: "Provider=SQLite;Data Source=FILE" or
// "Provider=PostgreSQL;Host=H;Port=P;Database=D;User ID=U;Password=W". Keys are matched without
// regard to case; values may stand in double quotes; "Server" is taken for Host, "Initial
// Catalog" for Database, "UID"/"User" for User ID, "PWD" for Password.
struct ConnectionInfo {
  Engine engine = Engine::SQLite;
  QString file;        // SQLite: the database file
  QString host;        // PostgreSQL
  int port = 5432;
  QString database;
  QString user;
  QString password;
  int connectTimeout = 10;  // seconds ("Connect Timeout"), PostgreSQL only

  // Raises err::ProviderNotFound for another provider and err::InvalidArgument naming the key
  // that is missing or malformed. The password never appears in an error text.
  static ConnectionInfo parse(const QString& connectionString);
  // A database on the server engine, from a configuration's server name ("host" or
  // "host:port"), the database's name and the log-in.
  static ConnectionInfo onServer(const QString& serverName, const QString& database, const QString& user,
                                 const QString& password);
  // The connection string of these parts, which parse reads back as they are: a value that
  // holds ";" or '"', begins or ends with a space, or is empty stands in double quotes, an inner
  // '"' doubled. Every connection string the system assembles is made here.
  QString toString() const;
  // The same string, password shown as "***" (for error texts and logs).
  QString masked() const;
};

// Values bound to the placeholders of one statement. SQL is written with `?` (positional, bound
// in order) or `:Name` (named; the same name may appear more than once), never both in one
// statement. Values follow com's conventions: Null binds SQL NULL, Empty also binds NULL, bool
// binds 1/0, QDateTime binds at whole seconds (ISO text on SQLite, timestamp on PostgreSQL),
// com::Currency binds exactly.
//   c.Execute("UPDATE T SET Name = ? WHERE SeqNumber = ?", {name, seq});
//   c.Execute("... WHERE Folder = :Number", ado::Params().bind("Number", folder));
class Params {
 public:
  Params() = default;
  Params(std::initializer_list<com::Variant> positional) : positional_(positional) {}
  Params(const QVariantList& positional) : positional_(positional.begin(), positional.end()) {}
  Params& add(const com::Variant& v) { positional_.push_back(v); return *this; }
  Params& bind(const QString& name, const com::Variant& v) { named_.emplace_back(name, v); return *this; }

  bool empty() const { return positional_.empty() && named_.empty(); }
  const std::vector<com::Variant>& positional() const { return positional_; }
  const std::vector<std::pair<QString, com::Variant>>& named() const { return named_; }
  // The named value (name matched without regard to case), or nullptr.
  const com::Variant* find(const QString& name) const;

 private:
  std::vector<com::Variant> positional_;
  std::vector<std::pair<QString, com::Variant>> named_;
};

enum ObjectStateEnum { adStateClosed = 0, adStateOpen = 1 };

// A Connection is a handle: copies refer to the same connection (as COM references do), so
// passing one to a member lets that member's statements join the caller's transaction. The
// physical connection goes back to this thread's pool when the last handle is released or on
// Close(); an open transaction is rolled back then. A Connection belongs to the thread that
// opened it.
//
// Local time: when TZ is unset, loading the library sets it to the zone that /etc/localtime
// names (the same zone), because glibc otherwise re-reads that file on every local-time
// conversion, which made reading dates the largest cost of a recordset (connection.cpp).
//
// SQLite: every connection uses WAL, a busy timeout of 30 s (pool::setLockWait), foreign keys off, and registers
// ufold(x), a Unicode-aware LIKE (case-insensitive for all six languages), like_case(pattern, x)
// and the collation UFOLD.
//
// Writes on a second connection while a transaction is open (the operation log, file history):
// on PostgreSQL these are simply other connections; they commit at once and survive a rollback
// of the transaction. On SQLite, which allows one writer, a write statement (INSERT, UPDATE,
// DELETE, DDL) on one connection while *this thread* holds an open transaction on another
// connection to the same file would wait for itself; so such a write is deferred: it is queued
// and runs right after that transaction ends, committed either way, outside it (it survives a
// rollback). A deferred Execute returns -1 rows; a deferred recordset insert cannot read back its
// new key (the key field stays Null). Reads are never deferred (WAL readers see committed data).
// A write from another thread waits on the busy timeout as usual. A second BeginTrans on another
// connection to the same file in the same thread raises err::Locked at once instead of
// deadlocking. isDeferring() tells a caller that its writes are being deferred.
class Connection {
 public:
  Connection();                                   // closed
  explicit Connection(const QString& connectionString);  // opened
  ~Connection();
  Connection(const Connection&) = default;
  Connection& operator=(const Connection&) = default;

  // Opens from the pool (or a new physical connection). The user and password arguments, when
  // not empty, replace those of the string. Raises err::ConnectionFailed naming the file or host
  // when it cannot be reached, err::LogonFailed when the server refuses the log-on, and the
  // parse errors of ConnectionInfo. Raises err::ObjectOpen when already open.
  void Open(const QString& connectionString, const QString& user = {}, const QString& password = {});
  void Close();  // rolls back an open transaction; no-op when closed
  bool isOpen() const;
  int State() const { return isOpen() ? adStateOpen : adStateClosed; }
  const QString& ConnectionString() const;
  const ConnectionInfo& info() const;

  Engine engine() const;
  bool isServer() const { return engine() == Engine::PostgreSQL; }
  const Dialect& dialect() const;

  // Runs one statement with bound values; returns the number of rows affected (-1 for a
  // statement that returns rows, or for a deferred write, see above). Raises the mapped engine
  // error (errors.h) with the statement in the description; err::ObjectClosed when closed.
  qint64 Execute(const QString& sql, const Params& params = {});
  // Runs a statement and returns the first column of its first row, or Empty when it returns
  // no row (e.g. "SELECT MAX(SeqNumber) ...", "INSERT ... RETURNING SeqNumber").
  com::Variant ExecuteScalar(const QString& sql, const Params& params = {});
  // Runs several statements separated by ";" without parameters (DDL scripts).
  void ExecuteScript(const QString& sql);

  // Transactions are not nested: BeginTrans while one is open, or CommitTrans/RollbackTrans
  // without one, raise err::IllegalOperation. BeginTrans returns the level (1).
  int BeginTrans();
  void CommitTrans();
  void RollbackTrans();
  bool inTransaction() const;
  // Work that may only follow the open transaction's commit (removing the files of deleted rows,
  // log entries), whoever began the transaction: run in order right after CommitTrans has
  // committed, dropped by a rollback (Close and a failed commit included). Every step runs;
  // CommitTrans then raises the first step's failure, and the commit stands. Raises
  // err::IllegalOperation without an open transaction.
  void afterCommit(std::function<void()> step) const;
  // True when this connection's writes are being deferred behind another connection's
  // transaction in this thread (SQLite only).
  bool isDeferring() const;

  // Two handles to the same connection compare equal.
  bool operator==(const Connection& o) const { return state_ == o.state_; }
  bool operator!=(const Connection& o) const { return state_ != o.state_; }

  // For the layer itself (recordsets, commands, adox).
  const std::shared_ptr<detail::ConnectionState>& state() const { return state_; }

 private:
  std::shared_ptr<detail::ConnectionState> state_;
};

// The server engine's verifier of a password (PostgreSQL: SCRAM-SHA-256, made on this side by
// libpq's PQencryptPasswordConn with a salt of its own), for CREATE or ALTER ROLE ... PASSWORD:
// the server stores it as it is, and the password itself never travels or stands in a
// statement. Raises err::IllegalOperation on SQLite, which has no log-ins, and err::ObjectClosed
// when the connection is closed.
QString serverPasswordVerifier(const Connection& c, const QString& role, const QString& password);

// SQLite: which files of a connection others have written to. Built once for the databases
// named ("main" and the names of attached ones); read() gives one number per database that
// moves whenever any connection (this one, another of this process, another program) has
// committed to that file since the last reading. While the headers of the files' wal-indexes
// (which every commit writes) are those seen before the connection's last reading, its numbers
// stand, told without a statement or a system call; otherwise one statement starts a read of
// every file named, and each number is SQLite's own count of the changes it has seen of that
// file (SQLITE_FCNTL_DATA_VERSION). Raises the mapped engine error, err::IllegalOperation on
// PostgreSQL and err::ObjectClosed when closed.
class DataVersions {
 public:
  explicit DataVersions(const QStringList& schemas);
  void read(const Connection& c, std::vector<quint32>& out) const;

 private:
  QString probe_;
  std::vector<QByteArray> schemas_;
};

// A statement that each physical connection prepares once and then runs by name, for the
// statements of a busy path that run on every request. On PostgreSQL it is a named statement of
// the server's extended protocol: parsed and planned on its first run on a connection (and again
// after the server refused it as no longer fitting the tables), then sent as its name and values
// alone, one round trip. On SQLite it is the connection's kept compiled statement, as for any
// statement. Not for DDL, nor for writes that SQLite would defer behind another connection's
// transaction. Statements of the same text share one name on a connection. Raises what
// Execute raises.
class PreparedStatement {
 public:
  explicit PreparedStatement(const QString& sql);
  const QString& sql() const { return sql_; }
  quint64 id() const { return id_; }  // the statement's number in the process
  // The first column of the first row, or Empty when there is no row.
  com::Variant scalar(const Connection& c, const Params& params = {}) const;

 private:
  QString sql_;
  quint64 id_;
};

// A read-only stretch of a connection, for statements that must not change data whatever
// their text: a read transaction, rolled back at the end, that is READ ONLY on PostgreSQL and
// on SQLite refuses every statement that would write (sqlite3_stmt_readonly) before it runs.
// A write inside the scope raises err::IllegalOperation on both engines. The connection must be
// open and hold no transaction (err::IllegalOperation otherwise); the read-only state ends with
// the scope, and a connection whose state cannot be restored is closed rather than pooled.
// Close the connection only after the scope.
class ReadOnlyScope {
 public:
  explicit ReadOnlyScope(const Connection& c);
  ~ReadOnlyScope();
  ReadOnlyScope(const ReadOnlyScope&) = delete;
  ReadOnlyScope& operator=(const ReadOnlyScope&) = delete;

 private:
  Connection c_;
};

// The pool of this thread: idle physical connections kept per connection string, so that the
// servers' "open a connection for this call" costs a hash look-up.
namespace pool {
void setMaxIdlePerKey(int n);   // default 4, per thread
// The longest a statement of this thread waits for a lock that another connection holds before
// it raises err::Locked: 30 s unless the thread sets it. A program's user-interface thread waits
// less, so that a database locked elsewhere becomes a message instead of a window that stops
// answering. SQLite applies it to every wait; PostgreSQL to the connections this thread opens
// afterwards (lock_timeout).
void setLockWait(std::chrono::milliseconds wait);
int idleCount(const QString& connectionString);  // in this thread
void clear();                   // closes this thread's idle connections
// Forgets cached catalogue information (column types, keys) of every connection in the process
// to the database of connectionString; adox calls it after DDL, and Execute does after a
// CREATE, ALTER or DROP statement.
void invalidateSchema(const QString& connectionString);
}  // namespace pool

}  // namespace ado
