// The members of TOVCNews.NewsItem that programs call by name: each with the arguments it takes
// (properties are read and written). The component's test holds them against its meta-object.
#pragma once

#include <span>

#include "client/common/members/template.h"

namespace members::TOVCNews::NewsItem {

inline constexpr char kProgId[] = "TOVCNews.NewsItem";

// The members every entry class offers.
using namespace members::entry;
inline constexpr std::span<const Member> kShared = members::entry::kAll;

inline constexpr Member Folder{u"Folder", kProperty};
inline constexpr Member Priority{u"Priority", kProperty};
inline constexpr Member HeadLine{u"HeadLine", kProperty};
inline constexpr Member Name{u"Name", kProperty};
inline constexpr Member Modified{u"Modified", kProperty};
inline constexpr Member Created{u"Created", kProperty};
inline constexpr Member ModifiedBy{u"ModifiedBy", kProperty};
inline constexpr Member CreatedBy{u"CreatedBy", kProperty};
inline constexpr Member Description{u"Description", kProperty};
inline constexpr Member DescriptionText{u"DescriptionText", kProperty};
inline constexpr Member ReadDate{u"ReadDate", kProperty};
inline constexpr Member CurrentUser{u"CurrentUser", kProperty};
inline constexpr Member Relationships{u"Relationships", kProperty};
inline constexpr Member ReadByUser{u"ReadByUser", 0};
inline constexpr Member MarkAsRead{u"MarkAsRead", 0};
inline constexpr Member MarkAsUnread{u"MarkAsUnread", 0};
inline constexpr Member Save{u"Save", 0};
inline constexpr Member Delete{u"Delete", 0};
inline constexpr Member GetRecordset{u"GetRecordset", 0};

inline constexpr Member kAll[] = {Folder, Priority, HeadLine, Name, Modified, Created, ModifiedBy, CreatedBy,
    Description, DescriptionText, ReadDate, CurrentUser, Relationships, ReadByUser, MarkAsRead, MarkAsUnread, Save,
    Delete, GetRecordset};

inline constexpr ProgIdMembers kMembers{kProgId, kAll, kShared};

}  // namespace members::TOVCNews::NewsItem
