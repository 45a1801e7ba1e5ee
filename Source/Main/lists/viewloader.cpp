// From stored view rows to the grid's layout, and the module's view list.
#include "Source/Main/lists/viewloader.h"

#include <QPalette>
#include <algorithm>

#include "Source/Main/core/errorguard.h"
#include "Source/Main/core/gfunc.h"
#include "Source/Main/grid/gridcodes.h"
#include "client/common/members/TOVCDataAnalysis/Application.h"
#include "client/common/members/TOVCView/View.h"
#include "client/common/members/TOVCView/Views.h"
#include "platform/ado/connection.h"
#include "platform/com/dispatch.h"
#include "platform/com/error.h"
#include "platform/com/variant.h"

namespace lists {

Row::Row(std::initializer_list<std::pair<QString, QVariant>> values) {
  for (const auto& [k, v] : values) set(k, v);
}

// Copies the current record into a Row by column name and does not move the recordset; the caller
// must stand on a record and step on itself.
Row Row::fromRecordset(const ado::Recordset& rs) {
  Row r;
  const ado::Fields f = rs.Fields();
  for (int i = 0; i < f.Count(); ++i) r.set(f.Item(i).Name(), f.Item(i).Value());
  return r;
}

// The name is lowered before the lookup, so callers may use any case. A column that was not
// selected gives an invalid QVariant, not an error.
QVariant Row::value(const QString& column) const { return values_.value(column.toLower()); }

// A column absent from the query counts the same as a stored Null. column() relies on this for
// registration rows, whose query has no UserType.
bool Row::isNull(const QString& column) const {
  const QVariant v = value(column);
  return !v.isValid() || v.isNull();
}

int Row::integer(const QString& column, int fallback) const {
  bool ok = false;
  const int n = value(column).toInt(&ok);
  // The fallback covers Null, an absent column and text that is no number; a stored 0 is a value
  // and comes back as 0.
  return isNull(column) || !ok ? fallback : n;
}

bool Row::flag(const QString& column) const { return !isNull(column) && value(column).toBool(); }

namespace {

// A caption or description: a text number of the string table, or (registration views) the
// text itself.
QString textOf(const Row& row, const QString& column, const LoaderContext& ctx) {
  // Null gives an empty text. A stored "1420" becomes ctx.text(1420), while "Name" comes back
  // unchanged; without a text function "1420" itself is returned.
  if (row.isNull(column)) return {};
  const QString stored = row.value(column).toString();
  bool number = false;
  const int n = stored.toInt(&number);
  if (!number || !ctx.text) return stored;
  try {
    return ctx.text(n);
  } catch (...) {
    // Any failure of the lookup is logged and swallowed, so one missing text does not stop the
    // whole view from loading.
    GFUNC::gfuncLogCurrentFailure(QStringLiteral("Views: text %1 is missing, the number shows").arg(n));
    return stored;
  }
}

// A Null name or size keeps the grid's font as it was (a size must be above 0 to apply).
void applyFont(QFont& f, const Row& view, const QString& prefix) {
  // The prefix selects the set of columns: empty reads FontName for the rows, "Header" reads
  // HeaderFontName for the header.
  const QString name = view.value(prefix + QStringLiteral("FontName")).toString();
  if (!name.isEmpty()) f.setFamily(name);
  // Unlike name and size, the four style flags are set every time; a Null switches the style off
  // even if the font had it before.
  f.setBold(view.flag(prefix + QStringLiteral("FontBold")));
  f.setItalic(view.flag(prefix + QStringLiteral("FontItalic")));
  f.setStrikeOut(view.flag(prefix + QStringLiteral("FontStrikeThru")));
  f.setUnderline(view.flag(prefix + QStringLiteral("FontUnderline")));
  const double size = view.value(prefix + QStringLiteral("FontSize")).toDouble();
  if (size > 0) f.setPointSizeF(size);
}

// A registration view's Null font sizes read as 8 points.
void registrationSize(QFont& f, const Row& view, const QString& prefix) {
  // Has to run after applyFont, which leaves the earlier size in place on Null; this replaces that
  // size with 8.
  if (view.isNull(prefix + QStringLiteral("FontSize"))) f.setPointSize(8);
}

}  // namespace

grid::GridSettings gridSettingsFromView(const Row& view, const grid::GridSettings& previous, const LoaderContext& ctx) {
  // Starting from the previous settings lets Null colours, gridlines and card width carry over
  // from the view shown before. The flags do not carry over: Null reads as false.
  grid::GridSettings g = previous;
  g.showReadingPane = view.flag(QStringLiteral("ShowReadingPane"));
  if (ctx.text) g.groupByPrompt = ctx.text(472);
  g.allowColumnReorder = view.flag(QStringLiteral("AllowColumnReorder"));
  g.selectionStyle = grid::selectionStyle(view.value(QStringLiteral("FullRowSelect")));
  g.allowAddNew = view.flag(QStringLiteral("AllowAddNew"));
  g.allowEdit = view.flag(QStringLiteral("AllowEdit"));
  g.gridlines = view.integer(QStringLiteral("Gridlines"), previous.gridlines);
  g.multiSelect = view.flag(QStringLiteral("MultiSelect"));
  g.showGroupByBox = view.flag(QStringLiteral("ShowGroupByBox"));
  g.cardWidthTwips = view.integer(QStringLiteral("CardWidth"), previous.cardWidthTwips);
  g.cardPrefix = view.value(QStringLiteral("CardPrefix")).toString();
  applyFont(g.rowFont, view, QString());
  if (!view.isNull(QStringLiteral("FontColor"))) g.foreground = grid::colourFromStored(view.value(QStringLiteral("FontColor")));
  if (!view.isNull(QStringLiteral("BackColor"))) g.background = grid::colourFromStored(view.value(QStringLiteral("BackColor")));
  if (!view.isNull(QStringLiteral("BackColorHeader")))
    g.headerBackground = grid::colourFromStored(view.value(QStringLiteral("BackColorHeader")));
  applyFont(g.headerFont, view, QStringLiteral("Header"));
  if (!view.isNull(QStringLiteral("HeaderFontColor")))
    g.headerForeground = grid::colourFromStored(view.value(QStringLiteral("HeaderFontColor")));
  // Runs after the general rules because it overrides two of them: a Null font size and a Null
  // header background no longer keep the previous value.
  if (ctx.registration) {
    registrationSize(g.rowFont, view, QString());
    registrationSize(g.headerFont, view, QStringLiteral("Header"));
    if (view.isNull(QStringLiteral("BackColorHeader"))) g.headerBackground = QPalette().color(QPalette::Button);
  }
  const int lines = view.integer(QStringLiteral("PreviewRowLines"));
  // With zero, negative or Null lines both the preview height and its indent stay as they were in
  // the previous settings; the two change together or not at all.
  if (lines > 0) {
    g.previewLines = lines;
    g.previewIndentTwips = grid::widthToTwips(view.integer(QStringLiteral("PreviewRowIndent")));
  }
  return g;
}

// Builds settings without a stored view row. Colours come from the application's palette, and the
// header font keeps its family but loses its styles; whatever is not set here, such as the row
// font, stays as in the previous settings.
grid::GridSettings registrationDefaults(const grid::GridSettings& previous, const LoaderContext& ctx) {
  grid::GridSettings g = previous;
  if (ctx.text) g.groupByPrompt = ctx.text(472);
  g.selectionStyle = grid::SelectRow;
  g.gridlines = -1;
  g.showGroupByBox = true;
  const QPalette system;
  g.foreground = system.color(QPalette::WindowText);
  g.background = system.color(QPalette::Window);
  g.headerBackground = system.color(QPalette::Button);
  g.headerFont.setPointSize(8);
  g.headerFont.setBold(false);
  g.headerFont.setItalic(false);
  g.headerFont.setUnderline(false);
  g.headerFont.setStrikeOut(false);
  return g;
}

namespace {

// The view field's own value, or its user type's when it has one.
QVariant typed(const Row& f, bool hasUserType, const QString& fieldAlias, const QString& userTypeAlias) {
  // The user type wins outright: if its column is Null, the field's own value is not tried, and
  // the callers' toInt() makes it 0.
  return hasUserType ? f.value(userTypeAlias) : f.value(fieldAlias);
}

// Translates one field row and also writes to the layout: sort column, styles, conditions and
// preview column. The index must be the place the returned column will take in out.columns, since
// the sort column and conditions refer to it.
grid::ColumnSetting column(const Row& f, int index, const LoaderContext& ctx, grid::ViewLayout& out) {
  grid::ColumnSetting c;
  // Rows read by readRegistrationViewRows have no UserType column, so this is false for them and
  // the Field columns apply throughout.
  const bool ut = !f.isNull(QStringLiteral("UserType"));
  c.key = f.value(QStringLiteral("FieldName")).toString();
  // A registration view's captions are the form's own texts, never text numbers.
  const LoaderContext plain{ctx.advancedApproval, {}, true};
  const LoaderContext& texts = ctx.registration ? plain : ctx;
  c.caption = textOf(f, QStringLiteral("FieldCaption"), texts);
  // Each match overwrites the one before, so in an ordinary view with both UserId and Id the later
  // of the two becomes the sort column.
  if (ctx.registration ? c.key == QLatin1String("JXSubmittedDate")
                       : c.key == QLatin1String("UserId") || c.key == QLatin1String("Id"))
    out.sortColumn = index;
  c.visible = f.flag(QStringLiteral("Visible"));
  // Overrides the stored Visible flag; the column still exists in the layout, so the indexes of
  // the others do not shift.
  if (c.key == QLatin1String("DocumentApproversExist") && !ctx.advancedApproval) c.visible = false;
  c.columnType = typed(f, ut, QStringLiteral("FieldColumnType"), QStringLiteral("UserTypeColumnType")).toInt();
  c.description = textOf(f, QStringLiteral("FieldDescription"), texts);
  if (ctx.registration && f.flag(QStringLiteral("FieldSystemField"))) {
    // The name ties these cells to the style of the same name that layoutFromRows adds for
    // registration views. The suffix is read through ctx, since the texts context has no text
    // function here.
    c.cellStyle = QString::fromLatin1(grid::kSystemField);
    c.description += QStringLiteral(" (") + (ctx.text ? ctx.text(979) : QString()) + QLatin1Char(')');
  }
  // Kept apart from the number because a Null width reads as 0 too; with Null the column keeps its
  // default width.
  const bool hasWidth = !f.isNull(QStringLiteral("FieldDisplayWidth"));
  const int width = f.integer(QStringLiteral("FieldDisplayWidth"));
  // Narrow columns take fixed values for alignment, editing and sorting; what the row or its user
  // type stores for these is not read.
  if (grid::isNarrowColumn(c.columnType)) {
    c.alignment = grid::AlignCentre;
    if (!f.isNull(QStringLiteral("ColHeaderImageId"))) c.headerImage = f.integer(QStringLiteral("ColHeaderImageId"));
    if (hasWidth) c.widthTwips = grid::iconWidthTwips(width);
    c.fetchIcon = f.flag(QStringLiteral("FieldFetchIcon"));
    // A fixed picture number counts only for a column that does not fetch its icon.
    if (!c.fetchIcon) c.imageId = f.integer(QStringLiteral("ImageId"));
    c.editType = 0;
    c.sortType = grid::SortValue;
  } else if (ctx.registration) {
    // Alignments are stored as the format dialog stores them for every view (1 right, 2 centre);
    // type 2 takes its pictures as icon columns do.
    if (c.columnType == 2) {
      if (!f.isNull(QStringLiteral("ColHeaderImageId"))) c.headerImage = f.integer(QStringLiteral("ColHeaderImageId"));
      c.fetchIcon = f.flag(QStringLiteral("FieldFetchIcon"));
      if (!c.fetchIcon) c.imageId = f.integer(QStringLiteral("ImageId"));
    }
    c.alignment = grid::gridAlignmentFromStored(f.integer(QStringLiteral("FieldAlignment")));
    if (hasWidth && grid::isUsableWidth(width)) c.widthTwips = grid::widthToTwips(width);
    c.editType = f.integer(QStringLiteral("FieldEditType"));
    c.sortType = f.integer(QStringLiteral("FieldSortType"));
  } else {
    const QVariant own = f.value(QStringLiteral("FieldAlignment"));
    const QVariant ofType = f.value(QStringLiteral("UserTypeAlignment"));
    const bool ownNull = own.isNull() || !own.isValid();
    // With a user type, the field's own alignment counts only where it is set and differs. Own
    // Null and type 1 give 1; own 2 and type 1 give 2. Without a user type a Null becomes 0.
    const int stored = ut && (ownNull || own.toInt() == ofType.toInt()) ? ofType.toInt() : own.toInt();
    c.alignment = grid::gridAlignmentFromStored(stored);
    if (hasWidth && grid::isUsableWidth(width)) c.widthTwips = grid::widthToTwips(width);
    c.editType = typed(f, ut, QStringLiteral("FieldEditType"), QStringLiteral("UserTypeEditType")).toInt();
    // OperationDate with a user type sorts by value whatever that type stores; without one it
    // follows the field's own sort type like other columns.
    c.sortType = ut ? (c.key == QLatin1String("OperationDate") ? grid::SortValue : f.integer(QStringLiteral("UserTypeSortType")))
                    : f.integer(QStringLiteral("FieldSortType"));
  }
  // Reads a card role from the user type's column or the field's own; a Null there means no role.
  const auto role = [&](const char* field, const char* userType) {
    const QString column = QString::fromLatin1(ut ? userType : field);
    return f.flag(column);
  };
  c.cardIcon = role("FieldIsCardIcon", "UserTypeIsCardIcon");
  c.cardTitle = role("FieldIsCardTitle", "UserTypeIsCardTitle");
  const QString sizing = ut ? QStringLiteral("UserTypeAllowSizing") : QStringLiteral("FieldAllowSizing");
  // Null means sizing is allowed, the opposite of the other flags, where Null reads as false.
  c.allowSizing = f.isNull(sizing) || f.flag(sizing);
  c.cardVisible = f.flag(QStringLiteral("ShowInCardView"));
  c.excludeFrom = f.integer(QStringLiteral("ExcludeFrom"));
  const QString condition = f.value(QStringLiteral("FormatCondition")).toString();
  // The condition's name also names its style. The style goes into the layout's list and, as a
  // copy, into the condition, so a later change must reach both; without a name the Format columns
  // are ignored.
  if (!condition.isEmpty()) {
    grid::FormatStyle s;
    s.name = condition;
    s.bold = f.flag(QStringLiteral("FormatBold"));
    s.italic = f.flag(QStringLiteral("FormatItalic"));
    s.strikeOut = f.flag(QStringLiteral("FormatStrikethru"));
    s.foreground = grid::colourFromStored(f.isNull(QStringLiteral("FormatForeColor")) ? QVariant(0)
                                                                                      : f.value(QStringLiteral("FormatForeColor")));
    out.styles.push_back(s);
    out.conditions.push_back({condition, index, f.integer(QStringLiteral("Operator")), f.value(QStringLiteral("Value1")),
                              f.value(QStringLiteral("Value2")), s});
  }
  // If several fields carry the flag, the last in field order becomes the preview column.
  if (f.flag(QStringLiteral("PreviewColumn"))) out.grid.previewColumn = c.key;
  return c;
}

}  // namespace

grid::ViewLayout layoutFromRows(const Row& view, const std::vector<Row>& fields, const grid::GridSettings& previous,
                                const LoaderContext& ctx) {
  grid::ViewLayout out;
  // Must come before the fields: column() may set out.grid.previewColumn, and assigning the grid
  // settings afterwards would wipe it out.
  out.grid = gridSettingsFromView(view, previous, ctx);
  // The size is read before the push, so it equals the new column's place: three fields get 0, 1
  // and 2. The order of the rows thus becomes the order of the columns.
  for (const Row& f : fields) out.columns.push_back(column(f, static_cast<int>(out.columns.size()), ctx, out));
  grid::FormatStyle sorted;
  sorted.name = QString::fromLatin1(grid::kSortedColumn);
  sorted.background = QColor(245, 245, 245);
  // The sorted column's style follows the conditional ones and is present even when no field has a
  // condition.
  out.styles.push_back(sorted);
  if (ctx.registration) {
    grid::FormatStyle system;
    system.name = QString::fromLatin1(grid::kSystemField);
    system.foreground = QColor(255, 0, 0);
    out.styles.push_back(system);
  }
  return out;
}

namespace {

// The aliases are the names column() asks for, so renaming one here silently turns that value into
// Null there. The left join keeps fields without a user type. Parameters go in the order view
// number, user.
const QString kFieldQuery = QStringLiteral(
    "SELECT TOVViewField.TOVUser, TOVViewField.UserType As UserType,TOVViewField.Name as FieldName, "
    "TOVViewField.Caption As FieldCaption, TOVViewField.Description As FieldDescription, "
    "TOVViewField.Alignment As FieldAlignment, TOVViewField.ColumnType as FieldColumnType, "
    "TOVViewField.EditType As FieldEditType, TOVViewField.SortType as FieldSortType, "
    "TOVViewField.IsCardIcon As FieldIsCardIcon, TOVViewField.IsCardTitle as FieldIsCardTitle, "
    "TOVViewField.FetchIcon As FieldFetchIcon, TOVViewField.AllowSizing as FieldAllowSizing, "
    "TOVViewField.ExcludeFrom as ExcludeFrom, TOVViewField.DisplayWidth As FieldDisplayWidth, "
    "TOVViewField.ImageId As ImageId, TOVViewField.ColHeaderImageId, TOVViewField.FormatCondition, "
    "TOVViewField.Operator, TOVViewField.Value1, TOVViewField.Value2, TOVViewField.FormatBold, "
    "TOVViewField.PreviewColumn, TOVViewField.FormatItalic, TOVViewField.FormatForeColor, "
    "TOVViewField.FormatStrikethru, TOVViewField.ShowInCardView, TOVViewField.Visible, "
    "TOVUserType.Alignment as UserTypeAlignment, TOVUserType.ColumnType as UserTypeColumnType, "
    "TOVUserType.EditType As USerTypeEditType, TOVUserType.SortType as USerTypeSortType, "
    "TOVUserType.IsCardIcon As UserTypeIsCardIcon, TOVUserType.IsCardTitle as UserTypeIsCardTitle, "
    "TOVUserType.FetchIcon As UserTypeFetchIcon, TOVUserType.AllowSizing as UserTypeAllowSizing "
    "FROM TOVViewField LEFT JOIN TOVUserType ON TOVViewField.UserType = TOVUserType.SeqNumber "
    "WHERE TOVViewField.TOVView = ? AND (TOVViewField.TOVUser = ? OR TOVViewField.TOVUser = 1) "
    "ORDER BY TOVViewField.TOVUser, TOVViewField.FieldPosition");

}  // namespace

// Reads a view by its number, then its fields. The user's own field rows replace the shared ones
// of user 1 as a set: with ten shared rows and three own, three come back.
ViewRows readViewRows(const QString& appConnectionString, std::int32_t viewNumber, std::int32_t currentUser) {
  ViewRows out;
  ado::Connection c(appConnectionString);
  ado::Recordset view;
  view.setCursorLocation(ado::adUseClient);
  view.Open(QStringLiteral("SELECT * FROM TOVView WHERE SeqNumber = ?"), c, ado::adOpenStatic, ado::adLockReadOnly,
            {viewNumber});
  // The caller gets an exception here rather than an empty view; the field query is not reached.
  if (view.Eof()) throw com::Error::runtime(3021, QStringLiteral("The view %1 no longer exists.").arg(viewNumber));
  out.view = Row::fromRecordset(view);
  GFUNC::gprocWriteLog(QStringLiteral("mprocLoadView 6"));
  ado::Recordset rs;
  rs.setCursorLocation(ado::adUseClient);
  rs.Open(kFieldQuery, c, ado::adOpenStatic, ado::adLockReadOnly, {viewNumber, currentUser});
  std::vector<Row> all, own;
  for (; !rs.Eof(); rs.MoveNext()) {
    Row r = Row::fromRecordset(rs);
    // The copy into own has to come before the move into all, which leaves r without usable
    // content.
    if (r.integer(QStringLiteral("TOVUser")) == currentUser) own.push_back(r);
    all.push_back(std::move(r));
  }
  // Without own rows all the rows read serve; nothing is merged between the two lists. For user 1
  // both lists hold the same rows.
  out.fields = own.empty() ? std::move(all) : std::move(own);
  GFUNC::gprocWriteLog(QStringLiteral("mprocLoadView 7"));
  return out;
}

namespace {

// Has no user type join but adds FieldSystemField, which column() reads for registration views.
// Its one parameter is the view number, and the user is told apart later, in the reading loop.
const QString kRegistrationFieldQuery = QStringLiteral(
    "SELECT TOVViewField.TOVUser, TOVViewField.Name as FieldName, TOVViewField.Caption As FieldCaption, "
    "TOVViewField.Description As FieldDescription, TOVViewField.SystemField As FieldSystemField, "
    "TOVViewField.Alignment As FieldAlignment, TOVViewField.ColumnType As FieldColumnType, "
    "TOVViewField.EditType As FieldEditType, TOVViewField.SortType As FieldSortType, "
    "TOVViewField.IsCardIcon As FieldIsCardIcon, TOVViewField.IsCardTitle As FieldIsCardTitle, "
    "TOVViewField.FetchIcon As FieldFetchIcon, TOVViewField.AllowSizing As FieldAllowSizing, "
    "TOVViewField.ExcludeFrom As ExcludeFrom, TOVViewField.DisplayWidth As FieldDisplayWidth, "
    "TOVViewField.ImageId As ImageId, TOVViewField.ColHeaderImageId, TOVViewField.FormatCondition, "
    "TOVViewField.Operator, TOVViewField.Value1, TOVViewField.Value2, TOVViewField.FormatBold, "
    "TOVViewField.PreviewColumn, TOVViewField.FormatItalic, TOVViewField.FormatForeColor, "
    "TOVViewField.FormatStrikethru, TOVViewField.ShowInCardView, TOVViewField.Visible "
    "FROM TOVViewField WHERE TOVViewField.TOVView = ? ORDER BY TOVViewField.FieldPosition");

}  // namespace

// Finds the view by data structure and position instead of its number. When none matches, found
// stays false and the rows stay empty; unlike readViewRows, this does not throw.
RegistrationViewRows readRegistrationViewRows(const QString& dataConnectionString, std::int32_t dataStructure,
                                              int position, std::int32_t currentUser) {
  RegistrationViewRows out;
  ado::Connection c(dataConnectionString);
  ado::Recordset view;
  view.setCursorLocation(ado::adUseClient);
  GFUNC::gprocWriteLog(QStringLiteral("5"));
  view.Open(QStringLiteral("SELECT * FROM TOVView WHERE ProgramFolder = ? AND ViewPosition = ? AND (TOVUser = ? OR TOVUser = 1) "
                           "ORDER BY TOVUser"),
            c, ado::adOpenStatic, ado::adLockReadOnly, {dataStructure, position, currentUser});
  GFUNC::gprocWriteLog(QStringLiteral("6"));
  for (; !view.Eof(); view.MoveNext()) {
    Row r = Row::fromRecordset(view);
    const bool own = r.integer(QStringLiteral("TOVUser")) == currentUser;
    // The first row is taken in any case and an own row replaces it. For user 7, the shared row of
    // user 1 comes first and is then overwritten by the row of user 7; of several own rows the
    // last stays.
    if (!out.found || own) out.rows.view = std::move(r);
    out.found = true;
  }
  // Without a view there is no SeqNumber to read fields for.
  if (!out.found) return out;
  ado::Recordset rs;
  rs.setCursorLocation(ado::adUseClient);
  // The fields belong to the view row chosen above, so a user's own view brings its own field
  // rows.
  rs.Open(kRegistrationFieldQuery, c, ado::adOpenStatic, ado::adLockReadOnly,
          {out.rows.view.integer(QStringLiteral("SeqNumber"))});
  std::vector<Row> all, own;
  for (; !rs.Eof(); rs.MoveNext()) {
    Row r = Row::fromRecordset(rs);
    if (r.integer(QStringLiteral("TOVUser")) == currentUser) own.push_back(r);
    all.push_back(std::move(r));
  }
  // Same rule as in readViewRows: the user's own rows if there are any, otherwise all of them.
  out.rows.fields = own.empty() ? std::move(all) : std::move(own);
  return out;
}

std::vector<ViewEntry> viewList(QObject* views, int limit, const std::function<QString(int)>& text) {
  namespace View = members::TOVCView::View;
  std::vector<ViewEntry> out;
  // A null collection gives an empty list, and so does one without items.
  if (!views) return out;
  const int count = com::toLong(com::get(views, members::TOVCView::Views::Count));
  // The collection counts from 1. collectionIndex keeps that number, so an entry can still be
  // found in the collection after the sorting below.
  for (int i = 1; i <= count; ++i) {
    QObject* v = com::toObject(com::call(views, members::TOVCView::Views::Item, {i}));
    if (!v) continue;
    ViewEntry e;
    e.position = com::longOf(com::get(v, View::Position));
    // The first view at a position wins and later ones there are skipped: positions 1, 2, 2 give
    // two entries.
    if (std::any_of(out.begin(), out.end(), [&](const ViewEntry& x) { return x.position == e.position; })) continue;
    e.seqNumber = com::longOf(com::get(v, View::SeqNumber));
    e.collectionIndex = i;
    e.allObjects = com::boolOf(com::get(v, View::AllObjects));
    e.filterApplied = com::boolOf(com::get(v, View::FilterApplied));
    const QString caption = com::textOf(com::get(v, View::Caption));
    bool number = false;
    const int n = caption.toInt(&number);
    // Set before the lookup, so a failing or absent text function leaves the stored caption in
    // place.
    e.caption = caption;
    if (number && text) {
      try {
        e.caption = text(n);
      } catch (...) {
        GFUNC::gfuncLogCurrentFailure(QStringLiteral("Views: text %1 is missing, the number shows").arg(n));
      }
    }
    out.push_back(e);
  }
  std::stable_sort(out.begin(), out.end(), [](const ViewEntry& a, const ViewEntry& b) { return a.position < b.position; });
  // Cut after sorting, so the lowest positions survive: 3, 1, 2 with a limit of 2 leaves 1 and 2.
  // A limit of 0 or less keeps the whole list.
  if (limit > 0 && static_cast<int>(out.size()) > limit) out.resize(static_cast<size_t>(limit));
  return out;
}

}  // namespace lists

namespace GFUNC {

// Fetches the application's views for the folder and data structure and hands them to viewList. A
// maxCount of 0 sets no limit. A com::Error goes to the log helper and gives an empty list; other
// exceptions pass to the caller.
std::vector<lists::ViewEntry> gprocPopulateRegistationViews(QObject* application, std::uint8_t maxCount,
                                                            std::int32_t folder, std::int32_t dataStructure,
                                                            const std::function<QString(int)>& text) {
  gprocWriteLog(QStringLiteral("Beginning of gprocPopulateRegistationViews"));
  std::vector<lists::ViewEntry> out;
  try {
    QObject* views = com::toObject(
        com::call(application, members::TOVCDataAnalysis::Application::Views, {folder, dataStructure, true}));
    out = lists::viewList(views, maxCount, text);
  } catch (const com::Error& e) {
    gprocLogUnlessMissing(QStringLiteral("gprocPopulateRegistationViews"), e);
    return out;
  }
  // The end is logged only when the list did not reach its limit: with maxCount 5, four entries
  // write the line and five do not.
  if (maxCount == 0 || out.size() < maxCount) gprocWriteLog(QStringLiteral("End of gprocPopulateRegistationViews"));
  return out;
}

}  // namespace GFUNC

