// Shared test fixtures: a temporary directory, a temporary SQLite file, and a fresh database
// on the PostgreSQL server that .ci/run starts (SORVANI_PG_HOST, SORVANI_PG_PORT,
// SORVANI_PG_USER). A test that needs PostgreSQL fails under CI (CI=true) when there is none,
// and is skipped, saying why, elsewhere.
#pragma once

#include <QDir>
#include <QString>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

#include "platform/testing/pgserver.h"

namespace fixture {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const QString& path() const { return path_; }
  QString file(const QString& name) const { return QDir(path_).filePath(name); }

 private:
  QString path_;
};

enum class Engine { SQLite, PostgreSQL };
std::string engineName(const ::testing::TestParamInfo<Engine>& info);

using PgServer = PgServerAddress;
// The test server, if the environment names one.
std::optional<PgServer> pgServer();
// A connection string of this system's form for a database of the test server.
QString pgConnectionString(const PgServer& s, const QString& database);
// Creates an empty database with a unique name on the test server; returns its name.
QString createPgDatabase(const PgServer& s, const QString& prefix = QStringLiteral("t"));
void dropPgDatabase(const PgServer& s, const QString& name);

QString sqliteConnectionString(const QString& file);

// One empty database on the engine under test, dropped at the end.
class Database {
 public:
  // Skips or fails the running test (see above) when the engine is not there: check
  // available() after constructing.
  explicit Database(Engine engine, const QString& name = QStringLiteral("data"));
  ~Database();
  bool available() const { return !connectionString_.isEmpty(); }
  const QString& connectionString() const { return connectionString_; }
  Engine engine() const { return engine_; }
  bool isServer() const { return engine_ == Engine::PostgreSQL; }
  const TempDir& dir() const { return dir_; }

 private:
  Engine engine_;
  TempDir dir_;
  QString connectionString_;
  QString pgName_;
  std::optional<PgServer> pg_;
};

// A test over both engines: TEST_P(Suite, Case) { ... db().connectionString() ... }
// and SORVANI_INSTANTIATE_ENGINES(Suite).
class EngineTest : public ::testing::TestWithParam<Engine> {
 protected:
  void SetUp() override;
  void TearDown() override;
  Database& db() { return *db_; }
  const QString& connectionString() const { return db_->connectionString(); }
  bool isServer() const { return GetParam() == Engine::PostgreSQL; }

 private:
  std::unique_ptr<Database> db_;
};

// Where the source tree's resources are.
QString resourceDir();

// Runs one statement through the engine's own shell (sqlite3, psql), as another program would
// change the database: no process of the system hears of it. A failure fails the running test.
void runElsewhere(const QString& connectionString, const QString& sql);

}  // namespace fixture

#define SORVANI_INSTANTIATE_ENGINES(Suite)                                                 \
  INSTANTIATE_TEST_SUITE_P(Engines, Suite,                                                 \
                           ::testing::Values(::fixture::Engine::SQLite, ::fixture::Engine::PostgreSQL), \
                           ::fixture::engineName)
