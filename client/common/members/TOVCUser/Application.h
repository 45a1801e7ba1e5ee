// The members of TOVCUser.Application that programs call by name: each with the arguments it takes
// (properties are read and written). The component's test holds them against its meta-object.
#pragma once

#include "client/common/members/member.h"

namespace members::TOVCUser::Application {

inline constexpr char kProgId[] = "TOVCUser.Application";

inline constexpr Member ConnectionString{u"ConnectionString", kProperty};
inline constexpr Member AppConnectionString{u"AppConnectionString", kProperty};
inline constexpr Member DatabasesConnectionString{u"DatabasesConnectionString", kProperty};
inline constexpr Member ApplicationsConnectionString{u"ApplicationsConnectionString", kProperty};
inline constexpr Member DocumentPath{u"DocumentPath", kProperty};
inline constexpr Member CurrentUser{u"CurrentUser", kProperty};
inline constexpr Member CurrentUserId{u"CurrentUserId", kProperty};
inline constexpr Member CurrentUserName{u"CurrentUserName", kProperty};
inline constexpr Member LanguageId{u"LanguageId", kProperty};
inline constexpr Member LogOperations{u"LogOperations", kProperty};
inline constexpr Member SQLServer{u"SQLServer", kProperty};
inline constexpr Member Viewer{u"Viewer", kProperty};
inline constexpr Member Views{u"Views", kProperty};
inline constexpr Member CurrentView{u"CurrentView", kProperty};
inline constexpr Member ProgramFolder{u"ProgramFolder", kProperty};
inline constexpr Member Version{u"Version", kProperty};
inline constexpr Member CurrentDBName{u"CurrentDBName", kProperty};
inline constexpr Member ToString{u"ToString", kProperty};
inline constexpr Member ObjectId{u"ObjectId", kProperty};
inline constexpr Member Quit{u"Quit", 0};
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

inline constexpr Member kAll[] = {ConnectionString, AppConnectionString, DatabasesConnectionString,
    ApplicationsConnectionString, DocumentPath, CurrentUser, CurrentUserId, CurrentUserName, LanguageId,
    LogOperations, SQLServer, Viewer, Views, CurrentView, ProgramFolder, Version, CurrentDBName, ToString, ObjectId,
    Quit, GetNumberOfUsers, GetNumberOfEmployees, GetNumberOfFormerEmployees, Search, GetUserNameAndId,
    FindUserByIdAndName, GetAllUsers, FindUser, UserExists, AuthenticateUser};

}  // namespace members::TOVCUser::Application
