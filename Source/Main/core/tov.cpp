// The start-up sequence, the application and session set-up, the entry objects and the
// authentication. Trace lines go to jxdump.log exactly as the sequence names them.
#include "Source/Main/core/tov.h"

#include <QApplication>
#include <QCursor>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <chrono>
#include <functional>
#include <memory>

#include "Source/Main/core/errorguard.h"
#include "Source/Main/core/gapi.h"
#include "Source/Main/core/gfile.h"
#include "Source/Main/core/gfunc.h"
#include "Source/Main/core/globals.h"
#include "Source/Main/core/gproc.h"
#include "Source/Main/core/opening.h"
#include "Source/Main/core/program.h"
#include "Source/Main/dialogs/frmlogin.h"
#include "Source/Main/dialogs/frmmissingcomponent.h"
#include "Source/Main/dialogs/frmsplash.h"
#include "Source/Main/dialogs/frmtip.h"
#include "Source/Main/mainwindow/frmmain.h"
#include "client/common/members/TOVCApplication/Application.h"
#include "client/common/members/TOVCApplication/UserSettings.h"
#include "client/common/members/TOVCDatabase/Application.h"
#include "client/common/members/TOVCDocument/ApplicationApproved.h"
#include "client/common/members/TOVCDocument/ApplicationDraft.h"
#include "client/common/members/TOVCDocument/ApplicationValid.h"
#include "client/common/members/TOVCHandbookDocument/Application.h"
#include "client/common/members/TOVCUser/Application.h"
#include "platform/ado/connection.h"
#include "platform/com/error.h"
#include "platform/schema/installation.h"
#include "platform/schema/schema.h"
#include "platform/settings/location.h"

using GFUNC::gfuncGetText;
using GFUNC::gprocWriteLog;

namespace TOV {

namespace {

namespace App = members::TOVCApplication::Application;
namespace Settings = members::TOVCApplication::UserSettings;
namespace Users = members::TOVCUser::Application;

bool gEndRequested = false;
std::unique_ptr<frmMain> gMainWindow;
constexpr std::chrono::seconds kLockWait{5};

// The program ends from within the sequence.
struct EndProgram {};

// Runs one step whose failure only leaves its value unchanged (a best-effort write, a file
// whose absence the caller reports itself).
template <typename F>
void ignoringErrors(F&& step) {
  try {
    step();
  } catch (const com::Error&) {
  } catch (const std::exception&) {
  }
}

// Runs one step whose failure leaves its value unchanged: a missing member or value passes, any
// other failure is written to jxdump.log and its description kept in `failure` (the first one).
template <typename F>
void loggingErrors(const QString& where, F&& step, QString* failure = nullptr) {
  try {
    step();
  } catch (const com::Error& e) {
    GFUNC::gprocLogUnlessMissing(where, e);
    if (failure && failure->isEmpty() && !GFUNC::gfuncIsMissing(e)) *failure = e.description();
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
  loggingErrors(QStringLiteral("languageOffset"), [&] {
    Obj app = Obj::create(QLatin1String(App::kProgId));
    app.put(App::AppConnectionString, appConnectionString);
    offset = app.call(App::GetLanguageId, {languageName}).toInt();
  });
  return offset;
}

QString systemConnection(const QString& applPath, schema::Kind kind) {
  ado::ConnectionInfo info;
  info.file = applPath + schema::fileName(kind);
  return info.toString();
}

// The question of an unusable server folder, asked in the configured language with the path
// once in place of "%1". False: the user chose to end.
bool acceptLocalDatabase(const QString& serverDir) {
  const std::int16_t before = G.LanguageId;
  G.LanguageId = static_cast<std::int16_t>(
      languageOffset(systemConnection(G.InstallationPath + QStringLiteral("/appl/"), schema::Kind::Appl),
                     G.ApplicationLanguageName));
  const QString question = gfuncGetText(870).replace(QStringLiteral("%1"), serverDir);
  const auto answer = GFUNC::gfuncMessageBox(question, GFUNC::YesNo, G.ApplicationName, GFUNC::Question);
  G.LanguageId = before;
  return answer == 1;
}

// Reads the configuration and derives the folders (steps 1 to 16). False: the user chose to end.
bool setupFolders(const StartOptions& options) {
  G.gsSearchHistory = QStringList{QString()};
  G.DebugMode = false;
  G.InstallationPath = installationOf(options.programDir);
  if (configValue(QStringLiteral("Advanced")).toUpper() == u"DEBUG") {
    G.DebugMode = true;
    GFILE::gprocDeleteFile(QDir(G.InstallationPath).filePath(QStringLiteral("jxdump.log")));
  }
  const bool useLocalAppl = configValue(QStringLiteral("Advanced")).toUpper() == u"USELOCALAPP";
  G.ApplicationName = options.commandLine.isEmpty() ? QStringLiteral("Sorvani") : options.commandLine;

  gprocWriteLog(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
  gprocWriteLog(QStringLiteral("========================"));
  gprocWriteLog(QStringLiteral("Beginning of Main()"));
  gprocWriteLog(QStringLiteral("InstallationPath: ") + G.InstallationPath);
  const QString alt = configValue(QStringLiteral("AltSystemDir"));
  if (!alt.isEmpty() && holdsProgram(alt)) G.InstallationPath = trimSlash(alt);
  gprocWriteLog(QStringLiteral("InstallationPath: ") + G.InstallationPath);

  const QString navigation = configValue(QStringLiteral("UINavigationStyle"));
  G.NavigationStyle = !navigation.isEmpty() && navigation != u"0" ? 1 : 0;
  G.ResourcesPath = G.InstallationPath + QStringLiteral("/resources/");
  G.TemplatesPath = G.ResourcesPath + QStringLiteral("templates/");
  G.OfficeTemplatesPath = G.TemplatesPath + QStringLiteral("office/");
  G.StartPagePath = G.TemplatesPath + QStringLiteral("start page/");

  G.LocalDatabase = true;
  QString systemFolder = G.InstallationPath;
  const QString serverDir = configValue(QStringLiteral("ServerDir"));
  G.SQLServer = configValue(QStringLiteral("SQLServer")) == u"1";
  if (G.SQLServer) {
    G.SQLServerName = configValue(QStringLiteral("SQLServerName"));
    G.SQLServerUserName = configValue(QStringLiteral("SQLServerUserName"));
    G.SQLServerUserPassword = configValue(QStringLiteral("SQLServerUserPassword"));
  }
  G.ApplicationLanguageName = configValue(QStringLiteral("Language"));
  if (G.ApplicationLanguageName.isEmpty()) G.ApplicationLanguageName = QStringLiteral("da");
  if (!serverDir.isEmpty()) {
    if (holdsProgram(serverDir)) {
      // Linux paths are case-sensitive: the folder is used and stored as it was typed.
      systemFolder = serverDir;
      gAPI::gprocSetKeyValue(gAPI::configurationKey(gAPI::gfuncQueryValue(gAPI::baseKey(), QStringLiteral("CurrentConfig"))),
                             QStringLiteral("ServerDir"), serverDir, gAPI::REG_SZ);
      G.LocalDatabase = false;
    } else if (!acceptLocalDatabase(serverDir)) {
      return false;
    }
  }
  systemFolder = trimSlash(systemFolder);
  G.ApplPath = (useLocalAppl ? trimSlash(G.InstallationPath) : systemFolder) + QStringLiteral("/appl/");
  G.DataPath = systemFolder + QStringLiteral("/data/");
  gprocWriteLog(QStringLiteral("DataPath: ") + G.DataPath);
  G.HelpPath = G.InstallationPath + QStringLiteral("/help/");
  G.DefaultDatabaseName = configValue(QStringLiteral("Database"));
  G.systemFolder = systemFolder;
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
    login.exec();
  }
  QCoreApplication::processEvents();
  if (!G.LoggedOn || gEndRequested) throw EndProgram{};
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  GPROC::gprocLoadProgramGroups();
  gprocLoadMonthNames();
  gMainWindow = std::make_unique<frmMain>();
  gMainWindow->load();
  frmSplash::unload();
  QGuiApplication::restoreOverrideCursor();
  const QString startMessage = configValue(QStringLiteral("StartMessage"));
  if (!startMessage.isEmpty()) GFUNC::gfuncMessageBox(startMessage, GFUNC::Ok, {}, GFUNC::Information);
  if (G.ShowTipOfTheDay) {
    frmTip tip;
    tip.exec();
  }
  gMainWindow->showMaximized();
  return StartResult::MainWindowShown;
}

}  // namespace

QString configValue(const QString& valueName) {
  const QString current = gAPI::gfuncQueryValue(gAPI::baseKey(), QStringLiteral("CurrentConfig"));
  if (current.isEmpty()) return {};
  return gAPI::gfuncQueryValue(gAPI::configurationKey(current), valueName);
}

QString loggableConnectionString(const QString& cs) {
  try {
    return ado::ConnectionInfo::parse(cs).masked().remove(QRegularExpression(QStringLiteral(";?Password=\\*\\*\\*")));
  } catch (const com::Error&) {
    return QStringLiteral("(not a connection string of this system)");
  }
}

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
  gprocWriteLog(QStringLiteral("LOG OFF: ") + G.CurrentUserId);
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
  G.LoggedOn = false;
  G.CurrentUser = 0;
  G.CurrentUserId.clear();
  G.CurrentUserName.clear();
  G.CurrentUserIsAdmin = false;
  G.ProgramGroups.clear();
  G.LanguageId = static_cast<std::int16_t>(G.ApplicationLanguageId);
  G.LanguageName = G.ApplicationLanguageName;
  G.session->setUser(0, QString(), QString());
  loggingErrors(QStringLiteral("gprocLogOff"), [] { forgetUserSettings(); });
  try {
    logInAndShow();
    return;
  } catch (const EndProgram&) {
  } catch (const com::Error& e) {
    frmMissingComponent::showFor(e.description());
  } catch (const std::exception& e) {
    frmMissingComponent::showFor(QString::fromUtf8(e.what()));
  }
  while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
  gMainWindow.reset();
  QCoreApplication::exit(0);
}

bool endRequested() { return gEndRequested; }
void requestEnd() { gEndRequested = true; }
frmMain* mainWindow() { return gMainWindow.get(); }
void closeMainWindow() { gMainWindow.reset(); }

StartResult Main(const StartOptions& givenOptions) {
  StartOptions options = givenOptions;
  if (options.programDir.isEmpty()) options.programDir = QCoreApplication::applicationDirPath();
  gEndRequested = false;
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
    gprocSetupApplication(G.ApplicationName);
    QGuiApplication::restoreOverrideCursor();
    if (!checkVersion(G.systemFolder)) return StartResult::Ended;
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
  }
  while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
  frmSplash::unload();
  gMainWindow.reset();
  return StartResult::Ended;
}

bool checkVersion(const QString& sSystemPath) {
  int major = 0, minor = 0, revision = 0;
  QString version;
  ignoringErrors([&] { version = GFILE::gfuncReadTextFile(QDir(sSystemPath).filePath(QStringLiteral("version"))).trimmed(); });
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

void gprocLoadMonthNames() {
  G.MonthNames.assign(13, MonthName{});
  for (int n = 1; n <= 12; ++n) G.MonthNames[static_cast<size_t>(n)] = {static_cast<std::uint8_t>(n), gfuncGetText(1405 + n)};
}

namespace {

// The application settings in the order they are read, each copied under its own name.
const members::Member kSettingsAfterLanguage[] = {
    App::CSSName, App::HTMLFormat, App::HideAnniversaries, App::HideBirthdays, App::ShowViews, App::WebSiteName,
    App::WebServer, App::WebDirectory, App::WebReadAccess, App::WebWriteAccess, App::WebAllowAnonymous,
    App::WebSessionTimeout, App::DateFormat, App::ViewerStartupDatabase, App::ViewerNavigationStyle,
    App::ViewerVerticalMenuStyle, App::RecordsPerPage, App::ShowDocuments, App::ShowEmployees, App::ShowHandbooks,
    App::ShowQualifications, App::ShowRequirements, App::ShowRoles, App::ShowWordlist, App::ShowRegistrations,
    App::ShowOfflinePage, App::OfflinePageNewsFolder, App::UseDefaultTopImage, App::TopImage,
    App::OpenDocumentsInNewWindow, App::LogOperations, App::OpenHTMLDocumentsInNewWindow,
    App::ShowHTMLDocumentsInWorkspace, App::CacheObjects, App::AdvancedApproval, App::NotifyApprovers,
    App::MailApprovers, App::NotifyReaders, App::MailReaders, App::MailApproversWhenReadyForSystemApproval,
    App::DontAllowNonEmployeesToBeApprovers, App::ShowOnlyIncludedModulesInAsTiles, App::RequiredReading,
    App::MailSystem, App::ProfileName, App::ProfilePassword, App::IPAddress, App::Port, App::From, App::SMTPUseSSL,
    App::SMTPAuthentication, App::SMTPUserName, App::SMTPUserPassword, App::SecureDocuments, App::SendToHistoric,
    App::TransferActions, App::WarnIfValidFromIsBeforeToday, App::WarnIfValidFromIsBeforeApproved,
    App::NotifyWhenCommentAdded, App::NotifyWhenResponseAdded, App::NotifyWhenApprovalStopped, App::UseJXEHTMLEditor,
    App::UseJXERTFEditor, App::AllowClearLog, App::AllowClearRegistrations, App::GDPREnabled,
    App::ScrambleEmployeeDataYears};

void copySetting(const Obj& app, const members::Member& name, QString& failure) {
  const QString n = name.text();
  loggingErrors(QStringLiteral("gprocSetupApplication ") + n, [&] { G.Settings[n] = app.get(name); }, &failure);
}

}  // namespace

void gprocSetupApplication(const QString& sApplicationName) {
  gprocWriteLog(QStringLiteral("gprocSetupApplication - 1"));
  G.AppConnectionString = systemConnection(G.ApplPath, schema::Kind::Appl);
  G.DatabasesConnectionString = systemConnection(G.ApplPath, schema::Kind::Databases);
  G.ApplicationsConnectionString = systemConnection(G.ApplPath, schema::Kind::Applications);
  // The settings that cannot be read keep their zero values; the user is told once, below.
  QString failure;
  const QString where = QStringLiteral("gprocSetupApplication");
  Obj app;
  loggingErrors(where, [&] { app = Obj::create(QLatin1String(App::kProgId)); }, &failure);
  if (!app.isNothing()) {
    loggingErrors(where, [&] { app.put(App::AppConnectionString, G.AppConnectionString); }, &failure);
    loggingErrors(where, [&] { app.put(App::ApplicationsConnectionString, G.ApplicationsConnectionString); }, &failure);
    loggingErrors(where, [&] { app.put(App::DatabasesConnectionString, G.DatabasesConnectionString); }, &failure);
    loggingErrors(where, [&] { app.put(App::Name, sApplicationName); }, &failure);
    gprocWriteLog(QStringLiteral("gprocSetupApplication - 2"));
    loggingErrors(where, [&] { app.call(App::ApplicationInfo); }, &failure);
    gprocWriteLog(QStringLiteral("gprocSetupApplication - 3"));
    for (const members::Member& name : {App::Number, App::Name, App::Icon, App::NewsPerPage, App::DaysAsNew})
      copySetting(app, name, failure);
  } else {
    gprocWriteLog(QStringLiteral("gprocSetupApplication - 2"));
    gprocWriteLog(QStringLiteral("gprocSetupApplication - 3"));
  }
  G.DefaultDatabasePath =
      schema::isValidDatabaseName(G.DefaultDatabaseName) ? G.DataPath + G.DefaultDatabaseName : QString();
  if (!app.isNothing()) {
    loggingErrors(where, [&] {
      G.ApplicationLanguageId = app.call(App::GetLanguageId, {G.ApplicationLanguageName}).toInt();
    }, &failure);
    for (const members::Member& name : kSettingsAfterLanguage) copySetting(app, name, failure);
  }
  G.LanguageId = static_cast<std::int16_t>(G.ApplicationLanguageId);
  G.LanguageName = G.ApplicationLanguageName;
  gprocWriteLog(QStringLiteral("gprocSetupApplication - 5"));
  // Without its settings the program runs, but silently without the operation log and the
  // rest: the user is told why.
  if (!failure.isEmpty()) GFUNC::gfuncMessageBox(gfuncGetText(1881).arg(failure), GFUNC::Ok, {}, GFUNC::Warning);
}

namespace {

QString dataFileOf(const QString& databasePath) {
  return databasePath + u'/' + QLatin1String(schema::kDatabaseFolder) + u'/' + schema::fileName(schema::Kind::Data);
}

// Refuses a database that cannot be used: a name that is no database name, or (on files) a
// database folder without its data file. At the first log-in the program then ends.
bool refuseDatabase(const QString& shown) {
  GFUNC::gfuncMessageBox(gfuncGetText(1038).replace(QStringLiteral("%1"), shown), GFUNC::Ok, {}, GFUNC::Error);
  if (G.CurrentUser <= 0) requestEnd();
  return false;
}

QString serverConnection(const QString& databaseName);

// The data connection of a database by name, or "" (its refusal shown) when it cannot be used.
QString connectionOf(const QString& databaseName) {
  if (!schema::isValidDatabaseName(databaseName)) return refuseDatabase(databaseName), QString();
  if (G.SQLServer) return serverConnection(databaseName);
  const QString file = dataFileOf(G.DataPath + databaseName);
  if (!GFILE::gfuncFileExists(file)) return refuseDatabase(file), QString();
  ado::ConnectionInfo info;
  info.file = file;
  return info.toString();
}

// A name built from a language name that leads out of the help folder is never looked for.
QString helpFile(const QString& wanted, const QString& fallback) {
  const QString inFolder = GPROC::gfuncFileInFolder(G.HelpPath, wanted);
  return !inFolder.isEmpty() && GFILE::gfuncFileExists(inFolder) ? G.HelpPath + wanted : G.HelpPath + fallback;
}

// The data connection on the server: the configuration's start command when it is a
// connection string of this system, else one built from the configured server and account.
QString serverConnection(const QString& databaseName) {
  const QString startCommand = configValue(QStringLiteral("StartCommand"));
  if (!startCommand.isEmpty()) {
    try {
      ado::ConnectionInfo::parse(startCommand);
      return startCommand;
    } catch (const com::Error&) {
      GFUNC::gfuncMessageBox(gfuncGetText(1700), GFUNC::Ok, {}, GFUNC::Warning);
    }
  }
  return serverConnectionString(databaseName);
}

}  // namespace

QString serverConnectionString(const QString& databaseName) {
  return ado::ConnectionInfo::onServer(G.SQLServerName, databaseName, G.SQLServerUserName, G.SQLServerUserPassword)
      .toString();
}

bool gprocSetupSession(const QString& sDatabaseName, bool bSetLanguage) {
  // The chosen database is checked before anything of the running session changes.
  if (!sDatabaseName.isEmpty() && !schema::isValidDatabaseName(sDatabaseName)) return refuseDatabase(sDatabaseName);
  if (!G.SQLServer && !sDatabaseName.isEmpty() && !GFILE::gfuncFileExists(dataFileOf(G.DataPath + sDatabaseName)))
    return refuseDatabase(dataFileOf(G.DataPath + sDatabaseName));
  QString databaseName = G.CurrentDatabaseName, databasePath = G.CurrentDatabasePath;
  std::int16_t languageId = G.LanguageId;
  QString languageName = G.LanguageName;
  if (G.CurrentUser <= 0) {
    if (!sDatabaseName.isEmpty()) {
      databasePath = G.DataPath + sDatabaseName;
      databaseName = sDatabaseName;
    } else {
      languageId = static_cast<std::int16_t>(G.ApplicationLanguageId);
      languageName = G.ApplicationLanguageName;
      databasePath = G.DefaultDatabasePath;
    }
  }
  Obj user;
  if (G.CurrentUser > 0) {
    user = Obj::create(QLatin1String(Settings::kProgId));
    user.put(Settings::AppConnectionString, G.AppConnectionString);
    user.put(Settings::DatabasesConnectionString, G.DatabasesConnectionString);
    user.put(Settings::ApplicationsConnectionString, G.ApplicationsConnectionString);
    user.put(Settings::TOVUser, G.CurrentUser);
    user.call(Settings::LoadUserSettings);
    user.put(Settings::DatabaseName, sDatabaseName);
    user.call(Settings::UpdateUserSettings);
    const QString stored = user.get(Settings::DatabaseName).toString();
    if (user.get(Settings::Database).toInt() > 0 && schema::isValidDatabaseName(stored)) {
      databaseName = stored;
      databasePath = G.DataPath + stored;
    }
    // Every user works in the language stored for him, the first administrator too: the
    // options window promises the language for the next start to whoever chooses it.
    if (bSetLanguage && user.get(Settings::Language).toInt() > 0) {
      languageId = static_cast<std::int16_t>(user.get(Settings::LanguageId).toInt());
      languageName = user.get(Settings::LanguageName).toString();
    }
  }
  QString connection;
  if (G.SQLServer) {
    connection = serverConnection(sDatabaseName.isEmpty() ? databaseName : sDatabaseName);
    gprocWriteLog(QStringLiteral("SetupSession. ConnectionString = ") + loggableConnectionString(connection));
  } else {
    const QString file = dataFileOf(databasePath);
    if (databasePath.isEmpty() || !GFILE::gfuncFileExists(file)) return refuseDatabase(databasePath.isEmpty() ? G.DefaultDatabaseName : file);
    ado::ConnectionInfo info;
    info.file = file;
    connection = info.toString();
  }
  G.CurrentDatabaseName = databaseName;
  G.CurrentDatabasePath = databasePath;
  G.LanguageId = languageId;
  G.LanguageName = languageName;
  G.ConnectionString = connection;
  if (!user.isNothing()) {
    G.LargeButtons = user.get(Settings::LargeButtons).toBool();
    G.ShowTipOfTheDay = user.get(Settings::ShowTipOfTheDay).toBool();
    G.ShowToolTip = user.get(Settings::ShowToolTip).toBool();
    G.WarnBeforeDelete = user.get(Settings::WarnBeforeDelete).toBool();
    G.ShowStartPage = user.get(Settings::ShowStartPage).toBool();
    G.StartPageActivitityPeriod = static_cast<std::int16_t>(user.get(Settings::StartPageActivitityPeriod).toInt());
    G.FavoritesExpanded = user.get(Settings::FavoritesExpanded).toBool();
  }
  G.TemporaryDocumentsPath = G.CurrentDatabasePath + u'/' + QLatin1String(schema::kTemporaryDocumentsFolder);
  G.AttachmentsPath = G.CurrentDatabasePath + u'/' + QLatin1String(schema::kAttachmentsFolder);
  G.DocumentPath = G.CurrentDatabasePath + u'/' + QLatin1String(schema::kDocumentsFolder);
  G.HelpFile = helpFile(QStringLiteral("SORVANI") + G.LanguageName + QStringLiteral(".chm"), QStringLiteral("SORVANIen-us.chm"));
  G.WhatsNewFile = helpFile(QStringLiteral("WhatsNew") + G.LanguageName + QStringLiteral(".pdf"), QStringLiteral("WhatsNewEn-us.pdf"));
  G.RegistrationScenarioFile = helpFile(QStringLiteral("registrationscenarioDa.doc"), QStringLiteral("registrationscenarioEn-Us.doc"));
  return true;
}

namespace {

struct SessionProperty {
  members::Member name;
  std::function<com::Variant()> value;
};

// The application settings are kept under the names of the members they are read from and sent to.
com::Variant settingOf(const members::Member& name) { return G.setting(name.text()); }

namespace Module = members::application;
namespace Draft = members::TOVCDocument::ApplicationDraft;
namespace Approved = members::TOVCDocument::ApplicationApproved;
namespace Valid = members::TOVCDocument::ApplicationValid;
namespace Databases = members::TOVCDatabase::Application;
namespace Handbooks = members::TOVCHandbookDocument::Application;

const std::vector<SessionProperty>& commonProperties() {
  static const std::vector<SessionProperty> p = {
      {Module::ConnectionString, [] { return com::Variant(G.ConnectionString); }},
      {Module::AppConnectionString, [] { return com::Variant(G.AppConnectionString); }},
      {Module::DatabasesConnectionString, [] { return com::Variant(G.DatabasesConnectionString); }},
      {Module::ApplicationsConnectionString, [] { return com::Variant(G.ApplicationsConnectionString); }},
      {Module::CurrentUser, [] { return com::Variant(G.CurrentUser); }},
      {Module::CurrentUserId, [] { return com::Variant(G.CurrentUserId); }},
      {Module::CurrentUserName, [] { return com::Variant(G.CurrentUserName); }},
      {Module::DocumentPath, [] { return com::Variant(G.DocumentPath); }},
      {Module::LanguageId, [] { return com::Variant(G.LanguageId); }},
      {Module::LogOperations, [] { return com::Variant(G.flag(QStringLiteral("LogOperations"))); }},
      {Module::SQLServer, [] { return com::Variant(G.SQLServer); }},
  };
  return p;
}

std::vector<SessionProperty> moduleProperties(std::uint8_t module) {
  auto setting = [](const members::Member& name) { return SessionProperty{name, [name] { return settingOf(name); }}; };
  switch (module) {
    case 40:
      return {{Databases::CurrentDatabase, [] { return com::Variant(G.CurrentDatabaseName); }},
              {Databases::DataPath, [] { return com::Variant(G.DataPath); }}};
    case 17:
      return {setting(Draft::AdvancedApproval), setting(Draft::NotifyApprovers), setting(Draft::MailApprovers),
              setting(Draft::MailApproversWhenReadyForSystemApproval), setting(Draft::NotifyWhenCommentAdded),
              setting(Draft::NotifyWhenResponseAdded), setting(Draft::NotifyWhenApprovalStopped),
              {Draft::VersionInfo, [] { return com::Variant(versionInfo()); }}, setting(Draft::MailSystem),
              setting(Draft::ProfileName), setting(Draft::ProfilePassword), setting(Draft::IPAddress),
              setting(Draft::Port), setting(Draft::From), setting(Draft::SMTPAuthentication),
              setting(Draft::SMTPUserName), setting(Draft::SMTPUserPassword), setting(Draft::SecureDocuments),
              {Draft::DebugMode, [] { return com::Variant(G.DebugMode); }}, setting(Draft::TransferActions)};
    case 19:
    case 20:  // the historic documents' application offers the same
      return {setting(Approved::NotifyWhenCommentAdded), setting(Approved::NotifyWhenResponseAdded)};
    case 21:
      return {setting(Valid::NotifyWhenCommentAdded), setting(Valid::NotifyWhenResponseAdded),
              setting(Valid::RequiredReading)};
    case 22:
      return {setting(Handbooks::RequiredReading)};
    default:
      return {};
  }
}

// A setting never read keeps the property's own zero value: it is sent as the property's type.
void putProperty(const Obj& o, const SessionProperty& p) {
  com::Variant v = p.value();
  if (!v.isValid()) v = com::get(o.get(), p.name);
  o.put(p.name, v);
}

}  // namespace

void gprocApplySettings(const Obj& app) {
  QString failure;
  for (const members::Member& name : {App::NewsPerPage, App::DaysAsNew}) copySetting(app, name, failure);
  for (const members::Member& name : kSettingsAfterLanguage) copySetting(app, name, failure);
  for (const auto& group : G.ProgramGroups) {
    if (!group) continue;
    for (const auto& program : group->Programs()) {
      if (!program || program->Application.isNothing()) continue;
      for (const SessionProperty& p : moduleProperties(program->ProgramId))
        loggingErrors(QStringLiteral("gprocApplySettings"), [&] { putProperty(program->Application, p); });
    }
  }
}

Obj gfuncCreateProgramApplication(const QString& sProgId, std::uint8_t bytProgramId) {
  Obj o = Obj::create(sProgId);
  for (const SessionProperty& p : commonProperties()) putProperty(o, p);
  for (const SessionProperty& p : moduleProperties(bytProgramId)) putProperty(o, p);
  o.get(members::application::Views);
  return o;
}

bool gfuncAuthenticateUser(const QString& sUserId, const QString& sPassword, const QString& sDatabaseName,
                           bool bSetupSession) {
  QString connection = G.ConnectionString;
  if (bSetupSession && G.CurrentUser > 0) {
    // A user already works: the log-on to another database is tested on that database alone,
    // and the running session changes only once it has succeeded.
    connection = connectionOf(sDatabaseName);
    if (connection.isEmpty()) return false;
  } else if (bSetupSession) {
    if (!gprocSetupSession(sDatabaseName, true)) return false;
    connection = G.ConnectionString;
  }
  try {
    Obj user = Obj::create(QLatin1String(Users::kProgId));
    user.put(Users::ConnectionString, connection);
    user.put(Users::AppConnectionString, G.AppConnectionString);
    user.put(Users::CurrentDBName, sDatabaseName);
    user.put(Users::LogOperations, G.flag(QStringLiteral("LogOperations")));
    user.put(Users::LanguageId, G.ApplicationLanguageId);
    user.put(Users::SQLServer, G.SQLServer);
    user.call(Users::AuthenticateUser, {sUserId, sPassword});
    if (bSetupSession) {
      const std::int32_t before = G.CurrentUser;
      const QString beforeId = G.CurrentUserId, beforeName = G.CurrentUserName;
      G.CurrentUser = user.get(Users::CurrentUser).toInt();
      G.CurrentUserName = user.get(Users::CurrentUserName).toString();
      G.CurrentUserId = user.get(Users::CurrentUserId).toString();
      if (!gprocSetupSession(sDatabaseName, true)) {
        // The session stays the one that ran before, with its user.
        if (before <= 0) requestEnd();
        G.CurrentUser = before;
        G.CurrentUserId = beforeId;
        G.CurrentUserName = beforeName;
        return false;
      }
    }
    return true;
  } catch (const com::Error& e) {
    QString message = e.description();
    if (G.SQLServer && e.number() == 6) message = gfuncGetText(1080) + QStringLiteral(" (") + message + u')';
    else if (G.SQLServer && e.number() == 326) message = gfuncGetText(1152) + QStringLiteral(" (") + message + u')';
    GFUNC::gfuncMessageBox(message, GFUNC::Ok, {}, GFUNC::Error);
    return false;
  }
}

}  // namespace TOV
