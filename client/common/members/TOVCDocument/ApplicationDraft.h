// The members of TOVCDocument.ApplicationDraft that programs call by name: each with the arguments it takes
// (properties are read and written). The component's test holds them against its meta-object.
#pragma once

#include <span>

#include "client/common/members/template.h"

namespace members::TOVCDocument::ApplicationDraft {

inline constexpr char kProgId[] = "TOVCDocument.ApplicationDraft";

// The members every application class offers.
using namespace members::application;
inline constexpr std::span<const Member> kShared = members::application::kAll;

inline constexpr Member NotifyWhenCommentAdded{u"NotifyWhenCommentAdded", kProperty};
inline constexpr Member NotifyWhenResponseAdded{u"NotifyWhenResponseAdded", kProperty};
inline constexpr Member MailSystem{u"MailSystem", kProperty};
inline constexpr Member IPAddress{u"IPAddress", kProperty};
inline constexpr Member Port{u"Port", kProperty};
inline constexpr Member From{u"From", kProperty};
inline constexpr Member ProfilePassword{u"ProfilePassword", kProperty};
inline constexpr Member ProfileName{u"ProfileName", kProperty};
inline constexpr Member DebugMode{u"DebugMode", kProperty};
inline constexpr Member SMTPUserName{u"SMTPUserName", kProperty};
inline constexpr Member SMTPUserPassword{u"SMTPUserPassword", kProperty};
inline constexpr Member SMTPUseSSL{u"SMTPUseSSL", kProperty};
inline constexpr Member SMTPAuthentication{u"SMTPAuthentication", kProperty};
inline constexpr Member NotifyWhenApprovalStopped{u"NotifyWhenApprovalStopped", kProperty};
inline constexpr Member TransferActions{u"TransferActions", kProperty};
inline constexpr Member SecureDocuments{u"SecureDocuments", kProperty};
inline constexpr Member MailApprovers{u"MailApprovers", kProperty};
inline constexpr Member MailApproversWhenReadyForSystemApproval{u"MailApproversWhenReadyForSystemApproval", kProperty};
inline constexpr Member NotifyApprovers{u"NotifyApprovers", kProperty};
inline constexpr Member AdvancedApproval{u"AdvancedApproval", kProperty};
inline constexpr Member VersionInfo{u"VersionInfo", kProperty};
inline constexpr Member Search{u"Search", 7};
inline constexpr Member GetMyMissingApprovalBeforeDateFrom{u"GetMyMissingApprovalBeforeDateFrom", 1};
inline constexpr Member GetActionBeforeDateFrom{u"GetActionBeforeDateFrom", 1};
inline constexpr Member GetNumberOfActionsAfter{u"GetNumberOfActionsAfter", 1};
inline constexpr Member GetNumberOfMissingApprovals{u"GetNumberOfMissingApprovals", 0};
inline constexpr Member MyMissingApprovalBefore{u"MyMissingApprovalBefore", 2};
inline constexpr Member MyMissingApprovalAfter{u"MyMissingApprovalAfter", 2};
inline constexpr Member ViewAllActionsAfter{u"ViewAllActionsAfter", 2};
inline constexpr Member ViewAllActionsBefore{u"ViewAllActionsBefore", 2};
inline constexpr Member GetSystemFields{u"GetSystemFields", 0};
inline constexpr Member GetNumberOfHistoric{u"GetNumberOfHistoric", 0};
inline constexpr Member GetNumberOfDocumentsSentToApproval{u"GetNumberOfDocumentsSentToApproval", 1};
inline constexpr Member GetNumberOfDocumentsSentToHistoric{u"GetNumberOfDocumentsSentToHistoric", 1};
inline constexpr Member GetNumberOfDocumentsApproved{u"GetNumberOfDocumentsApproved", 1};
inline constexpr Member GetNumberOfDocumentsCreated{u"GetNumberOfDocumentsCreated", 1};
inline constexpr Member GetNumberOfSignOffsForReading{u"GetNumberOfSignOffsForReading", 1};
inline constexpr Member GetNumberOfApproved{u"GetNumberOfApproved", 0};
inline constexpr Member GetNumberOfDrafts{u"GetNumberOfDrafts", 0};
inline constexpr Member GetNumberOfDocuments{u"GetNumberOfDocuments", 0};

inline constexpr Member kAll[] = {NotifyWhenCommentAdded, NotifyWhenResponseAdded, MailSystem, IPAddress, Port,
    From, ProfilePassword, ProfileName, DebugMode, SMTPUserName, SMTPUserPassword, SMTPUseSSL, SMTPAuthentication,
    NotifyWhenApprovalStopped, TransferActions, SecureDocuments, MailApprovers,
    MailApproversWhenReadyForSystemApproval, NotifyApprovers, AdvancedApproval, VersionInfo, Search,
    GetMyMissingApprovalBeforeDateFrom, GetActionBeforeDateFrom, GetNumberOfActionsAfter,
    GetNumberOfMissingApprovals, MyMissingApprovalBefore, MyMissingApprovalAfter, ViewAllActionsAfter,
    ViewAllActionsBefore, GetSystemFields, GetNumberOfHistoric, GetNumberOfDocumentsSentToApproval,
    GetNumberOfDocumentsSentToHistoric, GetNumberOfDocumentsApproved, GetNumberOfDocumentsCreated,
    GetNumberOfSignOffsForReading, GetNumberOfApproved, GetNumberOfDrafts, GetNumberOfDocuments};

inline constexpr ProgIdMembers kMembers{kProgId, kAll, kShared};

}  // namespace members::TOVCDocument::ApplicationDraft
