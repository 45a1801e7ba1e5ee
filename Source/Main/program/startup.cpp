// The start-up of the desktop client: the configuration and folders, the version check, the
// splash and log-in windows and the main window, and the log-off back to the log-in window.
#include "Source/Main/program/startup.h"

#include <QApplication>
#include <QCursor>
#include <QDateTime>
#include <QDir>
#include <QScopeGuard>
#include <chrono>
#include <memory>

#include "Source/Main/core/errorguard.h"
#include "Source/Main/core/gapi.h"
#include "Source/Main/core/gfunc.h"
#include "Source/Main/core/globals.h"
#include "Source/Main/core/gproc.h"
#include "Source/Main/core/tov.h"
#include "Source/Main/dialogs/frmlogin.h"
#include "Source/Main/dialogs/frmmissingcomponent.h"
#include "Source/Main/dialogs/frmsplash.h"
#include "Source/Main/dialogs/frmtip.h"
#include "Source/Main/gfile/gfile.h"
#include "Source/Main/mainwindow/frmmain.h"
#include "Source/Main/program/programstate.h"
#include "client/common/members/TOVCApplication/Application.h"
#include "client/common/members/TOVCApplication/UserSettings.h"
#include "platform/ado/connection.h"
#include "platform/com/error.h"
#include "platform/schema/schema.h"
#include "platform/settings/location.h"
#include "platform/settings/machine.h"

using GFUNC::gfuncGetText;
using GFUNC::gprocWriteLog;

namespace TOV {

namespace {

namespace App = members::TOVCApplication::Application;
namespace Settings = members::TOVCApplication::UserSettings;

// The main window of the logged-on user; the program owns it from the log-in to the log-off.
std::unique_ptr<frmMain> gMainWindow;
constexpr std::chrono::seconds kLockWait{5};

// The program ends from within the sequence.
struct EndProgram {};

// Runs one step whose failure only leaves its value unchanged (a file whose absence the caller
// reports itself); the failure is written to jxdump.log under `where`.
template <typename F>
void loggingFailure(const QString& where, F&& step) {
  try {
    step();
  } catch (const com::Error& e) {
    gprocWriteLog(where + QStringLiteral(": ") + e.description());
  } catch (const std::exception& e) {
    gprocWriteLog(where + QStringLiteral(": ") + QString::fromUtf8(e.what()));
  }
}

// The installation folder of a program folder: cut before "/SOURCE/MAIN", then before "/BIN".
QString installationOf(const QString& programDir) {
  QString path = QDir::cleanPath(programDir);
  for (const QString& marker : {QStringLiteral("/SOURCE/MAIN"), QStringLiteral("/BIN")}) {
    const qsizetype at = path.toUpper().indexOf(marker);
    if (at >= 0) path = path.left(at);
  }
  return path.isEmpty() ? QStringLiteral("/") : path;
}

// A Sorvani installation folder: it holds the program bin/tov.
bool holdsProgram(const QString& folder) {
  return GFILE::gfuncFolderExists(folder) && GFILE::gfuncFileExists(QDir(folder).filePath(QStringLiteral("bin/tov")));
}

QString trimSlash(QString path) {
  if (path.size() > 1 && path.endsWith(u'/')) path.chop(1);
  return path;
}

// The language offset of a language name in the application database of that connection.
std::int32_t languageOffset(const QString& appConnectionString, const QString& languageName) {
  std::int32_t offset = 0;
  GFUNC::gprocLoggingErrors(QStringLiteral("languageOffset"), [&] {
    Obj app = Obj::create(QLatin1String(App::kProgId));
    app.put(App::AppConnectionString, appConnectionString);
    offset = app.call(App::GetLanguageId, {languageName}).toInt();
  });
  return offset;
}

// The question of an unusable server folder, asked in the configured language with the path
// once in place of "%1". False: the user chose to end.
bool acceptLocalDatabase(const QString& serverDir) {
  const std::int16_t before = logOn().LanguageId;
  StateOwner::writer().logOn().LanguageId = static_cast<std::int16_t>(
      languageOffset(systemConnection(installation().InstallationPath + QStringLiteral("/appl/"), schema::Kind::Appl),
                     installation().ApplicationLanguageName));
  const QString question = gfuncGetText(870).replace(QStringLiteral("%1"), serverDir);
  const auto answer = GFUNC::gfuncMessageBox(question, GFUNC::YesNo, installation().ApplicationName, GFUNC::Question);
  StateOwner::writer().logOn().LanguageId = before;
  return answer == 1;
}

// Reads the configuration and derives the folders (steps 1 to 16). False: the user chose to end.
bool setupFolders(const StartOptions& options) {
  const StateWriter state = StateOwner::writer();
  state.searchHistory() = QStringList{QString()};
  Installation& inst = state.installation();
  inst.DebugMode = false;
  inst.InstallationPath = installationOf(options.programDir);
  if (configValue(QStringLiteral("Advanced")).toUpper() == u"DEBUG") {
    inst.DebugMode = true;
    GFILE::gprocDeleteFile(QDir(inst.InstallationPath).filePath(QStringLiteral("jxdump.log")));
  }
  const bool useLocalAppl = configValue(QStringLiteral("Advanced")).toUpper() == u"USELOCALAPP";
  inst.ApplicationName = options.commandLine.isEmpty() ? QStringLiteral("Sorvani") : options.commandLine;

  gprocWriteLog(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
  gprocWriteLog(QStringLiteral("========================"));
  gprocWriteLog(QStringLiteral("Beginning of Main()"));
  gprocWriteLog(QStringLiteral("InstallationPath: ") + inst.InstallationPath);
  const QString alt = configValue(QStringLiteral("AltSystemDir"));
  if (!alt.isEmpty() && holdsProgram(alt)) inst.InstallationPath = trimSlash(alt);
  gprocWriteLog(QStringLiteral("InstallationPath: ") + inst.InstallationPath);
  // The servers' files (pictures, hand-over folders) follow the installation this program runs
  // from, not the InstallDir that a copied installation's settings still name.
  if (holdsProgram(inst.InstallationPath)) settings::setRunningInstallation(inst.InstallationPath);

  const QString navigation = configValue(QStringLiteral("UINavigationStyle"));
  inst.NavigationStyle = !navigation.isEmpty() && navigation != u"0" ? 1 : 0;
  inst.ResourcesPath = inst.InstallationPath + QStringLiteral("/resources/");
  inst.TemplatesPath = inst.ResourcesPath + QStringLiteral("templates/");
  inst.OfficeTemplatesPath = inst.TemplatesPath + QStringLiteral("office/");
  inst.StartPagePath = inst.TemplatesPath + QStringLiteral("start page/");

  inst.LocalDatabase = true;
  QString systemFolder = inst.InstallationPath;
  const QString serverDir = configValue(QStringLiteral("ServerDir"));
  inst.SQLServer = configValue(QStringLiteral("SQLServer")) == u"1";
  if (inst.SQLServer) {
    inst.SQLServerName = configValue(QStringLiteral("SQLServerName"));
    inst.SQLServerUserName = configValue(QStringLiteral("SQLServerUserName"));
    inst.SQLServerUserPassword = configValue(QStringLiteral("SQLServerUserPassword"));
  }
  inst.ApplicationLanguageName = configValue(QStringLiteral("Language"));
  if (inst.ApplicationLanguageName.isEmpty()) inst.ApplicationLanguageName = QStringLiteral("da");
  if (!serverDir.isEmpty()) {
    if (holdsProgram(serverDir)) {
      // Linux paths are case-sensitive: the folder is used and stored as it was typed.
      systemFolder = serverDir;
      gAPI::gprocSetKeyValue(gAPI::configurationKey(gAPI::gfuncQueryValue(gAPI::baseKey(), QStringLiteral("CurrentConfig"))),
                             QStringLiteral("ServerDir"), serverDir, gAPI::REG_SZ);
      inst.LocalDatabase = false;
    } else if (!acceptLocalDatabase(serverDir)) {
      return false;
    }
  }
  systemFolder = trimSlash(systemFolder);
  inst.ApplPath = (useLocalAppl ? trimSlash(inst.InstallationPath) : systemFolder) + QStringLiteral("/appl/");
  inst.DataPath = systemFolder + QStringLiteral("/data/");
  gprocWriteLog(QStringLiteral("DataPath: ") + inst.DataPath);
  inst.HelpPath = inst.InstallationPath + QStringLiteral("/help/");
  inst.DefaultDatabaseName = configValue(QStringLiteral("Database"));
  inst.systemFolder = systemFolder;
  return true;
}

// Steps 21 to 28: from the log-in window to the shown main window.
StartResult logInAndShow() {
  gprocWriteLog(QStringLiteral("BEFORE LOAD OF LOGIN!!!"));
  {
    frmLogin login;
    gprocWriteLog(QStringLiteral("AFTER LOAD OF LOGIN!!!"));
    login.mprocSetDefaultUser(configValue(QStringLiteral("User")));
    gprocWriteLog(QStringLiteral("BEFORE SHOW LOGIN!!!"));
    // Accepted only once the user is authenticated and his session is set up.
    StateOwner::writer().logOn().LoggedOn = login.exec() == QDialog::Accepted;
  }
  QCoreApplication::processEvents();
  if (!logOn().LoggedOn || endRequested()) throw EndProgram{};
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  GPROC::gprocLoadProgramGroups();
  gMainWindow = std::make_unique<frmMain>();
  // The window that asks for the log-off is closed by it: it happens after its command.
  QObject::connect(gMainWindow.get(), &frmMain::logOffRequested, qApp, [] { gprocLogOff(); }, Qt::QueuedConnection);
  gMainWindow->load();
  frmSplash::unload();
  QGuiApplication::restoreOverrideCursor();
  const QString startMessage = configValue(QStringLiteral("StartMessage"));
  if (!startMessage.isEmpty()) GFUNC::gfuncMessageBox(startMessage, GFUNC::Ok, {}, GFUNC::Information);
  if (userSettings().ShowTipOfTheDay) {
    frmTip tip;
    tip.exec();
  }
  gMainWindow->showMaximized();
  return StartResult::MainWindowShown;
}

}  // namespace

namespace {

// The personal settings that the settings component keeps for the whole session go back to
// those of nobody: a user without stored settings starts from the defaults of a new user, not
// from the settings of the one who logged off.
void forgetUserSettings() {
  Obj user = Obj::create(QLatin1String(Settings::kProgId));
  for (const members::Member& m : {Settings::DatabaseName, Settings::CSSName, Settings::LanguageName})
    user.put(m, QString());
  for (const members::Member& m : {Settings::TOVUser, Settings::Number, Settings::LanguageId, Settings::Language,
                                   Settings::Database, Settings::StartPageActivitityPeriod})
    user.put(m, 0);
  for (const members::Member& m : {Settings::LargeButtons, Settings::WarnBeforeDelete, Settings::Log,
                                   Settings::ShowToolTip, Settings::ShowTipOfTheDay, Settings::FavoritesExpanded,
                                   Settings::ShowStartPage, Settings::DontShowAlreadyLoggedOn})
    user.put(m, false);
}

}  // namespace

void gprocLogOff() {
  if (!gMainWindow) return;
  gprocWriteLog(QStringLiteral("LOG OFF: ") + logOn().CurrentUserId);
  // No window is open between the main window and the log-in window: the program must not end
  // for it.
  const bool quitOnLast = QGuiApplication::quitOnLastWindowClosed();
  QGuiApplication::setQuitOnLastWindowClosed(false);
  const auto restoreQuit = qScopeGuard([quitOnLast] { QGuiApplication::setQuitOnLastWindowClosed(quitOnLast); });
  // The window goes once the event loop is back from whatever it is in: the command bar that
  // ran the log-off may still be on the stack.
  frmMain* leaving = gMainWindow.release();
  leaving->hide();
  leaving->deleteLater();
  // Nothing of the user who leaves stays: the next log-in starts as the first one did, in the
  // application's language and on the configured database.
  const StateWriter state = StateOwner::writer();
  state.logOn() = LogOn();
  state.user() = UserSettings();
  state.logOn().LanguageId = static_cast<std::int16_t>(installation().ApplicationLanguageId);
  state.logOn().LanguageName = installation().ApplicationLanguageName;
  session().setUser(0, QString(), QString());
  GFUNC::gprocLoggingErrors(QStringLiteral("gprocLogOff"), [] { forgetUserSettings(); });
  try {
    logInAndShow();
    return;
  } catch (const EndProgram&) {
    gprocWriteLog(QStringLiteral("THE PROGRAM ENDS WITHOUT A LOGGED-ON USER"));
  } catch (const com::Error& e) {
    frmMissingComponent::showFor(e.description());
  } catch (const std::exception& e) {
    frmMissingComponent::showFor(QString::fromUtf8(e.what()));
  }
  while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
  gMainWindow.reset();
  QCoreApplication::exit(0);
}

void closeMainWindow() { gMainWindow.reset(); }
frmMain* shownMainWindow() { return gMainWindow.get(); }

StartResult Main(const StartOptions& givenOptions) {
  StartOptions options = givenOptions;
  if (options.programDir.isEmpty()) options.programDir = QCoreApplication::applicationDirPath();
  // A new start-up asks nothing to end yet.
  StateOwner::writer().endRequested() = false;
  gMainWindow.reset();
  // The window runs its commands on this thread: a database that another program holds locked
  // is reported after a short wait, not after the data layer's half a minute of a dead window.
  ado::pool::setLockWait(kLockWait);
  // A portable installation keeps its configuration in its own settings folder.
  const QString ownSettings = QDir(installationOf(options.programDir)).filePath(QStringLiteral("settings"));
  if (qEnvironmentVariableIsEmpty("SORVANI_SETTINGS_DIR") && GFILE::gfuncFolderExists(ownSettings))
    settings::setDirectory(ownSettings);
  try {
    if (!setupFolders(options)) return StartResult::Ended;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    gprocSetupApplication(installation().ApplicationName);
    QGuiApplication::restoreOverrideCursor();
    if (!checkVersion(installation().systemFolder)) return StartResult::Ended;
    gprocWriteLog(QStringLiteral("BEFORE LOADING SPLASH"));
    frmSplash::load();
    gprocWriteLog(QStringLiteral("BEFORE SHOWING SPLASH"));
    frmSplash::show();
    gprocWriteLog(QStringLiteral("DONE SHOWING SPLASH"));
    try {
      return logInAndShow();
    } catch (const EndProgram&) {
      throw;
    } catch (const com::Error& e) {
      frmMissingComponent::showFor(e.description());
    } catch (const std::exception& e) {
      frmMissingComponent::showFor(QString::fromUtf8(e.what()));
    }
  } catch (const EndProgram&) {
    gprocWriteLog(QStringLiteral("THE PROGRAM ENDS WITHOUT A LOGGED-ON USER"));
  }
  while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
  frmSplash::unload();
  gMainWindow.reset();
  return StartResult::Ended;
}

bool checkVersion(const QString& sSystemPath) {
  int major = 0, minor = 0, revision = 0;
  QString version;
  loggingFailure(QStringLiteral("checkVersion"), [&] { version = GFILE::gfuncReadTextFile(QDir(sSystemPath).filePath(QStringLiteral("version"))).trimmed(); });
  if (!version.contains(u'.')) {
    gprocWriteLog(QStringLiteral("checkVersion: ") + QStringLiteral("bin/tov") + QStringLiteral(" on server not found"));
  } else {
    const QStringList parts = version.split(u'.');
    auto part = [&](int i) { return i < parts.size() ? parts[i].trimmed().toInt() : 0; };
    major = part(0);
    minor = part(1);
    revision = part(3);
  }
  QString title;
  if (major > versionMajor()) title = gfuncGetText(611);
  else if (major == versionMajor() && minor > versionMinor()) title = applicationTitle();
  else if (major == versionMajor() && minor == versionMinor() && revision > versionRevision()) title = gfuncGetText(611);
  if (title.isEmpty()) {
    gprocWriteLog(QStringLiteral("DONE CHECKING VERSION"));
    return true;
  }
  // No program is started from the server folder: the user upgrades this installation.
  if (GFUNC::gfuncMessageBox(gfuncGetText(610), GFUNC::YesNo, title, GFUNC::Warning) == 1)
    GFUNC::gfuncMessageBox(gfuncGetText(1701), GFUNC::Ok, title, GFUNC::Information);
  return false;
}

}  // namespace TOV
