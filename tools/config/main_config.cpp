// TOVConfig, the configuration utility: one window over the machine's configurations.
#include <QApplication>

#include "tools/config/frmconfig.h"
#include "tools/config/global.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QString programDir = QCoreApplication::applicationDirPath();
  GLOBAL::gprocUseInstallationSettings(GLOBAL::gfuncInstallationFolder(programDir));
  frmConfig window(programDir);
  window.exec();
  return 0;
}
