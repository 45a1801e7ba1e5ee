// The members of TOVCRight.User that programs call by name: each with the arguments it takes
// (properties are read and written). The component's test holds them against its meta-object.
#pragma once

#include <span>

#include "client/common/members/template.h"

namespace members::TOVCRight::User {

inline constexpr char kProgId[] = "TOVCRight.User";

// The members every entry class offers.
using namespace members::entry;
inline constexpr std::span<const Member> kShared = members::entry::kAll;

inline constexpr Member Folder{u"Folder", kProperty};
inline constexpr Member TOVUser{u"TOVUser", kProperty};
inline constexpr Member Id{u"Id", kProperty};
inline constexpr Member Name{u"Name", kProperty};
inline constexpr Member Modified{u"Modified", kProperty};
inline constexpr Member Created{u"Created", kProperty};
inline constexpr Member ModifiedBy{u"ModifiedBy", kProperty};
inline constexpr Member CreatedBy{u"CreatedBy", kProperty};
inline constexpr Member Save{u"Save", 0};
inline constexpr Member Delete{u"Delete", 0};
inline constexpr Member GetRecordset{u"GetRecordset", 0};

inline constexpr Member kAll[] = {Folder, TOVUser, Id, Name, Modified, Created, ModifiedBy, CreatedBy, Save,
    Delete, GetRecordset};

inline constexpr ProgIdMembers kMembers{kProgId, kAll, kShared};

}  // namespace members::TOVCRight::User
