// The new-configuration dialog: the name of a configuration to make as a copy, and whether it
// copies the active configuration or the original one.
#pragma once

#include <QDialog>
#include <QStringList>

#include "tools/config/global.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmNewConfig : public QDialog {
  Q_OBJECT

 public:
  // The dialog in the session's language.
  explicit frmNewConfig(const GLOBAL::ConfigSession& session, QWidget* parent = nullptr);

  // Whether a configuration may be called so: not empty, no blank at either end, no "/", "\"
  // or control character, at most 255 characters (the longest key name of the registry).
  static bool isAllowedName(const QString& name);
  // The names the configuration window lists (what the store will hold once it is saved); a
  // new name must be none of them, in any letter case.
  void setNamesInUse(const QStringList& names) { namesInUse_ = names; }

  // The answer, once the dialog was accepted: the name of the new configuration, and whether it
  // copies the original configuration (else the active one).
  const QString& configurationName() const { return configurationName_; }
  bool copiesOriginal() const { return copiesOriginal_; }

  Q_INVOKABLE void Form_Load();
  // Takes the typed name when no configuration of that name is listed (in any letter case) and
  // closes; otherwise says "Invalid value" and stays open.
  Q_INVOKABLE void cmdOk_Click();
  Q_INVOKABLE void cmdCancel_Click();

 private:
  QLabel* lblConfiguration;
  QLineEdit* txtConfiguration;
  QGroupBox* frSourceConfiguration;
  QRadioButton* optActiveConfig;
  QRadioButton* optOriginalConfig;
  QPushButton* cmdOk;
  QPushButton* cmdCancel;
  const GLOBAL::ConfigSession& session_;
  QStringList namesInUse_;
  QString configurationName_;
  bool copiesOriginal_ = false;
};
