// Servers, installations and clean-up of the wizard's and the password dialog's tests.
#include "tools/config/tests/servertest.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <atomic>
#include <gtest/gtest.h>

#include "platform/com/error.h"
#include "platform/schema/installation.h"
#include "platform/schema/scripts.h"
#include "platform/settings/location.h"
#include "platform/settings/machine.h"
#include "tools/config/global.h"

namespace servertest {

QString Server::connectionString(const QString& database, const QString& user, const QString& password) const {
  return ado::ConnectionInfo::onServer(name(), database, user, password).toString();
}

// Empty when the fixture offers no server, which the tests turn into a skip or a failure through
// SERVERTEST_REQUIRE. The last member, the log path, stays empty, so logFrom has nothing to read
// for this server.
std::optional<Server> ciServer() {
  const auto pg = fixture::pgServer();
  if (!pg) return std::nullopt;
  return Server{pg->host, pg->port, pg->user, pg->password, {}};
}

// The host variable alone decides whether there is a server. An unset or non-numeric port reads as
// 0. The password comes from a file and is trimmed, because a trailing line break would otherwise
// become part of it.
std::optional<Server> passwordServer() {
  const QString host = qEnvironmentVariable("SORVANI_PGAUTH_HOST");
  if (host.isEmpty()) return std::nullopt;
  Server s;
  s.host = host;
  s.port = qEnvironmentVariableIntValue("SORVANI_PGAUTH_PORT");
  s.admin = qEnvironmentVariable("SORVANI_PGAUTH_USER", QStringLiteral("postgres"));
  QFile f(qEnvironmentVariable("SORVANI_PGAUTH_PASSWORD_FILE"));
  if (f.open(QIODevice::ReadOnly)) s.adminPassword = QString::fromUtf8(f.readAll()).trimmed();
  s.log = qEnvironmentVariable("SORVANI_PGAUTH_LOG");
  return s;
}

// The process id keeps parallel test programs apart, the counter the calls within one. The counter
// is shared by every prefix: in process 4711 a first call with "Extra" gives Extra_4711_0, and a
// next one with "t_reference" gives t_reference_4711_1.
QString uniqueName(const QString& prefix) {
  static std::atomic<int> counter{0};
  return QStringLiteral("%1_%2_%3").arg(prefix).arg(QCoreApplication::applicationPid()).arg(counter++);
}

void adminExecute(const Server& s, const QString& sql, const ado::Params& params) {
  ado::Connection c(s.adminConnectionString());
  c.Execute(sql, params);
  c.Close();
}

qint64 adminCount(const Server& s, const QString& sql, const ado::Params& params) {
  ado::Connection c(s.adminConnectionString());
  const qint64 n = c.ExecuteScalar(sql, params).toLongLong();
  c.Close();
  return n;
}

bool roleExists(const Server& s, const QString& role) {
  return adminCount(s, QStringLiteral("SELECT COUNT(*) FROM pg_roles WHERE rolname = ?"), {role}) > 0;
}

bool databaseExists(const Server& s, const QString& name) {
  return adminCount(s, QStringLiteral("SELECT COUNT(*) FROM pg_database WHERE datname = ?"), {name}) > 0;
}

// Databases go before roles, since PostgreSQL refuses to drop a role that still owns one. A
// com::Error is recorded as a test failure without ending the loop, so one stubborn name doesn't
// keep the rest from being dropped.
void dropAll(const Server& s, const QStringList& databases, const QStringList& roles) {
  ado::pool::clear();
  for (const QString& d : databases) {
    try {
      // A database name can't be a bound parameter here, so it is quoted as an identifier. FORCE
      // ends sessions still connected to the database, which would otherwise block the drop.
      adminExecute(s, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(schema::scripts::quoteIdentifier(d)));
    } catch (const com::Error& e) {
      ADD_FAILURE() << "the database " << d.toStdString() << " was left: " << e.description().toStdString();
    }
  }
  for (const QString& r : roles) {
    try {
      adminExecute(s, QStringLiteral("DROP ROLE IF EXISTS %1").arg(schema::scripts::quoteIdentifier(r)));
    } catch (const com::Error& e) {
      ADD_FAILURE() << "the log-in " << r.toStdString() << " was left: " << e.description().toStdString();
    }
  }
}

// Waits without a time limit until another holder lets go. The lock belongs to the server session,
// so c_ has to stay open as long as this object lives. Advisory locks count per database: holders
// exclude each other only when connected to the same one.
FixedNamesLock::FixedNamesLock(const Server& s) : c_(s.adminConnectionString()) {
  c_.ExecuteScalar(QStringLiteral("SELECT pg_advisory_lock(77105)"));
}

FixedNamesLock::~FixedNamesLock() {
  try {
    c_.ExecuteScalar(QStringLiteral("SELECT pg_advisory_unlock(77105)"));
    c_.Close();
  } catch (const com::Error&) {
    // The lock goes with the connection.
  }
}

Installation::Installation(int upgradeExitCode) : prefix_(dir_.file(QStringLiteral("sorvani"))) {
  schema::layOutInstallation(prefix_);
  QDir().mkpath(prefix_ + QStringLiteral("/bin"));
  const QString program = prefix_ + QStringLiteral("/bin/JXUpgrade");
  QFile f(program);
  if (f.open(QIODevice::WriteOnly)) {
    // Each start appends one line, which upgradeStarts counts, and ends with the wanted code: an
    // argument of 3 writes "exit 3".
    f.write(QStringLiteral("#!/bin/sh\necho started >> '%1/upgrade-starts'\nexit %2\n").arg(prefix_).arg(upgradeExitCode).toUtf8());
    f.close();
  }
  QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  settings::setDirectory(QString());
  GLOBAL::gprocUseInstallationSettings(prefix_);
}

GLOBAL::ConfigSession Installation::session() const {
  GLOBAL::ConfigSession s;
  GLOBAL::gprocSetInstallationPaths(s, prefix_ + QStringLiteral("/bin"));
  return s;
}

// This body runs before dir_ is destroyed, so the pool is emptied while the catalogue's directory
// still exists.
Installation::~Installation() {
  ado::pool::clear();
  settings::setDirectory(QString());
}

QString Installation::catalogue() const { return schema::systemConnectionString(prefix_, schema::Kind::Databases); }

// No file means the program was never started, hence 0.
int Installation::upgradeStarts() const {
  QFile f(prefix_ + QStringLiteral("/upgrade-starts"));
  return f.open(QIODevice::ReadOnly) ? static_cast<int>(f.readAll().count('\n')) : 0;
}

// Writes to the settings the constructor selected, so an Installation must be alive when the
// configuration is read back.
void Installation::storeServerConfiguration(const Server& s, const QString& login, const QString& password) const {
  settings::Machine m;
  m.create(QStringLiteral("Main"));
  auto c = m.configuration(QStringLiteral("Main"));
  c.setValue(QStringLiteral("SQLServer"), QStringLiteral("1"));
  c.setValue(QStringLiteral("SQLServerName"), s.name());
  c.setValue(QStringLiteral("SQLServerUserName"), login);
  c.setValue(QStringLiteral("SQLServerUserPassword"), password);
  c.setValue(QStringLiteral("AlertServiceInterval"), QStringLiteral("15"));
  m.setCurrentConfig(QStringLiteral("Main"));
}

void Installation::removeUpgradeProgram() { QFile::remove(prefix_ + QStringLiteral("/bin/JXUpgrade")); }

// Schema only and without owners or privileges, so databases made by different roles can be
// compared. The password travels in the environment because pg_dump has no option for it.
QString pgDump(const Server& s, const QString& database) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("PGPASSWORD"), s.adminPassword);
  p.setProcessEnvironment(env);
  p.start(QStringLiteral("pg_dump"), {QStringLiteral("--schema-only"), QStringLiteral("--no-owner"), QStringLiteral("--no-privileges"),
                                      QStringLiteral("-h"), s.host, QStringLiteral("-p"), QString::number(s.port), QStringLiteral("-U"),
                                      s.admin, QStringLiteral("-d"), database});
  p.waitForFinished(120000);
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  // Without the dump's own random key of each run.
  QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n');
  lines.removeIf([](const QString& l) { return l.startsWith(QLatin1String("\\restrict")) || l.startsWith(QLatin1String("\\unrestrict")); });
  return lines.join(u'\n');
}

// Where two long texts first differ, with a few lines around it ("" when they are equal).
std::string firstDifference(const QString& a, const QString& b) {
  const QStringList x = a.split(u'\n'), y = b.split(u'\n');
  for (qsizetype i = 0; i < std::max(x.size(), y.size()); ++i)
    if (x.value(i) != y.value(i))
      return QStringLiteral("line %1:\n  %2\nagainst\n  %3").arg(i + 1).arg(x.mid(i, 3).join(QStringLiteral("\n  ")), y.mid(i, 3).join(QStringLiteral("\n  "))).toStdString();
  return {};
}

// In bytes, 0 when there is no file. Taken before an action, it is the offset from which logFrom
// returns what was logged since.
qint64 logSize(const Server& s) { return QFileInfo(s.log).size(); }

QString logFrom(const Server& s, qint64 from) {
  QFile f(s.log);
  if (!f.open(QIODevice::ReadOnly) || !f.seek(from)) return {};
  return QString::fromUtf8(f.readAll());
}

}  // namespace servertest
