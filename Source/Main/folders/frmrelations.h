// The relationship editor: the relations of one object to other objects, one tab per relation
// kind the object brings, with the candidates on the left (a list, or a folder tree and the
// clicked folder's list) and the related objects on the right.
#pragma once

#include <QDialog>
#include <QSet>
#include <QString>
#include <QVariantList>
#include <cstdint>
#include <vector>

#include "Source/Main/core/obj.h"

namespace ado {
class Recordset;
}
class QFrame;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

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
  QTreeWidget* lvwAvailableObjects(int i) const { return tab(i).available; }
  QTreeWidget* lvwRelatedObjects(int i) const { return tab(i).related; }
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
  void tvwAvailableObjects_NodeClick(QTreeWidgetItem* node);
  void tvwAvailableObjects_Expand(QTreeWidgetItem* node);
  void ssRelations_Click();

  // How the rows of a relation query become list items: the tab's picture, the list's number of
  // columns and their alignments, the field whose True checks an item (empty: no check boxes),
  // and the keys left out. A row without a positive SeqNumber is left out.
  struct RelationRows {
    int image = 0;
    int columns = 1;
    QVariantList alignments;
    QString markField;
    const QSet<QString>* leaveOut = nullptr;
  };
  static QList<QTreeWidgetItem*> mfuncRelationItems(ado::Recordset& rs, const RelationRows& how);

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
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  struct Tab {
    QString tag, key, message;
    bool enabled = false;
    QFrame* frame = nullptr;
    QTreeWidget* tree = nullptr;
    QTreeWidget* available = nullptr;
    QTreeWidget* related = nullptr;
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
  void mprocInitializeListView(QTreeWidget* list);
  void mprocInitializeComponent(const QString& progId);
  void mprocSetupRightView(bool initializeColumns);
  void mprocSetupLeftView(bool initializeColumns);
  void mprocPopulateListView(QTreeWidget* list, bool left, QTreeWidgetItem* node);
  void mprocChangeRelations(QTreeWidget* from, QTreeWidget* to, bool enabled);
  void moveRows(bool up);
  void lvwRelatedObjects_ItemCheck(QTreeWidgetItem* item);
  void fillFolderNodes(QTreeWidgetItem* node, std::int32_t parentLevel, QObject* folder);
  void showTabMessage(int i, const QString& message);
  QString caption() const;

  QTabWidget* ssRelations_;
  QPushButton* cmdShowInViewer_;
  QPushButton* cmdOK_;
  QPushButton* cmdCancel_;
  std::vector<Tab> tabs_;
  QSet<QString> relatedKeys_;  // the keys of the current tab's related list, while it is filled
  bool checking_ = false;      // a check mark is being set by the dialog itself
};
