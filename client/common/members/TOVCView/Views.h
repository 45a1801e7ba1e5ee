// The members of TOVCView.Views that programs call by name: each with the arguments it takes
// (properties are read and written). The component's test holds them against its meta-object.
#pragma once

#include "client/common/members/member.h"

namespace members::TOVCView::Views {

inline constexpr char kProgId[] = "TOVCView.Views";

inline constexpr Member ConnectionString{u"ConnectionString", kProperty};
inline constexpr Member Count{u"Count", kProperty};
inline constexpr Member ProgramFolder{u"ProgramFolder", kProperty};
inline constexpr Member CurrentUser{u"CurrentUser", kProperty};
inline constexpr Member Add{u"Add", 1};
inline constexpr Member Item{u"Item", 1};
inline constexpr Member Remove{u"Remove", 1};
inline constexpr Member NewEnum{u"NewEnum", 0};
inline constexpr Member Populate{u"Populate", 5};

inline constexpr Member kAll[] = {ConnectionString, Count, ProgramFolder, CurrentUser, Add, Item, Remove, NewEnum,
    Populate};

inline constexpr ProgIdMembers kMembers{kProgId, kAll};

}  // namespace members::TOVCView::Views
