// jx, the launcher: starts the active configuration's desktop client and ends. Its own
// command line is ignored.
#include <QApplication>

#include "tools/config/global.h"
#include "tools/config/launcher.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QString programDir = QCoreApplication::applicationDirPath();
  GLOBAL::gprocUseInstallationSettings(GLOBAL::gfuncInstallationFolder(programDir));
  return Launcher::Main(programDir);
}
