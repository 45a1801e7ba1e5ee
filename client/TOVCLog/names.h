// The words a log list shows for an entry's operation code and object type, in the session's
// language.
#pragma once

#include <QString>

#include "client/common/values.h"
#include "platform/com/variant.h"

namespace TOVCLog {

// Text 301 + the code. A text missing in the language is taken from English for that text alone;
// where no language has one (operation 32) the code itself is shown. Blank for a Null code.
QString operationName(const client::ClientValues& v, const com::Variant& operation);
// Text 219 "Registration folder" for the types 55 and 56, else text 200 + the type, with the
// same fallback (type 44 shows 44).
QString objectTypeName(const client::ClientValues& v, const com::Variant& objectType);

}  // namespace TOVCLog
