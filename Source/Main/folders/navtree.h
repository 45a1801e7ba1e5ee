// What the folder trees share: the program behind a node, the folder object behind a node
// (made on demand for a program's root), and the lazy filling of a node's sub-folders with the
// user's permission level in each node's key. Every walk stops at a folder it has seen.
#pragma once

#include <QPointer>
#include <QTreeWidget>
#include <cstdint>
#include <memory>

#include "Source/Main/core/obj.h"
#include "Source/Main/core/program.h"

namespace GFUNC {

// The item data roles of a tree node: its key text and its tag.
inline constexpr int kKeyRole = Qt::UserRole;
inline constexpr int kTagRole = Qt::UserRole + 1;

// A node's tag: the program of a root node, or the folder object of a folder node with the
// collection that owns it. Ownership: `owner` keeps `folder` alive as long as any copy of the
// tag is held (the node's own, the list page's for the folder it lists); it is a collection
// made for one filling of the tree, which nothing refills or empties afterwards.
struct NodeTag {
  std::shared_ptr<TOV::Program> program;
  TOV::Obj owner;
  QObject* folder = nullptr;
};

// A node held by its tree and its key instead of its address: a refill of its parent makes new
// items, and the reference then finds the new node of the same key, or nothing once the tree
// holds no node of that key (it never reaches a deleted item).
class NodeRef {
 public:
  NodeRef() = default;
  NodeRef(QTreeWidgetItem* node);  // NOLINT: a node converts to its reference
  QTreeWidgetItem* get() const;
  operator QTreeWidgetItem*() const { return get(); }  // NOLINT: read where a node is wanted
  QTreeWidgetItem* operator->() const { return get(); }
  bool isNull() const { return get() == nullptr; }
  // Whether the reference names the node (same tree, same key).
  bool refersTo(const QTreeWidgetItem* node) const;

 private:
  QPointer<QTreeWidget> tree_;
  QString key_;
};

QString nodeKey(const QTreeWidgetItem* node);
NodeTag nodeTag(const QTreeWidgetItem* node);
void setNodeTag(QTreeWidgetItem* node, const NodeTag& tag);

std::shared_ptr<TOV::Program> gfuncFindProgram(std::uint8_t programId);
std::shared_ptr<TOV::Program> gfuncNodeProgram(const QTreeWidgetItem* node);
QString gfuncNodeFolderTools(const QTreeWidgetItem* node);
// The tools of a program's root node: the AppTools of the program in its tag.
QString gfuncNodeAppTools(const QTreeWidgetItem* node);
// The name of the folder popup band of the node's program (by the key's program id).
QString gfuncNodeFolderPopupMenu(const QTreeWidgetItem* node);
QTreeWidgetItem* gfuncRootNode(QTreeWidgetItem* node);
std::shared_ptr<TOV::Program> gfuncNodeRootProgram(QTreeWidgetItem* node);
// Whether the program's folder class is registered: a program whose component is not part of
// the installation has neither folders nor objects to list.
bool gfuncProgramAvailable(const TOV::Program& program);
// The folder object behind the node. A program's root node gets the program's root folder,
// made with its objects on first use and kept in the program until gprocDropProgramFolder.
QObject* gfuncGetProgramFolder(QTreeWidgetItem* node);
// The next request makes the program's root folder anew, reading its objects again (another
// program is shown, or Refresh). Who holds the old one (a listed grid, a favourite) keeps it.
void gprocDropProgramFolder(TOV::Program& program);
// A new folder object of the module's folder class, standing for its root. Raises com::Error
// when the component cannot make it.
TOV::Obj gfuncNewRootFolder(const QString& folderProgId);
// A new root folder object of the program, its objects set up with the program's Application,
// stored in the program. Raises com::Error when the component cannot make it.
TOV::Obj gfuncNewProgramFolder(TOV::Program& program);

// A folders collection of the folder's children for one filling of a node, made apart from the
// folder's own; the folder's own when the program names no folders class.
TOV::Obj childFolders(std::uint8_t programId, QObject* folder);

// The node of the tree whose key is `key`, depth first; nothing when there is none.
QTreeWidgetItem* gfuncFindNode(QTreeWidget* tree, const QString& key);

// Fills the node's children with its sub-folders: mode 0 with the user's permission level in
// each key (a folder below level 1 is left out), -1 without. Each child gets one empty
// placeholder child so that it can be expanded. A sub-folder that is the node itself or one
// of its ancestors is left out.
void gprocPopulateFolderNodes(QTreeWidget* tree, QTreeWidgetItem* node, std::uint8_t programId,
                              std::int32_t parentPermission, int mode, QObject* folder = nullptr);
// Refills a navigation node from the program and permission of its key.
void gprocExpandFolderNode(QTreeWidget* tree, QTreeWidgetItem* node);
// Re-reads the sub-folders of a folder node, or of a program's root with the program's own
// level as the parent level, each with its folder's image.
void gprocRefillNode(QTreeWidget* tree, QTreeWidgetItem* node);

// The user's level for a folder of a program, through the permission component (0 when it
// cannot be read).
std::int32_t folderPermission(std::uint8_t programId, std::int32_t folder, std::int32_t parentPermission);

}  // namespace GFUNC

namespace GPROC {

// Adds the folder to the current user's favourites of the module once, with the picture of
// the root of the node's tree (the module's node), or for a registration folder of a document
// module that module's registration picture. The trees are left as they are.
void gprocAddFavoriteFolder(std::uint8_t module, QObject* folder, QTreeWidgetItem* node);

}  // namespace GPROC

Q_DECLARE_METATYPE(GFUNC::NodeTag)
