// The members of TOVCUser.User that programs call by name: each with the arguments it takes
// (properties are read and written). The component's test holds them against its meta-object.
#pragma once

#include <span>

#include "client/common/members/template.h"

namespace members::TOVCUser::User {

// Lets a program name a TOVCUser.User member through a compile-time constant, so a misspelt
// constant fails to compile instead of failing in a late-bound call. The constants pair a UTF-16
// name with an argument count or kProperty, and kAll gathers them for code that walks the list.
// kMembers then ties kProgId, kAll and the shared entry list together as the row that all.h puts
// in its table. A new member needs both its own constant and a place in kAll.
inline constexpr char kProgId[] = "TOVCUser.User";

// The members every entry class offers.
using namespace members::entry;
// Written in full because this namespace later declares its own kAll. The span only points at the
// shared array; it has static storage, so the span stays valid for the whole run.
inline constexpr std::span<const Member> kShared = members::entry::kAll;

// From here to NotificationString the second value is kProperty, which marks a member that is read
// and written rather than called. It is not the same as 0, which marks a method without arguments,
// such as Save.
inline constexpr Member Handbooks{u"Handbooks", kProperty};
inline constexpr Member PictureChanged{u"PictureChanged", kProperty};
inline constexpr Member Relationships{u"Relationships", kProperty};
// A plain Folder inside this namespace means this constant, not the sibling namespace
// members::TOVCUser::Folder that all.h uses.
inline constexpr Member Folder{u"Folder", kProperty};
inline constexpr Member PictureFileName{u"PictureFileName", kProperty};
inline constexpr Member Id{u"Id", kProperty};
inline constexpr Member Name{u"Name", kProperty};
inline constexpr Member Modified{u"Modified", kProperty};
inline constexpr Member Created{u"Created", kProperty};
inline constexpr Member ModifiedBy{u"ModifiedBy", kProperty};
inline constexpr Member CreatedBy{u"CreatedBy", kProperty};
inline constexpr Member Description{u"Description", kProperty};
inline constexpr Member PictureExt{u"PictureExt", kProperty};
// The capital W belongs to the name, in the constant and the string alike, and PassWordDate
// follows the same spelling.
inline constexpr Member PassWord{u"PassWord", kProperty};
inline constexpr Member PassWordDate{u"PassWordDate", kProperty};
inline constexpr Member Address{u"Address", kProperty};
inline constexpr Member CPR{u"CPR", kProperty};
inline constexpr Member Phone{u"Phone", kProperty};
inline constexpr Member MobilePhone{u"MobilePhone", kProperty};
inline constexpr Member Contact{u"Contact", kProperty};
inline constexpr Member Email{u"Email", kProperty};
inline constexpr Member PrivateEmail{u"PrivateEmail", kProperty};
inline constexpr Member WebAddress{u"WebAddress", kProperty};
inline constexpr Member BirthDate{u"BirthDate", kProperty};
inline constexpr Member HireDate{u"HireDate", kProperty};
inline constexpr Member EndDate{u"EndDate", kProperty};
inline constexpr Member EmployeeOrNot{u"EmployeeOrNot", kProperty};
inline constexpr Member MaleOrNot{u"MaleOrNot", kProperty};
inline constexpr Member Status{u"Status", kProperty};
inline constexpr Member StatusFolder{u"StatusFolder", kProperty};
inline constexpr Member NotificationString{u"NotificationString", kProperty};
// From here on the second value is the number of arguments of a method: 0 here, 1 for FolderPath,
// 12 for MailRegistrationUser.
inline constexpr Member Save{u"Save", 0};
inline constexpr Member Delete{u"Delete", 0};
inline constexpr Member GetRecordset{u"GetRecordset", 0};
inline constexpr Member FolderPath{u"FolderPath", 1};
inline constexpr Member SavePicture{u"SavePicture", 1};
// A separate member from the Handbooks property: this one is called, with no arguments, while
// Handbooks is read and written.
inline constexpr Member GetHandbooks{u"GetHandbooks", 0};
inline constexpr Member MailRegistrationUser{u"MailRegistrationUser", 12};

// Holds the 31 properties and then the 7 methods, 38 in all. A name without a constant above does
// not compile, but a constant left out of this list does, and a walk over kAll would then miss
// that member.
inline constexpr Member kAll[] = {Handbooks, PictureChanged, Relationships, Folder, PictureFileName, Id, Name,
    Modified, Created, ModifiedBy, CreatedBy, Description, PictureExt, PassWord, PassWordDate, Address, CPR, Phone,
    MobilePhone, Contact, Email, PrivateEmail, WebAddress, BirthDate, HireDate, EndDate, EmployeeOrNot, MaleOrNot,
    Status, StatusFolder, NotificationString, Save, Delete, GetRecordset, FolderPath, SavePicture, GetHandbooks,
    MailRegistrationUser};

// The plain kAll is the table just above: a name declared in this namespace hides the one that the
// using directive brings in from members::entry. The shared list goes in separately as kShared.
inline constexpr ProgIdMembers kMembers{kProgId, kAll, kShared};

}  // namespace members::TOVCUser::User
