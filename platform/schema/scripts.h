// The script files of an installation's SQLScripts/ folder: the server engine's (PostgreSQL's)
// statements that make the system's own log-in and a data database, written from the schema
// description, so that a database the scripts make is the database createDatabase makes. The
// database wizard and the upgrade program fill in their placeholders and run them.
#pragma once

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace schema::scripts {

// The nine files, by name (each is <name>.sql).
inline constexpr const char* kCreateUserAccount = "TOVCreateUserAccount";
inline constexpr const char* kCreateUserAccount2005 = "TOVCreateUserAccountSQLServer2005";
inline constexpr const char* kCreateDatabase = "TOVCreateDatabase";
inline constexpr const char* kCreateTables = "TOVCreateTables";
inline constexpr const char* kCreateData = "TOVCreateData";
inline constexpr const char* kCreateViews = "TOVCreateViews";
inline constexpr const char* kCreateFunctions = "TOVCreateFunctions";
inline constexpr const char* kCreateProcedures = "TOVCreateProcedures";
inline constexpr const char* kSetDatabaseOptions = "TOVSetDatabaseOptions";

// The placeholders. Each stands where one SQL value goes and is replaced by that value already
// quoted for its place (quoteIdentifier, quoteLiteral): never inside quotes of the script.
//   TOVCreateUserAccount: %TOVUserName (an identifier), %TOVUserPassword (a literal: the
//     password's verifier, or NULL); %TOVOldUserPassword is not needed on this engine.
//   Every other file: %DatabaseName (an identifier), where the file needs it.
//   TOVCreateData: the wizard's text placeholders (%Documents ... %Booleans), and those of its
//   own below.
inline constexpr const char* kCreatedPlaceholder = "%TOVCreated";                  // a timestamp literal
inline constexpr const char* kFirstPasswordHashPlaceholder = "%TOVFirstPasswordHash";  // a literal
inline constexpr const char* kNewsLanguagePlaceholder = "%TOVNewsLanguage";        // a whole number
inline constexpr const char* kNewsBodyHtmlPlaceholder = "%TOVNewsBodyHTML";        // a literal of HTML

struct File {
  QString name;  // without ".sql"
  QString text;
};

// The nine files in the wizard's order (the user account, its 2005 twin, then the seven per
// database). Raises com::Error naming the fault when the description or its rows do not fit
// the placeholders (a text row that the wizard fills in is missing).
std::vector<File> serverScripts();
// Writes them into the folder (made when missing) as UTF-8 <name>.sql files, each replaced
// whole; returns the paths written. Raises com::Error (ado::err::ConnectionFailed) when a file
// cannot be written.
QStringList writeServerScripts(const QString& folder);

// Where a script runs: on the maintenance database "postgres" (the log-in, making, dropping and
// setting a database) or on a connection to the data database itself (no USE on this engine).
bool runsOnDataDatabase(const QString& scriptName);
// TOVCreateDatabase is run one statement at a time (a database is never made or dropped inside
// a transaction); every other file is run whole, as one command, all or nothing.
bool runsStatementByStatement(const QString& scriptName);

// The text with each placeholder replaced by its value, in one pass from the start: where
// several placeholders begin at one place the longest wins ("%Dates" before "%Date"), and a
// value put in is never searched again. Placeholders match with letter case.
QString replacePlaceholders(const QString& text, const std::vector<std::pair<QString, QString>>& values);

// A name as a PostgreSQL identifier in double quotes (inner quotes doubled), and a text as a
// string literal in single quotes (inner quotes doubled; the connections keep
// standard_conforming_strings on, so a backslash is a plain character).
QString quoteIdentifier(const QString& name);
QString quoteLiteral(const QString& text);

// The statements of a script, split at the semicolons that end them: not inside quotes, dollar
// quotes or comments. Statements that hold nothing but blanks and comments are left out.
QStringList splitStatements(const QString& script);

}  // namespace schema::scripts
