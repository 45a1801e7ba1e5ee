// The folder panel of one navigation group: the folder tree of the group's programs, filled
// lazily with the user's permission level in every node key, and the favourites tree. A click
// on a node lists the folder's objects on the main window's list page.
#pragma once

#include <QHash>
#include <QTreeWidget>
#include <QWidget>
#include <memory>

#include "Source/Main/commandbar/commandhost.h"
#include "Source/Main/core/program.h"

namespace lists {
class ListPage;
}

class frmFolders : public QWidget {
  Q_OBJECT
 public:
  explicit frmFolders(QWidget* parent = nullptr);

  // Stores the group the panel shows; the trees are built at the first paint.
  void setProgramGroup(std::shared_ptr<TOV::ProgramGroup> group) { group_ = std::move(group); }
  const std::shared_ptr<TOV::ProgramGroup>& programGroup() const { return group_; }
  // The main window whose module switch, tool states and dispatcher the panel uses, and its
  // list page.
  void setMainWindow(CommandHost* main) { main_ = main; }
  void setListPage(lists::ListPage* page) { list_ = page; }

  QTreeWidget* tvwMain() const { return tvwMain_; }
  QTreeWidget* tvwFavorites() const { return tvwFavorites_; }
  // The tree in use: the favourites tree while it was clicked last.
  Q_INVOKABLE QTreeWidget* TreeViewControl() const { return favoritesActive_ ? tvwFavorites_ : tvwMain_; }
  bool favoritesActive() const { return favoritesActive_; }
  void setFavoritesActive(bool on) { favoritesActive_ = on; }
  // The root node of a program in the main tree, nothing when the group does not hold it.
  QTreeWidgetItem* rootNode(std::uint8_t programId) const { return roots_.value(programId); }

  void buildTrees();
  Q_INVOKABLE void tvwMain_NodeClick(QTreeWidgetItem* node);
  Q_INVOKABLE void tvwFavorites_NodeClick(QTreeWidgetItem* node);
  Q_INVOKABLE void mprocNodeClick(QTreeWidgetItem* node);
  Q_INVOKABLE void mprocExpand(QTreeWidgetItem* node);
  Q_INVOKABLE void SetFormFocus(QTreeWidgetItem* node = nullptr);
  Q_INVOKABLE void mprocInitializeFavoritesTreeView();
  Q_INVOKABLE void mprocAddFolder(int bRegistrationFolder = 0);
  Q_INVOKABLE void mprocUpdateFolderTools(QTreeWidgetItem* node);

 protected:
  void paintEvent(QPaintEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void expand(QTreeWidgetItem* node);
  void nodeClick(QTreeWidgetItem* node, bool favourites);

  std::shared_ptr<TOV::ProgramGroup> group_;
  CommandHost* main_ = nullptr;
  lists::ListPage* list_ = nullptr;
  QTreeWidget* tvwMain_;
  QTreeWidget* tvwFavorites_;
  // The program roots, which only buildTrees makes and removes. Ownership: each node's tag keeps
  // the folder object it shows alive (GFUNC::NodeTag); callers hold nodes by key (GFUNC::NodeRef).
  QHash<std::uint8_t, QTreeWidgetItem*> roots_;
  bool favoritesActive_ = false;
  bool built_ = false;
};
