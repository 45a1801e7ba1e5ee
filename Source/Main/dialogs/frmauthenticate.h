// The password change of the logged-on user, and the dialog that asks for a password again
// (to confirm the current user, or to log in to another database).
#pragma once

#include <QDialog>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

// After a refusal: the focus into the box with its whole text selected, also once the window
// is active again after the message that said why.
void selectForRetry(QLineEdit* box);

// User id and password boxes with their labels and OK / Cancel, shared by both dialogs.
class CredentialsDialog : public QDialog {
  Q_OBJECT
 protected:
  CredentialsDialog(const QString& name, int caption, QWidget* parent);
  QLineEdit* addPasswordBox(const char* name, const char* labelName, int label);
  virtual void cmdOK_Click() = 0;
  QFormLayout* form() const { return form_; }
  void cmdCancel_Click();
  // Tab goes through the fields in the order of the form, then OK, then Cancel; called once the
  // last field is added.
  void finishTabOrder();
  // The focus starts in the first field that takes input.
  void showEvent(QShowEvent* e) override;

  QLineEdit* txtUserId_;
  QLineEdit* txtPassword_;

 private:
  QFormLayout* form_;
  QPushButton* ok_;
  QPushButton* cancel_;
};

class frmChangePassword : public CredentialsDialog {
  Q_OBJECT
 public:
  explicit frmChangePassword(QWidget* parent = nullptr);
  // Stores the new password of the current user; false when the user is not found.
  static bool mbfuncChangePassword(const QString& userId, const QString& newPassword);

 private:
  void cmdOK_Click() override;
  QLineEdit* txtNewPassword_;
  QLineEdit* txtConfirmNewPassword_;
};

class frmAuthenticate : public CredentialsDialog {
  Q_OBJECT
 public:
  explicit frmAuthenticate(QWidget* parent = nullptr);
  void setUserId(const QString& sUser) { fixedUser_ = sUser; }
  void setDatabaseName(const QString& sDbName) { database_ = sDbName; }
  // True (the default): a correct password makes the user current for the database.
  void ChangeUser(bool change) { setupSession_ = change; }

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void cmdOK_Click() override;
  QString fixedUser_, database_;
  bool setupSession_ = true;
  bool painted_ = false;
};
