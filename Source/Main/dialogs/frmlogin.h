// The log-in window of the start-up: user id, password and the database to work in. Accepted
// once the user is authenticated and his session set up; a refusal keeps it open with the password selected.
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

class frmLogin : public QDialog {
  Q_OBJECT
 public:
  explicit frmLogin(QWidget* parent = nullptr);
  void mprocSetDefaultUser(const QString& userId) { defaultUser_ = userId; }

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void cmdOK_Click();
  void cmdCancel_Click();

  QLineEdit* txtUserId_;
  QLineEdit* txtPassword_;
  QComboBox* cboDatabases_;
  QString defaultUser_;
  bool painted_ = false;
};
