// The members of TOVCField.Field that programs call by name: each with the arguments it takes
// (properties are read and written). The component's test holds them against its meta-object.
#pragma once

#include "client/common/members/member.h"

namespace members::TOVCField::Field {

inline constexpr char kProgId[] = "TOVCField.Field";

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
inline constexpr Member Enabled{u"Enabled", kProperty};
inline constexpr Member Parent{u"Parent", kProperty};
inline constexpr Member ArrayIndex{u"ArrayIndex", kProperty};
inline constexpr Member Name{u"Name", kProperty};
inline constexpr Member Field{u"Field", kProperty};
inline constexpr Member FieldType{u"FieldType", kProperty};
inline constexpr Member Modified{u"Modified", kProperty};
inline constexpr Member SystemField{u"SystemField", kProperty};
inline constexpr Member Created{u"Created", kProperty};
inline constexpr Member ModifiedBy{u"ModifiedBy", kProperty};
inline constexpr Member CreatedBy{u"CreatedBy", kProperty};
inline constexpr Member Description{u"Description", kProperty};
inline constexpr Member FieldAlreadyExists{u"FieldAlreadyExists", 2};
inline constexpr Member Save{u"Save", 1};
inline constexpr Member Delete{u"Delete", 0};
inline constexpr Member InUseBy{u"InUseBy", 0};
inline constexpr Member GetFieldRecordset{u"GetFieldRecordset", 1};
inline constexpr Member GetRecordset{u"GetRecordset", 0};
inline constexpr Member GetSystemFields{u"GetSystemFields", 0};

inline constexpr Member kAll[] = {TOVProperties, SeqNumber, ToString, ObjectId, Image, CurrentUserId,
    CurrentUserName, Viewer, LanguageId, LogOperations, ConnectionString, Enabled, Parent, ArrayIndex, Name, Field,
    FieldType, Modified, SystemField, Created, ModifiedBy, CreatedBy, Description, FieldAlreadyExists, Save, Delete,
    InUseBy, GetFieldRecordset, GetRecordset, GetSystemFields};

}  // namespace members::TOVCField::Field
