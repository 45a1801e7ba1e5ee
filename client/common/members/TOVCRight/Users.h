// The members of TOVCRight.Users that programs call by name: each with the arguments it takes
// (properties are read and written). The component's test holds them against its meta-object.
#pragma once

#include <span>

#include "client/common/members/template.h"

namespace members::TOVCRight::Users {

inline constexpr char kProgId[] = "TOVCRight.Users";

// The members every collection offers.
using namespace members::collection;
inline constexpr std::span<const Member> kShared = members::collection::kAll;

inline constexpr Member View{u"View", 1};
inline constexpr Member Add{u"Add", 1};
inline constexpr Member Refresh{u"Refresh", 0};

inline constexpr Member kAll[] = {View, Add, Refresh};

inline constexpr ProgIdMembers kMembers{kProgId, kAll, kShared};

}  // namespace members::TOVCRight::Users
