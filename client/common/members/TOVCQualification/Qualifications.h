// The members of TOVCQualification.Qualifications that programs call by name: each with the arguments it takes
// (properties are read and written). The component's test holds them against its meta-object.
#pragma once

#include <span>

#include "client/common/members/template.h"

namespace members::TOVCQualification::Qualifications {

inline constexpr char kProgId[] = "TOVCQualification.Qualifications";

// The members every collection offers.
using namespace members::collection;
inline constexpr std::span<const Member> kShared = members::collection::kAll;

inline constexpr Member FindObject{u"FindObject", 1};

inline constexpr Member kAll[] = {FindObject};

inline constexpr ProgIdMembers kMembers{kProgId, kAll, kShared};

}  // namespace members::TOVCQualification::Qualifications
