// The members of TOVCDataAnalysis.Registrations that programs call by name: each with the arguments it takes
// (properties are read and written). The component's test holds them against its meta-object.
#pragma once

#include <span>

#include "client/common/members/template.h"

namespace members::TOVCDataAnalysis::Registrations {

inline constexpr char kProgId[] = "TOVCDataAnalysis.Registrations";

// The members every collection offers.
using namespace members::collection;
inline constexpr std::span<const Member> kShared = members::collection::kAll;

inline constexpr Member View{u"View", 8};
inline constexpr Member FindObject{u"FindObject", 2};
inline constexpr Member Add{u"Add", 2};
inline constexpr Member Refresh{u"Refresh", 0};
inline constexpr Member GetUserIdAndName{u"GetUserIdAndName", 1};

inline constexpr Member kAll[] = {View, FindObject, Add, Refresh, GetUserIdAndName};

inline constexpr ProgIdMembers kMembers{kProgId, kAll, kShared};

}  // namespace members::TOVCDataAnalysis::Registrations
