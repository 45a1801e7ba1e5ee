// The relationship editor: the relations of one object to other objects, one tab per relation
// kind the object brings, with the candidates on the left (a list, or a folder tree and the
// clicked folder's list, read on the list loader) and the related objects on the right, both
// lists on the grid.
#pragma once

#include <QDialog>
#include <QSet>
#include <QString>
#include <QVariantList>
#include <cstdint>
#include <optional>
#include <vector>

#include "Source/Main/core/obj.h"
#include "Source/Main/grid/rowsource.h"

namespace ado {
class Recordset;
}
namespace grid {
class ListLoader;
class ObjectGrid;
}
class QFrame;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

// One row of a relation list: the object's key ("OKEY<n>"), its picture, the texts of the
// list's columns and, in a list with check marks, its mark.
struct RelationRow {
  QString key;
  int image = 0;
  QStringList texts;
  std::optional<bool> mark;
};

// The rows of one of the relationship editor's lists, in the order they were listed or moved to.
// The properties: "Key", "Image", "Mark" and "C0", "C1" ... for the columns' texts. Read-only
// to the grid: the dialog changes the rows and sets them on the grid again.
class RelationRowSource : public grid::RowSource {
 public:
  explicit RelationRowSource(std::vector<RelationRow> rows = {}) : rows_(std::move(rows)) {}
  std::vector<RelationRow>& rows() { return rows_; }
  const std::vector<RelationRow>& rows() const { return rows_; }
  const RelationRow& row(int record) const { return rows_.at(static_cast<std::size_t>(record - 1)); }
  int count() const override { return static_cast<int>(rows_.size()); }
  std::optional<QVariant> value(int record, const QString& key) const override;
  void write(int record, const grid::Changes& changes) override;
  QObject* object(int) const override { return nullptr; }

 private:
  std::vector<RelationRow> rows_;
};

class frmRelations : public QDialog {
  Q_OBJECT
 public:
  explicit frmRelations(QWidget* parent = nullptr);
  ~frmRelations() override;

  // Set after the dialog is made and before it is shown; mprocSetObject last.
  Q_INVOKABLE void mprocSetProgramId(std::uint8_t n) { mnProgramId = n; }
  Q_INVOKABLE void mprocAddDocuments(bool b) { mbAddDocuments = b; }
  Q_INVOKABLE void mprocAddHandbookUsers(bool b) { mbAddHandbookUsers = b; }
  Q_INVOKABLE void mprocAddUsers(bool b) { mbAddUsers = b; }
  Q_INVOKABLE void mprocAddApprovers(bool b) { mbAddApprovers = b; }
  Q_INVOKABLE void mprocAddFields(bool b) { mbAddFields = b; }
  Q_INVOKABLE void mprocEnabled(bool b) { mbEnabled = b; }
  // The object whose relations are edited, which the caller keeps while the dialog is open; its
  // relation kinds are read here. Raises com::Error when the object offers none.
  Q_INVOKABLE void mprocSetObject(QObject* o);

  // Whether the current tab's related list holds the object of that record number.
  bool mbfuncRelationExists(std::int32_t n) const;
  // Whether tab i (from 1) is the approvers' tab: approver mode, and the fourth tab or the only one.
  bool mbfuncIsApproverTab(int i) const;

  // The controls by tab (from 1); the single ones below the tabs.
  int tabCount() const { return static_cast<int>(tabs_.size()); }
  QTabWidget* ssRelations() const { return ssRelations_; }
  QFrame* frContainer(int i) const { return tab(i).frame; }
  QTreeWidget* tvwAvailableObjects(int i) const { return tab(i).tree; }
  grid::ObjectGrid* lvwAvailableObjects(int i) const { return tab(i).available; }
  grid::ObjectGrid* lvwRelatedObjects(int i) const { return tab(i).related; }
  // The rows a list shows, in the order it shows them.
  static std::vector<RelationRow> shownRows(const grid::ObjectGrid* list);
  // The column of a list that shows the check marks, -1 when it has none.
  static int markColumn(const grid::ObjectGrid* list);
  // The status bar that counts the available objects while they are read.
  QStatusBar* statusBar() const { return status_; }
  QLineEdit* ssAvailableObjects(int i) const { return tab(i).availableHeader; }
  QLineEdit* ssRelatedObjects(int i) const { return tab(i).relatedHeader; }
  QPushButton* cmdRelate(int i) const { return tab(i).relate; }
  QPushButton* cmdRemove(int i) const { return tab(i).remove; }
  QPushButton* cmdMoveDown(int i) const { return tab(i).moveDown; }
  QPushButton* cmdMoveUp(int i) const { return tab(i).moveUp; }
  QPushButton* cmdSystemApprover(int i) const { return tab(i).systemApprover; }
  QPushButton* cmdShowInViewer() const { return cmdShowInViewer_; }
  QPushButton* cmdOK() const { return cmdOK_; }
  QPushButton* cmdCancel() const { return cmdCancel_; }
  // A tab's tag ("image,ProgID") and key ("i,TreeView" or "i,ListView").
  QString tabTag(int i) const { return tab(i).tag; }
  QString tabKey(int i) const { return tab(i).key; }
  // The message a tab shows when its lists could not be read; empty when they were.
  QString tabMessage(int i) const { return tab(i).message; }

  // --- Saving (relationsave.cpp) ---
  // Writes every tab that was set up, in tab order, each through the update member of the
  // dialog's mode (one transaction each). False after an error or a refused approver list: the
  // user was told which tabs were written, and the dialog keeps the edits.
  bool mprocUpdateRelations();
  // The approver checks, then the update; false when the list was refused.
  bool mprocUpdateApprovers(const TOV::Obj& rel, const QVariantList& numbers, std::int32_t systemApprover);
  // A user the users component cannot find counts as an employee with an empty name.
  bool mbfuncIsEmployee(std::int32_t user) const;
  QString msfuncUserName(std::int32_t user) const;
  // Saves and closes; stays open when the saving did not go through.
  void cmdOK_Click();

  // The handlers of the buttons and the lists of the current tab.
  void cmdRelate_Click();
  void cmdRemove_Click();
  void cmdMoveUp_Click();
  void cmdMoveDown_Click();
  void cmdSystemApprover_Click();
  void cmdShowInViewer_Click();
  void lvwAvailableObjects_DblClick();
  void lvwRelatedObjects_DblClick();
  // The user ticks or clears the mark of a related row (record from 1); refused while the tab
  // cannot be changed; on the approvers' tab the other marks go.
  void lvwRelatedObjects_ItemCheck(int record, bool mark);
  void tvwAvailableObjects_NodeClick(QTreeWidgetItem* node);
  void tvwAvailableObjects_Expand(QTreeWidgetItem* node);
  void ssRelations_Click();

  // How the rows of a relation query become list rows: the tab's picture, the list's number of
  // columns, the field whose True marks a row (empty: no marks), the keys left out and the
  // texts of an array field's yes and no. A row without a positive SeqNumber is left out. Uses
  // no window, so that the available objects are made on the list loader's worker.
  struct RelationRows {
    int image = 0;
    int columns = 1;
    QString markField;
    QSet<QString> leaveOut;
    QString yes, no;
  };
  static std::vector<RelationRow> mfuncRelationRows(ado::Recordset& rs, const RelationRows& how);

  // The state of one opening.
  std::uint8_t mnProgramId = 0;
  bool mbAddDocuments = false;
  bool mbAddHandbookUsers = false;
  bool mbAddUsers = false;
  bool mbAddApprovers = false;
  bool mbAddFields = false;
  bool mbEnabled = true;
  TOV::Obj moObject;
  TOV::Obj moRelationships;
  int mnCurrentTab = 0;
  std::vector<bool> mbTabInitialized;  // index i - 1 for tab i
  bool mbChanged = false;
  bool mbPainted = false;
  QTreeWidgetItem* moRootNode = nullptr;
  std::vector<int> mnLastNodeIndex;  // per tab, the index of the node last clicked (0: none)
  std::vector<std::int32_t> mlOldDocuments, mlOldHandbookUsers;

 protected:
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  struct Tab {
    QString tag, key, message;
    bool enabled = false;
    QFrame* frame = nullptr;
    QTreeWidget* tree = nullptr;
    grid::ObjectGrid* available = nullptr;
    grid::ObjectGrid* related = nullptr;
    QLineEdit* availableHeader = nullptr;
    QLineEdit* relatedHeader = nullptr;
    QPushButton *relate = nullptr, *remove = nullptr, *moveDown = nullptr, *moveUp = nullptr,
                *systemApprover = nullptr;
    QHBoxLayout* buttons = nullptr;  // the tools under the related objects
    int programId = 0;     // the module whose folders the tree shows (0: none)
    int nodeCounter = 0;   // the index the next tree node gets
  };
  const Tab& tab(int i) const { return tabs_.at(static_cast<std::size_t>(i - 1)); }
  Tab& tab(int i) { return tabs_.at(static_cast<std::size_t>(i - 1)); }
  TOV::Obj relationship(int i) const;

  void mprocCreateTabs();
  void mprocCreateControls(int i, bool enabled);
  void mprocInitializeTreeView(QTreeWidget* tree);
  void mprocInitializeListView(grid::ObjectGrid* list, bool marks);
  void mprocInitializeComponent(const QString& progId);
  void mprocSetupRightView(bool initializeColumns);
  void mprocSetupLeftView(bool initializeColumns);
  void mprocPopulateListView(grid::ObjectGrid* list, bool left, QTreeWidgetItem* node);
  void mprocChangeRelations(grid::ObjectGrid* from, grid::ObjectGrid* to, bool enabled);
  void moveRows(bool up);
  // The available objects of tab i read on the loader; `first`: the tab's own list, whose
  // failure leaves the tab unreadable as the related list's does.
  void readAvailable(int i, std::int32_t number, bool first);
  // How the rows of tab i's list are made from its relation query.
  RelationRows rowsHow(int i, const grid::ObjectGrid* list) const;
  void endReading(const QString& status);
  void stopReading();
  void fillFolderNodes(QTreeWidgetItem* node, std::int32_t parentLevel, QObject* folder);
  void showTabMessage(int i, const QString& message);
  QString caption() const;

  QTabWidget* ssRelations_;
  QPushButton* cmdShowInViewer_;
  QPushButton* cmdOK_;
  QPushButton* cmdCancel_;
  std::vector<Tab> tabs_;
  QStatusBar* status_;
  grid::ListLoader* loader_;
  QTimer* progress_;
  int readingTab_ = 0;        // the tab whose available objects the loader reads
  bool readingFirst_ = false;  // ... for the first time
};
