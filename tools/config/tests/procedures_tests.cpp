// The utility's shared procedures: starting a program and waiting for it, the log-on test and
// the script runner on the CI's PostgreSQL server, the installation folder, the texts in each
// language, and the alert service through a scripted systemctl.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTimer>
#include <cerrno>

#include "Source/Main/gfile/gfile.h"
#include "platform/com/error.h"
#include "platform/testing/fixtures.h"
#include "platform/text/languages.h"
#include "tools/config/alertservice.h"
#include "tools/config/global.h"
#include "tools/config/tests/windowtest.h"

namespace {

using Outcome = GLOBAL::RunResult::Outcome;

TEST(RunAndWait, EndsAtTheProgramsEndOrAtTheTimeOut) {
  const struct {
    const char* program;
    QStringList arguments;
    int timeout;
    Outcome outcome;
    int exitCode;
    int error;
    bool waits;  // long enough for the window's timer to fire meanwhile
  } cases[] = {
      {"sleep", {QStringLiteral("3")}, 1, Outcome::TimedOut, 0, 0, true},
      {"sleep", {QStringLiteral("1")}, 0, Outcome::Exited, 0, 0, true},
      {"sh", {QStringLiteral("-c"), QStringLiteral("exit 3")}, 5, Outcome::Exited, 3, 0, false},
      {"no-such-program-of-sorvani", {}, 5, Outcome::NotStarted, 0, ENOENT, false},
  };
  for (const auto& c : cases) {
    // The window goes on handling its events while the program runs.
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(50);
    const GLOBAL::RunResult r = GLOBAL::gprocRunAndWait(QString::fromLatin1(c.program), c.arguments, c.timeout);
    EXPECT_EQ(r.outcome, c.outcome) << c.program;
    EXPECT_EQ(r.exitCode, c.exitCode) << c.program;
    EXPECT_EQ(r.error, c.error) << c.program;
    if (c.waits) {
      EXPECT_GT(ticks, 2) << c.program;
    }
  }
}

class OnTheServer : public ::testing::Test {
 protected:
  void SetUp() override {
    server_ = fixture::pgServer();
    if (!server_) {
      if (qEnvironmentVariable("CI") == u"true") FAIL() << "no PostgreSQL server (SORVANI_PG_HOST)";
      GTEST_SKIP() << "no PostgreSQL server (SORVANI_PG_HOST)";
    }
    session_.sqlServerName = QStringLiteral("%1:%2").arg(server_->host).arg(server_->port);
    admin_ = {server_->user, server_->password};
  }
  std::optional<fixture::PgServer> server_;
  GLOBAL::ConfigSession session_;
  GLOBAL::ServerLogin admin_;
};

TEST_F(OnTheServer, TheLogOnTestReachesTheServerOrSaysWhyNot) {
  {
    windowtest::MessageBoxes boxes;
    EXPECT_TRUE(GLOBAL::gbfuncTestSQLServerLogon(session_, admin_));
    EXPECT_TRUE(boxes.texts.isEmpty());
  }
  // Nothing listens on port 1080 of the loopback: the message of an unreachable server.
  session_.sqlServerName = QStringLiteral("127.0.0.1:1080");
  windowtest::MessageBoxes boxes;
  EXPECT_FALSE(GLOBAL::gbfuncTestSQLServerLogon(session_, admin_));
  ASSERT_EQ(boxes.texts.size(), 1);
  EXPECT_TRUE(boxes.texts[0].contains(QStringLiteral("PostgreSQL server is running"))) << boxes.texts[0].toStdString();
  EXPECT_EQ(boxes.titles[0], GLOBAL::kWizardTitle);
  // A name that is no server name is refused with a message of its own, before any connection.
  for (const char* bad : {"", "127.0.0.1:99999", "127.0.0.1;sslmode=disable", "host name", "host:0"}) {
    session_.sqlServerName = QString::fromLatin1(bad);
    EXPECT_FALSE(GLOBAL::gbfuncTestSQLServerLogon(session_, admin_)) << bad;
    EXPECT_EQ(boxes.texts.last(), QStringLiteral("'%1' is not a server name. Give the server's host name or address, followed by \":\" "
                                                 "and its port when it does not listen on port 5432.").arg(QLatin1String(bad)));
  }
  EXPECT_EQ(boxes.texts.size(), 6);
  for (const char* good : {"db", "db.example.org", "10.0.0.7:5433", "/var/run/postgresql", "my_host-2:65535"})
    EXPECT_TRUE(GLOBAL::gbfuncValidServerName(QString::fromLatin1(good))) << good;
}

TEST(Files, AScriptIsReadAsUtf8OrAsWindows1252AndAFolderIsNone) {
  fixture::TempDir dir;
  const struct {
    QByteArray bytes;
    const char* text;
  } cases[] = {{"caf\xc3\xa9 \xe2\x80\x99", "café ’"}, {"caf\xe9 \x92 \x80", "café ’ €"}, {"", ""}};
  for (const auto& c : cases) {
    QFile f(dir.file(QStringLiteral("s.sql")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(c.bytes);
    f.close();
    EXPECT_EQ(GFILE::gfuncReadTextFile(f.fileName()), QString::fromUtf8(c.text)) << c.text;
  }
  EXPECT_THROW(GFILE::gfuncReadTextFile(dir.path()), com::Error);
  EXPECT_THROW(GFILE::gfuncReadTextFile(dir.file(QStringLiteral("none.sql"))), com::Error);
}

TEST_F(OnTheServer, AScriptRunsWholeOrShowsTheServersErrorWithoutItsText) {
  windowtest::MessageBoxes boxes;
  EXPECT_TRUE(GLOBAL::gbfuncExecuteSQLScript(
      session_, QStringLiteral("CREATE TEMP TABLE t (x int); INSERT INTO t VALUES (1); SELECT x FROM t"), server_->user, server_->password));
  EXPECT_TRUE(boxes.texts.isEmpty());
  EXPECT_FALSE(GLOBAL::gbfuncExecuteSQLScript(session_, QStringLiteral("ALTER ROLE no_such_role_of_sorvani PASSWORD 'very-secret-pw'"),
                                              server_->user, server_->password));
  ASSERT_EQ(boxes.texts.size(), 1);
  EXPECT_TRUE(boxes.texts[0].contains(QStringLiteral("no_such_role_of_sorvani"))) << boxes.texts[0].toStdString();
  EXPECT_FALSE(boxes.texts[0].contains(QStringLiteral("very-secret-pw"))) << boxes.texts[0].toStdString();
  EXPECT_EQ(boxes.titles[0], GLOBAL::kWizardTitle);
}

TEST(Installation, TheFolderIsTheProgramsFolderCutBeforeBin) {
  const struct {
    const char* programDir;
    const char* installation;
  } cases[] = {
      {"/opt/sorvani/bin", "/opt/sorvani"},
      {"/opt/sorvani/BIN/", "/opt/sorvani"},
      {"/opt/binaries/sorvani/bin", "/opt/binaries/sorvani"},
      {"/home/u/sorvani/Source/Config/build", "/home/u/sorvani"},
      {"/srv/tools", "/srv/tools"},
      {"/bin", "/"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(GLOBAL::gfuncInstallationFolder(QString::fromLatin1(c.programDir)), QString::fromLatin1(c.installation))
        << c.programDir;
  GLOBAL::ConfigSession session;
  GLOBAL::gprocSetInstallationPaths(session, QStringLiteral("/opt/s/bin"));
  EXPECT_EQ(session.installationPath, QStringLiteral("/opt/s"));
  EXPECT_EQ(session.applPath, QStringLiteral("/opt/s/appl/"));
  EXPECT_EQ(session.sqlScriptsPath, QStringLiteral("/opt/s/SQLScripts/"));
}

TEST(Texts, EveryLanguageShowsItsOwnTextOrTheEnglishOneAndKeepsItsOffset) {
  const int numbers[] = {5,    8,    23,   64,   66,   67,   87,   213,  222,  249,  254,  295,  318,  321,  322,
                         323,  324,  325,  327,  328,  329,  330,  332,  333,  334,  335,  336,  374,  666,  834,
                         854,  1047, 1048, 1049, 1050, 1079, 1080, 1089, 1239, 1269, 1270, 1271, 1272, 1273, 1274,
                         1275, 1276, 1402, 1494, 1730, 1731, 1732,
                         // the database wizard and the password dialog
                         9,    16,   22,   82,   145,  174,  176,  214,  215,  236,  375,  376,  377,  378,  381,
                         511,  560,  561,  738,  944,  945,  946,  947,  1036, 1081, 1082, 1083, 1084, 1085, 1153,
                         1154, 1156, 1157, 1158, 1159, 1160, 1161, 1162, 1163, 1164, 1165, 1166, 1309, 1733, 1735,
                         1736, 1737, 1738, 1739};
  GLOBAL::ConfigSession session;
  for (const int language : text::kLanguageOffsets) {
    session.languageOffset = language;
    for (const int n : numbers) EXPECT_FALSE(session.text(n).isEmpty()) << language << " " << n;
    EXPECT_EQ(session.languageOffset, language);
  }
  const struct {
    int language;
    const char* general;
  } captions[] = {{text::Danish, "Generelt"}, {text::English, "General"}, {text::French, "Général"},
                  {text::German, "General"},  {text::Estonian, "General"}, {text::Spanish, "General"}};
  for (const auto& c : captions) {
    session.languageOffset = c.language;
    EXPECT_EQ(session.text(23), QString::fromUtf8(c.general)) << c.language;
  }
  const struct {
    const char* stored;
    int offset;
  } stored[] = {{"", 5000}, {"abc", 5000}, {"123", 5000}, {"0", 0}, {"15000", 15000}, {" 20000 ", 20000}};
  for (const auto& s : stored) EXPECT_EQ(GLOBAL::gfuncLanguageOffsetOf(QString::fromLatin1(s.stored)), s.offset) << s.stored;
}

// A systemctl of the test's own that answers as the real one does and notes its arguments.
class ScriptedSystemctl {
 public:
  ScriptedSystemctl(const QString& out, const QString& err, int exitCode) {
    write(dir_.file(QStringLiteral("out")), out.toUtf8());
    write(dir_.file(QStringLiteral("err")), err.toUtf8());
    write(path(), QStringLiteral("#!/bin/sh\necho \"$@\" >> '%1'\ncat '%2'\ncat '%3' >&2\nexit %4\n")
                      .arg(dir_.file(QStringLiteral("calls")), dir_.file(QStringLiteral("out")), dir_.file(QStringLiteral("err")))
                      .arg(exitCode)
                      .toUtf8());
    QFile::setPermissions(path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  QString path() const { return dir_.file(QStringLiteral("systemctl")); }
  QStringList calls() const {
    QFile f(dir_.file(QStringLiteral("calls")));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts) : QStringList();
  }

 private:
  static void write(const QString& file, const QByteArray& content) {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
  }
  fixture::TempDir dir_;
};

TEST(AlertService, SystemctlsAnswersBecomeStates) {
  using Kind = alertservice::Status::Kind;
  const struct {
    const char* out;
    const char* err;
    int exitCode;
    Kind kind;
    const char* state;
  } cases[] = {
      {"LoadState=loaded\nActiveState=active\n", "", 0, Kind::Known, "active"},
      {"ActiveState=deactivating\nLoadState=loaded\n", "", 0, Kind::Known, "deactivating"},
      {"LoadState=not-found\nActiveState=inactive\n", "", 0, Kind::NotFound, ""},
      {"", "System has not been booted with systemd as init system (PID 1). Can't operate.\nFailed to connect to bus: Host is down\n", 1, Kind::NoManager, ""},
      {"", "Failed to connect to bus: No such file or directory\n", 1, Kind::NoManager, ""},
      {"", "Access denied\n", 1, Kind::QueryFailed, ""},
      {"garbage\n", "", 0, Kind::QueryFailed, ""},
  };
  for (const auto& c : cases) {
    ScriptedSystemctl systemctl(QString::fromLatin1(c.out), QString::fromLatin1(c.err), c.exitCode);
    alertservice::Systemd service(systemctl.path(), 10);
    const alertservice::Status s = service.query();
    EXPECT_EQ(s.kind, c.kind) << c.out << c.err;
    EXPECT_EQ(s.activeState, QString::fromLatin1(c.state)) << c.out;
    EXPECT_EQ(systemctl.calls(), QStringList{QStringLiteral("show --property=LoadState,ActiveState sorvani-alert.service")});
  }
  ScriptedSystemctl systemctl(QString(), QString(), 0);
  alertservice::Systemd service(systemctl.path(), 10);
  service.start();
  service.stop();
  EXPECT_EQ(systemctl.calls(), (QStringList{QStringLiteral("start --no-block sorvani-alert.service"),
                                            QStringLiteral("stop --no-block sorvani-alert.service")}));
  // No systemctl at all: no service manager.
  EXPECT_EQ(alertservice::Systemd(QStringLiteral("/nonexistent/systemctl"), 10).query().kind, Kind::NoManager);
  // This machine's own systemctl never reports the unit running: the system has no such unit.
  EXPECT_NE(alertservice::Systemd().query().kind, Kind::Known);
}

}  // namespace
