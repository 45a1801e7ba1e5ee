// The members of TOVCDocument.Approval that programs call by name: each with the arguments it takes
// (properties are read and written). The component's test holds them against its meta-object.
#pragma once

#include <span>

#include "client/common/members/template.h"

namespace members::TOVCDocument::Approval {

inline constexpr char kProgId[] = "TOVCDocument.Approval";

// The members every entry class offers.
using namespace members::entry;
inline constexpr std::span<const Member> kShared = members::entry::kAll;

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

inline constexpr Member kAll[] = {Document, VersionInfo, Approvals, ModifiedBy, ApprovalEnabled, DocumentType,
    DoneDate, Modified, DoneBy, SystemApprover, TOVUser, UserIsAdmin, FolderName, ApprovalUserEmail,
    ApprovalUserNetWorkAccount, ApprovalUserName, ApprovalUserId, ApproveStatus, RespType, Role, Comment,
    RejectedString, ApprovedString, ApproveDoc, RejectDoc, LastCheck, StopApproval, GetRecordset};

inline constexpr ProgIdMembers kMembers{kProgId, kAll, kShared};

}  // namespace members::TOVCDocument::Approval
