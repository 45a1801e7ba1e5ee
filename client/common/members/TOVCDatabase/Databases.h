// The members of TOVCDatabase.Databases that programs call by name: each with the arguments it takes
// (properties are read and written). The component's test holds them against its meta-object.
#pragma once

#include <span>

#include "client/common/members/template.h"

namespace members::TOVCDatabase::Databases {

inline constexpr char kProgId[] = "TOVCDatabase.Databases";

// The members every collection offers.
using namespace members::collection;
inline constexpr std::span<const Member> kShared = members::collection::kAll;

inline constexpr Member View{u"View", 3};
inline constexpr Member Search{u"Search", 5};
inline constexpr Member Refresh{u"Refresh", 0};
inline constexpr Member DeleteFolder{u"DeleteFolder", 1};
inline constexpr Member CopyFolder{u"CopyFolder", 2};
inline constexpr Member CreateFolder{u"CreateFolder", 1};
inline constexpr Member Import{u"Import", 3};
inline constexpr Member FindObjectByName{u"FindObjectByName", 1};
inline constexpr Member FindObject{u"FindObject", 1};
inline constexpr Member Add{u"Add", 1};

inline constexpr Member kAll[] = {View, Search, Refresh, DeleteFolder, CopyFolder, CreateFolder, Import,
    FindObjectByName, FindObject, Add};

inline constexpr ProgIdMembers kMembers{kProgId, kAll, kShared};

}  // namespace members::TOVCDatabase::Databases
