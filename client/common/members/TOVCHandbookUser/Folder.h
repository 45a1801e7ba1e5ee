// The members of TOVCHandbookUser.Folder that programs call by name: each with the arguments it takes
// (properties are read and written). The component's test holds them against its meta-object.
#pragma once

#include <span>

#include "client/common/members/template.h"

namespace members::TOVCHandbookUser::Folder {

inline constexpr char kProgId[] = "TOVCHandbookUser.Folder";

// The members every folder class offers.
using namespace members::folder;
inline constexpr std::span<const Member> kShared = members::folder::kAll;

inline constexpr Member Master{u"Master", kProperty};
inline constexpr Member Relationships{u"Relationships", kProperty};
inline constexpr Member NotificationString{u"NotificationString", kProperty};
inline constexpr Member ShowOnlyThisRelation{u"ShowOnlyThisRelation", kProperty};
inline constexpr Member Save{u"Save", 0};
inline constexpr Member Delete{u"Delete", 0};
inline constexpr Member EmptyFolder{u"EmptyFolder", 0};

inline constexpr Member kAll[] = {Master, Relationships, NotificationString, ShowOnlyThisRelation, Save, Delete,
    EmptyFolder};

inline constexpr ProgIdMembers kMembers{kProgId, kAll, kShared};

}  // namespace members::TOVCHandbookUser::Folder
