// The workflow steps editor.
#include "Source/Main/editors/designer/frmworkflow.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QHelpEvent>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QToolTip>
#include <QVBoxLayout>
#include <vector>

#include "Source/Main/core/gfunc.h"
#include "Source/Main/core/errorguard.h"
#include "Source/Main/core/helpers.h"
#include "Source/Main/core/iconstore.h"
#include "Source/Main/core/twips.h"
#include "Source/Main/dialogs/uiprocs.h"
#include "Source/Main/editors/designer/dialogparts.h"
#include "Source/Main/editors/html/frmhtmleditor.h"
#include "Source/Main/folders/frmrelations.h"
#include "Source/Main/grid/gridcodes.h"
#include "Source/Main/grid/gridsettings.h"
#include "Source/Main/grid/listloader.h"
#include "Source/Main/grid/objectgrid.h"
#include "Source/Main/grid/rowsource.h"
#include "client/common/members/TOVCDocument/Document.h"
#include "client/common/members/TOVCDocument/Folder.h"
#include "client/common/members/TOVCDocument/WorkflowStep.h"
#include "client/common/members/TOVCDocument/WorkflowSteps.h"
#include "client/common/members/template.h"
#include "platform/com/error.h"
#include "platform/com/variant.h"

using GFUNC::gfuncGetText;

namespace {

namespace Step = members::TOVCDocument::WorkflowStep;
namespace Steps = members::TOVCDocument::WorkflowSteps;

// The keys of the list's cells.
const QString kName = QStringLiteral("Name");
// StepRows::value compares with the same two keys that buildStepList gives its columns; a column
// with another key would show nothing.
const QString kNumber = QStringLiteral("Step");
// The most the description box takes, as its column.
constexpr int kDescriptionSize = 255;

// Gives 0 for no step as well as for a step that was never stored. mprocReread, hasUnsavedWork and
// cmdUsers_Click take 0 as the sign of an unstored step.
std::int32_t seqOf(QObject* step) { return step ? com::longOf(com::get(step, members::object::SeqNumber)) : 0; }

// Qt makes push buttons in a dialog auto-default, so Enter in the name field could press one of
// them; that is switched off here.
QPushButton* button(QWidget* parent, const char* name, int text) {
  auto* b = new QPushButton(gfuncGetText(text), parent);
  b->setObjectName(QLatin1String(name));
  b->setAutoDefault(false);
  return b;
}

// Two option buttons of one group both cleared, which a click never does.
void clearBoth(QRadioButton* a, QRadioButton* b) {
  // Qt does not let the checked button of an auto-exclusive group be unchecked. Exclusivity
  // therefore comes off both buttons first, then both are cleared, and it is put back last, so the
  // three loops cannot be merged.
  for (QRadioButton* r : {a, b}) r->setAutoExclusive(false);
  for (QRadioButton* r : {a, b}) r->setChecked(false);
  for (QRadioButton* r : {a, b}) r->setAutoExclusive(true);
}

QString placed(int text, int n) { return gfuncGetText(text).replace(QStringLiteral("%1"), QString::number(n)); }

}  // namespace

// The entries of the list, one per step in the order shown: the name as the entry shows it (a
// name typed and not saved yet), the step's number and the step. The steps belong to the list
// of the form's steps; read-only to the grid, the window changes the entries and shows them again.
class frmWorkflow::StepRows final : public grid::RowSource {
 public:
  // The name and number are the entry's own copies, so drawing the list does not read the step
  // objects.
  struct Entry {
    QObject* step;
    QString name;
    std::int32_t number;
  };
  int count() const override { return static_cast<int>(entries_.size()); }
  // Records count from 1. A record out of range or an unknown key gives no value instead of
  // raising an error.
  std::optional<QVariant> value(int record, const QString& key) const override {
    if (record < 1 || record > count()) return std::nullopt;
    const Entry& e = at(record);
    if (key == kName) return e.name;
    if (key == kNumber) return QString::number(e.number);
    return std::nullopt;
  }
  void write(int, const grid::Changes&) override { throw com::Error(5, QStringLiteral("The listed steps are read-only")); }
  // Any record outside 1 to count gives null. That includes the 0 that selected() returns for no
  // selection, so callers can chain stepOf(selected()) and test the pointer alone.
  QObject* object(int record) const override { return record < 1 || record > count() ? nullptr : at(record).step; }
  // There is no range check here: record 1 is entries_[0], and the caller must keep the record
  // within 1 to count.
  const Entry& at(int record) const { return entries_[static_cast<size_t>(record - 1)]; }
  Entry& at(int record) { return entries_[static_cast<size_t>(record - 1)]; }
  // An entry of the step as it is stored; its record.
  int add(QObject* step) {
    // Name and number are read from the step at this moment, so a number put on the step has to be
    // put before this call.
    entries_.push_back({step, com::textOf(com::get(step, Step::Name)), com::longOf(com::get(step, Step::Step))});
    return count();
  }
  // The entries after it slide down one record but keep their old numbers; mprocDelete renumbers
  // them.
  void remove(int record) { entries_.erase(entries_.begin() + (record - 1)); }
  // Every entry's name as its step has it; whether one changed.
  bool storedNames() {
    // All entries are gone through even after a change is found, because each must get its stored
    // name back; the result just tells whether the list needs to be drawn again.
    bool changed = false;
    for (Entry& e : entries_) {
      const QString stored = com::textOf(com::get(e.step, Step::Name));
      changed = changed || stored != e.name;
      e.name = stored;
    }
    return changed;
  }

 private:
  std::vector<Entry> entries_;
};

frmWorkflow::frmWorkflow(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmWorkflow"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  // The panes are made in the order of the tab chain: the steps, a step's fields, the buttons.
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(buildStepList(), 3);
  layout->addLayout(buildStepFields(), 5);
  layout->addLayout(buildButtons(), 2);
  resize(GFUNC::twipsToPixels(10860), GFUNC::twipsToPixels(5190));
  // The connections come after the panes: the widgets they name must exist, and the checks set
  // while building then reach no handler.
  connectCommands();
  connectEdits();
}

QLayout* frmWorkflow::buildStepList() {
  // An empty list from the start means stepOf and the count can be used before the first read has
  // come in.
  rows_ = std::make_shared<StepRows>();
  loader_ = designer::listLoader(this, [this](std::shared_ptr<grid::RowSource> rows) { showSteps(std::move(rows)); });
  // The entries stand in the order of the steps; the header does not sort.
  lvwSteps_ = designer::orderedList(this, "lvwSteps");
  QTreeView* table = lvwSteps_->table();
  // Tooltip events for the rows arrive at the viewport, not at the table, so that is where
  // eventFilter has to listen.
  table->viewport()->installEventFilter(this);
  lvwSteps_->model()->setIconProvider([](int n) { return QIcon(IconStore::instance().pictureOrBuiltIn(n, true)); });
  grid::ViewLayout layout = grid::windowListLayout(*this);
  layout.grid.gridlines = 0;  // the rows without lines between their cells
  for (const auto& [key, caption] : {std::pair{kName, 8}, std::pair{kNumber, 1095}}) {
    grid::ColumnSetting& c = layout.columns.emplace_back();
    c.key = key;
    c.caption = gfuncGetText(caption);
  }
  // The name after the step's picture.
  layout.columns.front().columnType = grid::IconTextColumn;
  layout.columns.front().imageId = 125;
  lvwSteps_->applyLayout(layout);
  // Takes any sorting off the proxy. Records and positions must agree here, as moving and deleting
  // work with neighbouring records.
  lvwSteps_->sortProxy()->sort(-1);
  lvwSteps_->setBackdrop(layout.grid.background);  // the area under the entries as the entries
  // The name takes what the step number leaves, so that neither needs a scroll bar.
  table->header()->setStretchLastSection(false);
  table->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  table->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
  lvwSteps_->setSource(rows_);
  cmdMoveUp_ = button(this, "cmdMoveUp", 342);
  cmdMoveDown_ = button(this, "cmdMoveDown", 343);
  auto* left = new QVBoxLayout;
  left->addWidget(lvwSteps_);
  auto* moves = new QHBoxLayout;
  moves->addWidget(cmdMoveUp_);
  moves->addWidget(cmdMoveDown_);
  left->addLayout(moves);
  return left;
}

QLayout* frmWorkflow::buildStepFields() {
  txtName_ = new QLineEdit(this);
  txtName_->setObjectName(QStringLiteral("txtName"));
  txtStep_ = new QLineEdit(this);
  txtStep_->setObjectName(QStringLiteral("txtStep"));
  txtStep_->setReadOnly(true);
  txtStep_->setMaximumWidth(GFUNC::twipsToPixels(735));
  txtDescription_ = new QPlainTextEdit(this);
  txtDescription_->setObjectName(QStringLiteral("txtDescription"));
  lblShowAllClosed_ = new QLabel(gfuncGetText(1127), this);
  lblShowAllClosed_->setObjectName(QStringLiteral("lblShowAllClosed"));
  chkShowClosedRegistrations_ = new QCheckBox(this);
  chkShowClosedRegistrations_->setObjectName(QStringLiteral("chkShowClosedRegistrations"));
  // The checks set here and on the option buttons are starting values; lvwSteps_ItemClick replaces
  // them when a step is shown.
  chkShowClosedRegistrations_->setChecked(true);
  optShowAll_ = new QRadioButton(gfuncGetText(1182), this);
  optShowAll_->setObjectName(QStringLiteral("optShowAll"));
  optShowLatest_ = new QRadioButton(gfuncGetText(1230), this);
  optShowLatest_->setObjectName(QStringLiteral("optShowLatest"));
  optShowLatest_->setChecked(true);
  QWidget* appearance = buildAppearance();
  auto* fields = new QGridLayout;
  fields->addWidget(new QLabel(gfuncGetText(8), this), 0, 0);
  fields->addWidget(txtName_, 0, 1);
  fields->addWidget(new QLabel(gfuncGetText(1095), this), 1, 0);
  fields->addWidget(txtStep_, 1, 1, Qt::AlignLeft);
  fields->addWidget(new QLabel(gfuncGetText(10), this), 2, 0, Qt::AlignTop);
  fields->addWidget(txtDescription_, 2, 1);
  fields->addWidget(lblShowAllClosed_, 3, 0);
  fields->addWidget(chkShowClosedRegistrations_, 3, 1);
  fields->addWidget(optShowAll_, 4, 1);
  fields->addWidget(optShowLatest_, 5, 1);
  fields->addWidget(appearance, 6, 0, 1, 2);
  return fields;
}

QWidget* frmWorkflow::buildAppearance() {
  frAppearence_ = new QGroupBox(gfuncGetText(564), this);
  frAppearence_->setObjectName(QStringLiteral("frAppearence"));
  lblAccess_ = new QLabel(placed(1099, 1), frAppearence_);
  lblAccess_->setObjectName(QStringLiteral("lblAccess"));
  lblAccess_->setWordWrap(true);
  // Radio buttons exclude each other among the children of one parent. This pair belongs to the
  // group box and the optShow pair to the dialog, so a choice in one pair leaves the other alone.
  optDisabled_ = new QRadioButton(gfuncGetText(1094), frAppearence_);
  optDisabled_->setObjectName(QStringLiteral("optDisabled"));
  optInvisible_ = new QRadioButton(gfuncGetText(1093), frAppearence_);
  optInvisible_->setObjectName(QStringLiteral("optInvisible"));
  optInvisible_->setChecked(true);
  auto* appearance = new QVBoxLayout(frAppearence_);
  appearance->addWidget(lblAccess_);
  appearance->addWidget(optDisabled_);
  appearance->addWidget(optInvisible_);
  return frAppearence_;
}

QLayout* frmWorkflow::buildButtons() {
  imgDynamic_ = new QLabel(this);
  imgDynamic_->setObjectName(QStringLiteral("imgDynamic"));
  imgDynamic_->setToolTip(gfuncGetText(1137));
  imgDynamic_->hide();
  cmdNew_ = button(this, "cmdNew", 3);
  cmdDelete_ = button(this, "cmdDelete", 5);
  cmdSave_ = button(this, "cmdSave", 169);
  cmdUsers_ = button(this, "cmdUsers", 1092);
  cmdRegistrationText_ = button(this, "cmdRegistrationText", 1286);
  cmdApprovalText_ = button(this, "cmdApprovalText", 1277);
  cmdRejectionText_ = button(this, "cmdRejectionText", 1278);
  cmdClose_ = button(this, "cmdClose", 97);
  cmdUsers_->setToolTip(gfuncGetText(1097));
  cmdRegistrationText_->setToolTip(gfuncGetText(1287));
  // They start disabled because which of them applies depends on the step shown.
  // lvwSteps_ItemClick enables them, and not in a read-only window, where they stay off.
  for (QPushButton* b : {cmdRegistrationText_, cmdApprovalText_, cmdRejectionText_}) b->setEnabled(false);
  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {cmdNew_, cmdDelete_, cmdSave_, cmdUsers_, cmdRegistrationText_, cmdApprovalText_,
                         cmdRejectionText_, cmdClose_})
    buttons->addWidget(b);
  buttons->addStretch();
  buttons->addWidget(imgDynamic_, 0, Qt::AlignRight);
  return buttons;
}

void frmWorkflow::connectCommands() {
  // A step is shown whenever the selection moves, by the mouse or the keys.
  connect(lvwSteps_->table()->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
    // quiet_ is set while showEntries gives the grid its rows again. Without it, typing a name
    // would lead through currentChanged to lvwSteps_ItemClick, whose storedNames would at once
    // overwrite the typed name.
    if (!quiet_) lvwSteps_ItemClick(lvwSteps_->currentRecord());
  });
  connect(cmdNew_, &QPushButton::clicked, this, &frmWorkflow::cmdNew_Click);
  connect(cmdDelete_, &QPushButton::clicked, this, &frmWorkflow::mprocDelete);
  connect(cmdSave_, &QPushButton::clicked, this, [this] { mprocSave(); });
  connect(cmdApprovalText_, &QPushButton::clicked, this, [this] { mprocEditText(1); });
  connect(cmdRejectionText_, &QPushButton::clicked, this, [this] { mprocEditText(2); });
  // 0 leaves the choice to mprocEditText, which turns it into 3 or 4 by the step's place in the
  // list.
  connect(cmdRegistrationText_, &QPushButton::clicked, this, [this] { mprocEditText(0); });
  // The argument is subtracted from the record: 1 moves a step up, -1 moves it down.
  connect(cmdMoveUp_, &QPushButton::clicked, this, [this] { mprocMove(1); });
  connect(cmdMoveDown_, &QPushButton::clicked, this, [this] { mprocMove(-1); });
  // clicked comes from the user and not from setChecked, so showing a step does not run the
  // handler and reset the options.
  connect(chkShowClosedRegistrations_, &QCheckBox::clicked, this, &frmWorkflow::chkShowClosed_Click);
  connect(cmdUsers_, &QPushButton::clicked, this, &frmWorkflow::cmdUsers_Click);
  connect(cmdClose_, &QPushButton::clicked, this, &frmWorkflow::cmdClose_Click);
}

// The name goes into the entry at once and into the step with Save; the description into the
// step at once, stored with its next save.
void frmWorkflow::connectEdits() {
  // textEdited is not emitted by setText, so showing a step never looks like typing. The typed
  // name goes into the entry alone; the step keeps its stored one for comparison and for going
  // back.
  connect(txtName_, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (const int record = selected()) {
      rows_->at(record).name = text;
      showEntries();
    }
    if (!readOnly_) cmdSave_->setEnabled(true);
  });
  // textChanged, unlike textEdited, also comes when the program sets the text; descriptionChanged
  // sorts that out itself.
  connect(txtDescription_, &QPlainTextEdit::textChanged, this, &frmWorkflow::descriptionChanged);
}

void frmWorkflow::descriptionChanged() {
  // The focus test tells typing from the setPlainText and clear calls that show or empty a step.
  if (!txtDescription_->hasFocus() || readOnly_) return;
  const QString text = txtDescription_->toPlainText();
  QObject* step = stepOf(selected());
  // A text of 255 UTF-16 units passes and one of 256 is refused.
  if (text.size() > kDescriptionSize) {
    // The box takes no more than its column: a change that would go beyond it is refused
    // whole, with a word, and the box keeps the text the step holds.
    {
      // Putting the old text back is itself a text change; the blocker keeps it from entering this
      // handler again.
      const QSignalBlocker quiet(txtDescription_);
      txtDescription_->setPlainText(step ? com::textOf(com::get(step, Step::Description)) : QString());
      txtDescription_->moveCursor(QTextCursor::End);
    }
    const QString why =
        gfuncGetText(4826).arg(gfuncGetText(10), QString::number(kDescriptionSize), QString::number(text.size()));
    // The message is queued so that it opens after this handler has returned; a modal box here
    // would run its own event loop in the middle of the editor's change.
    QMetaObject::invokeMethod(this, [why] { GFUNC::gfuncMessageBox(why, GFUNC::Ok, {}, GFUNC::Warning); },
                              Qt::QueuedConnection);
    return;
  }
  if (step) {
    com::put(step, Step::Description, text);
    // edited_ holds the steps whose description is newer than the stored one. A save takes a step
    // out; hasUnsavedWork and mprocReread look here.
    edited_.insert(step);
  }
}

// The body runs before steps_ and document_ are destroyed, so the loader goes while what its
// reader works on is still held.
frmWorkflow::~frmWorkflow() { delete loader_; }

// Must be called before the first show, when fill reads the steps. Without a document steps_ is
// left as nothing, and fill then shows an empty list.
void frmWorkflow::mprocSetObject(QObject* o) {
  document_ = TOV::Obj::borrowed(o);
  steps_ = document_.isNothing() ? TOV::Obj() : document_.owned(document_.get(members::TOVCDocument::Document::WorkflowSteps));
}

// A null object, or one without the member, leaves the type at 0 and raises no error.
void frmWorkflow::mprocSetFolder(QObject* o) {
  folderType_ = 0;
  if (o && com::has(o, members::TOVCDocument::Folder::FolderType))
    folderType_ = com::longOf(com::get(o, members::TOVCDocument::Folder::FolderType));
}

void frmWorkflow::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (painted_) return;
  painted_ = true;
  GPROC::gprocSetFormIcon(this, 38, false);
  QString caption = gfuncGetText(1098).replace(QStringLiteral("%1"),
                                               document_.isNothing() ? QString() : com::textOf(document_.get(members::object::ToString)));
  if (dynamic()) {
    caption += QStringLiteral(" (") + gfuncGetText(1137) + u')';
    imgDynamic_->setPixmap(IconStore::instance().pictureOrBuiltIn(38, true));
    imgDynamic_->show();
  } else {
    // Outside a dynamic workflow the two options merely mirror the check box, so they are not
    // offered for choosing.
    optShowAll_->setEnabled(false);
    optShowLatest_->setEnabled(false);
  }
  setWindowTitle(caption);
  // Applied once, at the first show, so readOnly_ must have its value by then. The later updates
  // test it before they enable an editing control; the users button stays usable for looking.
  if (readOnly_) {
    for (QPushButton* b : {cmdNew_, cmdSave_, cmdDelete_, cmdMoveUp_, cmdMoveDown_}) b->setEnabled(false);
    for (QWidget* c : {static_cast<QWidget*>(txtName_), static_cast<QWidget*>(txtDescription_),
                       static_cast<QWidget*>(optDisabled_), static_cast<QWidget*>(optInvisible_)})
      mprocEnableControl(c, false);
    for (QWidget* c : {static_cast<QWidget*>(chkShowClosedRegistrations_), static_cast<QWidget*>(optShowAll_),
                       static_cast<QWidget*>(optShowLatest_)})
      c->setEnabled(false);
  }
  // The first read has nothing to carry over. The steps arrive later through showSteps, which also
  // chooses the first one.
  fill(Kept());
}

bool frmWorkflow::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() != QEvent::ToolTip || watched != lvwSteps_->table()->viewport()) return QDialog::eventFilter(watched, e);
  const auto* help = static_cast<QHelpEvent*>(e);
  const QModelIndex cell = lvwSteps_->table()->indexAt(help->pos());
  // Just the name column answers with a tip, the full text of the cell; anywhere else a tip still
  // showing is taken down.
  if (cell.isValid() && cell.column() == 0) QToolTip::showText(help->globalPos(), cell.data().toString(), lvwSteps_->table()->viewport());
  else QToolTip::hideText();
  // The event ends here, so the view's own tooltip handling does not run after it.
  return true;
}

// Text boxes become read-only instead of disabled, so their text can still be scrolled, selected
// and copied; the window's colour as their base shows that they take no input. Other controls are
// simply enabled or disabled.
void frmWorkflow::mprocEnableControl(QWidget* control, bool enabled) {
  if (auto* e = qobject_cast<QLineEdit*>(control)) {
    e->setReadOnly(!enabled);
  } else if (auto* t = qobject_cast<QPlainTextEdit*>(control)) {
    t->setReadOnly(!enabled);
  } else {
    control->setEnabled(enabled);
    return;
  }
  QPalette p = control->palette();
  p.setColor(QPalette::Base, enabled ? QApplication::palette().color(QPalette::Base) : palette().color(QPalette::Window));
  control->setPalette(p);
}

QObject* frmWorkflow::stepOf(int record) const { return rows_->object(record); }

// A row can be current without being selected, and the commands must not act on such a row. With
// record 3 current and nothing selected the result is 0, which stepOf turns into null.
int frmWorkflow::selected() const {
  const int record = lvwSteps_->currentRecord();
  const std::vector<int> chosen = lvwSteps_->selectedRecords();
  return record > 0 && std::find(chosen.begin(), chosen.end(), record) != chosen.end() ? record : 0;
}

// The explicit call is needed because setting the record that is already current emits no signal.
// If the signal does come, the step is just shown twice.
void frmWorkflow::choose(int record) {
  lvwSteps_->setCurrentRecord(record);
  lvwSteps_ItemClick(record);
}

// Hands the same rows to the grid again so that it shows changed entries, then puts the current
// record back, and takes its selection off if it was not selected before. After the last of three
// entries is removed, current is 3 and count 2, so nothing is put back.
void frmWorkflow::showEntries() {
  const int current = lvwSteps_->currentRecord();
  const bool chosen = selected() != 0;
  quiet_ = true;
  lvwSteps_->setSource(rows_);
  if (current > 0 && current <= rows_->count()) {
    lvwSteps_->setCurrentRecord(current);
    if (!chosen) lvwSteps_->selectRow(current, false);
  }
  quiet_ = false;
}

void frmWorkflow::fill(Kept kept) {
  // What must outlive the reading waits in kept_ until showSteps takes it, since the result
  // arrives by callback and not by return.
  kept_ = std::move(kept);
  rows_ = std::make_shared<StepRows>();
  lvwSteps_->setSource(rows_);
  if (steps_.isNothing()) {
    // Goes through showSteps all the same, so that kept steps are put back and the follow-up
    // action runs.
    showSteps(nullptr);
    return;
  }
  // The form's list of steps lists on the worker and its steps are read there; the window
  // touches neither meanwhile (the list is empty, and what changes steps waits for them).
  grid::ListLoader::Request request;
  request.keys = lvwSteps_->model()->snapshotKeys();
  request.read = [steps = QPointer<QObject>(steps_.get())](const std::atomic_bool& cancelled,
                                                          std::atomic_int& done) -> std::shared_ptr<grid::RowSource> {
    // The worker fills a list of its own, which the window first sees when it is handed over
    // whole.
    auto rows = std::make_shared<StepRows>();
    if (!steps || cancelled) return rows;
    com::call(steps, Steps::View, {true});
    const int count = com::longOf(com::get(steps, members::collection::Count));
    // Items count from 1. The cancel flag is looked at before each step, so a cancelled read ends
    // early with the steps it has; done counts the steps read so far.
    for (int i = 1; i <= count && !cancelled; ++i)
      if (QObject* step = com::toObject(com::call(steps, members::collection::Item, {i}))) {
        rows->add(step);
        ++done;
      }
    return rows;
  };
  loader_->start(request);
}

// While a read is under way rows_ is empty. cmdNew_Click and unsavedWorkSettled call this before
// they look at the entries, or they would count no steps and find no unsaved work.
void frmWorkflow::settle() { loader_->finish(-1); }

void frmWorkflow::showSteps(std::shared_ptr<grid::RowSource> read) {
  // Taken out of kept_ at once, so that a read started from here on finds it empty and does not
  // restore the same things twice.
  Kept kept = std::exchange(kept_, {});
  // A null result, or rows of another kind, becomes an empty list, so rows_ is never left null.
  rows_ = std::dynamic_pointer_cast<StepRows>(read);
  if (!rows_) rows_ = std::make_shared<StepRows>();
  int again = 0;
  for (int record = 1; record <= rows_->count(); ++record) {
    QObject* step = stepOf(record);
    // A reread may bring other objects for the same steps, so typed descriptions find their step
    // by sequence number. The step is marked as edited again because mprocReread emptied the set.
    if (kept.descriptions.contains(seqOf(step))) {
      com::put(step, Step::Description, kept.descriptions.value(seqOf(step)));
      edited_.insert(step);
    }
    // A kept number of 0 means that the step was never stored, or that there was none; an unstored
    // step is matched by its pointer in the loop below.
    if (kept.keptSeq != 0 && seqOf(step) == kept.keptSeq) again = record;
  }
  for (QObject* step : kept.unsaved) {
    // New steps go behind the stored ones: after three stored steps, two new ones get 4 and 5, as
    // the count grows with each add. The number is put first because add copies it from the step.
    com::put(step, Step::Step, rows_->count() + 1);
    const int record = rows_->add(step);
    if (step == kept.keep) again = record;
  }
  lvwSteps_->setSource(rows_);
  mprocUpdateButtons();
  // With no step to return to, or one that is gone, the first entry is chosen.
  if (!again && rows_->count() > 0) again = 1;
  if (again) choose(again);
  // Runs last, since choose fills the fields from the step and would overwrite what the follow-up
  // puts there, such as the name mprocSave sets back.
  if (kept.then) kept.then();
}

// Goes by the count of entries alone and enables both move buttons when there are two or more.
// lvwSteps_ItemClick narrows that down by position, so it has to come after this call.
void frmWorkflow::mprocUpdateButtons() {
  const int count = rows_->count();
  const bool any = count > 0;
  if (!readOnly_) {
    for (QPushButton* b : {cmdDelete_, cmdSave_}) b->setEnabled(any);
    mprocEnableControl(txtName_, any);
    mprocEnableControl(txtDescription_, any);
    cmdMoveUp_->setEnabled(count > 1);
    cmdMoveDown_->setEnabled(count > 1);
  }
  // Not tied to readOnly_: the users of a step can be looked at in a read-only window too.
  cmdUsers_->setEnabled(any);
  if (!any) {
    txtName_->clear();
    txtStep_->clear();
    txtDescription_->clear();
  }
}

void frmWorkflow::lvwSteps_ItemClick(int record) {
  QObject* step = stepOf(record);
  // A record without a step leaves the fields as they are; emptying them is the work of
  // mprocUpdateButtons.
  if (!step) return;
  const int number = com::longOf(com::get(step, Step::Step));
  const int count = rows_->count();
  const bool last = record == count;
  // A name typed and not saved goes back to the stored one when another step is shown.
  if (rows_->storedNames()) showEntries();
  txtName_->setText(com::textOf(com::get(step, Step::Name)));
  txtDescription_->setPlainText(com::textOf(com::get(step, Step::Description)));
  txtStep_->setText(QString::number(number));
  // The closed-registrations choice can be changed on step 1 alone, and mprocSave carries it to
  // the others. The choice between disabled and invisible starts with step 2, so here it is
  // cleared and greyed.
  if (number == 1) {
    if (!readOnly_) chkShowClosedRegistrations_->setEnabled(true);
    chkShowClosedRegistrations_->setChecked(com::boolOf(com::get(step, Step::ShowClosed)));
    if (dynamic()) {
      const bool on = chkShowClosedRegistrations_->isChecked();
      optShowAll_->setEnabled(on && !readOnly_);
      optShowLatest_->setEnabled(on && !readOnly_);
      // In a dynamic workflow ShowAll decides between the options while the box is checked; with
      // the box off neither applies, and both are cleared.
      if (on) (com::boolOf(com::get(step, Step::ShowAll)) ? optShowAll_ : optShowLatest_)->setChecked(true);
      else clearBoth(optShowAll_, optShowLatest_);
    } else {
      optShowAll_->setChecked(chkShowClosedRegistrations_->isChecked());
      optShowLatest_->setChecked(!chkShowClosedRegistrations_->isChecked());
    }
    optDisabled_->setEnabled(false);
    optInvisible_->setEnabled(false);
    clearBoth(optDisabled_, optInvisible_);
    lblAccess_->setEnabled(false);
    if (!readOnly_) {
      cmdRegistrationText_->setEnabled(true);
      cmdApprovalText_->setEnabled(false);
      cmdRejectionText_->setEnabled(false);
    }
  } else {
    // On later steps the box is greyed but its check is not touched, because mprocSave still reads
    // it.
    chkShowClosedRegistrations_->setEnabled(false);
    optDisabled_->setEnabled(!readOnly_);
    optInvisible_->setEnabled(!readOnly_);
    if (dynamic()) {
      optShowAll_->setEnabled(false);
      optShowLatest_->setEnabled(false);
    }
    (com::longOf(com::get(step, Step::Appearance)) == 0 ? optDisabled_ : optInvisible_)->setChecked(true);
    lblAccess_->setEnabled(true);
    if (!readOnly_) {
      cmdRejectionText_->setEnabled(true);
      // With three steps, step 1 offers the registration text, step 2 approval and rejection, and
      // step 3 rejection and registration: the last step has no next one to approve into.
      const bool middle = number < count;
      cmdApprovalText_->setEnabled(middle);
      cmdRegistrationText_->setEnabled(!middle);
    }
  }
  // The text names the step before this one: 2 for step 3. Step 1 has none before it and names
  // itself.
  lblAccess_->setText(placed(1099, number == 1 ? 1 : number - 1));
  if (!readOnly_) {
    cmdMoveUp_->setEnabled(count > 1 && record != 1);
    cmdMoveDown_->setEnabled(count > 1 && !last);
  }
  // The approval tip names the next step and this one, the rejection tip the previous step and
  // this one: 3 and 2, then 1 and 2, for step 2.
  cmdApprovalText_->setToolTip(gfuncGetText(1279).replace(QStringLiteral("%1"), QString::number(number + 1)).replace(QStringLiteral("%2"), QString::number(number)));
  cmdRejectionText_->setToolTip(gfuncGetText(1280).replace(QStringLiteral("%1"), QString::number(number - 1)).replace(QStringLiteral("%2"), QString::number(number)));
  cmdRegistrationText_->setToolTip(gfuncGetText(last ? 1290 : 1287));
}

void frmWorkflow::cmdNew_Click() {
  if (steps_.isNothing() || readOnly_) return;
  // The count below becomes the new step's number, so a read still under way has to come to its
  // end first.
  settle();
  const int count = rows_->count();
  QObject* step = com::toObject(steps_.call(Steps::Add, {u'<' + gfuncGetText(8) + u'>', count + 1}));
  if (!step) return;
  // The first step of a workflow starts with closed registrations shown; later steps get the
  // choice when one is saved.
  if (count == 0) com::put(step, Step::ShowClosed, true);
  const int record = rows_->add(step);
  showEntries();
  mprocUpdateButtons();
  choose(record);
  mprocEnableControl(txtName_, true);
  mprocEnableControl(txtDescription_, true);
  // The name is a placeholder in angle brackets; selecting it all lets the first key typed replace
  // it.
  txtName_->setFocus();
  txtName_->selectAll();
}

// Returns true also when there is nothing to save, with no step selected or in a read-only window,
// so callers can go on. False means that the store refused and the list is being read again.
bool frmWorkflow::mprocSave() {
  const int current = selected();
  QObject* step = stepOf(current);
  if (!step || readOnly_) return true;
  const bool closed = chkShowClosedRegistrations_->isChecked();
  const bool all = optShowAll_->isChecked();
  // Read before anything is put, so that the catch can give the step its old name back.
  const QString before = com::textOf(com::get(step, Step::Name));
  try {
    // The closed-registrations choice goes into every other step, each one by its object (two
    // steps may bear one name).
    for (int record = 1; record <= rows_->count(); ++record) {
      QObject* other = stepOf(record);
      if (other == step) continue;
      com::put(other, Step::ShowClosed, closed);
      com::put(other, Step::ShowAll, all);
      // The save stores the whole step, a description typed earlier included, so the step leaves
      // edited_.
      com::call(other, Step::Save);
      edited_.remove(other);
    }
    com::put(step, Step::Name, txtName_->text());
    // An empty description is stored as text 605 instead. The cut to 255 keeps the value within
    // its column whatever the box holds.
    com::put(step, Step::Description, txtDescription_->toPlainText().isEmpty()
                                          ? gfuncGetText(605)
                                          : txtDescription_->toPlainText().left(kDescriptionSize));
    // 0 is disabled and 1 invisible. On step 1, where both buttons are cleared, this writes 1.
    com::put(step, Step::Appearance, optDisabled_->isChecked() ? 0 : 1);
    com::put(step, Step::ShowClosed, closed);
    com::put(step, Step::ShowAll, all);
    com::call(step, Step::Save);
    edited_.remove(step);
  } catch (const com::Error& e) {
    showStoreError(e);
    com::put(step, Step::Name, before);
    // The steps stored before the failure stay stored, so the list is read again to show what the
    // store now has. The name is captured by value because the follow-up can run after this method
    // has returned.
    mprocReread(step, [this, before] {
      txtName_->setText(before);
      txtName_->setFocus();
      txtName_->selectAll();
    });
    return false;
  }
  mprocUpdateButtons();
  // Shows the step again from its own values, so that a description filled in by the save appears
  // in the box. The record still fits, as saving changes no order.
  lvwSteps_ItemClick(current);
  return true;
}

void frmWorkflow::showStoreError(const com::Error& e) {
  const std::int32_t n = e.number();
  // This one number passes without a message; the callers still take their failure path and read
  // the list again. The casts are needed because the error number is signed and these codes do not
  // fit a positive 32-bit value.
  if (n == static_cast<std::int32_t>(0x80040000u + 1008)) return;
  const QString message = n == static_cast<std::int32_t>(0x80040E21u) ? gfuncGetText(64)
                                                                     : QString::number(n) + u' ' + e.description();
  GFUNC::gfuncMessageBox(message, GFUNC::OkHelp, {}, GFUNC::Error);
}

void frmWorkflow::mprocReread(QObject* keep, std::function<void()> then) {
  // What is not stored yet: the new steps themselves, the descriptions typed by record number.
  Kept kept;
  for (int record = 1; record <= rows_->count(); ++record) {
    QObject* step = stepOf(record);
    // A new step exists just as this object and a read could not bring it back, so the object
    // itself is kept with all that was typed into it. For a stored step the description under its
    // number is enough.
    if (seqOf(step) == 0) kept.unsaved.push_back(step);
    else if (edited_.contains(step)) kept.descriptions.insert(seqOf(step), com::textOf(com::get(step, Step::Description)));
  }
  kept.keep = keep;
  // keep may be null, as after a failed deletion. The number is then 0, and showSteps falls back
  // to the first entry.
  kept.keptSeq = seqOf(keep);
  kept.then = std::move(then);
  // The pointers in the set may not match the steps of the next read; showSteps marks the edited
  // ones anew.
  edited_.clear();
  fill(std::move(kept));
}

bool frmWorkflow::isLast(int record) const { return record > 0 && record == rows_->count(); }

void frmWorkflow::mprocDelete() {
  const int current = selected();
  QObject* step = stepOf(current);
  if (!step || readOnly_) return;
  // A step never stored is only dropped. The steps after it move up one place, each stored; a
  // failure is shown and the list read again, so that no half-stored order looks done.
  try {
    com::call(step, Step::Delete);
    edited_.remove(step);
    // The entry goes after the step's own Delete has succeeded, so a refused deletion leaves the
    // list whole.
    rows_->remove(current);
    // Every step left is numbered by its record and stored, those before the gap too. Deleting the
    // second of four gives the former third and fourth the numbers 2 and 3.
    for (int record = 1; record <= rows_->count(); ++record) {
      QObject* s = stepOf(record);
      com::put(s, Step::Step, record);
      com::call(s, Step::Save);
      edited_.remove(s);
      rows_->at(record).number = record;
    }
  } catch (const com::Error& e) {
    showStoreError(e);
    mprocReread(nullptr);
    return;
  }
  showEntries();
  mprocUpdateButtons();
  if (rows_->count() > 0) {
    lvwSteps_->table()->setFocus();
    // With entries left the first is shown; with none, mprocUpdateButtons has already emptied the
    // fields.
    choose(1);
  }
}

void frmWorkflow::mprocMove(int d) {
  const int a = selected();
  if (!a || readOnly_) return;
  // With d = 1, record 3 goes to record 2; its number falls by 1 and that of its neighbour rises
  // by 1. A move past either end stops at the range check.
  const int b = a - d;
  if (b < 1 || b > rows_->count()) return;
  QObject* moved = stepOf(a);
  QObject* other = stepOf(b);
  const std::int32_t from = com::longOf(com::get(moved, Step::Step));
  // Tells the catch whether the moved step is already stored under its new number. If not, setting
  // the number back in the object is enough and nothing needs to be stored again.
  bool first = false;
  try {
    com::put(moved, Step::Step, from - d);
    com::call(moved, Step::Save);
    first = true;
    com::put(other, Step::Step, com::longOf(com::get(other, Step::Step)) + d);
    com::call(other, Step::Save);
  } catch (const com::Error& e) {
    // The first step goes back to its place, so that no two stored steps share a number.
    com::put(moved, Step::Step, from);
    if (first) {
      try {
        com::call(moved, Step::Save);
      } catch (const com::Error& again) {
        // A failure of the way back is just logged, so that the user is told of the error that
        // began it.
        GFUNC::gprocLogUnlessMissing(QStringLiteral("frmWorkflow.mprocMove"), again);
      }
    }
    showStoreError(e);
    mprocReread(moved);
    return;
  }
  // Both saves stored the steps whole, so descriptions typed into them are no longer pending.
  edited_.remove(moved);
  edited_.remove(other);
  // The entries swap their steps; each keeps its position number.
  rows_->at(a).step = other;
  rows_->at(b).step = moved;
  // The names come from the steps, not from the old entries, so a name typed and not saved does
  // not move along.
  rows_->at(a).name = com::textOf(com::get(other, Step::Name));
  rows_->at(b).name = com::textOf(com::get(moved, Step::Name));
  showEntries();
  lvwSteps_->table()->setFocus();
  // The selection follows the moved step to its new record, so the same button can be pressed
  // again to move it further.
  choose(b);
}

namespace {
// The members the step-text editor is told, by name, before it shows.
namespace texteditor {
// The members are called by name because stepTextEditor_ may supply another dialog than
// frmHTMLEditor; whichever it is must offer invokable members with exactly these names.
inline constexpr QStringView setIsForm = u"setIsForm";
inline constexpr QStringView setIsText = u"setIsText";
inline constexpr QStringView mprocSetObject = u"mprocSetObject";
inline constexpr QStringView mprocSetWorkflowStep = u"mprocSetWorkflowStep";
}  // namespace texteditor
}  // namespace

void frmWorkflow::mprocEditText(int isText) {
  const int record = selected();
  QObject* step = stepOf(record);
  if (!step || readOnly_) return;
  // 1 and 2 come straight from the approval and rejection buttons. The registration button sends
  // 0, which becomes 4 on the last step and 3 on any other.
  if (isText == 0) isText = isLast(record) ? 4 : 3;
  try {
    std::unique_ptr<QDialog> editor;
    if (stepTextEditor_) editor = stepTextEditor_(this);
    else editor = std::make_unique<frmHTMLEditor>(this);
    com::call(editor.get(), texteditor::setIsForm, {true});
    com::call(editor.get(), texteditor::setIsText, {isText});
    com::call(editor.get(), texteditor::mprocSetObject, {com::fromObject(document_.get())});
    com::call(editor.get(), texteditor::mprocSetWorkflowStep, {com::fromObject(step)});
    editor->exec();
  } catch (const com::Error& e) {
    GFUNC::gfuncMessageBox(e.description(), GFUNC::Ok, {}, GFUNC::Error);
  }
  // Runs after an error too, so the fields and buttons show the step as it stands once the editor
  // is gone.
  lvwSteps_ItemClick(record);
}

// Changes the controls alone; the steps get the choice from mprocSave. Checking the box in a
// dynamic workflow starts with the latest, and unchecking it clears both options, as
// lvwSteps_ItemClick shows that state.
void frmWorkflow::chkShowClosed_Click() {
  const bool on = chkShowClosedRegistrations_->isChecked();
  if (dynamic()) {
    optShowAll_->setEnabled(on);
    optShowLatest_->setEnabled(on);
    if (on) {
      optShowLatest_->setChecked(true);
    } else {
      clearBoth(optShowAll_, optShowLatest_);
    }
  } else {
    optShowAll_->setChecked(on);
    optShowLatest_->setChecked(!on);
  }
}

void frmWorkflow::cmdUsers_Click() {
  QObject* step = stepOf(selected());
  if (!step) return;
  try {
    // The users of a step are its relations: a step not stored yet is stored first, as Save
    // stores it.
    if (seqOf(step) == 0 && !readOnly_ && !mprocSave()) return;
    // The wait cursor covers the setting up of the dialog and is gone before exec. If the setting
    // up raises an error, the loop in the catch takes the cursor off.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    frmRelations relations(this);
    relations.mprocEnabled(!readOnly_);
    relations.mprocSetObject(step);
    QApplication::restoreOverrideCursor();
    relations.exec();
  } catch (const com::Error& e) {
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    GFUNC::gfuncMessageBox(e.description(), GFUNC::Ok, {}, GFUNC::Error);
  }
}

// Three things count as unsaved: a description not stored yet, a step never stored, and a typed
// name. The name is compared for the selected step alone, since showing another step drops it.
bool frmWorkflow::hasUnsavedWork() const {
  if (readOnly_) return false;
  if (!edited_.isEmpty()) return true;
  for (int record = 1; record <= rows_->count(); ++record)
    if (seqOf(stepOf(record)) == 0) return true;
  QObject* step = stepOf(selected());
  return step && txtName_->text() != com::textOf(com::get(step, Step::Name));
}

bool frmWorkflow::unsavedWorkSettled() {
  // Comes before the question, because a list still being read would look as if it held nothing
  // unsaved.
  settle();
  if (!hasUnsavedWork()) return true;
  switch (GFUNC::gfuncMessageBox(gfuncGetText(4881), GFUNC::YesNoCancel, {}, GFUNC::Question)) {
    case 1:
      // A save that the store refuses returns false, so the window stays open with the step to be
      // corrected. The answer -1 goes on without saving, and any other answer stays.
      return mprocSave();
    case -1:
      return true;
    default:
      return false;
  }
}

void frmWorkflow::cmdClose_Click() {
  if (!unsavedWorkSettled()) return;
  // A workflow whose mail texts are missing is only warned of.
  bool gap = false;
  try {
    // An error in this check is logged and does not keep the window from closing.
    gap = !document_.isNothing() && GFUNC::gfuncWorkflowTextsIncomplete(document_.get());
  } catch (const com::Error& e) {
    GFUNC::gprocLogUnlessMissing(QStringLiteral("frmWorkflow.cmdClose_Click"), e);
  }
  if (gap) GFUNC::gfuncMessageBox(gfuncGetText(1288), GFUNC::Ok, {}, GFUNC::Information);
  // Set before accept, so that a reject coming after it does not ask about unsaved work a second
  // time.
  closing_ = true;
  accept();
}

// Qt brings Escape and the window's close button here, so they ask the same question as cmdClose_.
// When the answer is to stay, the base class is not called and the dialog remains open.
void frmWorkflow::reject() {
  if (closing_ || unsavedWorkSettled()) {
    closing_ = true;
    QDialog::reject();
  }
}
