// Shared test fixtures.
#include "platform/testing/fixtures.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>
#include <atomic>
#include <cstdlib>
#include <stdexcept>

#include "platform/ado/connection.h"

namespace fixture {
namespace {

// Gives tests a scratch directory and an empty database on either engine. A PostgreSQL database is
// created and dropped through short-lived admin connections, while an SQLite one is a file name
// inside the fixture's own directory. Without a PostgreSQL server, Database reports a skip or a
// failure and leaves its connection string empty; EngineTest checks for that before the test body
// runs.
bool underCi() { return qEnvironmentVariable("CI") == QLatin1String("true"); }

// Qt's SQL drivers need an application object in some builds; make one once.
void ensureApp() {
  // QCoreApplication keeps references to argc and argv, so they are static and outlive this call.
  static int argc = 1;
  static char name[] = "tests";
  static char* argv[] = {name, nullptr};
  if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
}

QSqlDatabase adminConnection(const PgServer& s, const QString& id) {
  ensureApp();
  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), id);
  db.setHostName(s.host);
  db.setPort(s.port);
  db.setUserName(s.user);
  db.setPassword(s.password);
  // PostgreSQL cannot drop the database a session is connected to, so the admin session uses this
  // one.
  db.setDatabaseName(QStringLiteral("postgres"));
  return db;
}

void runAdmin(const PgServer& s, const QString& sql) {
  // addDatabase replaces an existing connection of the same name, so each call uses a fresh id.
  const QString id = QStringLiteral("fixture-admin-") + QUuid::createUuid().toString(QUuid::Id128);
  {
    // db and q live in this inner block because removeDatabase must not run while a handle or
    // query still uses the connection.
    QSqlDatabase db = adminConnection(s, id);
    if (!db.open()) throw std::runtime_error("PostgreSQL: " + db.lastError().text().toStdString());
    QSqlQuery q(db);
    if (!q.exec(sql)) throw std::runtime_error("PostgreSQL: " + q.lastError().text().toStdString());
  }
  QSqlDatabase::removeDatabase(id);
}

void reportNoServer() {
  if (underCi()) {
    ADD_FAILURE() << "PostgreSQL is required under CI: SORVANI_PG_HOST is not set";
  } else {
    // The macro returns from this function only, so the caller has to return by itself afterwards.
    GTEST_SKIP_("no PostgreSQL test server (set SORVANI_PG_HOST and SORVANI_PG_PORT)");
  }
}

}  // namespace

TempDir::TempDir() {
  QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/sorvani-test-XXXXXX"));
  // dir is a local: with auto-remove on, the folder would vanish at the end of this constructor.
  // The destructor removes it instead.
  dir.setAutoRemove(false);
  path_ = dir.path();
}

TempDir::~TempDir() {
  if (!path_.isEmpty()) {
    // Files the system keeps read-only must be writable again before removal.
    QDir(path_).removeRecursively();
    if (QDir(path_).exists()) {
      std::system(("chmod -R u+w '" + path_.toStdString() + "' 2>/dev/null").c_str());
      QDir(path_).removeRecursively();
    }
  }
}

std::string engineName(const ::testing::TestParamInfo<Engine>& info) {
  return info.param == Engine::SQLite ? "SQLite" : "PostgreSQL";
}

std::optional<PgServer> pgServer() { return pgServerFromEnvironment(); }

QString pgConnectionString(const PgServer& s, const QString& database) {
  ado::ConnectionInfo info;
  info.engine = ado::Engine::PostgreSQL;
  info.host = s.host;
  info.port = s.port;
  info.database = database;
  info.user = s.user;
  info.password = s.password;
  return info.toString();
}

QString createPgDatabase(const PgServer& s, const QString& prefix) {
  static std::atomic<int> counter{0};
  // Gives a name such as "t_4711_0_9f3a12bc": the process id separates parallel test programs, the
  // counter the calls within one, and the random part keeps clear of databases left by earlier
  // runs.
  const QString name = QStringLiteral("%1_%2_%3_%4")
                           .arg(prefix.toLower())
                           .arg(QCoreApplication::applicationPid())
                           .arg(counter++)
                           .arg(QUuid::createUuid().toString(QUuid::Id128).left(8));
  // template0 accepts any encoding; template1 would refuse UTF8 if the server was set up with
  // another one.
  runAdmin(s, QStringLiteral("CREATE DATABASE \"%1\" ENCODING 'UTF8' TEMPLATE template0").arg(name));
  return name;
}

void dropPgDatabase(const PgServer& s, const QString& name) {
  // Called from ~Database, where an escaping exception would end the whole test program.
  try {
    // FORCE ends sessions that are still connected, which would otherwise make the drop fail.
    runAdmin(s, QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(name));
  } catch (const std::exception&) {
    // A database left behind is removed with the server's temporary directory.
  }
}

QString sqliteConnectionString(const QString& file) {
  ado::ConnectionInfo info;
  info.file = file;
  return info.toString();
}

Database::Database(Engine engine, const QString& name) : engine_(engine) {
  ensureApp();
  if (engine == Engine::SQLite) {
    connectionString_ = sqliteConnectionString(dir_.file(name + QStringLiteral(".db")));
    return;
  }
  pg_ = pgServer();
  if (!pg_) {
    reportNoServer();
    return;
  }
  try {
    pgName_ = createPgDatabase(*pg_, name);
    connectionString_ = pgConnectionString(*pg_, pgName_);
  } catch (const std::exception& e) {
    ADD_FAILURE() << "cannot create a PostgreSQL test database: " << e.what();
  }
}

Database::~Database() {
  // pgName_ is still empty when the creation failed, so there is nothing to drop. The SQLite file
  // goes with dir_, which is destroyed after this body.
  if (pg_ && !pgName_.isEmpty()) dropPgDatabase(*pg_, pgName_);
}

void EngineTest::SetUp() {
  db_ = std::make_unique<Database>(GetParam());
  // A skip in SetUp keeps the test body from running. A failure already recorded under CI still
  // counts.
  if (!db_->available()) GTEST_SKIP() << "engine not available";
}

void EngineTest::TearDown() { db_.reset(); }

QString resourceDir() {
  const QString env = qEnvironmentVariable("SORVANI_RESOURCES");
  if (!env.isEmpty()) return env;
  return QStringLiteral(SORVANI_SOURCE_RESOURCES);
}

void runElsewhere(const QString& connectionString, const QString& sql) {
  const ado::ConnectionInfo info = ado::ConnectionInfo::parse(connectionString);
  QProcess p;
  if (info.engine == ado::Engine::SQLite)
    p.start(QStringLiteral("sqlite3"), {info.file, sql});
  else
    p.start(QStringLiteral("psql"), {"-X", "-q", "-v", "ON_ERROR_STOP=1", "-h", info.host, "-p", QString::number(info.port),
                                     "-U", info.user, "-d", info.database, "-c", sql});
  // Also false when the shell program could not be started. The assertion leaves this function
  // only; the calling test goes on.
  ASSERT_TRUE(p.waitForFinished(30000));
  ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
}

}  // namespace fixture
