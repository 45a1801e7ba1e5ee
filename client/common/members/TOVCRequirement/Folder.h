// The members of TOVCRequirement.Folder that programs call by name: each with the arguments it takes
// (properties are read and written). The component's test holds them against its meta-object.
#pragma once

#include <span>

#include "client/common/members/template.h"

namespace members::TOVCRequirement::Folder {

inline constexpr char kProgId[] = "TOVCRequirement.Folder";

// The members every folder class offers.
using namespace members::folder;
inline constexpr std::span<const Member> kShared = members::folder::kAll;

inline constexpr Member Save{u"Save", 0};
inline constexpr Member Delete{u"Delete", 0};

inline constexpr Member kAll[] = {Save, Delete};

inline constexpr ProgIdMembers kMembers{kProgId, kAll, kShared};

}  // namespace members::TOVCRequirement::Folder
