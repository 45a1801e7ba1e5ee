// What the folder trees share: the program behind a node, the folder object behind a node
// (made on demand for a program's root), and the lazy filling of a node's sub-folders with the
// user's permission level in each node's key. Every walk stops at a folder it has seen.
#pragma once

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
// collection that owns it.
struct NodeTag {
  std::shared_ptr<TOV::Program> program;
  TOV::Obj owner;
  QObject* folder = nullptr;
};

QString nodeKey(const QTreeWidgetItem* node);
NodeTag nodeTag(const QTreeWidgetItem* node);
void setNodeTag(QTreeWidgetItem* node, const NodeTag& tag);

std::shared_ptr<TOV::Program> gfuncFindProgram(std::uint8_t programId);
std::shared_ptr<TOV::Program> gfuncNodeProgram(const QTreeWidgetItem* node);
QString gfuncNodeFolderTools(const QTreeWidgetItem* node);
QTreeWidgetItem* gfuncRootNode(QTreeWidgetItem* node);
std::shared_ptr<TOV::Program> gfuncNodeRootProgram(QTreeWidgetItem* node);
// The folder object behind the node; a program's root node gets a new root folder each time.
QObject* gfuncGetProgramFolder(QTreeWidgetItem* node);

// Fills the node's children with its sub-folders: mode 0 with the user's permission level in
// each key (a folder below level 1 is left out), -1 without. Each child gets one empty
// placeholder child so that it can be expanded. A sub-folder that is the node itself or one
// of its ancestors is left out.
void gprocPopulateFolderNodes(QTreeWidget* tree, QTreeWidgetItem* node, std::uint8_t programId,
                              std::int32_t parentPermission, int mode, QObject* folder = nullptr);
// Refills a navigation node from the program and permission of its key.
void gprocExpandFolderNode(QTreeWidget* tree, QTreeWidgetItem* node);

// The user's level for a folder of a program, through the permission component (0 when it
// cannot be read).
std::int32_t folderPermission(std::uint8_t programId, std::int32_t folder, std::int32_t parentPermission);

}  // namespace GFUNC

Q_DECLARE_METATYPE(GFUNC::NodeTag)
