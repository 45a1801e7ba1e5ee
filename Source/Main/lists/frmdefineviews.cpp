// The define-views dialog over the module's view rows (TOVView): the user's own views and the
// template views merged by position, as the main window's view list shows them.
#include "Source/Main/lists/frmdefineviews.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLineEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

#include "Source/Main/core/gfunc.h"
#include "Source/Main/core/globals.h"
#include "Source/Main/core/gobjects.h"
#include "Source/Main/core/twips.h"
#include "Source/Main/dialogs/okcancel.h"
#include "Source/Main/dialogs/uiprocs.h"
#include "Source/Main/grid/gridcodes.h"
#include "Source/Main/grid/objectgrid.h"
#include "Source/Main/lists/viewstore.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/com/variant.h"

using GFUNC::gfuncGetText;

namespace lists {

namespace {

// Lists the views of one program in a grid and hands each command to GPROC at once, then reads the
// list again or, for a move, swaps two records in place. The first show fills the list from
// programId_, folder_ and programName_, so the setters have to run before it. Each listed record
// carries its details in a '#'-separated tag, from which the labels and commands take the view's
// name or caption. Shown rows and records can differ once the grid is sorted; recordAt turns a row
// into its record. changed_ and newView_ are left for the opener to read.
constexpr std::int32_t kTemplateOwner = 1;
// What a listed view holds: its caption and place as shown, and for the commands its record
// number, its tag ("description#filter#name#caption") and the captions of its columns.
const QStringList kListedKeys{QStringLiteral("Caption"), QStringLiteral("Position"), QStringLiteral("SeqNumber"),
                              QStringLiteral("Tag"), QStringLiteral("Columns")};

QLabel* valueLabel(QWidget* parent, const char* name) {
  auto* l = new QLabel(parent);
  l->setObjectName(QLatin1String(name));
  l->setTextFormat(Qt::PlainText);  // names and captions users gave
  l->setWordWrap(true);
  l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return l;
}

QPushButton* button(QWidget* parent, const char* name, int text) {
  auto* b = new QPushButton(gfuncGetText(text), parent);
  b->setObjectName(QLatin1String(name));
  // Buttons in a QDialog are auto-default unless told otherwise, so Enter in the list would press
  // one of them.
  b->setAutoDefault(false);
  return b;
}

// Stops at the first character that is not a digit: "206 x" gives 206, while "x206" and an empty
// text give 0. Callers therefore take 0 as "no number here".
int leadingNumber(const QString& s) {
  int n = 0;
  for (const QChar c : s.trimmed()) {
    if (!c.isDigit()) break;
    n = n * 10 + c.digitValue();
  }
  return n;
}

}  // namespace

// Only builds and connects the controls. The title and the rows depend on the program, which is
// set after construction, so they wait for showEvent.
frmDefineViews::frmDefineViews(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmDefineViews"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
  GPROC::gprocSetFormIcon(this, 14, false);
  lvwViews_ = new grid::ObjectGrid(this);
  lvwViews_->setObjectName(QStringLiteral("lvwViews"));
  lvwViews_->setBackdrop(palette().color(QPalette::Base));
  QPushButton* cmdClose = button(this, "cmdClose", 97);
  cmdNew_ = button(this, "cmdNew", 4578);
  cmdRename_ = button(this, "cmdRename", 482);
  cmdModify_ = button(this, "cmdModify", 481);
  QPushButton* cmdReset = button(this, "cmdReset", 1215);
  cmdMoveUp_ = button(this, "cmdMoveUp", 342);
  cmdMoveDown_ = button(this, "cmdMoveDown", 343);
  auto* frame = new QGroupBox(gfuncGetText(10), this);
  frame->setObjectName(QStringLiteral("fr3Description"));
  lblNameValue_ = valueLabel(frame, "lblNameValue");
  lblCaptionValue_ = valueLabel(frame, "lblCaptionValue");
  lblFieldList_ = valueLabel(frame, "lblFieldList");
  lblFieldList_->setMinimumHeight(80);
  auto* lblSortList = valueLabel(frame, "lblSortList");
  lblFilterValue_ = valueLabel(frame, "lblFilterValue");
  lblDescriptionText_ = valueLabel(frame, "lblDescriptionText");
  lblDescriptionText_->setMinimumHeight(64);
  auto* details = new QGridLayout(frame);
  // Each pair joins the text number of a caption to the label that holds its value; their order
  // here is their order in the frame.
  const std::pair<int, QLabel*> rows[] = {{8, lblNameValue_},   {959, lblCaptionValue_}, {478, lblFieldList_},
                                          {479, lblSortList},   {480, lblFilterValue_},  {10, lblDescriptionText_}};
  int line = 0;
  for (const auto& [text, value] : rows) {
    auto* caption = new QLabel(gfuncGetText(text), frame);
    caption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    details->addWidget(caption, line, 0);
    details->addWidget(value, line++, 1);
  }
  details->setColumnStretch(1, 1);

  auto* grid = new QGridLayout(this);
  grid->addWidget(lvwViews_, 0, 0, 1, 3);
  auto* side = new QVBoxLayout;
  for (QPushButton* b : {cmdClose, cmdNew_, cmdRename_, cmdModify_, cmdReset}) side->addWidget(b);
  side->addStretch();
  grid->addLayout(side, 0, 3);
  grid->addWidget(cmdMoveUp_, 1, 0);
  grid->addWidget(cmdMoveDown_, 1, 1);
  grid->addWidget(frame, 2, 0, 1, 3);
  grid->setColumnStretch(2, 1);
  resize(GFUNC::twipsToPixels(9285), GFUNC::twipsToPixels(7560));

  // Close goes through reject, so the dialog's result code says nothing about changes;
  // viewsChanged() and newView() do.
  connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
  connect(cmdNew_, &QPushButton::clicked, this, &frmDefineViews::cmdNew_Click);
  connect(cmdRename_, &QPushButton::clicked, this, &frmDefineViews::cmdRename_Click);
  connect(cmdModify_, &QPushButton::clicked, this, &frmDefineViews::cmdModify_Click);
  // The offset is subtracted from the row number, so 1 moves towards the top of the list and -1
  // towards the bottom.
  connect(cmdMoveUp_, &QPushButton::clicked, this, [this] { mprocMoveView(1); });
  connect(cmdMoveDown_, &QPushButton::clicked, this, [this] { mprocMoveView(-1); });
  connect(cmdReset, &QPushButton::clicked, this, [this] {
    GPROC::gprocRestoreDefaultViews(programId_);
    changed_ = true;
    mprocPopulateViewList();
  });
  // The grid sorts by a clicked header itself.
  connect(lvwViews_->table(), &QAbstractItemView::clicked, this, [this] { lvwViews_ItemClick(lvwViews_->currentRow()); });
}

void frmDefineViews::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Filling again on a later show would put the selection back on the first view.
  if (painted_) return;
  QString caption = gfuncGetText(417);
  // Only the first '%' is the placeholder; a text without one is used as it stands.
  if (const int at = caption.indexOf(u'%'); at >= 0) caption.replace(at, 1, programName_);
  setWindowTitle(caption);
  mprocInitViewList();
  mprocPopulateViewList();
  painted_ = true;
}

// Shares the grid's width between caption and position, about 80 to 20, with lower limits of 80
// and 40 pixels. A grid 400 pixels wide gives 315 and 76. It needs the grid's real width, which is
// why it runs on show and not in the constructor.
void frmDefineViews::mprocInitViewList() {
  grid::ViewLayout layout = grid::windowListLayout(*this);
  const int width = lvwViews_->width();
  const auto column = [&](const QString& key, int caption, int pixels) {
    grid::ColumnSetting c;
    c.key = key;
    c.caption = gfuncGetText(caption);
    // The layout stores twips, at 15 to the pixel: 315 pixels become 4725.
    c.widthTwips = 15 * pixels;
    layout.columns.push_back(c);
  };
  column(kListedKeys[0], 959, std::max(80, static_cast<int>(0.8 * width) - 5));
  column(kListedKeys[1], 344, std::max(40, static_cast<int>(0.2 * width) - 4));
  lvwViews_->applyLayout(layout);
}

// Records count from 1. Without a source, for a record below 1 or for a value the source does not
// give, the result is an empty QVariant, which callers turn into an empty text or 0.
QVariant frmDefineViews::listed(int record, const char* key) const {
  grid::RowSource* rows = lvwViews_->model()->source();
  if (!rows || record < 1) return {};
  return rows->value(record, QLatin1String(key)).value_or(QVariant());
}

bool frmDefineViews::mbfuncViewExists(const std::vector<ViewRow>& rows, const ViewRow& row) const {
  if (row.name.isNull()) return false;
  return std::any_of(rows.begin(), rows.end(), [&](const ViewRow& r) { return !r.name.isNull() && r.name.toString() == row.name.toString(); });
}

// Works only because the user's rows are offered before the template's: whichever row comes first
// keeps the place or name. If the user has a view at position 2, the template's view at 2 is
// dropped even under another name. Two rows of the same owner may share a position, but not a
// name.
void frmDefineViews::mprocCopyViewRecord(std::vector<ViewRow>& rows, const ViewRow& row) const {
  // A template view that the user's own row of the same place or name replaces stays out.
  const bool placeTaken = std::any_of(rows.begin(), rows.end(),
                                      [&](const ViewRow& r) { return r.owner != row.owner && r.position == row.position; });
  if (!mbfuncViewExists(rows, row) && !placeTaken) rows.push_back(row);
}

QString frmDefineViews::captionText(const QVariant& caption) const {
  if (caption.isNull()) return {};
  // A module view's caption is a text number, or the caption its user gave it.
  bool numeric = false;
  const int n = caption.toString().trimmed().toInt(&numeric);
  // Outside registration "417" becomes text 417, while "417a" is no number and is shown as typed.
  // In registration even a purely numeric caption is the folder's own wording and is not looked
  // up.
  return registration() || !numeric ? caption.toString() : gfuncGetText(n);
}

// Takes the user's own columns if there are any, otherwise the template's; the two sets are never
// mixed. Columns with a null caption are left out of the joined text.
QString frmDefineViews::columnCaptions(const ViewRow& row) const {
  const GPROC::ViewStore store = GPROC::viewStoreOf(programId_);
  ado::Connection c(store.connectionString);
  QStringList captions;
  for (const std::int32_t owner : {TOV::logOn().CurrentUser, kTemplateOwner}) {
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT Caption FROM TOVViewField WHERE TOVView = ? AND TOVUser = ? ORDER BY FieldPosition"), c,
            ado::adOpenStatic, ado::adLockReadOnly, ado::Params{row.seqNumber, owner});
    // No rows under this owner, so the next one is tried.
    if (rs.Eof()) continue;
    for (; !rs.Eof(); rs.MoveNext()) {
      const com::Variant v = rs.value(QStringLiteral("Caption"));
      if (!v.isNull()) captions << captionText(v);
    }
    break;
  }
  return captions.join(QStringLiteral(", "));
}

// Reads the user's rows, then the template's, merges them through mprocCopyViewRecord, sorts them
// and replaces the grid's source. The selection ends on the first view, so a caller that wants
// another one selected must call selectSeqNumber afterwards.
void frmDefineViews::mprocPopulateViewList() {
  const GPROC::ViewStore store = GPROC::viewStoreOf(programId_);
  // For registration the views hang on the folder, otherwise on the program number; both are
  // looked up in the ProgramFolder column.
  const std::int32_t programFolder = registration() ? folder_ : programId_;
  ado::Connection c(store.connectionString);
  std::vector<ViewRow> rows;
  for (const std::int32_t owner : {TOV::logOn().CurrentUser, kTemplateOwner}) {
    ado::Recordset rs;
    // The Viewer condition is added for module views only, and the parameter list below must grow
    // with it, as the values are matched to the question marks by order.
    rs.Open(QStringLiteral("SELECT SeqNumber, Caption, Name, Description, FilterApplied, ViewPosition FROM TOVView "
                           "WHERE ProgramFolder = ? AND TOVUser = ?%1 ORDER BY ViewPosition, SeqNumber")
                .arg(registration() ? QString() : QStringLiteral(" AND Viewer = ?")),
            c, ado::adOpenStatic, ado::adLockReadOnly,
            registration() ? ado::Params{programFolder, owner} : ado::Params{programFolder, owner, false});
    for (; !rs.Eof(); rs.MoveNext()) {
      ViewRow r;
      r.seqNumber = com::longOf(rs.value(QStringLiteral("SeqNumber")));
      r.caption = rs.value(QStringLiteral("Caption"));
      r.name = rs.value(QStringLiteral("Name"));
      r.description = rs.value(QStringLiteral("Description"));
      r.filterApplied = rs.value(QStringLiteral("FilterApplied")).toBool();
      r.position = com::longOf(rs.value(QStringLiteral("ViewPosition")));
      r.owner = owner;
      mprocCopyViewRecord(rows, r);
    }
    // When the current user is the template owner, both passes would read the same rows, so one is
    // enough.
    if (owner == kTemplateOwner || TOV::logOn().CurrentUser == kTemplateOwner) break;
  }
  // A stable sort keeps views with equal positions in the order read, which is by SeqNumber within
  // one owner.
  std::stable_sort(rows.begin(), rows.end(), [](const ViewRow& a, const ViewRow& b) { return a.position < b.position; });
  const bool single = programId_ == 17 && !TOV::applicationSettings().AdvancedApproval;
  auto views = std::make_shared<grid::ValueRowSource>(kListedKeys);
  // The position shown is a running number, not the stored ViewPosition: stored places 1, 4 and 7
  // are listed as 1, 2 and 3.
  int counter = 1;
  for (const ViewRow& r : rows) {
    // Skips a module view with nothing to show, before the counter moves on, so the numbering has
    // no gap. A caption with a positive text number stays even if its text is blank; registration
    // views are not filtered.
    if (!registration() && r.caption.toInt() <= 0 && captionText(r.caption).trimmed().isEmpty()) continue;
    // The values must stand in the order of kListedKeys, and the tag's four fields in the order
    // that gfuncGetField reads them elsewhere.
    views->append({captionText(r.caption), counter++, r.seqNumber,
                    r.description.toString() + u'#' + (r.filterApplied ? u'1' : u'0') + u'#' + r.name.toString() + u'#' +
                        r.caption.toString(),
                    columnCaptions(r)});
    // Leaves after the first view that was really listed; skipped ones do not count.
    if (single) break;
  }
  lvwViews_->setSource(views);
  if (lvwViews_->rowCount() > 0) {
    lvwViews_->setCurrentRecord(lvwViews_->recordAt(1));
    lvwViews_ItemClick(1);
  } else {
    cmdMoveUp_->setEnabled(false);
    cmdMoveDown_->setEnabled(false);
  }
  // The views of a registration folder are the folder's, shared by all: they are not made or
  // renamed here.
  const bool any = lvwViews_->rowCount() > 0;
  // New, Rename and Modify all start from a selected view, so an empty list disables them too.
  for (QPushButton* b : {cmdNew_, cmdRename_, cmdModify_}) b->setEnabled(any && !registration());
  // Draft documents without advanced approval show one view only: a second one would not show.
  cmdNew_->setEnabled(cmdNew_->isEnabled() && !single);
}

void frmDefineViews::lvwViews_ItemClick(int row) {
  const int count = lvwViews_->rowCount();
  if (row < 1 || row > count) return;
  // The tag belongs to the record, not to the shown row, which changes when the user sorts.
  const int record = lvwViews_->recordAt(row);
  const QString tag = listed(record, "Tag").toString();
  const QString sep = QStringLiteral("#");
  // A value that begins with a positive number is shown as the text of that number, any other
  // value as it stands.
  const auto shown = [](const QString& v) { return leadingNumber(v) > 0 ? gfuncGetText(leadingNumber(v)) : v; };
  lblDescriptionText_->setText(shown(GOBJECTS::gfuncGetField(tag, 1, sep)));
  const QString caption = GOBJECTS::gfuncGetField(tag, 4, sep);
  lblCaptionValue_->setText(registration() ? caption : shown(caption));
  lblFilterValue_->setText(gfuncGetText(leadingNumber(GOBJECTS::gfuncGetField(tag, 2, sep)) != 0 ? 206 : 207));
  lblNameValue_->setText(GOBJECTS::gfuncGetField(tag, 3, sep));
  lblFieldList_->setText(listed(record, "Columns").toString());
  // The first row cannot go up, the last cannot go down, and a lone view can do neither.
  cmdMoveUp_->setEnabled(count > 1 && row != 1);
  cmdMoveDown_->setEnabled(count > 1 && row != count);
}

// Exchanges the selected view with its neighbour in the shown order. With row 3 selected, offset 1
// gives row 2; if their positions are 3 and 2, the selected view is written with 2 and the
// neighbour with 3.
void frmDefineViews::mprocMoveView(int offset) {
  const int rowA = lvwViews_->currentRow();
  const std::vector<int> selected = lvwViews_->selectedRows();
  // The current row may be one that is no longer selected; nothing is moved then.
  if (rowA < 1 || std::find(selected.begin(), selected.end(), rowA) == selected.end()) return;
  const int rowB = rowA - offset;
  if (rowB < 1 || rowB > lvwViews_->rowCount()) return;
  const int a = lvwViews_->recordAt(rowA), b = lvwViews_->recordAt(rowB);
  // Registration views are addressed by caption (tag field 4), module views by name (field 3).
  const auto keyOf = [this](int record) {
    return GOBJECTS::gfuncGetField(listed(record, "Tag").toString(), registration() ? 4 : 3, QStringLiteral("#"));
  };
  const auto positionOf = [this](int record) {
    // The position is passed on as one byte, so it is held within 0 to 255 before the cast.
    return static_cast<std::uint8_t>(std::clamp(listed(record, "Position").toInt(), 0, 255));
  };
  // Both writes must come before the swap below, because the keys and positions are read from the
  // listed records.
  GPROC::gfuncGetUserViewNumber(programId_, 0, keyOf(a), positionOf(b), folder_);
  GPROC::gfuncGetUserViewNumber(programId_, 0, keyOf(b), positionOf(a), folder_);
  // The two views change places; the places shown stay.
  auto rows = std::static_pointer_cast<grid::ValueRowSource>(lvwViews_->model()->sharedSource());
  // Position is left out on purpose of the swap: each record keeps its number and only the view
  // behind it changes.
  for (const char* key : {"Caption", "SeqNumber", "Tag", "Columns"}) {
    const QVariant v = listed(a, key);
    rows->set(a, QLatin1String(key), listed(b, key));
    rows->set(b, QLatin1String(key), v);
  }
  lvwViews_->setSource(rows);
  lvwViews_->table()->setFocus();
  // The moved view now sits in record b, so the selection follows it there; the details need the
  // shown row, which is searched for.
  for (int r = 1; r <= lvwViews_->rowCount(); ++r)
    if (lvwViews_->recordAt(r) == b) {
      lvwViews_->setCurrentRecord(b);
      lvwViews_ItemClick(r);
    }
}

namespace {

// The caption a user types for a view: not empty, at most the 50 characters its column holds;
// nothing when he cancels.
std::optional<QString> askCaption(QWidget* parent, int title, const QString& start) {
  QDialog dialog(parent);
  dialog.setObjectName(QStringLiteral("frmViewCaption"));
  // The title reuses a button's text, so its shortcut mark and trailing dots are taken out.
  dialog.setWindowTitle(gfuncGetText(title).remove(QLatin1Char('&')).remove(QStringLiteral("...")));
  auto* edit = new QLineEdit(start, &dialog);
  edit->setObjectName(QStringLiteral("txtCaption"));
  edit->selectAll();
  edit->setMinimumWidth(GFUNC::twipsToPixels(4200));
  const auto save = [&dialog, edit] {
    const QString caption = edit->text().trimmed();
    // Counts after trimming: 50 characters pass, 51 are refused. The dialog stays open with the
    // text selected, so what was typed is not lost.
    if (caption.isEmpty() || caption.size() > 50) {
      GFUNC::gfuncMessageBox(caption.isEmpty() ? gfuncGetText(4576) : gfuncGetText(4562).arg(gfuncGetText(959)).arg(50),
                             GFUNC::Ok, {}, GFUNC::Warning);
      edit->setFocus();
      edit->selectAll();
      return;
    }
    dialog.accept();
  };
  auto* form = new QFormLayout(&dialog);
  form->addRow(gfuncGetText(959), edit);
  form->addRow(GPROC::okCancelButtons(&dialog, save, &QDialog::reject).box);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  // The field still holds the text as typed; save trimmed only its own copy.
  return edit->text().trimmed();
}

}  // namespace

QString frmDefineViews::selectedName() const {
  const int record = lvwViews_->currentRecord();
  return record > 0 ? GOBJECTS::gfuncGetField(listed(record, "Tag").toString(), 3, QStringLiteral("#")) : QString();
}

void frmDefineViews::selectSeqNumber(std::int32_t seqNumber) {
  // If no listed view has the number, the selection that mprocPopulateViewList made stays.
  for (int r = 1; r <= lvwViews_->rowCount(); ++r)
    if (listed(lvwViews_->recordAt(r), "SeqNumber").toInt() == seqNumber) {
      lvwViews_->setCurrentRecord(lvwViews_->recordAt(r));
      lvwViews_ItemClick(r);
    }
}

// Copies the selected view under a new caption, with the old caption offered as a start. Nothing
// happens if the selected view has no name, as the name is the key it is copied by.
void frmDefineViews::cmdNew_Click() {
  const QString from = selectedName();
  if (from.isEmpty() || registration()) return;
  const std::optional<QString> caption = askCaption(this, 4578, listed(lvwViews_->currentRecord(), "Caption").toString());
  if (!caption) return;
  const std::int32_t view = GPROC::gfuncNewUserView(programId_, from, *caption);
  // Zero means that no view was made, so neither the flag nor the list changes.
  if (view == 0) return;
  changed_ = true;
  newView_ = view;
  mprocPopulateViewList();
  selectSeqNumber(view);
}

void frmDefineViews::cmdRename_Click() {
  const QString name = selectedName();
  if (name.isEmpty() || registration()) return;
  const std::optional<QString> caption = askCaption(this, 482, listed(lvwViews_->currentRecord(), "Caption").toString());
  if (!caption) return;
  GPROC::gprocRenameUserView(programId_, name, *caption);
  changed_ = true;
  // The view is found again by its name, since only its caption was changed, and its number is
  // fetched before the list is rebuilt and the selection reset.
  const std::int32_t view = GPROC::gfuncGetUserViewNumber(programId_, 0, name, 0, folder_);
  mprocPopulateViewList();
  selectSeqNumber(view);
}

void frmDefineViews::cmdModify_Click() {
  const QString name = selectedName();
  if (name.isEmpty() || registration()) return;
  // A false result leaves the list and changed_ as they were.
  if (!GPROC::gprocShowFieldsOfView(programId_, name, this)) return;
  changed_ = true;
  const std::int32_t view = GPROC::gfuncGetUserViewNumber(programId_, 0, name, 0, folder_);
  mprocPopulateViewList();
  selectSeqNumber(view);
}

}  // namespace lists
