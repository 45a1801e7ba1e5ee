// The members of TOVCLog.Folder that programs call by name: each with the arguments it takes
// (properties are read and written). The component's test holds them against its meta-object.
#pragma once

#include <span>

#include "client/common/members/template.h"

namespace members::TOVCLog::Folder {

inline constexpr char kProgId[] = "TOVCLog.Folder";

// The members every folder class offers.
using namespace members::folder;
inline constexpr std::span<const Member> kShared = members::folder::kAll;

inline constexpr Member Save{u"Save", 0};
inline constexpr Member Delete{u"Delete", 0};
inline constexpr Member ClearAllEvents{u"ClearAllEvents", 0};
inline constexpr Member Export{u"Export", 1};
inline constexpr Member Import{u"Import", 1};
inline constexpr Member Add{u"Add", 1};

inline constexpr Member kAll[] = {Save, Delete, ClearAllEvents, Export, Import, Add};

inline constexpr ProgIdMembers kMembers{kProgId, kAll, kShared};

}  // namespace members::TOVCLog::Folder
