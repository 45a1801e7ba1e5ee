// The members of TOVCNews.NewsItems that programs call by name: each with the arguments it takes
// (properties are read and written). The component's test holds them against its meta-object.
#pragma once

#include <span>

#include "client/common/members/template.h"

namespace members::TOVCNews::NewsItems {

inline constexpr char kProgId[] = "TOVCNews.NewsItems";

// The members every collection offers.
using namespace members::collection;
inline constexpr std::span<const Member> kShared = members::collection::kAll;

inline constexpr Member FindObject{u"FindObject", 1};
inline constexpr Member Add{u"Add", 1};
inline constexpr Member Refresh{u"Refresh", 0};
inline constexpr Member ViewAll{u"ViewAll", 3};
inline constexpr Member View{u"View", 1};
inline constexpr Member Search{u"Search", 2};

inline constexpr Member kAll[] = {FindObject, Add, Refresh, ViewAll, View, Search};

inline constexpr ProgIdMembers kMembers{kProgId, kAll, kShared};

}  // namespace members::TOVCNews::NewsItems
