// What the folder tree asks of the list beside it: the list page implements it, and the tree
// holds it by this face only, so that the folders stay below the lists.
#pragma once

#include <memory>

class QTreeWidgetItem;

namespace TOV {
class Program;
}

class FolderList {
 public:
  // The node whose objects the list shows, and the node of the object the list was opened on.
  virtual QTreeWidgetItem* currentNode() const = 0;
  virtual QTreeWidgetItem* objectNode() const = 0;
  // Shows the node's objects (a module's root node: the program's first view).
  virtual void openNode(QTreeWidgetItem* node, const std::shared_ptr<TOV::Program>& program) = 0;
  virtual void mprocRefreshRoot() = 0;
  // The node's label was edited in place: the folder takes it as its name.
  virtual void mprocNodeRenamed(QTreeWidgetItem* node) = 0;
  // The panes follow a changed size of the tree.
  virtual void mprocResizeWidths() = 0;
  virtual void mprocResizeHeights() = 0;

 protected:
  ~FolderList() = default;
};
