// The members of TOVCQualification.Application that programs call by name: each with the arguments it takes
// (properties are read and written). The component's test holds them against its meta-object.
#pragma once

#include <span>

#include "client/common/members/template.h"

namespace members::TOVCQualification::Application {

inline constexpr char kProgId[] = "TOVCQualification.Application";

// The members every application class offers.
using namespace members::application;
inline constexpr std::span<const Member> kShared = members::application::kAll;

inline constexpr std::span<const Member> kAll{};  // none of its own

inline constexpr ProgIdMembers kMembers{kProgId, kAll, kShared};

}  // namespace members::TOVCQualification::Application
