// The launcher: its choice of program and account as a table, real runs of jx against a
// recording client in an installation's bin/, and the run as another account through sudo.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTest>
#include <unistd.h>

#include "platform/settings/location.h"
#include "platform/settings/machine.h"
#include "platform/testing/fixtures.h"
#include "tools/config/launcher.h"
#include "tools/config/tests/windowtest.h"

namespace {

TEST(Launcher, ThePlanFollowsTheStyleTheAlternativeFolderAndTheAccount) {
  const QSet<QString> folders = {QStringLiteral("/alt"), QStringLiteral("/alt-tov-only")};
  const QSet<QString> files = {QStringLiteral("/alt/bin/tov"), QStringLiteral("/alt/bin/tovold"),
                               QStringLiteral("/alt-tov-only/bin/tov"), QStringLiteral("/a-file")};
  const struct {
    const char* style;
    const char* alt;
    const char* thisUser;
    const char* runAs;
    const char* program;
    bool other;
    const char* account;
    const char* domain;
  } cases[] = {
      {"", "", "", "", "/opt/s/bin/tov", false, "", ""},
      {"0", "", "", "", "/opt/s/bin/tov", false, "", ""},
      {"1", "", "", "", "/opt/s/bin/tov", false, "", ""},
      {"2", "", "", "", "/opt/s/bin/tovold", false, "", ""},
      {"7", "", "", "", "/opt/s/bin/tov", false, "", ""},
      {"0", "/alt", "", "", "/alt/bin/tov", false, "", ""},
      {"2", "/alt", "", "", "/alt/bin/tovold", false, "", ""},
      {"2", "/alt-tov-only", "", "", "/opt/s/bin/tovold", false, "", ""},
      {"0", "/missing", "", "", "/opt/s/bin/tov", false, "", ""},
      {"0", "/a-file", "", "", "/opt/s/bin/tov", false, "", ""},
      {"0", "", "0", "nobody", "/opt/s/bin/tov", false, "", ""},
      {"0", "", "1", "nobody", "/opt/s/bin/tov", true, "nobody", ""},
      {"0", "", "1", "EXAMPLE\\nobody", "/opt/s/bin/tov", true, "nobody", "EXAMPLE"},
      {"2", "/alt", "1", "A\\B\\c", "/alt/bin/tovold", true, "B\\c", "A"},
  };
  for (const auto& c : cases) {
    Launcher::Values v{QString::fromLatin1(c.style), QString::fromLatin1(c.alt), QString::fromLatin1(c.thisUser),
                       QString::fromLatin1(c.runAs)};
    const Launcher::Plan p = Launcher::gfuncPlan(
        v, QStringLiteral("/opt/s/bin"), [&](const QString& f) { return folders.contains(f); },
        [&](const QString& f) { return files.contains(f); });
    SCOPED_TRACE(std::string(c.style) + " " + c.alt + " " + c.thisUser + " " + c.runAs);
    EXPECT_EQ(p.program, QString::fromLatin1(c.program));
    EXPECT_EQ(p.workingFolder, QFileInfo(QString::fromLatin1(c.program)).path());
    EXPECT_EQ(p.asOtherUser, c.other);
    EXPECT_EQ(p.account, QString::fromLatin1(c.account));
    EXPECT_EQ(p.domain, QString::fromLatin1(c.domain));
  }
}

TEST(Launcher, OnlyPlainAccountNamesReachSudo) {
  for (const char* name : {"nobody", "a.b", "a_b", "a-b", "user@example.org", "A1"})
    EXPECT_TRUE(Launcher::gbfuncIsAccountName(QString::fromLatin1(name))) << name;
  for (const char* name : {"", "-u root", "a;rm -rf ~", "#0", "-x", "a b", "a\\b", "$(id)", "a\nb"})
    EXPECT_FALSE(Launcher::gbfuncIsAccountName(QString::fromLatin1(name))) << name;
  EXPECT_FALSE(Launcher::gbfuncIsAccountName(QString(300, u'a')));
}

// An installation with jx and a recording client in bin/: each client notes its name, the
// number of its arguments and its account, waits three seconds and notes its end.
class Runs : public ::testing::Test {
 protected:
  void SetUp() override {
    prefix_ = dir_.file(QStringLiteral("sorvani install"));  // a blank in the path
    records_ = dir_.file(QStringLiteral("records"));
    for (const QString& d : {prefix_ + QStringLiteral("/bin"), prefix_ + QStringLiteral("/settings"), records_}) QDir().mkpath(d);
    // Other accounts must reach the client and write their record.
    for (const QString& d : {dir_.path(), prefix_, prefix_ + QStringLiteral("/bin")})
      QFile::setPermissions(d, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                                   QFile::ReadOther | QFile::ExeOther);
    QFile::setPermissions(records_, QFile::Permissions(0x7777));
    for (const QString& client : {QStringLiteral("tov"), QStringLiteral("tovold")}) writeClient(prefix_ + QStringLiteral("/bin/") + client);
    settings::setDirectory(prefix_ + QStringLiteral("/settings"));
  }
  void TearDown() override { settings::setDirectory(QString()); }

  void writeClient(const QString& path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("#!/bin/sh\necho \"$(basename \"$0\") $# $(id -un)\" >> '%1/run'\nsleep 3\necho ended >> '%1/run'\n")
                .arg(records_)
                .toUtf8());
    f.close();
    QFile::setPermissions(path, QFile::Permissions(0x7755));
  }
  void configure(const QMap<QString, QString>& values) {
    settings::Machine m;
    m.create(QStringLiteral("Standard"));
    for (auto it = values.cbegin(); it != values.cend(); ++it) m.configuration(QStringLiteral("Standard")).setValue(it.key(), it.value());
    m.setCurrentConfig(QStringLiteral("Standard"));
  }
  // The lines the clients wrote, once the first one is there (or after `waitMs`).
  QStringList record(int waitMs = 10000) {
    QElapsedTimer t;
    t.start();
    QFile f(records_ + QStringLiteral("/run"));
    while (!f.exists() && t.elapsed() < waitMs) QTest::qWait(50);
    QTest::qWait(100);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
  }
  // Runs the program jx from the installation's bin/, as a user starts it.
  int runJx(const QStringList& arguments = {}) {
    const QString jx = prefix_ + QStringLiteral("/bin/jx");
    QFile::remove(jx);
    EXPECT_TRUE(QFile::copy(QStringLiteral(TOOLS_JX), jx));
    QFile::setPermissions(jx, QFile::Permissions(0x7755));
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LD_LIBRARY_PATH"), QStringLiteral(TOOLS_LIB_DIR));
    env.remove(QStringLiteral("SORVANI_SETTINGS_DIR"));
    p.setProcessEnvironment(env);
    p.start(jx, arguments);
    EXPECT_TRUE(p.waitForFinished(10000));
    return p.exitCode();
  }

  fixture::TempDir dir_;
  QString prefix_, records_;
};

TEST_F(Runs, JxStartsTheClientWithoutArgumentsAndDoesNotWaitForIt) {
  configure({{QStringLiteral("UINavigationStyle"), QStringLiteral("0")}});
  EXPECT_EQ(runJx({QStringLiteral("--its-own-arguments"), QStringLiteral("are ignored")}), 0);
  // jx has ended while the client still runs: the client's end is not in the record yet.
  const QStringList lines = record();
  ASSERT_EQ(lines.size(), 1);
  EXPECT_TRUE(lines[0].startsWith(QStringLiteral("tov 0 "))) << lines[0].toStdString();
}

TEST_F(Runs, NavigationStyleTwoStartsTheOldClient) {
  configure({{QStringLiteral("UINavigationStyle"), QStringLiteral("2")}});
  EXPECT_EQ(runJx(), 0);
  const QStringList lines = record();
  ASSERT_FALSE(lines.isEmpty());
  EXPECT_TRUE(lines[0].startsWith(QStringLiteral("tovold 0 "))) << lines[0].toStdString();
}

TEST_F(Runs, AMissingClientIsReportedByItsErrorNumber) {
  configure({});
  QFile::remove(prefix_ + QStringLiteral("/bin/tov"));
  windowtest::MessageBoxes boxes;
  EXPECT_EQ(Launcher::Main(prefix_ + QStringLiteral("/bin")), 1);
  EXPECT_EQ(boxes.texts, QStringList{QStringLiteral("2")});
  EXPECT_EQ(boxes.titles, QStringList{QStringLiteral("JX")});
}

TEST_F(Runs, AnotherAccountThroughSudoOrNothingAtAll) {
  if (::geteuid() != 0) GTEST_SKIP() << "runs as root only: sudo lets root start a program as any account";
  if (QStandardPaths::findExecutable(QStringLiteral("sudo")).isEmpty()) {
    if (qEnvironmentVariable("CI") == u"true") FAIL() << "sudo is not installed (scripts/deps.sh installs it)";
    GTEST_SKIP() << "sudo is not installed";
  }
  // Names that are no account, or that sudo would take for options or numbers, start nothing.
  for (const char* name : {"nosuchuser_of_sorvani", "EXAMPLE\\a;rm -rf ~", "-u root", "#0", ""}) {
    configure({{QStringLiteral("ThisUser"), QStringLiteral("1")}, {QStringLiteral("RunAsUserName"), QString::fromLatin1(name)},
               {QStringLiteral("RunAsUserPassword"), QStringLiteral("never-read")}});
    windowtest::MessageBoxes boxes;
    EXPECT_EQ(Launcher::Main(prefix_ + QStringLiteral("/bin")), 1) << name;
    const QString account = QString::fromLatin1(name).section(u'\\', -1);
    EXPECT_EQ(boxes.texts, QStringList{QStringLiteral("Unknown user '%1' or wrong password. Please check the security section "
                                                      "in Sorvani Configuration Utility")
                                           .arg(account)})
        << name;
    EXPECT_EQ(boxes.titles, QStringList{QStringLiteral("Sorvani")});
    settings::Machine().remove(QStringLiteral("Standard"));
  }
  EXPECT_TRUE(record(1000).isEmpty());

  configure({{QStringLiteral("ThisUser"), QStringLiteral("1")}, {QStringLiteral("RunAsUserName"), QStringLiteral("EXAMPLE\\nobody")}});
  windowtest::MessageBoxes boxes;
  EXPECT_EQ(Launcher::Main(prefix_ + QStringLiteral("/bin")), 0);
  EXPECT_TRUE(boxes.texts.isEmpty());
  const QStringList lines = record();
  ASSERT_FALSE(lines.isEmpty());
  EXPECT_EQ(lines[0], QStringLiteral("tov 0 nobody"));
}

}  // namespace
