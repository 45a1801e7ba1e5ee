// The sign-off dialog.
#include "Source/Main/objectwindow/frmapproverejectdoc.h"

#include <QLabel>

#include "Source/Main/core/errorguard.h"
#include "Source/Main/core/gfunc.h"
#include "Source/Main/core/globals.h"
#include "Source/Main/core/tov.h"
#include "client/common/members/TOVCDocument/Approval.h"
#include "platform/com/error.h"

using GFUNC::gfuncGetText;

// Collects a user id, password and comment, and on OK accepts only after the id matches the
// logged-on user, the password authenticates and any approval object has taken the comment. Each
// failed step returns with the dialog still open. The approval has to be set before OK is pressed;
// the two flags that pick the caption can be set in either order, since both setters rebuild it.
frmApproveRejectDoc::frmApproveRejectDoc(QWidget* parent)
    : CredentialsDialog(QStringLiteral("frmApproveRejectDoc"), 823, parent) {
  txtUserId_->setText(TOV::logOn().CurrentUserId);
  txtComment_ = new QPlainTextEdit(this);
  txtComment_->setObjectName(QStringLiteral("txtComment"));
  txtComment_->setPlaceholderText(gfuncGetText(824));
  txtComment_->setFixedHeight(90);
  auto* label = new QLabel(gfuncGetText(1776), this);
  label->setObjectName(QStringLiteral("lblComment"));
  form()->addRow(label, txtComment_);
  txtPassword_->setFocus();
}

void frmApproveRejectDoc::refreshCaption() {
  setWindowTitle(gfuncGetText(approve_ ? (isDocument_ ? 823 : 1011) : (isDocument_ ? 822 : 1010)));
}

void frmApproveRejectDoc::cmdOK_Click() {
  // The signer proves who he is; the session, its user and its rights stay as they are, so the
  // signature is the logged-on user's own and the user id typed must be his.
  if (txtUserId_->text().trimmed().compare(TOV::logOn().CurrentUserId, Qt::CaseInsensitive) != 0) {
    GFUNC::gfuncMessageBox(gfuncGetText(1777).arg(TOV::logOn().CurrentUserId), GFUNC::Ok, {}, GFUNC::Warning);
    selectForRetry(txtUserId_);
    return;
  }
  if (!TOV::gfuncAuthenticateUser(txtUserId_->text(), txtPassword_->text(), TOV::logOn().CurrentDatabaseName, false)) {
    selectForRetry(txtPassword_);
    return;
  }
  // With no approval set, the typed comment is dropped and the dialog still accepts.
  if (!approval_.isNothing()) {
    try {
      // Apostrophes are stripped, so "can't" is stored as "cant". The write comes before accept(),
      // so a failure never counts as a signature.
      approval_.put(members::TOVCDocument::Approval::Comment, txtComment_->toPlainText().remove(QLatin1Char('\'')));
    } catch (const com::Error& e) {
      GFUNC::gprocReportError(QStringLiteral("frmApproveRejectDoc"), e, false);
      GFUNC::gfuncMessageBox(e.description(), GFUNC::Ok, {}, GFUNC::Error);
      return;
    }
  }
  accept();
}
