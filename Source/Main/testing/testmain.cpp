// The main of the desktop test programs: the tests run inside the program's own application
// object, whose last wall catches what a command lets escape.
#include <gtest/gtest.h>

#include "Source/Main/core/errorguard.h"

int main(int argc, char** argv) {
  TOVApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
