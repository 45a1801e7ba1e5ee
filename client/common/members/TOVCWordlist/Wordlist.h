// The members of TOVCWordlist.Wordlist that programs call by name: each with the arguments it takes
// (properties are read and written). The component's test holds them against its meta-object.
#pragma once

#include "client/common/members/member.h"

namespace members::TOVCWordlist::Wordlist {

// Gives programs compile-time names for the members of a single TOVCWordlist.Wordlist object, from
// its identity and change stamps to saving and deleting it. The list stands on its own: names such
// as Id, Name and Save are declared here rather than taken from a shared entry group. Whether a
// member is a property or a method is told by its second value, not by its name or place in the
// list.
inline constexpr char kProgId[] = "TOVCWordlist.Wordlist";

inline constexpr Member TOVProperties{u"TOVProperties", kProperty};
inline constexpr Member SeqNumber{u"SeqNumber", kProperty};
// Reads like a method name but is marked kProperty, so callers get it as a property instead of
// calling it.
inline constexpr Member ToString{u"ToString", kProperty};
inline constexpr Member ObjectId{u"ObjectId", kProperty};
inline constexpr Member Image{u"Image", kProperty};
inline constexpr Member CurrentUserId{u"CurrentUserId", kProperty};
inline constexpr Member CurrentUserName{u"CurrentUserName", kProperty};
inline constexpr Member Viewer{u"Viewer", kProperty};
inline constexpr Member LanguageId{u"LanguageId", kProperty};
inline constexpr Member LogOperations{u"LogOperations", kProperty};
inline constexpr Member ConnectionString{u"ConnectionString", kProperty};
inline constexpr Member Relationships{u"Relationships", kProperty};
inline constexpr Member Enabled{u"Enabled", kProperty};
// A plain Folder in this namespace, as in kAll below, means this constant and not the sibling
// namespace members::TOVCWordlist::Folder.
inline constexpr Member Folder{u"Folder", kProperty};
inline constexpr Member Id{u"Id", kProperty};
inline constexpr Member Name{u"Name", kProperty};
inline constexpr Member Modified{u"Modified", kProperty};
inline constexpr Member Created{u"Created", kProperty};
inline constexpr Member ModifiedBy{u"ModifiedBy", kProperty};
inline constexpr Member CreatedBy{u"CreatedBy", kProperty};
inline constexpr Member Description{u"Description", kProperty};
// Save, Delete and GetRecordset are the only methods here, and they take no arguments.
inline constexpr Member Save{u"Save", 0};
inline constexpr Member Delete{u"Delete", 0};
inline constexpr Member GetRecordset{u"GetRecordset", 0};
// A property although it stands after the methods, so code that needs the kind of a member must
// test for kProperty and not rely on the order.
inline constexpr Member AppConnectionString{u"AppConnectionString", kProperty};

// Keeps the order of the declarations: 21 properties, the 3 methods, then AppConnectionString, 25
// entries in all. A constant added above must be added here too, or a walk over the table does not
// see it.
inline constexpr Member kAll[] = {TOVProperties, SeqNumber, ToString, ObjectId, Image, CurrentUserId,
    CurrentUserName, Viewer, LanguageId, LogOperations, ConnectionString, Relationships, Enabled, Folder, Id, Name, Modified, Created, ModifiedBy, CreatedBy, Description, Save, Delete, GetRecordset, AppConnectionString};

}  // namespace members::TOVCWordlist::Wordlist
