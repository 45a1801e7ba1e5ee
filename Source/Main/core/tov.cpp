// The set-up sequence, the application and session set-up, the entry objects and the
// authentication. Trace lines go to jxdump.log exactly as the sequence names them.
#include "Source/Main/core/tov.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <functional>

#include "Source/Main/core/errorguard.h"
#include "Source/Main/core/gapi.h"
#include "Source/Main/gfile/gfile.h"
#include "Source/Main/core/gfunc.h"
#include "Source/Main/core/globals.h"
#include "Source/Main/core/gproc.h"
#include "Source/Main/core/opening.h"
#include "Source/Main/core/program.h"
#include "Source/Main/core/setupaccess.h"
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

}  // namespace

// No separator is put between the two parts, so applPath must already end with one.
QString systemConnection(const QString& applPath, schema::Kind kind) {
  ado::ConnectionInfo info;
  info.file = applPath + schema::fileName(kind);
  return info.toString();
}

// Looks up in two steps: CurrentConfig under the base key names the configuration in use, and
// valueName is then read under that configuration's own key. Without a current configuration the
// answer is an empty string, which serverConnection takes as "not configured".
QString configValue(const QString& valueName) {
  const QString current = gAPI::gfuncQueryValue(gAPI::baseKey(), QStringLiteral("CurrentConfig"));
  if (current.isEmpty()) return {};
  return gAPI::gfuncQueryValue(gAPI::configurationKey(current), valueName);
}

// Parsing comes first because masking works on the parsed parts, not on raw text. The masked
// password entry is then cut out together with the semicolon before it; the semicolon is optional
// in the pattern so that an entry at the very start goes too. A string that does not parse yields
// a bracketed text instead of an exception, so a log line can be built from any input.
QString loggableConnectionString(const QString& cs) {
  try {
    return ado::ConnectionInfo::parse(cs).masked().remove(QRegularExpression(QStringLiteral(";?Password=\\*\\*\\*")));
  } catch (const com::Error& e) {
    // The parser's texts show the string masked as well.
    return QStringLiteral("(not a connection string of this system: %1)").arg(e.description());
  }
}

// The whole record is replaced, so the caller must pass every field filled, also those it leaves
// unchanged.
void gprocTakeUserSettings(const UserSettings& settings) { SetUpAccess::writer().user() = settings; }

// The comparison is exact and case-sensitive: "Draft" and "draft" become two entries. A repeated
// text keeps its old place instead of moving to the end.
void gprocRememberSearchText(const QString& text) {
  QStringList& history = SetUpAccess::writer().searchHistory();
  if (!history.contains(text)) history.append(text);
}

// Raises a flag and returns; nothing stops here. A caller still has to report its own failure and
// leave by itself.
void requestEnd() { SetUpAccess::writer().endRequested() = true; }

void gprocApplyLanguageLocale(const QString& languageName) {
  // The system's regional settings while they speak the session's language; otherwise the
  // language's own, so that a Danish session names its days and months in Danish.
  // A system without regional settings (the C locale) speaks English.
  const QLocale system = QLocale::system();
  // Language names come with a hyphen, while QLocale's classic form has an underscore: "da-dk"
  // becomes "da_dk". A name QLocale does not know gives the C locale, and the test for own below
  // then keeps the system's settings.
  const QLocale language(QString(languageName).replace(u'-', u'_'));
  const QLocale::Language spoken = system.language() == QLocale::C ? QLocale::English : system.language();
  // Languages are compared without their countries. A British system with an en-us session keeps
  // its British date formats, while a German system with a Danish session switches to Danish.
  const bool own = language.language() == QLocale::C || language.language() == spoken;
  // This reaches QLocale objects default-constructed from now on; those that already exist keep
  // what they have.
  QLocale::setDefault(own ? system : language);
}

// Thirteen entries let the month number serve as the index, with entry 0 left blank. Month 1 takes
// text 1406 and month 12 text 1417. The names are copied once, so this has to run again whenever
// the session's language changes.
void gprocLoadMonthNames() {
  SetUpAccess::writer().logOn().MonthNames.assign(13, MonthName{});
  for (int n = 1; n <= 12; ++n) SetUpAccess::writer().logOn().MonthNames[static_cast<size_t>(n)] = {static_cast<std::uint8_t>(n), gfuncGetText(1405 + n)};
}

namespace {

// The application settings in the order they are read, each into its own field.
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

// The member's name serves three ends: it is read from the object, it picks the field in take, and
// it marks the log entry. Each setting has its own guarded call, so that one unreadable setting
// does not keep the following ones from being read.
void copySetting(const Obj& app, const members::Member& name, QString& failure) {
  const QString n = name.text();
  GFUNC::gprocLoggingErrors(QStringLiteral("gprocSetupApplication ") + n, [&] { SetUpAccess::writer().application().take(n, app.get(name)); }, &failure);
}

}  // namespace

// Fills the installation record and the application settings from the application object, then
// gives the session the application's language as its start. It must run before gprocSetupSession,
// which relies on the connection strings, the default database path and the language set here.
void gprocSetupApplication(const QString& sApplicationName) {
  gprocWriteLog(QStringLiteral("gprocSetupApplication - 1"));
  Installation& inst = SetUpAccess::writer().installation();
  // The three connection strings are stored before the object is created, so they are there for
  // the session and the modules even when its creation fails.
  inst.AppConnectionString = systemConnection(inst.ApplPath, schema::Kind::Appl);
  inst.DatabasesConnectionString = systemConnection(inst.ApplPath, schema::Kind::Databases);
  inst.ApplicationsConnectionString = systemConnection(inst.ApplPath, schema::Kind::Applications);
  // The settings that cannot be read keep their zero values; the user is told once, below.
  QString failure;
  const QString where = QStringLiteral("gprocSetupApplication");
  Obj app;
  // If creation fails, app stays nothing and the failure text is filled; the tests for isNothing
  // below then skip all reading.
  GFUNC::gprocLoggingErrors(where, [&] { app = Obj::create(QLatin1String(App::kProgId)); }, &failure);
  if (!app.isNothing()) {
    GFUNC::gprocLoggingErrors(where, [&] { app.put(App::AppConnectionString, inst.AppConnectionString); }, &failure);
    GFUNC::gprocLoggingErrors(where, [&] { app.put(App::ApplicationsConnectionString, inst.ApplicationsConnectionString); }, &failure);
    GFUNC::gprocLoggingErrors(where, [&] { app.put(App::DatabasesConnectionString, inst.DatabasesConnectionString); }, &failure);
    // The connection strings and the name have to be in the object before ApplicationInfo is
    // called, since the settings are read from it after that call. Name itself is among the values
    // read back.
    GFUNC::gprocLoggingErrors(where, [&] { app.put(App::Name, sApplicationName); }, &failure);
    gprocWriteLog(QStringLiteral("gprocSetupApplication - 2"));
    GFUNC::gprocLoggingErrors(where, [&] { app.call(App::ApplicationInfo); }, &failure);
    gprocWriteLog(QStringLiteral("gprocSetupApplication - 3"));
    for (const members::Member& name : {App::Number, App::Name, App::Icon, App::NewsPerPage, App::DaysAsNew})
      copySetting(app, name, failure);
  } else {
    // The same steps are traced without the object, so the log keeps its sequence on both paths.
    gprocWriteLog(QStringLiteral("gprocSetupApplication - 2"));
    gprocWriteLog(QStringLiteral("gprocSetupApplication - 3"));
  }
  // A name that is no database name leaves the path empty. On a file installation
  // gprocSetupSession refuses an empty path, so the bad name shows up at log-in and not here.
  inst.DefaultDatabasePath =
      schema::isValidDatabaseName(inst.DefaultDatabaseName) ? inst.DataPath + inst.DefaultDatabaseName : QString();
  if (!app.isNothing()) {
    // The id is asked for by the configured language name. If the call fails, the id keeps its
    // former value and the remaining settings are still read.
    GFUNC::gprocLoggingErrors(where, [&] {
      inst.ApplicationLanguageId = app.call(App::GetLanguageId, {inst.ApplicationLanguageName}).toInt();
    }, &failure);
    for (const members::Member& name : kSettingsAfterLanguage) copySetting(app, name, failure);
  }
  // This is the language of the log-on itself; gprocSetupSession may replace it with the one
  // stored for the user.
  SetUpAccess::writer().logOn().LanguageId = static_cast<std::int16_t>(inst.ApplicationLanguageId);
  SetUpAccess::writer().logOn().LanguageName = inst.ApplicationLanguageName;
  gprocWriteLog(QStringLiteral("gprocSetupApplication - 5"));
  // Without its settings the program runs, but silently without the operation log and the
  // rest: the user is told why.
  if (!failure.isEmpty()) GFUNC::gfuncMessageBox(gfuncGetText(1881).arg(failure), GFUNC::Ok, {}, GFUNC::Warning);
}

namespace {

// Expects the database's own folder without a trailing separator, unlike DataPath, to which names
// are appended directly.
QString dataFileOf(const QString& databasePath) {
  return databasePath + u'/' + QLatin1String(schema::kDatabaseFolder) + u'/' + schema::fileName(schema::Kind::Data);
}

// Refuses a database that cannot be used: a name that is no database name, or (on files) a
// database folder without its data file. At the first log-in the program then ends.
bool refuseDatabase(const QString& shown) {
  // The result is false in every case, so that a caller can refuse and return in one statement.
  // With a user at work the message is all that happens, and the running session goes on.
  GFUNC::gfuncMessageBox(gfuncGetText(1038).replace(QStringLiteral("%1"), shown), GFUNC::Ok, {}, GFUNC::Error);
  if (logOn().CurrentUser <= 0) requestEnd();
  return false;
}

QString serverConnection(const QString& databaseName);

// The data connection of a database by name, or "" (its refusal shown) when it cannot be used.
QString connectionOf(const QString& databaseName) {
  // The comma expression shows the refusal first and then yields the empty string that tells the
  // caller to stop.
  if (!schema::isValidDatabaseName(databaseName)) return refuseDatabase(databaseName), QString();
  // On a server just the form of the name is checked here; whether the database exists shows when
  // it is first used.
  if (installation().SQLServer) return serverConnection(databaseName);
  const QString file = dataFileOf(installation().DataPath + databaseName);
  if (!GFILE::gfuncFileExists(file)) return refuseDatabase(file), QString();
  ado::ConnectionInfo info;
  info.file = file;
  return info.toString();
}

// A name built from a language name that leads out of the help folder is never looked for.
QString helpFile(const QString& wanted, const QString& fallback) {
  // The wanted file is used when it lies in the help folder and exists; otherwise the fallback is
  // returned without being looked for. With the language name "da-dk" and no SORVANIda-dk.chm, the
  // result is SORVANIen-us.chm.
  const QString inFolder = GPROC::gfuncFileInFolder(installation().HelpPath, wanted);
  return !inFolder.isEmpty() && GFILE::gfuncFileExists(inFolder) ? installation().HelpPath + wanted : installation().HelpPath + fallback;
}

// The data connection on the server: the configuration's start command when it is a
// connection string of this system, else one built from the configured server and account.
QString serverConnection(const QString& databaseName) {
  // A usable start command is returned as it stands, so databaseName has no part in the result
  // then.
  const QString startCommand = configValue(QStringLiteral("StartCommand"));
  if (!startCommand.isEmpty()) {
    try {
      // The parsed result is dropped: the call is made for the exception it throws on a string of
      // another form.
      ado::ConnectionInfo::parse(startCommand);
      return startCommand;
    } catch (const com::Error&) {
      // The user is warned and the function goes on to the connection built from the configured
      // server, so a bad start command does not prevent the log-on.
      GFUNC::gfuncMessageBox(gfuncGetText(1700), GFUNC::Ok, {}, GFUNC::Warning);
    }
  }
  return serverConnectionString(databaseName);
}

}  // namespace

// Builds from the configured server and account alone and does not look at StartCommand, which
// serverConnection tries first.
QString serverConnectionString(const QString& databaseName) {
  return ado::ConnectionInfo::onServer(installation().SQLServerName, databaseName, installation().SQLServerUserName, installation().SQLServerUserPassword)
      .toString();
}

// Works in three stages: check the chosen database, work out the new values in local variables,
// then write them to the log-on record together. Each refusal returns before the writing starts,
// so the record never holds half of one database and half of another. The path depends on
// CurrentUser: at the first log-in gfuncAuthenticateUser calls it once without a user, to get a
// connection, and again with the user, to load his settings.
bool gprocSetupSession(const QString& sDatabaseName, bool bSetLanguage) {
  // The chosen database is checked before anything of the running session changes.
  if (!sDatabaseName.isEmpty() && !schema::isValidDatabaseName(sDatabaseName)) return refuseDatabase(sDatabaseName);
  if (!installation().SQLServer && !sDatabaseName.isEmpty() && !GFILE::gfuncFileExists(dataFileOf(installation().DataPath + sDatabaseName)))
    return refuseDatabase(dataFileOf(installation().DataPath + sDatabaseName));
  // The running values are the starting point, so whatever is not replaced below stays as it is.
  QString databaseName = logOn().CurrentDatabaseName, databasePath = logOn().CurrentDatabasePath;
  std::int16_t languageId = logOn().LanguageId;
  QString languageName = logOn().LanguageName;
  // Without a user there are no stored settings to ask: the chosen database decides, or else the
  // installation's default path and language.
  if (logOn().CurrentUser <= 0) {
    if (!sDatabaseName.isEmpty()) {
      databasePath = installation().DataPath + sDatabaseName;
      databaseName = sDatabaseName;
    } else {
      languageId = static_cast<std::int16_t>(installation().ApplicationLanguageId);
      languageName = installation().ApplicationLanguageName;
      databasePath = installation().DefaultDatabasePath;
    }
  }
  Obj user;
  // The order matters: the user's settings are loaded first, then the chosen database is put over
  // them and stored. The name is read back afterwards, so that what the settings object holds
  // decides, not the argument. These calls are not guarded one by one; a com::Error leaves the
  // function before the log-on record is written.
  if (logOn().CurrentUser > 0) {
    user = Obj::create(QLatin1String(Settings::kProgId));
    user.put(Settings::AppConnectionString, installation().AppConnectionString);
    user.put(Settings::DatabasesConnectionString, installation().DatabasesConnectionString);
    user.put(Settings::ApplicationsConnectionString, installation().ApplicationsConnectionString);
    user.put(Settings::TOVUser, logOn().CurrentUser);
    user.call(Settings::LoadUserSettings);
    user.put(Settings::DatabaseName, sDatabaseName);
    user.call(Settings::UpdateUserSettings);
    const QString stored = user.get(Settings::DatabaseName).toString();
    // Both an id above 0 and a well-formed name are required, because the name becomes part of a
    // path. Otherwise the database worked out above stays.
    if (user.get(Settings::Database).toInt() > 0 && schema::isValidDatabaseName(stored)) {
      databaseName = stored;
      databasePath = installation().DataPath + stored;
    }
    // Every user works in the language stored for him, the first administrator too: the
    // options window promises the language for the next start to whoever chooses it.
    if (bSetLanguage && user.get(Settings::Language).toInt() > 0) {
      languageId = static_cast<std::int16_t>(user.get(Settings::LanguageId).toInt());
      languageName = user.get(Settings::LanguageName).toString();
    }
  }
  QString connection;
  if (installation().SQLServer) {
    // An explicitly chosen database goes before the stored one.
    connection = serverConnection(sDatabaseName.isEmpty() ? databaseName : sDatabaseName);
    gprocWriteLog(QStringLiteral("SetupSession. ConnectionString = ") + loggableConnectionString(connection));
  } else {
    const QString file = dataFileOf(databasePath);
    // The check at the top covered the argument alone; by now the path may come from the user's
    // settings or from the default, so the file is looked for again. With an empty path there is
    // no file to show, and the message names the default database instead.
    if (databasePath.isEmpty() || !GFILE::gfuncFileExists(file)) return refuseDatabase(databasePath.isEmpty() ? installation().DefaultDatabaseName : file);
    ado::ConnectionInfo info;
    info.file = file;
    connection = info.toString();
  }
  // From here on nothing is refused. The paths, help files and month names below are derived from
  // the fields written first, so those assignments must stay in front.
  LogOn& now = SetUpAccess::writer().logOn();
  now.CurrentDatabaseName = databaseName;
  now.CurrentDatabasePath = databasePath;
  now.LanguageId = languageId;
  now.LanguageName = languageName;
  now.ConnectionString = connection;
  // Before the log-in there is no settings object, and the user settings keep what they hold.
  if (!user.isNothing()) {
    UserSettings& mine = SetUpAccess::writer().user();
    mine.LargeButtons = user.get(Settings::LargeButtons).toBool();
    mine.ShowTipOfTheDay = user.get(Settings::ShowTipOfTheDay).toBool();
    mine.ShowToolTip = user.get(Settings::ShowToolTip).toBool();
    mine.WarnBeforeDelete = user.get(Settings::WarnBeforeDelete).toBool();
    mine.ShowStartPage = user.get(Settings::ShowStartPage).toBool();
    mine.StartPageActivitityPeriod = static_cast<std::int16_t>(user.get(Settings::StartPageActivitityPeriod).toInt());
    mine.FavoritesExpanded = user.get(Settings::FavoritesExpanded).toBool();
  }
  // The document folders are derived from the database path on a server installation too; the
  // server changes the connection, not where these files are expected.
  now.TemporaryDocumentsPath = now.CurrentDatabasePath + u'/' + QLatin1String(schema::kTemporaryDocumentsFolder);
  now.AttachmentsPath = now.CurrentDatabasePath + u'/' + QLatin1String(schema::kAttachmentsFolder);
  now.DocumentPath = now.CurrentDatabasePath + u'/' + QLatin1String(schema::kDocumentsFolder);
  now.HelpFile = helpFile(QStringLiteral("SORVANI") + now.LanguageName + QStringLiteral(".chm"), QStringLiteral("SORVANIen-us.chm"));
  now.WhatsNewFile = helpFile(QStringLiteral("WhatsNew") + now.LanguageName + QStringLiteral(".pdf"), QStringLiteral("WhatsNewEn-us.pdf"));
  now.RegistrationScenarioFile = helpFile(QStringLiteral("registrationscenarioDa.doc"), QStringLiteral("registrationscenarioEn-Us.doc"));
  // The month names and the dates of the session's language.
  gprocLoadMonthNames();
  gprocApplyLanguageLocale(now.LanguageName);
  return true;
}

namespace {

// The value is a function rather than a stored value, so it is fetched at the moment the property
// is put and not when the table is built.
struct SessionProperty {
  members::Member name;
  std::function<com::Variant()> value;
};

// The application settings go to the modules under the names of the members they are read from.
com::Variant settingOf(const members::Member& name) { return applicationSettings().valueOf(name.text()); }

namespace Module = members::application;
namespace Draft = members::TOVCDocument::ApplicationDraft;
namespace Approved = members::TOVCDocument::ApplicationApproved;
namespace Valid = members::TOVCDocument::ApplicationValid;
namespace Databases = members::TOVCDatabase::Application;
namespace Handbooks = members::TOVCHandbookDocument::Application;

// The table is built once and kept for the whole run. That works because its functions read the
// session anew at each call: after a change of database the same entry delivers the new connection
// string.
const std::vector<SessionProperty>& commonProperties() {
  static const std::vector<SessionProperty> p = {
      {Module::ConnectionString, [] { return com::Variant(logOn().ConnectionString); }},
      {Module::AppConnectionString, [] { return com::Variant(installation().AppConnectionString); }},
      {Module::DatabasesConnectionString, [] { return com::Variant(installation().DatabasesConnectionString); }},
      {Module::ApplicationsConnectionString, [] { return com::Variant(installation().ApplicationsConnectionString); }},
      {Module::CurrentUser, [] { return com::Variant(logOn().CurrentUser); }},
      {Module::CurrentUserId, [] { return com::Variant(logOn().CurrentUserId); }},
      {Module::CurrentUserName, [] { return com::Variant(logOn().CurrentUserName); }},
      {Module::DocumentPath, [] { return com::Variant(logOn().DocumentPath); }},
      {Module::LanguageId, [] { return com::Variant(logOn().LanguageId); }},
      {Module::LogOperations, [] { return com::Variant(applicationSettings().LogOperations); }},
      {Module::SQLServer, [] { return com::Variant(installation().SQLServer); }},
  };
  return p;
}

// Lists what a module receives beyond the common properties. A module number without a case gets
// an empty list, so its object is set up with the common ones alone.
std::vector<SessionProperty> moduleProperties(std::uint8_t module) {
  // The inner function captures the member by value, because it is called after this helper and
  // its argument are gone.
  auto setting = [](const members::Member& name) { return SessionProperty{name, [name] { return settingOf(name); }}; };
  switch (module) {
    case 40:
      return {{Databases::CurrentDatabase, [] { return com::Variant(logOn().CurrentDatabaseName); }},
              {Databases::DataPath, [] { return com::Variant(installation().DataPath); }}};
    case 17:
      return {setting(Draft::AdvancedApproval), setting(Draft::NotifyApprovers), setting(Draft::MailApprovers),
              setting(Draft::MailApproversWhenReadyForSystemApproval), setting(Draft::NotifyWhenCommentAdded),
              setting(Draft::NotifyWhenResponseAdded), setting(Draft::NotifyWhenApprovalStopped),
              {Draft::VersionInfo, [] { return com::Variant(versionInfo()); }}, setting(Draft::MailSystem),
              setting(Draft::ProfileName), setting(Draft::ProfilePassword), setting(Draft::IPAddress),
              setting(Draft::Port), setting(Draft::From), setting(Draft::SMTPAuthentication),
              setting(Draft::SMTPUserName), setting(Draft::SMTPUserPassword), setting(Draft::SecureDocuments),
              {Draft::DebugMode, [] { return com::Variant(installation().DebugMode); }}, setting(Draft::TransferActions)};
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
  // The value is fetched here, at each put, so the same entry can serve a new object and a later
  // change of settings.
  com::Variant v = p.value();
  if (!v.isValid()) v = com::get(o.get(), p.name);
  o.put(p.name, v);
}

}  // namespace

// Brings changed settings into the running program: they are first copied from app into the
// application settings, then sent to the module objects that exist. The copying must come first,
// because moduleProperties reads its values from those settings.
void gprocApplySettings(const Obj& app) {
  QString failure;
  for (const members::Member& name : {App::NewsPerPage, App::DaysAsNew}) copySetting(app, name, failure);
  for (const members::Member& name : kSettingsAfterLanguage) copySetting(app, name, failure);
  for (const auto& group : logOn().ProgramGroups) {
    if (!group) continue;
    for (const auto& program : group->Programs()) {
      // A program whose object has not been created needs nothing now;
      // gfuncCreateProgramApplication gives it the current settings later.
      if (!program || program->Application.isNothing()) continue;
      // Each property is guarded by itself, so a module that refuses one still gets the rest, and
      // so do the modules after it.
      for (const SessionProperty& p : moduleProperties(program->ProgramId))
        GFUNC::gprocLoggingErrors(QStringLiteral("gprocApplySettings"), [&] { putProperty(program->Application, p); });
    }
  }
}

// Connections and user are put before the module's own settings. Nothing is guarded here, unlike
// in gprocApplySettings: an error goes to the caller, who then gets no half-prepared object.
Obj gfuncCreateProgramApplication(const QString& sProgId, std::uint8_t bytProgramId) {
  Obj o = Obj::create(sProgId);
  for (const SessionProperty& p : commonProperties()) putProperty(o, p);
  for (const SessionProperty& p : moduleProperties(bytProgramId)) putProperty(o, p);
  // The value is dropped; the property is read for the sake of the call, which has to come after
  // the connections and settings are in place.
  o.get(members::application::Views);
  return o;
}

// Without bSetupSession it checks the password against the running session's connection and
// changes nothing in the session. With it, a success also sets up the session for the user.
// Failures met here are shown to the user before false is returned, so a caller need not show its
// own message.
bool gfuncAuthenticateUser(const QString& sUserId, const QString& sPassword, const QString& sDatabaseName,
                           bool bSetupSession) {
  QString connection = logOn().ConnectionString;
  if (bSetupSession && logOn().CurrentUser > 0) {
    // A user already works: the log-on to another database is tested on that database alone,
    // and the running session changes only once it has succeeded.
    connection = connectionOf(sDatabaseName);
    // connectionOf has already shown why the database was refused.
    if (connection.isEmpty()) return false;
  } else if (bSetupSession) {
    // The first pass, still without a user, supplies the connection on which the user can be
    // looked up at all.
    if (!gprocSetupSession(sDatabaseName, true)) return false;
    connection = logOn().ConnectionString;
  }
  try {
    Obj user = Obj::create(QLatin1String(Users::kProgId));
    user.put(Users::ConnectionString, connection);
    user.put(Users::AppConnectionString, installation().AppConnectionString);
    user.put(Users::CurrentDBName, sDatabaseName);
    user.put(Users::LogOperations, applicationSettings().LogOperations);
    user.put(Users::LanguageId, installation().ApplicationLanguageId);
    user.put(Users::SQLServer, installation().SQLServer);
    // The result of the call is not used: a refused log-on arrives as a com::Error and is shown in
    // the handler below, so reaching the next line means success.
    user.call(Users::AuthenticateUser, {sUserId, sPassword});
    if (bSetupSession) {
      // gprocSetupSession reads the user from the log-on record, so the new user must be written
      // there before the call. The former one is kept here to be put back if the set-up is
      // refused.
      const std::int32_t before = logOn().CurrentUser;
      const QString beforeId = logOn().CurrentUserId, beforeName = logOn().CurrentUserName;
      SetUpAccess::writer().logOn().CurrentUser = user.get(Users::CurrentUser).toInt();
      SetUpAccess::writer().logOn().CurrentUserName = user.get(Users::CurrentUserName).toString();
      SetUpAccess::writer().logOn().CurrentUserId = user.get(Users::CurrentUserId).toString();
      // This pass loads the new user's settings and may lead to another database. refuseDatabase
      // now finds the new user in the record and does not ask for the end at a first log-in, which
      // is why the former number is tested below.
      if (!gprocSetupSession(sDatabaseName, true)) {
        // The session stays the one that ran before, with its user.
        if (before <= 0) requestEnd();
        SetUpAccess::writer().logOn().CurrentUser = before;
        SetUpAccess::writer().logOn().CurrentUserId = beforeId;
        SetUpAccess::writer().logOn().CurrentUserName = beforeName;
        return false;
      }
    }
    return true;
  } catch (const com::Error& e) {
    QString message = e.description();
    // For these two error numbers on a server installation the program's own text leads and the
    // original description follows in brackets. Other errors show their description unchanged.
    if (installation().SQLServer && e.number() == 6) message = gfuncGetText(1080) + QStringLiteral(" (") + message + u')';
    else if (installation().SQLServer && e.number() == 326) message = gfuncGetText(1152) + QStringLiteral(" (") + message + u')';
    GFUNC::gfuncMessageBox(message, GFUNC::Ok, {}, GFUNC::Error);
    return false;
  }
}

}  // namespace TOV
