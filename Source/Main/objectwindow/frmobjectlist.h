// The sub-list window: the comments, actions, approvers, earlier versions or handbooks of one
// object, laid out from the object layout tables, with the commands that act on its rows.
#pragma once

#include <QDialog>
#include <cstdint>

#include "Source/Main/commandbar/windowbar.h"
#include "Source/Main/core/obj.h"

class QLabel;
class QPlainTextEdit;
class QTreeWidget;
class SafeTextBrowser;

class frmObjectList : public QDialog {
  Q_OBJECT
 public:
  // The list kinds: 2 comments, 3 actions, 4 approvers, 5 history, 6 document handbooks,
  // 7 user handbooks.
  enum Kind : std::uint8_t { Comments = 2, Actions = 3, Approvals = 4, History = 5, DocumentHandbooks = 6, UserHandbooks = 7 };

  explicit frmObjectList(QWidget* parent = nullptr);
  // Sets everything up for the object's list of that kind, with the user's level for the
  // object's folder (below 3 the list is read-only).
  void mprocSetup(const TOV::Obj& object, std::uint8_t kind, std::int32_t permission);
  // The registration folder whose data structure's approvers are listed (set before mprocSetup).
  void mprocSetFolder(const TOV::Obj& folder) { folder_ = folder; }

  Q_INVOKABLE void mprocRefresh();
  Q_INVOKABLE void mprocRunTool(const QString& name);
  // The tools with a command of this window, and those of its bands without one yet.
  static QStringList commandTools();
  static QStringList notBuiltTools();
  Q_INVOKABLE void mprocApproveDoc() { sign(true); }
  Q_INVOKABLE void mprocRejectDoc() { sign(false); }
  Q_INVOKABLE void mprocStopApproval();
  Q_INVOKABLE void mprocDelete();
  Q_INVOKABLE void mprocHighImportance();
  Q_INVOKABLE void mprocOpen();
  // A new comment (comments) or action (actions and approvers) of the object, in the object window.
  Q_INVOKABLE void mprocAddObject();
  // Repeats the selected action through the recurrence dialog, unless it repeats or is repeated.
  Q_INVOKABLE void mprocMakeRecurrent();
  // Opens the stored file of each selected version (history), read-only as a temporary copy.
  Q_INVOKABLE void mprocDocumentOpen(bool bReadOnly = true);
  // Approvers listed to be seen only: the sign-off tools stay off and the caption says so.
  Q_INVOKABLE void mprocSetReadOnly();

  int rowCount() const;
  QTreeWidget* grid() const { return grid_; }
  CommandBar* commandBar() const { return abObjectList_; }

 private:
  void runTool(const QString& name);  // the command itself, inside the guard
  void sign(bool approve);
  void loadBar();
  void setToolStates();
  void showDetail();
  void refreshNotice();
  // A registration form or data structure rather than a document.
  bool isRegistration() const;
  bool eventFilter(QObject* watched, QEvent* event) override;
  QList<int> selectedIndexes() const;  // 1-based collection indexes, in row order
  TOV::Obj rowObject(int index) const;

  TOV::Obj object_, rows_, folder_;
  std::uint8_t kind_ = 0;
  std::int32_t permission_ = 0;
  bool readOnly_ = false, sorted_ = false;
  QString caption_;
  QStringList columns_;
  CommandBar* abObjectList_;
  bool barLoaded_ = false;
  GPROC::WindowBands shownBands_;
  QTreeWidget* grid_;
  QLabel* lblNoRecords_;
  QLabel* lblCaption_;
  QPlainTextEdit* txtEditor_;
  SafeTextBrowser* dhtmlEditor_;
};
