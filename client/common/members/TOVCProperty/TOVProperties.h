// The members of TOVCProperty.TOVProperties that programs call by name: each with the arguments it takes
// (properties are read and written). The component's test holds them against its meta-object.
#pragma once

#include "client/common/members/member.h"

namespace members::TOVCProperty::TOVProperties {

inline constexpr char kProgId[] = "TOVCProperty.TOVProperties";

inline constexpr Member Count{u"Count", kProperty};
inline constexpr Member PropertyExists{u"PropertyExists", 1};
inline constexpr Member Add{u"Add", 3};
inline constexpr Member Item{u"Item", 1};
inline constexpr Member Remove{u"Remove", 1};
inline constexpr Member NewEnum{u"NewEnum", 0};

inline constexpr Member kAll[] = {Count, PropertyExists, Add, Item, Remove, NewEnum};

inline constexpr ProgIdMembers kMembers{kProgId, kAll};

}  // namespace members::TOVCProperty::TOVProperties
