// The start-up of the desktop client (TOV::Main): it owns the main window of the logged-on user
// from the log-in to the log-off or the end of the program.
#pragma once

#include <QString>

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

// Logs the user off: the main window closes and the log-in window asks for the next user, as at
// start-up; cancelled, the program ends. Runs from the event loop, never inside a window's own
// command (the main window asks for it with its signal logOffRequested).
void gprocLogOff();

// Closes the main window, if one is open (the program's end).
void closeMainWindow();
// The main window the start-up showed (null before the log-in and after the log-off), for the
// program's own end and for the tests that drive it. No window reaches it: they speak to the
// main window through the CommandHost they were given.
frmMain* shownMainWindow();

}  // namespace TOV
