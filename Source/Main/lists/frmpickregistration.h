// The choice among the approved and historic data structures of a registration folder: the
// main window lists the registrations of the chosen one in place of the folder's valid one.
#pragma once

#include <QDialog>
#include <cstdint>

#include "Source/Main/core/obj.h"

class QFrame;
class QLabel;
class QPushButton;

namespace grid {
class ListLoader;
class ObjectGrid;
}

namespace lists {

class frmPickRegistration : public QDialog {
  Q_OBJECT
 public:
  explicit frmPickRegistration(QWidget* parent = nullptr);
  // The loader goes first: it waits for a read that still runs.
  ~frmPickRegistration() override;

  // The registration folder (TOVCDataAnalysis.Folder) whose data structures are listed.
  Q_INVOKABLE void mprocSetFolder(QObject* folder) { folder_ = folder; }
  // In: the data structure chosen last time (0: none); out: the chosen one, 0 for none.
  std::int32_t mlSelectedRegistration = 0;

  Q_INVOKABLE void mprocShow();
  Q_INVOKABLE void mprocSetupDocumentComponent();
  // Reads the data structures on the loader's worker; the list fills when they are there.
  Q_INVOKABLE void mprocPopulateList();
  // Shows the data table and its number of registrations; a table whose name breaks the name
  // rule, or that cannot be counted, leaves the count empty.
  Q_INVOKABLE void mprocShowRegistrationCount(const QString& table);

  grid::ObjectGrid* list() const { return lvwRegistrations_; }
  grid::ListLoader* loader() const { return loader_; }

 protected:
  void showEvent(QShowEvent* e) override;
  // Esc stops a read that runs; otherwise it closes the dialog.
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void layOut();
  void showList();
  // The data structure of the current row, 0 when none.
  std::int32_t currentNumber() const;
  void onLineClicked();

  QObject* folder_ = nullptr;
  TOV::Obj documentApplication_;
  grid::ObjectGrid* lvwRegistrations_;
  grid::ListLoader* loader_;
  QLabel* lblTable_;
  QLabel* lblCount_;
  QFrame* frNoRecords_;
  bool mbListFilled_ = false;
};

}  // namespace lists
