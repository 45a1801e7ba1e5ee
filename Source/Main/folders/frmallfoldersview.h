// The dialog that adds a favourite: a tree of the folders of every module the user may keep
// favourites of, filled as the folder panel fills its own.
#pragma once

#include <QDialog>

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

class frmAllFoldersView : public QDialog {
  Q_OBJECT
 public:
  explicit frmAllFoldersView(QWidget* parent = nullptr);

  QTreeWidget* tvwAllFolders() const { return tvwAllFolders_; }
  // 1 after OK added the chosen folder, 0 after Cancel.
  int gbDialogResult = 0;

  Q_INVOKABLE void mprocInitializeTreeView();
  // Adds the selected folder; a program's root is refused and the dialog stays open.
  Q_INVOKABLE void cmdOK_Click();
  Q_INVOKABLE void cmdCancel_Click();

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  QTreeWidget* tvwAllFolders_;
  QLabel* lblHelp_;
  bool built_ = false;
};
