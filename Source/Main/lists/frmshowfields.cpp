// The show-fields dialog over the column rows (TOVViewField) of one view and owner.
#include "Source/Main/lists/frmshowfields.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

#include "Source/Main/core/gfunc.h"
#include "Source/Main/core/globals.h"
#include "Source/Main/lists/viewstore.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/com/error.h"
#include "platform/com/variant.h"

using GFUNC::gfuncGetText;

namespace lists {

namespace {

// Lets the user sort the column names of one view into an available and a shown list, and put the
// shown ones in order. The constructor only builds widgets and connections; both lists are read at
// the first show, once the opener has set the view and program numbers. Until OK, edits live
// solely in the two list widgets, and one flag records that an edit was asked for. Saving walks
// the stored rows again, finds each name in the lists and writes its visibility and place back, so
// the names tie widgets to rows.
QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(QLatin1String(name));
  // Push buttons in a QDialog are auto-default, so Enter could click one of them; with this off,
  // Enter is left to the lists.
  b->setAutoDefault(false);
  return b;
}

QListWidget* nameList(QWidget* parent, const char* name) {
  auto* l = new QListWidget(parent);
  l->setObjectName(QLatin1String(name));
  // Several names can be selected at once; moving across and moving up or down both work on the
  // whole selection.
  l->setSelectionMode(QAbstractItemView::ExtendedSelection);
  return l;
}

// Enter in a list moves its selection across, as its double-click does.
class EnterMoves : public QObject {
 public:
  // The parent owns the filter and deletes it, so the code that installs it keeps no pointer.
  EnterMoves(QObject* parent, std::function<void()> move) : QObject(parent), move_(std::move(move)) {}
  // Returning true consumes the key, so neither the list nor the dialog handles Enter as well;
  // other events pass through untouched.
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(e)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    move_();
    return true;
  }

 private:
  std::function<void()> move_;
};

// Gives the first row whose text matches exactly, case included, or -1 when there is none.
int rowOf(const QListWidget* list, const QString& name) {
  for (int i = 0; i < list->count(); ++i)
    if (list->item(i)->text() == name) return i;
  return -1;
}

}  // namespace

frmShowFields::frmShowFields(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmShowFields"));
  setWindowTitle(gfuncGetText(136));
  setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint);
  available_ = nameList(this, "lstAvailableFields");
  shown_ = nameList(this, "lstShowFields");
  auto* lblAvailable = new QLabel(gfuncGetText(454), this);
  lblAvailable->setBuddy(available_);
  auto* lblShown = new QLabel(gfuncGetText(455), this);
  lblShown->setBuddy(shown_);
  QPushButton* cmdAdd = button(this, "cmdAdd", QStringLiteral(">"));
  QPushButton* cmdRemove = button(this, "cmdRemove", QStringLiteral("<"));
  cmdMoveUp_ = button(this, "cmdMoveUp", gfuncGetText(456));
  cmdMoveDown_ = button(this, "cmdMoveDown", gfuncGetText(457));
  QPushButton* cmdOK = button(this, "cmdOK", gfuncGetText(66));
  QPushButton* cmdCancel = button(this, "cmdCancel", gfuncGetText(67));
  for (QPushButton* b : {cmdAdd, cmdRemove}) b->setFixedWidth(52);

  auto* grid = new QGridLayout(this);
  grid->addWidget(lblAvailable, 0, 0);
  // Spans two rows, to stand as high as the shown list and its move buttons together.
  grid->addWidget(available_, 1, 0, 2, 1);
  auto* middle = new QVBoxLayout;
  middle->addStretch();
  middle->addWidget(cmdAdd);
  middle->addWidget(cmdRemove);
  middle->addStretch();
  grid->addLayout(middle, 1, 1);
  grid->addWidget(lblShown, 0, 2);
  grid->addWidget(shown_, 1, 2);
  auto* moves = new QHBoxLayout;
  moves->addWidget(cmdMoveUp_);
  moves->addWidget(cmdMoveDown_);
  grid->addLayout(moves, 2, 2);
  auto* closing = new QVBoxLayout;
  closing->setSpacing(7);
  closing->addWidget(cmdOK);
  closing->addWidget(cmdCancel);
  closing->addStretch();
  grid->addLayout(closing, 1, 3);

  // One method serves both directions; only source and target swap. Button, double-click and Enter
  // share these two lambdas.
  const auto add = [this] { mprocAddFields(available_, shown_); };
  const auto remove = [this] { mprocAddFields(shown_, available_); };
  connect(cmdAdd, &QPushButton::clicked, this, add);
  connect(cmdRemove, &QPushButton::clicked, this, remove);
  connect(available_, &QListWidget::itemDoubleClicked, this, add);
  connect(shown_, &QListWidget::itemDoubleClicked, this, remove);
  available_->installEventFilter(new EnterMoves(this, add));
  shown_->installEventFilter(new EnterMoves(this, remove));
  connect(cmdMoveUp_, &QPushButton::clicked, this, [this] { mprocMoveSelected(-1); });
  connect(cmdMoveDown_, &QPushButton::clicked, this, [this] { mprocMoveSelected(1); });
  connect(shown_, &QListWidget::itemSelectionChanged, this, &frmShowFields::updateMoveButtons);
  // A save that returns false leaves the dialog open with the edits still in the lists.
  connect(cmdOK, &QPushButton::clicked, this, [this] {
    if (mbfuncSaveFieldList()) accept();
  });
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmShowFields::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // A later show of the same dialog must not read the rows again, as that would discard edits not
  // yet saved.
  if (filled_) return;
  mprocPopulateFieldList(false);
  mprocPopulateFieldList(true);
  filled_ = true;
}

void frmShowFields::mprocPopulateFieldList(bool shown) {
  const GPROC::ViewStore store = GPROC::viewStoreOf(ProgramId);
  QListWidget* list = shown ? shown_ : available_;
  list->clear();
  ado::Recordset rs;
  // Only the fixed visibility test is put into the text; view number and owner are bound as
  // parameters.
  rs.Open(QStringLiteral("SELECT Name FROM TOVViewField WHERE TOVView = ? AND TOVUser = ? AND Visible %1 "
                         "ORDER BY FieldPosition")
              .arg(shown ? QStringLiteral("<> 0") : QStringLiteral("= 0")),
          ado::Connection(store.connectionString), ado::adOpenStatic, ado::adLockReadOnly,
          ado::Params{ViewNumber, store.owner});
  for (; !rs.Eof(); rs.MoveNext()) list->addItem(com::textOf(rs.Fields().Item(QStringLiteral("Name")).Value()));
  // NoUpdate makes the first row current for the keyboard without selecting it, so no name moves
  // until the user selects one.
  if (list->count() > 0) list->setCurrentRow(0, QItemSelectionModel::NoUpdate);
  if (shown) updateMoveButtons();
}

void frmShowFields::mprocAddFields(QListWidget* source, QListWidget* target) {
  changed_ = true;
  std::vector<int> moved;
  // Walking from the bottom collects row numbers in descending order, so taking one out never
  // shifts those still to go. With rows 1 and 3 selected, row 3 is appended and removed first, and
  // row 1 is still row 1.
  for (int i = source->count() - 1; i >= 0; --i) {
    if (!source->item(i)->isSelected()) continue;
    target->addItem(source->item(i)->text());
    moved.push_back(i);
  }
  // takeItem hands the item over to the caller, so it has to be deleted here.
  for (const int i : moved) delete source->takeItem(i);
  target->clearSelection();
}

void frmShowFields::mprocMoveSelected(int step) {
  changed_ = true;
  const int n = shown_->count();
  // A run of selected names moves as a block: walk towards the side they move to.
  for (int k = 0; k < n; ++k) {
    // For A B C D with B and C selected and step -1, B passes A, then C passes A, giving B C A D.
    // Walked the other way, C would find B selected above it and stay behind.
    const int i = step < 0 ? k : n - 1 - k;
    const int j = i + step;
    // A selected name at the edge stays, and a selected neighbour blocks the one behind it, so a
    // block at the edge keeps its order.
    if (j < 0 || j >= n || !shown_->item(i)->isSelected() || shown_->item(j)->isSelected()) continue;
    QListWidgetItem* item = shown_->takeItem(i);
    shown_->insertItem(j, item);
    // An item loses its selection when taken out of the list; restoring it lets repeated clicks
    // move the same names on.
    item->setSelected(true);
  }
  updateMoveButtons();
}

void frmShowFields::updateMoveButtons() {
  const int n = shown_->count();
  // Up is off while the first name is selected, and Down while the last one is; an empty list
  // disables both.
  cmdMoveUp_->setEnabled(n > 0 && !shown_->item(0)->isSelected());
  cmdMoveDown_->setEnabled(n > 0 && !shown_->item(n - 1)->isSelected());
}

bool frmShowFields::mbfuncFieldInList(const QString& name) const { return rowOf(shown_, name) >= 0; }

bool frmShowFields::mbfuncFieldInView(const QString& name, std::int16_t& position) const {
  if (const int i = rowOf(shown_, name); i >= 0) {
    // Rows count from 0 but stored positions from 1, so the first shown name gets position 1.
    position = static_cast<std::int16_t>(i + 1);
    return true;
  }
  if (const int i = rowOf(available_, name); i >= 0) position = static_cast<std::int16_t>(i + 1);
  return false;
}

bool frmShowFields::mbfuncSaveFieldList() {
  if (!changed_) return true;
  // A view must keep at least one shown column; with none, nothing is written.
  if (shown_->count() == 0) return false;
  const GPROC::ViewStore store = GPROC::viewStoreOf(ProgramId);
  try {
    ado::Connection c(store.connectionString);
    ado::Recordset rs;
    // The lists hold names only, so the rows are read again for the SeqNumber that each update
    // needs.
    rs.Open(QStringLiteral("SELECT SeqNumber, Name FROM TOVViewField WHERE TOVView = ? AND TOVUser = ?"), c,
            ado::adOpenStatic, ado::adLockReadOnly, ado::Params{ViewNumber, store.owner});
    std::int16_t position = 1;
    for (; !rs.Eof(); rs.MoveNext()) {
      const bool shown = mbfuncFieldInView(com::textOf(rs.Fields().Item(QStringLiteral("Name")).Value()), position);
      // Each list is numbered from 1 on its own. With B, A shown and C available, B is stored as
      // visible at 1, A as visible at 2 and C as hidden at 1.
      c.Execute(QStringLiteral("UPDATE TOVViewField SET Visible = ?, FieldPosition = ? WHERE SeqNumber = ?"),
                {shown, position, rs.Fields().Item(QStringLiteral("SeqNumber")).Value()});
    }
  } catch (const com::Error& e) {
    GFUNC::gprocWriteLog(QStringLiteral("frmShowFields: ") + e.description());
    return false;
  }
  return true;
}

}  // namespace lists
