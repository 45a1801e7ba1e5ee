// The field placement questions of the form designer.
#include "Source/Main/editors/designer/fieldquestions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

#include "Source/Main/core/gfunc.h"
#include "Source/Main/core/iconstore.h"
#include "Source/Main/core/twips.h"
#include "Source/Main/dialogs/uiprocs.h"
#include "client/common/members/TOVCDocument/Document.h"
#include "client/common/members/TOVCDocument/WorkflowStep.h"
#include "client/common/members/TOVCDocument/WorkflowSteps.h"
#include "client/common/members/template.h"
#include "platform/com/variant.h"

using GFUNC::gfuncGetText;
using GFUNC::twipsToPixels;

namespace {

QLabel* picture(QWidget* parent, const char* name, int n) {
  auto* l = new QLabel(parent);
  l->setObjectName(QLatin1String(name));
  l->setPixmap(IconStore::instance().pictureOrBuiltIn(n, false));
  // Sizes are given in twips; at 15 twips to the pixel, 735 gives a square of 49 pixels.
  l->setFixedSize(twipsToPixels(735), twipsToPixels(735));
  l->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  return l;
}

// Wraps by default for the help texts; a short label beside a control switches it off again.
QLabel* label(QWidget* parent, const char* name, int text) {
  auto* l = new QLabel(gfuncGetText(text), parent);
  l->setObjectName(QLatin1String(name));
  l->setWordWrap(true);
  return l;
}

QPushButton* button(QWidget* parent, const char* name, int text) {
  auto* b = new QPushButton(gfuncGetText(text), parent);
  b->setObjectName(QLatin1String(name));
  b->setFixedSize(twipsToPixels(1140), twipsToPixels(375));
  return b;
}

// A fixed dialog, not in the task bar, centred on the window that opens it.
void setUpFixed(QDialog* d, const char* name, int caption, int icon, int width, int height) {
  d->setObjectName(QLatin1String(name));
  d->setWindowTitle(gfuncGetText(caption));
  // Set while the dialog is still hidden, because changing the flags of a visible window hides it.
  d->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  d->setModal(true);
  GPROC::gprocSetFormIcon(d, icon, false);
  // Only a minimum, so longer texts can make the dialog grow. The 30 comes off in pixels after the
  // conversion: at 15 twips to the pixel, 4920 by 2805 gives 328 by 157.
  d->setMinimumSize(twipsToPixels(width), twipsToPixels(height) - 30);
}

// The row has no parent yet; the grid it is added to takes it over, while the buttons stay
// children of the dialog.
QHBoxLayout* buttonRow(QPushButton* ok, QPushButton* cancel) {
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  row->addWidget(ok);
  row->addWidget(cancel);
  return row;
}

}  // namespace

// Only builds the widgets. The document arrives later through mprocSetObject(), so the steps are
// listed when the dialog is shown.
frmSelectWorkflowStep::frmSelectWorkflowStep(QWidget* parent) : QDialog(parent) {
  setUpFixed(this, "frmSelectWorkflowStep", 1100, 38, 4920, 2805);
  imgWorkflow_ = picture(this, "imgWorkflow", 38);
  lblHelp_ = label(this, "lblHelp", 1101);
  lblStep_ = label(this, "lblStep", 1095);
  lblStep_->setWordWrap(false);
  cboStep_ = new QComboBox(this);
  cboStep_->setObjectName(QStringLiteral("cboStep"));
  cboStep_->setEditable(false);
  cboStep_->setMinimumWidth(twipsToPixels(2775));
  lblNote_ = label(this, "lblNote", 1102);
  cmdOK_ = button(this, "cmdOK", 66);
  cmdOK_->setDefault(true);
  cmdCancel_ = button(this, "cmdCancel", 67);

  auto* grid = new QGridLayout(this);
  grid->addWidget(imgWorkflow_, 0, 0, 3, 1, Qt::AlignTop);
  grid->addWidget(lblHelp_, 0, 1, 1, 2);
  grid->addWidget(lblStep_, 1, 1);
  grid->addWidget(cboStep_, 1, 2);
  grid->addWidget(lblNote_, 2, 1, 1, 2);
  grid->setRowStretch(3, 1);
  grid->addLayout(buttonRow(cmdOK_, cmdCancel_), 4, 0, 1, 3);
  grid->setColumnStretch(2, 1);

  // The answer is stored before accept(), as the caller reads it once exec() returns. With no
  // steps to offer the index is -1, and OK then answers step 1.
  connect(cmdOK_, &QPushButton::clicked, this, [this] {
    cancelled_ = false;
    step_ = cboStep_->currentIndex() >= 0 ? cboStep_->currentData().toInt() : 1;
    accept();
  });
  connect(cmdCancel_, &QPushButton::clicked, this, [this] {
    cancelled_ = true;
    reject();
  });
}

void frmSelectWorkflowStep::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Every showing starts afresh; a repaint while it is shown keeps the choice.
  if (e->spontaneous()) return;
  // The close box runs neither click handler, so these values are what the caller finds after it;
  // they have to be reset at each showing, or an earlier OK would still count.
  cancelled_ = true;
  step_ = 1;
  fill();
}

void gprocAddWorkflowSteps(QComboBox* list, const TOV::Obj& document) {
  namespace Steps = members::TOVCDocument::WorkflowSteps;
  namespace Step = members::TOVCDocument::WorkflowStep;
  // Without a document or its steps the list stays as it was. Entries already there are kept too,
  // so a caller that wants a fresh list clears it first.
  if (document.isNothing()) return;
  const TOV::Obj steps = document.owned(document.get(members::TOVCDocument::Document::WorkflowSteps));
  if (steps.isNothing()) return;
  // Must run before Count and Item, so that both work on the steps just read.
  steps.call(Steps::View, {true});
  const int count = com::longOf(steps.get(members::collection::Count));
  // The collection counts from 1 to count inclusive. A position that yields no object is skipped,
  // so the list can be shorter than count.
  for (int i = 1; i <= count; ++i) {
    QObject* s = com::toObject(steps.call(members::collection::Item, {i}));
    if (!s) continue;
    const int number = com::longOf(com::get(s, Step::Step));
    // Step 2 named Approval is listed as "2 - Approval" with 2 as its data; callers read the data
    // and never take the text apart.
    list->addItem(QString::number(number) + QStringLiteral(" - ") + com::textOf(com::get(s, Step::Name)), number);
  }
}

void frmSelectWorkflowStep::fill() {
  cboStep_->clear();
  gprocAddWorkflowSteps(cboStep_, document_);
  if (cboStep_->count() > 0) cboStep_->setCurrentIndex(0);
}

frmSelectBasicData::frmSelectBasicData(QWidget* parent) : QDialog(parent) {
  setUpFixed(this, "frmSelectBasicData", 1140, 122, 5460, 2985);
  imgBasicData_ = picture(this, "imgBasicData", 122);
  lblHelp_ = label(this, "lblHelp", 1139);
  lblHelp2_ = label(this, "lblHelp2", 1141);
  chkDefaultData_ = new QCheckBox(gfuncGetText(1140), this);
  chkDefaultData_->setObjectName(QStringLiteral("chkDefaultData"));
  cmdOK_ = button(this, "cmdOK", 66);
  cmdOK_->setDefault(true);
  cmdCancel_ = button(this, "cmdCancel", 67);

  auto* grid = new QGridLayout(this);
  grid->addWidget(imgBasicData_, 0, 0, 3, 1, Qt::AlignTop);
  grid->addWidget(lblHelp_, 0, 1);
  grid->addWidget(lblHelp2_, 1, 1);
  grid->addWidget(chkDefaultData_, 2, 1);
  grid->setRowStretch(3, 1);
  grid->addLayout(buttonRow(cmdOK_, cmdCancel_), 4, 0, 1, 2);
  grid->setColumnStretch(1, 1);

  // Each showing starts afresh: ticked, and anything but OK is a Cancel.
  connect(this, &QDialog::finished, this, [this](int result) { cancelled_ = result != QDialog::Accepted; });
  // The tick is stored before accept(), which emits finished and so clears cancelled_. After a
  // Cancel, basicData_ keeps its former value, so the caller has to ask Cancelled() first.
  connect(cmdOK_, &QPushButton::clicked, this, [this] {
    basicData_ = chkDefaultData_->isChecked();
    accept();
  });
  connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
  chkDefaultData_->setChecked(true);
}
