// The members of TOVCPermission.Permission that programs call by name: each with the arguments it takes
// (properties are read and written). The component's test holds them against its meta-object.
#pragma once

#include "client/common/members/member.h"

namespace members::TOVCPermission::Permission {

inline constexpr char kProgId[] = "TOVCPermission.Permission";

inline constexpr Member CurrentUser{u"CurrentUser", kProperty};
inline constexpr Member ConnectionString{u"ConnectionString", kProperty};
inline constexpr Member ProgramFolder{u"ProgramFolder", kProperty};
inline constexpr Member Folder{u"Folder", kProperty};
inline constexpr Member IsMemberOfRegistrationTest{u"IsMemberOfRegistrationTest", 0};
inline constexpr Member GetPermissionForFolder{u"GetPermissionForFolder", 0};
inline constexpr Member GetPermission{u"GetPermission", 1};
inline constexpr Member IsAdmin{u"IsAdmin", 0};

inline constexpr Member kAll[] = {CurrentUser, ConnectionString, ProgramFolder, Folder, IsMemberOfRegistrationTest,
    GetPermissionForFolder, GetPermission, IsAdmin};

inline constexpr ProgIdMembers kMembers{kProgId, kAll};

}  // namespace members::TOVCPermission::Permission
