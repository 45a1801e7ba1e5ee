// The members of TOVCDocument.WorkflowStep that programs call by name: each with the arguments it takes
// (properties are read and written). The component's test holds them against its meta-object.
#pragma once

#include "client/common/members/member.h"

namespace members::TOVCDocument::WorkflowStep {

inline constexpr char kProgId[] = "TOVCDocument.WorkflowStep";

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

inline constexpr Member kAll[] = {TOVProperties, SeqNumber, ToString, ObjectId, Image, CurrentUserId,
    CurrentUserName, Viewer, LanguageId, LogOperations, ConnectionString, Enabled, Document, VersionInfo,
    Relationships, SQLServer, Appearance, RejectText, ApproveText, Description, ShowAll, ShowClosed, WorkflowSteps,
    Step, Name, Save, Delete, GetRecordset};

}  // namespace members::TOVCDocument::WorkflowStep
