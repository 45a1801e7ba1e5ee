// The choice among the approved and historic data structures of a registration folder: the
// main window lists the registrations of the chosen one in place of the folder's valid one.
#pragma once

#include <QDialog>
#include <cstdint>

#include "Source/Main/core/obj.h"

class QFrame;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace lists {

class frmPickRegistration : public QDialog {
  Q_OBJECT
 public:
  explicit frmPickRegistration(QWidget* parent = nullptr);

  // The registration folder (TOVCDataAnalysis.Folder) whose data structures are listed.
  Q_INVOKABLE void mprocSetFolder(QObject* folder) { folder_ = folder; }
  // In: the data structure chosen last time (0: none); out: the chosen one, 0 for none.
  std::int32_t mlSelectedRegistration = 0;

  Q_INVOKABLE void mprocShow();
  Q_INVOKABLE void mprocSetupDocumentComponent();
  Q_INVOKABLE void mprocPopulateList();
  // Shows the data table and its number of registrations; a table whose name breaks the name
  // rule, or that cannot be counted, leaves the count empty.
  Q_INVOKABLE void mprocShowRegistrationCount(const QString& table);

  QTreeWidget* list() const { return lvwRegistrations_; }

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void onLineClicked(QTreeWidgetItem* line);

  QObject* folder_ = nullptr;
  TOV::Obj documentApplication_;
  QTreeWidget* lvwRegistrations_;
  QLabel* lblTable_;
  QLabel* lblCount_;
  QFrame* frNoRecords_;
  bool mbListFilled_ = false;
};

}  // namespace lists
