// One extraction run in a child process that the caller waits for no longer than the time
// limit. Internal to the extractors.
#pragma once

#include "platform/fulltext/collector.h"

#include <functional>

namespace fulltext::detail {

// Runs `read` in a forked child whose collector streams its text back through a pipe. When
// the limit passes, the child is killed and the text received by then is the result (TimedOut);
// when the child dies on its own, the same with Damaged. `read` must not throw.
Extraction readInChild(const std::function<void(TextCollector&)>& read, const Limits& limits);

}  // namespace fulltext::detail
