// The string-table text the list page's units show; a text the table lacks reads as empty and
// goes to the log.
#pragma once

#include <QString>

#include "Source/Main/core/errorguard.h"
#include "Source/Main/core/gfunc.h"
#include "platform/com/error.h"

namespace lists {

inline QString listText(int n) {
  try {
    return GFUNC::gfuncGetText(n);
  } catch (const com::Error& e) {
    GFUNC::gprocLogUnlessMissing(QStringLiteral("gfuncGetText"), e);
    return {};
  }
}

}  // namespace lists
