// The cap on the first list statement of a folder, per thread.
#include "platform/ado/firstrows.h"

namespace ado {

namespace {
thread_local FirstRows* gCurrent = nullptr;
}

FirstRows::FirstRows(std::int32_t folder, int rows) : outer_(gCurrent), folder_(folder), rows_(rows) { gCurrent = this; }

FirstRows::~FirstRows() { gCurrent = outer_; }

int FirstRows::take(std::int32_t folder) {
  FirstRows* cap = gCurrent;
  if (!cap || cap->taken_ || cap->folder_ != folder || cap->rows_ <= 0) return 0;
  cap->taken_ = cap->running_ = true;
  return cap->rows_;
}

bool FirstRows::ofWholeList(int rows) {
  FirstRows* cap = gCurrent;
  if (!cap || !cap->running_ || cap->rows_ != rows) return false;
  cap->running_ = false;
  return true;
}

}  // namespace ado
