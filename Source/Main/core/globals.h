// The program's version and name. Its state (folders, the logged-on user, the settings) is in
// core/state.h.
#pragma once

#include <QString>
#include "Source/Main/core/state.h"

namespace TOV {

// The application's name as windows show it by default: the setting Name, else the name the
// program was started under.
QString applicationTitle();

// The running program's version: major, minor and revision, and the version comment.
int versionMajor();
int versionMinor();
int versionRevision();
QString versionComment();
// "major.minor.revision  (comment)", as the log-in window and the document component show it.
QString versionInfo();

}  // namespace TOV
