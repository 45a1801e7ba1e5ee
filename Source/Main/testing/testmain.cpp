// The main of the desktop test programs: the tests run inside the program's own application
// object, whose last wall catches what a command lets escape.
#include <gtest/gtest.h>
#include <unistd.h>

#include "Source/Main/grid/listloader.h"
#include "Source/Main/program/tovapplication.h"

int main(int argc, char** argv) {
  // Qt WebEngine shares its OpenGL contexts with the application's, so this comes before the
  // application object. Chromium's sandbox refuses to run as root; elsewhere it stays on.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  if (geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  TOVApplication app(argc, argv);
  // A window test reads a list and looks at it at once: lists are read whole before a click
  // returns. The tests of the load itself set their own wait.
  grid::ListLoader::setWait(-1);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
