// Module gUpgrade of the upgrade program: the run (the installation's folders and connection
// strings, the server log-in, the progress), which the progress window owns, the program's
// texts, and the upgrades of the system databases, the data databases with their release news
// and stored queries, and the registration export template. The module keeps no state of its
// own.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace ado {
class Connection;
}

namespace gUpgrade {

// The string table of the program (resources/text/jxupgrade).
inline const QString kTexts = QStringLiteral("jxupgrade");

// The language offset of every text: 0, so that the Danish texts show; the program sets no other.
inline constexpr std::int16_t giLanguageOffset = 0;

// One run of the program, owned by the progress window, which hands it to each step.
struct UpgradeRun {
  // The installation folder (InstallDir, no closing "/") and what follows from it.
  QString installDir;
  QString applFolder;  // <installation>/appl/
  QString appConnectionString;
  QString databasesConnectionString;
  QString applicationsConnectionString;
  QString templateDatabase;  // <installation>/resources/templates/jx_template.db
  QString dataFolder;        // <installation>/data/
  QString scriptFolder;      // <installation>/SQLScripts/
  // The server engine's log-in, in server mode.
  QString sqlServerName;
  QString sqlServerUserName;
  QString sqlServerUserPassword;
  // The progress bar's maximum, and the value it shows next.
  std::int16_t progressMax = 1;
  std::int16_t progressStep = 1;
};

// The text numbered iTextNo in the program's language (the English one where it has none).
QString gfuncGetText(std::int16_t iTextNo);
// Sets the run's folders and connection strings from the installation folder.
void gprocSetInstallation(UpgradeRun& run, const QString& installDir);

// What one step did: `ok` false when the database was not upgraded, with the reason in
// `problem`; `notes` are what the window lists besides (a catalogued database without a file).
struct StepResult {
  bool ok = true;
  QString problem;
  QStringList notes;
  // The run cannot go on: the window shows `problem` and the program ends (a script that the
  // server refused).
  bool fatal = false;
};

// The applications database (tovapplications) and the application database (tovappl).
StepResult gprocUpgradeApplicationsDatabase(const UpgradeRun& run);
StepResult gprocUpgradeAppDatabase(const UpgradeRun& run);
// The SQLite data database of the catalogued name: brought up to the schema (its tables,
// shipped rows and stored queries), then the release news. A name that is no database name of
// the system, or a file that is not such a database, is refused and left as it is; a missing
// file is noted (text 3) and nothing is made.
StepResult gprocUpgradeAccessDatabase(const UpgradeRun& run, const QString& name);
// The same for a data database of either engine by its connection string.
StepResult gprocUpgradeDataDatabase(const QString& connectionString);
// The registration export template, when the installation has it.
StepResult gprocUpgradeTemplateDatabase(const UpgradeRun& run);

// One release news item: any item of the same headline is replaced by this one, in one
// transaction (a failure leaves the old item). The dates are bound as dates. Raises the data
// layer's error.
void gprocWriteNewsItem(ado::Connection& c, const QString& headline, const QString& body, std::int16_t language,
                        const QDate& released, const QDate& expires, bool bSQLServer);
// The items of one release, in their order; each raises the first failure after trying every
// item of its release.
void gprocAddReleaseNews82(ado::Connection& c, bool bSQLServer);
void gprocAddReleaseNews83(ado::Connection& c, bool bSQLServer);
void gprocAddReleaseNews84(ado::Connection& c, bool bSQLServer);
void gprocAddReleaseNews85(ado::Connection& c, bool bSQLServer);
void gprocAddReleaseNews86(ado::Connection& c, bool bSQLServer);
void gprocAddReleaseNews87(ado::Connection& c, bool bSQLServer);
void gprocAddReleaseNews88(ado::Connection& c, bool bSQLServer);

// The headlines of the release news, in the order they are written.
QStringList gfuncReleaseNewsHeadlines();

// --- The server engine (PostgreSQL) ---

// The connection string of a database of the run's server, with the configuration's log-in.
QString gfuncServerConnectionString(const UpgradeRun& run, const QString& sDatabaseName);
// 1 when the configuration's server takes its log-in and is PostgreSQL 15 or newer, else 0 (an
// unreachable server, a refused log-in, an older release); `why` gets the reason of a 0.
std::uint8_t gfuncGetSQLServerVersion(const UpgradeRun& run, QString* why = nullptr);
// How a script ran.
struct ScriptRun {
  enum class Outcome { Ran, NotOpened, Failed };
  Outcome outcome = Outcome::Ran;
  QString message;  // the server's reason, without the script's text
  bool ok() const { return outcome == Outcome::Ran; }
};
// Runs the whole text as one command, all or nothing, on a connection of its own to the data
// database of that name (the server engine has no USE).
ScriptRun gfuncRunSQLScript(const UpgradeRun& run, const QString& sCommandText, const QString& sDatabaseName);
// The server data database of the catalogued name: brought up to the schema (tables, columns,
// keys, shipped rows, views), the release news, then the installation's scripts of views,
// functions and procedures (SQLScripts/), each with "%DatabaseName" filled in. A name that is
// no database name of the system, a database the server does not have, a script that cannot
// be read or a connection that does not open leave it not upgraded (`ok` false); a script that
// the server refuses ends the run (`fatal`).
StepResult gprocUpgradeSQLServerDatabase(const UpgradeRun& run, const QString& sDatabaseName);

}  // namespace gUpgrade
