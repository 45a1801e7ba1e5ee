// The members that every class of one kind of the client template offers (the entry objects,
// the folders and the folder collections of all modules): the programs use these where they
// work on any module's object alike. Each ProgID's own header names them too.
#pragma once

#include "client/common/members/member.h"

namespace members {

// What every application class of the client template offers (18 ProgIDs).
namespace application {

inline constexpr Member Viewer{u"Viewer", kProperty};
inline constexpr Member LogOperations{u"LogOperations", kProperty};
inline constexpr Member SQLServer{u"SQLServer", kProperty};

}  // namespace application

// What every folder class of the client template offers (13 ProgIDs).
namespace folder {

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
inline constexpr Member ProgramFolder{u"ProgramFolder", kProperty};
inline constexpr Member Objects{u"Objects", kProperty};
inline constexpr Member Folders{u"Folders", kProperty};
inline constexpr Member Folder{u"Folder", kProperty};
inline constexpr Member Name{u"Name", kProperty};
inline constexpr Member Description{u"Description", kProperty};
inline constexpr Member Modified{u"Modified", kProperty};
inline constexpr Member Created{u"Created", kProperty};
inline constexpr Member ModifiedBy{u"ModifiedBy", kProperty};
inline constexpr Member CreatedBy{u"CreatedBy", kProperty};

}  // namespace folder

// What every folders class of the client template offers (13 ProgIDs).
namespace folders {

inline constexpr Member Folder{u"Folder", kProperty};
inline constexpr Member Count{u"Count", kProperty};
inline constexpr Member Item{u"Item", 1};
inline constexpr Member Find{u"Find", 1};
inline constexpr Member Remove{u"Remove", 1};
inline constexpr Member Clear{u"Clear", 0};
inline constexpr Member NewEnum{u"NewEnum", 0};

}  // namespace folders

}  // namespace members
