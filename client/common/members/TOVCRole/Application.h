// The members of TOVCRole.Application that programs call by name: each with the arguments it takes
// (properties are read and written). The component's test holds them against its meta-object.
#pragma once

#include <span>

#include "client/common/members/template.h"

namespace members::TOVCRole::Application {

inline constexpr char kProgId[] = "TOVCRole.Application";

// The members every application class offers.
using namespace members::application;
inline constexpr std::span<const Member> kShared = members::application::kAll;

inline constexpr Member Search{u"Search", 6};
inline constexpr Member SearchUserRelations{u"SearchUserRelations", 3};

inline constexpr Member kAll[] = {Search, SearchUserRelations};

inline constexpr ProgIdMembers kMembers{kProgId, kAll, kShared};

}  // namespace members::TOVCRole::Application
