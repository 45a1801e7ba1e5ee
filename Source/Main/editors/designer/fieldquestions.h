// The two questions the form designer asks while it places a field into a registration form:
// the workflow step the field belongs to, and, on a form of a dynamic workflow, whether the
// field's data is carried over as default data into new registrations. Neither stores anything:
// the caller reads the answer after exec(). Closing either with the close box is a Cancel.
#pragma once

#include <QDialog>
#include <cstdint>

#include "Source/Main/core/obj.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

// Adds the form document's workflow steps (read afresh) to the list as "<step> - <name>", each
// with its step number as item data.
void gprocAddWorkflowSteps(QComboBox* list, const TOV::Obj& document);

class frmSelectWorkflowStep : public QDialog {
  Q_OBJECT
 public:
  explicit frmSelectWorkflowStep(QWidget* parent = nullptr);

  // The form document whose steps are offered.
  Q_INVOKABLE void mprocSetObject(QObject* o) { document_ = TOV::Obj::borrowed(o); }
  // True unless the dialog was closed with OK.
  bool Cancelled() const { return cancelled_; }
  // The chosen step number after OK; 1 otherwise.
  std::int32_t step() const { return step_; }

  QComboBox* cboStep() const { return cboStep_; }

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void fill();

  TOV::Obj document_;
  QLabel *imgWorkflow_, *lblHelp_, *lblStep_, *lblNote_;
  QComboBox* cboStep_;
  QPushButton *cmdOK_, *cmdCancel_;
  bool cancelled_ = true, painted_ = false;
  std::int32_t step_ = 1;
};

class frmSelectBasicData : public QDialog {
  Q_OBJECT
 public:
  explicit frmSelectBasicData(QWidget* parent = nullptr);

  // The form document (kept for the caller; the question does not read it).
  Q_INVOKABLE void mprocSetObject(QObject* o) { document_ = TOV::Obj::borrowed(o); }
  // True when the dialog was closed other than with OK.
  bool Cancelled() const { return cancelled_; }
  // Whether chkDefaultData was ticked at OK.
  bool BasicData() const { return basicData_; }

 private:
  TOV::Obj document_;
  QLabel *imgBasicData_, *lblHelp_, *lblHelp2_;
  QCheckBox* chkDefaultData_;
  QPushButton *cmdOK_, *cmdCancel_;
  bool cancelled_ = false, basicData_ = true;
};
