// The start-up on a fixture installation, driven offscreen: its trace lines in order, the
// log-in window filled by the dialog driver, the version and server-folder checks, and the
// configurations that cannot start.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "Source/Main/core/globals.h"
#include "Source/Main/core/tov.h"
#include "Source/Main/dialogs/frmsplash.h"
#include "Source/Main/mainwindow/frmmain.h"
#include "Source/Main/testing/desktoptest.h"
#include "Source/Main/program/startup.h"
#include "platform/ado/connection.h"
#include "platform/com/registry.h"
#include "platform/schema/installation.h"
#include "platform/schema/schema.h"

using desktoptest::click;
using desktoptest::Installation;
using desktoptest::onModal;
using desktoptest::setText;

namespace {

// Runs the whole start-up on temporary installations and judges it by its result, the program's
// global state and the trace in the log. Handlers for the modal windows are registered before
// start() is called, because TOV::Main opens those windows while it runs and the handlers have to
// answer them. Where one window leads to another, the handler of the first registers the next. In
// tests with two installations the order of construction matters, since the one made last holds
// the configuration in use. lastRun() then cuts the lines of the latest run out of the log.
TOV::StartResult start(const Installation& inst, const QString& commandLine = {}) {
  TOV::StartOptions o;
  o.programDir = inst.programDir();
  o.commandLine = commandLine;
  return TOV::Main(o);
}

// The lines of the last run (after its "========" line's date).
QStringList lastRun(const Installation& inst) {
  QStringList lines = inst.logLines();
  // The line before the separator carries the date, so the result starts one line earlier: element
  // 0 is the date line and element 1 the separator. With no separator, or one on the very first
  // line, the whole log is returned.
  const qsizetype begin = lines.lastIndexOf(QStringLiteral("========================"));
  return begin > 0 ? lines.mid(begin - 1) : lines;
}

bool haveUsers() { return com::isRegistered(QStringLiteral("TOVCUser.Application")); }
constexpr const char* kNoUsers = "the users component TOVCUser is not linked into tov yet";

TEST(StartUp, CancelEndsWithoutAMainWindowAfterTheLinesOfTheSequence) {
  Installation inst;
  // The log-in window is inspected inside the handler, since it exists only while the start-up is
  // waiting for it.
  onModal(QStringLiteral("frmLogin"), [](QWidget* login) {
    EXPECT_EQ(login->findChild<QLineEdit*>(QStringLiteral("txtUserId"))->text(), QStringLiteral("Admin"));
    EXPECT_EQ(login->focusWidget(), login->findChild<QLineEdit*>(QStringLiteral("txtUserId")));
    EXPECT_EQ(login->findChild<QComboBox*>(QStringLiteral("cboDatabases"))->currentText(), QStringLiteral("Standard"));
    EXPECT_EQ(login->windowTitle(), QStringLiteral("Logon to Sorvani Rarodevidi"));
    EXPECT_TRUE(login->findChild<QLabel*>(QStringLiteral("lblVersion"))->text().startsWith(QStringLiteral("Version: 1.0.0  (")));
    desktoptest::saveScreenshot(login, QStringLiteral("startup-login"));
    // The splash is loaded, but it never covers the log-in window.
    ASSERT_NE(frmSplash::current(), nullptr);
    EXPECT_FALSE(frmSplash::current()->isVisible());
    desktoptest::saveScreenshot(frmSplash::current(), QStringLiteral("startup-splash"));
    // Cancel is what lets start() return.
    click(login, QStringLiteral("cmdCancel"));
  });
  EXPECT_EQ(start(inst), TOV::StartResult::Ended);
  EXPECT_EQ(TOV::shownMainWindow(), nullptr);
  // The splash must be unloaded on this way out too, not merely hidden.
  EXPECT_EQ(frmSplash::current(), nullptr);
  EXPECT_FALSE(TOV::logOn().LoggedOn);
  const QString path = inst.prefix();
  // The complete trace up to the log-in, in order. The installation path is expected twice, and no
  // line numbered 4 stands between 3 and 5 of gprocSetupApplication.
  const QStringList expected = {
      QStringLiteral("========================"), QStringLiteral("Beginning of Main()"),
      QStringLiteral("InstallationPath: ") + path, QStringLiteral("InstallationPath: ") + path,
      QStringLiteral("DataPath: ") + path + QStringLiteral("/data/"), QStringLiteral("gprocSetupApplication - 1"),
      QStringLiteral("gprocSetupApplication - 2"), QStringLiteral("gprocSetupApplication - 3"),
      QStringLiteral("gprocSetupApplication - 5"), QStringLiteral("DONE CHECKING VERSION"),
      QStringLiteral("BEFORE LOADING SPLASH"), QStringLiteral("BEFORE SHOWING SPLASH"),
      QStringLiteral("DONE SHOWING SPLASH"), QStringLiteral("BEFORE LOAD OF LOGIN!!!"),
      QStringLiteral("LOGIN FORM LOAD 1"), QStringLiteral("LOGIN FORM LOAD 2"), QStringLiteral("LOGIN FORM LOAD 3"),
      QStringLiteral("gprocPopulateDatabaseList 1"), QStringLiteral("gprocPopulateDatabaseList 2"),
      QStringLiteral("gprocPopulateDatabaseList 3"), QStringLiteral("gprocPopulateDatabaseList 4"),
      QStringLiteral("LOGIN FORM LOAD 4"), QStringLiteral("AFTER LOAD OF LOGIN!!!"), QStringLiteral("BEFORE SHOW LOGIN!!!")};
  const QStringList run = lastRun(inst);
  // One line more than expected, because element 0 is the date line, which changes from run to run
  // and is left out of the comparison.
  ASSERT_GE(run.size(), expected.size() + 1);
  EXPECT_EQ(run.mid(1, expected.size()), expected);
  EXPECT_EQ(TOV::logOn().LanguageId, 5000);  // en-us from the configuration
}

TEST(StartUp, TheRightPasswordShowsTheMainWindowAndAWrongOneKeepsTheDialog) {
  if (!haveUsers()) GTEST_SKIP() << kNoUsers;
  Installation inst;
  inst.configuration().setStartMessage(QStringLiteral("Welcome to Sorvani"));
  bool tipShown = false;
  // The tip window comes last but is registered first, since everything from here to the main
  // window happens inside start().
  onModal(QStringLiteral("frmTip"), [&tipShown](QWidget* tip) {
    tipShown = true;
    click(tip, QStringLiteral("cmdOK"));
  });
  onModal(QStringLiteral("frmLogin"), [](QWidget* login) {
    setText(login, QStringLiteral("txtPassword"), QStringLiteral("wrong"));
    // Must be in place before the OK click at the end of the outer handler, which brings up the
    // refusal.
    onModal(QStringLiteral("frmMessageBox"), [login](QWidget* box) {
      EXPECT_FALSE(frmSplash::current() && frmSplash::current()->isVisible());  // nor the refusal
      click(box, QStringLiteral("cmdButton(0)"));
      // The delay lets the message box close and the log-in window finish with the refusal before
      // its state is checked. With login as context the timer is dropped if the window is gone.
      QTimer::singleShot(50, login, [login] {
        auto* password = login->findChild<QLineEdit*>(QStringLiteral("txtPassword"));
        EXPECT_TRUE(login->isVisible());
        // The refused password is still there and selected, ready to be typed over.
        EXPECT_EQ(password->selectedText(), QStringLiteral("wrong"));
        setText(login, QStringLiteral("txtPassword"), QStringLiteral("Admin"));
        // The start message comes once the main window has loaded, before it is shown.
        onModal(QStringLiteral("frmMessageBox"), [](QWidget* message) {
          EXPECT_EQ(message->findChild<QLabel*>(QStringLiteral("lblMessage"))->text().trimmed(),
                    QStringLiteral("Welcome to Sorvani"));
          ASSERT_NE(TOV::shownMainWindow(), nullptr);
          EXPECT_FALSE(TOV::shownMainWindow()->isVisible());
          click(message, QStringLiteral("cmdButton(0)"));
        });
        click(login, QStringLiteral("cmdOK"));
      });
    });
    // The first click, with the wrong password; all the steps nested above follow from it.
    click(login, QStringLiteral("cmdOK"));
  });
  ASSERT_EQ(start(inst), TOV::StartResult::MainWindowShown);
  frmMain* w = TOV::shownMainWindow();
  ASSERT_NE(w, nullptr);
  // Lets the events still queued from showing the window run before its state is read.
  QCoreApplication::processEvents();
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Sorvani - Admin [Local database]"));
  EXPECT_EQ(w->pane(QStringLiteral("User"))->text(), QStringLiteral("Admin"));
  EXPECT_EQ(w->pane(QStringLiteral("Database"))->text(), QStringLiteral("Standard"));
  EXPECT_TRUE(tipShown);  // a user without stored settings sees the tip of the day
  const QStringList run = lastRun(inst);
  const qsizetype load = run.indexOf(QStringLiteral("frmMain - Start of Load"));
  // The main window may load only after the log-in has been shown. A missing line gives index -1
  // and fails here as well.
  EXPECT_GT(load, run.indexOf(QStringLiteral("BEFORE SHOW LOGIN!!!")));
  EXPECT_GT(run.indexOf(QStringLiteral("frmMain - End of Load")), load);
  // Even a refused password must not reach the log.
  EXPECT_FALSE(run.join(u'\n').contains(QStringLiteral("wrong")));
  desktoptest::saveScreenshot(w, QStringLiteral("startup-main-window"));
}

// The version check: the server copy's version file against this program's 1.0.0.0.
struct VersionCase {
  const char* serverVersion;  // nullptr: no version file
  // Whether the start-up is expected to put the upgrade question.
  bool asks;
};

class VersionCheck : public ::testing::TestWithParam<VersionCase> {};

TEST_P(VersionCheck, AsksOnlyForANewerServerCopyAndNeverRunsAProgram) {
  // The installation made last holds the configuration in use.
  Installation server(GetParam().serverVersion ? QString::fromLatin1(GetParam().serverVersion) : QString());
  Installation local;
  local.configuration().setServerDir(server.prefix());
  bool asked = false;
  // Runs only if a message box appears, so asked stays false when the check passes in silence.
  onModal(QStringLiteral("frmMessageBox"), [&asked](QWidget* box) {
    asked = true;
    EXPECT_EQ(box->findChild<QPushButton*>(QStringLiteral("cmdButton(1)"))->text(), QStringLiteral("&Yes"));
    click(box, QStringLiteral("cmdButton(1)"));  // Yes: the advice to upgrade follows, then the end
    onModal(QStringLiteral("frmMessageBox"), [](QWidget* advice) { click(advice, QStringLiteral("cmdButton(0)")); });
  });
  // Used by the cases that ask nothing: they get as far as the log-in, which is cancelled. Both
  // ways end with the same result, so asked and the log have to tell them apart.
  onModal(QStringLiteral("frmLogin"), [](QWidget* login) { click(login, QStringLiteral("cmdCancel")); });
  EXPECT_EQ(start(local), TOV::StartResult::Ended);
  EXPECT_EQ(asked, GetParam().asks);
  EXPECT_FALSE(TOV::installation().LocalDatabase);
  // With a server folder configured the application files come from there, not from the local
  // installation.
  EXPECT_EQ(TOV::installation().ApplPath, server.prefix() + QStringLiteral("/appl/"));
  const QStringList run = lastRun(local);
  // A Yes to the question ends the start-up inside the version check, so neither this line nor the
  // log-in line is written.
  EXPECT_EQ(run.contains(QStringLiteral("DONE CHECKING VERSION")), !GetParam().asks);
  EXPECT_EQ(run.contains(QStringLiteral("BEFORE LOAD OF LOGIN!!!")), !GetParam().asks);
  // A version text without a point, such as "garbage", is treated like a missing file: a line in
  // the log, no question, and the start goes on.
  const bool unreadable = !GetParam().serverVersion || !QLatin1String(GetParam().serverVersion).contains(u'.');
  EXPECT_EQ(run.contains(QStringLiteral("checkVersion: bin/tov on server not found")), unreadable);
  // The check must leave the configured server folder as it was.
  EXPECT_EQ(local.configuration().serverDir(), server.prefix());
}

INSTANTIATE_TEST_SUITE_P(Versions, VersionCheck,
                         ::testing::Values(VersionCase{"2.0.0.0", true}, VersionCase{"1.1.0.0", true},
                                           VersionCase{"1.0.0.7", true}, VersionCase{"1.0.0.0", false},
                                           VersionCase{"0.9.0.9", false}, VersionCase{"garbage", false},
                                           VersionCase{nullptr, false}));

TEST(StartUp, AnUnusableServerFolderAsksInTheConfiguredLanguage) {
  for (const bool yes : {false, true}) {
    Installation inst;
    inst.configuration().setServerDir(QStringLiteral("/nowhere/Sorvani"));
    QString question;
    onModal(QStringLiteral("frmMessageBox"), [&question, yes](QWidget* box) {
      question = box->findChild<QLabel*>(QStringLiteral("lblMessage"))->text().trimmed();
      // Button 1 is Yes and button 0 is No.
      click(box, yes ? QStringLiteral("cmdButton(1)") : QStringLiteral("cmdButton(0)"));
    });
    // Only Yes leads on to the log-in window; No ends the start-up at once.
    if (yes) onModal(QStringLiteral("frmLogin"), [](QWidget* login) { click(login, QStringLiteral("cmdCancel")); });
    EXPECT_EQ(start(inst), TOV::StartResult::Ended);
    EXPECT_EQ(question, QStringLiteral("The Server directory '/nowhere/Sorvani' specified in the Configuration "
                                       "Utility does not exist or is not a Sorvani installation directory. Do you "
                                       "want to use a local database instead?"));
    // Both answers return Ended, so the log shows which way was taken.
    EXPECT_EQ(lastRun(inst).contains(QStringLiteral("BEFORE LOAD OF LOGIN!!!")), yes);
    EXPECT_TRUE(TOV::installation().LocalDatabase);
    // Yes holds for this run only; the configured folder is not overwritten.
    EXPECT_EQ(inst.configuration().serverDir(), QStringLiteral("/nowhere/Sorvani"));
  }
}

TEST(StartUp, AltSystemDirAndTheCommandLine) {
  // Made first, so that the configuration of inst is the one in use; this one serves only as the
  // target of the alternative folder.
  Installation other;
  Installation inst;
  inst.configuration().setAltSystemDir(other.prefix());
  onModal(QStringLiteral("frmLogin"), [](QWidget* login) { click(login, QStringLiteral("cmdCancel")); });
  EXPECT_EQ(start(inst, QStringLiteral("\"My app\" x")), TOV::StartResult::Ended);
  // The command line is kept whole as the application name, with its quotes and the part after
  // them.
  EXPECT_EQ(TOV::installation().ApplicationName, QStringLiteral("\"My app\" x"));
  EXPECT_EQ(TOV::installation().InstallationPath, other.prefix());
  EXPECT_EQ(TOV::installation().ResourcesPath, other.prefix() + QStringLiteral("/resources/"));
}

// Configurations that cannot start: a clear message, the end, no password in the log and
// nothing touched outside the installation.
TEST(StartUp, BadDatabaseNamesEndTheFirstLogInWithAMessage) {
  // The first name would lead out of the data folder, the second is well formed but has no
  // database.
  for (const char* database : {"../x", "Missing"}) {
    Installation inst;
    inst.configuration().setDatabase(QLatin1String(database));
    QString message;
    onModal(QStringLiteral("frmLogin"), [&message](QWidget* login) {
      // Neither name is in the list, so nothing is selected, instead of another database being
      // offered silently.
      EXPECT_EQ(login->findChild<QComboBox*>(QStringLiteral("cboDatabases"))->currentIndex(), -1);
      // A password that can be recognised, to be searched for in the log afterwards.
      setText(login, QStringLiteral("txtPassword"), QStringLiteral("Secret1"));
      onModal(QStringLiteral("frmMessageBox"), [&message](QWidget* box) {
        message = box->findChild<QLabel*>(QStringLiteral("lblMessage"))->text().trimmed();
        click(box, QStringLiteral("cmdButton(0)"));
      });
      click(login, QStringLiteral("cmdOK"));
    });
    EXPECT_EQ(start(inst), TOV::StartResult::Ended);
    EXPECT_TRUE(message.startsWith(QStringLiteral("The database '"))) << message.toStdString();
    EXPECT_EQ(TOV::shownMainWindow(), nullptr);
    // Taken from the data folder, "../x" would be this folder, so it must not have been created.
    EXPECT_FALSE(QDir(inst.prefix() + QStringLiteral("/x")).exists());
    EXPECT_FALSE(inst.logLines().join(u'\n').contains(QStringLiteral("Secret1")));
  }
}

// A damaged applications database leaves the settings at their zero values (the operation log
// off among them), and the start-up says so and writes why, instead of going on silently.
TEST(StartUp, ApplicationSettingsThatCannotBeReadAreSaid) {
  Installation inst;
  // Drops the table before the start, so that reading the settings fails while the database itself
  // can still be opened.
  ado::Connection(schema::systemConnectionString(inst.prefix(), schema::Kind::Applications))
      .Execute(QStringLiteral("DROP TABLE TOVApplication"));
  QStringList messages;
  // A named std::function, because the handler has to call it again after each box, and a lambda
  // held by auto cannot name itself. The number of boxes is not fixed here; the test checks the
  // first one only.
  std::function<void()> answer = [&] {
    onModal(QStringLiteral("frmMessageBox"), [&](QWidget* box) {
      messages << box->findChild<QLabel*>(QStringLiteral("lblMessage"))->text().trimmed();
      click(box, QStringLiteral("cmdButton(0)"));
      answer();
    });
  };
  answer();
  onModal(QStringLiteral("frmLogin"), [](QWidget* login) { click(login, QStringLiteral("cmdCancel")); });
  EXPECT_EQ(start(inst), TOV::StartResult::Ended);
  // The last call of answer() leaves a handler waiting that refers to local variables of this
  // test, so it must be removed before they go out of scope.
  desktoptest::cancelModalHandlers();
  ASSERT_FALSE(messages.isEmpty());
  const QString message = messages.first();
  EXPECT_TRUE(message.startsWith(QStringLiteral("The settings of the application could not be read"))) << message.toStdString();
  EXPECT_FALSE(TOV::applicationSettings().LogOperations);
  EXPECT_FALSE(lastRun(inst).filter(QStringLiteral("gprocSetupApplication: error ")).isEmpty());
}

TEST(StartUp, AnEmptyConfigurationStillReachesTheLogIn) {
  Installation inst;
  // Removes the configuration file itself, so every setting has to come from the program's
  // defaults.
  QFile::remove(inst.prefix() + QStringLiteral("/settings/system/Orbenta Solutions/Sorvani.ini"));
  // Set when the log-in window appears, not by a successful log-in; the window is cancelled.
  bool loggedIn = false;
  onModal(QStringLiteral("frmLogin"), [&loggedIn](QWidget* login) {
    loggedIn = true;
    EXPECT_TRUE(login->findChild<QLineEdit*>(QStringLiteral("txtUserId"))->text().isEmpty());
    click(login, QStringLiteral("cmdCancel"));
  });
  EXPECT_EQ(start(inst), TOV::StartResult::Ended);
  EXPECT_TRUE(loggedIn);
  // Without a configuration the language name falls back to "da", while the session's language id
  // stays 0 because nobody has logged on.
  EXPECT_EQ(TOV::installation().ApplicationLanguageName, QStringLiteral("da"));
  EXPECT_EQ(TOV::logOn().LanguageId, 0);
}

}  // namespace
