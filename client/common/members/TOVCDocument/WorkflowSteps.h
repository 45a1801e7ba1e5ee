// The members of TOVCDocument.WorkflowSteps that programs call by name: each with the arguments it takes
// (properties are read and written). The component's test holds them against its meta-object.
#pragma once

#include "client/common/members/member.h"

namespace members::TOVCDocument::WorkflowSteps {

inline constexpr char kProgId[] = "TOVCDocument.WorkflowSteps";

inline constexpr Member Folder{u"Folder", kProperty};
inline constexpr Member Count{u"Count", kProperty};
inline constexpr Member Document{u"Document", kProperty};
inline constexpr Member ToString{u"ToString", kProperty};
inline constexpr Member Item{u"Item", 1};
inline constexpr Member Find{u"Find", 1};
inline constexpr Member Remove{u"Remove", 1};
inline constexpr Member Clear{u"Clear", 0};
inline constexpr Member NewEnum{u"NewEnum", 0};
inline constexpr Member GetWorkflowStep{u"GetWorkflowStep", 1};
inline constexpr Member View{u"View", 1};
inline constexpr Member Refresh{u"Refresh", 0};
inline constexpr Member WorkflowStepExists{u"WorkflowStepExists", 1};
inline constexpr Member Add{u"Add", 2};

inline constexpr Member kAll[] = {Folder, Count, Document, ToString, Item, Find, Remove, Clear, NewEnum,
    GetWorkflowStep, View, Refresh, WorkflowStepExists, Add};

}  // namespace members::TOVCDocument::WorkflowSteps
