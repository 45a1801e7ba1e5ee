// The members of TOVCDocument.Actions that programs call by name: each with the arguments it takes
// (properties are read and written). The component's test holds them against its meta-object.
#pragma once

#include <span>

#include "client/common/members/template.h"

namespace members::TOVCDocument::Actions {

inline constexpr char kProgId[] = "TOVCDocument.Actions";

// The members every collection offers.
using namespace members::collection;
inline constexpr std::span<const Member> kShared = members::collection::kAll;

inline constexpr Member Document{u"Document", kProperty};
inline constexpr Member ToString{u"ToString", kProperty};
inline constexpr Member Add{u"Add", 2};
inline constexpr Member View{u"View", 0};
inline constexpr Member Refresh{u"Refresh", 0};

inline constexpr Member kAll[] = {Document, ToString, Add, View, Refresh};

inline constexpr ProgIdMembers kMembers{kProgId, kAll, kShared};

}  // namespace members::TOVCDocument::Actions
