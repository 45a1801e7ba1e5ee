// The members of TOVCWordlist.Folders that programs call by name: each with the arguments it takes
// (properties are read and written). The component's test holds them against its meta-object.
#pragma once

#include "client/common/members/member.h"

namespace members::TOVCWordlist::Folders {

inline constexpr char kProgId[] = "TOVCWordlist.Folders";

inline constexpr Member Folder{u"Folder", kProperty};
inline constexpr Member Count{u"Count", kProperty};
inline constexpr Member Item{u"Item", 1};
inline constexpr Member Find{u"Find", 1};
inline constexpr Member Remove{u"Remove", 1};
inline constexpr Member Clear{u"Clear", 0};
inline constexpr Member NewEnum{u"NewEnum", 0};
inline constexpr Member Refresh{u"Refresh", 0};
inline constexpr Member View{u"View", 0};
inline constexpr Member FindFolder{u"FindFolder", 1};
inline constexpr Member Add{u"Add", 1};
inline constexpr Member GetNewFolderName{u"GetNewFolderName", 1};

inline constexpr Member kAll[] = {Folder, Count, Item, Find, Remove, Clear, NewEnum, Refresh, View, FindFolder, Add, GetNewFolderName};

}  // namespace members::TOVCWordlist::Folders
