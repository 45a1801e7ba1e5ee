// The members of TOVCRight.Right that programs call by name: each with the arguments it takes
// (properties are read and written). The component's test holds them against its meta-object.
#pragma once

#include "client/common/members/member.h"

namespace members::TOVCRight::Right {

inline constexpr char kProgId[] = "TOVCRight.Right";

inline constexpr Member TOVProperties{u"TOVProperties", kProperty};
inline constexpr Member SeqNumber{u"SeqNumber", kProperty};
inline constexpr Member ToString{u"ToString", kProperty};
inline constexpr Member ObjectId{u"ObjectId", kProperty};
inline constexpr Member Image{u"Image", kProperty};
inline constexpr Member CurrentUserId{u"CurrentUserId", kProperty};
inline constexpr Member CurrentUserName{u"CurrentUserName", kProperty};
inline constexpr Member Viewer{u"Viewer", kProperty};
inline constexpr Member LanguageId{u"LanguageId", kProperty};
inline constexpr Member LogOperations{u"LogOperations", kProperty};
inline constexpr Member ConnectionString{u"ConnectionString", kProperty};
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
inline constexpr Member Enabled{u"Enabled", kProperty};
inline constexpr Member Save{u"Save", 0};

inline constexpr Member kAll[] = {TOVProperties, SeqNumber, ToString, ObjectId, Image, CurrentUserId,
    CurrentUserName, Viewer, LanguageId, LogOperations, ConnectionString, CurrentUser, ModifiedBy, FolderName,
    ModuleName, ModuleFolderName, Folder, FolderOrNot, ObjectNo, RightsType, RightsTypeOld, ParentRightsType,
    MaxChildRightsType, ModuleNo, RightsTypeName, RightsTypeNameOld, Enabled, Save};

}  // namespace members::TOVCRight::Right
