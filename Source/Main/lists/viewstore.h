// The store of list views: a user works on the template views (user 1) until his first change
// of a view, which copies that view and its columns under his number in one transaction; a
// copy that lost its columns is repaired from the template; restoring the defaults deletes a
// module's copies. Registration views (program 60) live in the data database and are shared
// under user 1, never copied.
#pragma once

#include <QString>
#include <cstdint>

class QWidget;

namespace GPROC {

// Where a module's views live and whose rows a dialog edits: registration views (program 60) in
// the data database under the template user, every other module's in the application database
// under the logged-on user.
struct ViewStore {
  QString connectionString;
  std::int32_t owner = 0;
};
ViewStore viewStoreOf(std::uint8_t programId);

// The number of the owner's row of the view, copied from the template first when he has none;
// 0 when neither exists. The view is named by `viewName` when not empty (a module view's Name,
// a registration view's Caption), else by `viewPosition`; a `newViewPosition` other than 0 is
// written into the row. `folder` is the data structure of a registration folder.
std::int32_t gfuncGetUserViewNumber(std::uint8_t programId, std::uint8_t viewPosition, const QString& viewName,
                                    std::uint8_t newViewPosition, std::int32_t folder);
// A new view of the user's own for the module (not a registration folder): a copy of the view
// named `fromName` (its columns and looks, the user's copy when he has one) under the caption
// given, after the module's other views. Its record number.
std::int32_t gfuncNewUserView(std::uint8_t programId, const QString& fromName, const QString& caption);
// The caption of the user's copy of the view named `name` (the copy made first when he has none).
void gprocRenameUserView(std::uint8_t programId, const QString& name, const QString& caption);
// The show-fields dialog on the user's copy of the view named `name`; true after OK.
bool gprocShowFieldsOfView(std::uint8_t programId, const QString& name, QWidget* parent);
// Gives view `viewNumber` the columns of the template view when it has none of its owner.
void gprocCopyViewFields(std::uint8_t programId, std::int32_t viewNumber, std::int32_t templateViewNumber);
// After the user confirms, deletes his own views of the module with their columns.
void gprocRestoreDefaultViews(std::uint8_t programFolder);
// The same without the question.
void restoreDefaultViews(std::uint8_t programFolder);

// The column dialogs on the user's copy of the view at `viewPosition` (the copy is made before
// the dialog shows, so a cancelled dialog keeps it); true when the dialog was left with OK.
bool gprocShowFields(std::uint8_t viewPosition, std::uint8_t programId, std::int32_t folder, QWidget* parent);
bool gprocShowFormatColumns(std::uint8_t programId, std::uint8_t viewPosition, std::int32_t folder, QWidget* parent);

}  // namespace GPROC
