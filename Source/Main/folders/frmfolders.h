// The folder panel of one navigation group: the folder tree of the group's programs, filled
// lazily with the user's permission level in every node key, and the favourites tree. A click
// on a node lists the folder's objects on the main window's list page; folders are made,
// renamed and moved in place.
#pragma once

#include <QHash>
#include <QTreeWidget>
#include <QWidget>
#include <memory>
#include <optional>

#include "Source/Main/commandbar/commandhost.h"
#include "Source/Main/core/program.h"
#include "Source/Main/folders/navtree.h"

class QFrame;
class QLabel;
class QMimeData;

class FolderList;

// True while the last node click of any panel was in a favourites tree: it decides which tree
// the panel and the main window work on.
extern bool gbFavoritesActive;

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
  void setListPage(FolderList* page) { list_ = page; }

  QTreeWidget* tvwMain() const { return tvwMain_; }
  QTreeWidget* tvwFavorites() const { return tvwFavorites_; }
  // The tree in use: the favourites tree while it was clicked last.
  Q_INVOKABLE QTreeWidget* TreeViewControl() const { return gbFavoritesActive ? tvwFavorites_ : tvwMain_; }
  bool favoritesActive() const { return gbFavoritesActive; }
  void setFavoritesActive(bool on) { gbFavoritesActive = on; }
  // The root node of a program in the main tree, nothing when the group does not hold it.
  QTreeWidgetItem* rootNode(std::uint8_t programId) const { return roots_.value(programId); }

  Q_INVOKABLE void mprocInitializeTreeView();
  Q_INVOKABLE void tvwMain_NodeClick(QTreeWidgetItem* node);
  Q_INVOKABLE void tvwMain_Expand(QTreeWidgetItem* node);
  Q_INVOKABLE void tvwFavorites_NodeClick(QTreeWidgetItem* node);
  Q_INVOKABLE void mprocNodeClick(QTreeWidgetItem* node);
  Q_INVOKABLE void mprocExpand(QTreeWidgetItem* node);
  Q_INVOKABLE void SetFormFocus(QTreeWidgetItem* node = nullptr);
  Q_INVOKABLE void mprocInitializeFavoritesTreeView();
  Q_INVOKABLE void mprocAddFolder(int bRegistrationFolder = 0);
  Q_INVOKABLE void mprocRename();
  Q_INVOKABLE void mprocUpdateFolderTools(QTreeWidgetItem* node);
  Q_INVOKABLE void ResizeContents();

  // Starts editing the label of the tree's selected node when the user may rename it; the
  // name typed is saved as the folder's name, and a refused one is shown and edited again.
  bool mprocStartLabelEdit(QTreeWidget* tree);
  // Opens or closes the favourites area and stores the choice for the user.
  void imgExpand_Click();
  // Shows the dialog that adds a favourite, then rebuilds the favourites.
  void lblAddFolder_Click();
  // The folder popup band of the current node's program at a point of the tree.
  void mprocShowFolderPopup(QTreeWidget* tree, const QPoint& globalPos);
  // The tool tip of the node of the main tree at a point of its viewport; nothing: leave it.
  std::optional<QString> mfuncToolTip(const QPoint& viewportPos) const;

  // Dragging folders of the main tree: the drag text is the dragged node's key.
  QMimeData* OLEStartDrag(QTreeWidgetItem* node);
  bool OLEDragOver(const QMimeData* data, QTreeWidgetItem* target) const;
  // Moves the dragged folder under the target: saved first, the node moved only once saved.
  bool OLEDragDrop(const QMimeData* data, QTreeWidgetItem* target);

 protected:
  void paintEvent(QPaintEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void nodeClick(QTreeWidgetItem* node, bool favourites);
  void addSettingsNodes(QTreeWidgetItem* root);
  void addRoot(const std::shared_ptr<TOV::Program>& p);
  void addFavorite(std::uint8_t programId, std::int32_t seq, int icon);
  void setNoRecords(bool none);
  void paintHeaders();

  std::shared_ptr<TOV::ProgramGroup> group_;
  CommandHost* main_ = nullptr;
  FolderList* list_ = nullptr;
  QTreeWidget* tvwMain_;
  QTreeWidget* tvwFavorites_;
  QWidget* picFolderFavorites_;
  QWidget* picFolderHeader_;
  QLabel* imgExpand_;
  QFrame* frNoRecords_;
  QLabel* lblNoRecords_;
  QLabel* lblAddFolder_;
  QFrame* lnSeparator_;
  // The program roots, which only mprocInitializeTreeView makes and removes. Ownership: each
  // node's tag keeps the folder object it shows alive (GFUNC::NodeTag); callers hold nodes by
  // key (GFUNC::NodeRef).
  QHash<std::uint8_t, QTreeWidgetItem*> roots_;
  bool dragging_ = false;
  bool built_ = false;
};
