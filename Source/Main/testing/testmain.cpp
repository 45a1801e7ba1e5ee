// The main of the desktop test programs: the tests run inside a QApplication.
#include <QApplication>
#include <gtest/gtest.h>

#include "Source/Main/lists/listloader.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // A window test reads a list and looks at it at once: lists are read whole before a click
  // returns. The tests of the load itself set their own wait.
  lists::ListLoader::setWait(-1);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
