// JXUpgrade, the upgrade program: brings the active configuration's databases up to this
// release in one progress window. It takes no command line.
#include <QApplication>

#include "tools/config/global.h"
#include "tools/upgrade/frmprogress.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  GLOBAL::gprocUseInstallationSettings(GLOBAL::gfuncInstallationFolder(QCoreApplication::applicationDirPath()));
  return JXUpgrade::Main();
}
