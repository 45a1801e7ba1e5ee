// User copies of list views in TOVView and TOVViewField.
#include "Source/Main/lists/viewstore.h"

#include <QStringList>

#include "Source/Main/core/gfunc.h"
#include "Source/Main/lists/frmformatcolumns.h"
#include "Source/Main/lists/frmshowfields.h"
#include "Source/Main/core/globals.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/com/error.h"
#include "platform/com/variant.h"

namespace GPROC {

namespace {

constexpr std::uint8_t kRegistrationProgram = 60;
// Registration views are kept under this owner too, so for them owner and template owner coincide.
// The copying steps below rely on that equality to leave such views alone.
constexpr std::int32_t kTemplateOwner = 1;

// The view columns a copy takes over from its template; AllObjects keeps the view what it was,
// and the copy is never the web viewer's.
const QStringList kViewColumns = {
    QStringLiteral("Name"), QStringLiteral("ProgramFolder"), QStringLiteral("Caption"), QStringLiteral("ApplSource"),
    QStringLiteral("Description"), QStringLiteral("ViewPosition"), QStringLiteral("FilterApplied"),
    QStringLiteral("ObjectSQL"), QStringLiteral("Parameter1"), QStringLiteral("Parameter2"), QStringLiteral("GridView"),
    QStringLiteral("BackColor"), QStringLiteral("BackColorHeader"), QStringLiteral("FontName"), QStringLiteral("FontSize"),
    QStringLiteral("FontBold"), QStringLiteral("FontItalic"), QStringLiteral("FontUnderline"),
    QStringLiteral("FontStrikeThru"), QStringLiteral("FontColor"), QStringLiteral("HeaderFontName"),
    QStringLiteral("HeaderFontSize"), QStringLiteral("HeaderFontBold"), QStringLiteral("HeaderFontItalic"),
    QStringLiteral("HeaderFontUnderline"), QStringLiteral("HeaderFontStrikeThru"), QStringLiteral("HeaderFontColor"),
    QStringLiteral("ShowGroupByBox"), QStringLiteral("Gridlines"), QStringLiteral("AllowEdit"),
    QStringLiteral("AllowAddNew"), QStringLiteral("CardWidth"), QStringLiteral("CardPrefix"),
    QStringLiteral("ApplyGroupCondition"), QStringLiteral("ShowGroupConditionCount"),
    QStringLiteral("GroupConditionCountTitle"), QStringLiteral("AllowColumnReorder"), QStringLiteral("FullRowSelect"),
    QStringLiteral("MultiSelect"), QStringLiteral("HotTracking"), QStringLiteral("HoverSelection"),
    QStringLiteral("PreviewRowLines"), QStringLiteral("PreviewRowIndent"), QStringLiteral("ShowReadingPane"),
    QStringLiteral("AllObjects")};

// Columns copied for both kinds of view. TOVView and TOVUser are left out because a copy gets its
// own values for them; a column added to the table but not here would not reach the copies.
const QStringList kFieldColumns = {
    QStringLiteral("Name"), QStringLiteral("FieldPosition"), QStringLiteral("Caption"), QStringLiteral("Description"),
    QStringLiteral("DisplayWidth"), QStringLiteral("DisplayHeight"), QStringLiteral("Alignment"),
    QStringLiteral("Enabled"), QStringLiteral("Visible"), QStringLiteral("ColumnType"), QStringLiteral("EditType"),
    QStringLiteral("SortType"), QStringLiteral("DefaultIcon"), QStringLiteral("FetchIcon"), QStringLiteral("IsCardIcon"),
    QStringLiteral("IsCardTitle"), QStringLiteral("AllowSizing"), QStringLiteral("Type"), QStringLiteral("ImageId"),
    QStringLiteral("ColHeaderImageId"), QStringLiteral("FormatCondition"), QStringLiteral("Operator"),
    QStringLiteral("Value1"), QStringLiteral("Value2"), QStringLiteral("FormatBold"), QStringLiteral("FormatItalic"),
    QStringLiteral("FormatStrikethru"), QStringLiteral("FormatForeColor"), QStringLiteral("PreviewColumn"),
    QStringLiteral("ShowInCardView"), QStringLiteral("ExcludeFrom")};
// Added to the list above for module views alone; copyFields leaves them out for registration
// views.
const QStringList kModuleFieldColumns = {QStringLiteral("UserType"), QStringLiteral("TOVDatabase"),
                                         QStringLiteral("WhatsThisHelpID")};

// Where one call works and under whose number. programFolder is compared with
// TOVView.ProgramFolder and holds the program number of a module or the data structure of a
// registration folder. module decides whether a view is named by Name or Caption, whether Viewer
// is tested and whether the extra field columns are copied.
struct Store {
  QString connectionString;
  std::int32_t owner = 0;
  std::int32_t programFolder = 0;
  bool module = true;
};

// folder matters for program 60 alone; a module is filed under its program number, so its callers
// can pass 0.
Store storeOf(std::uint8_t programId, std::int32_t folder) {
  if (programId == kRegistrationProgram) return {TOV::logOn().ConnectionString, kTemplateOwner, folder, false};
  return {TOV::installation().AppConnectionString, TOV::logOn().CurrentUser, programId, true};
}

// The view of one owner named by name (Name or, for registration views, Caption) or position.
std::int32_t findView(ado::Connection& c, const Store& s, std::int32_t owner, const QString& name, int position) {
  // The parameters are bound by position, so each condition appended below must add its value in
  // the same step.
  QString sql = QStringLiteral("SELECT SeqNumber FROM TOVView WHERE ProgramFolder = ? AND TOVUser = ?");
  ado::Params p{s.programFolder, owner};
  if (s.module) {
    sql += QStringLiteral(" AND Viewer = ?");
    p.add(false);
  }
  if (!name.isEmpty()) {
    sql += s.module ? QStringLiteral(" AND Name = ?") : QStringLiteral(" AND Caption = ?");
    p.add(name);
  } else {
    sql += QStringLiteral(" AND ViewPosition = ?");
    p.add(position);
  }
  // Where several rows match, the lowest SeqNumber wins, which keeps the choice stable between
  // calls. Callers take 0 as no such view.
  return com::longOf(c.ExecuteScalar(sql + QStringLiteral(" ORDER BY SeqNumber"), p));
}

std::int32_t fieldCount(ado::Connection& c, std::int32_t view, std::int32_t owner) {
  return com::longOf(
      c.ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM TOVViewField WHERE TOVView = ? AND TOVUser = ?"), {view, owner}));
}

// The same column list fills both places of %1, so target and source columns stay in step. Only
// the template owner's rows are read, and they are written under the store's owner.
void copyFields(ado::Connection& c, const Store& s, std::int32_t view, std::int32_t templateView) {
  QStringList cols = kFieldColumns;
  if (s.module) cols += kModuleFieldColumns;
  const QString list = cols.join(QStringLiteral(", "));
  c.Execute(QStringLiteral("INSERT INTO TOVViewField (TOVView, TOVUser, %1) SELECT ?, ?, %1 FROM TOVViewField "
                           "WHERE TOVView = ? AND TOVUser = ?")
                .arg(list),
            {view, s.owner, templateView, kTemplateOwner});
}

// The template of a copy, found by the copy's key: its Name, else its position.
std::int32_t templateOf(ado::Connection& c, const Store& s, std::int32_t view) {
  ado::Recordset rs;
  rs.setCursorLocation(ado::adUseClient);
  rs.Open(QStringLiteral("SELECT Name, Caption, ViewPosition FROM TOVView WHERE SeqNumber = ?"), c, ado::adOpenStatic,
          ado::adLockReadOnly, {view});
  if (rs.Eof()) return 0;
  const QString name = com::textOf(rs.value(s.module ? QStringLiteral("Name") : QStringLiteral("Caption")));
  // A row with an empty name is looked up by its position instead, since findView turns to the
  // position when the name is empty. A view whose name no template carries gives 0.
  return findView(c, s, kTemplateOwner, name, com::longOf(rs.value(QStringLiteral("ViewPosition"))));
}

// Fills a view that has no columns under its owner; a single existing row is enough to leave it
// untouched. It serves fresh copies as well as damaged ones. With a templateView of 0 or less the
// template is looked up, and nothing is copied when none is found or when it is the view itself.
void repairFields(ado::Connection& c, const Store& s, std::int32_t view, std::int32_t templateView) {
  if (s.owner == kTemplateOwner || fieldCount(c, view, s.owner) > 0) return;
  if (templateView <= 0) templateView = templateOf(c, s, view);
  if (templateView > 0 && templateView != view) copyFields(c, s, view, templateView);
}

// Commits what the body did, or rolls all of it back.
template <typename F>
auto inTransaction(ado::Connection& c, F body) {
  c.BeginTrans();
  try {
    auto result = body();
    c.CommitTrans();
    return result;
  } catch (...) {
    // The check avoids a rollback where the transaction is already closed, and the exception goes
    // on to the caller either way.
    if (c.inTransaction()) c.RollbackTrans();
    throw;
  }
}

}  // namespace

std::int32_t gfuncGetUserViewNumber(std::uint8_t programId, std::uint8_t viewPosition, const QString& viewName,
                                    std::uint8_t newViewPosition, std::int32_t folder) {
  const Store s = storeOf(programId, folder);
  ado::Connection c(s.connectionString);
  return inTransaction(c, [&] {
    std::int32_t templateView = 0;
    std::int32_t view = findView(c, s, s.owner, viewName, viewPosition);
    if (view == 0) {
      // For a registration view this repeats the search just made, finds nothing again and ends
      // with 0, so no row is inserted for it.
      templateView = findView(c, s, kTemplateOwner, viewName, viewPosition);
      if (templateView == 0) return std::int32_t{0};
      const QString list = kViewColumns.join(QStringLiteral(", "));
      // Owner and Viewer come from the parameters, the rest from the template row. For example,
      // user 7 has no row at position 3 and the template is 40: the insert returns, say, 95, and
      // repairFields then finds no columns for 95 and copies those of 40.
      view = com::longOf(c.ExecuteScalar(
          QStringLiteral("INSERT INTO TOVView (%1, TOVUser, Viewer) SELECT %1, ?, ? FROM TOVView WHERE SeqNumber = ? "
                         "RETURNING SeqNumber")
              .arg(list),
          {s.owner, false, templateView}));
    }
    if (newViewPosition != 0)
      c.Execute(QStringLiteral("UPDATE TOVView SET ViewPosition = ? WHERE SeqNumber = ?"), {newViewPosition, view});
    // A copy made above gets its columns here, within the same transaction, so a failure leaves
    // neither the view nor part of its columns.
    repairFields(c, s, view, templateView);
    return view;
  });
}

std::int32_t gfuncNewUserView(std::uint8_t programId, const QString& fromName, const QString& caption) {
  const Store s = storeOf(programId, 0);
  // The source as the user has it: his copy, made from the template when he has none.
  const std::int32_t source = gfuncGetUserViewNumber(programId, 0, fromName, 0, 0);
  if (source == 0) return 0;
  ado::Connection c(s.connectionString);
  // The source copy was committed by its own call, so a rollback here takes back the new view but
  // not that copy.
  return inTransaction(c, [&] {
    // Both the user's views and the templates count: with 4 as his highest position and 6 as the
    // templates', the new view goes to 7.
    const std::int32_t last = com::longOf(c.ExecuteScalar(
        QStringLiteral("SELECT MAX(ViewPosition) FROM TOVView WHERE ProgramFolder = ? AND (TOVUser = ? OR TOVUser = ?)"),
        {s.programFolder, s.owner, kTemplateOwner}));
    // Positions are passed around as 8-bit numbers, so 255 is the last usable one: a highest
    // position of 254 still allows a new view, 255 does not.
    if (last >= 255) throw com::Error(5, GFUNC::gfuncGetText(4577));
    // A name of its own that no other view of the module carries.
    const std::int32_t top = com::longOf(c.ExecuteScalar(QStringLiteral("SELECT MAX(SeqNumber) FROM TOVView")));
    // With 95 as the highest SeqNumber the name becomes UserView96. The record number itself is
    // taken from the insert, not from this name.
    const QString name = QStringLiteral("UserView%1").arg(top + 1);
    QStringList copied = kViewColumns;
    // These three get new values as parameters below; left in the list, they would be named twice
    // in the insert.
    for (const QString& own : {QStringLiteral("Name"), QStringLiteral("Caption"), QStringLiteral("ViewPosition")}) copied.removeAll(own);
    const QString list = copied.join(QStringLiteral(", "));
    const std::int32_t view = com::longOf(c.ExecuteScalar(
        QStringLiteral("INSERT INTO TOVView (%1, Name, Caption, ViewPosition, TOVUser, Viewer) SELECT %1, ?, ?, ?, ?, ? "
                       "FROM TOVView WHERE SeqNumber = ? RETURNING SeqNumber")
            .arg(list),
        {name, caption, last + 1, s.owner, false, source}));
    QStringList cols = kFieldColumns + kModuleFieldColumns;
    const QString fields = cols.join(QStringLiteral(", "));
    // The columns are read under the user's own number rather than the template's as in
    // copyFields, so his changes to the source view carry over.
    c.Execute(QStringLiteral("INSERT INTO TOVViewField (TOVView, TOVUser, %1) SELECT ?, ?, %1 FROM TOVViewField "
                             "WHERE TOVView = ? AND TOVUser = ?")
                  .arg(fields),
              {view, s.owner, source, s.owner});
    return view;
  });
}

void gprocRenameUserView(std::uint8_t programId, const QString& name, const QString& caption) {
  const std::int32_t view = gfuncGetUserViewNumber(programId, 0, name, 0, 0);
  if (view == 0) return;
  ado::Connection c(storeOf(programId, 0).connectionString);
  // Name stays as it is, because later calls find the view, and templateOf its template, by that
  // name.
  c.Execute(QStringLiteral("UPDATE TOVView SET Caption = ? WHERE SeqNumber = ?"), {caption, view});
}

bool gprocShowFieldsOfView(std::uint8_t programId, const QString& name, QWidget* parent) {
  lists::frmShowFields dialog(parent);
  dialog.ViewNumber = gfuncGetUserViewNumber(programId, 0, name, 0, 0);
  dialog.ProgramId = programId;
  // Without a view the dialog is not shown and the result is false.
  return dialog.ViewNumber != 0 && dialog.exec() == QDialog::Accepted;
}

void gprocCopyViewFields(std::uint8_t programId, std::int32_t viewNumber, std::int32_t templateViewNumber) {
  const Store s = storeOf(programId, 0);
  ado::Connection c(s.connectionString);
  inTransaction(c, [&] {
    // A template number of 0 is allowed and makes repairFields look for the template. For program
    // 60 it returns at once, so the folder of 0 given above has no effect.
    repairFields(c, s, viewNumber, templateViewNumber);
    return 0;
  });
}

void restoreDefaultViews(std::uint8_t programFolder) {
  // User 1's rows are the templates themselves, and deleting them would leave nothing to fall back
  // on.
  if (TOV::logOn().CurrentUser == kTemplateOwner) return;
  ado::Connection c(TOV::installation().AppConnectionString);
  const QString own = QStringLiteral("SELECT SeqNumber FROM TOVView WHERE Viewer = ? AND ProgramFolder = ? AND TOVUser = ?");
  const ado::Params p{false, programFolder, TOV::logOn().CurrentUser};
  inTransaction(c, [&] {
    // The columns go first, because they are found through the view rows; with those deleted, the
    // subquery would be empty and the columns would stay behind. Views made by gfuncNewUserView
    // match too and are deleted with the copies.
    c.Execute(QStringLiteral("DELETE FROM TOVViewField WHERE TOVView IN (%1)").arg(own), p);
    c.Execute(QStringLiteral("DELETE FROM TOVView WHERE Viewer = ? AND ProgramFolder = ? AND TOVUser = ?"), p);
    return 0;
  });
}

void gprocRestoreDefaultViews(std::uint8_t programFolder) {
  if (GFUNC::gfuncMessageBox(GFUNC::gfuncGetText(1216), GFUNC::YesNo, {}, GFUNC::Question) != 1) return;
  restoreDefaultViews(programFolder);
}

ViewStore viewStoreOf(std::uint8_t programId) {
  // The folder can be 0 here, since only the connection string and the owner are handed on.
  const Store s = storeOf(programId, 0);
  return {s.connectionString, s.owner};
}

bool gprocShowFields(std::uint8_t viewPosition, std::uint8_t programId, std::int32_t folder, QWidget* parent) {
  lists::frmShowFields dialog(parent);
  // The empty name makes the search go by position, and the 0 after it leaves the stored position
  // unchanged.
  dialog.ViewNumber = gfuncGetUserViewNumber(programId, viewPosition, QString(), 0, folder);
  dialog.ProgramId = programId;
  return dialog.exec() == QDialog::Accepted;
}

// Program and position stand in the opposite order to gprocShowFields. Both are 8-bit numbers, so
// swapped arguments would compile without complaint.
bool gprocShowFormatColumns(std::uint8_t programId, std::uint8_t viewPosition, std::int32_t folder, QWidget* parent) {
  lists::frmFormatColumns dialog(parent);
  dialog.ViewNumber = gfuncGetUserViewNumber(programId, viewPosition, QString(), 0, folder);
  dialog.ProgramId = programId;
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace GPROC
