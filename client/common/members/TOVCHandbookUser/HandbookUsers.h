// The members of TOVCHandbookUser.HandbookUsers that programs call by name: each with the arguments it takes
// (properties are read and written). The component's test holds them against its meta-object.
#pragma once

#include <span>

#include "client/common/members/template.h"

namespace members::TOVCHandbookUser::HandbookUsers {

inline constexpr char kProgId[] = "TOVCHandbookUser.HandbookUsers";

// The members every collection offers.
using namespace members::collection;
inline constexpr std::span<const Member> kShared = members::collection::kAll;

inline constexpr Member ConnectionString{u"ConnectionString", kProperty};
inline constexpr Member Add{u"Add", 2};
inline constexpr Member Refresh{u"Refresh", 0};

inline constexpr Member kAll[] = {ConnectionString, Add, Refresh};

inline constexpr ProgIdMembers kMembers{kProgId, kAll, kShared};

}  // namespace members::TOVCHandbookUser::HandbookUsers
