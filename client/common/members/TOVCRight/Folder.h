// The members of TOVCRight.Folder that programs call by name: each with the arguments it takes
// (properties are read and written). The component's test holds them against its meta-object.
#pragma once

#include <span>

#include "client/common/members/template.h"

namespace members::TOVCRight::Folder {

inline constexpr char kProgId[] = "TOVCRight.Folder";

// The members every folder class offers.
using namespace members::folder;
inline constexpr std::span<const Member> kShared = members::folder::kAll;

inline constexpr Member Admin{u"Admin", kProperty};
inline constexpr Member RegistrationTesters{u"RegistrationTesters", kProperty};
inline constexpr Member Rights{u"Rights", kProperty};
inline constexpr Member Relationships{u"Relationships", kProperty};
inline constexpr Member Save{u"Save", 0};
inline constexpr Member Delete{u"Delete", 0};
inline constexpr Member GetUserRecordset{u"GetUserRecordset", 0};
inline constexpr Member Find{u"Find", 3};

inline constexpr Member kAll[] = {Admin, RegistrationTesters, Rights, Relationships, Save, Delete,
    GetUserRecordset, Find};

inline constexpr ProgIdMembers kMembers{kProgId, kAll, kShared};

}  // namespace members::TOVCRight::Folder
