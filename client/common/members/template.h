// The members that every class of one kind of the client template offers (the application classes,
// the entry and folder objects, the collections of folders and of entries): each is named here
// once, and the headers of those classes take them over by a using-directive, naming only their own.
#pragma once

#include "client/common/members/member.h"

namespace members {

// What every application class of the client template offers (18 ProgIDs).
namespace application {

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
inline constexpr Member Quit{u"Quit", 0};

inline constexpr Member kAll[] = {ConnectionString, AppConnectionString, DatabasesConnectionString,
    ApplicationsConnectionString, DocumentPath, CurrentUser, CurrentUserId, CurrentUserName, LanguageId,
    LogOperations, SQLServer, Viewer, Views, CurrentView, ProgramFolder, Version, Quit};

}  // namespace application

// What every business object of the client template offers: each entry and each folder (35 ProgIDs).
namespace object {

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

inline constexpr Member kAll[] = {TOVProperties, SeqNumber, ToString, ObjectId, Image, CurrentUserId,
    CurrentUserName, Viewer, LanguageId, LogOperations, ConnectionString};

}  // namespace object

// What every entry class of the client template offers (20 ProgIDs): a business object's members
// and these.
namespace entry {

using namespace members::object;

inline constexpr Member Enabled{u"Enabled", kProperty};

inline constexpr Member kAll[] = {TOVProperties, SeqNumber, ToString, ObjectId, Image, CurrentUserId,
    CurrentUserName, Viewer, LanguageId, LogOperations, ConnectionString, Enabled};

}  // namespace entry

// What every folder class of the client template offers (15 ProgIDs): a business object's members
// and these.
namespace folder {

using namespace members::object;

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

inline constexpr Member kAll[] = {TOVProperties, SeqNumber, ToString, ObjectId, Image, CurrentUserId,
    CurrentUserName, Viewer, LanguageId, LogOperations, ConnectionString, ProgramFolder, Objects, Folders, Folder,
    Name, Description, Modified, Created, ModifiedBy, CreatedBy};

}  // namespace folder

// What every collection of the client template offers, of folders and of entries (35 ProgIDs).
namespace collection {

inline constexpr Member Folder{u"Folder", kProperty};
inline constexpr Member Count{u"Count", kProperty};
inline constexpr Member Item{u"Item", 1};
inline constexpr Member Find{u"Find", 1};
inline constexpr Member Remove{u"Remove", 1};
inline constexpr Member Clear{u"Clear", 0};
inline constexpr Member NewEnum{u"NewEnum", 0};
inline constexpr Member View{u"View", kOwnArguments};

inline constexpr Member kAll[] = {Folder, Count, Item, Find, Remove, Clear, NewEnum, View};

}  // namespace collection

// What every folders collection of the client template offers (15 ProgIDs): a collection's
// members and these.
namespace folders {

using namespace members::collection;

inline constexpr Member FindFolder{u"FindFolder", 1};
inline constexpr Member GetNewFolderName{u"GetNewFolderName", 1};

inline constexpr Member kAll[] = {Folder, Count, Item, Find, Remove, Clear, NewEnum, View, FindFolder,
    GetNewFolderName};

}  // namespace folders

// Members that most classes of a kind offer, not all, and that the programs call on whichever
// module's object they show: a class without one raises 438, which those callers are ready for
// (an approval is decided, never saved or deleted by itself; a log row has no name).
namespace most {

namespace entry {
inline constexpr Member Name{u"Name", kProperty};
inline constexpr Member Folder{u"Folder", kProperty};  // the folder that holds the entry
inline constexpr Member Save{u"Save", 0};
inline constexpr Member Delete{u"Delete", 0};
inline constexpr Member kAll[] = {Name, Folder, Save, Delete};
}  // namespace entry

namespace folder {
inline constexpr Member Save{u"Save", 0};
inline constexpr Member Delete{u"Delete", 0};
inline constexpr Member kAll[] = {Save, Delete};
}  // namespace folder

namespace collection {
inline constexpr Member Add{u"Add", 0};
inline constexpr Member kAll[] = {Add};
}  // namespace collection

// The entry objects of the modules the find window searches (their arguments differ).
namespace application {
inline constexpr Member Search{u"Search", kOwnArguments};
inline constexpr Member kAll[] = {Search};
}  // namespace application

namespace folders {
inline constexpr Member Add{u"Add", 1};  // named apart from its siblings
inline constexpr Member kAll[] = {Add};
}  // namespace folders

}  // namespace most

}  // namespace members
