// The start-up of the desktop client (TOV::Main) and the set-up of the application, the session
// and the entry objects, and the authentication every log-in window uses.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

#include "Source/Main/core/obj.h"

class frmMain;

namespace TOV {

struct StartOptions {
  QString programDir;   // the running program's folder (empty: the executable's own)
  QString commandLine;  // the whole command-line text after the program name
};

enum class StartResult { MainWindowShown, Ended };

// Runs the start-up to the shown main window, or ends (log-in cancelled, a question answered
// No, a failure): the caller then leaves the process with no window left.
StartResult Main(const StartOptions& options = {});

// The version check against the copy whose folder is sSystemPath; false when the program must end.
bool checkVersion(const QString& sSystemPath);
void gprocLoadMonthNames();
void gprocSetupApplication(const QString& sApplicationName);
// Takes the application settings that `app` (TOVCApplication.Application, its ApplicationInfo
// read) holds as the running program's: its copies of them, and the module values of every
// entry object made at log-in, so that what a settings page saved is what works from now on.
void gprocApplySettings(const Obj& app);
// Fixes the current database, the user's settings and the data connection. False when the
// chosen database cannot be used: the message has been shown and the session is unchanged;
// at the first log-in the program is then to end (endRequested()).
bool gprocSetupSession(const QString& sDatabaseName, bool bSetLanguage);
// The module's entry object with the session properties of the module set by name.
Obj gfuncCreateProgramApplication(const QString& sProgId, std::uint8_t bytProgramId);
// Tests the user id and password with the users component; with bSetupSession it makes the
// user current and sets the session up. A refusal shows its message and returns false.
bool gfuncAuthenticateUser(const QString& sUserId, const QString& sPassword, const QString& sDatabaseName,
                           bool bSetupSession);

// The connection to that database on the configured server, with the configured account.
QString serverConnectionString(const QString& databaseName);
// A value of the active configuration ("" when it or the configuration is missing).
QString configValue(const QString& valueName);
// The connection string as the trace log may show it: without any password item.
QString loggableConnectionString(const QString& cs);

// Whether a failure has asked the program to end once the current dialog has closed.
bool endRequested();
void requestEnd();

// Logs the user off: the main window closes and the log-in window asks for the next user, as at
// start-up; cancelled, the program ends. Runs from the event loop, never inside a window's own
// command.
void gprocLogOff();

// The main window once the start-up has loaded it; null before and after.
frmMain* mainWindow();
void closeMainWindow();

}  // namespace TOV
