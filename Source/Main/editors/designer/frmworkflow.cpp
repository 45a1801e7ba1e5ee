// The workflow steps editor.
#include "Source/Main/editors/designer/frmworkflow.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <vector>

#include "Source/Main/core/gfunc.h"
#include "Source/Main/core/errorguard.h"
#include "Source/Main/core/helpers.h"
#include "Source/Main/core/iconstore.h"
#include "Source/Main/core/twips.h"
#include "Source/Main/dialogs/uiprocs.h"
#include "Source/Main/editors/html/frmhtmleditor.h"
#include "Source/Main/folders/frmrelations.h"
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

constexpr int kStepRole = Qt::UserRole;
// The most the description box takes, as its column.
constexpr int kDescriptionSize = 255;

std::int32_t seqOf(QObject* step) { return step ? com::longOf(com::get(step, members::object::SeqNumber)) : 0; }

QPushButton* button(QWidget* parent, const char* name, int text) {
  auto* b = new QPushButton(gfuncGetText(text), parent);
  b->setObjectName(QLatin1String(name));
  b->setAutoDefault(false);
  return b;
}

// Two option buttons of one group both cleared, which a click never does.
void clearBoth(QRadioButton* a, QRadioButton* b) {
  for (QRadioButton* r : {a, b}) r->setAutoExclusive(false);
  for (QRadioButton* r : {a, b}) r->setChecked(false);
  for (QRadioButton* r : {a, b}) r->setAutoExclusive(true);
}

QString placed(int text, int n) { return gfuncGetText(text).replace(QStringLiteral("%1"), QString::number(n)); }

}  // namespace

frmWorkflow::frmWorkflow(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmWorkflow"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  // The panes are made in the order of the tab chain: the steps, a step's fields, the buttons.
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(buildStepList(), 3);
  layout->addLayout(buildStepFields(), 5);
  layout->addLayout(buildButtons(), 2);
  resize(GFUNC::twipsToPixels(10860), GFUNC::twipsToPixels(5190));
  connectCommands();
  connectEdits();
}

QLayout* frmWorkflow::buildStepList() {
  lvwSteps_ = new QTreeWidget(this);
  lvwSteps_->setObjectName(QStringLiteral("lvwSteps"));
  lvwSteps_->setRootIsDecorated(false);
  lvwSteps_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  lvwSteps_->setHeaderLabels({gfuncGetText(8), gfuncGetText(1095)});
  // The name takes what the step number leaves, so that neither needs a scroll bar.
  lvwSteps_->header()->setStretchLastSection(false);
  lvwSteps_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  lvwSteps_->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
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
  connect(lvwSteps_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    if (item) lvwSteps_ItemClick(item);
  });
  connect(cmdNew_, &QPushButton::clicked, this, &frmWorkflow::cmdNew_Click);
  connect(cmdDelete_, &QPushButton::clicked, this, &frmWorkflow::mprocDelete);
  connect(cmdSave_, &QPushButton::clicked, this, [this] { mprocSave(); });
  connect(cmdApprovalText_, &QPushButton::clicked, this, [this] { mprocEditText(1); });
  connect(cmdRejectionText_, &QPushButton::clicked, this, [this] { mprocEditText(2); });
  connect(cmdRegistrationText_, &QPushButton::clicked, this, [this] { mprocEditText(0); });
  connect(cmdMoveUp_, &QPushButton::clicked, this, [this] { mprocMove(1); });
  connect(cmdMoveDown_, &QPushButton::clicked, this, [this] { mprocMove(-1); });
  connect(chkShowClosedRegistrations_, &QCheckBox::clicked, this, &frmWorkflow::chkShowClosed_Click);
  connect(cmdUsers_, &QPushButton::clicked, this, &frmWorkflow::cmdUsers_Click);
  connect(cmdClose_, &QPushButton::clicked, this, &frmWorkflow::cmdClose_Click);
}

// The name goes into the entry at once and into the step with Save; the description into the
// step at once, stored with its next save.
void frmWorkflow::connectEdits() {
  connect(txtName_, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (QTreeWidgetItem* item = selected()) item->setText(0, text);
    if (!readOnly_) cmdSave_->setEnabled(true);
  });
  connect(txtDescription_, &QPlainTextEdit::textChanged, this, &frmWorkflow::descriptionChanged);
}

void frmWorkflow::descriptionChanged() {
  if (!txtDescription_->hasFocus() || readOnly_) return;
  const QString text = txtDescription_->toPlainText();
  QObject* step = stepOf(selected());
  if (text.size() > kDescriptionSize) {
    // The box takes no more than its column: a change that would go beyond it is refused
    // whole, with a word, and the box keeps the text the step holds.
    {
      const QSignalBlocker quiet(txtDescription_);
      txtDescription_->setPlainText(step ? com::textOf(com::get(step, Step::Description)) : QString());
      txtDescription_->moveCursor(QTextCursor::End);
    }
    const QString why =
        gfuncGetText(4826).arg(gfuncGetText(10), QString::number(kDescriptionSize), QString::number(text.size()));
    QMetaObject::invokeMethod(this, [why] { GFUNC::gfuncMessageBox(why, GFUNC::Ok, {}, GFUNC::Warning); },
                              Qt::QueuedConnection);
    return;
  }
  if (step) {
    com::put(step, Step::Description, text);
    edited_.insert(step);
  }
}

frmWorkflow::~frmWorkflow() = default;

void frmWorkflow::mprocSetObject(QObject* o) {
  document_ = TOV::Obj::borrowed(o);
  steps_ = document_.isNothing() ? TOV::Obj() : document_.owned(document_.get(members::TOVCDocument::Document::WorkflowSteps));
}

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
    optShowAll_->setEnabled(false);
    optShowLatest_->setEnabled(false);
  }
  setWindowTitle(caption);
  if (readOnly_) {
    for (QPushButton* b : {cmdNew_, cmdSave_, cmdDelete_, cmdMoveUp_, cmdMoveDown_}) b->setEnabled(false);
    for (QWidget* c : {static_cast<QWidget*>(txtName_), static_cast<QWidget*>(txtDescription_),
                       static_cast<QWidget*>(optDisabled_), static_cast<QWidget*>(optInvisible_)})
      mprocEnableControl(c, false);
    for (QWidget* c : {static_cast<QWidget*>(chkShowClosedRegistrations_), static_cast<QWidget*>(optShowAll_),
                       static_cast<QWidget*>(optShowLatest_)})
      c->setEnabled(false);
  }
  fill();
}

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

QTreeWidgetItem* frmWorkflow::addEntry(QObject* step) {
  auto* item = new QTreeWidgetItem(lvwSteps_);
  item->setText(0, com::textOf(com::get(step, Step::Name)));
  item->setText(1, QString::number(com::longOf(com::get(step, Step::Step))));
  item->setIcon(0, QIcon(IconStore::instance().pictureOrBuiltIn(125, true)));
  item->setData(0, kStepRole, QVariant::fromValue<QObject*>(step));
  return item;
}

QObject* frmWorkflow::stepOf(QTreeWidgetItem* item) const {
  return item ? item->data(0, kStepRole).value<QObject*>() : nullptr;
}

QTreeWidgetItem* frmWorkflow::selected() const {
  QTreeWidgetItem* item = lvwSteps_->currentItem();
  return item && item->isSelected() ? item : nullptr;
}

void frmWorkflow::fill() {
  lvwSteps_->clear();
  if (!steps_.isNothing()) {
    steps_.call(Steps::View, {true});
    const int count = com::longOf(steps_.get(members::collection::Count));
    for (int i = 1; i <= count; ++i)
      if (QObject* step = com::toObject(steps_.call(members::collection::Item, {i}))) addEntry(step);
  }
  mprocUpdateButtons();
  if (lvwSteps_->topLevelItemCount() > 0) {
    lvwSteps_->setCurrentItem(lvwSteps_->topLevelItem(0));
    lvwSteps_ItemClick(lvwSteps_->topLevelItem(0));
  }
}

void frmWorkflow::mprocUpdateButtons() {
  const int count = lvwSteps_->topLevelItemCount();
  const bool any = count > 0;
  if (!readOnly_) {
    for (QPushButton* b : {cmdDelete_, cmdSave_}) b->setEnabled(any);
    mprocEnableControl(txtName_, any);
    mprocEnableControl(txtDescription_, any);
    cmdMoveUp_->setEnabled(count > 1);
    cmdMoveDown_->setEnabled(count > 1);
  }
  cmdUsers_->setEnabled(any);
  if (!any) {
    txtName_->clear();
    txtStep_->clear();
    txtDescription_->clear();
  }
}

void frmWorkflow::lvwSteps_ItemClick(QTreeWidgetItem* item) {
  QObject* step = stepOf(item);
  if (!step) return;
  const int number = com::longOf(com::get(step, Step::Step));
  const int count = lvwSteps_->topLevelItemCount();
  const int index = lvwSteps_->indexOfTopLevelItem(item);
  const bool last = index == count - 1;
  // A name typed and not saved goes back to the stored one when another step is shown.
  for (int i = 0; i < count; ++i) {
    QTreeWidgetItem* entry = lvwSteps_->topLevelItem(i);
    if (QObject* s = stepOf(entry)) {
      entry->setText(0, com::textOf(com::get(s, Step::Name)));
      entry->setToolTip(0, entry->text(0));  // a long name is cut in the column
    }
  }
  txtName_->setText(com::textOf(com::get(step, Step::Name)));
  txtDescription_->setPlainText(com::textOf(com::get(step, Step::Description)));
  txtStep_->setText(QString::number(number));
  if (number == 1) {
    if (!readOnly_) chkShowClosedRegistrations_->setEnabled(true);
    chkShowClosedRegistrations_->setChecked(com::boolOf(com::get(step, Step::ShowClosed)));
    if (dynamic()) {
      const bool on = chkShowClosedRegistrations_->isChecked();
      optShowAll_->setEnabled(on && !readOnly_);
      optShowLatest_->setEnabled(on && !readOnly_);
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
      const bool middle = number < count;
      cmdApprovalText_->setEnabled(middle);
      cmdRegistrationText_->setEnabled(!middle);
    }
  }
  lblAccess_->setText(placed(1099, number == 1 ? 1 : number - 1));
  if (!readOnly_) {
    cmdMoveUp_->setEnabled(count > 1 && index != 0);
    cmdMoveDown_->setEnabled(count > 1 && !last);
  }
  cmdApprovalText_->setToolTip(gfuncGetText(1279).replace(QStringLiteral("%1"), QString::number(number + 1)).replace(QStringLiteral("%2"), QString::number(number)));
  cmdRejectionText_->setToolTip(gfuncGetText(1280).replace(QStringLiteral("%1"), QString::number(number - 1)).replace(QStringLiteral("%2"), QString::number(number)));
  cmdRegistrationText_->setToolTip(gfuncGetText(last ? 1290 : 1287));
}

void frmWorkflow::cmdNew_Click() {
  if (steps_.isNothing() || readOnly_) return;
  const int count = lvwSteps_->topLevelItemCount();
  QObject* step = com::toObject(steps_.call(Steps::Add, {u'<' + gfuncGetText(8) + u'>', count + 1}));
  if (!step) return;
  if (count == 0) com::put(step, Step::ShowClosed, true);
  QTreeWidgetItem* item = addEntry(step);
  mprocUpdateButtons();
  lvwSteps_->setCurrentItem(item);
  lvwSteps_ItemClick(item);
  mprocEnableControl(txtName_, true);
  mprocEnableControl(txtDescription_, true);
  txtName_->setFocus();
  txtName_->selectAll();
}

bool frmWorkflow::mprocSave() {
  QTreeWidgetItem* current = selected();
  QObject* step = stepOf(current);
  if (!step || readOnly_) return true;
  const bool closed = chkShowClosedRegistrations_->isChecked();
  const bool all = optShowAll_->isChecked();
  const QString before = com::textOf(com::get(step, Step::Name));
  try {
    // The closed-registrations choice goes into every other step, each one by its object (two
    // steps may bear one name).
    for (int i = 0; i < lvwSteps_->topLevelItemCount(); ++i) {
      QObject* other = stepOf(lvwSteps_->topLevelItem(i));
      if (other == step) continue;
      com::put(other, Step::ShowClosed, closed);
      com::put(other, Step::ShowAll, all);
      com::call(other, Step::Save);
      edited_.remove(other);
    }
    com::put(step, Step::Name, txtName_->text());
    com::put(step, Step::Description, txtDescription_->toPlainText().isEmpty()
                                          ? gfuncGetText(605)
                                          : txtDescription_->toPlainText().left(kDescriptionSize));
    com::put(step, Step::Appearance, optDisabled_->isChecked() ? 0 : 1);
    com::put(step, Step::ShowClosed, closed);
    com::put(step, Step::ShowAll, all);
    com::call(step, Step::Save);
    edited_.remove(step);
  } catch (const com::Error& e) {
    showStoreError(e);
    com::put(step, Step::Name, before);
    mprocReread(step);
    txtName_->setText(before);
    txtName_->setFocus();
    txtName_->selectAll();
    return false;
  }
  mprocUpdateButtons();
  lvwSteps_ItemClick(current);
  return true;
}

void frmWorkflow::showStoreError(const com::Error& e) {
  const std::int32_t n = e.number();
  if (n == static_cast<std::int32_t>(0x80040000u + 1008)) return;
  const QString message = n == static_cast<std::int32_t>(0x80040E21u) ? gfuncGetText(64)
                                                                     : QString::number(n) + u' ' + e.description();
  GFUNC::gfuncMessageBox(message, GFUNC::OkHelp, {}, GFUNC::Error);
}

void frmWorkflow::mprocReread(QObject* keep) {
  // What is not stored yet: the new steps themselves, the descriptions typed by record number.
  std::vector<QObject*> unsaved;
  QHash<std::int32_t, QString> descriptions;
  for (int i = 0; i < lvwSteps_->topLevelItemCount(); ++i) {
    QObject* step = stepOf(lvwSteps_->topLevelItem(i));
    if (seqOf(step) == 0) unsaved.push_back(step);
    else if (edited_.contains(step)) descriptions.insert(seqOf(step), com::textOf(com::get(step, Step::Description)));
  }
  const std::int32_t keptSeq = seqOf(keep);
  edited_.clear();
  QTreeWidgetItem* again = nullptr;
  {
    const QSignalBlocker quiet(lvwSteps_);
    try {
      fill();
    } catch (const com::Error& e) {
      lvwSteps_->clear();
      GFUNC::gfuncMessageBox(e.description(), GFUNC::Ok, {}, GFUNC::Error);
    }
    for (int i = 0; i < lvwSteps_->topLevelItemCount(); ++i) {
      QTreeWidgetItem* item = lvwSteps_->topLevelItem(i);
      QObject* step = stepOf(item);
      if (descriptions.contains(seqOf(step))) {
        com::put(step, Step::Description, descriptions.value(seqOf(step)));
        edited_.insert(step);
      }
      if (keptSeq != 0 && seqOf(step) == keptSeq) again = item;
    }
    for (QObject* step : unsaved) {
      com::put(step, Step::Step, lvwSteps_->topLevelItemCount() + 1);
      QTreeWidgetItem* item = addEntry(step);
      if (step == keep) again = item;
    }
  }
  mprocUpdateButtons();
  if (!again) again = lvwSteps_->topLevelItem(0);
  if (again) {
    lvwSteps_->setCurrentItem(again);
    lvwSteps_ItemClick(again);
  }
}

bool frmWorkflow::isLast(QTreeWidgetItem* item) const {
  return item && lvwSteps_->indexOfTopLevelItem(item) == lvwSteps_->topLevelItemCount() - 1;
}

void frmWorkflow::mprocDelete() {
  QTreeWidgetItem* current = selected();
  QObject* step = stepOf(current);
  if (!step || readOnly_) return;
  // A step never stored is only dropped. The steps after it move up one place, each stored; a
  // failure is shown and the list read again, so that no half-stored order looks done.
  try {
    com::call(step, Step::Delete);
    edited_.remove(step);
    delete current;
    for (int i = 0; i < lvwSteps_->topLevelItemCount(); ++i) {
      QTreeWidgetItem* item = lvwSteps_->topLevelItem(i);
      QObject* s = stepOf(item);
      com::put(s, Step::Step, i + 1);
      com::call(s, Step::Save);
      edited_.remove(s);
      item->setText(1, QString::number(i + 1));
    }
  } catch (const com::Error& e) {
    showStoreError(e);
    mprocReread(nullptr);
    return;
  }
  mprocUpdateButtons();
  if (lvwSteps_->topLevelItemCount() > 0) {
    lvwSteps_->setFocus();
    lvwSteps_->setCurrentItem(lvwSteps_->topLevelItem(0));
    lvwSteps_ItemClick(lvwSteps_->topLevelItem(0));
  }
}

void frmWorkflow::mprocMove(int d) {
  QTreeWidgetItem* a = selected();
  if (!a || readOnly_) return;
  QTreeWidgetItem* b = lvwSteps_->topLevelItem(lvwSteps_->indexOfTopLevelItem(a) - d);
  if (!b) return;
  QObject* moved = stepOf(a);
  QObject* other = stepOf(b);
  const std::int32_t from = com::longOf(com::get(moved, Step::Step));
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
        GFUNC::gprocLogUnlessMissing(QStringLiteral("frmWorkflow.mprocMove"), again);
      }
    }
    showStoreError(e);
    mprocReread(moved);
    return;
  }
  edited_.remove(moved);
  edited_.remove(other);
  // The entries swap their steps; each keeps its position number.
  a->setData(0, kStepRole, QVariant::fromValue<QObject*>(other));
  b->setData(0, kStepRole, QVariant::fromValue<QObject*>(moved));
  a->setText(0, com::textOf(com::get(other, Step::Name)));
  b->setText(0, com::textOf(com::get(moved, Step::Name)));
  lvwSteps_->setFocus();
  lvwSteps_->setCurrentItem(b);
  lvwSteps_ItemClick(b);
}

namespace {
// The members the step-text editor is told, by name, before it shows.
namespace texteditor {
inline constexpr QStringView setIsForm = u"setIsForm";
inline constexpr QStringView setIsText = u"setIsText";
inline constexpr QStringView mprocSetObject = u"mprocSetObject";
inline constexpr QStringView mprocSetWorkflowStep = u"mprocSetWorkflowStep";
}  // namespace texteditor
}  // namespace

void frmWorkflow::mprocEditText(int isText) {
  QTreeWidgetItem* item = selected();
  QObject* step = stepOf(item);
  if (!step || readOnly_) return;
  if (isText == 0) isText = isLast(item) ? 4 : 3;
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
  lvwSteps_ItemClick(item);
}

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

bool frmWorkflow::hasUnsavedWork() const {
  if (readOnly_) return false;
  if (!edited_.isEmpty()) return true;
  for (int i = 0; i < lvwSteps_->topLevelItemCount(); ++i)
    if (seqOf(stepOf(lvwSteps_->topLevelItem(i))) == 0) return true;
  QObject* step = stepOf(selected());
  return step && txtName_->text() != com::textOf(com::get(step, Step::Name));
}

bool frmWorkflow::unsavedWorkSettled() {
  if (!hasUnsavedWork()) return true;
  switch (GFUNC::gfuncMessageBox(gfuncGetText(4881), GFUNC::YesNoCancel, {}, GFUNC::Question)) {
    case 1:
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
    gap = !document_.isNothing() && GFUNC::gfuncWorkflowTextsIncomplete(document_.get());
  } catch (const com::Error& e) {
    GFUNC::gprocLogUnlessMissing(QStringLiteral("frmWorkflow.cmdClose_Click"), e);
  }
  if (gap) GFUNC::gfuncMessageBox(gfuncGetText(1288), GFUNC::Ok, {}, GFUNC::Information);
  closing_ = true;
  accept();
}

void frmWorkflow::reject() {
  if (closing_ || unsavedWorkSettled()) {
    closing_ = true;
    QDialog::reject();
  }
}
