// The members of TOVCWordlist.Application that programs call by name: each with the arguments it takes
// (properties are read and written). The component's test holds them against its meta-object.
#pragma once

#include "client/common/members/member.h"

namespace members::TOVCWordlist::Application {

// Gives programs compile-time names for the members of TOVCWordlist.Application, with the ProgID
// beside them. The whole list is spelled out here, with no shared application group drawn in, so a
// member common to several application classes has its own constant in this namespace as well. The
// constants come first because kAll is built from them.
inline constexpr char kProgId[] = "TOVCWordlist.Application";

// The four connection strings are distinct properties, told apart only by their prefix, so a
// caller that picks the wrong one still compiles.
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
// The two methods start here. Quit takes nothing, so its count is 0, which is different from the
// kProperty mark on the members above.
inline constexpr Member Quit{u"Quit", 0};
// Takes six arguments, the same count that TOVCUser.Application and TOVCRole.Application give for
// their Search.
inline constexpr Member Search{u"Search", 6};

// Lists 16 properties and then 2 methods, 18 entries. The array takes its size from the list, so
// adding a name needs no count to be changed, but a constant not named here stays out of the
// table.
inline constexpr Member kAll[] = {ConnectionString, AppConnectionString, DatabasesConnectionString,
    ApplicationsConnectionString, DocumentPath, CurrentUser, CurrentUserId, CurrentUserName, LanguageId,
    LogOperations, SQLServer, Viewer, Views, CurrentView, ProgramFolder, Version, Quit, Search};

}  // namespace members::TOVCWordlist::Application
