// The members of TOVCDocument.Document that programs call by name: each with the arguments it takes
// (properties are read and written). The component's test holds them against its meta-object.
#pragma once

#include <span>

#include "client/common/members/template.h"

namespace members::TOVCDocument::Document {

inline constexpr char kProgId[] = "TOVCDocument.Document";

// The members every entry class offers.
using namespace members::entry;
inline constexpr std::span<const Member> kShared = members::entry::kAll;

inline constexpr Member Documents{u"Documents", kProperty};
inline constexpr Member DocumentHistory{u"DocumentHistory", kProperty};
inline constexpr Member Approvals{u"Approvals", kProperty};
inline constexpr Member Actions{u"Actions", kProperty};
inline constexpr Member WorkflowSteps{u"WorkflowSteps", kProperty};
inline constexpr Member Comments{u"Comments", kProperty};
inline constexpr Member DebugMode{u"DebugMode", kProperty};
inline constexpr Member Folder{u"Folder", kProperty};
inline constexpr Member Id{u"Id", kProperty};
inline constexpr Member Name{u"Name", kProperty};
inline constexpr Member Modified{u"Modified", kProperty};
inline constexpr Member Created{u"Created", kProperty};
inline constexpr Member ModifiedBy{u"ModifiedBy", kProperty};
inline constexpr Member RegistrationTable{u"RegistrationTable", kProperty};
inline constexpr Member FileTemplate{u"FileTemplate", kProperty};
inline constexpr Member CreatedBy{u"CreatedBy", kProperty};
inline constexpr Member VersionControl{u"VersionControl", kProperty};
inline constexpr Member Master{u"Master", kProperty};
inline constexpr Member Parent{u"Parent", kProperty};
inline constexpr Member Version{u"Version", kProperty};
inline constexpr Member Issue{u"Issue", kProperty};
inline constexpr Member Stage{u"Stage", kProperty};
inline constexpr Member StatusReady{u"StatusReady", kProperty};
inline constexpr Member Status{u"Status", kProperty};
inline constexpr Member StatusFolder{u"StatusFolder", kProperty};
inline constexpr Member Approved{u"Approved", kProperty};
inline constexpr Member ValidFrom{u"ValidFrom", kProperty};
inline constexpr Member InternetStatus{u"InternetStatus", kProperty};
inline constexpr Member DocumentType{u"DocumentType", kProperty};
inline constexpr Member DocumentOldFile{u"DocumentOldFile", kProperty};
inline constexpr Member DocumentPath{u"DocumentPath", kProperty};
inline constexpr Member DocumentFile{u"DocumentFile", kProperty};
inline constexpr Member DocumentFilePath{u"DocumentFilePath", kProperty};
inline constexpr Member RegistrationConfirmation{u"RegistrationConfirmation", kProperty};
inline constexpr Member Changes{u"Changes", kProperty};
inline constexpr Member DescriptionText{u"DescriptionText", kProperty};
inline constexpr Member Description{u"Description", kProperty};
inline constexpr Member TOVUser{u"TOVUser", kProperty};
inline constexpr Member DocumentActions{u"DocumentActions", kProperty};
inline constexpr Member DocumentComments{u"DocumentComments", kProperty};
inline constexpr Member DocumentApprovers{u"DocumentApprovers", kProperty};
inline constexpr Member DocumentReferences{u"DocumentReferences", kProperty};
inline constexpr Member ReadDate{u"ReadDate", kProperty};
inline constexpr Member ReadStatusImage{u"ReadStatusImage", kProperty};
inline constexpr Member AttachmentImage{u"AttachmentImage", kProperty};
inline constexpr Member VersionInfo{u"VersionInfo", kProperty};
inline constexpr Member CurrentUser{u"CurrentUser", kProperty};
inline constexpr Member AddApproversMode{u"AddApproversMode", kProperty};
inline constexpr Member AddFieldsMode{u"AddFieldsMode", kProperty};
inline constexpr Member Handbooks{u"Handbooks", kProperty};
inline constexpr Member DocumentPropertiesFile{u"DocumentPropertiesFile", kProperty};
inline constexpr Member NotificationString{u"NotificationString", kProperty};
inline constexpr Member StopApprovalNotificationString{u"StopApprovalNotificationString", kProperty};
inline constexpr Member ReadyForSystemApprovalNotificationString{u"ReadyForSystemApprovalNotificationString", kProperty};
inline constexpr Member ChangesString{u"ChangesString", kProperty};
inline constexpr Member DocumentDataString{u"DocumentDataString", kProperty};
inline constexpr Member NotifyApproverSubject{u"NotifyApproverSubject", kProperty};
inline constexpr Member NotifyApproverFooter{u"NotifyApproverFooter", kProperty};
inline constexpr Member GenerateFileName{u"GenerateFileName", 1};
inline constexpr Member GetSystemApprover{u"GetSystemApprover", 0};
inline constexpr Member GetHandbooks{u"GetHandbooks", 0};
inline constexpr Member Relationships{u"Relationships", 1};
inline constexpr Member Save{u"Save", 0};
inline constexpr Member Delete{u"Delete", 0};
inline constexpr Member Import{u"Import", 2};
inline constexpr Member GetRecordset{u"GetRecordset", 0};
inline constexpr Member FolderPath{u"FolderPath", 1};
inline constexpr Member GetNextSeqNumber{u"GetNextSeqNumber", 0};
inline constexpr Member DeleteFromHist{u"DeleteFromHist", 0};
inline constexpr Member SendToApproval{u"SendToApproval", 0};
inline constexpr Member StopApproval{u"StopApproval", 0};
inline constexpr Member Approve{u"Approve", 2};
inline constexpr Member AddVersion{u"AddVersion", 0};
inline constexpr Member AddIssue{u"AddIssue", 0};
inline constexpr Member DeleteVersion{u"DeleteVersion", 0};
inline constexpr Member DeleteIssue{u"DeleteIssue", 0};
inline constexpr Member DocDelete{u"DocDelete", 0};
inline constexpr Member SendToHist{u"SendToHist", 0};
inline constexpr Member CheckDocumentEditable{u"CheckDocumentEditable", 0};
inline constexpr Member CheckFileChangeable{u"CheckFileChangeable", 0};
inline constexpr Member ApproverExists{u"ApproverExists", 0};
inline constexpr Member mprocMailApprovers{u"mprocMailApprovers", 0};
inline constexpr Member SubmitRegistration{u"SubmitRegistration", 2};
inline constexpr Member MarkAsRead{u"MarkAsRead", 1};
inline constexpr Member MarkAsUnRead{u"MarkAsUnRead", 0};
inline constexpr Member SignOffRead{u"SignOffRead", 0};
inline constexpr Member AddToFavorites{u"AddToFavorites", 0};
inline constexpr Member RemoveFromFavorites{u"RemoveFromFavorites", 0};
inline constexpr Member AddToFileHistory{u"AddToFileHistory", 1};
inline constexpr Member GetFileHistory{u"GetFileHistory", 0};
inline constexpr Member DocumentDocumentReferences{u"DocumentDocumentReferences", 1};
inline constexpr Member DocumentWordlistReferences{u"DocumentWordlistReferences", 1};
inline constexpr Member UpdateDocumentLinks{u"UpdateDocumentLinks", 1};
inline constexpr Member CreateDocumentLink{u"CreateDocumentLink", 2};
inline constexpr Member UpdateAttachment{u"UpdateAttachment", 0};
inline constexpr Member ExtendsSystemField{u"ExtendsSystemField", 2};
inline constexpr Member SystemFieldExtensions{u"SystemFieldExtensions", 1};
inline constexpr Member FindField{u"FindField", 1};
inline constexpr Member GetSystemFields{u"GetSystemFields", 1};
inline constexpr Member GetFieldsToShowInViewer{u"GetFieldsToShowInViewer", 0};
inline constexpr Member UpdateFieldsToShowInViewer{u"UpdateFieldsToShowInViewer", 2};
inline constexpr Member GetFields2{u"GetFields2", 2};
inline constexpr Member GetFields{u"GetFields", 1};
inline constexpr Member GetWorkflowStep{u"GetWorkflowStep", 1};
inline constexpr Member GetWorkflowSteps{u"GetWorkflowSteps", 1};
inline constexpr Member GetWorkflowStepUsers{u"GetWorkflowStepUsers", 0};
inline constexpr Member GetWorkflowStepApprovers{u"GetWorkflowStepApprovers", 1};
inline constexpr Member GetArrayFields{u"GetArrayFields", 1};
inline constexpr Member GetRegistrationTableName{u"GetRegistrationTableName", 1};
inline constexpr Member CreateRegistrationTable{u"CreateRegistrationTable", 3};
inline constexpr Member GetValidRegistrationTable{u"GetValidRegistrationTable", 0};
inline constexpr Member GetValidDataStructure{u"GetValidDataStructure", 0};
inline constexpr Member GetRegistrationRecordset{u"GetRegistrationRecordset", 1};
inline constexpr Member GetApprovedRegistrationRecordset{u"GetApprovedRegistrationRecordset", 1};
inline constexpr Member GetNumberOfWorkflows{u"GetNumberOfWorkflows", 1};
inline constexpr Member GetNumberOfRegistrationsInWorkflow{u"GetNumberOfRegistrationsInWorkflow", 1};
inline constexpr Member CreateRegistrationView{u"CreateRegistrationView", 5};
inline constexpr Member UpdateRegistrationForm{u"UpdateRegistrationForm", 7};
inline constexpr Member GetUserNameAndId{u"GetUserNameAndId", 1};
inline constexpr Member ResolveUserField{u"ResolveUserField", 8};
inline constexpr Member UpdateSystemFields{u"UpdateSystemFields", 3};
inline constexpr Member UpdateSystemField2{u"UpdateSystemField2", 3};
inline constexpr Member GetApprovers{u"GetApprovers", 0};
inline constexpr Member IsValid{u"IsValid", 0};

inline constexpr Member kAll[] = {Documents, DocumentHistory, Approvals, Actions, WorkflowSteps, Comments,
    DebugMode, Folder, Id, Name, Modified, Created, ModifiedBy, RegistrationTable, FileTemplate, CreatedBy,
    VersionControl, Master, Parent, Version, Issue, Stage, StatusReady, Status, StatusFolder, Approved, ValidFrom,
    InternetStatus, DocumentType, DocumentOldFile, DocumentPath, DocumentFile, DocumentFilePath,
    RegistrationConfirmation, Changes, DescriptionText, Description, TOVUser, DocumentActions, DocumentComments,
    DocumentApprovers, DocumentReferences, ReadDate, ReadStatusImage, AttachmentImage, VersionInfo, CurrentUser,
    AddApproversMode, AddFieldsMode, Handbooks, DocumentPropertiesFile, NotificationString,
    StopApprovalNotificationString, ReadyForSystemApprovalNotificationString, ChangesString, DocumentDataString,
    NotifyApproverSubject, NotifyApproverFooter, GenerateFileName, GetSystemApprover, GetHandbooks, Relationships,
    Save, Delete, Import, GetRecordset, FolderPath, GetNextSeqNumber, DeleteFromHist, SendToApproval, StopApproval,
    Approve, AddVersion, AddIssue, DeleteVersion, DeleteIssue, DocDelete, SendToHist, CheckDocumentEditable,
    CheckFileChangeable, ApproverExists, mprocMailApprovers, SubmitRegistration, MarkAsRead, MarkAsUnRead,
    SignOffRead, AddToFavorites, RemoveFromFavorites, AddToFileHistory, GetFileHistory, DocumentDocumentReferences, DocumentWordlistReferences,
    UpdateDocumentLinks, CreateDocumentLink, UpdateAttachment, ExtendsSystemField, SystemFieldExtensions,
    FindField, GetSystemFields, GetFieldsToShowInViewer, UpdateFieldsToShowInViewer, GetFields2, GetFields,
    GetWorkflowStep, GetWorkflowSteps, GetWorkflowStepUsers, GetWorkflowStepApprovers, GetArrayFields,
    GetRegistrationTableName, CreateRegistrationTable, GetValidRegistrationTable, GetValidDataStructure,
    GetRegistrationRecordset, GetApprovedRegistrationRecordset, GetNumberOfWorkflows,
    GetNumberOfRegistrationsInWorkflow, CreateRegistrationView, UpdateRegistrationForm, GetUserNameAndId,
    ResolveUserField, UpdateSystemFields, UpdateSystemField2, GetApprovers, IsValid};

inline constexpr ProgIdMembers kMembers{kProgId, kAll, kShared};

}  // namespace members::TOVCDocument::Document
