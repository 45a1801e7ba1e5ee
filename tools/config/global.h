// Module GLOBAL of the configuration utility: the session that its configuration window owns
// (the values its windows hand each other), the texts in the utility's language, starting a
// program and waiting for it, the log-on test and the script runner on the database server, and
// the stored form of passwords. The module keeps no state of its own.
#pragma once

#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

#include "platform/text/languages.h"
#include "tools/config/api.h"

namespace GLOBAL {

// The two fixed titles of the utility's message boxes.
inline const QString kConfigurationTitle = QStringLiteral("Sorvani Configuration Utility");
inline const QString kWizardTitle = QStringLiteral("Sorvani Database Wizard");
// The string table of the utility (resources/text/tovconfig).
inline const QString kTexts = QStringLiteral("tovconfig");

// The root of every registry path: HKEY_LOCAL_MACHINE, the one root the store has.
inline constexpr API::RootKey ghRootKey = API::HKEY_LOCAL_MACHINE;

// The text numbered textNumber in the language of that offset (0 Danish, 5000 English, ...
// 25000 Spanish). A text missing in that language is the English one, for that text alone.
QString gfuncGetText(std::int32_t languageOffset, std::int32_t textNumber);
// The language offset a stored ConfigLanguage names; 5000 (English) when it is empty or not
// one of the six offsets.
std::int32_t gfuncLanguageOffsetOf(const QString& stored);

// One run of the utility, owned by the configuration window, which hands it to the dialogs it
// opens: what they show and where they work.
struct ConfigSession {
  // The language of every text the utility shows; saved as ConfigLanguage.
  std::int32_t languageOffset = text::English;
  // The installation folder, and its appl/ and SQLScripts/ folders (these two ending in "/").
  QString installationPath;
  QString applPath;
  QString sqlScriptsPath;
  // The registry path of the configuration the window shows.
  QString configurationKey;
  // The database server ("host" or "host:port") of the log-on test and the script runner.
  QString sqlServerName;
  // The system's own log-in on the server, as the Database tab shows it; the password dialog
  // changes its password.
  QString jxUserName;
  QString jxUserPassword;

  // The text numbered textNumber in the session's language.
  QString text(std::int32_t textNumber) const { return gfuncGetText(languageOffset, textNumber); }
};

// A log-in on the database server that a dialog was given (the administrator's, in the wizard).
struct ServerLogin {
  QString name;
  QString password;
};

// How a program started by gprocRunAndWait ended.
struct RunResult {
  enum class Outcome { NotStarted, Exited, TimedOut, Stopped };
  Outcome outcome = Outcome::NotStarted;
  int exitCode = 0;  // Exited: the exit code (128 + the signal for a program a signal ended)
  int error = 0;     // NotStarted: the system's error number
};
// Starts the program with its arguments (no shell) and returns when it has ended or when the
// time-out in seconds has passed (0: no time-out), or as soon as `stop` (when given) says so
// (Stopped). The window handles its events meanwhile. A program that runs past the time-out,
// or past a stop, keeps running, and is reaped once it ends.
RunResult gprocRunAndWait(const QString& program, const QStringList& arguments, int timeoutSeconds,
                          const std::function<bool()>& stop = {});

// Starts the program with its arguments (no shell; the program is looked up on PATH when it
// names no folder), in `workingFolder` when one is given and, with `ownSession`, in a session
// of its own. Returns 0 with the process id in `pid`, or the system's error number.
int gfuncSpawn(const QString& program, const QStringList& arguments, const QString& workingFolder, bool ownSession, qint64& pid);

// The database of the server that holds no data of the system, on which log-ins and databases
// are made.
inline const QString kMaintenanceDatabase = QStringLiteral("postgres");

// How an attempt on the server ended.
struct ServerOutcome {
  enum class Kind { Done, Refused, Unreachable, Failed };
  Kind kind = Kind::Done;
  QString message;  // the reason, as the user reads it: never a statement or a password
  bool ok() const { return kind == Kind::Done; }
};

// A server name the utility can use: a host name or address (letters, digits, ".", "-", "_")
// or a socket folder ("/..."), with ":" and a port of 1 to 65535 after it when the server does
// not listen on 5432.
bool gbfuncValidServerName(const QString& serverName);
// A log-in name the utility quotes into a script: 1 to 63 letters, digits and "_".
bool gbfuncValidLoginName(const QString& loginName);

// Whether a connection to the maintenance database of the session's server opens with the
// administrator's log-in. When the server cannot be reached, text 1080 is shown first; a
// server name that is none shows text 1738; any other failure returns false without a
// message.
bool gbfuncTestSQLServerLogon(const ConfigSession& session, const ServerLogin& admin);
// The same test without a message of its own.
ServerOutcome gfuncTestSQLServerLogon(const ConfigSession& session, const ServerLogin& admin);
// Runs the script on the database of the session's server (the maintenance database unless
// another is named) with the log-in given: the whole text as one command, or each of its
// statements by itself (schema::scripts::splitStatements). False after a message with the server's error (the
// text itself, which may hold passwords, is never shown).
bool gbfuncExecuteSQLScript(const ConfigSession& session, const QString& sql, const QString& loginName, const QString& password,
                            const QString& database = kMaintenanceDatabase, bool statementByStatement = false);
// The same run without a message of its own.
ServerOutcome gfuncExecuteSQLScript(const ConfigSession& session, const QString& sql, const QString& loginName, const QString& password,
                                    const QString& database = kMaintenanceDatabase, bool statementByStatement = false);
// The user-account script (TOVCreateUserAccount) filled in for the log-in `userName` and its
// new password: the name as an identifier, each password as its SCRAM-SHA-256 verifier made on
// a connection of the administrator given (NULL for an empty password: no password at all), so
// that no password stands in the text. Fails (Refused, Unreachable, Failed) when that connection
// does not open, or the name is not a valid log-in name.
ServerOutcome gfuncFillUserAccountScript(const ConfigSession& session, const QString& script, const QString& userName,
                                         const QString& password, const QString& oldPassword, const QString& adminName,
                                         const QString& adminPassword, QString& filled);

// The stored form of a password and back. Stored passwords live in the settings' owner-only
// passwords file, which is their protection; every program reads them as they are stored, so
// the stored form is the password itself.
QString gfuncScramblePassword(const QString& password);
QString gfuncUnscramblePassword(const QString& stored);

// The installation folder of a program's folder: the folder cut before a "/source/config" or
// "/bin" component, in any letter case.
QString gfuncInstallationFolder(const QString& programDir);
// Sets the session's installation folder and its appl/ and SQLScripts/ folders from the
// program's folder.
void gprocSetInstallationPaths(ConfigSession& session, const QString& programDir);
// An installation keeps its configuration in its own settings folder when it has one and the
// environment names no other (SORVANI_SETTINGS_DIR), as every program of the system does.
void gprocUseInstallationSettings(const QString& installationFolder);

// The user who runs the program ("" when it cannot be read).
QString gfuncCurrentUserName();

// A message box over the active window with an OK button.
void gprocMessage(const QString& text, const QString& title, QMessageBox::Icon icon = QMessageBox::Information);

}  // namespace GLOBAL
