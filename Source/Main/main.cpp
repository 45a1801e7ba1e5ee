// The program tov: the start-up, then the main window's events until its last window closes.
#include "Source/Main/core/errorguard.h"
#include "Source/Main/core/tov.h"

int main(int argc, char** argv) {
  // The HTML editors run on Qt WebEngine, which shares its OpenGL contexts with the application's.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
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
