// The workflow steps editor of a registration form: the ordered approval steps of the form, each
// step's name, description and appearance, who acts on it, and the form-wide choice of showing
// closed registrations. Every step is stored as its own record: Save stores the selected step
// (and the closed-registrations choice into every step), New only prepares a step, and Delete,
// Move up and Move down store at once.
#pragma once

#include <QDialog>

#include "Source/Main/core/obj.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;

class frmWorkflow : public QDialog {
  Q_OBJECT
 public:
  explicit frmWorkflow(QWidget* parent = nullptr);
  ~frmWorkflow() override;

  // Set before the window is shown: read-only shows the workflow without a way to change it.
  void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
  // The form document whose steps are edited, and the folder that holds it (only its FolderType
  // is read: 2 is a folder of dynamic registrations).
  Q_INVOKABLE void mprocSetObject(QObject* o);
  Q_INVOKABLE void mprocSetFolder(QObject* o);
  // Shows the step of a list entry and sets the buttons.
  Q_INVOKABLE void lvwSteps_ItemClick(QTreeWidgetItem* item);
  // Deletes the selected step and numbers the others again.
  Q_INVOKABLE void mprocDelete();

  QTreeWidget* lvwSteps() const { return lvwSteps_; }

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  QTreeWidgetItem* addEntry(QObject* step);
  QObject* stepOf(QTreeWidgetItem* item) const;
  QTreeWidgetItem* selected() const;
  void fill();
  void mprocUpdateButtons();
  void mprocEnableControl(QWidget* control, bool enabled);
  void cmdNew_Click();
  void cmdSave_Click();
  void mprocMove(int d);
  void chkShowClosed_Click();
  void cmdUsers_Click();
  void cmdClose_Click();
  bool dynamic() const { return folderType_ == 2; }

  TOV::Obj document_;
  TOV::Obj steps_;
  int folderType_ = 0;
  bool readOnly_ = false;
  bool painted_ = false;
  QTreeWidget* lvwSteps_;
  QLineEdit* txtName_;
  QLineEdit* txtStep_;
  QPlainTextEdit* txtDescription_;
  QLabel* lblShowAllClosed_;
  QCheckBox* chkShowClosedRegistrations_;
  QRadioButton* optShowAll_;
  QRadioButton* optShowLatest_;
  QGroupBox* frAppearence_;
  QLabel* lblAccess_;
  QRadioButton* optDisabled_;
  QRadioButton* optInvisible_;
  QLabel* imgDynamic_;
  QPushButton* cmdMoveUp_;
  QPushButton* cmdMoveDown_;
  QPushButton* cmdNew_;
  QPushButton* cmdDelete_;
  QPushButton* cmdSave_;
  QPushButton* cmdUsers_;
  QPushButton* cmdRegistrationText_;
  QPushButton* cmdApprovalText_;
  QPushButton* cmdRejectionText_;
  QPushButton* cmdClose_;
};
