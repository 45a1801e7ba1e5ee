// The members of TOVCLog.Log that programs call by name: each with the arguments it takes
// (properties are read and written). The component's test holds them against its meta-object.
#pragma once

#include <span>

#include "client/common/members/template.h"

namespace members::TOVCLog::Log {

inline constexpr char kProgId[] = "TOVCLog.Log";

// The members every entry class offers.
using namespace members::entry;
inline constexpr std::span<const Member> kShared = members::entry::kAll;

inline constexpr Member Folder{u"Folder", kProperty};
inline constexpr Member OperationDate{u"OperationDate", kProperty};
inline constexpr Member OperatedBy{u"OperatedBy", kProperty};
inline constexpr Member Relationships{u"Relationships", kProperty};
inline constexpr Member Save{u"Save", 0};
inline constexpr Member Delete{u"Delete", 0};

inline constexpr Member kAll[] = {Folder, OperationDate, OperatedBy, Relationships, Save, Delete};

inline constexpr ProgIdMembers kMembers{kProgId, kAll, kShared};

}  // namespace members::TOVCLog::Log
