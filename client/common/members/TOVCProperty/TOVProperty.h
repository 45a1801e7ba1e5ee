// The members of a property of TOVCProperty.TOVProperties (the bag's Add and Item return it; it has
// no ProgID of its own) that programs call by name. The members test holds them against a bag's item.
#pragma once

#include "client/common/members/member.h"

namespace members::TOVCProperty::TOVProperty {

inline constexpr Member Key{u"Key", kProperty};
inline constexpr Member TovType{u"TovType", kProperty};
inline constexpr Member ReadOnly{u"ReadOnly", kProperty};
inline constexpr Member UserDefined{u"UserDefined", kProperty};
inline constexpr Member DefinedSize{u"DefinedSize", kProperty};
inline constexpr Member BeforeValue{u"BeforeValue", kProperty};
inline constexpr Member Value{u"Value", kProperty};
inline constexpr Member GetValue{u"GetValue", 1};

inline constexpr Member kAll[] = {Key, TovType, ReadOnly, UserDefined, DefinedSize, BeforeValue, Value, GetValue};

}  // namespace members::TOVCProperty::TOVProperty
