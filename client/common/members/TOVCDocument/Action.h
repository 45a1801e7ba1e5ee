// The members of TOVCDocument.Action that programs call by name: each with the arguments it takes
// (properties are read and written). The component's test holds them against its meta-object.
#pragma once

#include <span>

#include "client/common/members/template.h"

namespace members::TOVCDocument::Action {

inline constexpr char kProgId[] = "TOVCDocument.Action";

// The members every entry class offers.
using namespace members::entry;
inline constexpr std::span<const Member> kShared = members::entry::kAll;

inline constexpr Member Document{u"Document", kProperty};
inline constexpr Member VersionInfo{u"VersionInfo", kProperty};
inline constexpr Member Actions{u"Actions", kProperty};
inline constexpr Member Modified{u"Modified", kProperty};
inline constexpr Member ModifiedBy{u"ModifiedBy", kProperty};
inline constexpr Member ActionPosition{u"ActionPosition", kProperty};
inline constexpr Member Id{u"Id", kProperty};
inline constexpr Member Name{u"Name", kProperty};
inline constexpr Member ActionDate{u"ActionDate", kProperty};
inline constexpr Member RemindDate{u"RemindDate", kProperty};
inline constexpr Member Parent{u"Parent", kProperty};
inline constexpr Member Action{u"Action", kProperty};
inline constexpr Member ActionResp{u"ActionResp", kProperty};
inline constexpr Member HighImportance{u"HighImportance", kProperty};
inline constexpr Member Completed{u"Completed", kProperty};
inline constexpr Member Description{u"Description", kProperty};
inline constexpr Member DescriptionText{u"DescriptionText", kProperty};
inline constexpr Member Save{u"Save", 0};
inline constexpr Member Delete{u"Delete", 0};
inline constexpr Member GetRecordset{u"GetRecordset", 0};
inline constexpr Member GetUserRecordset{u"GetUserRecordset", 0};
inline constexpr Member IsRecurring{u"IsRecurring", 0};

inline constexpr Member kAll[] = {Document, VersionInfo, Actions, Modified, ModifiedBy, ActionPosition, Id, Name,
    ActionDate, RemindDate, Parent, Action, ActionResp, HighImportance, Completed, Description, DescriptionText,
    Save, Delete, GetRecordset, GetUserRecordset, IsRecurring};

inline constexpr ProgIdMembers kMembers{kProgId, kAll, kShared};

}  // namespace members::TOVCDocument::Action
