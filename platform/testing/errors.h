// The error a call raises, for tests that check the number of a com::Error.
#pragma once

#include <functional>

#include "platform/com/error.h"

namespace fixture {

// Runs f and gives the number of the com::Error it raises, 0 when it raises none.
inline int errorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const com::Error& e) {
    return e.number();
  }
  return 0;
}

}  // namespace fixture
