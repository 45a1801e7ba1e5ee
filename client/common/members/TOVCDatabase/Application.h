// The members of TOVCDatabase.Application that programs call by name: each with the arguments it takes
// (properties are read and written). The component's test holds them against its meta-object.
#pragma once

#include <span>

#include "client/common/members/template.h"

namespace members::TOVCDatabase::Application {

inline constexpr char kProgId[] = "TOVCDatabase.Application";

// The members every application class offers.
using namespace members::application;
inline constexpr std::span<const Member> kShared = members::application::kAll;

inline constexpr Member CurrentDatabase{u"CurrentDatabase", kProperty};
inline constexpr Member DataPath{u"DataPath", kProperty};
inline constexpr Member Search{u"Search", 6};

inline constexpr Member kAll[] = {CurrentDatabase, DataPath, Search};

inline constexpr ProgIdMembers kMembers{kProgId, kAll, kShared};

}  // namespace members::TOVCDatabase::Application
