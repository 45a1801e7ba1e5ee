// The members of TOVCRight.Right that programs call by name: each with the arguments it takes
// (properties are read and written). The component's test holds them against its meta-object.
#pragma once

#include <span>

#include "client/common/members/template.h"

namespace members::TOVCRight::Right {

inline constexpr char kProgId[] = "TOVCRight.Right";

// The members every entry class offers.
using namespace members::entry;
inline constexpr std::span<const Member> kShared = members::entry::kAll;

inline constexpr Member CurrentUser{u"CurrentUser", kProperty};
inline constexpr Member ModifiedBy{u"ModifiedBy", kProperty};
inline constexpr Member FolderName{u"FolderName", kProperty};
inline constexpr Member ModuleName{u"ModuleName", kProperty};
inline constexpr Member ModuleFolderName{u"ModuleFolderName", kProperty};
inline constexpr Member Folder{u"Folder", kProperty};
inline constexpr Member FolderOrNot{u"FolderOrNot", kProperty};
inline constexpr Member ObjectNo{u"ObjectNo", kProperty};
inline constexpr Member RightsType{u"RightsType", kProperty};
inline constexpr Member RightsTypeOld{u"RightsTypeOld", kProperty};
inline constexpr Member ParentRightsType{u"ParentRightsType", kProperty};
inline constexpr Member MaxChildRightsType{u"MaxChildRightsType", kProperty};
inline constexpr Member ModuleNo{u"ModuleNo", kProperty};
inline constexpr Member RightsTypeName{u"RightsTypeName", kProperty};
inline constexpr Member RightsTypeNameOld{u"RightsTypeNameOld", kProperty};
inline constexpr Member Save{u"Save", 0};

inline constexpr Member kAll[] = {CurrentUser, ModifiedBy, FolderName, ModuleName, ModuleFolderName, Folder,
    FolderOrNot, ObjectNo, RightsType, RightsTypeOld, ParentRightsType, MaxChildRightsType, ModuleNo,
    RightsTypeName, RightsTypeNameOld, Save};

inline constexpr ProgIdMembers kMembers{kProgId, kAll, kShared};

}  // namespace members::TOVCRight::Right
