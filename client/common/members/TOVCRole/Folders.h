// The members of TOVCRole.Folders that programs call by name: each with the arguments it takes
// (properties are read and written). The component's test holds them against its meta-object.
#pragma once

#include <span>

#include "client/common/members/template.h"

namespace members::TOVCRole::Folders {

inline constexpr char kProgId[] = "TOVCRole.Folders";

// The members every folders collection offers.
using namespace members::folders;
inline constexpr std::span<const Member> kShared = members::folders::kAll;

inline constexpr Member Refresh{u"Refresh", 0};

inline constexpr Member kAll[] = {Refresh};

inline constexpr ProgIdMembers kMembers{kProgId, kAll, kShared};

}  // namespace members::TOVCRole::Folders
