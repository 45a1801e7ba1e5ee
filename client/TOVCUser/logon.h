// How the log-on check passes a failure on. The desktop log-on tells a database it cannot reach
// (error 6) from a log-on the database server refused (error 326) by these numbers, so they stay;
// the original description travels with them, so that the real fault can be shown and logged.
#pragma once

#include "client/common/values.h"
#include "platform/com/error.h"

namespace TOVCUser {

// A business code with a text: vbObjectError + code with the component's text. A business code
// without a text (a refused database log-on, 3661): 326. A number from -262144 to 262143:
// vbObjectError + number. Anything else (a COM failure such as 0x80004005): 6.
com::Error logOnError(const client::ClientValues& v, const com::Error& e);

}  // namespace TOVCUser
