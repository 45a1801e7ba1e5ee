// The members of TOVCUser.Application that programs call by name: each with the arguments it takes
// (properties are read and written). The component's test holds them against its meta-object.
#pragma once

#include <span>

#include "client/common/members/template.h"

namespace members::TOVCUser::Application {

inline constexpr char kProgId[] = "TOVCUser.Application";

// The members every application class offers.
using namespace members::application;
inline constexpr std::span<const Member> kShared = members::application::kAll;

inline constexpr Member CurrentDBName{u"CurrentDBName", kProperty};
inline constexpr Member ToString{u"ToString", kProperty};
inline constexpr Member ObjectId{u"ObjectId", kProperty};
inline constexpr Member GetNumberOfUsers{u"GetNumberOfUsers", 0};
inline constexpr Member GetNumberOfEmployees{u"GetNumberOfEmployees", 0};
inline constexpr Member GetNumberOfFormerEmployees{u"GetNumberOfFormerEmployees", 0};
inline constexpr Member Search{u"Search", 6};
inline constexpr Member GetUserNameAndId{u"GetUserNameAndId", 1};
inline constexpr Member FindUserByIdAndName{u"FindUserByIdAndName", 2};
inline constexpr Member GetAllUsers{u"GetAllUsers", 0};
inline constexpr Member FindUser{u"FindUser", 1};
inline constexpr Member UserExists{u"UserExists", 1};
inline constexpr Member AuthenticateUser{u"AuthenticateUser", 2};

inline constexpr Member kAll[] = {CurrentDBName, ToString, ObjectId, GetNumberOfUsers, GetNumberOfEmployees,
    GetNumberOfFormerEmployees, Search, GetUserNameAndId, FindUserByIdAndName, GetAllUsers, FindUser, UserExists,
    AuthenticateUser};

inline constexpr ProgIdMembers kMembers{kProgId, kAll, kShared};

}  // namespace members::TOVCUser::Application
