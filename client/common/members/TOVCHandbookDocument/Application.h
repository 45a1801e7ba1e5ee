// The members of TOVCHandbookDocument.Application that programs call by name: each with the arguments it takes
// (properties are read and written). The component's test holds them against its meta-object.
#pragma once

#include <span>

#include "client/common/members/template.h"

namespace members::TOVCHandbookDocument::Application {

inline constexpr char kProgId[] = "TOVCHandbookDocument.Application";

// The members every application class offers.
using namespace members::application;
inline constexpr std::span<const Member> kShared = members::application::kAll;

inline constexpr Member RequiredReading{u"RequiredReading", kProperty};
inline constexpr Member GetValidView{u"GetValidView", 1};
inline constexpr Member Search{u"Search", 5};

inline constexpr Member kAll[] = {RequiredReading, GetValidView, Search};

inline constexpr ProgIdMembers kMembers{kProgId, kAll, kShared};

}  // namespace members::TOVCHandbookDocument::Application
