// The members of TOVCRole.Roles that programs call by name: each with the arguments it takes
// (properties are read and written). The component's test holds them against its meta-object.
#pragma once

#include <span>

#include "client/common/members/template.h"

namespace members::TOVCRole::Roles {

inline constexpr char kProgId[] = "TOVCRole.Roles";

// The members every collection offers.
using namespace members::collection;
inline constexpr std::span<const Member> kShared = members::collection::kAll;

inline constexpr Member FindObject{u"FindObject", 1};

inline constexpr Member kAll[] = {FindObject};

inline constexpr ProgIdMembers kMembers{kProgId, kAll, kShared};

}  // namespace members::TOVCRole::Roles
