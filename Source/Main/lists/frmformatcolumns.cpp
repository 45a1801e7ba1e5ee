// The format-columns dialog over the shown column rows (TOVViewField) of one view and owner.
#include "Source/Main/lists/frmformatcolumns.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <cmath>

#include "Source/Main/core/gfunc.h"
#include "Source/Main/core/globals.h"
#include "Source/Main/grid/gridcodes.h"
#include "Source/Main/lists/viewstore.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/com/error.h"
#include "platform/com/variant.h"

using GFUNC::gfuncGetText;

namespace lists {

namespace {

// The widest display width, in characters, that mbfuncSaveFieldProperties lets through: 255 is
// stored, 256 is refused.
constexpr int kMaxWidth = 255;

// A label or description as stored: a text number above 0 is that text, 0 or below nothing.
QString storedText(const com::Variant& v) {
  // A null gives an empty string. Of the rest, "7" gives text 7, "0" and "-3" give nothing, and
  // "Name" comes back as it is, as does a digit string too long for an int, because toInt then
  // reports failure.
  if (v.isNull()) return {};
  const QString s = v.toString();
  bool number = false;
  const int n = s.toInt(&number);
  if (!number) return s;
  return n > 0 ? gfuncGetText(n) : QString();
}

// The caption of an alignment code as stored, named by the grid's own alignment.
QString alignmentCaption(int stored) {
  // Going through the grid's own mapping keeps the captions in step with what the grid draws. A
  // code that maps to neither right nor centre gets the left caption, text 162.
  switch (grid::gridAlignmentFromStored(stored)) {
    case grid::AlignRight: return gfuncGetText(164);
    case grid::AlignCentre: return gfuncGetText(163);
    default: return gfuncGetText(162);
  }
}

QLineEdit* lineEdit(QWidget* parent, const char* name) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QLatin1String(name));
  return e;
}

}  // namespace

int widthFromText(const QString& text) {
  // Allows leading blanks, digits and an optional decimal part, but no sign and no bare point:
  // "12abc" gives 12, while "-5" and ".5" do not match and give 0.
  static const QRegularExpression leading(QStringLiteral("^\\s*(\\d+(\\.\\d*)?)"));
  const QRegularExpressionMatch m = leading.match(text);
  if (!m.hasMatch()) return 0;
  const double value = m.captured(1).toDouble();
  const double whole = std::floor(value);
  const double rest = value - whole;
  // An exact half goes up only from an odd whole: 2.5 has whole 2 and stays 2, 3.5 has whole 3 and
  // becomes 4. Above the half it always goes up, so 2.6 becomes 3.
  if (rest > 0.5 || (rest == 0.5 && std::fmod(whole, 2.0) != 0.0)) return static_cast<int>(whole) + 1;
  return static_cast<int>(whole);
}

// Only builds and wires the controls. The columns are read at the first show, so ViewNumber and
// ProgramId must be set before that. Edits collect in columns_ and reach the database only through
// OK.
frmFormatColumns::frmFormatColumns(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmFormatColumns"));
  setWindowTitle(gfuncGetText(101));
  setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint);
  lstFields_ = new QListWidget(this);
  lstFields_->setObjectName(QStringLiteral("lstFields"));
  txtLabel_ = lineEdit(this, "txtLabel");
  txtDescription_ = lineEdit(this, "txtDescription");
  // Label and description are for reading only: commitCurrent does not take them back and the save
  // does not write them.
  txtLabel_->setEnabled(false);
  txtDescription_->setEnabled(false);
  txtCharacters_ = lineEdit(this, "txtCharacters");
  txtCharacters_->setMaximumWidth(60);
  cboAlignment_ = new QComboBox(this);
  cboAlignment_->setObjectName(QStringLiteral("cboAlignment"));
  // The codes are added in the order 0, 1, 2, so an item's index is its stored alignment code.
  // showColumn and commitCurrent rely on that and use the index directly.
  for (int code = 0; code < 3; ++code) cboAlignment_->addItem(QString::number(code) + QStringLiteral(" - ") + alignmentCaption(code));
  auto* cmdOK = new QPushButton(gfuncGetText(66), this);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  cmdOK->setDefault(true);
  auto* cmdCancel = new QPushButton(gfuncGetText(67), this);
  cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

  auto* frame = new QGroupBox(this);
  auto* form = new QFormLayout(frame);
  form->addRow(gfuncGetText(459), txtLabel_);
  form->addRow(gfuncGetText(10), txtDescription_);
  auto* width = new QHBoxLayout;
  width->addWidget(txtCharacters_);
  width->addWidget(new QLabel(gfuncGetText(461), frame));
  width->addStretch();
  auto* lblWidth = new QLabel(gfuncGetText(460), frame);
  lblWidth->setBuddy(txtCharacters_);
  form->addRow(lblWidth, width);
  form->addRow(gfuncGetText(462), cboAlignment_);
  auto* left = new QVBoxLayout;
  auto* lblFields = new QLabel(gfuncGetText(454), this);
  lblFields->setBuddy(lstFields_);
  left->addWidget(lblFields);
  left->addWidget(lstFields_);
  auto* right = new QVBoxLayout;
  right->addWidget(frame);
  right->addStretch();
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cmdOK);
  buttons->addWidget(cmdCancel);
  right->addLayout(buttons);
  auto* row = new QHBoxLayout(this);
  row->addLayout(left);
  row->addLayout(right, 1);

  // When this signal arrives, current_ still names the column being left. Its boxes must be
  // committed before showColumn moves current_ and refills them; the other way round the edits
  // would be lost.
  connect(lstFields_, &QListWidget::currentRowChanged, this, [this](int index) {
    commitCurrent();
    showColumn(index);
  });
  connect(txtCharacters_, &QLineEdit::editingFinished, this, &frmFormatColumns::commitCurrent);
  // activated comes only from the user's choice, not from setCurrentIndex, so showColumn can fill
  // the box without setting off a commit.
  connect(cboAlignment_, &QComboBox::activated, this, &frmFormatColumns::commitCurrent);
  // A refused or failed save returns false, which leaves the dialog open with the edits still in
  // columns_.
  connect(cmdOK, &QPushButton::clicked, this, [this] {
    if (mbfuncSaveFieldProperties()) accept();
  });
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmFormatColumns::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Showing the dialog again after hiding it must not reload, as that would replace unsaved edits
  // with the stored values.
  if (filled_) return;
  filled_ = true;
  mprocPopulateListbox();
}

void frmFormatColumns::mprocPopulateListbox() {
  // For program 60 only the alignment can be changed: the width box is disabled here, left blank
  // by showColumn, passed over by commitCurrent and left out of the UPDATE.
  const bool registration = ProgramId == 60;
  txtCharacters_->setEnabled(!registration);
  const GPROC::ViewStore store = GPROC::viewStoreOf(ProgramId);
  ado::Recordset rs;
  // The order by FieldPosition makes columns_.front() the first shown column, which the save
  // checks. The IS NULL test is needed because a null ColumnType would fail the <> 1 comparison
  // and drop the row.
  rs.Open(QStringLiteral("SELECT Name, Caption, Description, DisplayWidth, Alignment FROM TOVViewField "
                         "WHERE TOVView = ? AND TOVUser = ? AND Visible <> 0 AND (ColumnType IS NULL OR ColumnType <> 1) "
                         "ORDER BY FieldPosition"),
          ado::Connection(store.connectionString), ado::adOpenStatic, ado::adLockReadOnly,
          ado::Params{ViewNumber, store.owner});
  columns_.clear();
  // With no current column, the commit set off by the first selection does nothing. Otherwise the
  // boxes' old contents would be written into a freshly read column.
  current_ = -1;
  // Clearing the list may change its current row, and the handler must not run while columns_ and
  // the list are out of step. List row i and columns_[i] are the same column.
  lstFields_->blockSignals(true);
  lstFields_->clear();
  for (; !rs.Eof(); rs.MoveNext()) {
    Column c;
    c.name = com::textOf(rs.value(QStringLiteral("Name")));
    c.label = storedText(rs.value(QStringLiteral("Caption")));
    c.description = storedText(rs.value(QStringLiteral("Description")));
    c.width = com::longOf(rs.value(QStringLiteral("DisplayWidth")));
    c.alignment = com::longOf(rs.value(QStringLiteral("Alignment")));
    columns_.push_back(c);
    lstFields_->addItem(c.name);
  }
  lstFields_->blockSignals(false);
  // Signals are on again, so this selection runs the handler and fills the boxes from the first
  // column.
  if (!columns_.empty()) lstFields_->setCurrentRow(0);
}

void frmFormatColumns::showColumn(int index) {
  // Set even for -1, when no row is current, so that commitCurrent then has nothing to write to.
  current_ = index;
  if (index < 0 || index >= static_cast<int>(columns_.size())) return;
  const Column& c = columns_[static_cast<size_t>(index)];
  txtLabel_->setText(c.label);
  txtDescription_->setText(c.description);
  txtCharacters_->setText(ProgramId == 60 ? QString() : QString::number(c.width));
  // A stored code outside 0 to 2 leaves the box without a choice, and commitCurrent then keeps
  // that code unchanged.
  cboAlignment_->setCurrentIndex(c.alignment >= 0 && c.alignment < 3 ? c.alignment : -1);
}

void frmFormatColumns::commitCurrent() {
  if (current_ < 0 || current_ >= static_cast<int>(columns_.size())) return;
  Column& c = columns_[static_cast<size_t>(current_)];
  // Text that does not begin with a number becomes width 0; the box keeps the typed text until the
  // column is shown again.
  if (ProgramId != 60) c.width = widthFromText(txtCharacters_->text());
  if (cboAlignment_->currentIndex() >= 0) c.alignment = cboAlignment_->currentIndex();
}

bool frmFormatColumns::mbfuncSaveFieldProperties() {
  // The column still current has not been through a row change, so its boxes are taken in before
  // anything is checked.
  commitCurrent();
  // A view without shown columns has nothing to store and counts as saved, so OK closes the
  // dialog.
  if (columns_.empty()) return true;
  // Selecting the row brings the offending column into the boxes through the list's handler; only
  // then does the focus move to the box to correct. The false is handed straight back by the
  // caller.
  const auto refuse = [this](int text, int column, QWidget* focus) {
    GFUNC::gfuncMessageBox(gfuncGetText(text), GFUNC::Ok, {}, GFUNC::Error);
    lstFields_->setCurrentRow(column);
    focus->setFocus();
    return false;
  };
  // The first shown column must stay left aligned, code 0. This and the width check run before the
  // first UPDATE, so a refused value leaves the table untouched.
  if (columns_.front().alignment != 0) return refuse(102, 0, cboAlignment_);
  for (size_t i = 0; i < columns_.size(); ++i)
    if (columns_[i].width > kMaxWidth) return refuse(4300, static_cast<int>(i), txtCharacters_);
  const GPROC::ViewStore store = GPROC::viewStoreOf(ProgramId);
  try {
    ado::Connection c(store.connectionString);
    for (const Column& col : columns_) {
      const QString sql = ProgramId == 60
                              ? QStringLiteral("UPDATE TOVViewField SET Alignment = ? WHERE TOVView = ? AND TOVUser = ? AND Name = ?")
                              : QStringLiteral("UPDATE TOVViewField SET Alignment = ?, DisplayWidth = ? WHERE TOVView = ? AND TOVUser = ? AND Name = ?");
      // The values are bound by position and must follow the question marks of the statement
      // chosen above: four for program 60, five with the width.
      const ado::Params p = ProgramId == 60 ? ado::Params{col.alignment, ViewNumber, store.owner, col.name}
                                            : ado::Params{col.alignment, col.width, ViewNumber, store.owner, col.name};
      // No updated row means the column is no longer stored under this view, owner and name.
      // Throwing sends it down the same path as a database error: message shown, dialog kept open.
      if (c.Execute(sql, p) == 0) throw com::Error(0, gfuncGetText(4301).replace(u'%', col.name), QStringLiteral("frmFormatColumns"));
    }
  } catch (const com::Error& e) {
    GFUNC::gfuncMessageBox(e.description(), GFUNC::Ok);
    return false;
  }
  return true;
}

}  // namespace lists
