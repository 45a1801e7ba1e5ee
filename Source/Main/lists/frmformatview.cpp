// The format-view dialog over the main window's grid and the user's view row (TOVView).
#include "Source/Main/lists/frmformatview.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "Source/Main/commandbar/commandhost.h"
#include "Source/Main/core/gfunc.h"
#include "Source/Main/core/globals.h"
#include "Source/Main/grid/gridcodes.h"
#include "Source/Main/grid/objectgrid.h"
#include "Source/Main/lists/viewstore.h"
#include "platform/ado/connection.h"

using GFUNC::gfuncGetText;

namespace lists {

namespace {

// Turns a grid font and its colour into the record the font dialog edits; fontOf goes the other
// way when the settings are saved.
GCMNCTRL::FontSettings fontRecord(const QFont& f, const QColor& colour) {
  GCMNCTRL::FontSettings r;
  r.FontName = f.family();
  r.Bold = f.bold();
  r.Italic = f.italic();
  r.Strikethru = f.strikeOut();
  r.Underline = f.underline();
  // The record holds whole points only, and lround takes a half away from zero: 8.25 becomes 8 and
  // 10.5 becomes 11.
  r.Size = static_cast<std::int16_t>(std::lround(f.pointSizeF()));
  r.Color = grid::storedFromColour(colour);
  return r;
}

// Starts from the font passed in, so properties that the record does not carry survive the round
// trip.
QFont fontOf(const GCMNCTRL::FontSettings& r, QFont f) {
  f.setFamily(r.FontName);
  f.setBold(r.Bold);
  f.setItalic(r.Italic);
  f.setStrikeOut(r.Strikethru);
  f.setUnderline(r.Underline);
  // Qt accepts only point sizes above 0. A font set in pixels reports a point size of -1, which
  // would arrive here and is raised to 1.
  f.setPointSize(std::max<int>(1, r.Size));
  return f;
}

QCheckBox* checkBox(QWidget* parent, const char* name, int text) {
  auto* c = new QCheckBox(gfuncGetText(text), parent);
  c->setObjectName(QLatin1String(name));
  return c;
}

QPushButton* button(QWidget* parent, const char* name, int text) {
  auto* b = new QPushButton(gfuncGetText(text), parent);
  b->setObjectName(QLatin1String(name));
  // In a dialog an auto-default button takes over Enter while it has the focus. Switched off,
  // Enter stays with OK, the default button.
  b->setAutoDefault(false);
  return b;
}

QLabel* swatch(QWidget* parent, const char* name) {
  auto* l = new QLabel(parent);
  l->setObjectName(QLatin1String(name));
  l->setFrameShape(QFrame::Box);
  l->setFixedSize(48, 22);
  // Makes the label fill itself with its palette's Window colour, the role paintSwatch sets;
  // without it the sample colour would not be painted.
  l->setAutoFillBackground(true);
  return l;
}

// A frame of one font and one colour: the font button, its text, the colour button, the swatch.
QGroupBox* fontFrame(QWidget* parent, const char* name, int caption, QPushButton* font, QLineEdit* text,
                     QPushButton* colour, QLabel* sample) {
  auto* frame = new QGroupBox(gfuncGetText(caption), parent);
  frame->setObjectName(QLatin1String(name));
  auto* g = new QGridLayout(frame);
  g->addWidget(font, 0, 0);
  g->addWidget(text, 0, 1);
  g->addWidget(colour, 1, 0);
  g->addWidget(sample, 1, 1, Qt::AlignLeft);
  g->setColumnStretch(1, 1);
  return frame;
}

// Without a form the pane counts as off, so the load can call this with form_ null.
bool readingPaneOf(const CommandHost* form) { return form && form->mbfuncGetReadingPane(); }

}  // namespace

// Builds the controls and connects them; the values come from the grid at the first show. The
// buttons change only the dialog's own font and colour members, and the grid is touched first when
// OK leads to mprocSaveGridSettings.
frmFormatView::frmFormatView(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmFormatView"));
  setWindowTitle(gfuncGetText(104));
  setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint);
  txtRowFont_ = new QLineEdit(this);
  txtRowFont_->setObjectName(QStringLiteral("txtRowFont"));
  txtHeaderFont_ = new QLineEdit(this);
  txtHeaderFont_->setObjectName(QStringLiteral("txtHeaderFont"));
  for (QLineEdit* e : {txtRowFont_, txtHeaderFont_}) e->setReadOnly(true);
  ssBackColor_ = swatch(this, "ssBackColor");
  ssHeaderColor_ = swatch(this, "ssHeaderColor");
  QPushButton* cmdRowFont = button(this, "cmdRowFont", 156);
  QPushButton* cmdBackcolor = button(this, "cmdBackcolor", 464);
  QPushButton* cmdHeaderFont = button(this, "cmdHeaderFont", 156);
  QPushButton* cmdHeaderBackColor = button(this, "cmdHeaderBackColor", 464);
  chkSelectEntireRowGrid_ = checkBox(this, "chkSelectEntireRowGrid", 466);
  chkGridLinesGrid_ = checkBox(this, "chkGridLinesGrid", 469);
  ckhMultiSelectGrid_ = checkBox(this, "ckhMultiSelectGrid", 467);
  chkShowGroupByBox_ = checkBox(this, "chkShowGroupByBox", 475);
  chkAllowNew_ = checkBox(this, "chkAllowNew", 476);
  chkAllowEdit_ = checkBox(this, "chkAllowEdit", 477);
  chkReposColsGrid_ = checkBox(this, "chkReposColsGrid", 465);
  chkShowReadingPane_ = checkBox(this, "chkShowReadingPane", 886);
  // These two show the grid's setting but cannot be changed here. The save still reads them, so
  // the loaded values go back as they were.
  chkAllowNew_->setEnabled(false);
  chkAllowEdit_->setEnabled(false);

  auto* general = new QGroupBox(gfuncGetText(23), this);
  general->setObjectName(QStringLiteral("fr3HeaderGeneral"));
  auto* options = new QGridLayout(general);
  const QCheckBox* order[] = {chkSelectEntireRowGrid_, chkGridLinesGrid_, ckhMultiSelectGrid_, chkShowGroupByBox_,
                              chkAllowNew_,            chkAllowEdit_,     chkReposColsGrid_,   chkShowReadingPane_};
  // Fills the grid down the columns, four boxes in each: index 5, chkAllowEdit_, lands in row 1,
  // column 1. The order of the array is thus the order on screen. The cast is there because
  // addWidget takes a non-const pointer.
  for (int i = 0; i < 8; ++i) options->addWidget(const_cast<QCheckBox*>(order[i]), i % 4, i / 4);
  auto* cmdOK = new QPushButton(gfuncGetText(66), this);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  cmdOK->setDefault(true);
  auto* cmdCancel = new QPushButton(gfuncGetText(67), this);
  cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
  cmdCancel->setAutoDefault(false);

  auto* frames = new QVBoxLayout;
  frames->addWidget(fontFrame(this, "fr3Font", 463, cmdRowFont, txtRowFont_, cmdBackcolor, ssBackColor_));
  frames->addWidget(fontFrame(this, "frHeaderFont", 473, cmdHeaderFont, txtHeaderFont_, cmdHeaderBackColor, ssHeaderColor_));
  frames->addWidget(general);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(cmdOK);
  buttons->addWidget(cmdCancel);
  buttons->addStretch();
  auto* row = new QHBoxLayout(this);
  row->addLayout(frames, 1);
  row->addLayout(buttons);
  setMinimumWidth(520);

  // The dialog works on rowFont_, and the text box is then redrawn from that record. The header
  // font button does the same with headerFont_.
  connect(cmdRowFont, &QPushButton::clicked, this, [this] {
    GCMNCTRL::gprocShowFontDialog(this, rowFont_);
    mprocUpdateRowFontText();
  });
  connect(cmdHeaderFont, &QPushButton::clicked, this, [this] {
    GCMNCTRL::gprocShowFontDialog(this, headerFont_);
    mprocUpdateHeaderFontText();
  });
  // The colour is kept in its stored form in backColor_; the swatch only displays it and is not
  // read back.
  connect(cmdBackcolor, &QPushButton::clicked, this, [this] {
    GCMNCTRL::gprocShowColorDialog(this, backColor_);
    paintSwatch(ssBackColor_, backColor_);
  });
  connect(cmdHeaderBackColor, &QPushButton::clicked, this, [this] {
    GCMNCTRL::gprocShowColorDialog(this, headerBackColor_);
    paintSwatch(ssHeaderColor_, headerBackColor_);
  });
  // This is the class's own accepted(), which saves first and then calls accept(); it hides the
  // QDialog signal of the same name.
  connect(cmdOK, &QPushButton::clicked, this, &frmFormatView::accepted);
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmFormatView::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Loads at the first show only, so hiding and showing the dialog again keeps choices not yet
  // saved.
  if (painted_) return;
  painted_ = true;
  mprocLoadViewSettings();
}

// Changes a copy of the label's palette and sets it back, which also makes the label repaint.
void frmFormatView::paintSwatch(QLabel* sample, std::int32_t colour) {
  QPalette p = sample->palette();
  p.setColor(QPalette::Window, grid::colourFromStored(colour));
  sample->setPalette(p);
}

namespace {
void showFont(QLineEdit* box, const GCMNCTRL::FontSettings& f) {
  // Size 10 in Arial reads "10 pt. Arial". The box takes on the font's colour but not the font
  // itself.
  box->setText(QString::number(f.Size) + QStringLiteral(" pt. ") + f.FontName);
  QPalette p = box->palette();
  p.setColor(QPalette::Text, grid::colourFromStored(f.Color));
  box->setPalette(p);
}
}  // namespace

void frmFormatView::mprocUpdateRowFontText() { showFont(txtRowFont_, rowFont_); }
void frmFormatView::mprocUpdateHeaderFontText() { showFont(txtHeaderFont_, headerFont_); }

// Reads the layout the grid is using now, not the TOVView row, so the dialog opens with what the
// user sees. Without a grid the controls stay as built.
void frmFormatView::mprocLoadViewSettings() {
  if (!grid_) return;
  const grid::GridSettings& g = grid_->model()->layout().grid;
  rowFont_ = fontRecord(g.rowFont, g.foreground);
  backColor_ = grid::storedFromColour(g.background);
  mprocUpdateRowFontText();
  paintSwatch(ssBackColor_, backColor_);
  headerFont_ = fontRecord(g.headerFont, g.headerForeground);
  // A header without a colour of its own is shown in the palette's button colour. Saving then
  // gives the grid that colour explicitly, even if the user did not touch it.
  headerBackColor_ = grid::storedFromColour(g.headerBackground.value_or(palette().color(QPalette::Button)));
  mprocUpdateHeaderFontText();
  paintSwatch(ssHeaderColor_, headerBackColor_);
  chkReposColsGrid_->setChecked(g.allowColumnReorder);
  ckhMultiSelectGrid_->setChecked(g.multiSelect);
  chkAllowNew_->setChecked(g.allowAddNew);
  chkShowGroupByBox_->setChecked(g.showGroupByBox);
  chkAllowEdit_->setChecked(g.allowEdit);
  chkSelectEntireRowGrid_->setChecked(g.selectionStyle == grid::SelectRow);
  // Only -1 counts as gridlines on. The save writes back -1 or 0, so another value in the layout
  // becomes 0 unless the box is ticked.
  chkGridLinesGrid_->setChecked(g.gridlines == -1);
  chkShowReadingPane_->setChecked(readingPaneOf(form_));
  // The pane can be switched only for programs 17, 19 and 21; for others the box still shows the
  // form's state, and the save passes that on.
  chkShowReadingPane_->setEnabled(programId_ == 17 || programId_ == 19 || programId_ == 21);
}

void frmFormatView::accepted() {
  GPROC::gfuncGetUserViewNumber(programId_, currentView_, QString(), 0, folder_);
  // Only program type 2 applies and stores the settings; for other types OK closes the dialog and
  // leaves grid and row alone.
  if (programType_ == 2) mprocSaveGridSettings();
  accept();
}

// Runs in a fixed order: the controls go into a copy of the layout, the grid applies it, and the
// row is written from what grid and form then report.
void frmFormatView::mprocSaveGridSettings() {
  if (!grid_) return;
  // Works on a full copy, so columns and settings that have no control here reach applyLayout
  // unchanged.
  grid::ViewLayout layout = grid_->model()->layout();
  grid::GridSettings& g = layout.grid;
  g.rowFont = fontOf(rowFont_, g.rowFont);
  g.foreground = grid::colourFromStored(rowFont_.Color);
  g.background = grid::colourFromStored(backColor_);
  g.headerFont = fontOf(headerFont_, g.headerFont);
  g.headerForeground = grid::colourFromStored(headerFont_.Color);
  g.headerBackground = grid::colourFromStored(headerBackColor_);
  g.allowColumnReorder = chkReposColsGrid_->isChecked();
  g.selectionStyle = chkSelectEntireRowGrid_->isChecked() ? grid::SelectRow : grid::SelectCell;
  g.allowAddNew = chkAllowNew_->isChecked();
  g.gridlines = chkGridLinesGrid_->isChecked() ? -1 : 0;
  g.showGroupByBox = chkShowGroupByBox_->isChecked();
  g.multiSelect = ckhMultiSelectGrid_->isChecked();
  g.allowEdit = chkAllowEdit_->isChecked();
  grid_->applyLayout(layout);
  bool readingPane = chkShowReadingPane_->isChecked();
  // The form is asked again after being set, so the row keeps the state it really has. Without a
  // form the box's own value is stored.
  if (form_) {
    form_->mprocSetReadingPane(readingPane);
    readingPane = readingPaneOf(form_);
  }
  // What the grid took, read back, is what the row keeps.
  const grid::GridSettings& took = grid_->model()->layout().grid;
  // Program 60 keeps its views by folder: ProgramFolder is matched against folder_ there and
  // against the program's id elsewhere. Its rows are also found without the Viewer condition.
  const bool registration = programId_ == 60;
  const GPROC::ViewStore store = GPROC::viewStoreOf(programId_);
  // Bound by position: 24 settings in the order of the SET list, then the three keys of the WHERE.
  // Sizes are rounded to four decimals, so 8.33333 times 10000 is 83333.3, rounds to 83333 and is
  // stored as 8.3333.
  ado::Params p{took.rowFont.family(), took.rowFont.bold(), took.rowFont.italic(), took.rowFont.strikeOut(),
                took.rowFont.underline(), std::round(took.rowFont.pointSizeF() * 10000.0) / 10000.0,
                grid::storedFromColour(took.foreground), grid::storedFromColour(took.background),
                took.headerFont.family(), took.headerFont.bold(), took.headerFont.italic(), took.headerFont.strikeOut(),
                took.headerFont.underline(), std::round(took.headerFont.pointSizeF() * 10000.0) / 10000.0,
                grid::storedFromColour(took.headerForeground),
                grid::storedFromColour(took.headerBackground.value_or(palette().color(QPalette::Button))),
                took.selectionStyle == grid::SelectRow, took.gridlines, took.multiSelect, took.showGroupByBox,
                took.allowAddNew, took.allowEdit, took.allowColumnReorder, readingPane,
                registration ? folder_ : static_cast<std::int32_t>(programId_), static_cast<int>(currentView_), store.owner};
  QString sql = QStringLiteral(
      "UPDATE TOVView SET FontName = ?, FontBold = ?, FontItalic = ?, FontStrikeThru = ?, FontUnderline = ?, FontSize = ?, "
      "FontColor = ?, BackColor = ?, HeaderFontName = ?, HeaderFontBold = ?, HeaderFontItalic = ?, HeaderFontStrikeThru = ?, "
      "HeaderFontUnderline = ?, HeaderFontSize = ?, HeaderFontColor = ?, BackColorHeader = ?, FullRowSelect = ?, "
      "Gridlines = ?, MultiSelect = ?, ShowGroupByBox = ?, AllowAddNew = ?, AllowEdit = ?, AllowColumnReorder = ?, "
      "ShowReadingPane = ? WHERE ProgramFolder = ? AND ViewPosition = ? AND TOVUser = ?");
  // Limits the update to rows whose Viewer is null or false. The value must be added here, because
  // its question mark stands before those of the subquery appended next.
  if (!registration) {
    sql += QStringLiteral(" AND (Viewer IS NULL OR Viewer = ?)");
    p.add(false);
  }
  // At most the one row the lookup above returns: the lowest record of that place.
  sql += QStringLiteral(" AND SeqNumber = (SELECT MIN(v.SeqNumber) FROM TOVView v WHERE v.ProgramFolder = ? AND v.ViewPosition = ? AND v.TOVUser = ?%1)")
             .arg(registration ? QString() : QStringLiteral(" AND (v.Viewer IS NULL OR v.Viewer = ?)"));
  // The subquery repeats the same keys in the same order, with the Viewer value last if it has
  // one. In all 30 values are bound for program 60 and 32 for the others; a condition added to one
  // part needs its value at the matching place.
  p.add(registration ? folder_ : static_cast<std::int32_t>(programId_));
  p.add(static_cast<int>(currentView_));
  p.add(store.owner);
  if (!registration) p.add(false);
  ado::Connection(store.connectionString).Execute(sql, p);
}

}  // namespace lists
