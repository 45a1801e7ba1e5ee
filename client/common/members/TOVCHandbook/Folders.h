// The members of TOVCHandbook.Folders that programs call by name: each with the arguments it takes
// (properties are read and written). The component's test holds them against its meta-object.
#pragma once

#include <span>

#include "client/common/members/template.h"

namespace members::TOVCHandbook::Folders {

inline constexpr char kProgId[] = "TOVCHandbook.Folders";

// The members every folders collection offers.
using namespace members::folders;
inline constexpr std::span<const Member> kShared = members::folders::kAll;

inline constexpr Member ViewDocumentHandbooks{u"ViewDocumentHandbooks", 1};
inline constexpr Member ViewUserHandbooks{u"ViewUserHandbooks", 1};
inline constexpr Member Add{u"Add", 1};
inline constexpr Member Refresh{u"Refresh", 0};

inline constexpr Member kAll[] = {ViewDocumentHandbooks, ViewUserHandbooks, Add, Refresh};

inline constexpr ProgIdMembers kMembers{kProgId, kAll, kShared};

}  // namespace members::TOVCHandbook::Folders
