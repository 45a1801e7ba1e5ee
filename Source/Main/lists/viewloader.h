// The view loader's rules: a TOVView row and its TOVViewField rows (with their user types)
// become the grid's layout; the module's view list is ordered by position, the user's own
// view replacing the template's of the same position, and each entry keeps its own record.
#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <vector>

#include "Source/Main/grid/gridsettings.h"
#include "platform/ado/recordset.h"

namespace lists {

// One row of a table, its columns looked up without regard to case; a column the row lacks
// reads as Null.
class Row {
 public:
  Row() = default;
  Row(std::initializer_list<std::pair<QString, QVariant>> values);
  static Row fromRecordset(const ado::Recordset& rs);
  QVariant value(const QString& column) const;
  bool isNull(const QString& column) const;
  void set(const QString& column, const QVariant& v) { values_.insert(column.toLower(), v); }
  int integer(const QString& column, int fallback = 0) const;
  bool flag(const QString& column) const;

 private:
  QVariantMap values_;
};

struct LoaderContext {
  bool advancedApproval = false;
  std::function<QString(int)> text;  // string-table text by number
  // A registration view: plain captions, stored alignments as they are, system fields marked,
  // the first sort on the submission date, and fixed values for what the view leaves Null.
  bool registration = false;
};

// Step 5: the grid-wide settings of a view row over the grid's previous settings; what the row
// leaves Null (sizes, header background, a preview line count of 0 or less) stays as it was.
grid::GridSettings gridSettingsFromView(const Row& view, const grid::GridSettings& previous, const LoaderContext& ctx);

// Steps 9 to 12: the columns, styles, conditions, first sort and preview column of the field
// rows, in their order; then the "SortedColumn" style.
grid::ViewLayout layoutFromRows(const Row& view, const std::vector<Row>& fields, const grid::GridSettings& previous,
                                const LoaderContext& ctx);

// The view row of that number and its field rows: the current user's own when he has any,
// else user 1's, in field order. The trace lines "mprocLoadView 6" and "7" bracket the read.
struct ViewRows {
  Row view;
  std::vector<Row> fields;
};
ViewRows readViewRows(const QString& appConnectionString, std::int32_t viewNumber, std::int32_t currentUser);

// A registration view of data structure `dataStructure` at `position` in the data database
// (shared: the current user's own row when he has one, else user 1's) and its fields in field
// order; no view row when there is none at that position.
struct RegistrationViewRows {
  bool found = false;
  ViewRows rows;
};
RegistrationViewRows readRegistrationViewRows(const QString& dataConnectionString, std::int32_t dataStructure,
                                              int position, std::int32_t currentUser);
// The grid settings a registration list takes when its data structure has no view row there.
grid::GridSettings registrationDefaults(const grid::GridSettings& previous, const LoaderContext& ctx);

struct ViewEntry {
  QString caption;
  int position = 0;
  std::int32_t seqNumber = 0;
  int collectionIndex = 0;  // the entry's index in the entry object's view collection
  bool allObjects = false;
  bool filterApplied = false;
};
// The entries of a module's view collection (Application.Views), ordered by position, the
// first of each position kept (the collection lists the user's own views first); at most
// `limit` entries when limit is above 0.
std::vector<ViewEntry> viewList(QObject* views, int limit, const std::function<QString(int)>& text);

}  // namespace lists

namespace GFUNC {

// The view list of a registration data structure: the entry object reads the views of the
// folder's data structure again, and their captions (a number through the string table) make
// the list, at most `maxCount` of them when it is above 0. A failing step leaves what was read.
std::vector<lists::ViewEntry> gprocPopulateRegistationViews(QObject* application, std::uint8_t maxCount,
                                                            std::int32_t folder, std::int32_t dataStructure,
                                                            const std::function<QString(int)>& text);

}  // namespace GFUNC
