// The members of TOVCApplication.Application that programs call by name: each with the arguments it takes
// (properties are read and written). The component's test holds them against its meta-object.
#pragma once

#include "client/common/members/member.h"

namespace members::TOVCApplication::Application {

inline constexpr char kProgId[] = "TOVCApplication.Application";

inline constexpr Member AppConnectionString{u"AppConnectionString", kProperty};
inline constexpr Member ApplicationsConnectionString{u"ApplicationsConnectionString", kProperty};
inline constexpr Member DatabasesConnectionString{u"DatabasesConnectionString", kProperty};
inline constexpr Member Viewer{u"Viewer", kProperty};
inline constexpr Member TOVVersion{u"TOVVersion", kProperty};
inline constexpr Member ObjectId{u"ObjectId", kProperty};
inline constexpr Member LogOperations{u"LogOperations", kProperty};
inline constexpr Member SQLServer{u"SQLServer", kProperty};
inline constexpr Member Port{u"Port", kProperty};
inline constexpr Member NewsPerPage{u"NewsPerPage", kProperty};
inline constexpr Member DaysAsNew{u"DaysAsNew", kProperty};
inline constexpr Member WebSessionTimeout{u"WebSessionTimeout", kProperty};
inline constexpr Member RecordsPerPage{u"RecordsPerPage", kProperty};
inline constexpr Member AdvancedApproval{u"AdvancedApproval", kProperty};
inline constexpr Member MailReaders{u"MailReaders", kProperty};
inline constexpr Member MailApprovers{u"MailApprovers", kProperty};
inline constexpr Member MailApproversWhenReadyForSystemApproval{u"MailApproversWhenReadyForSystemApproval", kProperty};
inline constexpr Member DontAllowNonEmployeesToBeApprovers{u"DontAllowNonEmployeesToBeApprovers", kProperty};
inline constexpr Member SecureDocuments{u"SecureDocuments", kProperty};
inline constexpr Member WarnIfValidFromIsBeforeToday{u"WarnIfValidFromIsBeforeToday", kProperty};
inline constexpr Member WarnIfValidFromIsBeforeApproved{u"WarnIfValidFromIsBeforeApproved", kProperty};
inline constexpr Member SendToHistoric{u"SendToHistoric", kProperty};
inline constexpr Member NotifyWhenCommentAdded{u"NotifyWhenCommentAdded", kProperty};
inline constexpr Member NotifyWhenApprovalStopped{u"NotifyWhenApprovalStopped", kProperty};
inline constexpr Member TransferActions{u"TransferActions", kProperty};
inline constexpr Member NotifyWhenResponseAdded{u"NotifyWhenResponseAdded", kProperty};
inline constexpr Member RequiredReading{u"RequiredReading", kProperty};
inline constexpr Member MailSystem{u"MailSystem", kProperty};
inline constexpr Member ProfilePassword{u"ProfilePassword", kProperty};
inline constexpr Member ProfileName{u"ProfileName", kProperty};
inline constexpr Member IPAddress{u"IPAddress", kProperty};
inline constexpr Member From{u"From", kProperty};
inline constexpr Member NotifyReaders{u"NotifyReaders", kProperty};
inline constexpr Member SMTPUseSSL{u"SMTPUseSSL", kProperty};
inline constexpr Member SMTPAuthentication{u"SMTPAuthentication", kProperty};
inline constexpr Member SMTPUserName{u"SMTPUserName", kProperty};
inline constexpr Member SMTPUserPassword{u"SMTPUserPassword", kProperty};
inline constexpr Member NotifyApprovers{u"NotifyApprovers", kProperty};
inline constexpr Member CacheObjects{u"CacheObjects", kProperty};
inline constexpr Member ShowQualifications{u"ShowQualifications", kProperty};
inline constexpr Member PromptForUpgrade{u"PromptForUpgrade", kProperty};
inline constexpr Member GDPREnabled{u"GDPREnabled", kProperty};
inline constexpr Member AllowClearLog{u"AllowClearLog", kProperty};
inline constexpr Member AllowClearRegistrations{u"AllowClearRegistrations", kProperty};
inline constexpr Member HideBirthdays{u"HideBirthdays", kProperty};
inline constexpr Member HideAnniversaries{u"HideAnniversaries", kProperty};
inline constexpr Member OpenHTMLDocumentsInNewWindow{u"OpenHTMLDocumentsInNewWindow", kProperty};
inline constexpr Member ShowHTMLDocumentsInWorkspace{u"ShowHTMLDocumentsInWorkspace", kProperty};
inline constexpr Member UseJXEHTMLEditor{u"UseJXEHTMLEditor", kProperty};
inline constexpr Member UseJXERTFEditor{u"UseJXERTFEditor", kProperty};
inline constexpr Member OpenDocumentsInNewWindow{u"OpenDocumentsInNewWindow", kProperty};
inline constexpr Member UseDefaultTopImage{u"UseDefaultTopImage", kProperty};
inline constexpr Member TopImage{u"TopImage", kProperty};
inline constexpr Member ShowOfflinePage{u"ShowOfflinePage", kProperty};
inline constexpr Member OfflinePageNewsFolder{u"OfflinePageNewsFolder", kProperty};
inline constexpr Member ShowOnlyIncludedModulesInAsTiles{u"ShowOnlyIncludedModulesInAsTiles", kProperty};
inline constexpr Member ShowRequirements{u"ShowRequirements", kProperty};
inline constexpr Member ShowWordlist{u"ShowWordlist", kProperty};
inline constexpr Member ShowViews{u"ShowViews", kProperty};
inline constexpr Member ShowDocuments{u"ShowDocuments", kProperty};
inline constexpr Member HTMLFormat{u"HTMLFormat", kProperty};
inline constexpr Member ShowHandbooks{u"ShowHandbooks", kProperty};
inline constexpr Member ShowRoles{u"ShowRoles", kProperty};
inline constexpr Member ShowRegistrations{u"ShowRegistrations", kProperty};
inline constexpr Member ShowEmployees{u"ShowEmployees", kProperty};
inline constexpr Member WebReadAccess{u"WebReadAccess", kProperty};
inline constexpr Member WebWriteAccess{u"WebWriteAccess", kProperty};
inline constexpr Member WebAllowAnonymous{u"WebAllowAnonymous", kProperty};
inline constexpr Member Name{u"Name", kProperty};
inline constexpr Member ViewerStartupDatabase{u"ViewerStartupDatabase", kProperty};
inline constexpr Member WebSiteName{u"WebSiteName", kProperty};
inline constexpr Member WebServer{u"WebServer", kProperty};
inline constexpr Member WebDirectory{u"WebDirectory", kProperty};
inline constexpr Member ViewerNavigationStyle{u"ViewerNavigationStyle", kProperty};
inline constexpr Member ViewerVerticalMenuStyle{u"ViewerVerticalMenuStyle", kProperty};
inline constexpr Member CSSName{u"CSSName", kProperty};
inline constexpr Member DateFormat{u"DateFormat", kProperty};
inline constexpr Member Number{u"Number", kProperty};
inline constexpr Member Icon{u"Icon", kProperty};
inline constexpr Member ScrambleEmployeeDataYears{u"ScrambleEmployeeDataYears", kProperty};
inline constexpr Member ApplicationInfo{u"ApplicationInfo", 0};
inline constexpr Member UpdateApplicationInfo{u"UpdateApplicationInfo", 0};
inline constexpr Member GetLanguageId{u"GetLanguageId", 1};
inline constexpr Member GetDatabases{u"GetDatabases", 1};
inline constexpr Member GetLanguages{u"GetLanguages", 0};
inline constexpr Member AddDebugInfoToFile{u"AddDebugInfoToFile", 1};

inline constexpr Member kAll[] = {AppConnectionString, ApplicationsConnectionString, DatabasesConnectionString,
    Viewer, TOVVersion, ObjectId, LogOperations, SQLServer, Port, NewsPerPage, DaysAsNew, WebSessionTimeout,
    RecordsPerPage, AdvancedApproval, MailReaders, MailApprovers, MailApproversWhenReadyForSystemApproval,
    DontAllowNonEmployeesToBeApprovers, SecureDocuments, WarnIfValidFromIsBeforeToday,
    WarnIfValidFromIsBeforeApproved, SendToHistoric, NotifyWhenCommentAdded, NotifyWhenApprovalStopped,
    TransferActions, NotifyWhenResponseAdded, RequiredReading, MailSystem, ProfilePassword, ProfileName, IPAddress,
    From, NotifyReaders, SMTPUseSSL, SMTPAuthentication, SMTPUserName, SMTPUserPassword, NotifyApprovers,
    CacheObjects, ShowQualifications, PromptForUpgrade, GDPREnabled, AllowClearLog, AllowClearRegistrations,
    HideBirthdays, HideAnniversaries, OpenHTMLDocumentsInNewWindow, ShowHTMLDocumentsInWorkspace, UseJXEHTMLEditor,
    UseJXERTFEditor, OpenDocumentsInNewWindow, UseDefaultTopImage, TopImage, ShowOfflinePage, OfflinePageNewsFolder,
    ShowOnlyIncludedModulesInAsTiles, ShowRequirements, ShowWordlist, ShowViews, ShowDocuments, HTMLFormat,
    ShowHandbooks, ShowRoles, ShowRegistrations, ShowEmployees, WebReadAccess, WebWriteAccess, WebAllowAnonymous,
    Name, ViewerStartupDatabase, WebSiteName, WebServer, WebDirectory, ViewerNavigationStyle,
    ViewerVerticalMenuStyle, CSSName, DateFormat, Number, Icon, ScrambleEmployeeDataYears, ApplicationInfo,
    UpdateApplicationInfo, GetLanguageId, GetDatabases, GetLanguages, AddDebugInfoToFile};

inline constexpr ProgIdMembers kMembers{kProgId, kAll};

}  // namespace members::TOVCApplication::Application
