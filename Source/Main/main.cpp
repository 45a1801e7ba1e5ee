// The program tov: the start-up, then the main window's events until its last window closes.
#include <unistd.h>

#include "Source/Main/core/tov.h"
#include "Source/Main/program/tovapplication.h"
#include "Source/Main/program/startup.h"

int main(int argc, char** argv) {
  // The HTML editors run on Qt WebEngine, which shares its OpenGL contexts with the application's.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  // Chromium's sandbox refuses to start as root, and the program would end at the first HTML
  // editor: as root alone it runs without it; for every other user it stays on.
  if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  TOVApplication app(argc, argv);
  app.setQuitOnLastWindowClosed(true);
  const QStringList args = app.arguments().mid(1);
  TOV::StartOptions options;
  options.commandLine = args.join(u' ');
  if (TOV::Main(options) == TOV::StartResult::Ended) return 0;
  const int code = app.exec();
  TOV::closeMainWindow();
  return code;
}
