// The program-wide values of the desktop client: the folders and flags of the start-up, the
// connection strings and settings of the application and the session, the logged-on user and
// the program model. One instance for the process (`TOV::G`), as the design's globals are.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>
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

struct Globals {
  // Start-up: folders and flags.
  QString InstallationPath, ApplPath, DataPath, ResourcesPath, TemplatesPath, OfficeTemplatesPath,
      StartPagePath, HelpPath;
  bool LocalDatabase = true;
  bool DebugMode = false;
  std::uint8_t NavigationStyle = 0;
  bool SQLServer = false;
  QString SQLServerName, SQLServerUserName, SQLServerUserPassword;
  QString DefaultDatabaseName;
  QString systemFolder;  // the folder of the system databases and the data (local or server)
  QString ApplicationLanguageName = QStringLiteral("da");
  QString ApplicationName = QStringLiteral("Sorvani");
  QStringList gsSearchHistory;  // the find window's search texts since the start, the first one empty
  std::vector<MonthName> MonthNames;  // index 0 unused, 1 to 12
  bool LoggedOn = false;

  // Application set-up: connection strings, the application's settings by name, languages.
  QString AppConnectionString, DatabasesConnectionString, ApplicationsConnectionString;
  QString ConnectionString;  // the data database
  QVariantMap Settings;      // the application settings, each under its own name
  std::int32_t ApplicationLanguageId = 0;
  std::int16_t LanguageId = 0;
  QString LanguageName;

  // Session set-up: the current database and its folders, the user's settings, help files.
  QString DefaultDatabasePath, CurrentDatabaseName, CurrentDatabasePath, DocumentPath, AttachmentsPath,
      TemporaryDocumentsPath;
  bool LargeButtons = false, ShowTipOfTheDay = false, ShowToolTip = false, WarnBeforeDelete = false,
       ShowStartPage = false, FavoritesExpanded = false;
  std::int16_t StartPageActivitityPeriod = 0;
  QString HelpFile, WhatsNewFile, RegistrationScenarioFile;

  // Log-in.
  std::int32_t CurrentUser = 0;
  QString CurrentUserId, CurrentUserName;

  // The program model, index from 1 (slot 0 unused).
  std::vector<std::shared_ptr<ProgramGroup>> ProgramGroups;
  bool CurrentUserIsAdmin = false;

  // The one session of the process, in which every business object is created.
  std::unique_ptr<com::Session> session = std::make_unique<com::Session>();

  // An application setting by name (its zero value when it was never read).
  bool flag(const QString& name) const { return Settings.value(name).toBool(); }
  QVariant setting(const QString& name) const { return Settings.value(name); }
};

extern Globals G;

// The application's name as windows show it by default: the setting Name, else the name the
// program was started under.
QString applicationTitle();

// Back to the values of a process that has not started: for tests that run the start-up more
// than once in one process.
void resetGlobals();

// The running program's version: major, minor and revision, and the version comment.
int versionMajor();
int versionMinor();
int versionRevision();
QString versionComment();
// "major.minor.revision  (comment)", as the log-in window and the document component show it.
QString versionInfo();

}  // namespace TOV
