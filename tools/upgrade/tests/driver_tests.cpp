// The upgrade program's window on real installations: the start states of the driver, what
// stays as the administrators left it, refused databases listed without a false success, and a
// screenshot of a finished run.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <atomic>
#include <thread>

#include "platform/ado/connection.h"
#include "platform/schema/installation.h"
#include "platform/settings/location.h"
#include "platform/settings/machine.h"
#include "tools/config/tests/windowtest.h"
#include "tools/upgrade/frmprogress.h"
#include "tools/upgrade/gupgrade.h"
#include "tools/upgrade/tests/installation.h"

namespace {

using upgradetest::count;
using upgradetest::Installation;

// Each file of the installation with its checksum.
QStringList checksums(const QString& prefix) {
  // One entry per file that opens, "path sha256-hex". Two equal lists mean that no listed file was
  // added, removed or changed in between, which is how the tests show that a run left an
  // installation alone.
  QStringList out;
  QDirIterator it(prefix, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) continue;
    out << path + u' ' + QString::fromLatin1(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex());
  }
  // QDirIterator promises no order, so without the sort two lists of the same files could differ.
  out.sort();
  return out;
}

// A copy of a folder with everything in it.
bool copyTree(const QString& from, const QString& to) {
  if (!QDir().mkpath(to)) return false;
  // Dirs is in the filter so that empty folders are copied too; Hidden brings along files and
  // folders that the iterator would otherwise pass over.
  QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    // The path below `from` is kept: with from = /a and to = /b, /a/data/x goes to /b/data/x.
    const QString target = QDir(to).filePath(QDir(from).relativeFilePath(path));
    // mkpath also succeeds on a folder that exists, while QFile::copy fails on an existing target
    // and makes no folders. The first failure returns false and leaves a partial copy behind.
    if (it.fileInfo().isDir() ? !QDir().mkpath(target) : !QFile::copy(path, target)) return false;
  }
  return true;
}

// The window as the program shows it, until its run is done.
struct UpgradeRun {
  std::unique_ptr<frmProgress> window;
  QString status;
  QStringList listed;
  int barValue = 0, barMaximum = 0;
  bool closeEnabledBefore = true;

  // The whole run happens in this constructor, so a test must prepare its installation and its
  // MessageBoxes before it creates an UpgradeRun. If the window ended at load, the other members
  // keep their defaults: empty texts, a bar of 0 and closeEnabledBefore true.
  UpgradeRun() : window(std::make_unique<frmProgress>()) {
    if (window->endedAtLoad()) return;
    window->show();
    // Taken straight after show(), before the first qWait lets events run, to catch the button as
    // it is before the run is done.
    closeEnabledBefore = window->findChild<QPushButton*>(QStringLiteral("cmdClose"))->isEnabled();
    // qWait handles events while it waits, which a plain sleep would not. The limit is 6000 waits
    // of 10 ms, about a minute; running into it raises no failure here, so a test that depends on
    // the end checks upgradeDone() itself.
    for (int i = 0; i < 6000 && !window->upgradeDone(); ++i) QTest::qWait(10);
    status = window->findChild<QLabel*>(QStringLiteral("lblStatus"))->text();
    listed = window->listed();
    auto* bar = window->findChild<QProgressBar*>(QStringLiteral("prgUpgradeDatabases"));
    barValue = bar->value();
    barMaximum = bar->maximum();
  }
};

// Written out rather than fetched with gfuncGetText, so that a changed success text makes the
// tests fail.
const QString kDone = QStringLiteral("Databaser opdateret");

TEST(Driver, AWorkstationsConfigurationShowsAndChangesNothing) {
  Installation inst;
  inst.setConfig(QStringLiteral("ServerDir"), QStringLiteral("/srv/sorvani"));
  // Taken after setConfig, because the test's own change to the settings must not count as one
  // made by the program.
  const QStringList before = checksums(inst.prefix());
  EXPECT_EQ(JXUpgrade::Main(), 0);
  EXPECT_EQ(checksums(inst.prefix()), before);
}

TEST(Driver, WithoutAnInstallationFolderNothingIsUpgraded) {
  Installation inst;
  inst.setInstallDir(QString());
  const QStringList before = checksums(inst.prefix());
  // Has to exist before the UpgradeRun: the message about InstallDir comes up while that
  // constructor runs.
  windowtest::MessageBoxes boxes;
  UpgradeRun run;
  EXPECT_TRUE(run.window->endedAtLoad());
  EXPECT_EQ(run.window->exitCode(), 1);
  ASSERT_EQ(boxes.texts.size(), 1);
  EXPECT_TRUE(boxes.texts[0].contains(QStringLiteral("InstallDir"))) << boxes.texts[0].toStdString();
  EXPECT_EQ(checksums(inst.prefix()), before);
}

TEST(Driver, TheStartStatesOfARun) {
  // Each case gets a fresh installation, changed by `before`. `listed` counts the lines about
  // databases or files left out, `maximum` is the end of the bar. A line in the list does not by
  // itself mean failure: a catalogue name without a file is listed, yet the run keeps the success
  // text and exit code 0.
  const struct {
    const char* name;
    std::function<void(Installation&)> before;
    const char* status;  // nullptr: not the success text
    int listed;
    int maximum;
    int exitCode;
  } cases[] = {
      {"the installation as laid out", [](Installation&) {}, "Databaser opdateret", 0, 1, 0},
      {"an empty catalogue", [](Installation& i) { i.catalogueClear(); }, "Databaser opdateret", 0, 1, 0},
      {"three names, one without a file",
       [](Installation& i) {
         QDir().mkpath(QFileInfo(i.dataFile(QStringLiteral("Second"))).path());
         // Second gets a real database file and Gone only its catalogue entry. With Standard that
         // makes three names, so the bar ends at 3 and one line is listed, the one for Gone.
         schema::copyDatabaseFile(i.dataFile(QStringLiteral("Standard")), i.dataFile(QStringLiteral("Second")));
         i.catalogueAdd(QStringLiteral("Second"));
         i.catalogueAdd(QStringLiteral("Gone"));
       },
       "Databaser opdateret", 1, 3, 0},
      {"a name that leaves the data folder, a file that is no database, one from a newer release",
       [](Installation& i) {
         // Standard and the three names added here give a bar of 4. Standard is upgraded and the
         // other three are refused, hence 3 lines and exit code 1.
         i.catalogueAdd(QStringLiteral("../x"));
         for (const char* name : {"Junk", "Newer"}) {
           QDir().mkpath(QFileInfo(i.dataFile(QString::fromLatin1(name))).path());
           i.catalogueAdd(QString::fromLatin1(name));
         }
         QFile junk(i.dataFile(QStringLiteral("Junk")));
         // An ASSERT returns from the enclosing function, here the lambda alone, and compiles only
         // because the lambda returns void.
         ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
         junk.write("not a database");
         junk.close();
         schema::copyDatabaseFile(i.dataFile(QStringLiteral("Standard")), i.dataFile(QStringLiteral("Newer")));
         // The copy is a sound database apart from its version number, so the number alone is the
         // ground for refusing it.
         ado::Connection(schema::dataConnectionString(i.prefix(), QStringLiteral("Newer")))
             .Execute(QStringLiteral("UPDATE TOVSchemaVersion SET Version = 99"));
       },
       nullptr, 3, 4, 1},
      {"an empty template file",
       [](Installation& i) {
         QFile f(i.templateFile());
         // Opening with Truncate is enough to empty the file. The template has no step of its own
         // in the bar: one line is listed while the maximum stays at 1.
         ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
       },
       nullptr, 1, 1, 1},
      {"an installation without its appl folder",
       [](Installation& i) { QDir(QDir(i.prefix()).filePath(QStringLiteral("appl"))).removeRecursively(); },
       nullptr, 3, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Installation inst;
    c.before(inst);
    const QStringList outside = checksums(QDir(inst.prefix()).filePath(QStringLiteral("..")));
    UpgradeRun run;
    // An ASSERT in this loop ends the whole test, so the cases after it do not run; a failed
    // EXPECT lets them go on.
    ASSERT_FALSE(run.window->endedAtLoad());
    EXPECT_FALSE(run.closeEnabledBefore);
    ASSERT_TRUE(run.window->upgradeDone());
    if (c.status) EXPECT_EQ(run.status, QString::fromUtf8(c.status));
    else EXPECT_TRUE(run.status.contains(QStringLiteral("blev ikke opgraderet"))) << run.status.toStdString();
    EXPECT_EQ(run.listed.size(), c.listed) << run.listed.join(u'\n').toStdString();
    EXPECT_EQ(run.barMaximum, c.maximum);
    // The bar reaches its end even when databases were refused, so a full bar says nothing about
    // success.
    EXPECT_EQ(run.barValue, c.maximum);
    EXPECT_EQ(run.window->exitCode(), c.exitCode);
    EXPECT_TRUE(run.window->findChild<QPushButton*>(QStringLiteral("cmdClose"))->isEnabled());
    // Every status text is in the log, the final one last.
    const QStringList log = inst.logLines();
    ASSERT_FALSE(log.isEmpty());
    EXPECT_TRUE(log.last().endsWith(run.status)) << log.last().toStdString();
    // Seen from data/, the name ../x leads to x beside data/. Both places are checked, and
    // data/Gone as well, because opening a missing SQLite file can create it.
    EXPECT_FALSE(QFileInfo::exists(QDir(inst.prefix()).filePath(QStringLiteral("data/x"))));
    EXPECT_FALSE(QFileInfo::exists(QDir(inst.prefix()).filePath(QStringLiteral("x"))));
    EXPECT_FALSE(QFileInfo::exists(QDir(inst.prefix()).filePath(QStringLiteral("data/Gone"))));
    // The extra checks find their case by its name; whoever renames a case in the table must
    // rename it here too, or the checks are skipped.
    if (QLatin1String(c.name) == QLatin1String("an installation without its appl folder"))
      EXPECT_FALSE(QFileInfo::exists(QDir(inst.prefix()).filePath(QStringLiteral("appl"))));
    if (QLatin1String(c.name) == QLatin1String("three names, one without a file")) {
      EXPECT_TRUE(run.listed[0].contains(inst.dataFile(QStringLiteral("Gone")))) << run.listed[0].toStdString();
      // The two release news prove that Second was really upgraded and not just passed over.
      EXPECT_EQ(count(schema::dataConnectionString(inst.prefix(), QStringLiteral("Second")),
                      QStringLiteral("SELECT COUNT(*) FROM TOVNews WHERE Headline LIKE '%Kerrin 8.8'")),
                2);
    }
    // Closing by the button must hand on the same exit code as the dialog's result.
    run.window->findChild<QPushButton*>(QStringLiteral("cmdClose"))->click();
    EXPECT_FALSE(run.window->isVisible());
    EXPECT_EQ(run.window->result(), c.exitCode);
  }
}

TEST(Driver, ALockedDataDatabaseIsListedAndTheRunGoesOn) {
  Installation inst;
  const QString standard = schema::dataConnectionString(inst.prefix(), QStringLiteral("Standard"));
  // Two flags pass the turn between the threads: `holding` says that the lock is taken, `release`
  // that the run is over. The thread uses them by reference, so it must be joined before they go
  // out of scope.
  std::atomic<bool> holding{false}, release{false};
  std::thread holder([&] {
    ado::Connection c(standard);
    c.BeginTrans();
    // Writing each name back unchanged still takes SQLite's write lock, and the open transaction
    // keeps it until the rollback.
    c.Execute(QStringLiteral("UPDATE TOVUser SET Name = Name"));
    holding = true;
    while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    c.RollbackTrans();
    c.Close();
    ado::pool::clear();
  });
  while (!holding) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  UpgradeRun run;
  // The lock is held for the whole run and given up only now. The join comes before the first
  // ASSERT, since leaving the test with a joinable thread would terminate the program.
  release = true;
  holder.join();
  EXPECT_NE(run.status, kDone);
  EXPECT_EQ(run.window->exitCode(), 1);
  ASSERT_EQ(run.listed.size(), 1);
  EXPECT_TRUE(run.listed[0].startsWith(QStringLiteral("'Standard' blev ikke opgraderet"))) << run.listed[0].toStdString();
}

TEST(Driver, TheAdministratorsChoicesStayAsTheyAre) {
  Installation inst;
  ado::Connection(inst.applications()).Execute(QStringLiteral("UPDATE TOVApplication SET WarnIfValidFromIsBeforeToday = 0"));
  const QString standard = schema::dataConnectionString(inst.prefix(), QStringLiteral("Standard"));
  // takeBack deletes this right too, but it also drops the version table. Here that table stays,
  // and the missing row has to be respected as a choice.
  ado::Connection(standard).Execute(QStringLiteral("DELETE FROM TOVUserRights WHERE Folder = 1 AND ModuleNo = 70"));
  UpgradeRun run;
  EXPECT_EQ(run.status, kDone);
  EXPECT_EQ(count(inst.applications(), QStringLiteral("SELECT COUNT(*) FROM TOVApplication WHERE WarnIfValidFromIsBeforeToday <> 0")), 0);
  EXPECT_EQ(count(standard, QStringLiteral("SELECT COUNT(*) FROM TOVUserRights WHERE Folder = 1 AND ModuleNo = 70")), 0);
  // The shipped tools hold no record 296: the statement for it changes nothing.
  EXPECT_EQ(count(inst.appl(), QStringLiteral("SELECT COUNT(*) FROM TOVTool WHERE SeqNumber = 296")), 0);
}

TEST(Driver, ServerModeWithoutAServerShowsText6AndEnds) {
  Installation inst;
  inst.setConfig(QStringLiteral("SQLServer"), QStringLiteral("1"));
  windowtest::MessageBoxes boxes;
  UpgradeRun run;
  EXPECT_TRUE(run.window->serverMode());
  // The same single database gives a bar of 1 without server mode.
  EXPECT_EQ(run.barMaximum, 2);
  EXPECT_EQ(boxes.texts, QStringList{gUpgrade::gfuncGetText(6)});
  EXPECT_FALSE(run.window->isVisible());
  EXPECT_EQ(run.window->exitCode(), 1);
  // The embedded pass ran first.
  EXPECT_EQ(count(schema::dataConnectionString(inst.prefix(), QStringLiteral("Standard")),
                  QStringLiteral("SELECT COUNT(*) FROM TOVNews WHERE Headline LIKE '%Kerrin 8.8'")),
            2);
}

// A copy of an installation, its settings copied too (InstallDir naming the original): the
// program started from the copy's bin/ upgrades the copy, and its window and log say so.
TEST(Driver, ACopiedInstallationUpgradesItselfAndNamesItsFolder) {
  Installation original;
  fixture::TempDir elsewhere;
  const QString copy = elsewhere.file(QStringLiteral("copy"));
  ASSERT_TRUE(copyTree(original.prefix(), copy));
  ado::pool::clear();
  const QString copyStandard = schema::dataConnectionString(copy, QStringLiteral("Standard"));
  // Only the copy is made older, so the upgrade has work to do there, and any change in the
  // original would show up in its checksums.
  upgradetest::takeBack(copyStandard);
  ado::pool::clear();
  const QStringList before = checksums(original.prefix());
  // The same call that main() makes with the program's own folder, here with the copy's bin/.
  JXUpgrade::gprocTakeInstallation(QDir(copy).filePath(QStringLiteral("bin")));
  EXPECT_EQ(settings::machineFile(), settings::machineFileIn(QDir(copy).filePath(QStringLiteral("settings"))));
  // The copied settings still name the original, so the run can reach the copy only by going by
  // the running installation instead of InstallDir.
  EXPECT_EQ(settings::Machine().installDir(), original.prefix());
  {
    UpgradeRun run;
    EXPECT_EQ(run.status, kDone);
    EXPECT_EQ(run.window->findChild<QLabel*>(QStringLiteral("lblInstallation"))->text(), QStringLiteral("Installation: ") + copy);
    windowtest::saveScreenshot(run.window.get(), QStringLiteral("upgrade-copied-installation"));
  }
  // The running installation is state of the whole process; left set, it would carry over into
  // later tests.
  settings::setRunningInstallation(QString());
  ado::pool::clear();
  EXPECT_EQ(checksums(original.prefix()), before);
  EXPECT_EQ(count(copyStandard, QStringLiteral("SELECT COUNT(*) FROM TOVNews WHERE Headline LIKE '%Kerrin 8.8'")), 2);
  QFile log(QDir(copy).filePath(QStringLiteral("logs/jxupgrade.log")));
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  const QString lines = QString::fromUtf8(log.readAll());
  EXPECT_TRUE(lines.contains(QStringLiteral("Upgrade of ") + copy)) << lines.toStdString();
  EXPECT_TRUE(lines.contains(original.prefix() + QStringLiteral(" (InstallDir)"))) << lines.toStdString();
}

// An installation without the program's texts: a message that says so, a log line and an exit
// code, never an abort.
TEST(Driver, WithoutItsTextsTheProgramSaysSoAndEnds) {
  Installation inst;
  fixture::TempDir noResources;
  const QByteArray resources = qgetenv("SORVANI_RESOURCES");
  qputenv("SORVANI_RESOURCES", QFile::encodeName(noResources.path()));
  settings::setRunningInstallation(inst.prefix());
  const QStringList before = checksums(inst.prefix());
  windowtest::MessageBoxes boxes;
  const int code = JXUpgrade::Main();
  // Both process-wide settings are put back before the first ASSERT, which could otherwise leave
  // the test with them still changed.
  qputenv("SORVANI_RESOURCES", resources);
  settings::setRunningInstallation(QString());
  EXPECT_EQ(code, JXUpgrade::kExitNoTexts);
  ASSERT_EQ(boxes.texts.size(), 1);
  EXPECT_TRUE(boxes.texts[0].contains(QStringLiteral("texts of the upgrade program cannot be read"))) << boxes.texts[0].toStdString();
  EXPECT_TRUE(boxes.texts[0].contains(inst.prefix())) << boxes.texts[0].toStdString();
  ASSERT_FALSE(inst.logLines().isEmpty());
  EXPECT_TRUE(inst.logLines().last().contains(QStringLiteral("nothing was upgraded"))) << inst.logLines().last().toStdString();
  QStringList after = checksums(inst.prefix());
  // The run writes its own log line, so the log is the one file that may differ. It is taken out
  // of both lists, whether or not it existed before.
  after.removeIf([](const QString& l) { return l.contains(QStringLiteral("jxupgrade.log")); });
  QStringList expected = before;
  expected.removeIf([](const QString& l) { return l.contains(QStringLiteral("jxupgrade.log")); });
  EXPECT_EQ(after, expected);
}

TEST(Driver, Screenshot) {
  Installation inst;
  // Archive has no file, so the picture shows a listed line together with the success text.
  inst.catalogueAdd(QStringLiteral("Archive"));
  UpgradeRun run;
  windowtest::saveScreenshot(run.window.get(), QStringLiteral("upgrade-done"));
  EXPECT_EQ(run.status, kDone);
}

}  // namespace
