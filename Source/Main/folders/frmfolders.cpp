// The folder panel: the group's folder tree and the favourites tree.
#include "Source/Main/folders/frmfolders.h"

#include <QAction>
#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QScopeGuard>
#include <QSet>
#include <QTextDocument>
#include <QToolTip>
#include <QVBoxLayout>

#include "Source/Main/core/errorguard.h"
#include "Source/Main/core/gfunc.h"
#include "Source/Main/core/globals.h"
#include "Source/Main/core/gobjects.h"
#include "Source/Main/core/helpers.h"
#include "Source/Main/core/tov.h"
#include "Source/Main/dialogs/uiprocs.h"
#include "Source/Main/core/gproc.h"
#include "Source/Main/commandbar/commandbar.h"
#include "Source/Main/folders/frmallfoldersview.h"
#include "Source/Main/folders/noderules.h"
#include "client/common/members/TOVCProperty/TOVProperties.h"
#include "client/common/members/TOVCProperty/TOVProperty.h"
#include "Source/Main/folders/navtree.h"
#include "Source/Main/folders/folderlist.h"
#include "client/common/members/TOVCDocument/Folder.h"
#include "client/common/members/template.h"
#include "platform/ado/recordset.h"
#include "platform/com/dispatch.h"
#include "platform/com/error.h"
#include "platform/com/variant.h"

namespace Bag = members::TOVCProperty::TOVProperties;

namespace {

// Positions are given in twips, 15 to a pixel.
constexpr int px(int twips) { return twips / 15; }

// The folder tree: its drags and drops are the panel's.
class FolderTree : public QTreeWidget {
 public:
  FolderTree(frmFolders* panel, QWidget* parent) : QTreeWidget(parent), panel_(panel) {}

 protected:
  void startDrag(Qt::DropActions) override {
    QMimeData* data = panel_->OLEStartDrag(currentItem());
    if (!data) return;
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    drag->exec(Qt::MoveAction);
  }
  void dragEnterEvent(QDragEnterEvent* e) override { judge(e, e->position().toPoint()); }
  void dragMoveEvent(QDragMoveEvent* e) override { judge(e, e->position().toPoint()); }
  void dragLeaveEvent(QDragLeaveEvent* e) override {
    highlight(nullptr);
    QTreeWidget::dragLeaveEvent(e);
  }
  void dropEvent(QDropEvent* e) override {
    // Nothing is dropped where the target was not shown as accepting.
    QTreeWidgetItem* target = itemAt(e->position().toPoint());
    if (target && highlighted_.refersTo(target)) panel_->OLEDragDrop(e->mimeData(), target);
    highlight(nullptr);
    // The move is done here: the source deletes nothing.
    e->setDropAction(Qt::IgnoreAction);
    e->accept();
  }

 private:
  void judge(QDropEvent* e, const QPoint& at) {
    QTreeWidgetItem* target = itemAt(at);
    const bool accepted = panel_->OLEDragOver(e->mimeData(), target);
    highlight(accepted ? target : nullptr);
    if (accepted) {
      e->setDropAction(Qt::MoveAction);
      e->accept();
    } else {
      e->ignore();
    }
  }
  // The drop target is shown in the selection colour.
  void highlight(QTreeWidgetItem* node) {
    if (highlighted_.refersTo(node)) return;
    const QSignalBlocker quiet(this);  // a colour is no change of the folder
    if (QTreeWidgetItem* old = highlighted_.get()) old->setData(0, Qt::BackgroundRole, QVariant());
    highlighted_ = node;
    if (node) node->setBackground(0, palette().highlight());
    viewport()->update();
  }
  frmFolders* panel_;
  GFUNC::NodeRef highlighted_;
};

// A header of the panel: bold text on the command bar's colour, after an offset.
class FolderHeader : public QWidget {
 public:
  FolderHeader(const QString& name, int text, int offsetTwips, QWidget* parent)
      : QWidget(parent), text_(GFUNC::gfuncGetText(text)), offset_(offsetTwips) {
    setObjectName(name);
    setFixedHeight(22);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Button));
    QFont f = font();
    f.setBold(true);
    f.setPointSize(9);
    f.setWeight(QFont::DemiBold);
    p.setFont(f);
    // The classic navigation style draws its headers in black.
    p.setPen(TOV::installation().NavigationStyle != 0 ? QColor(Qt::black) : QColor(21, 66, 139));
    p.drawText(rect().adjusted(px(100 + offset_), 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text_);
  }

 private:
  QString text_;
  int offset_;
};

void setUpTree(QTreeWidget* t, const QString& name, bool lines) {
  t->setObjectName(name);
  GPROC::gprocInitTreeView(t);
  t->setHeaderHidden(true);
  t->setFrameShape(QFrame::NoFrame);
  t->setIndentation(px(300));
  t->setRootIsDecorated(lines);
  t->setMouseTracking(true);
  t->setContextMenuPolicy(Qt::CustomContextMenu);
  t->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

QIcon smallIcon(int n) { return QIcon(GFUNC::gfuncImageListPicture(n, true)); }

// The folder's FolderType; a folder without one counts as a document folder.
std::int32_t folderType(QObject* folder) {
  if (!folder) return 0;
  try {
    return com::longOf(com::get(folder, members::TOVCDocument::Folder::FolderType));
  } catch (const com::Error& e) {
    GFUNC::gprocLogUnlessMissing(QStringLiteral("folderType"), e);
    return 0;
  }
}

// The user's level for a folder as the folder tree reaches it: read level by level from the
// module's down, so that a folder below one the user may not see stays hidden.
std::int32_t pathPermission(std::uint8_t programId, QObject* folders, std::int32_t seq, std::int32_t moduleLevel) {
  QList<std::int32_t> path;
  QSet<std::int32_t> seen;
  for (std::int32_t n = seq; n > 0 && !seen.contains(n);) {
    seen.insert(n);
    path.prepend(n);
    QObject* f = com::toObject(com::call(folders, members::folders::FindFolder, {n}));
    if (!f) return 0;
    n = com::longOf(com::get(f, members::folder::Folder));
  }
  std::int32_t level = moduleLevel;
  for (const std::int32_t n : path) {
    level = GFUNC::folderPermission(programId, n, level);
    if (level < 1) return 0;
  }
  return level;
}

// A program the user has no rights to is left out. The start page and the settings page
// without pages of its own hold no data and have no rights of their own: they stay.
bool shown(const TOV::Program& p) {
  if (p.Permissions != 0) return true;
  return p.ProgramType == 3 || (p.ProgramType == 9 && GFUNC::settingsNodes(p.ProgramId).empty());
}

bool isAncestor(const QTreeWidgetItem* ancestor, const QTreeWidgetItem* node) {
  for (const QTreeWidgetItem* n = node; n; n = n->parent())
    if (n == ancestor) return true;
  return false;
}

}  // namespace

bool gbFavoritesActive = false;

frmFolders::frmFolders(QWidget* parent)
    : QWidget(parent), tvwMain_(new FolderTree(this, this)), tvwFavorites_(new QTreeWidget(this)),
      picFolderFavorites_(new FolderHeader(QStringLiteral("picFolderFavorites"), 1437, 150, this)),
      picFolderHeader_(new FolderHeader(QStringLiteral("picFolderHeader"), 416, 0, this)),
      imgExpand_(new QLabel(picFolderFavorites_)), frNoRecords_(new QFrame(this)),
      lblNoRecords_(new QLabel(frNoRecords_)), lblAddFolder_(new QLabel(frNoRecords_)), lnSeparator_(new QFrame(this)) {
  setObjectName(QStringLiteral("frmFolders"));
  gbFavoritesActive = false;
  setUpTree(tvwMain_, QStringLiteral("tvwMain"), true);
  setUpTree(tvwFavorites_, QStringLiteral("tvwFavorites"), false);
  tvwMain_->setDragEnabled(true);
  tvwMain_->setAcceptDrops(true);
  tvwMain_->viewport()->setAcceptDrops(true);
  tvwMain_->setDragDropMode(QAbstractItemView::DragDrop);
  // Nothing from outside is dropped on the favourites.
  tvwFavorites_->setAcceptDrops(false);
  imgExpand_->setObjectName(QStringLiteral("imgExpand"));
  // The expander sits in the room the favourites header leaves before its text.
  imgExpand_->setScaledContents(true);
  imgExpand_->setGeometry(1, 4, 14, 14);
  imgExpand_->setCursor(Qt::PointingHandCursor);
  imgExpand_->installEventFilter(this);
  frNoRecords_->setObjectName(QStringLiteral("frNoRecords"));
  lblNoRecords_->setObjectName(QStringLiteral("lblNoRecords"));
  lblAddFolder_->setObjectName(QStringLiteral("lblAddFolder"));
  QFont link = lblAddFolder_->font();
  link.setUnderline(true);
  lblAddFolder_->setFont(link);
  lblAddFolder_->setStyleSheet(QStringLiteral("color: #0000ee"));
  lblAddFolder_->setCursor(Qt::PointingHandCursor);
  lblAddFolder_->installEventFilter(this);
  auto* note = new QVBoxLayout(frNoRecords_);
  note->addWidget(lblNoRecords_);
  note->addWidget(lblAddFolder_);
  note->addStretch();
  frNoRecords_->hide();
  lnSeparator_->setObjectName(QStringLiteral("lnSeparator"));
  lnSeparator_->setFrameShape(QFrame::HLine);
  lnSeparator_->setFrameShadow(QFrame::Sunken);
  tvwMain_->viewport()->installEventFilter(this);
  tvwFavorites_->viewport()->installEventFilter(this);
  connect(tvwMain_, &QTreeWidget::itemExpanded, this, &frmFolders::tvwMain_Expand);
  connect(tvwMain_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* n) { tvwMain_NodeClick(n); });
  connect(tvwFavorites_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* n) { tvwFavorites_NodeClick(n); });
  for (QTreeWidget* tree : {static_cast<QTreeWidget*>(tvwMain_), tvwFavorites_})
    connect(tree, &QWidget::customContextMenuRequested, this,
            [this, tree](const QPoint& at) { mprocShowFolderPopup(tree, tree->viewport()->mapToGlobal(at)); });
}

void frmFolders::paintEvent(QPaintEvent* e) {
  QWidget::paintEvent(e);
  if (built_) return;
  mprocInitializeTreeView();
  mprocInitializeFavoritesTreeView();
  paintHeaders();
  ResizeContents();
  SetFormFocus();
  tvwMain_->setFocus();
}

void frmFolders::paintHeaders() {
  imgExpand_->setPixmap(GFUNC::gfuncImageListPicture(TOV::userSettings().FavoritesExpanded ? 161 : 160, true));
  picFolderFavorites_->update();
  picFolderHeader_->update();
}

void frmFolders::mprocInitializeTreeView() {
  built_ = true;
  gbFavoritesActive = false;
  tvwMain_->clear();
  roots_.clear();
  if (!group_) return;
  try {
    for (const auto& p : group_->Programs())
      if (p && shown(*p)) addRoot(p);
  } catch (const com::Error& e) {
    // The nodes added so far stay.
    GFUNC::gfuncMessageBox(e.description(), GFUNC::Ok, {}, GFUNC::Error);
  }
}

// A program's root: the settings pages of a settings program, else its first folder level.
void frmFolders::addRoot(const std::shared_ptr<TOV::Program>& p) {
  auto* root = new QTreeWidgetItem(tvwMain_, QStringList{p->Name});
  root->setIcon(0, smallIcon(p->Icon));
  root->setData(0, GFUNC::kKeyRole, GFUNC::gfuncNodeKey(p->ProgramId, p->Permissions, 0));
  GFUNC::setNodeTag(root, GFUNC::NodeTag{p, {}, nullptr});
  roots_.insert(p->ProgramId, root);
  if (p->ProgramType == 9) {
    addSettingsNodes(root);
    root->setExpanded(true);
    return;
  }
  // A program whose component is not part of the installation has no folders to show.
  if (!GFUNC::gfuncProgramAvailable(*p)) return;
  new QTreeWidgetItem(root, QStringList{QString()});
  tvwMain_Expand(root);
  // A root without folders yet keeps its sign, so that it can be opened once another program
  // made one (registration folders are made among the drafts).
  if (root->childCount() == 0) root->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
  // The released documents, registrations, fields and handbooks start closed.
  static const QSet<std::uint8_t> closed{19, 20, 21, 22, 50, 60, 70};
  if (!closed.contains(p->ProgramId)) {
    const QSignalBlocker quiet(tvwMain_);  // filled just above
    root->setExpanded(true);
  }
}

void frmFolders::addSettingsNodes(QTreeWidgetItem* root) {
  const GFUNC::NodeTag tag = GFUNC::nodeTag(root);
  if (!tag.program) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
  qDeleteAll(root->takeChildren());
  for (const auto& s : GFUNC::settingsNodes(tag.program->ProgramId)) {
    auto* node = new QTreeWidgetItem(root, QStringList{GFUNC::gfuncGetText(s.text)});
    node->setIcon(0, smallIcon(s.image));
    node->setData(0, GFUNC::kKeyRole, QString::fromLatin1(s.key));
    GFUNC::setNodeTag(node, tag);
  }
}

// Every expansion re-reads the node's children: a settings program its pages, a folder (or a
// program's root, with the program's own level as parent level) its sub-folders.
void frmFolders::tvwMain_Expand(QTreeWidgetItem* node) {
  if (!node) return;
  const auto program = GFUNC::gfuncNodeRootProgram(node);
  if (program && program->ProgramType == 9) {
    addSettingsNodes(GFUNC::gfuncRootNode(node));
    return;
  }
  GFUNC::gprocRefillNode(tvwMain_, node);
}

void frmFolders::tvwMain_NodeClick(QTreeWidgetItem* node) { nodeClick(node, false); }
void frmFolders::tvwFavorites_NodeClick(QTreeWidgetItem* node) { nodeClick(node, true); }

void frmFolders::nodeClick(QTreeWidgetItem* node, bool favourites) {
  if (!node) return;
  // A settings page with edits not saved is left only when the user says so; staying, the tree
  // shows the page's node again.
  if (main_ && !main_->mbfuncMayLeavePage()) {
    if (QTreeWidgetItem* shown = list_ ? list_->currentNode() : nullptr; shown && shown->treeWidget()) {
      const QSignalBlocker quiet(shown->treeWidget());
      shown->treeWidget()->setCurrentItem(shown);
    }
    return;
  }
  gbFavoritesActive = favourites;
  const auto program = favourites ? GFUNC::gfuncNodeProgram(node)
                                  : (GFUNC::gfuncNodeRootProgram(node) ? GFUNC::gfuncNodeRootProgram(node)
                                                                       : GFUNC::gfuncNodeProgram(node));
  // A node switches the main window to its program first (nothing changes for another folder
  // of the program shown); a favourite of any module too, so that its folder's list shows.
  if (program && main_) main_->mprocModuleNodeClick(program->ProgramId, node->text(0));
  if (list_) list_->openNode(node, program);
  mprocUpdateFolderTools(node);
}

void frmFolders::mprocNodeClick(QTreeWidgetItem* node) {
  if (!gbFavoritesActive) tvwMain_NodeClick(node);
}

void frmFolders::mprocExpand(QTreeWidgetItem* node) {
  if (gbFavoritesActive || !node) return;
  if (node->isExpanded()) tvwMain_Expand(node);
  else node->setExpanded(true);
}

void frmFolders::SetFormFocus(QTreeWidgetItem* node) {
  QTreeWidget* tree = TreeViewControl();
  if (tree->topLevelItemCount() == 0) return;
  if (!node) node = tree->topLevelItem(0);
  tree->setCurrentItem(node);
  nodeClick(node, tree == tvwFavorites_);
}

// A program's node and its settings pages offer the program's tools, a folder's node (also a
// favourite) the folder tools, each read against the node's folder.
void frmFolders::mprocUpdateFolderTools(QTreeWidgetItem* node) {
  const auto tagged = GFUNC::nodeTag(node).program;
  const bool module = node && tagged;
  const auto program = module ? tagged : (node ? GFUNC::gfuncNodeProgram(node) : nullptr);
  if (program) {
    // A program's node is read without its root folder, which would list the whole module.
    QObject* folder = module ? nullptr : GFUNC::nodeTag(node).folder;
    // A folder that lacks a property a listed tool reads leaves the tools as far as they got.
    try {
      if (main_)
        main_->mprocSetToolStates(module ? GFUNC::gfuncNodeAppTools(node) : GFUNC::gfuncNodeFolderTools(node), false,
                                  folder, false);
    } catch (const com::Error& e) {
      GFUNC::gprocReportError(QStringLiteral("mprocUpdateFolderTools"), e, false);
    }
  }
  if (main_) main_->mprocDisplayPermission(module);
}

// One favourite: the folder of any group's program, with the user's own level for it in the
// key. A favourite whose program or folder is gone or not permitted is left out.
void frmFolders::addFavorite(std::uint8_t programId, std::int32_t seq, int icon) {
  const auto program = GFUNC::gfuncFindProgram(programId);
  if (!program || program->Permissions == 0 || !GFUNC::gfuncProgramAvailable(*program)) return;
  const TOV::Obj root = GFUNC::gfuncNewProgramFolder(*program);
  QObject* folders = com::toObject(root.get(members::folder::Folders));
  QObject* folder = folders ? com::toObject(com::call(folders, members::folders::FindFolder, {seq})) : nullptr;
  if (!folder) return;
  const std::int32_t level = pathPermission(programId, folders, seq, program->Permissions);
  if (level < 1) return;
  com::put(folder, members::folder::ProgramFolder, programId);
  auto* item = new QTreeWidgetItem(tvwFavorites_, QStringList{com::textOf(com::get(folder, members::folder::Name))});
  item->setIcon(0, smallIcon(icon));
  item->setData(0, GFUNC::kKeyRole, GFUNC::gfuncNodeKey(programId, level, seq));
  // The folder belongs to the root folder's collection, which the tag keeps alive.
  GFUNC::setNodeTag(item, GFUNC::NodeTag{nullptr, root, folder});
}

void frmFolders::mprocInitializeFavoritesTreeView() {
  tvwFavorites_->clear();
  if (TOV::logOn().ConnectionString.isEmpty()) return;
  bool any = false;
  try {
    ado::Recordset rs;
    rs.setCursorLocation(ado::adUseClient);
    rs.Open(QStringLiteral("SELECT Folder, ProgramId, Icon FROM TOVMyFavoriteFolders WHERE TOVUser = ?"),
            TOV::logOn().ConnectionString, ado::adOpenStatic, ado::adLockReadOnly, {TOV::logOn().CurrentUser});
    for (; !rs.Eof(); rs.MoveNext()) {
      any = true;
      const std::int32_t id = com::longOf(rs.value(QStringLiteral("ProgramId")));
      if (id < 0 || id > 255) continue;
      try {
        addFavorite(static_cast<std::uint8_t>(id), com::longOf(rs.value(QStringLiteral("Folder"))),
                    com::longOf(rs.value(QStringLiteral("Icon"))));
      } catch (const com::Error& e) {
        // A stale row is skipped; the others still show.
        GFUNC::gprocWriteLog(QStringLiteral("mprocInitializeFavoritesTreeView: ") + e.description());
      }
    }
  } catch (const com::Error& e) {
    GFUNC::gprocLogUnlessMissing(QStringLiteral("mprocInitializeFavoritesTreeView"), e);
  }
  setNoRecords(!any);
}

void frmFolders::setNoRecords(bool none) {
  lblNoRecords_->setText(GFUNC::gfuncGetText(1438));
  lblAddFolder_->setText(GFUNC::gfuncGetText(1439));
  frNoRecords_->setVisible(none && TOV::userSettings().FavoritesExpanded);
}

void frmFolders::imgExpand_Click() {
  // The fold changes at once; a failure to store it is only logged.
  try {
    GPROC::gprocSaveUserSettings(5, !TOV::userSettings().FavoritesExpanded);
  } catch (const com::Error& e) {
    GFUNC::gprocWriteLog(QStringLiteral("FavoritesExpanded: ") + e.description());
  }
  if (TOV::userSettings().FavoritesExpanded) mprocInitializeFavoritesTreeView();
  paintHeaders();
  ResizeContents();
}

void frmFolders::lblAddFolder_Click() {
  frmAllFoldersView dialog(this);
  dialog.exec();
  mprocInitializeFavoritesTreeView();
  SetFormFocus();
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
  if (gbFavoritesActive || !node) return;
  if (node->isExpanded()) tvwMain_Expand(node);
  else node->setExpanded(true);
  for (int i = 0; i < node->childCount(); ++i) {
    QTreeWidgetItem* child = node->child(i);
    if (GOBJECTS::gfuncNodeKeyNumber(GFUNC::nodeKey(child)) != seq) continue;
    tvwMain_->setCurrentItem(child);
    tvwMain_->scrollToItem(child);
    tvwMain_NodeClick(child);
    // The new folder's label is edited in place at once, as a rename.
    mprocStartLabelEdit(tvwMain_);
    return;
  }
}

void frmFolders::mprocRename() {
  if (list_ && list_->objectNode()) mprocStartLabelEdit(tvwMain_);
}

bool frmFolders::mprocStartLabelEdit(QTreeWidget* tree) {
  QTreeWidgetItem* node = tree ? tree->currentItem() : nullptr;
  if (!node || !main_ || !main_->isToolEnabled(QStringLiteral("Rename"))) return false;
  // A program's root (in the folder tree) is no folder of its own.
  if (tree == tvwMain_ && (!node->parent() || GFUNC::nodeTag(node).program)) return false;
  const GFUNC::NodeTag tag = GFUNC::nodeTag(node);
  if (!tag.folder) return false;
  const GFUNC::NodeRef ref(node);
  const QString before = node->text(0);
  node->setFlags(node->flags() | Qt::ItemIsEditable);  // itself a change of the item: made first
  auto changed = std::make_shared<QMetaObject::Connection>();
  auto closed = std::make_shared<QMetaObject::Connection>();
  *changed = connect(tree, &QTreeWidget::itemChanged, this, [=, this](QTreeWidgetItem* item, int column) {
    if (!ref.refersTo(item) || column != 0) return;
    disconnect(*changed);
    const QString name = item->text(0);
    if (name == before) return;
    try {
      QObject* bag = com::toObject(com::get(tag.folder, members::folder::TOVProperties));
      QObject* entry = com::toObject(com::call(bag, Bag::Item, {QStringLiteral("Name")}));
      // A name longer than the column is refused as it is, never cut.
      const int room = com::has(entry, members::TOVCProperty::TOVProperty::DefinedSize)
                           ? com::toLong(com::get(entry, members::TOVCProperty::TOVProperty::DefinedSize))
                           : 0;
      if (room > 0 && room < GFUNC::kUnlimitedSize && name.size() > room)
        throw com::Error(1002, GFUNC::tooLongText(GFUNC::gfuncGetText(8), room, static_cast<int>(name.size())));
      com::put(entry, members::TOVCProperty::TOVProperty::Value, name);
      com::call(tag.folder, members::most::folder::Save);
      if (list_) list_->mprocNodeRenamed(item);
      return;
    } catch (const com::Error& e) {
      GFUNC::gprocWriteLog(QStringLiteral("Rename: ") + e.description());
      // The folder keeps its stored name, the node its old label; the user corrects the name.
      try {
        QObject* bag = com::toObject(com::get(tag.folder, members::folder::TOVProperties));
        com::put(com::toObject(com::call(bag, Bag::Item, {QStringLiteral("Name")})), QStringLiteral("Value"), before);
      } catch (const com::Error& undo) {
        // The bag refused the name just as it refuses it now: nothing was changed.
        GFUNC::gprocWriteLog(QStringLiteral("Rename: the stored name was not put back: ") + undo.description());
      }
      {
        const QSignalBlocker quiet(tree);
        item->setText(0, before);
      }
      GFUNC::gfuncMessageBox(e.description(), GFUNC::OkHelp, {}, GFUNC::Error);
      QMetaObject::invokeMethod(this, [this, tree = QPointer<QTreeWidget>(tree), ref] {
        if (!tree || !ref.get()) return;
        tree->setCurrentItem(ref.get());
        mprocStartLabelEdit(tree);
      }, Qt::QueuedConnection);
    }
  });
  *closed = connect(tree->itemDelegate(), &QAbstractItemDelegate::closeEditor, this, [this, changed, closed] {
    disconnect(*closed);
    // An edit left without a change leaves nothing waiting for a later one.
    QMetaObject::invokeMethod(this, [changed] { QObject::disconnect(*changed); }, Qt::QueuedConnection);
  });
  tree->setFocus();
  tree->scrollToItem(node);
  tree->editItem(node, 0);
  return true;
}

void frmFolders::mprocShowFolderPopup(QTreeWidget* tree, const QPoint& globalPos) {
  CommandBar* bar = main_ ? main_->commandBar() : nullptr;
  if (!bar || !list_) return;
  QTreeWidgetItem* current = list_->currentNode();
  const QString band = GFUNC::gfuncNodeFolderPopupMenu(current);
  if (band.isEmpty()) return;
  // The node the commands act on is the one shown selected (the keys may have moved the tree's
  // selection meanwhile).
  if (current && current->treeWidget() == tree && tree->currentItem() != current) {
    const QSignalBlocker quiet(tree);
    tree->setCurrentItem(current);
  }
  try {
    if (QAction* tool = bar->tool(QStringLiteral("AddToRemoveFromFavorites"))) {
      const bool favourites = tree == tvwFavorites_;
      tool->setText(GFUNC::gfuncGetText(favourites ? 899 : 1440));
      tool->setStatusTip(GFUNC::gfuncGetText(favourites ? 1441 : 1440));
    }
    bar->showPopup(band, globalPos);
  } catch (const com::Error& e) {
    GFUNC::gprocWriteLog(QStringLiteral("FolderPopup: ") + e.description());
  }
}

std::optional<QString> frmFolders::mfuncToolTip(const QPoint& viewportPos) const {
  QTreeWidgetItem* node = tvwMain_->itemAt(viewportPos);
  if (!node) return QString();
  const GFUNC::NodeTag tag = GFUNC::nodeTag(node);
  const auto program = GFUNC::gfuncNodeRootProgram(node);
  if (tag.program || !tag.folder || !program || program->ProgramType == 9) return std::nullopt;
  try {
    QObject* bag = com::toObject(com::get(tag.folder, members::folder::TOVProperties));
    if (bag && com::call(bag, Bag::PropertyExists, {QStringLiteral("Description")}).toBool()) {
      QObject* item = com::toObject(com::call(bag, Bag::Item, {QStringLiteral("Description")}));
      if (item) return GFUNC::gfuncFolderToolTip(com::textOf(com::get(item, members::TOVCProperty::TOVProperty::Value)));
    }
  } catch (const com::Error& e) {
    // A folder without a description shows its name.
    GFUNC::gprocLogUnlessMissing(QStringLiteral("ToolTip"), e);
  }
  return node->text(0);
}

QMimeData* frmFolders::OLEStartDrag(QTreeWidgetItem* node) {
  if (!node) return nullptr;
  const auto program = GFUNC::gfuncNodeRootProgram(node);
  dragging_ = program && GFUNC::gfuncFoldersMovable(program->ProgramId);
  auto* data = new QMimeData;
  data->setText(GFUNC::nodeKey(node));
  return data;
}

bool frmFolders::OLEDragOver(const QMimeData* data, QTreeWidgetItem* target) const {
  if (!data || data->hasUrls() || !data->hasText()) return false;
  const QString text = data->text();
  if (text.contains(QLatin1String("Object")) || !target || !dragging_) return false;
  QTreeWidgetItem* dragged = GFUNC::gfuncFindNode(tvwMain_, text);
  if (!dragged || target->treeWidget() != tvwMain_) return false;
  const auto program = GFUNC::gfuncNodeRootProgram(dragged);
  const auto targetProgram = GFUNC::gfuncNodeRootProgram(target);
  if (!program || !targetProgram) return false;
  GFUNC::FolderDrop d;
  d.program = program->ProgramId;
  d.targetProgram = targetProgram->ProgramId;
  d.draggedIsFolder = dragged->parent() != nullptr;
  d.targetIsRoot = target->parent() == nullptr;
  d.targetIsDraggedOrParent = GFUNC::nodeKey(target) == text ||
                              (dragged->parent() && GFUNC::nodeKey(target) == GFUNC::nodeKey(dragged->parent()));
  d.draggedLevel = GFUNC::gfuncNodeKeyPermission(text);
  d.targetLevel = GFUNC::gfuncNodeKeyPermission(GFUNC::nodeKey(target));
  if (d.program == 17) {
    d.draggedType = folderType(GFUNC::nodeTag(dragged).folder);
    d.targetType = folderType(GFUNC::nodeTag(target).folder);
  }
  return GFUNC::gfuncFolderDropAccepted(d);
}

bool frmFolders::OLEDragDrop(const QMimeData* data, QTreeWidgetItem* target) {
  const auto done = qScopeGuard([this] { dragging_ = false; });
  if (!OLEDragOver(data, target)) return false;
  QTreeWidgetItem* dragged = GFUNC::gfuncFindNode(tvwMain_, data->text());
  // A folder cannot become a sub-folder of itself.
  if (!dragged || isAncestor(dragged, target)) return false;
  const GFUNC::NodeTag tag = GFUNC::nodeTag(dragged);
  const GFUNC::NodeRef targetRef(target);
  QObject* folder = tag.folder;
  if (!folder) return false;
  com::Variant old;
  try {
    old = com::get(folder, members::folder::Folder);
    const std::int32_t parent =
        target->parent() ? com::longOf(com::get(GFUNC::nodeTag(target).folder, members::folder::SeqNumber)) : 0;
    com::put(folder, members::folder::Folder, parent);
    com::call(folder, members::most::folder::Save);
  } catch (const com::Error& e) {
    // The node stays where it was, as the folder does in the database.
    try {
      if (old.isValid()) com::put(folder, members::folder::Folder, old);
    } catch (const com::Error& undo) {
      // The folder refused the old parent as well: it was never changed.
      GFUNC::gprocWriteLog(QStringLiteral("OLEDragDrop: the old parent was not put back: ") + undo.description());
    }
    GFUNC::gprocWriteLog(QStringLiteral("OLEDragDrop: ") + e.description());
    GFUNC::gfuncMessageBox(e.description(), GFUNC::Ok, {}, GFUNC::Error);
    return false;
  }
  // Saved: the node leaves its old parent, and the target re-reads its sub-folders.
  // The list page holds nodes by key: it finds the moved node again once the target is read.
  delete dragged;
  if (QTreeWidgetItem* t = targetRef.get()) {
    if (t->isExpanded()) tvwMain_Expand(t);
    else t->setExpanded(true);
  }
  return true;
}

void frmFolders::keyPressEvent(QKeyEvent* e) {
  if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && e->modifiers() == Qt::AltModifier) {
    if (main_) main_->mprocRunTool(QStringLiteral("Properties"));
    return;
  }
  QWidget::keyPressEvent(e);
}

bool frmFolders::eventFilter(QObject* watched, QEvent* e) {
  if (watched == tvwMain_->viewport() && e->type() == QEvent::ToolTip) {
    const QPoint at = static_cast<QHelpEvent*>(e)->pos();
    if (const auto tip = mfuncToolTip(at)) {
      if (tip->isEmpty()) QToolTip::hideText();
      // Shown as plain text: markup in a description stays as typed.
      else QToolTip::showText(static_cast<QHelpEvent*>(e)->globalPos(), Qt::convertFromPlainText(*tip), tvwMain_);
    }
    return true;
  }
  // The right button never moves the selection: the folder menu acts on the current node, which
  // stays the one shown selected while the menu is up.
  const bool press = e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick ||
                     e->type() == QEvent::MouseButtonRelease;
  if (press && static_cast<QMouseEvent*>(e)->button() == Qt::RightButton &&
      (watched == tvwMain_->viewport() || watched == tvwFavorites_->viewport()))
    return true;
  if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
    if (watched == imgExpand_) {
      imgExpand_Click();
      return true;
    }
    if (watched == lblAddFolder_) {
      lblAddFolder_Click();
      return true;
    }
  }
  return QWidget::eventFilter(watched, e);
}

void frmFolders::ResizeContents() {
  const int h = picFolderFavorites_->height();
  const int w = width();
  picFolderFavorites_->setGeometry(0, 0, w, h);
  int favourites = 0;
  if (TOV::userSettings().FavoritesExpanded) {
    favourites = px(1000);
    tvwFavorites_->setGeometry(px(80), h + px(20), w - px(80), favourites);
    tvwFavorites_->show();
    frNoRecords_->setGeometry(0, h, w, favourites + 28);
    if (frNoRecords_->isVisible()) frNoRecords_->raise();
    lnSeparator_->hide();
  } else {
    tvwFavorites_->hide();
    frNoRecords_->hide();
    lnSeparator_->setGeometry(0, h - px(70), w, 2);
    lnSeparator_->show();
    lnSeparator_->raise();
  }
  const int top = h + (favourites ? favourites + px(20) : 0);
  picFolderHeader_->setGeometry(0, top, w, h);
  tvwMain_->setGeometry(0, top + h + px(50), w, std::max(0, height() - top - h - px(50)));
}

void frmFolders::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  ResizeContents();
  if (list_) {
    list_->mprocResizeWidths();
    list_->mprocResizeHeights();
  }
}
