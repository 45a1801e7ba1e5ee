// Module gUpgrade of the upgrade program: the run's state (the installation's folders and
// connection strings, the server log-in, the progress), its texts, and the upgrades of the
// system databases, the data databases with their release news and stored queries, and the
// registration export template.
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

// The installation folder (InstallDir, no closing "/") and what follows from it.
extern QString gsInstallDir;
extern QString gsApplFolder;  // <installation>/appl/
extern QString gsAppConnectionString;
extern QString gsDatabasesConnectionString;
extern QString gsApplicationsConnectionString;
extern QString gsTemplateDatabase;  // <installation>/resources/templates/jx_template.db
extern QString gsDataFolder;        // <installation>/data/
extern QString gsScriptFolder;      // <installation>/SQLScripts/
// The server engine's log-in, in server mode.
extern QString gsSQLServerName;
extern QString gsSQLServerUserName;
extern QString gsSQLServerUserPassword;
// The language offset of every text: 0, so that the Danish texts show.
extern std::int16_t giLanguageOffset;
extern std::int16_t giProgressMax;
extern std::int16_t giProgressStep;

// The text numbered iTextNo in the program's language (the English one where it has none).
QString gfuncGetText(std::int16_t iTextNo);
// Sets the folders and connection strings from the installation folder.
void gprocSetInstallation(const QString& installDir);

// What one step did: `ok` false when the database was not upgraded, with the reason in
// `problem`; `notes` are what the window lists besides (a catalogued database without a file).
struct StepResult {
  bool ok = true;
  QString problem;
  QStringList notes;
};

// The applications database (tovapplications) and the application database (tovappl).
StepResult gprocUpgradeApplicationsDatabase();
StepResult gprocUpgradeAppDatabase();
// The SQLite data database of the catalogued name: brought up to the schema (its tables,
// shipped rows and stored queries), then the release news. A name that is no database name of
// the system, or a file that is not such a database, is refused and left as it is; a missing
// file is noted (text 3) and nothing is made.
StepResult gprocUpgradeAccessDatabase(const QString& name);
// The same for a data database of either engine by its connection string.
StepResult gprocUpgradeDataDatabase(const QString& connectionString);
// The registration export template, when the installation has it.
StepResult gprocUpgradeTemplateDatabase();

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

}  // namespace gUpgrade
