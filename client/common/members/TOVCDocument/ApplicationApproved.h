// The members of TOVCDocument.ApplicationApproved that programs call by name: each with the arguments it takes
// (properties are read and written). The component's test holds them against its meta-object.
#pragma once

#include <span>

#include "client/common/members/template.h"

namespace members::TOVCDocument::ApplicationApproved {

inline constexpr char kProgId[] = "TOVCDocument.ApplicationApproved";

// The members every application class offers.
using namespace members::application;
inline constexpr std::span<const Member> kShared = members::application::kAll;

inline constexpr Member NotifyWhenCommentAdded{u"NotifyWhenCommentAdded", kProperty};
inline constexpr Member NotifyWhenResponseAdded{u"NotifyWhenResponseAdded", kProperty};
inline constexpr Member Search{u"Search", 7};

inline constexpr Member kAll[] = {NotifyWhenCommentAdded, NotifyWhenResponseAdded, Search};

inline constexpr ProgIdMembers kMembers{kProgId, kAll, kShared};

}  // namespace members::TOVCDocument::ApplicationApproved
