// The store of list views: a user works on the template views (user 1) until his first change
// of a view, which copies that view and its columns under his number in one transaction; a
// copy that lost its columns is repaired from the template; restoring the defaults deletes a
// module's copies. Registration views (program 60) live in the data database and are shared
// under user 1, never copied.
#pragma once

#include <QString>
#include <cstdint>

namespace GPROC {

// The number of the owner's row of the view, copied from the template first when he has none;
// 0 when neither exists. The view is named by `viewName` when not empty (a module view's Name,
// a registration view's Caption), else by `viewPosition`; a `newViewPosition` other than 0 is
// written into the row. `folder` is the data structure of a registration folder.
std::int32_t gfuncGetUserViewNumber(std::uint8_t programId, std::uint8_t viewPosition, const QString& viewName,
                                    std::uint8_t newViewPosition, std::int32_t folder);
// Gives view `viewNumber` the columns of the template view when it has none of its owner.
void gprocCopyViewFields(std::uint8_t programId, std::int32_t viewNumber, std::int32_t templateViewNumber);
// After the user confirms, deletes his own views of the module with their columns.
void gprocRestoreDefaultViews(std::uint8_t programFolder);
// The same without the question.
void restoreDefaultViews(std::uint8_t programFolder);

}  // namespace GPROC
