// Module Launcher of jx: starts the active configuration's desktop client, plainly or as the
// configured account, and ends at once; it never waits for the client.
#pragma once

#include <QString>
#include <functional>

namespace Launcher {

// The configuration's values the launcher reads, as text.
struct Values {
  QString uiNavigationStyle;
  QString altSystemDir;
  QString thisUser;
  QString runAsUserName;  // read only when thisUser is "1"
};

// What to start, and as whom.
struct Plan {
  QString program;        // the full path of the client
  QString workingFolder;  // the folder that holds it
  bool asOtherUser = false;
  QString account;  // run-as: the text after the first backslash of RunAsUserName
  QString domain;   // run-as: the text before it ("" without a backslash)
};

// The plan for the values: `tovold` for navigation style "2", else `tov`, from `ownFolder` or,
// when AltSystemDir is an installation folder that holds that program in its bin/ folder, from
// there. The file tests are given so that the choice can be worked out for any file system.
Plan gfuncPlan(const Values& values, const QString& ownFolder, const std::function<bool(const QString&)>& folderExists,
               const std::function<bool(const QString&)>& fileExists);

// An account name the launcher hands to sudo: letters, digits, ".", "_", "-" and "@", not
// beginning with "-", at most 256 characters.
bool gbfuncIsAccountName(const QString& account);

// The status of a run-as start that the system refused (an unknown account, or one that no
// sudo rule lets the current user start the program as): the logon failure of the design.
inline constexpr int kLogonFailure = 1326;

// Starts the plan without arguments and without a shell; the client runs on in a session of
// its own. Run-as goes through sudo without a password: `sudo -n -l -u ACCOUNT -- PROGRAM`
// tells whether a rule allows it (it runs nothing), then `sudo -n -u ACCOUNT -- PROGRAM`
// starts it. Returns 0 when the program was started, kLogonFailure for a refused account, or
// the system's error number.
int gfuncStart(const Plan& plan);

// The start procedure of jx for the program in programDir: reads the active configuration,
// starts the client, and shows a message when that failed. Returns the program's exit code.
int Main(const QString& programDir);

}  // namespace Launcher
