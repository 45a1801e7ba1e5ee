// The error raised by interface members that a later piece of work builds.
#pragma once

#include "platform/com/error.h"

namespace server {

// Raises VB's error 445 ("Object doesn't support this action") naming the member, e.g.
// notImplemented("TOVSDocument.Document", "StopApproval").
[[noreturn]] void notImplemented(const char* className, const char* member);

}  // namespace server
