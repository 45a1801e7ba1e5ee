// The members of TOVCLog.Application that programs call by name: each with the arguments it takes
// (properties are read and written). The component's test holds them against its meta-object.
#pragma once

#include <span>

#include "client/common/members/template.h"

namespace members::TOVCLog::Application {

inline constexpr char kProgId[] = "TOVCLog.Application";

// The members every application class offers.
using namespace members::application;
inline constexpr std::span<const Member> kShared = members::application::kAll;

inline constexpr Member GetNumberOfLogEntries{u"GetNumberOfLogEntries", 0};
inline constexpr Member GetNumberOfLogOperationEntries{u"GetNumberOfLogOperationEntries", 0};
inline constexpr Member GetNumberOfLogErrorEntries{u"GetNumberOfLogErrorEntries", 0};
inline constexpr Member GetNumberOfLogWarningEntries{u"GetNumberOfLogWarningEntries", 0};
inline constexpr Member GetNumberOfLogInfoEntries{u"GetNumberOfLogInfoEntries", 0};
inline constexpr Member GetNotifications{u"GetNotifications", 0};
inline constexpr Member Search{u"Search", 6};

inline constexpr Member kAll[] = {GetNumberOfLogEntries, GetNumberOfLogOperationEntries,
    GetNumberOfLogErrorEntries, GetNumberOfLogWarningEntries, GetNumberOfLogInfoEntries, GetNotifications, Search};

inline constexpr ProgIdMembers kMembers{kProgId, kAll, kShared};

}  // namespace members::TOVCLog::Application
