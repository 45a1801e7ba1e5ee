// Where the settings files are. By default the machine settings are Qt's system-scope INI
// file for "Orbenta Solutions"/"Sorvani", the counterpart of the registry key HKLM
// "Software\Orbenta Solutions\Sorvani", and the user settings its user-scope file. Tests and
// portable installations point both at a directory of their own.
#pragma once

#include <QString>

namespace settings {

// From now on the files lie below `dir`: DIR/system/Orbenta Solutions/Sorvani.ini and
// DIR/user/Orbenta Solutions/Sorvani.ini. An empty path goes back to the environment or the
// default. Applies to stores made afterwards; any thread may call it.
void setDirectory(const QString& dir);
// The directory given to setDirectory, else the environment variable SORVANI_SETTINGS_DIR,
// else empty (Qt's locations).
QString directory();

QString machineFile();
QString userFile();
// The machine settings file below `dir` (DIR/system/Orbenta Solutions/Sorvani.ini), as
// setDirectory(dir) would give it: an installation's own settings folder.
QString machineFileIn(const QString& dir);
// The owner-only file beside a values file that holds the values named "...password..."
// (Sorvani.ini -> Sorvani-passwords.ini).
QString passwordsFileOf(const QString& valuesFile);

}  // namespace settings
