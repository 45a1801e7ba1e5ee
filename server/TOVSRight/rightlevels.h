// The two levels that bound a right, read from the stored rights of the group: the level it
// holds on the node above (the parent folder, or the module for a top folder) and the highest
// level it holds on the node's direct subfolders. The module's folder tree says which folders
// those are.
#pragma once

#include <QString>
#include <cstdint>

namespace TOVSRight {

struct Bounds {
  std::int32_t parent = -1;   // -1: not set
  std::int32_t maxChild = 0;  // subfolders without a level count as 0
};

// The bounds of group `group`'s right on folder `objectNo` (0: the module) of `module`. Raises
// 1002 when the module has a folder table in the data database and objectNo is none of its rows.
Bounds storedBounds(const QString& connectionString, std::int32_t group, std::int32_t module, std::int32_t objectNo);

}  // namespace TOVSRight
