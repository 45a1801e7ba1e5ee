// The members of TOVCDataAnalysis.Application that programs call by name: each with the arguments it takes
// (properties are read and written). The component's test holds them against its meta-object.
#pragma once

#include <span>

#include "client/common/members/template.h"

namespace members::TOVCDataAnalysis::Application {

inline constexpr char kProgId[] = "TOVCDataAnalysis.Application";

// The members every application class offers.
using namespace members::application;
inline constexpr std::span<const Member> kShared = members::application::kAll;

// Besides the property every application has: the views of one data structure.
inline constexpr Member Views{u"Views", 3};
inline constexpr Member GetStatusText{u"GetStatusText", 1};

inline constexpr Member kAll[] = {Views, GetStatusText};

inline constexpr ProgIdMembers kMembers{kProgId, kAll, kShared};

}  // namespace members::TOVCDataAnalysis::Application
