// Node look-ups and the lazy filling of folder trees.
#include "Source/Main/folders/navtree.h"

#include <QApplication>
#include <QScopeGuard>
#include <QSet>

#include "Source/Main/core/errorguard.h"
#include "Source/Main/core/gfunc.h"
#include "Source/Main/core/globals.h"
#include "Source/Main/core/gobjects.h"
#include "client/common/members/TOVCDocument/Folder.h"
#include "client/common/members/TOVCPermission/Permission.h"
#include "client/common/members/template.h"
#include "Source/Main/core/helpers.h"
#include "Source/Main/dialogs/uiprocs.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/com/dispatch.h"
#include "platform/com/error.h"
#include "platform/com/registry.h"
#include "platform/com/variant.h"

namespace GFUNC {

// A null node gives an empty key. gfuncFindNode refuses an empty key, so look-ups can be chained
// without testing the node first.
QString nodeKey(const QTreeWidgetItem* node) { return node ? node->data(0, kKeyRole).toString() : QString(); }

// The result is a copy: a change to it reaches the node only through setNodeTag. While the copy is
// held, its `owner` also keeps the raw `folder` pointer usable. A null node gives an empty tag.
NodeTag nodeTag(const QTreeWidgetItem* node) {
  return node ? node->data(0, kTagRole).value<NodeTag>() : NodeTag{};
}

void setNodeTag(QTreeWidgetItem* node, const NodeTag& tag) { node->setData(0, kTagRole, QVariant::fromValue(tag)); }

namespace {
// Compares the node itself before its children, so when two nodes carry the same key the one shown
// higher up wins. The node must not be null, because its children are read without a test.
QTreeWidgetItem* findBelow(QTreeWidgetItem* node, const QString& key) {
  if (nodeKey(node) == key) return node;
  for (int i = 0; i < node->childCount(); ++i)
    if (QTreeWidgetItem* found = findBelow(node->child(i), key)) return found;
  return nullptr;
}
}  // namespace

QTreeWidgetItem* gfuncFindNode(QTreeWidget* tree, const QString& key) {
  // Placeholder children carry no key, so an empty search key would match the first of them; it is
  // refused before the walk starts.
  if (!tree || key.isEmpty()) return nullptr;
  for (int i = 0; i < tree->topLevelItemCount(); ++i)
    if (QTreeWidgetItem* found = findBelow(tree->topLevelItem(i), key)) return found;
  return nullptr;
}

NodeRef::NodeRef(QTreeWidgetItem* node) {
  // A null node, or one that is not in a tree, leaves both members empty, and get() then returns
  // null.
  if (!node || !node->treeWidget()) return;
  tree_ = node->treeWidget();
  key_ = nodeKey(node);
}

// Nothing is cached: each use of the reference, including -> and the conversion to a pointer,
// walks the tree again. Take the pointer once for several steps, and fetch it anew after anything
// that may refill the tree.
QTreeWidgetItem* NodeRef::get() const { return gfuncFindNode(tree_.data(), key_); }

bool NodeRef::refersTo(const QTreeWidgetItem* node) const {
  // Compares directly instead of searching the tree. The test for an empty key keeps a default
  // reference from matching a placeholder, whose key is empty too.
  return node && tree_ && node->treeWidget() == tree_.data() && !key_.isEmpty() && nodeKey(node) == key_;
}

// Searches the groups in order and returns the first program with the id; empty entries are passed
// over. Null means that no group of the session holds the program.
std::shared_ptr<TOV::Program> gfuncFindProgram(std::uint8_t programId) {
  for (const auto& group : TOV::logOn().ProgramGroups) {
    if (!group) continue;
    for (const auto& p : group->Programs())
      if (p && p->ProgramId == programId) return p;
  }
  return nullptr;
}

std::shared_ptr<TOV::Program> gfuncNodeProgram(const QTreeWidgetItem* node) {
  // Goes by the id inside the key, not by the tag, so it also works for folder nodes, whose tags
  // hold no program.
  return gfuncFindProgram(gfuncNodeKeyProgramId(nodeKey(node)));
}

QString gfuncNodeFolderTools(const QTreeWidgetItem* node) {
  const auto p = gfuncNodeProgram(node);
  return p ? p->FolderTools : QString();
}

QString gfuncNodeAppTools(const QTreeWidgetItem* node) {
  // Reads the tag rather than the key, so a folder node filled by gprocPopulateFolderNodes gives
  // an empty string here.
  const auto p = nodeTag(node).program;
  return p ? p->AppTools : QString();
}

QString gfuncNodeFolderPopupMenu(const QTreeWidgetItem* node) {
  const auto p = gfuncNodeProgram(node);
  return p ? p->FolderPopupMenu : QString();
}

QTreeWidgetItem* gfuncRootNode(QTreeWidgetItem* node) {
  while (node && node->parent()) node = node->parent();
  return node;
}

// Climbs to the root first, because the tags given to folder nodes leave the program empty.
std::shared_ptr<TOV::Program> gfuncNodeRootProgram(QTreeWidgetItem* node) { return nodeTag(gfuncRootNode(node)).program; }

bool gfuncProgramAvailable(const TOV::Program& program) {
  return !program.FolderProgId.isEmpty() && com::isRegistered(program.FolderProgId);
}

QObject* gfuncGetProgramFolder(QTreeWidgetItem* node) {
  if (!node) return nullptr;
  NodeTag tag = nodeTag(node);
  // A folder node is answered from its tag alone, and so is a root without a program; nothing is
  // created for either.
  if (node->parent() || !tag.program) return tag.folder;
  // The start page and the settings have no folders.
  if (tag.program->FolderProgId.isEmpty()) return nullptr;
  TOV::Program& p = *tag.program;
  // The program already has a root folder. The node's tag may still name an earlier one, for
  // example after a drop followed by a new folder made elsewhere, so it is brought into line
  // before the folder is returned.
  if (!p.Folder.isNothing()) {
    if (tag.folder != p.Folder.get()) {
      tag.owner = p.Folder;
      tag.folder = p.Folder.get();
      setNodeTag(node, tag);
    }
    return p.Folder.get();
  }
  try {
    const TOV::Obj root = gfuncNewProgramFolder(*tag.program);
    tag.owner = root;
    tag.folder = root.get();
    setNodeTag(node, tag);
    return root.get();
  } catch (const com::Error& e) {
    // A failure is logged and becomes null, which gprocPopulateFolderNodes treats as a node
    // without sub-folders. The program's Folder is still unset at this point, so the next request
    // tries again.
    gprocWriteLog(QStringLiteral("gfuncGetProgramFolder %1: %2").arg(tag.program->Name, e.description()));
    return nullptr;
  }
}

// Gives up the program's own reference only. A root node's tag goes on holding the old folder
// until gfuncGetProgramFolder next runs for that node and replaces it.
void gprocDropProgramFolder(TOV::Program& program) { program.Folder = TOV::Obj(); }

TOV::Obj gfuncNewRootFolder(const QString& folderProgId) {
  // The object has to exist before it can be asked for its Objects member. A class name ending in
  // "Folders" whose object lacks that member loses its last letter, and a "Folder" object is
  // returned instead. A name without the final "s" is kept even if the member is missing.
  TOV::Obj root = TOV::Obj::create(folderProgId);
  // The program's folder class may be named by its collection ("...Folders"); the root is
  // then an object of the module's Folder class.
  if (!com::has(root.get(), members::folder::Objects) && folderProgId.endsWith(QLatin1Char('s')))
    root = TOV::Obj::create(folderProgId.chopped(1));
  return root;
}

TOV::Obj gfuncNewProgramFolder(TOV::Program& p) {
  TOV::Obj root = gfuncNewRootFolder(p.FolderProgId);
  root.put(members::folder::Name, p.Name);
  QObject* objects = com::toObject(root.get(members::folder::Objects));
  // The objects are set up only if the folder has an Objects collection and the program has its
  // Application; otherwise the root folder is stored without this step.
  if (objects && !p.Application.isNothing()) com::call(objects, members::collection::View, {com::fromObject(p.Application.get())});
  // Stored last, after the calls that can raise, so a failed attempt leaves the program's previous
  // Folder value untouched.
  p.Folder = root;
  return root;
}

std::int32_t folderPermission(std::uint8_t programId, std::int32_t folder, std::int32_t parentPermission) {
  try {
    namespace Permission = members::TOVCPermission::Permission;
    TOV::Obj p = TOV::Obj::create(QLatin1String(Permission::kProgId));
    p.put(Permission::ConnectionString, TOV::logOn().ConnectionString);
    p.put(Permission::CurrentUser, TOV::logOn().CurrentUser);
    p.put(Permission::ProgramFolder, programId);
    p.put(Permission::Folder, folder);
    // The level held on the parent folder goes in as the argument, so the component can take it
    // into account. When filling a tree it comes from the node being filled.
    return com::toLong(p.call(Permission::GetPermission, {parentPermission}));
  } catch (const com::Error& e) {
    GFUNC::gprocLogUnlessMissing(QStringLiteral("folderPermission"), e);
    // Level 0 lies below the limit of 1 in gprocPopulateFolderNodes, so a folder whose permission
    // cannot be read is left out of the tree.
    return 0;
  }
}

namespace {

// The folder numbers of the node and its ancestors, which a child may not repeat.
QSet<std::int32_t> seenOnPath(QTreeWidgetItem* node) {
  // The root is skipped because it stands for a program, not a numbered folder. For root > 4 > 9,
  // filling node 9 gives {9, 4}; a row numbered 4 below it is then dropped, where it could
  // otherwise be expanded round and round.
  QSet<std::int32_t> seen;
  for (QTreeWidgetItem* n = node; n; n = n->parent())
    if (n->parent()) seen.insert(GOBJECTS::gfuncNodeKeyNumber(nodeKey(n)));
  return seen;
}

// The constructor appends the item to the node, which then owns it. The placeholder goes away with
// the other children at the next filling.
void addPlaceholder(QTreeWidgetItem* node) { new QTreeWidgetItem(node, QStringList{QString()}); }

}  // namespace

// A folders collection of the folder's children for one filling of a node, made apart from the
// folder's own (which another filling would empty under the nodes that show its folders); the
// folder's own when the program names no folders class.
TOV::Obj childFolders(std::uint8_t programId, QObject* folder) {
  const auto program = gfuncFindProgram(programId);
  if (program && program->FolderProgId.endsWith(QLatin1String("Folders"))) {
    TOV::Obj folders = TOV::Obj::create(program->FolderProgId);
    // The new collection is tied to the parent by its number, so its View lists that folder's
    // children without touching the parent's own collection.
    folders.put(members::folders::Folder, com::get(folder, members::folder::SeqNumber));
    return folders;
  }
  TOV::Obj parent = TOV::Obj::borrowed(folder);
  return parent.owned(parent.get(members::folder::Folders));
}

void gprocPopulateFolderNodes(QTreeWidget* tree, QTreeWidgetItem* node, std::uint8_t programId,
                              std::int32_t parentPermission, int mode, QObject* folder) {
  Q_UNUSED(tree);
  if (!node) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Override cursors form a stack, so each set needs one restore. The guard does this on every way
  // out, including the early returns below.
  const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
  if (!folder) folder = gfuncGetProgramFolder(node);
  // Runs before the test for a folder, so a node without one ends up empty and can no longer be
  // expanded. Pointers to the old children are invalid from here on; NodeRef exists for code that
  // must outlive this step.
  qDeleteAll(node->takeChildren());
  if (!folder) return;
  TOV::Obj owner;
  ado::Recordset rs;
  try {
    owner = childFolders(programId, folder);
    if (owner.isNothing()) return;
    rs = owner.call(members::folders::View).value<ado::Recordset>();
  } catch (const com::Error& e) {
    gprocWriteLog(QStringLiteral("gprocPopulateFolderNodes: ") + e.description());
    return;
  }
  // A plain pointer into `owner`, valid because `owner` lives to the end of the function. After
  // that the copies of `owner` in the children's tags keep the collection and its folders alive.
  QObject* folders = owner.get();
  const QSet<std::int32_t> seen = seenOnPath(node);
  // A recordset that is not open yields no rows. The advance sits in the loop header so that
  // `continue`, and a row whose error is caught below, still move on to the next record.
  for (; rs.isOpen() && !rs.Eof(); rs.MoveNext()) {
    try {
      const std::int32_t seq = com::longOf(rs.value(QStringLiteral("SeqNumber")));
      if (seen.contains(seq)) continue;
      // Only mode 0 asks for the user's level, with one permission call per row. In other modes
      // the level stays 0 and no folder is left out for it.
      const std::int32_t level = mode == 0 ? folderPermission(programId, seq, parentPermission) : 0;
      if (mode == 0 && level < 1) continue;
      QObject* child = com::toObject(com::call(folders, members::folders::Find, {seq}));
      if (!child) continue;
      com::put(child, members::folder::ProgramFolder, programId);
      auto* item = new QTreeWidgetItem(node, QStringList{com::textOf(rs.value(QStringLiteral("Name")))});
      // In mode 0 the key packs program, level and number together. gprocExpandFolderNode later
      // reads the first two back from it, so the level found here becomes the parent level one
      // step further down.
      item->setData(0, kKeyRole, mode == -1 ? GOBJECTS::gfuncFolderKey(seq) : gfuncNodeKey(programId, level, seq));
      setNodeTag(item, NodeTag{nullptr, owner, child});
      // Has its own handler so that a folder class without an image still gets its placeholder;
      // the outer handler would skip the rest of the row.
      try {
        item->setData(0, Qt::UserRole + 2, com::longOf(com::get(child, members::folder::Image)));
      } catch (const com::Error& e) {
        GFUNC::gprocLogUnlessMissing(QStringLiteral("gprocPopulateFolderNodes"), e);
      }
      // A news folder shows its unread news in bold.
      if (programId == 27) GPROC::gprocShowUnreadNews(item, child, programId);
      addPlaceholder(item);
    } catch (const com::Error& e) {
      gprocWriteLog(QStringLiteral("gprocPopulateFolderNodes: ") + e.description());
    }
  }
}

void gprocExpandFolderNode(QTreeWidget* tree, QTreeWidgetItem* node) {
  // The key supplies both the program and the parent level, so this suits folder nodes whose keys
  // were built in mode 0. A null node gives an empty key, and the filling then returns at once.
  const QString key = nodeKey(node);
  gprocPopulateFolderNodes(tree, node, gfuncNodeKeyProgramId(key), gfuncNodeKeyPermission(key), 0);
}

void gprocRefillNode(QTreeWidget* tree, QTreeWidgetItem* node) {
  if (!node) return;
  // A folder node is refilled from its key, a root from the program in its tag. A root without a
  // program keeps its children and only has their pictures set again.
  if (node->parent()) {
    gprocExpandFolderNode(tree, node);
  } else if (const auto p = nodeTag(node).program) {
    gprocPopulateFolderNodes(tree, node, p->ProgramId, p->Permissions, 0);
  }
  // The filling stores just the image number, so the pictures are set here afterwards. A child
  // without a stored number uses picture 0.
  for (int i = 0; i < node->childCount(); ++i)
    node->child(i)->setIcon(0, QIcon(gfuncImageListPicture(node->child(i)->data(0, Qt::UserRole + 2).toInt(), true)));
}

}  // namespace GFUNC

namespace GPROC {

void gprocAddFavoriteFolder(std::uint8_t module, QObject* folder, QTreeWidgetItem* node) {
  if (!folder) return;
  const std::int32_t number = com::longOf(com::get(folder, members::folder::SeqNumber));
  ado::Connection c(TOV::logOn().ConnectionString);
  const ado::Params key{TOV::logOn().CurrentUser, number, module};
  // A favourite that already exists ends the call, so adding the same folder twice leaves one row
  // and keeps its first icon. The order of the values in `key` must follow the question marks.
  if (com::longOf(c.ExecuteScalar(
          QStringLiteral("SELECT COUNT(*) FROM TOVMyFavoriteFolders WHERE TOVUser = ? AND Folder = ? AND ProgramId = ?"), key)) > 0)
    return;
  // The module's node shows its program's icon; a folder node keeps its image in its data.
  QTreeWidgetItem* root = GFUNC::gfuncRootNode(node);
  // A null node gives a null root and an empty tag, so the icon stays 0 unless the switch below
  // sets one.
  int icon = root ? root->data(0, Qt::UserRole + 2).toInt() : 0;
  if (const auto program = GFUNC::nodeTag(root).program) icon = program->Icon;
  std::int32_t folderType = 0;
  try {
    folderType = com::longOf(com::get(folder, members::TOVCDocument::Folder::FolderType));
  } catch (const com::Error& e) {
    // The folders of most modules have no folder type.
    GFUNC::gprocLogUnlessMissing(QStringLiteral("gprocAddFavoriteFolder"), e);
  }
  // Type 1 replaces the icon in the four listed modules only: in module 17 the row stores 162
  // instead of the program's icon. Any other module, or a type that could not be read and stayed
  // 0, keeps the icon found above.
  if (folderType == 1) {
    switch (module) {
      case 17: icon = 162; break;
      case 19: icon = 164; break;
      case 20: icon = 165; break;
      case 21: icon = 163; break;
      default: break;
    }
  }
  c.Execute(QStringLiteral("INSERT INTO TOVMyFavoriteFolders (TOVUser, Folder, ProgramId, Icon) VALUES (?, ?, ?, ?)"),
            {TOV::logOn().CurrentUser, number, module, icon});
}

}  // namespace GPROC
