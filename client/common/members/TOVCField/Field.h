// The members of TOVCField.Field that programs call by name: each with the arguments it takes
// (properties are read and written). The component's test holds them against its meta-object.
#pragma once

#include <span>

#include "client/common/members/template.h"

namespace members::TOVCField::Field {

inline constexpr char kProgId[] = "TOVCField.Field";

// The members every entry class offers.
using namespace members::entry;
inline constexpr std::span<const Member> kShared = members::entry::kAll;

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

inline constexpr Member kAll[] = {Parent, ArrayIndex, Name, Field, FieldType, Modified, SystemField, Created,
    ModifiedBy, CreatedBy, Description, FieldAlreadyExists, Save, Delete, InUseBy, GetFieldRecordset, GetRecordset,
    GetSystemFields};

inline constexpr ProgIdMembers kMembers{kProgId, kAll, kShared};

}  // namespace members::TOVCField::Field
