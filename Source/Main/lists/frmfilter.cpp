// The registration filter builder: its condition rows, the columns of the view and the filter text.
#include "Source/Main/lists/frmfilter.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "Source/Main/core/errorguard.h"
#include "Source/Main/core/gfunc.h"
#include "Source/Main/core/globals.h"
#include "Source/Main/core/gobjects.h"
#include "Source/Main/core/twips.h"
#include "Source/Main/dialogs/okcancel.h"
#include "Source/Main/lists/listtext.h"
#include "client/common/members/TOVCDataAnalysis/Application.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/com/dispatch.h"
#include "platform/com/error.h"

namespace lists {

namespace {

// Builds a filter text from rows of conditions, each with a joining word, a column, an operator
// and a value. The first show fills row 0, and AddNewCondition appends further rows filled the
// same way; rows go only from the end, so a row's index stays valid for its signals. The rows
// share fields_, in which the index chosen in a column list finds the column's name and type. That
// type decides which value control is shown, how the value is checked and how it is written. Apply
// checks every row before it builds Filter, and Cancel empties Filter.
const QString kStatus = QStringLiteral("JXStatus");
// Text number of the "contains" operator. The operator is recognised by comparing its shown text,
// so list and comparisons must use this same number.
constexpr int kContains = 1503;
// The columns of a condition row.
enum Column { AddColumn, DeleteColumn, AndOrColumn, FieldColumn, OperatorColumn, ValueColumn };

QString text(int n) { return listText(n); }

// Names a control by its row, for example "picAdd(0)" in the first one.
QString indexed(const char* name, int index) { return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index); }

QComboBox* comboBox(QWidget* parent, const char* name, int index, bool editable) {
  auto* box = new QComboBox(parent);
  box->setObjectName(indexed(name, index));
  box->setEditable(editable);
  // Otherwise Enter would add the typed text to the list. In the status list such an entry would
  // have no state behind it, yet mfuncSelectedStatus would find it.
  if (editable) box->setInsertPolicy(QComboBox::NoInsert);
  return box;
}

QToolButton* rowButton(QWidget* parent, const char* name, int index, const QString& sign, const QString& tip) {
  auto* b = new QToolButton(parent);
  b->setObjectName(indexed(name, index));
  b->setText(sign);
  b->setToolTip(tip);
  b->setAutoRaise(true);
  return b;
}

// Columns that get the date control although their field type is 1, the type otherwise treated as
// text.
bool isDateColumn(const QString& name) {
  return name == QLatin1String("JXSubmittedDate") || name == QLatin1String("JXCreatedDate");
}

}  // namespace

// Reads the visible columns of the view as stored for user 1, in field order. The LEFT JOIN keeps
// a column that has no TOVField row; its type is then null and becomes 1, so it is handled as
// text.
std::vector<FilterField> readFilterFields(const QString& connectionString, std::int32_t view) {
  std::vector<FilterField> out;
  ado::Connection c(connectionString);
  ado::Recordset rs;
  rs.setCursorLocation(ado::adUseClient);
  rs.Open(QStringLiteral("SELECT TOVViewField.Name AS Name, TOVViewField.Caption AS Caption, "
                         "TOVField.FieldType AS FieldType, TOVField.TOVValues AS TOVValues "
                         "FROM TOVViewField LEFT JOIN TOVField ON TOVViewField.Name = TOVField.Name "
                         "WHERE TOVViewField.TOVView = ? AND TOVViewField.TOVUser = 1 AND TOVViewField.Visible <> 0 "
                         "ORDER BY TOVViewField.FieldPosition"),
          c, ado::adOpenStatic, ado::adLockReadOnly, {view});
  for (; !rs.Eof(); rs.MoveNext()) {
    const com::Variant caption = rs.Fields().Item(QStringLiteral("Caption")).Value();
    // A column without a caption could not be told apart in the list, so it is not offered.
    if (com::isNull(caption) || com::textOf(caption).isEmpty()) continue;
    FilterField f;
    f.name = com::textOf(rs.Fields().Item(QStringLiteral("Name")).Value());
    f.caption = com::textOf(caption);
    const com::Variant type = rs.Fields().Item(QStringLiteral("FieldType")).Value();
    f.type = com::isNull(type) ? 1 : com::toLong(type);
    const com::Variant values = rs.Fields().Item(QStringLiteral("TOVValues")).Value();
    f.values = com::isNull(values) ? QString() : com::textOf(values);
    out.push_back(std::move(f));
  }
  return out;
}

frmFilter::frmFilter(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmFilter"));
  setWindowTitle(text(1496).remove(QStringLiteral("...")));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 6, 8, 6);
  layout->setSpacing(4);
  grid_ = new QGridLayout;
  grid_->setHorizontalSpacing(4);
  grid_->setVerticalSpacing(2);
  grid_->setColumnStretch(FieldColumn, 2);
  grid_->setColumnStretch(ValueColumn, 3);
  const auto heading = [&](const QString& caption, int column) {
    auto* l = new QLabel(caption, this);
    l->setObjectName(QStringLiteral("lblHeading(%1)").arg(column));
    grid_->addWidget(l, 0, column);
  };
  heading(text(1502), AndOrColumn);
  heading(text(1500), FieldColumn);
  heading(QStringLiteral("Operator"), OperatorColumn);
  heading(text(1501), ValueColumn);
  layout->addLayout(grid_);
  layout->addStretch(1);
  const auto [buttons, apply, cancel] = GPROC::buttonRow(this, text(325), QStringLiteral("cmdApply"), text(48));
  layout->addLayout(buttons);
  connect(apply, &QPushButton::clicked, this, &frmFilter::apply);
  // Empties Filter before closing, so a text from an earlier Apply is not left behind.
  connect(cancel, &QPushButton::clicked, this, [this] {
    Filter.clear();
    reject();
  });
  addRow();
  // Nothing stands before the first condition, so it has no joining word; msfuncBuildFilter skips
  // it as well.
  rows_.front().cboAndOr->hide();
  setMinimumWidth(560);
  ResizeForm();
}

// Creates the controls of one row and appends it, without filling the lists. The handlers capture
// the index, which stays right only because rows are added and removed at the end.
void frmFilter::addRow() {
  const int index = conditionCount();
  Condition r{};
  r.picAdd = rowButton(this, "picAdd", index, QStringLiteral("+"), text(1498));
  r.picDelete = rowButton(this, "picDelete", index, QStringLiteral("\u2212"), text(1499));
  r.cboAndOr = comboBox(this, "cboAndOr", index, false);
  r.cboFields = comboBox(this, "cboFields", index, false);
  r.cboOperator = comboBox(this, "cboOperator", index, false);
  r.cboValue = comboBox(this, "cboValue", index, true);
  r.dtpValue = new QDateEdit(QDate::currentDate(), this);
  r.dtpValue->setObjectName(indexed("dtpValue", index));
  r.dtpValue->setCalendarPopup(true);
  r.dtpValue->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
  // The date control shares a grid cell with cboValue; just one of them is to be visible, and the
  // combo box is the one shown at first.
  r.dtpValue->hide();
  const int line = index + 1;
  grid_->addWidget(r.picAdd, line, AddColumn);
  grid_->addWidget(r.picDelete, line, DeleteColumn);
  grid_->addWidget(r.cboAndOr, line, AndOrColumn);
  grid_->addWidget(r.cboFields, line, FieldColumn);
  grid_->addWidget(r.cboOperator, line, OperatorColumn);
  grid_->addWidget(r.cboValue, line, ValueColumn);
  grid_->addWidget(r.dtpValue, line, ValueColumn);
  connect(r.picAdd, &QToolButton::clicked, this, [this, index] { AddNewCondition(index); });
  connect(r.picDelete, &QToolButton::clicked, this, [this] { DeleteLastCondition(); });
  connect(r.cboFields, &QComboBox::currentIndexChanged, this, [this, index] { onFieldChosen(index); });
  rows_.push_back(r);
}

void frmFilter::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // A second show must not reset what the user has chosen in the first row.
  if (mbFirstRowFilled_) return;
  mbFirstRowFilled_ = true;
  PopulateAndOrList(0);
  PopulateFieldList(0);
  PopulateOperatorList(0);
}

// The order counts: msfuncBuildFilter writes AND for entry 0 and OR for the other.
void frmFilter::PopulateAndOrList(int index) {
  QComboBox* box = rows_.at(static_cast<size_t>(index)).cboAndOr;
  box->clear();
  box->addItems({text(1246), text(1504)});
  box->setCurrentIndex(0);
}

void frmFilter::PopulateOperatorList(int index) {
  QComboBox* box = rows_.at(static_cast<size_t>(index)).cboOperator;
  box->clear();
  box->addItems({QStringLiteral("="), QStringLiteral("<>"), QStringLiteral(">"), QStringLiteral("<"), QStringLiteral(">="),
                 QStringLiteral("<="), text(kContains)});
  box->setCurrentIndex(0);
}

// Reads the columns again for each row and replaces fields_, which the other rows use too. If
// reading fails, fields_ is empty, fieldOf finds nothing for any row, and invalidCondition keeps
// Apply from going through.
void frmFilter::PopulateFieldList(int index) {
  QComboBox* box = rows_.at(static_cast<size_t>(index)).cboFields;
  try {
    fields_ = readFilterFields(TOV::logOn().ConnectionString, ViewNumber);
  } catch (const com::Error& e) {
    GFUNC::gprocWriteLog(QStringLiteral("frmFilter.PopulateFieldList: ") + e.description());
    fields_.clear();
  }
  // Adding the first item would already signal a changed index. With signals blocked,
  // onFieldChosen runs once, by the call at the end, when the list is complete.
  const QSignalBlocker quiet(box);
  box->clear();
  for (const FilterField& f : fields_) box->addItem(f.caption);
  if (box->count() == 0) return;
  box->setCurrentIndex(0);
  onFieldChosen(index);
}

// The row's value control by the chosen column's type: the states, a date, the enumeration's
// values, true and false, or typed text.
void frmFilter::onFieldChosen(int index) {
  const Condition& r = rows_.at(static_cast<size_t>(index));
  r.cboValue->clear();
  const FilterField* f = fieldOf(index);
  if (!f) return;
  // The date control needs no list, so the cleared combo box is just hidden.
  if (usesDate(index)) {
    ShowDateValueControl(index);
    return;
  }
  ShowValueControl(index);
  if (f->type == 1 && f->name == kStatus) {
    mprocPopulateStatusList(index);
  } else if (f->type == 5) {
    // Splits the comma-separated values, counting from 1: "Low, High" gives "Low" and "High", and
    // the empty third field ends the loop. An empty entry in between ends it as well.
    for (int n = 1;; ++n) {
      const QString value = GOBJECTS::gfuncGetField(f->values, n, QStringLiteral(",")).trimmed();
      if (value.isEmpty()) break;
      r.cboValue->addItem(value);
    }
  } else if (f->type == 6) {
    r.cboValue->addItems({QStringLiteral("true"), QStringLiteral("false")});
  }
  if (r.cboValue->count() > 0) r.cboValue->setCurrentIndex(0);
  else r.cboValue->setEditText(QString());
}

// Offers states 0 to 3 by their text, with the number kept as item data. Without Application, or
// when the call fails for a state, that state is shown by its number and the loop goes on.
void frmFilter::mprocPopulateStatusList(int index) {
  QComboBox* box = rows_.at(static_cast<size_t>(index)).cboValue;
  box->clear();
  for (int state = 0; state <= 3; ++state) {
    QString caption;
    try {
      if (Application) caption = com::textOf(com::call(Application, members::TOVCDataAnalysis::Application::GetStatusText, {state}));
    } catch (const com::Error& e) {
      GFUNC::gprocLogUnlessMissing(QStringLiteral("GetStatusText"), e);
    }
    box->addItem(caption.isEmpty() ? QString::number(state) : caption, state);
  }
}

// Gives the state number behind the text, or -1 if the text is none of the entries. The match
// ignores case but needs the whole text.
int frmFilter::mfuncSelectedStatus(int index) const {
  const QComboBox* box = rows_.at(static_cast<size_t>(index)).cboValue;
  // Typed text counts only when it is one of the states' texts.
  const int found = box->findText(box->currentText(), Qt::MatchFixedString);
  return found < 0 ? -1 : box->itemData(found).toInt();
}

void frmFilter::ShowValueControl(int index) {
  rows_.at(static_cast<size_t>(index)).dtpValue->hide();
  rows_.at(static_cast<size_t>(index)).cboValue->show();
}

void frmFilter::ShowDateValueControl(int index) {
  rows_.at(static_cast<size_t>(index)).cboValue->hide();
  rows_.at(static_cast<size_t>(index)).dtpValue->show();
}

// The row whose button was pressed does not matter: the new row goes to the end.
void frmFilter::AddNewCondition(int) {
  addRow();
  const int index = conditionCount() - 1;
  PopulateAndOrList(index);
  PopulateFieldList(index);
  PopulateOperatorList(index);
  ResizeForm();
}

void frmFilter::DeleteLastCondition() {
  // One condition always remains, so the rows_.front() and index 0 uses stay valid.
  if (rows_.size() <= 1) return;
  // The copy keeps the widget pointers after the row has left rows_; the widgets themselves belong
  // to the dialog and still have to be removed.
  const Condition r = rows_.back();
  rows_.pop_back();
  for (QWidget* w : std::initializer_list<QWidget*>{r.picAdd, r.picDelete, r.cboAndOr, r.cboFields, r.cboOperator, r.cboValue,
                                                    r.dtpValue}) {
    grid_->removeWidget(w);
    w->hide();  // gone from the window now, deleted once the event loop runs
    w->deleteLater();
  }
  ResizeForm();
}

int frmFilter::formHeightTwips() const {
  // One row gives 1950 twips, two give 2330, and each further one adds 340.
  return rows_.size() <= 1 ? 1950 : 1650 + 340 * conditionCount();
}

void frmFilter::ResizeForm() {
  const int wanted = GFUNC::twipsToPixels(formHeightTwips());
  // A style whose controls are taller than the design's keeps every row whole.
  resize(width(), std::max(wanted, sizeHint().height()));
}

// The list index is also the index in fields_, as both are filled in one order. The pointer is
// good only until PopulateFieldList replaces fields_; null means that no column is chosen.
const FilterField* frmFilter::fieldOf(int index) const {
  const int chosen = rows_.at(static_cast<size_t>(index)).cboFields->currentIndex();
  if (chosen < 0 || chosen >= static_cast<int>(fields_.size())) return nullptr;
  return &fields_[static_cast<size_t>(chosen)];
}

bool frmFilter::usesDate(int index) const {
  const FilterField* f = fieldOf(index);
  return f && (f->type == 4 || (f->type == 1 && isDateColumn(f->name)));
}

// The value as it goes into the filter: a state becomes its number, not its text, and an unknown
// state text becomes empty, which invalidCondition refuses.
QString frmFilter::valueText(int index) const {
  const Condition& r = rows_.at(static_cast<size_t>(index));
  const FilterField* f = fieldOf(index);
  if (f && f->type == 1 && f->name == kStatus) {
    const int state = mfuncSelectedStatus(index);
    return state < 0 ? QString() : QString::number(state);
  }
  // Dates in the one form the filter reads whatever the workstation's settings.
  if (usesDate(index)) return r.dtpValue->date().toString(QStringLiteral("yyyy-MM-dd"));
  return r.cboValue->currentText();
}

// Returns the message for the first condition that fails, or an empty text if all pass. Types 2
// and 3 must read as a whole number and a decimal number: "12x" is refused with "=" on type 2.
QString frmFilter::invalidCondition() const {
  for (int i = 0; i < conditionCount(); ++i) {
    const FilterField* f = fieldOf(i);
    if (!f) return text(4228);
    const QString value = valueText(i);
    // "Contains" compares a piece of text, so the number checks do not apply to it; the status
    // check still does.
    const bool contains = rows_[static_cast<size_t>(i)].cboOperator->currentText() == text(kContains);
    bool ok = true;
    if (f->type == 1 && f->name == kStatus) ok = !value.isEmpty();
    else if (f->type == 2 && !contains) value.trimmed().toLongLong(&ok);
    else if (f->type == 3 && !contains) value.trimmed().toDouble(&ok);
    if (!ok) return text(4225).arg(value, f->caption);
    // The filter's LIKE has no escape: a wildcard typed into a value would widen the match.
    if (contains && (value.contains(QLatin1Char('*')) || value.contains(QLatin1Char('%')))) return text(4226);
  }
  return {};
}

// Joins the conditions in row order without brackets, with each value in quotes, numbers too.
// State 2 with "<>" gives JXStatus <> '2', and "contains" with ab gives LIKE '*ab*'. Call it only
// after invalidCondition has passed, as a row without a column would leave its name empty.
QString frmFilter::msfuncBuildFilter() const {
  QString filter;
  for (int i = 0; i < conditionCount(); ++i) {
    const Condition& r = rows_[static_cast<size_t>(i)];
    if (i > 0) filter += r.cboAndOr->currentIndex() == 0 ? QStringLiteral(" AND ") : QStringLiteral(" OR ");
    const FilterField* f = fieldOf(i);
    const bool like = r.cboOperator->currentText() == text(kContains);
    QString value = valueText(i);
    // A single quote would end the quoted value early, so it is doubled: it's becomes it''s.
    value.replace(QLatin1Char('\''), QStringLiteral("''"));
    filter += (f ? f->name : QString()) + QLatin1Char(' ');
    filter += like ? QStringLiteral("LIKE '*") + value + QStringLiteral("*'")
                   : r.cboOperator->currentText() + QStringLiteral(" '") + value + QLatin1Char('\'');
  }
  return filter;
}

void frmFilter::apply() {
  // On a problem the dialog stays open and Filter keeps its former value.
  const QString problem = invalidCondition();
  if (!problem.isEmpty()) {
    GFUNC::gfuncMessageBox(problem, GFUNC::Ok, {}, GFUNC::Warning);
    return;
  }
  Filter = msfuncBuildFilter();
  accept();
}

}  // namespace lists
