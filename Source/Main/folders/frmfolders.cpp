// The folder panel: the group's folder tree and the favourites tree.
#include "Source/Main/folders/frmfolders.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScopeGuard>
#include <QSplitter>
#include <QVBoxLayout>

#include "Source/Main/core/errorguard.h"
#include "Source/Main/core/gfunc.h"
#include "Source/Main/core/globals.h"
#include "Source/Main/core/gobjects.h"
#include "Source/Main/core/iconstore.h"
#include "Source/Main/folders/navtree.h"
#include "Source/Main/lists/listpage.h"
#include "client/common/members/TOVCDocument/Folder.h"
#include "client/common/members/template.h"
#include "platform/ado/recordset.h"
#include "platform/com/dispatch.h"
#include "platform/com/error.h"
#include "platform/com/variant.h"

namespace {

QTreeWidget* makeTree(const QString& name, QWidget* parent) {
  auto* t = new QTreeWidget(parent);
  t->setObjectName(name);
  t->setHeaderHidden(true);
  t->setIconSize(QSize(16, 16));
  t->setFrameShape(QFrame::NoFrame);
  // The trees take no drops: a dragged grid row ("Object<n>") is refused like any other.
  t->setAcceptDrops(false);
  return t;
}

QIcon smallIcon(int n) { return QIcon(IconStore::instance().pictureOrBuiltIn(n, true)); }

}  // namespace

frmFolders::frmFolders(QWidget* parent)
    : QWidget(parent), tvwMain_(makeTree(QStringLiteral("tvwMain"), this)),
      tvwFavorites_(makeTree(QStringLiteral("tvwFavorites"), this)) {
  setObjectName(QStringLiteral("frmFolders"));
  auto* split = new QSplitter(Qt::Vertical, this);
  split->addWidget(tvwFavorites_);
  split->addWidget(tvwMain_);
  split->setStretchFactor(0, 1);
  split->setStretchFactor(1, 4);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(split);
  connect(tvwMain_, &QTreeWidget::itemExpanded, this, &frmFolders::expand);
  connect(tvwMain_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* n) { tvwMain_NodeClick(n); });
  connect(tvwFavorites_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* n) { tvwFavorites_NodeClick(n); });
}

void frmFolders::paintEvent(QPaintEvent* e) {
  QWidget::paintEvent(e);
  if (built_) return;
  buildTrees();
  tvwMain_->setFocus();
}

void frmFolders::buildTrees() {
  built_ = true;
  tvwMain_->clear();
  roots_.clear();
  if (group_) {
    for (const auto& p : group_->Programs()) {
      if (!p) continue;
      auto* root = new QTreeWidgetItem(tvwMain_, QStringList{p->Name});
      root->setIcon(0, smallIcon(p->Icon));
      root->setData(0, GFUNC::kKeyRole, GFUNC::gfuncNodeKey(p->ProgramId, p->Permissions, 0));
      GFUNC::setNodeTag(root, GFUNC::NodeTag{p, {}, nullptr});
      if (p->ProgramType == 2 && GFUNC::gfuncProgramAvailable(*p)) new QTreeWidgetItem(root, QStringList{QString()});
      roots_.insert(p->ProgramId, root);
    }
  }
  mprocInitializeFavoritesTreeView();
}

// A root is filled with the program's own level as parent level, a folder from its key.
void frmFolders::expand(QTreeWidgetItem* node) {
  if (!node) return;
  if (node->parent()) {
    GFUNC::gprocExpandFolderNode(tvwMain_, node);
  } else if (const auto p = GFUNC::nodeTag(node).program) {
    GFUNC::gprocPopulateFolderNodes(tvwMain_, node, p->ProgramId, p->Permissions, 0);
  }
  for (int i = 0; i < node->childCount(); ++i) node->child(i)->setIcon(0, smallIcon(node->child(i)->data(0, Qt::UserRole + 2).toInt()));
}

void frmFolders::tvwMain_NodeClick(QTreeWidgetItem* node) { nodeClick(node, false); }
void frmFolders::tvwFavorites_NodeClick(QTreeWidgetItem* node) { nodeClick(node, true); }

void frmFolders::nodeClick(QTreeWidgetItem* node, bool favourites) {
  if (!node) return;
  favoritesActive_ = favourites;
  const auto program = favourites ? GFUNC::gfuncNodeProgram(node)
                                  : (GFUNC::gfuncNodeRootProgram(node) ? GFUNC::gfuncNodeRootProgram(node)
                                                                       : GFUNC::gfuncNodeProgram(node));
  // A node of the main tree switches the main window to its program first (nothing changes
  // for another folder of the program shown).
  if (program && !favourites && main_) main_->mprocModuleNodeClick(program->ProgramId, node->text(0));
  if (list_) list_->openNode(node, program);
  mprocUpdateFolderTools(node);
}

void frmFolders::mprocNodeClick(QTreeWidgetItem* node) {
  if (!favoritesActive_) tvwMain_NodeClick(node);
}

void frmFolders::mprocExpand(QTreeWidgetItem* node) {
  if (favoritesActive_ || !node) return;
  node->setExpanded(true);
  expand(node);
}

void frmFolders::SetFormFocus(QTreeWidgetItem* node) {
  QTreeWidget* tree = TreeViewControl();
  if (tree->topLevelItemCount() == 0) return;
  if (!node) node = tree->topLevelItem(0);
  tree->setCurrentItem(node);
  nodeClick(node, tree == tvwFavorites_);
}

// A program's node offers the program's tools, a folder's node (also a favourite) the folder
// tools, each read against the node's folder.
void frmFolders::mprocUpdateFolderTools(QTreeWidgetItem* node) {
  const bool module = node && !node->parent() && !favoritesActive_;
  if (const auto program = node ? GFUNC::gfuncNodeProgram(node) : nullptr) {
    // A program's node is read without its root folder, which would list the whole module.
    QObject* folder = module ? nullptr : GFUNC::nodeTag(node).folder;
    // A folder that lacks a property a listed tool reads leaves the tools as far as they got.
    try {
      if (main_) main_->mprocSetToolStates(module ? program->AppTools : program->FolderTools, false, folder, false);
    } catch (const com::Error& e) {
      GFUNC::gprocReportError(QStringLiteral("mprocUpdateFolderTools"), e, false);
    }
  }
  if (main_) main_->mprocDisplayPermission(module);
}

void frmFolders::mprocInitializeFavoritesTreeView() {
  tvwFavorites_->clear();
  tvwFavorites_->hide();
  if (TOV::G.ConnectionString.isEmpty()) return;
  try {
    ado::Recordset rs;
    rs.setCursorLocation(ado::adUseClient);
    rs.Open(QStringLiteral("SELECT Folder, ProgramId, Icon FROM TOVMyFavoriteFolders WHERE TOVUser = ? ORDER BY Folder"),
            TOV::G.ConnectionString, ado::adOpenStatic, ado::adLockReadOnly, {TOV::G.CurrentUser});
    for (; !rs.Eof(); rs.MoveNext()) {
      const auto programId = static_cast<std::uint8_t>(com::longOf(rs.value(QStringLiteral("ProgramId"))));
      const std::int32_t seq = com::longOf(rs.value(QStringLiteral("Folder")));
      QTreeWidgetItem* root = roots_.value(programId);
      const auto program = GFUNC::gfuncFindProgram(programId);
      if (!root || !program) continue;
      QObject* rootFolder = GFUNC::gfuncGetProgramFolder(root);
      QObject* folders = rootFolder ? com::toObject(com::get(rootFolder, members::folder::Folders)) : nullptr;
      QObject* folder = folders ? com::toObject(com::call(folders, members::folders::FindFolder, {seq})) : nullptr;
      if (!folder) continue;
      const std::int32_t level = GFUNC::folderPermission(programId, seq, program->Permissions);
      if (level < 1) continue;
      auto* item = new QTreeWidgetItem(tvwFavorites_, QStringList{com::textOf(com::get(folder, members::folder::Name))});
      item->setIcon(0, smallIcon(com::longOf(rs.value(QStringLiteral("Icon")))));
      item->setData(0, GFUNC::kKeyRole, GFUNC::gfuncNodeKey(programId, level, seq));
      // The folder belongs to the root folder's collection, which the root's tag keeps alive.
      GFUNC::setNodeTag(item, GFUNC::NodeTag{nullptr, GFUNC::nodeTag(root).owner, folder});
    }
  } catch (const com::Error& e) {
    GFUNC::gprocLogUnlessMissing(QStringLiteral("mprocInitializeFavoritesTreeView"), e);
  }
  // The favourites tree takes room only when the user has favourites.
  tvwFavorites_->setVisible(tvwFavorites_->topLevelItemCount() > 0);
}

// The new folder is named "New folder" (the component numbers it apart from its siblings) and
// saved at once; the user then types its name into the label. A refusal is shown and logged,
// and the tree stays as it was.
void frmFolders::mprocAddFolder(int bRegistrationFolder) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
  QTreeWidgetItem* node = TreeViewControl()->currentItem();
  if (!node) {
    GFUNC::gfuncMessageBox(GFUNC::gfuncGetText(423), GFUNC::Ok, {}, GFUNC::Error);
    return;
  }
  const GFUNC::NodeRef parentRef(node);
  std::int32_t seq = 0;
  try {
    QObject* parent = GFUNC::gfuncGetProgramFolder(node);
    if (!parent) throw com::Error(5, GFUNC::gfuncGetText(423));
    // The tag keeps the parent folder alive while the new one is made and saved.
    const GFUNC::NodeTag keep = GFUNC::nodeTag(node);
    QObject* folders = com::toObject(com::get(parent, members::folder::Folders));
    QObject* added =
        folders ? com::toObject(com::call(folders, members::most::folders::Add, {GFUNC::gfuncGetText(792)})) : nullptr;
    if (!added) throw com::Error(5, GFUNC::gfuncGetText(423));
    if (bRegistrationFolder != 0) com::put(added, members::TOVCDocument::Folder::FolderType, bRegistrationFolder);
    com::call(added, members::most::folder::Save);
    seq = com::longOf(com::get(added, members::folder::SeqNumber));
  } catch (const com::Error& e) {
    GFUNC::gprocWriteLog(QStringLiteral("mprocAddFolder: ") + e.description());
    GFUNC::gfuncMessageBox(e.description(), GFUNC::Ok, {}, GFUNC::Error);
    return;
  }
  if (list_) list_->mprocRefreshRoot();
  // With the favourites tree active the folder tree shows the new folder when it is next opened.
  node = parentRef.get();
  if (favoritesActive_ || !node) return;
  node->setExpanded(true);
  expand(node);
  for (int i = 0; i < node->childCount(); ++i) {
    QTreeWidgetItem* child = node->child(i);
    if (GOBJECTS::gfuncNodeKeyNumber(GFUNC::nodeKey(child)) != seq) continue;
    tvwMain_->setCurrentItem(child);
    tvwMain_->scrollToItem(child);
    tvwMain_NodeClick(child);
    // The new folder's label is edited in place at once, as a rename.
    if (main_) GFUNC::gfuncRunCommand(QStringLiteral("mprocRename"), [this] { main_->mprocRename(); });
    return;
  }
}

void frmFolders::keyPressEvent(QKeyEvent* e) {
  if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && (e->modifiers() & Qt::AltModifier)) {
    if (main_) main_->mprocRunTool(QStringLiteral("Properties"));
    return;
  }
  QWidget::keyPressEvent(e);
}

void frmFolders::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  if (list_) {
    list_->mprocResizeWidths();
    list_->mprocResizeHeights();
  }
}
