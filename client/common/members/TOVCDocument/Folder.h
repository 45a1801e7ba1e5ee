// The members of TOVCDocument.Folder that programs call by name: each with the arguments it takes
// (properties are read and written). The component's test holds them against its meta-object.
#pragma once

#include <span>

#include "client/common/members/template.h"

namespace members::TOVCDocument::Folder {

inline constexpr char kProgId[] = "TOVCDocument.Folder";

// The members every folder class offers.
using namespace members::folder;
inline constexpr std::span<const Member> kShared = members::folder::kAll;

inline constexpr Member ShowInViewer{u"ShowInViewer", kProperty};
inline constexpr Member AllowGrouping{u"AllowGrouping", kProperty};
inline constexpr Member AllowReorder{u"AllowReorder", kProperty};
inline constexpr Member AltColor{u"AltColor", kProperty};
inline constexpr Member RegistrationEnabled{u"RegistrationEnabled", kProperty};
inline constexpr Member FolderType{u"FolderType", kProperty};
inline constexpr Member NewDocumentFolderEnabled{u"NewDocumentFolderEnabled", kProperty};
inline constexpr Member NewDocumentEnabled{u"NewDocumentEnabled", kProperty};
inline constexpr Member SendToHistoricFolderEnabled{u"SendToHistoricFolderEnabled", kProperty};
inline constexpr Member NewRegistrationFolderEnabled{u"NewRegistrationFolderEnabled", kProperty};
inline constexpr Member NewRegistrationEnabled{u"NewRegistrationEnabled", kProperty};
inline constexpr Member RegistrationApprovalEnabled{u"RegistrationApprovalEnabled", kProperty};
inline constexpr Member DebugMode{u"DebugMode", kProperty};
inline constexpr Member DocumentPath{u"DocumentPath", kProperty};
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

inline constexpr Member kAll[] = {ShowInViewer, AllowGrouping, AllowReorder, AltColor, RegistrationEnabled,
    FolderType, NewDocumentFolderEnabled, NewDocumentEnabled, SendToHistoricFolderEnabled,
    NewRegistrationFolderEnabled, NewRegistrationEnabled, RegistrationApprovalEnabled, DebugMode, DocumentPath,
    IsInRegistrationFolderRoot, Save, Delete, Relationships, RegistrationFormExists, GetForm, GetDataStructure,
    DataStructureExists, GetRegistrationVersion, FieldsRemoved, CheckRegistrationFolder, GetValidDataStructure,
    RegistrationsExist, OpenRegistrationsExist, ChangeNameOfField, ExportReg, ImportReg};

inline constexpr ProgIdMembers kMembers{kProgId, kAll, kShared};

}  // namespace members::TOVCDocument::Folder
