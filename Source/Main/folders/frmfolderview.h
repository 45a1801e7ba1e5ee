// The modal dialog in which the user picks the new place of the current folder, or of the
// selected objects of a folder: a tree of the module's folders the user may see. exec() answers
// Accepted after a valid target was chosen, and selectedFolder() then holds its record number.
#pragma once

#include <QDialog>
#include <cstdint>

#include "Source/Main/core/obj.h"
#include "Source/Main/folders/movetarget.h"

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

class frmFolderView : public QDialog {
  Q_OBJECT
 public:
  explicit frmFolderView(QWidget* parent = nullptr);
  // The record number of the target chosen with OK; 0 before and after Cancel.
  std::int32_t selectedFolder() const { return selectedFolder_; }

  Q_INVOKABLE void mprocSetFolderProgId(const QString& progId) { progId_ = progId; }
  Q_INVOKABLE void mprocSetProgramName(const QString& name) { programName_ = name; }
  Q_INVOKABLE void mprocSetProgramId(int programId) { programId_ = static_cast<std::uint8_t>(programId); }
  Q_INVOKABLE void mprocSetPermission(int permission) { permission_ = permission; }
  // True: the folder itself moves; false: its objects do.
  Q_INVOKABLE void mprocMoveFolder(bool folderMove) { folderMove_ = folderMove; }
  // The folder that moves, or that holds the objects that move; the caller keeps it.
  Q_INVOKABLE void mprocSetFolder(QObject* folder) { folder_ = folder; }

  // Builds the tree; the first paint does so.
  Q_INVOKABLE void mprocInitializeTreeView();
  Q_INVOKABLE bool mbfuncValidTarget();
  Q_INVOKABLE void cmdOK_Click();
  Q_INVOKABLE void cmdCancel_Click();

  QTreeWidget* tvwFolders() const { return tvwFolders_; }
  QTreeWidgetItem* startNode() const { return startNode_; }

 public slots:
  // Every other way of closing (the close box, Escape) counts as Cancel.
  void reject() override;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  GFUNC::MoveTarget target() const;
  void expand(QTreeWidgetItem* node);
  void fill(QTreeWidgetItem* node, QObject* folder);

  QTreeWidget* tvwFolders_;
  QLabel* lblHelp_;
  QString progId_, programName_;
  std::uint8_t programId_ = 0;
  std::int32_t permission_ = 0;
  bool folderMove_ = false;
  std::int32_t selectedFolder_ = 0;  // the answer of OK
  QObject* folder_ = nullptr;
  TOV::Obj root_;
  TOV::Obj startOwner_;
  QTreeWidgetItem* startNode_ = nullptr;
  bool painted_ = false;
};
