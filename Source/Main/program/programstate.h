// The owner of the program's state (core/state.h): one `ProgramState` for the process, put in
// place when the program's library loads. The start-up writes it through `StateOwner::writer()`;
// the tests' fixture does the same to set up the state a test starts from. No window reaches it:
// the windows sit below this layer.
#pragma once

#include "Source/Main/core/state.h"

namespace TOV {

struct StateOwner {
  // The right to write the state, for the start-up, the log-off and the tests.
  static StateWriter writer();
  // Back to the state of a process that has not started: for tests that run the start-up more
  // than once in one process.
  static void reset();
};

}  // namespace TOV
