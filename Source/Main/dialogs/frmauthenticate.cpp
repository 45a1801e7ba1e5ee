// The password change and the re-authentication.
#include "Source/Main/dialogs/frmauthenticate.h"

#include <QDateTime>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "Source/Main/core/errorguard.h"
#include "Source/Main/core/gfunc.h"
#include "Source/Main/core/globals.h"
#include "Source/Main/core/iconstore.h"
#include "Source/Main/core/obj.h"
#include "Source/Main/core/tov.h"
#include "Source/Main/dialogs/okcancel.h"
#include "client/common/members/TOVCUser/Application.h"
#include "client/common/members/TOVCUser/User.h"
#include "platform/com/error.h"

using GFUNC::gfuncGetText;

CredentialsDialog::CredentialsDialog(const QString& name, int caption, QWidget* parent) : QDialog(parent) {
  setObjectName(name);
  setWindowTitle(gfuncGetText(caption));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setWindowIcon(IconStore::instance().builtIn(14));
  form_ = new QFormLayout;
  txtUserId_ = new QLineEdit(this);
  txtUserId_->setObjectName(QStringLiteral("txtUserId"));
  auto* label = new QLabel(gfuncGetText(380), this);
  label->setObjectName(QStringLiteral("lblUserId"));
  form_->addRow(label, txtUserId_);
  txtPassword_ = addPasswordBox("txtPassword", "lblPassword", 249);
  // The buttons' own handlers decide; the box's accepted and rejected signals are not used.
  const GPROC::OkCancel row = GPROC::okCancelButtons(this, [this] { cmdOK_Click(); }, &CredentialsDialog::cmdCancel_Click);
  QDialogButtonBox* buttons = row.box;
  ok_ = row.ok;
  cancel_ = row.cancel;
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form_);
  layout->addWidget(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  setMinimumWidth(340);
  finishTabOrder();
}

void CredentialsDialog::finishTabOrder() {
  QWidget* previous = nullptr;
  auto chain = [&previous](QWidget* next) {
    if (previous) setTabOrder(previous, next);
    previous = next;
  };
  for (int row = 0; row < form_->rowCount(); ++row)
    if (QLayoutItem* field = form_->itemAt(row, QFormLayout::FieldRole); field && field->widget()) chain(field->widget());
  chain(ok_);
  chain(cancel_);
}

void CredentialsDialog::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  for (int row = 0; row < form_->rowCount(); ++row) {
    QLayoutItem* field = form_->itemAt(row, QFormLayout::FieldRole);
    if (field && field->widget() && field->widget()->isEnabled()) {
      field->widget()->setFocus();
      return;
    }
  }
}

QLineEdit* CredentialsDialog::addPasswordBox(const char* name, const char* labelName, int label) {
  auto* box = new QLineEdit(this);
  box->setObjectName(QLatin1String(name));
  box->setEchoMode(QLineEdit::Password);
  auto* l = new QLabel(gfuncGetText(label), this);
  l->setObjectName(QLatin1String(labelName));
  form_->addRow(l, box);
  return box;
}

void selectForRetry(QLineEdit* box) {
  auto select = [box] {
    box->setFocus();
    box->selectAll();
  };
  select();
  QTimer::singleShot(0, box, select);
}

void CredentialsDialog::cmdCancel_Click() {
  reject();
}

frmChangePassword::frmChangePassword(QWidget* parent)
    : CredentialsDialog(QStringLiteral("frmChangePassword"), 374, parent) {
  findChild<QLabel*>(QStringLiteral("lblPassword"))->setObjectName(QStringLiteral("lblOldPassword"));
  txtNewPassword_ = addPasswordBox("txtNewPassword", "lblNewPassword1", 375);
  txtConfirmNewPassword_ = addPasswordBox("txtConfirmNewPassword", "lblNewPassword2", 376);
  for (QLineEdit* box : {txtPassword_, txtNewPassword_, txtConfirmNewPassword_}) box->setMaxLength(20);
  txtUserId_->setText(TOV::logOn().CurrentUserId);
  txtUserId_->setEnabled(false);
  finishTabOrder();
}

void frmChangePassword::cmdOK_Click() {
  if (!TOV::gfuncAuthenticateUser(txtUserId_->text(), txtPassword_->text(), TOV::logOn().CurrentDatabaseName, true)) {
    selectForRetry(txtPassword_);
    return;
  }
  if (txtNewPassword_->text() != txtConfirmNewPassword_->text()) {
    GFUNC::gfuncMessageBox(gfuncGetText(377), GFUNC::Ok, {}, GFUNC::Error);
    selectForRetry(txtNewPassword_);
    return;
  }
  // A password may not be empty.
  if (txtNewPassword_->text().isEmpty()) {
    GFUNC::gfuncMessageBox(gfuncGetText(1702), GFUNC::Ok, {}, GFUNC::Error);
    selectForRetry(txtNewPassword_);
    return;
  }
  bool changed = false;
  try {
    changed = mbfuncChangePassword(txtUserId_->text(), txtNewPassword_->text());
  } catch (const com::Error& e) {
    GFUNC::gprocReportError(QStringLiteral("mbfuncChangePassword"), e, false);
    GFUNC::gfuncMessageBox(e.description(), GFUNC::Ok, {}, GFUNC::Error);
  }
  if (!changed) {
    GFUNC::gfuncMessageBox(gfuncGetText(379), GFUNC::Ok, {}, GFUNC::Error);
    selectForRetry(txtNewPassword_);
    return;
  }
  GFUNC::gfuncMessageBox(gfuncGetText(378), GFUNC::Ok, {}, GFUNC::Information);
  accept();
}

bool frmChangePassword::mbfuncChangePassword(const QString&, const QString& newPassword) {
  TOV::Obj users = TOV::Obj::create(QLatin1String(members::TOVCUser::Application::kProgId));
  users.put(members::TOVCUser::Application::ConnectionString, TOV::logOn().ConnectionString);
  users.put(members::TOVCUser::Application::AppConnectionString, TOV::installation().AppConnectionString);
  QObject* user = com::toObject(users.call(members::TOVCUser::Application::FindUser, {TOV::logOn().CurrentUser}));
  if (!user) return false;
  com::put(user, members::TOVCUser::User::PassWord, newPassword);
  com::put(user, members::TOVCUser::User::PassWordDate, QDateTime::currentDateTime());
  com::call(user, members::TOVCUser::User::Save);
  return true;
}

frmAuthenticate::frmAuthenticate(QWidget* parent) : CredentialsDialog(QStringLiteral("frmAuthenticate"), 371, parent) {}

void frmAuthenticate::showEvent(QShowEvent* e) {
  CredentialsDialog::showEvent(e);
  if (painted_) return;
  painted_ = true;
  if (!fixedUser_.isEmpty()) {
    txtUserId_->setText(fixedUser_);
    txtUserId_->setEnabled(false);
    txtPassword_->setFocus();
  }
}

void frmAuthenticate::cmdOK_Click() {
  const QString database = database_.isEmpty() ? TOV::logOn().CurrentDatabaseName : database_;
  if (!TOV::gfuncAuthenticateUser(txtUserId_->text(), txtPassword_->text(), database, setupSession_)) {
    selectForRetry(txtPassword_);
    return;
  }
  accept();
}
