// The members of TOVCDocument.Folder that programs call by name: each with the arguments it takes
// (properties are read and written). The component's test holds them against its meta-object.
#pragma once

#include "client/common/members/member.h"

namespace members::TOVCDocument::Folder {

inline constexpr char kProgId[] = "TOVCDocument.Folder";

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
inline constexpr Member ProgramFolder{u"ProgramFolder", kProperty};
inline constexpr Member Objects{u"Objects", kProperty};
inline constexpr Member Folders{u"Folders", kProperty};
inline constexpr Member ShowInViewer{u"ShowInViewer", kProperty};
inline constexpr Member AllowGrouping{u"AllowGrouping", kProperty};
inline constexpr Member AllowReorder{u"AllowReorder", kProperty};
inline constexpr Member AltColor{u"AltColor", kProperty};
inline constexpr Member RegistrationEnabled{u"RegistrationEnabled", kProperty};
inline constexpr Member Enabled{u"Enabled", kProperty};
inline constexpr Member FolderType{u"FolderType", kProperty};
inline constexpr Member NewDocumentFolderEnabled{u"NewDocumentFolderEnabled", kProperty};
inline constexpr Member NewDocumentEnabled{u"NewDocumentEnabled", kProperty};
inline constexpr Member SendToHistoricFolderEnabled{u"SendToHistoricFolderEnabled", kProperty};
inline constexpr Member NewRegistrationFolderEnabled{u"NewRegistrationFolderEnabled", kProperty};
inline constexpr Member NewRegistrationEnabled{u"NewRegistrationEnabled", kProperty};
inline constexpr Member RegistrationApprovalEnabled{u"RegistrationApprovalEnabled", kProperty};
inline constexpr Member DebugMode{u"DebugMode", kProperty};
inline constexpr Member DocumentPath{u"DocumentPath", kProperty};
inline constexpr Member Name{u"Name", kProperty};
inline constexpr Member Folder{u"Folder", kProperty};
inline constexpr Member Modified{u"Modified", kProperty};
inline constexpr Member Created{u"Created", kProperty};
inline constexpr Member ModifiedBy{u"ModifiedBy", kProperty};
inline constexpr Member CreatedBy{u"CreatedBy", kProperty};
inline constexpr Member Description{u"Description", kProperty};
inline constexpr Member IsInRegistrationFolderRoot{u"IsInRegistrationFolderRoot", 0};
inline constexpr Member Save{u"Save", 0};
inline constexpr Member Delete{u"Delete", 0};
inline constexpr Member Relationships{u"Relationships", 1};
inline constexpr Member RegistrationFormExists{u"RegistrationFormExists", 0};
inline constexpr Member GetForm{u"GetForm", 0};
inline constexpr Member GetDataStructure{u"GetDataStructure", 0};
inline constexpr Member DataStructureExists{u"DataStructureExists", 0};
inline constexpr Member GetRegistrationVersion{u"GetRegistrationVersion", 0};
inline constexpr Member FieldsRemoved{u"FieldsRemoved", 1};
inline constexpr Member CheckRegistrationFolder{u"CheckRegistrationFolder", 0};
inline constexpr Member GetValidDataStructure{u"GetValidDataStructure", 0};
inline constexpr Member RegistrationsExist{u"RegistrationsExist", 0};
inline constexpr Member OpenRegistrationsExist{u"OpenRegistrationsExist", 0};
inline constexpr Member ChangeNameOfField{u"ChangeNameOfField", 3};
inline constexpr Member ExportReg{u"ExportReg", 1};
inline constexpr Member ImportReg{u"ImportReg", 1};

inline constexpr Member kAll[] = {TOVProperties, SeqNumber, ToString, ObjectId, Image, CurrentUserId,
    CurrentUserName, Viewer, LanguageId, LogOperations, ConnectionString, ProgramFolder, Objects, Folders,
    ShowInViewer, AllowGrouping, AllowReorder, AltColor, RegistrationEnabled, Enabled, FolderType,
    NewDocumentFolderEnabled, NewDocumentEnabled, SendToHistoricFolderEnabled, NewRegistrationFolderEnabled,
    NewRegistrationEnabled, RegistrationApprovalEnabled, DebugMode, DocumentPath, Name, Folder, Modified, Created,
    ModifiedBy, CreatedBy, Description, IsInRegistrationFolderRoot, Save, Delete, Relationships,
    RegistrationFormExists, GetForm, GetDataStructure, DataStructureExists, GetRegistrationVersion, FieldsRemoved,
    CheckRegistrationFolder, GetValidDataStructure, RegistrationsExist, OpenRegistrationsExist, ChangeNameOfField,
    ExportReg, ImportReg};

}  // namespace members::TOVCDocument::Folder
