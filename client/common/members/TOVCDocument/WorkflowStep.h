// The members of TOVCDocument.WorkflowStep that programs call by name: each with the arguments it takes
// (properties are read and written). The component's test holds them against its meta-object.
#pragma once

#include <span>

#include "client/common/members/template.h"

namespace members::TOVCDocument::WorkflowStep {

inline constexpr char kProgId[] = "TOVCDocument.WorkflowStep";

// The members every entry class offers.
using namespace members::entry;
inline constexpr std::span<const Member> kShared = members::entry::kAll;

inline constexpr Member Document{u"Document", kProperty};
inline constexpr Member VersionInfo{u"VersionInfo", kProperty};
inline constexpr Member Relationships{u"Relationships", kProperty};
inline constexpr Member SQLServer{u"SQLServer", kProperty};
inline constexpr Member Appearance{u"Appearance", kProperty};
inline constexpr Member RejectText{u"RejectText", kProperty};
inline constexpr Member ApproveText{u"ApproveText", kProperty};
inline constexpr Member Description{u"Description", kProperty};
inline constexpr Member ShowAll{u"ShowAll", kProperty};
inline constexpr Member ShowClosed{u"ShowClosed", kProperty};
inline constexpr Member WorkflowSteps{u"WorkflowSteps", kProperty};
inline constexpr Member Step{u"Step", kProperty};
inline constexpr Member Name{u"Name", kProperty};
inline constexpr Member Save{u"Save", 0};
inline constexpr Member Delete{u"Delete", 0};
inline constexpr Member GetRecordset{u"GetRecordset", 0};

inline constexpr Member kAll[] = {Document, VersionInfo, Relationships, SQLServer, Appearance, RejectText,
    ApproveText, Description, ShowAll, ShowClosed, WorkflowSteps, Step, Name, Save, Delete, GetRecordset};

inline constexpr ProgIdMembers kMembers{kProgId, kAll, kShared};

}  // namespace members::TOVCDocument::WorkflowStep
