// The program's state, owned here for the whole process.
#include "Source/Main/program/programstate.h"

#include "Source/Main/core/program.h"

namespace TOV {

namespace {

ProgramState& owned() {
  static ProgramState state;
  return state;
}

// In place before anything of the program runs.
const bool gAttached = [] {
  StateOwner::writer();
  return true;
}();

}  // namespace

StateWriter StateOwner::writer() {
  StateWriter::attach(&owned());
  return StateWriter();
}

void StateOwner::reset() {
  owned() = ProgramState();
  StateWriter::attach(&owned());
}

}  // namespace TOV
