// The members of TOVCRelationship.Relationships that programs call by name: each with the arguments it takes
// (properties are read and written). The component's test holds them against its meta-object.
#pragma once

#include "client/common/members/member.h"

namespace members::TOVCRelationship::Relationships {

inline constexpr char kProgId[] = "TOVCRelationship.Relationships";

inline constexpr Member CurrentUserId{u"CurrentUserId", kProperty};
inline constexpr Member CurrentUserName{u"CurrentUserName", kProperty};
inline constexpr Member AppConnectionString{u"AppConnectionString", kProperty};
inline constexpr Member Visible{u"Visible", kProperty};
inline constexpr Member Enabled{u"Enabled", kProperty};
inline constexpr Member ConnectionString{u"ConnectionString", kProperty};
inline constexpr Member Count{u"Count", kProperty};
inline constexpr Member ObjectId{u"ObjectId", kProperty};
inline constexpr Member Add{u"Add", 1};
inline constexpr Member Item{u"Item", 1};
inline constexpr Member Remove{u"Remove", 1};
inline constexpr Member NewEnum{u"NewEnum", 0};
inline constexpr Member Populate{u"Populate", 5};

inline constexpr Member kAll[] = {CurrentUserId, CurrentUserName, AppConnectionString, Visible, Enabled,
    ConnectionString, Count, ObjectId, Add, Item, Remove, NewEnum, Populate};

inline constexpr ProgIdMembers kMembers{kProgId, kAll};

}  // namespace members::TOVCRelationship::Relationships
