// The move dialog's target rules.
#include "Source/Main/folders/movetarget.h"

#include <algorithm>

#include "Source/Main/core/gfunc.h"

namespace GFUNC {

namespace {
constexpr std::uint8_t kDrafts = 17;

bool registrationType(std::int32_t type) { return type == 1 || type == 2; }
}  // namespace

bool gfuncValidMoveTarget(const MoveTarget& t) {
  if (!t.selected) return true;
  if (t.isRoot) return t.program != kDrafts;
  // The moved folder above the target: the target lies in the folder's own subtree. The target
  // that is the moved folder itself is valid here and moves nothing in the caller.
  return std::find(t.above.begin(), t.above.end(), t.moved) == t.above.end();
}

MoveVerdict gfuncJudgeMoveTarget(const MoveTarget& t) {
  if (t.folderMove) {
    if (!gfuncValidMoveTarget(t)) return {MoveVerdict::Refuse, 1315, Error};
    if (!t.selected) return {MoveVerdict::Cancel};
    // A document folder may go into the top-level registration folder, not below it.
    if (t.program == kDrafts && registrationType(t.type) && t.parent != 0)
      return {MoveVerdict::Refuse, 1316, Information};
    return {};
  }
  if (!t.selected) return {MoveVerdict::Cancel};
  if (t.program != kDrafts) return {};
  if (registrationType(t.type)) return {MoveVerdict::Refuse, 1073, Information};
  if (t.seq == 0 || t.inRegistrationRoot) return {MoveVerdict::Refuse, 1155, Information};
  return {};
}

}  // namespace GFUNC
