// The dialogs' OK and Cancel buttons.
#include "Source/Main/dialogs/okcancel.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QPushButton>

#include "Source/Main/core/gfunc.h"

namespace GPROC {

// Makes a dialog's OK and Cancel buttons in two forms: in a QDialogButtonBox, where the style
// orders them by role, or in a plain row with a fixed order. Neither function connects the clicks;
// callers do that through the returned pointers.
OkCancel okCancelButtons(QWidget* parent) {
  auto* box = new QDialogButtonBox(parent);
  QPushButton* ok = box->addButton(GFUNC::gfuncGetText(66), QDialogButtonBox::AcceptRole);
  QPushButton* cancel = box->addButton(GFUNC::gfuncGetText(67), QDialogButtonBox::RejectRole);
  ok->setObjectName(QStringLiteral("cmdOK"));
  cancel->setObjectName(QStringLiteral("cmdCancel"));
  ok->setDefault(true);
  return {box, ok, cancel};
}

ButtonRow buttonRow(QWidget* parent, const QString& okText, const QString& okName, const QString& cancelText) {
  // The layout has no parent until the caller adds it to one; the buttons belong to `parent` at
  // once.
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  auto* ok = new QPushButton(okText, parent);
  ok->setObjectName(okName);
  ok->setDefault(true);
  auto* cancel = new QPushButton(cancelText, parent);
  cancel->setObjectName(QStringLiteral("cmdCancel"));
  row->addWidget(ok);
  row->addWidget(cancel);
  return {row, ok, cancel};
}

}  // namespace GPROC
