// The members of TOVCDataAnalysis.Registration that programs call by name: each with the arguments it takes
// (properties are read and written). The component's test holds them against its meta-object.
#pragma once

#include <span>

#include "client/common/members/template.h"

namespace members::TOVCDataAnalysis::Registration {

inline constexpr char kProgId[] = "TOVCDataAnalysis.Registration";

// The members every entry class offers.
using namespace members::entry;
inline constexpr std::span<const Member> kShared = members::entry::kAll;

inline constexpr Member Folder{u"Folder", kProperty};
inline constexpr Member ModifiedBy{u"ModifiedBy", kProperty};
inline constexpr Member CreatedBy{u"CreatedBy", kProperty};
inline constexpr Member Description{u"Description", kProperty};
inline constexpr Member JXFormVersion{u"JXFormVersion", kProperty};
inline constexpr Member JXFormName{u"JXFormName", kProperty};
inline constexpr Member JXCreatedBy{u"JXCreatedBy", kProperty};
inline constexpr Member JXCreatedDate{u"JXCreatedDate", kProperty};
inline constexpr Member JXSubmittedBy{u"JXSubmittedBy", kProperty};
inline constexpr Member JXSubmittedDate{u"JXSubmittedDate", kProperty};
inline constexpr Member JXFormId{u"JXFormId", kProperty};
inline constexpr Member JXStep{u"JXStep", kProperty};
inline constexpr Member JXFormSeqNumber{u"JXFormSeqNumber", kProperty};
inline constexpr Member JXRegistrationNumber{u"JXRegistrationNumber", kProperty};
inline constexpr Member JXWorkflowNumber{u"JXWorkflowNumber", kProperty};
inline constexpr Member JXParent{u"JXParent", kProperty};
inline constexpr Member JXDynamicApproved{u"JXDynamicApproved", kProperty};
inline constexpr Member JXActive{u"JXActive", kProperty};
inline constexpr Member JXResponsible{u"JXResponsible", kProperty};
inline constexpr Member GetRecordset{u"GetRecordset", 1};
inline constexpr Member GetFormFileName{u"GetFormFileName", 1};
inline constexpr Member Delete{u"Delete", 1};
inline constexpr Member ExportRegistration2Excel{u"ExportRegistration2Excel", 2};

inline constexpr Member kAll[] = {Folder, ModifiedBy, CreatedBy, Description, JXFormVersion, JXFormName,
    JXCreatedBy, JXCreatedDate, JXSubmittedBy, JXSubmittedDate, JXFormId, JXStep, JXFormSeqNumber,
    JXRegistrationNumber, JXWorkflowNumber, JXParent, JXDynamicApproved, JXActive, JXResponsible, GetRecordset,
    GetFormFileName, Delete, ExportRegistration2Excel};

inline constexpr ProgIdMembers kMembers{kProgId, kAll, kShared};

}  // namespace members::TOVCDataAnalysis::Registration
