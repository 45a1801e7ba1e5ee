// The members of TOVCDocument.ApplicationDraft that programs call by name: each with the arguments it takes
// (properties are read and written). The component's test holds them against its meta-object.
#pragma once

#include "client/common/members/member.h"

namespace members::TOVCDocument::ApplicationDraft {

inline constexpr char kProgId[] = "TOVCDocument.ApplicationDraft";

inline constexpr Member ConnectionString{u"ConnectionString", kProperty};
inline constexpr Member AppConnectionString{u"AppConnectionString", kProperty};
inline constexpr Member DatabasesConnectionString{u"DatabasesConnectionString", kProperty};
inline constexpr Member ApplicationsConnectionString{u"ApplicationsConnectionString", kProperty};
inline constexpr Member DocumentPath{u"DocumentPath", kProperty};
inline constexpr Member CurrentUser{u"CurrentUser", kProperty};
inline constexpr Member CurrentUserId{u"CurrentUserId", kProperty};
inline constexpr Member CurrentUserName{u"CurrentUserName", kProperty};
inline constexpr Member LanguageId{u"LanguageId", kProperty};
inline constexpr Member LogOperations{u"LogOperations", kProperty};
inline constexpr Member SQLServer{u"SQLServer", kProperty};
inline constexpr Member Viewer{u"Viewer", kProperty};
inline constexpr Member Views{u"Views", kProperty};
inline constexpr Member CurrentView{u"CurrentView", kProperty};
inline constexpr Member ProgramFolder{u"ProgramFolder", kProperty};
inline constexpr Member Version{u"Version", kProperty};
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
inline constexpr Member Quit{u"Quit", 0};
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

inline constexpr Member kAll[] = {ConnectionString, AppConnectionString, DatabasesConnectionString,
    ApplicationsConnectionString, DocumentPath, CurrentUser, CurrentUserId, CurrentUserName, LanguageId,
    LogOperations, SQLServer, Viewer, Views, CurrentView, ProgramFolder, Version, NotifyWhenCommentAdded,
    NotifyWhenResponseAdded, MailSystem, IPAddress, Port, From, ProfilePassword, ProfileName, DebugMode,
    SMTPUserName, SMTPUserPassword, SMTPUseSSL, SMTPAuthentication, NotifyWhenApprovalStopped, TransferActions,
    SecureDocuments, MailApprovers, MailApproversWhenReadyForSystemApproval, NotifyApprovers, AdvancedApproval,
    VersionInfo, Quit, Search, GetMyMissingApprovalBeforeDateFrom, GetActionBeforeDateFrom, GetNumberOfActionsAfter,
    GetNumberOfMissingApprovals, MyMissingApprovalBefore, MyMissingApprovalAfter, ViewAllActionsAfter,
    ViewAllActionsBefore, GetSystemFields, GetNumberOfHistoric, GetNumberOfDocumentsSentToApproval,
    GetNumberOfDocumentsSentToHistoric, GetNumberOfDocumentsApproved, GetNumberOfDocumentsCreated,
    GetNumberOfSignOffsForReading, GetNumberOfApproved, GetNumberOfDrafts, GetNumberOfDocuments};

}  // namespace members::TOVCDocument::ApplicationDraft
