// The members of TOVCDataAnalysis.Folder that programs call by name: each with the arguments it takes
// (properties are read and written). The component's test holds them against its meta-object.
#pragma once

#include <span>

#include "client/common/members/template.h"

namespace members::TOVCDataAnalysis::Folder {

inline constexpr char kProgId[] = "TOVCDataAnalysis.Folder";

// The members every folder class offers.
using namespace members::folder;
inline constexpr std::span<const Member> kShared = members::folder::kAll;

inline constexpr Member FolderType{u"FolderType", kProperty};
inline constexpr Member GetForm{u"GetForm", 0};
inline constexpr Member GetDataStructure{u"GetDataStructure", 0};
inline constexpr Member GetAllButDraftRegistrations{u"GetAllButDraftRegistrations", 0};
inline constexpr Member GetValidRegistrations{u"GetValidRegistrations", 0};

inline constexpr Member kAll[] = {FolderType, GetForm, GetDataStructure, GetAllButDraftRegistrations,
    GetValidRegistrations};

inline constexpr ProgIdMembers kMembers{kProgId, kAll, kShared};

}  // namespace members::TOVCDataAnalysis::Folder
