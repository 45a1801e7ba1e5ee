// JXUpgrade, the upgrade program: brings the active configuration's databases up to this
// release in one progress window. It takes no command line.
#include <QApplication>

#include "tools/upgrade/frmprogress.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  JXUpgrade::gprocTakeInstallation(QCoreApplication::applicationDirPath());
  return JXUpgrade::Main();
}
