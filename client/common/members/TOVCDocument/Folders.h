// The members of TOVCDocument.Folders that programs call by name: each with the arguments it takes
// (properties are read and written). The component's test holds them against its meta-object.
#pragma once

#include <span>

#include "client/common/members/template.h"

namespace members::TOVCDocument::Folders {

inline constexpr char kProgId[] = "TOVCDocument.Folders";

// The members every folders collection offers.
using namespace members::folders;
inline constexpr std::span<const Member> kShared = members::folders::kAll;

inline constexpr Member View{u"View", 1};
inline constexpr Member Refresh{u"Refresh", 0};
inline constexpr Member GetRegistrationFolder{u"GetRegistrationFolder", 1};
inline constexpr Member Add{u"Add", 1};

inline constexpr Member kAll[] = {View, Refresh, GetRegistrationFolder, Add};

inline constexpr ProgIdMembers kMembers{kProgId, kAll, kShared};

}  // namespace members::TOVCDocument::Folders
