// The set-up of the application, the session and the entry objects, and the authentication every
// log-in window uses. The start-up that runs them is the program's (program/startup.h).
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

#include "Source/Main/core/obj.h"
#include "platform/schema/schema.h"

namespace TOV {

// The program's locale for the session's language name ("da", "en-us" ...): the system's while its
// language is that one, else the language's own (day and month names, date forms).
void gprocApplyLanguageLocale(const QString& languageName);
void gprocLoadMonthNames();
void gprocSetupApplication(const QString& sApplicationName);
// Takes the application settings that `app` (TOVCApplication.Application, its ApplicationInfo
// read) holds as the running program's: its copies of them, and the module values of every
// entry object made at log-in, so that what a settings page saved is what works from now on.
void gprocApplySettings(const Obj& app);
// Fixes the current database, the user's settings, the data connection and the month names of the
// session's language (the log-on, written anew at a change of database). False when the
// chosen database cannot be used: the message has been shown and the session is unchanged;
// at the first log-in the program is then to end (endRequested()).
bool gprocSetupSession(const QString& sDatabaseName, bool bSetLanguage);
// The module's entry object with the session properties of the module set by name.
Obj gfuncCreateProgramApplication(const QString& sProgId, std::uint8_t bytProgramId);
// Tests the user id and password with the users component; with bSetupSession it makes the
// user current and sets the session up. A refusal shows its message and returns false.
bool gfuncAuthenticateUser(const QString& sUserId, const QString& sPassword, const QString& sDatabaseName,
                           bool bSetupSession);

// The connection string of a system database file in the folder applPath.
QString systemConnection(const QString& applPath, schema::Kind kind);
// The connection to that database on the configured server, with the configured account.
QString serverConnectionString(const QString& databaseName);
// A value of the active configuration ("" when it or the configuration is missing).
QString configValue(const QString& valueName);
// The connection string as the trace log may show it: without any password item.
QString loggableConnectionString(const QString& cs);

// A failure asks the program to end once the current dialog has closed (endRequested(), state.h).
void requestEnd();

}  // namespace TOV
