// The rules by which the move dialog accepts the folder it is given as the new place of a folder
// or of a folder's objects. Plain values in, a verdict out: the dialog reads the values from
// the chosen node and its folder.
#pragma once

#include <cstdint>
#include <vector>

namespace GFUNC {

// What a chosen target is judged by.
struct MoveTarget {
  std::uint8_t program = 0;  // the module
  bool folderMove = false;   // true: a folder moves, false: the folder's objects do
  bool selected = false;     // a node is chosen at all
  bool isRoot = false;       // the chosen node is the program's root
  // The record numbers of the folders above the chosen node, nearest first, up to but not
  // including the start node of the tree.
  std::vector<std::int32_t> above;
  std::int32_t moved = 0;   // the folder that moves (a folder move)
  std::int32_t seq = 0;     // the chosen folder's record number (0 for the root)
  std::int32_t type = 0;    // its FolderType
  std::int32_t parent = 0;  // its parent's record number
  bool inRegistrationRoot = false;  // it lies in the registration-folder tree
};

struct MoveVerdict {
  enum Kind { Accept, Cancel, Refuse } kind = Accept;
  int text = 0;        // the refusal's text number
  std::int16_t icon = 0;  // the refusal's icon kind
};

// Whether the chosen node may take the moved folder: the root only outside draft documents,
// and never a folder inside the moved folder's own subtree.
bool gfuncValidMoveTarget(const MoveTarget& t);

// What OK does with the chosen node: accept it, close as cancelled (nothing chosen), or refuse
// it with a text, the dialog staying open.
MoveVerdict gfuncJudgeMoveTarget(const MoveTarget& t);

}  // namespace GFUNC
