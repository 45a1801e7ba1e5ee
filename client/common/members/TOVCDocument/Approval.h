// The members of TOVCDocument.Approval that programs call by name: each with the arguments it takes
// (properties are read and written). The component's test holds them against its meta-object.
#pragma once

#include "client/common/members/member.h"

namespace members::TOVCDocument::Approval {

inline constexpr char kProgId[] = "TOVCDocument.Approval";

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
inline constexpr Member Approvals{u"Approvals", kProperty};
inline constexpr Member ModifiedBy{u"ModifiedBy", kProperty};
inline constexpr Member ApprovalEnabled{u"ApprovalEnabled", kProperty};
inline constexpr Member DocumentType{u"DocumentType", kProperty};
inline constexpr Member DoneDate{u"DoneDate", kProperty};
inline constexpr Member Modified{u"Modified", kProperty};
inline constexpr Member DoneBy{u"DoneBy", kProperty};
inline constexpr Member SystemApprover{u"SystemApprover", kProperty};
inline constexpr Member TOVUser{u"TOVUser", kProperty};
inline constexpr Member UserIsAdmin{u"UserIsAdmin", kProperty};
inline constexpr Member FolderName{u"FolderName", kProperty};
inline constexpr Member ApprovalUserEmail{u"ApprovalUserEmail", kProperty};
inline constexpr Member ApprovalUserNetWorkAccount{u"ApprovalUserNetWorkAccount", kProperty};
inline constexpr Member ApprovalUserName{u"ApprovalUserName", kProperty};
inline constexpr Member ApprovalUserId{u"ApprovalUserId", kProperty};
inline constexpr Member ApproveStatus{u"ApproveStatus", kProperty};
inline constexpr Member RespType{u"RespType", kProperty};
inline constexpr Member Role{u"Role", kProperty};
inline constexpr Member Comment{u"Comment", kProperty};
inline constexpr Member RejectedString{u"RejectedString", kProperty};
inline constexpr Member ApprovedString{u"ApprovedString", kProperty};
inline constexpr Member ApproveDoc{u"ApproveDoc", 1};
inline constexpr Member RejectDoc{u"RejectDoc", 0};
inline constexpr Member LastCheck{u"LastCheck", 1};
inline constexpr Member StopApproval{u"StopApproval", 0};
inline constexpr Member GetRecordset{u"GetRecordset", 0};

inline constexpr Member kAll[] = {TOVProperties, SeqNumber, ToString, ObjectId, Image, CurrentUserId,
    CurrentUserName, Viewer, LanguageId, LogOperations, ConnectionString, Enabled, Document, VersionInfo, Approvals,
    ModifiedBy, ApprovalEnabled, DocumentType, DoneDate, Modified, DoneBy, SystemApprover, TOVUser, UserIsAdmin,
    FolderName, ApprovalUserEmail, ApprovalUserNetWorkAccount, ApprovalUserName, ApprovalUserId, ApproveStatus,
    RespType, Role, Comment, RejectedString, ApprovedString, ApproveDoc, RejectDoc, LastCheck, StopApproval,
    GetRecordset};

}  // namespace members::TOVCDocument::Approval
