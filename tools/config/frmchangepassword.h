// The password dialog: changes the password of the system's own log-in on the database server,
// as the server's administrator, and keeps the new password in the selected configuration.
#pragma once

#include <QDialog>

#include "tools/config/global.h"

class QLabel;
class QLineEdit;
class QPushButton;

class frmChangePassword : public QDialog {
  Q_OBJECT

 public:
  // The dialog for the session's log-in (jxUserName), whose password it changes in the session
  // too once the server and the configuration have the new one.
  explicit frmChangePassword(GLOBAL::ConfigSession& session, QWidget* parent = nullptr);

  Q_INVOKABLE void Form_Load();
  // Checks the old password and the confirmation, changes the password on the server and
  // stores it; the dialog closes only when all of that was done.
  Q_INVOKABLE void cmdOK_Click();
  Q_INVOKABLE void cmdCancel_Click();

  // How the user-account script ran.
  enum class ScriptRun { Ran, AdministratorRefused, Failed };
  // Runs TOVCreateUserAccount for the session's log-in with the new and the old password as the
  // administrator typed here. A failure other than the administrator's refusal is shown here,
  // once.
  Q_INVOKABLE ScriptRun mbfuncRunUserAccountScript();

 private:
  void refuse(int text, QLineEdit* box);
  QString tx(int n) const { return session_.text(n); }

  GLOBAL::ConfigSession& session_;

  QLabel* lblLogon;
  QLabel* lblSQLUserName;
  QLineEdit* txtSQLUserName;
  QLabel* lblSQLUserPassword;
  QLineEdit* txtSQLUserPassword;
  QLabel* lblChangePassword;
  QLabel* lblOldPassword;
  QLineEdit* txtPassword;
  QLabel* lblNewPassword1;
  QLineEdit* txtNewPassword;
  QLabel* lblNewPassword2;
  QLineEdit* txtConfirmNewPassword;
  QPushButton* cmdOK;
  QPushButton* cmdCancel;
};
