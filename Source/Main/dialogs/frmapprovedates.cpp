// The approval dates dialog.
#include "Source/Main/dialogs/frmapprovedates.h"

#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>

#include "Source/Main/core/gfunc.h"

using GFUNC::gfuncGetText;

namespace {
QDateEdit* dateBox(QWidget* parent, const char* name, const QDate& d) {
  auto* box = new QDateEdit(d.isValid() ? d : QDate::currentDate(), parent);
  box->setObjectName(QLatin1String(name));
  box->setCalendarPopup(true);
  box->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
  return box;
}
}  // namespace

frmApproveDates::frmApproveDates(const QDate& approved, const QDate& validFrom, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmApproveDates"));
  setWindowTitle(gfuncGetText(1850));
  dtpApproved_ = dateBox(this, "dtpApproved", approved);
  dtpValidFrom_ = dateBox(this, "dtpValidFrom", validFrom);
  auto* form = new QFormLayout(this);
  form->addRow(gfuncGetText(210) + QLatin1Char(':'), dtpApproved_);
  form->addRow(gfuncGetText(215) + QLatin1Char(':'), dtpValidFrom_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("cmdOK"));
  buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cmdCancel"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  form->addRow(buttons);
}

QDate frmApproveDates::approved() const { return dtpApproved_->date(); }
QDate frmApproveDates::validFrom() const { return dtpValidFrom_->date(); }
