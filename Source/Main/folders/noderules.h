// The fixed rules of the folder panel: the settings pages below a settings program, a folder's
// tool tip, and which folder drops the tree accepts.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

namespace GFUNC {

// One settings page below the root of a settings program.
struct SettingsNode {
  const char* key;
  int text;   // resource text number
  int image;  // number of the shared small image list
};

// The settings pages of a settings program in the order they are shown; none for a program
// without settings pages.
const std::vector<SettingsNode>& settingsNodes(std::uint8_t programId);

// A folder's description as its tool tip: CR LF as a blank, a text of 256 characters or more
// cut to 252 and "...".
QString gfuncFolderToolTip(const QString& description);

// The modules whose folders may be moved by dragging.
bool gfuncFoldersMovable(std::uint8_t programId);

// What a folder drop is judged by.
struct FolderDrop {
  std::uint8_t program = 0;        // the dragged folder's module
  std::uint8_t targetProgram = 0;  // the target's module
  bool draggedIsFolder = true;     // false: a program root
  bool targetIsRoot = false;
  bool targetIsDraggedOrParent = false;
  std::int32_t draggedType = 0;    // FolderType
  std::int32_t targetType = 0;
  std::int32_t draggedLevel = 0;   // the user's level in the node keys
  std::int32_t targetLevel = 0;
};

// Edit level needed on both the dragged folder and the target.
inline constexpr std::int32_t kMoveLevel = 3;

// Whether the tree accepts the drop: a folder of a movable module onto another node of the same
// module that is neither itself nor its parent, the user allowed to edit both, and in draft
// documents only among folders of one type below the root.
bool gfuncFolderDropAccepted(const FolderDrop& d);

}  // namespace GFUNC
