// The modal dialog that shows one folder's properties (of any module) and lets the user edit
// its description.
#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

class frmProperties : public QDialog {
  Q_OBJECT
 public:
  explicit frmProperties(QWidget* parent = nullptr);

  // Whether the description may be edited and saved.
  Q_INVOKABLE void mprocEnabled(bool enabled) { enabled_ = enabled; }
  // The folder shown; the caller keeps it, and sees the saved description in it.
  Q_INVOKABLE void mprocSetFolder(QObject* folder);
  // Writes the description into the folder and saves it; a refusal is shown and gives false,
  // the folder keeping its stored description.
  Q_INVOKABLE bool mbfuncSave();
  Q_INVOKABLE void mprocPropertyChanged();
  Q_INVOKABLE void cmdOK_Click();
  Q_INVOKABLE void cmdApply_Click();
  Q_INVOKABLE void cmdCancel_Click();

  QTabWidget* ssProperties() const { return ssProperties_; }
  QPlainTextEdit* txtDescription() const { return txtDescription_; }
  QPushButton* cmdApply() const { return cmdApply_; }

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  QLabel* value(const QString& name);
  QTabWidget* ssProperties_;
  QLabel* picTopic_;
  QLabel* lblName_;
  QPlainTextEdit* txtDescription_;
  QPushButton* cmdApply_;
  QObject* folder_ = nullptr;
  bool enabled_ = false;
  bool painted_ = false;
};

namespace GPROC {

// Shows the folder's properties in a new dialog, modally; its description can be edited when
// `enabled`. No folder: nothing.
void gprocShowFolderProperties(QObject* folder, bool enabled, QWidget* caller = nullptr);

}  // namespace GPROC
