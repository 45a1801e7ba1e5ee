// The members of TOVCDocument.Documents that programs call by name: each with the arguments it takes
// (properties are read and written). The component's test holds them against its meta-object.
#pragma once

#include <span>

#include "client/common/members/template.h"

namespace members::TOVCDocument::Documents {

inline constexpr char kProgId[] = "TOVCDocument.Documents";

// The members every collection offers.
using namespace members::collection;
inline constexpr std::span<const Member> kShared = members::collection::kAll;

inline constexpr Member GetRegistrationVersion{u"GetRegistrationVersion", 0};
inline constexpr Member RegistrationFormExists{u"RegistrationFormExists", 0};
inline constexpr Member GetForm{u"GetForm", 0};
inline constexpr Member GetDataStructure{u"GetDataStructure", 0};
inline constexpr Member DataStructureExists{u"DataStructureExists", 0};
inline constexpr Member Add{u"Add", 5};
inline constexpr Member FindObject{u"FindObject", 1};
inline constexpr Member FindEx{u"FindEx", 1};
inline constexpr Member Refresh{u"Refresh", 0};
inline constexpr Member View{u"View", 3};
inline constexpr Member ViewHistory{u"ViewHistory", 1};
inline constexpr Member Search{u"Search", 5};

inline constexpr Member kAll[] = {GetRegistrationVersion, RegistrationFormExists, GetForm, GetDataStructure,
    DataStructureExists, Add, FindObject, FindEx, Refresh, View, ViewHistory, Search};

inline constexpr ProgIdMembers kMembers{kProgId, kAll, kShared};

}  // namespace members::TOVCDocument::Documents
