// The workflow steps editor of a registration form: the ordered approval steps of the form, each
// step's name, description and appearance, who acts on it, and the form-wide choice of showing
// closed registrations. Every step is stored as its own record: Save stores the selected step
// (and the closed-registrations choice into every step), New only prepares a step, and Delete,
// Move up and Move down store at once. The steps are read on the list loader and listed on the
// grid, in the order of their numbers.
#pragma once

#include <QDialog>
#include <QHash>
#include <QSet>
#include <functional>
#include <memory>
#include <vector>

#include "Source/Main/core/obj.h"
#include "platform/com/error.h"

class QCheckBox;
class QCloseEvent;
class QGroupBox;
class QLabel;
class QLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
namespace grid {
class ListLoader;
class ObjectGrid;
class RowSource;
}

class frmWorkflow : public QDialog {
  Q_OBJECT
 public:
  explicit frmWorkflow(QWidget* parent = nullptr);
  // The loader goes first: its worker lists the steps.
  ~frmWorkflow() override;

  // Set before the window is shown: read-only shows the workflow without a way to change it.
  void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
  // The form document whose steps are edited, and the folder that holds it (only its FolderType
  // is read: 2 is a folder of dynamic registrations).
  Q_INVOKABLE void mprocSetObject(QObject* o);
  Q_INVOKABLE void mprocSetFolder(QObject* o);
  // Shows the step of a list entry (its record, from 1) and sets the buttons.
  Q_INVOKABLE void lvwSteps_ItemClick(int record);
  // Deletes the selected step and numbers the others again.
  Q_INVOKABLE void mprocDelete();

  // The window on a step's mail text: the HTML editor unless another is put in place. It is
  // told, by name and in this order, setIsForm, setIsText, mprocSetObject (the form) and
  // mprocSetWorkflowStep, then shown modally; it stores the text in the step itself.
  using StepTextEditor = std::function<std::unique_ptr<QDialog>(QWidget* parent)>;
  void setStepTextEditor(StepTextEditor make) { stepTextEditor_ = std::move(make); }

  // The list: a row's cells are the step's name and number, the row's object its step. The
  // entries stand in the order of their records (the list does not sort).
  grid::ObjectGrid* lvwSteps() const { return lvwSteps_; }

 protected:
  void showEvent(QShowEvent* e) override;
  // A long name cut in its column shows whole as the entry's tool tip.
  bool eventFilter(QObject* watched, QEvent* e) override;
  // The close box (and Esc): unsaved work is asked about; the texts check is the button's.
  void reject() override;

 private:
  class StepRows;
  // What a reading of the list keeps: the steps never stored, the descriptions typed (by
  // record number), the step to select again, and what is done once the steps are shown.
  struct Kept {
    std::vector<QObject*> unsaved;
    QHash<std::int32_t, QString> descriptions;
    QObject* keep = nullptr;
    std::int32_t keptSeq = 0;
    std::function<void()> then;
  };

  // The panes, each with its controls.
  QLayout* buildStepList();
  QLayout* buildStepFields();
  QWidget* buildAppearance();
  QLayout* buildButtons();
  void connectCommands();
  void connectEdits();
  // A typed description goes into the step, or is refused whole when it is too long.
  void descriptionChanged();
  QObject* stepOf(int record) const;
  // The current entry's record when it is selected, else 0.
  int selected() const;
  // The entry becomes the current one and its step is shown.
  void choose(int record);
  // The entries shown again after a change of their names, numbers or steps: the current entry
  // stays current (selected as it was) without its step being shown again.
  void showEntries();
  // The steps read on the loader; the list is empty (and so nothing acts on a step) meanwhile.
  void fill(Kept kept);
  void showSteps(std::shared_ptr<grid::RowSource> rows);
  // Waits for the steps of a reading that still runs, before the collection is used here.
  void settle();
  void mprocUpdateButtons();
  void mprocEnableControl(QWidget* control, bool enabled);
  void cmdNew_Click();
  // Save's work; false when a save failed (shown, the name put back, the list read again).
  bool mprocSave();
  void mprocMove(int d);
  // 1 approval, 2 rejection, 0 the confirmation or closing text by the step's place.
  void mprocEditText(int isText);
  // The list read again from the stored steps, after a failure: steps never stored and
  // descriptions typed are kept; `keep` is selected again when it is still there, and `then`
  // runs once the steps are shown.
  void mprocReread(QObject* keep, std::function<void()> then = {});
  // A store that failed: 0x80040E21 as "Invalid value", 1008 not at all, any other with its
  // number and description.
  void showStoreError(const com::Error& e);
  bool hasUnsavedWork() const;
  // Asks about unsaved work: false when the window must stay open.
  bool unsavedWorkSettled();
  void chkShowClosed_Click();
  void cmdUsers_Click();
  void cmdClose_Click();
  bool dynamic() const { return folderType_ == 2; }
  bool isLast(int record) const;

  TOV::Obj document_;
  TOV::Obj steps_;
  int folderType_ = 0;
  bool readOnly_ = false;
  bool painted_ = false;
  bool closing_ = false;
  // Steps whose description was typed and not stored yet.
  QSet<QObject*> edited_;
  StepTextEditor stepTextEditor_;
  std::shared_ptr<StepRows> rows_;
  Kept kept_;                // for the reading that runs
  bool quiet_ = false;       // while the entries are shown again
  grid::ListLoader* loader_;
  grid::ObjectGrid* lvwSteps_;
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
