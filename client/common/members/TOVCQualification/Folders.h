// The members of TOVCQualification.Folders that programs call by name: each with the arguments it takes
// (properties are read and written). The component's test holds them against its meta-object.
#pragma once

#include <span>

#include "client/common/members/template.h"

namespace members::TOVCQualification::Folders {

inline constexpr char kProgId[] = "TOVCQualification.Folders";

// The members every folders collection offers.
using namespace members::folders;
inline constexpr std::span<const Member> kShared = members::folders::kAll;

inline constexpr std::span<const Member> kAll{};  // none of its own

inline constexpr ProgIdMembers kMembers{kProgId, kAll, kShared};

}  // namespace members::TOVCQualification::Folders
