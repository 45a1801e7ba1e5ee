// The program's state, in four typed objects, each with its owner and its writers:
//   Installation         what the start-up found: folders, the server, the system databases
//   LogOn                who works, in which database and language, with which modules
//   ApplicationSettings  the application's settings, as the settings pages last saved them
//   UserSettings         the logged-on user's own settings
// The program owns them (program/programstate.h, one `ProgramState` for the process). Every
// layer reads them through the const accessors below; they are reached for reading rather than
// passed, because nearly every window and procedure of the client reads one of them and passing
// would thread them through hundreds of signatures. They are written only through a
// `StateWriter`, which only the set-up (core/tov.cpp, core/gproc.cpp) and the program's owner
// can make: the windows change nothing but through the set-up's procedures.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/com/session.h"

namespace TOV {

class ProgramGroup;

struct MonthName {
  std::uint8_t number = 0;
  QString name;
};

// What the start-up found. Owner: the program. Written by the start-up's folder set-up
// (program/startup.cpp) and the application set-up (gprocSetupApplication: the system
// connections and the application's language) before the log-in window opens; read-only after.
struct Installation {
  QString InstallationPath, ApplPath, DataPath, ResourcesPath, TemplatesPath, OfficeTemplatesPath,
      StartPagePath, HelpPath;
  bool LocalDatabase = true;
  bool DebugMode = false;
  std::uint8_t NavigationStyle = 0;
  bool SQLServer = false;
  QString SQLServerName, SQLServerUserName, SQLServerUserPassword;
  QString DefaultDatabaseName, DefaultDatabasePath;
  QString systemFolder;  // the folder of the system databases and the data (local or server)
  QString ApplicationLanguageName = QStringLiteral("da");
  std::int32_t ApplicationLanguageId = 0;
  QString ApplicationName = QStringLiteral("Sorvani");
  QString AppConnectionString, DatabasesConnectionString, ApplicationsConnectionString;
};

// Who works, where and in which language. Owner: the program. Written at the log-on and at a
// change of database (gfuncAuthenticateUser, gprocSetupSession, gprocLoadProgramGroups,
// gprocLoadMonthNames) and emptied by the log-off (program/startup.cpp); nothing else writes it.
struct LogOn {
  bool LoggedOn = false;
  std::int32_t CurrentUser = 0;
  QString CurrentUserId, CurrentUserName;
  bool CurrentUserIsAdmin = false;
  // The current database, its data connection and its folders.
  QString ConnectionString, CurrentDatabaseName, CurrentDatabasePath, DocumentPath, AttachmentsPath,
      TemporaryDocumentsPath;
  std::int16_t LanguageId = 0;
  QString LanguageName;
  QString HelpFile, WhatsNewFile, RegistrationScenarioFile;
  std::vector<MonthName> MonthNames;  // index 0 unused, 1 to 12
  // The program model of the user, index from 1 (slot 0 unused).
  std::vector<std::shared_ptr<ProgramGroup>> ProgramGroups;
};

// The application settings, each under the name of the member of the application component it
// is read from and sent to.
#define TOV_APPLICATION_SETTINGS(X)                                                                        \
  X(std::int32_t, Number) X(QString, Name) X(std::int16_t, Icon) X(std::int16_t, NewsPerPage)              \
  X(std::int16_t, DaysAsNew) X(QString, CSSName) X(bool, HTMLFormat) X(bool, HideAnniversaries)             \
  X(bool, HideBirthdays) X(bool, ShowViews) X(QString, WebSiteName) X(QString, WebServer)                  \
  X(QString, WebDirectory) X(bool, WebReadAccess) X(bool, WebWriteAccess) X(bool, WebAllowAnonymous)       \
  X(std::int16_t, WebSessionTimeout) X(QString, DateFormat) X(QString, ViewerStartupDatabase)             \
  X(std::uint8_t, ViewerNavigationStyle) X(std::uint8_t, ViewerVerticalMenuStyle)                          \
  X(std::int16_t, RecordsPerPage) X(bool, ShowDocuments) X(bool, ShowEmployees) X(bool, ShowHandbooks)     \
  X(bool, ShowQualifications) X(bool, ShowRequirements) X(bool, ShowRoles) X(bool, ShowWordlist)           \
  X(bool, ShowRegistrations) X(bool, ShowOfflinePage) X(std::int32_t, OfflinePageNewsFolder)               \
  X(bool, UseDefaultTopImage) X(QString, TopImage) X(bool, OpenDocumentsInNewWindow) X(bool, LogOperations) \
  X(bool, OpenHTMLDocumentsInNewWindow) X(bool, ShowHTMLDocumentsInWorkspace) X(bool, CacheObjects)         \
  X(bool, AdvancedApproval) X(bool, NotifyApprovers) X(bool, MailApprovers) X(bool, NotifyReaders)          \
  X(bool, MailReaders) X(bool, MailApproversWhenReadyForSystemApproval)                                     \
  X(bool, DontAllowNonEmployeesToBeApprovers) X(bool, ShowOnlyIncludedModulesInAsTiles)                     \
  X(bool, RequiredReading) X(std::uint8_t, MailSystem) X(QString, ProfileName) X(QString, ProfilePassword)  \
  X(QString, IPAddress) X(std::int32_t, Port) X(QString, From) X(bool, SMTPUseSSL) X(bool, SMTPAuthentication) \
  X(QString, SMTPUserName) X(QString, SMTPUserPassword) X(bool, SecureDocuments) X(bool, SendToHistoric)    \
  X(bool, TransferActions) X(bool, WarnIfValidFromIsBeforeToday) X(bool, WarnIfValidFromIsBeforeApproved)   \
  X(bool, NotifyWhenCommentAdded) X(bool, NotifyWhenResponseAdded) X(bool, NotifyWhenApprovalStopped)       \
  X(bool, UseJXEHTMLEditor) X(bool, UseJXERTFEditor) X(bool, AllowClearLog) X(bool, AllowClearRegistrations) \
  X(bool, GDPREnabled) X(std::uint8_t, ScrambleEmployeeDataYears)

// The application's settings. Owner: the program. Written by the application set-up
// (gprocSetupApplication) and, when a settings page has saved them, by gprocApplySettings.
struct ApplicationSettings {
#define TOV_SETTING_FIELD(Type, Name) Type Name{};
  TOV_APPLICATION_SETTINGS(TOV_SETTING_FIELD)
#undef TOV_SETTING_FIELD
  // A setting by its member name, for the components that take them so (invalid: no such
  // setting). The program itself reads the fields.
  QVariant valueOf(const QString& memberName) const;
  // Takes a value read from the application component under its member name; false when there
  // is no such setting.
  bool take(const QString& memberName, const QVariant& value);
};

// The logged-on user's settings. Owner: the program. Written by the session set-up
// (gprocSetupSession) from the settings component and by the procedures that save them
// (GPROC::gprocSaveUserSettings, TOV::gprocTakeUserSettings), which the windows call.
struct UserSettings {
  bool LargeButtons = false, ShowTipOfTheDay = false, ShowToolTip = false, WarnBeforeDelete = false,
       ShowStartPage = false, FavoritesExpanded = false;
  std::int16_t StartPageActivitityPeriod = 0;
};

// The whole state of the process. One instance, the program's (program/programstate.h).
struct ProgramState {
  Installation installation;
  LogOn logOn;
  ApplicationSettings application;
  UserSettings user;
  QStringList searchHistory{QString()};  // the find window's search texts since the start, the first one empty
  bool endRequested = false;  // a failure has asked the program to end once the current dialog has closed
  // The one session of the process, in which every business object is created.
  std::unique_ptr<com::Session> session = std::make_unique<com::Session>();
};

// The program's state, read-only.
const Installation& installation();
const LogOn& logOn();
const ApplicationSettings& applicationSettings();
const UserSettings& userSettings();
const QStringList& searchHistory();
// Whether a failure has asked the program to end once the current dialog has closed.
bool endRequested();
// The session every business object is created in (a service, not a value to write).
com::Session& session();

struct StateOwner;
struct SetUpAccess;

// The right to change the program's state, given only to its owner (the program, and the tests'
// fixture through it) and to the set-up procedures of core/.
class StateWriter {
 public:
  Installation& installation() const;
  LogOn& logOn() const;
  ApplicationSettings& application() const;
  UserSettings& user() const;
  QStringList& searchHistory() const;
  bool& endRequested() const;

 private:
  StateWriter() = default;
  // The state the accessors read from now on: the owner's.
  static void attach(ProgramState* state);
  friend struct StateOwner;
  friend struct SetUpAccess;
};

// The user's settings as a settings window has just saved them: the program works with them from now on.
void gprocTakeUserSettings(const UserSettings& settings);
// A text the find window searched for, kept for the rest of the run (once).
void gprocRememberSearchText(const QString& text);

}  // namespace TOV
