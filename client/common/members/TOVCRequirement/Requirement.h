// The members of TOVCRequirement.Requirement that programs call by name: each with the arguments it takes
// (properties are read and written). The component's test holds them against its meta-object.
#pragma once

#include <span>

#include "client/common/members/template.h"

namespace members::TOVCRequirement::Requirement {

inline constexpr char kProgId[] = "TOVCRequirement.Requirement";

// The members every entry class offers.
using namespace members::entry;
inline constexpr std::span<const Member> kShared = members::entry::kAll;

inline constexpr Member Relationships{u"Relationships", kProperty};
inline constexpr Member Folder{u"Folder", kProperty};
inline constexpr Member Id{u"Id", kProperty};
inline constexpr Member Name{u"Name", kProperty};
inline constexpr Member Modified{u"Modified", kProperty};
inline constexpr Member Created{u"Created", kProperty};
inline constexpr Member ModifiedBy{u"ModifiedBy", kProperty};
inline constexpr Member CreatedBy{u"CreatedBy", kProperty};
inline constexpr Member Description{u"Description", kProperty};
inline constexpr Member Save{u"Save", 0};
inline constexpr Member Delete{u"Delete", 0};
inline constexpr Member GetRecordset{u"GetRecordset", 0};
inline constexpr Member Requirement{u"Requirement", kProperty};

inline constexpr Member kAll[] = {Relationships, Folder, Id, Name, Modified, Created, ModifiedBy, CreatedBy,
    Description, Save, Delete, GetRecordset, Requirement};

inline constexpr ProgIdMembers kMembers{kProgId, kAll, kShared};

}  // namespace members::TOVCRequirement::Requirement
