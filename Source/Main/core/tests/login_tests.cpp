// The log-in windows against the real users component: the password change, the
// re-authentication, and a failure after the log-in that ends through the missing-component
// window.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "Source/Main/core/globals.h"
#include "Source/Main/core/tov.h"
#include "Source/Main/dialogs/frmauthenticate.h"
#include "Source/Main/testing/desktoptest.h"
#include "Source/Main/program/startup.h"
#include "platform/ado/connection.h"
#include "platform/com/registry.h"
#include "platform/schema/installation.h"

using desktoptest::click;
using desktoptest::Installation;
using desktoptest::onModal;
using desktoptest::setText;

namespace {

// Drives the log-in windows as a user would, through their own event loops. The user's actions are
// queued with a zero timer or a modal handler before exec() or TOV::Main is called, because those
// calls do not return until the windows are done. The fixture makes an installation with an
// administrator's session for the test, and skips when the users component is not registered.
// Message boxes answered on the way leave their texts in messages_, which the tests then compare
// with the refusals they provoked.
class LogIn : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip here returns from SetUp and GoogleTest does not run the test body, so no test meets
    // an empty inst_.
    if (!com::isRegistered(QStringLiteral("TOVCUser.Application")))
      GTEST_SKIP() << "the users component TOVCUser is not linked into tov yet";
    inst_ = std::make_unique<Installation>();
    inst_->logOnAsAdmin();
  }
  // Answers every message box with its rightmost button and keeps its text.
  void answerMessages() {
    onModal(QStringLiteral("frmMessageBox"), [this](QWidget* box) {
      // The text is read before the click, which may close the box.
      messages_ << box->findChild<QLabel*>(QStringLiteral("lblMessage"))->text().trimmed();
      click(box, QStringLiteral("cmdButton(0)"));
      // Arms the handler again for the next box, since one test can raise several.
      answerMessages();
    });
  }
  std::unique_ptr<Installation> inst_;
  QStringList messages_;
};

TEST_F(LogIn, AuthenticationWithoutSessionSetUpLeavesTheCurrentUser) {
  answerMessages();
  // A known value, so that the check after the dialog can tell whether the authentication replaced
  // the current user.
  TOV::StateOwner::writer().logOn().CurrentUser = 1;
  frmAuthenticate dialog;
  dialog.setUserId(QStringLiteral("Admin"));
  dialog.ChangeUser(false);
  // The zero timer fires once exec() runs its event loop. The dialog is its context object, so the
  // lambda cannot run after the dialog is gone.
  QTimer::singleShot(0, &dialog, [&dialog] {
    EXPECT_FALSE(dialog.findChild<QLineEdit*>(QStringLiteral("txtUserId"))->isEnabled());
    setText(&dialog, QStringLiteral("txtPassword"), QStringLiteral("wrong"));
    click(&dialog, QStringLiteral("cmdOK"));
    EXPECT_TRUE(dialog.isVisible());
    // A refused password stays in the field, selected, so that typing replaces it.
    EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("txtPassword"))->selectedText(), QStringLiteral("wrong"));
    setText(&dialog, QStringLiteral("txtPassword"), QStringLiteral("Admin"));
    click(&dialog, QStringLiteral("cmdOK"));
  });
  EXPECT_EQ(dialog.exec(), QDialog::Accepted);
  EXPECT_EQ(TOV::logOn().CurrentUser, 1);
  // The one message belongs to the wrong password; the accepted one adds none.
  EXPECT_EQ(messages_.size(), 1);
}

TEST_F(LogIn, APasswordChangeIsStoredAndAnEmptyOneRefused) {
  answerMessages();
  frmChangePassword dialog;
  QTimer::singleShot(0, &dialog, [&dialog] {
    // The current password is right from the start, so the refusals below can only come from the
    // new password and its confirmation.
    setText(&dialog, QStringLiteral("txtPassword"), QStringLiteral("Admin"));
    setText(&dialog, QStringLiteral("txtNewPassword"), QString());
    setText(&dialog, QStringLiteral("txtConfirmNewPassword"), QString());
    click(&dialog, QStringLiteral("cmdOK"));
    EXPECT_TRUE(dialog.isVisible());
    setText(&dialog, QStringLiteral("txtNewPassword"), QStringLiteral("New-pass1"));
    // Differs from the new password only in the case of its first letter, which must count as
    // unconfirmed.
    setText(&dialog, QStringLiteral("txtConfirmNewPassword"), QStringLiteral("new-pass1"));
    click(&dialog, QStringLiteral("cmdOK"));
    EXPECT_TRUE(dialog.isVisible());
    setText(&dialog, QStringLiteral("txtConfirmNewPassword"), QStringLiteral("New-pass1"));
    click(&dialog, QStringLiteral("cmdOK"));
  });
  EXPECT_EQ(dialog.exec(), QDialog::Accepted);
  EXPECT_EQ(messages_, (QStringList{QStringLiteral("The new password may not be empty"),
                                    QStringLiteral("You did not confirm your new password"),
                                    QStringLiteral("Password changed successfully")}));
  messages_.clear();
  // Asks the users component itself: the old password must fail and the new one work, which the
  // success message alone would not prove.
  EXPECT_FALSE(TOV::gfuncAuthenticateUser(QStringLiteral("Admin"), QStringLiteral("Admin"), QStringLiteral("Standard"), false));
  EXPECT_TRUE(TOV::gfuncAuthenticateUser(QStringLiteral("Admin"), QStringLiteral("New-pass1"), QStringLiteral("Standard"), false));
}

// Tab walks the fields in their order, then OK, then Cancel; the focus starts in the first
// field the user types into (the user id is fixed).
TEST_F(LogIn, ThePasswordChangeTabsInTheNaturalOrder) {
  frmChangePassword dialog;
  QStringList order;
  QTimer::singleShot(0, &dialog, [&dialog, &order] {
    EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
    // Six rounds cover the five stops and the return to the first one. The loop also ends when
    // nothing has the focus.
    for (int i = 0; i < 6 && dialog.focusWidget(); ++i) {
      order << dialog.focusWidget()->objectName();
      QTest::keyClick(dialog.focusWidget(), Qt::Key_Tab);
    }
    desktoptest::saveScreenshot(&dialog, QStringLiteral("dialogs-change-password"));
    click(&dialog, QStringLiteral("cmdCancel"));
  });
  dialog.exec();
  EXPECT_EQ(order, (QStringList{"txtPassword", "txtNewPassword", "txtConfirmNewPassword", "cmdOK", "cmdCancel", "txtPassword"}));
}

TEST_F(LogIn, AnEntryClassNoComponentRegistersEndsThroughTheMissingComponentWindow) {
  ado::Connection c(inst_->appConnectionString());
  // Points program 41 at an object row whose ProgId is registered by no component.
  c.Execute(QStringLiteral("INSERT INTO TOVObject (SeqNumber, Id, ProgId, Image) VALUES (900, 1, 'Nobody.Application', 0)"));
  c.Execute(QStringLiteral("UPDATE TOVProgram SET Application = 900 WHERE Id = 41"));
  Installation::resetProgram();
  QString failure;
  onModal(QStringLiteral("frmLogin"), [&failure](QWidget* login) {
    setText(login, QStringLiteral("txtPassword"), QStringLiteral("Admin"));
    // Registered before OK is clicked, since the click is what leads to this window.
    onModal(QStringLiteral("frmMissingComponent"), [&failure](QWidget* w) {
      failure = w->findChild<QLabel*>(QStringLiteral("lblComponent"))->text();
      click(w, QStringLiteral("cmdOKButton"));
    });
    click(login, QStringLiteral("cmdOK"));
  });
  TOV::StartOptions o;
  o.programDir = inst_->programDir();
  EXPECT_EQ(TOV::Main(o), TOV::StartResult::Ended);
  EXPECT_TRUE(failure.contains(QStringLiteral("Nobody.Application"))) << failure.toStdString();
  EXPECT_EQ(TOV::shownMainWindow(), nullptr);
}

}  // namespace
