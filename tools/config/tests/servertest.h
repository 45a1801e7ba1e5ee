// What the tests of the database wizard and the password dialog share: the database servers
// (the CI's, which lets every log-on in, and the second one, which checks passwords and logs
// every statement), an installation with its own settings and a stand-in upgrade program, and
// the clean-up of the log-ins and databases a test made.
#pragma once

#include <QString>
#include <QtGlobal>
#include <QStringList>
#include <optional>
#include <string>

#include "platform/ado/connection.h"
#include "platform/testing/fixtures.h"
#include "tools/config/global.h"

// In a test's SetUp: fails under CI (CI=true) and skips elsewhere, saying why, when the server
// is not there.
#define SERVERTEST_REQUIRE(server, why)                                  \
  if (!(server)) {                                                       \
    if (qEnvironmentVariable("CI") == u"true") FAIL() << "no " << (why); \
    GTEST_SKIP() << "no " << (why);                                      \
  }

namespace servertest {

struct Server {
  QString host;
  int port = 5432;
  QString admin;
  QString adminPassword;
  QString log;  // the server's log file, when it logs every statement
  // "host:port", as a configuration names it.
  QString name() const { return QStringLiteral("%1:%2").arg(host).arg(port); }
  QString connectionString(const QString& database, const QString& user, const QString& password) const;
  QString adminConnectionString(const QString& database = QStringLiteral("postgres")) const {
    return connectionString(database, admin, adminPassword);
  }
};

// The CI's server (SORVANI_PG_*), and the server that checks passwords (SORVANI_PGAUTH_*, its
// administrator's password read from SORVANI_PGAUTH_PASSWORD_FILE). Nothing when the
// environment names none.
std::optional<Server> ciServer();
std::optional<Server> passwordServer();

// A name no other test of this run takes: prefix, the process and a counter.
QString uniqueName(const QString& prefix);

// Runs a statement as the administrator on the maintenance database.
void adminExecute(const Server& s, const QString& sql, const ado::Params& params = {});
qint64 adminCount(const Server& s, const QString& sql, const ado::Params& params = {});
bool roleExists(const Server& s, const QString& role);
bool databaseExists(const Server& s, const QString& name);
// Drops the databases (the idle connections of this thread to them first), then the log-ins.
void dropAll(const Server& s, const QStringList& databases, const QStringList& roles);

// Holds the server's lock of the tests that make databases of fixed names ("Standard", "Demo"),
// so that two test programs on one server take turns.
class FixedNamesLock {
 public:
  explicit FixedNamesLock(const Server& s);
  ~FixedNamesLock();

 private:
  ado::Connection c_;
};

// An installation laid out in a temporary folder (sorvani-createdb install), its settings the
// machine settings of this process while it lives, with a bin/JXUpgrade that notes each start
// and ends with the exit code asked for.
class Installation {
 public:
  explicit Installation(int upgradeExitCode = 0);
  ~Installation();
  const QString& prefix() const { return prefix_; }
  QString scripts() const { return prefix_ + QStringLiteral("/SQLScripts/"); }
  QString catalogue() const;
  // How often bin/JXUpgrade was started.
  int upgradeStarts() const;
  void removeUpgradeProgram();
  // A session of the configuration utility started from the installation's bin/ folder.
  GLOBAL::ConfigSession session() const;
  // Makes the configuration "Main" the active one, on the server with the system's log-in.
  void storeServerConfiguration(const Server& s, const QString& login, const QString& password) const;

 private:
  fixture::TempDir dir_;
  QString prefix_;
};

// pg_dump --schema-only of a database of the server, without owners, rights and the dump's own
// random key.
QString pgDump(const Server& s, const QString& database);
// Where two long texts first differ, with a few lines around it ("" when they are equal).
std::string firstDifference(const QString& a, const QString& b);

// The server's log from `from` (a byte offset) on.
QString logFrom(const Server& s, qint64 from);
qint64 logSize(const Server& s);

}  // namespace servertest
