// The members of TOVCLog.Logs that programs call by name: each with the arguments it takes
// (properties are read and written). The component's test holds them against its meta-object.
#pragma once

#include <span>

#include "client/common/members/template.h"

namespace members::TOVCLog::Logs {

inline constexpr char kProgId[] = "TOVCLog.Logs";

// The members every collection offers.
using namespace members::collection;
inline constexpr std::span<const Member> kShared = members::collection::kAll;

inline constexpr Member FindObject{u"FindObject", 1};
inline constexpr Member Refresh{u"Refresh", 0};
inline constexpr Member View{u"View", 4};
inline constexpr Member Search{u"Search", 5};
inline constexpr Member CreateRecordset{u"CreateRecordset", 1};

inline constexpr Member kAll[] = {FindObject, Refresh, View, Search, CreateRecordset};

inline constexpr ProgIdMembers kMembers{kProgId, kAll, kShared};

}  // namespace members::TOVCLog::Logs
