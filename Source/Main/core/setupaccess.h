// The set-up's right to write the program's state (core/state.h). Included only by the set-up
// procedures, core/tov.cpp and core/gproc.cpp; testing/check-layers.sh refuses it anywhere else.
#pragma once

#include "Source/Main/core/state.h"

namespace TOV {

struct SetUpAccess {
  static StateWriter writer() { return StateWriter(); }
};

}  // namespace TOV
