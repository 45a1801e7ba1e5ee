// Connections: the connection string, the per-thread pool, transactions, and the deferral of
// writes behind this thread's open SQLite transaction on another connection.
#include "platform/ado/connection.h"
#include "platform/ado/discard.h"

#include <QDebug>
#include <QSqlDatabase>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <unordered_map>

#include "platform/ado/errors.h"
#include "platform/com/currenterror.h"
#include "platform/ado/internal.h"

namespace ado {

namespace {

// glibc reads /etc/localtime again (a stat of the file) on every mktime() while TZ is unset, and
// every QDateTime in local time is made through mktime(): reading 100,000 rows with three date
// columns cost 300,000 stats, most of the time of a large recordset. Naming the same zone in TZ
// once, when the library is loaded (before any thread runs), keeps those calls in memory. The
// zone is the one /etc/localtime names, so local time is what it was; only a change of
// /etc/localtime while the program runs is no longer seen until it restarts.
struct LocalTimeZoneOnce {
  LocalTimeZoneOnce() {
    if (std::getenv("TZ")) return;
    std::error_code ec;
    const std::filesystem::path link("/etc/localtime");
    if (!std::filesystem::exists(link, ec)) {
      ::setenv("TZ", "UTC", 0);
      return;
    }
    std::string zone;
    if (std::filesystem::is_symlink(link, ec)) {
      const std::string target = std::filesystem::read_symlink(link, ec).string();
      const auto at = target.find("zoneinfo/");
      if (at != std::string::npos) zone = target.substr(at + 9);
    }
    const std::string value = zone.empty() ? std::string(":/etc/localtime") : zone;
    ::setenv("TZ", value.c_str(), 0);
    ::tzset();
  }
} gLocalTimeZoneOnce;

}  // namespace

// --- Connection strings ---

namespace {

bool isPasswordKey(const QString& lowerKey) { return lowerKey == u"password" || lowerKey == u"pwd"; }

// One "Key=Value" part as parse reads it back.
QString keyValue(const QString& key, const QString& value) {
  const bool quoted = value.isEmpty() || value.contains(u';') || value.contains(u'"') || value.front().isSpace() ||
                      value.back().isSpace();
  if (!quoted) return key + u'=' + value;
  QString doubled = value;
  doubled.replace(QLatin1String("\""), QLatin1String("\"\""));
  return key + QLatin1String("=\"") + doubled + u'"';
}

// The parts again, each password shown as "***".
QString joinMasked(const std::vector<std::pair<QString, QString>>& parts) {
  QStringList out;
  for (const auto& [key, value] : parts)
    out << (isPasswordKey(key.toLower()) ? key + QLatin1String("=***") : keyValue(key, value));
  return out.join(u';');
}

// The parts of a connection string as written (keys in their spelling, values unquoted), so that
// a quoted value holding ";" is one part. A part without "=" is raised naming the parts before
// it; the part itself is named unless it follows a password, whose unquoted tail it may be.
std::vector<std::pair<QString, QString>> splitParts(const QString& s) {
  std::vector<std::pair<QString, QString>> parts;
  qsizetype i = 0;
  const qsizetype n = s.size();
  while (i < n) {
    while (i < n && (s[i] == u';' || s[i].isSpace())) ++i;
    if (i >= n) break;
    const qsizetype eq = s.indexOf(u'=', i);
    const qsizetype semi = s.indexOf(u';', i);
    if (eq < 0 || (semi >= 0 && semi < eq)) {
      const bool afterPassword = !parts.empty() && isPasswordKey(parts.back().first.toLower());
      const QString part = afterPassword ? QStringLiteral("***") : s.mid(i, (semi < 0 ? n : semi) - i).trimmed();
      err::raise(err::InvalidArgument,
                 QStringLiteral("The connection string '%1' has a part without '=': '%2'").arg(joinMasked(parts), part));
    }
    const QString key = s.mid(i, eq - i).trimmed();
    i = eq + 1;
    while (i < n && s[i] == u' ') ++i;
    QString value;
    if (i < n && s[i] == u'"') {
      ++i;
      while (i < n) {
        if (s[i] == u'"') {
          if (i + 1 < n && s[i + 1] == u'"') {
            value += u'"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        value += s[i++];
      }
      while (i < n && s[i] != u';') ++i;
    } else {
      const qsizetype end = s.indexOf(u';', i);
      value = s.mid(i, (end < 0 ? n : end) - i).trimmed();
      i = end < 0 ? n : end;
    }
    parts.emplace_back(key, value);
  }
  return parts;
}

}  // namespace

namespace {
ConnectionInfo parseText(const QString& connectionString);
}  // namespace

// Every Connection parses its string, and a member opens one per call: the strings a thread has
// read are kept with their parts (a few, the same ones again and again), since reading one cost
// as much as taking its connection from the pool. A string that does not parse is never kept,
// so it raises its error each time.
ConnectionInfo ConnectionInfo::parse(const QString& connectionString) {
  thread_local QHash<QString, ConnectionInfo> parsed;
  if (const auto it = parsed.constFind(connectionString); it != parsed.constEnd()) return *it;
  ConnectionInfo info = parseText(connectionString);
  if (parsed.size() >= 32) parsed.clear();
  parsed.insert(connectionString, info);
  return info;
}

namespace {

ConnectionInfo parseText(const QString& connectionString) {
  if (connectionString.trimmed().isEmpty())
    err::raise(err::InvalidArgument, QStringLiteral("The connection string is empty"));
  // The string in error texts: rebuilt from its parts, so that no piece of a password shows.
  const std::vector<std::pair<QString, QString>> parts = splitParts(connectionString);
  const QString masked = joinMasked(parts);
  ConnectionInfo info;
  QString provider;
  for (const auto& [written, value] : parts) {
    const QString key = written.toLower();
    if (key == u"provider") {
      provider = value.trimmed();
    } else if (key == u"data source" || key == u"datasource" || key == u"dbq" || key == u"file") {
      info.file = value;
    } else if (key == u"host" || key == u"server" || key == u"hostname") {
      info.host = value;
    } else if (key == u"port") {
      bool ok = false;
      info.port = value.toInt(&ok);
      if (!ok || info.port <= 0 || info.port > 65535)
        err::raise(err::InvalidArgument, QStringLiteral("The connection string '%1' has an invalid Port '%2'").arg(masked, value));
    } else if (key == u"database" || key == u"initial catalog" || key == u"dbname") {
      info.database = value;
    } else if (key == u"user id" || key == u"uid" || key == u"user" || key == u"username") {
      info.user = value;
    } else if (isPasswordKey(key)) {
      info.password = value;
    } else if (key == u"connect timeout" || key == u"timeout") {
      info.connectTimeout = value.toInt();
    }
    // Other keys (Persist Security Info, Mode, ...) are accepted and have no effect.
  }
  const QString p = provider.toLower();
  if (p == u"sqlite" || p == u"sqlite3" || p == u"qsqlite") {
    info.engine = Engine::SQLite;
    if (info.file.isEmpty())
      err::raise(err::InvalidArgument, QStringLiteral("The connection string '%1' names no Data Source (the SQLite file)").arg(masked));
  } else if (p == u"postgresql" || p == u"postgres" || p == u"pgsql" || p == u"qpsql") {
    info.engine = Engine::PostgreSQL;
    if (info.host.isEmpty())
      err::raise(err::InvalidArgument, QStringLiteral("The connection string '%1' names no Host").arg(masked));
    if (info.database.isEmpty())
      err::raise(err::InvalidArgument, QStringLiteral("The connection string '%1' names no Database").arg(masked));
  } else if (provider.isEmpty()) {
    err::raise(err::ProviderNotFound, QStringLiteral("The connection string '%1' names no Provider (SQLite or PostgreSQL)").arg(masked));
  } else {
    err::raise(err::ProviderNotFound,
               QStringLiteral("Provider '%1' is not supported (SQLite or PostgreSQL), in '%2'").arg(provider, masked));
  }
  return info;
}

}  // namespace

namespace {

QString connectionText(const ConnectionInfo& info, const QString& password) {
  if (info.engine == Engine::SQLite) return QStringLiteral("Provider=SQLite;") + keyValue(QStringLiteral("Data Source"), info.file);
  QStringList parts{QStringLiteral("Provider=PostgreSQL"), keyValue(QStringLiteral("Host"), info.host),
                    QStringLiteral("Port=%1").arg(info.port), keyValue(QStringLiteral("Database"), info.database),
                    keyValue(QStringLiteral("User ID"), info.user), password};
  if (info.connectTimeout != ConnectionInfo().connectTimeout)
    parts << QStringLiteral("Connect Timeout=%1").arg(info.connectTimeout);
  return parts.join(u';');
}

}  // namespace

ConnectionInfo ConnectionInfo::onServer(const QString& serverName, const QString& database, const QString& user,
                                        const QString& password) {
  ConnectionInfo info;
  info.engine = Engine::PostgreSQL;
  const qsizetype colon = serverName.lastIndexOf(u':');
  info.host = colon > 0 ? serverName.left(colon) : serverName;
  if (colon > 0) info.port = serverName.mid(colon + 1).toInt();
  info.database = database;
  info.user = user;
  info.password = password;
  return info;
}

QString ConnectionInfo::toString() const { return connectionText(*this, keyValue(QStringLiteral("Password"), password)); }

QString ConnectionInfo::masked() const { return connectionText(*this, QStringLiteral("Password=***")); }

const com::Variant* Params::find(const QString& name) const {
  for (const auto& [n, v] : named_)
    if (n.compare(name, Qt::CaseInsensitive) == 0) return &v;
  return nullptr;
}

namespace detail {

// --- Process-wide and per-thread registries ---

namespace {
std::atomic<std::uint64_t> gSchemaGeneration{1};

struct ThreadPool {
  std::unordered_map<QString, std::vector<std::unique_ptr<Physical>>> idle;
  QHash<QString, Physical*> owners;  // database key -> connection with an open SQLite transaction
  int maxIdle = 4;
  std::chrono::milliseconds lockWait{30000};
  ~ThreadPool() {
    owners.clear();
    idle.clear();
  }
};

ThreadPool& threadPool() {
  thread_local ThreadPool p;
  return p;
}
}  // namespace

std::chrono::milliseconds lockWait() { return threadPool().lockWait; }

std::uint64_t schemaGeneration() { return gSchemaGeneration.load(std::memory_order_relaxed); }
void bumpSchemaGeneration() { gSchemaGeneration.fetch_add(1, std::memory_order_relaxed); }

Physical* transactionOwner(const QString& dbKey) {
  auto& owners = threadPool().owners;
  if (owners.isEmpty()) return nullptr;
  return owners.value(dbKey, nullptr);
}

void setTransactionOwner(const QString& dbKey, Physical* p) {
  if (p) {
    threadPool().owners.insert(dbKey, p);
  } else {
    threadPool().owners.remove(dbKey);
  }
}

// --- QtSql's connections ---

namespace {
// Guards `gRegistryAlive`; never destroyed, so that a thread ending during the exit can take it.
std::mutex& registryLock() {
  static auto* lock = new std::mutex;
  return *lock;
}
bool gRegistryAlive = false;

// Made just after QtSql's registry (the first connection's addDatabase makes it, if nothing made
// it before), so the exit destroys this first.
struct RegistryWatch {
  RegistryWatch() {
    std::lock_guard<std::mutex> lock(registryLock());
    gRegistryAlive = true;
  }
  ~RegistryWatch() {
    std::lock_guard<std::mutex> lock(registryLock());
    gRegistryAlive = false;
  }
};
}  // namespace

DriverConnection::DriverConnection(const QString& driver, const QString& prefix) {
  static std::atomic<quint64> counter{0};
  name_ = QStringLiteral("%1-%2").arg(prefix).arg(counter++);
  db_ = std::make_unique<QSqlDatabase>(QSqlDatabase::addDatabase(driver, name_));
  static RegistryWatch watch;
}

DriverConnection::~DriverConnection() { close(); }

void DriverConnection::close() {
  if (!db_) return;
  db_->close();
  std::lock_guard<std::mutex> lock(registryLock());
  if (!gRegistryAlive) {
    // The registry and QtSql's other globals are gone: releasing the database object would
    // reach them. The driver's connection is closed; the object goes with the process.
    (void)db_.release();
    return;
  }
  db_.reset();
  QSqlDatabase::removeDatabase(name_);
}

// --- Physical connections ---

Physical::~Physical() {
  if (inTransaction && backend) {
    try {
      rollback();
    } catch (...) {
      qWarning().noquote() << "ado: a transaction left open on" << info.masked() << "was not rolled back:"
                           << com::currentError().description();
    }
  }
}

namespace {
bool isDdl(const QString& sql) {
  qsizetype i = 0;
  while (i < sql.size() && sql[i].isSpace()) ++i;
  const QStringView head = QStringView(sql).mid(i, 8);
  return head.startsWith(u"CREATE", Qt::CaseInsensitive) || head.startsWith(u"ALTER", Qt::CaseInsensitive) ||
         head.startsWith(u"DROP", Qt::CaseInsensitive) || head.startsWith(u"COMMENT", Qt::CaseInsensitive);
}
}  // namespace

void Physical::followSchema() {
  const std::uint64_t g = detail::schemaGeneration();
  if (g != schemaGeneration) {
    backend->forgetSchema();
    schemaGeneration = g;
  }
}

const TableInfo* Physical::table(const QString& name) {
  followSchema();
  return backend->table(name);
}

namespace {
// The shape of each table as last read for a caller who asked for the engine's own, by the
// database and the table's folded name: what another process's change is told by.
struct SeenShapes {
  std::mutex mutex;
  QHash<QString, std::optional<TableInfo>> shapes;
};
SeenShapes& seenShapes() {
  static SeenShapes s;
  return s;
}
bool sameOrNone(const std::optional<TableInfo>& a, const TableInfo* b) {
  return a ? b && sameShape(*a, *b) : !b;
}
}  // namespace

const TableInfo* Physical::currentTable(const QString& name) {
  followSchema();
  const std::optional<TableInfo> kept = backend->takeTable(name);
  const TableInfo* now = backend->table(name);
  bool moved = kept && !sameOrNone(kept, now);
  {
    SeenShapes& seen = seenShapes();
    const QString key = dbKey + u'\n' + name.toLower();
    std::lock_guard lock(seen.mutex);
    const auto it = seen.shapes.find(key);
    if (it != seen.shapes.end() && !sameOrNone(*it, now)) moved = true;
    seen.shapes.insert(key, now ? std::optional<TableInfo>(*now) : std::nullopt);
  }
  if (!moved) return now;
  // Changed outside this process's statements: every connection reads its tables again.
  bumpSchemaGeneration();
  backend->forgetSchema();
  schemaGeneration = detail::schemaGeneration();
  return backend->table(name);
}

qint64 Physical::execute(const QString& sql, const Params& params, ResultData* out, int maxRows, bool* deferredOut) {
  if (deferredOut) *deferredOut = false;
  followSchema();
  BoundStatement st = bindStatement(sql, params, info.engine);
  if (info.engine == Engine::SQLite && !inTransaction) {
    Physical* owner = transactionOwner(dbKey);
    if (owner && owner != this && backend->isWrite(st.sql)) {
      owner->deferred.push_back(DeferredWrite{connectionString, std::move(st)});
      if (deferredOut) *deferredOut = true;
      if (out) {
        out->fields.clear();
        out->cells.reset(0);
      }
      return -1;
    }
  }
  const qint64 n = backend->run(st, out, maxRows);
  if (isDdl(sql)) {
    bumpSchemaGeneration();
    backend->forgetSchema();
    schemaGeneration = detail::schemaGeneration();
  }
  return n;
}

qint64 Physical::executePrepared(quint64 id, const QString& sql, const Params& params, ResultData* out, int maxRows) {
  if (info.engine == Engine::SQLite) return execute(sql, params, out, maxRows);
  followSchema();
  return backend->runPrepared(id, bindStatement(sql, params, info.engine), out, maxRows);
}

void Physical::begin() {
  if (inTransaction) err::raise(err::IllegalOperation, QStringLiteral("A transaction is already open on this connection (transactions are not nested)"));
  if (info.engine == Engine::SQLite) {
    Physical* owner = transactionOwner(dbKey);
    if (owner && owner != this)
      err::raise(err::Locked, QStringLiteral("A transaction is already open on another connection to '%1' in this thread; "
                                             "SQLite allows one writer, so a second transaction would wait for itself")
                                  .arg(info.file));
  }
  backend->begin();
  inTransaction = true;
  if (info.engine == Engine::SQLite) setTransactionOwner(dbKey, this);
}

void Physical::commit() {
  if (!inTransaction) err::raise(err::IllegalOperation, QStringLiteral("CommitTrans without an open transaction"));
  try {
    backend->commit();
  } catch (...) {
    // A failed COMMIT leaves the transaction open on SQLite; end it so nothing hangs.
    try {
      backend->rollback();
    } catch (...) {
      qWarning().noquote() << "ado: after a failed commit on" << info.masked() << "the rollback failed as well:"
                           << com::currentError().description();
    }
    inTransaction = false;
    afterCommit.clear();
    if (info.engine == Engine::SQLite) setTransactionOwner(dbKey, nullptr);
    runDeferred();
    throw;
  }
  inTransaction = false;
  if (info.engine == Engine::SQLite) setTransactionOwner(dbKey, nullptr);
  runDeferred();
  runAfterCommit();
}

void Physical::rollback() {
  if (!inTransaction) err::raise(err::IllegalOperation, QStringLiteral("RollbackTrans without an open transaction"));
  inTransaction = false;
  afterCommit.clear();
  if (info.engine == Engine::SQLite) setTransactionOwner(dbKey, nullptr);
  std::exception_ptr failure;
  try {
    backend->rollback();
  } catch (...) {
    failure = std::current_exception();
  }
  runDeferred();
  if (failure) std::rethrow_exception(failure);
}

// The writes that other connections of this thread made while our transaction was open: run
// now, on this connection, outside any transaction, each committed on its own, in order.
void Physical::runDeferred() {
  if (deferred.empty()) return;
  std::vector<DeferredWrite> queue;
  queue.swap(deferred);
  for (const DeferredWrite& w : queue) {
    try {
      backend->run(w.statement, nullptr, 0);
    } catch (const com::Error& e) {
      qWarning().noquote() << "ado: a write deferred behind a transaction on" << info.file << "failed:" << e.description();
    }
  }
}

// The work queued on the transaction that has just committed, in order; every step runs, then
// the first failure is raised (the commit stands).
void Physical::runAfterCommit() {
  std::vector<std::function<void()>> queue;
  queue.swap(afterCommit);
  std::exception_ptr first;
  for (const auto& step : queue) {
    try {
      step();
    } catch (...) {
      if (!first) first = std::current_exception();
    }
  }
  if (first) std::rethrow_exception(first);
}

// --- The pool ---

std::unique_ptr<Physical> acquire(const QString& connectionString, const ConnectionInfo& info) {
  ThreadPool& pool = threadPool();
  auto it = pool.idle.find(connectionString);
  if (it != pool.idle.end() && !it->second.empty()) {
    std::unique_ptr<Physical> p = std::move(it->second.back());
    it->second.pop_back();
    if (p->backend && p->backend->alive()) return p;
  }
  auto p = std::make_unique<Physical>();
  p->connectionString = connectionString;
  p->info = info;
  p->thread = std::this_thread::get_id();
  p->backend = info.engine == Engine::SQLite ? openSqlite(info, info.masked()) : openPostgres(info, info.masked());
  p->dbKey = p->backend->key();
  p->schemaGeneration = detail::schemaGeneration();
  return p;
}

void release(std::unique_ptr<Physical> p) {
  if (!p) return;
  if (p->inTransaction) {
    try {
      p->rollback();
    } catch (...) {
      // A connection that cannot roll back is not reused.
      qWarning().noquote() << "ado: a connection to" << p->info.masked() << "is closed, its transaction not rolled back:"
                           << com::currentError().description();
      return;
    }
  }
  if (p->thread != std::this_thread::get_id()) return;  // dropped (closed) rather than pooled
  ThreadPool& pool = threadPool();
  auto& list = pool.idle[p->connectionString];
  if (static_cast<int>(list.size()) >= pool.maxIdle) return;
  list.push_back(std::move(p));
}

// --- Logical connections ---

ConnectionState::~ConnectionState() { close(); }

Physical& ConnectionState::physical() {
  if (!phys) err::raise(err::ObjectClosed, QStringLiteral("The connection is closed"));
  return *phys;
}

void ConnectionState::close() {
  if (phys) release(std::move(phys));
}

}  // namespace detail

// --- Connection ---

Connection::Connection() : state_(std::make_shared<detail::ConnectionState>()) {}

Connection::Connection(const QString& connectionString) : Connection() { Open(connectionString); }

Connection::~Connection() = default;

void Connection::Open(const QString& connectionString, const QString& user, const QString& password) {
  if (state_->phys) err::raise(err::ObjectOpen, QStringLiteral("The connection is already open"));
  ConnectionInfo info = ConnectionInfo::parse(connectionString);
  QString key = connectionString;
  if (!user.isEmpty() || !password.isEmpty()) {
    if (!user.isEmpty()) info.user = user;
    if (!password.isEmpty()) info.password = password;
    key = info.toString();
  }
  state_->phys = detail::acquire(key, info);
  state_->connectionString = connectionString;
  state_->info = info;
}

void Connection::Close() { state_->close(); }

void discard(Connection& c) { c.state()->phys.reset(); }  // rolled back, if need be, as it closes

bool Connection::isOpen() const { return state_->phys != nullptr; }
const QString& Connection::ConnectionString() const { return state_->connectionString; }
const ConnectionInfo& Connection::info() const { return state_->info; }
Engine Connection::engine() const { return state_->info.engine; }
const Dialect& Connection::dialect() const { return Dialect::forEngine(engine()); }

qint64 Connection::Execute(const QString& sql, const Params& params) {
  return state_->physical().execute(sql, params);
}

com::Variant Connection::ExecuteScalar(const QString& sql, const Params& params) {
  detail::ResultData out;
  state_->physical().execute(sql, params, &out, 1);
  if (out.rows() == 0 || out.fields.empty()) return com::Variant();
  return out.cells.at(0, 0);
}

PreparedStatement::PreparedStatement(const QString& sql) : sql_(sql) {
  // One number per text in the process: the same statement made again (by another object, in
  // another thread) is the one each connection already holds.
  static std::mutex mutex;
  static QHash<QString, quint64> ids;
  std::lock_guard lock(mutex);
  auto it = ids.constFind(sql);
  if (it == ids.constEnd()) it = ids.insert(sql, static_cast<quint64>(ids.size()) + 1);
  id_ = *it;
}

com::Variant PreparedStatement::scalar(const Connection& c, const Params& params) const {
  detail::ResultData out;
  c.state()->physical().executePrepared(id_, sql_, params, &out, 1);
  if (out.rows() == 0 || out.fields.empty()) return com::Variant();
  return out.cells.at(0, 0);
}

void detail::Backend::dataVersions(const QString&, const std::vector<QByteArray>&, std::vector<quint32>&) {
  err::raise(err::IllegalOperation, QStringLiteral("Only an SQLite file has data versions"));
}

DataVersions::DataVersions(const QStringList& schemas) {
  // LIMIT 0: the statement begins a read of each file and stops before reading a row.
  QStringList from;
  for (const QString& s : schemas) {
    from << s + QStringLiteral(".sqlite_schema");
    schemas_.push_back(s.toUtf8());
  }
  probe_ = QStringLiteral("SELECT 1 FROM %1 LIMIT 0").arg(from.join(QStringLiteral(", ")));
}

void DataVersions::read(const Connection& c, std::vector<quint32>& out) const {
  c.state()->physical().backend->dataVersions(probe_, schemas_, out);
}

QString detail::Backend::passwordVerifier(const QString&, const QString&) {
  err::raise(err::IllegalOperation, QStringLiteral("An embedded database has no log-ins"));
}

QString serverPasswordVerifier(const Connection& c, const QString& role, const QString& password) {
  return c.state()->physical().backend->passwordVerifier(role, password);
}

void Connection::ExecuteScript(const QString& sql) {
  detail::Physical& p = state_->physical();
  p.backend->script(sql);
  detail::bumpSchemaGeneration();
}

int Connection::BeginTrans() {
  state_->physical().begin();
  return 1;
}
void Connection::CommitTrans() { state_->physical().commit(); }
void Connection::RollbackTrans() { state_->physical().rollback(); }
bool Connection::inTransaction() const { return state_->phys && state_->phys->inTransaction; }

void Connection::afterCommit(std::function<void()> step) const {
  detail::Physical& p = state_->physical();
  if (!p.inTransaction) err::raise(err::IllegalOperation, QStringLiteral("afterCommit without an open transaction"));
  p.afterCommit.push_back(std::move(step));
}

bool Connection::isDeferring() const {
  if (!state_->phys || state_->info.engine != Engine::SQLite || state_->phys->inTransaction) return false;
  detail::Physical* owner = detail::transactionOwner(state_->phys->dbKey);
  return owner && owner != state_->phys.get();
}

// --- Read-only scopes ---

ReadOnlyScope::ReadOnlyScope(const Connection& c) : c_(c) {
  detail::Physical& p = c_.state()->physical();
  if (p.inTransaction)
    err::raise(err::IllegalOperation, QStringLiteral("A read-only scope needs a connection without an open transaction"));
  try {
    if (p.info.engine == Engine::PostgreSQL) {
      p.backend->script(QStringLiteral("BEGIN READ ONLY"));
    } else {
      p.backend->setQueryOnly(true);
      p.backend->script(QStringLiteral("BEGIN"));
    }
  } catch (...) {
    c_.state()->phys.reset();  // half read-only: closed, not pooled
    throw;
  }
  // Marked as a transaction: BeginTrans inside the scope is refused, and on SQLite a write is
  // run here (and refused) instead of being deferred behind another connection's transaction.
  // Not registered as this thread's SQLite writer: the read transaction takes no write lock.
  p.inTransaction = true;
}

ReadOnlyScope::~ReadOnlyScope() {
  const std::shared_ptr<detail::ConnectionState>& state = c_.state();
  if (!state->phys) return;
  detail::Physical& p = *state->phys;
  try {
    p.inTransaction = false;
    p.backend->rollback();
    p.backend->setQueryOnly(false);
  } catch (...) {
    // A connection left read-only (or in the read-only transaction) never goes back to the pool.
    qWarning().noquote() << "ado: a connection to" << p.info.masked() << "is closed, left read-only:"
                         << com::currentError().description();
    state->phys.reset();
  }
}

namespace pool {
void setMaxIdlePerKey(int n) { detail::threadPool().maxIdle = n < 0 ? 0 : n; }
void setLockWait(std::chrono::milliseconds wait) {
  detail::threadPool().lockWait = wait < std::chrono::milliseconds(0) ? std::chrono::milliseconds(0) : wait;
}
int idleCount(const QString& connectionString) {
  const auto& idle = detail::threadPool().idle;
  auto it = idle.find(connectionString);
  return it == idle.end() ? 0 : static_cast<int>(it->second.size());
}
void clear() { detail::threadPool().idle.clear(); }
void invalidateSchema(const QString&) { detail::bumpSchemaGeneration(); }
}  // namespace pool

}  // namespace ado
