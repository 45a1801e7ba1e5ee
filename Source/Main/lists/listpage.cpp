// The list page: set-up, view loading, folder listing, layout, list commands and grid events.
#include "Source/Main/lists/listpage.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QUrl>
#include <QVBoxLayout>

#include "Source/Main/core/gfunc.h"
#include "Source/Main/core/globals.h"
#include "Source/Main/core/gobjects.h"
#include "Source/Main/core/iconstore.h"
#include "Source/Main/folders/frmfolders.h"
#include "Source/Main/folders/navtree.h"
#include "Source/Main/grid/gridcodes.h"
#include "platform/ado/connection.h"
#include "platform/com/dispatch.h"
#include "platform/com/error.h"
#include "platform/com/variant.h"

namespace lists {

namespace {

constexpr int px(int twips) { return twips / 15; }

QString text(int n) {
  try {
    return GFUNC::gfuncGetText(n);
  } catch (const com::Error&) {
    return {};
  }
}

bool isDocumentProgram(std::uint8_t id) { return id == 17 || id == 19 || id == 20 || id == 21; }

QLabel* label(const QString& name, QWidget* parent) {
  auto* l = new QLabel(parent);
  l->setObjectName(name);
  return l;
}

}  // namespace

ListPage::ListPage(QObject* mainWindow, QWidget* parent) : QWidget(parent), main_(mainWindow) {
  buildPage();
}

// Qt layouts stand in for the twips arithmetic: the grid over a reading pane of fixed height
// in a splitter, the header above, the task panel at the right.
void ListPage::buildPage() {
  setObjectName(QStringLiteral("frListPage"));
  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(px(40), px(30), px(30), px(30));
  outer->setSpacing(px(90));

  auto* page = new QFrame(this);
  page->setObjectName(QStringLiteral("frOutlookContainer"));
  auto* col = new QVBoxLayout(page);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(px(20));

  auto* header = new QFrame(page);
  header->setObjectName(QStringLiteral("picHeader"));
  header->setFixedHeight(px(375));
  header->setAutoFillBackground(true);
  QPalette hp = header->palette();
  hp.setColor(QPalette::Window, QColor(221, 231, 244));
  header->setPalette(hp);
  auto* hl = new QHBoxLayout(header);
  hl->setContentsMargins(px(60), 0, px(200), 0);
  picProgram_ = label(QStringLiteral("picProgram"), header);
  lblTitle_ = label(QStringLiteral("lblTitle"), header);
  QFont tf = lblTitle_->font();
  tf.setBold(true);
  tf.setPointSize(12);
  lblTitle_->setFont(tf);
  lblTitle_->setMinimumWidth(px(3200 - 400));
  lblTitle_->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
  lblSubtitle_ = label(QStringLiteral("lblSubtitle"), header);
  QFont sf = lblSubtitle_->font();
  sf.setPointSize(10);
  lblSubtitle_->setFont(sf);
  ssFilterApplied_ = label(QStringLiteral("ssFilterApplied"), header);
  ssFilterApplied_->hide();
  txtSearch_ = new QLineEdit(header);
  txtSearch_->setObjectName(QStringLiteral("txtSearch"));
  txtSearch_->setFixedWidth(px(2800));
  hl->addWidget(picProgram_);
  hl->addSpacing(px(100));
  hl->addWidget(lblTitle_);
  hl->addWidget(lblSubtitle_, 1);
  hl->addWidget(ssFilterApplied_);
  hl->addWidget(txtSearch_);
  col->addWidget(header);

  split_ = new QSplitter(Qt::Vertical, page);
  split_->setObjectName(QStringLiteral("splitList"));
  split_->setChildrenCollapsible(false);
  grid_ = new grid::ObjectGrid(split_);
  frNoRecords_ = new QFrame(grid_);
  frNoRecords_->setObjectName(QStringLiteral("frNoRecords"));
  frNoRecords_->setGeometry(px(50), px(850), px(5000), px(375));
  auto* nl = new QHBoxLayout(frNoRecords_);
  nl->setContentsMargins(0, 0, 0, 0);
  auto* lblNoRecords = label(QStringLiteral("lblNoRecords"), frNoRecords_);
  nl->addWidget(lblNoRecords);
  frNoRecords_->hide();

  frPreview_ = new QFrame(split_);
  frPreview_->setObjectName(QStringLiteral("frPreview"));
  frPreview_->setFrameShape(QFrame::Box);
  frPreview_->setFixedHeight(px(3405));
  auto* pl = new QGridLayout(frPreview_);
  lblHeader_ = label(QStringLiteral("lblHeader"), frPreview_);
  QFont bf = lblHeader_->font();
  bf.setBold(true);
  bf.setPointSize(11);
  lblHeader_->setFont(bf);
  pl->addWidget(lblHeader_, 0, 0, 1, 2);
  for (int i = 0; i < 8; ++i) {
    pl->addWidget(label(QStringLiteral("lblLabel%1").arg(i), frPreview_), 1 + i % 4, (i / 4) * 2);
    lblValue_.push_back(label(QStringLiteral("lblValue%1").arg(i), frPreview_));
    pl->addWidget(lblValue_.back(), 1 + i % 4, (i / 4) * 2 + 1);
  }
  pl->setColumnStretch(1, 1);
  pl->setColumnStretch(3, 1);
  pl->setRowStretch(5, 1);
  frPreview_->hide();
  split_->addWidget(grid_);
  split_->addWidget(frPreview_);
  split_->setStretchFactor(0, 1);
  split_->setStretchFactor(1, 0);
  col->addWidget(split_, 1);
  outer->addWidget(page, 1);

  frTaskPanel_ = new QFrame(this);
  frTaskPanel_->setObjectName(QStringLiteral("frTaskPanel"));
  frTaskPanel_->setFrameShape(QFrame::StyledPanel);
  auto* tl = new QVBoxLayout(frTaskPanel_);
  tl->setContentsMargins(0, 0, 0, 0);
  auto* tasksHeader = label(QStringLiteral("picTasksHeader"), frTaskPanel_);
  tasksHeader->setFixedHeight(px(375));
  tasksHeader->setFont(tf);
  tasksHeader->setIndent(px(400));
  tasksHeader->setAutoFillBackground(true);
  tasksHeader->setPalette(hp);
  tl->addWidget(tasksHeader);
  tl->addStretch(1);
  frTaskPanel_->setFixedWidth(px(3450));
  outer->addWidget(frTaskPanel_);

  connect(grid_, &grid::ObjectGrid::selectionChanged, this, &ListPage::onSelectionChanged);
  connect(grid_, &grid::ObjectGrid::openRequested, this, &ListPage::onDoubleClick);
  connect(grid_, &grid::ObjectGrid::dropped, this, &ListPage::onDrop);
  connect(grid_, &grid::ObjectGrid::focusReceived, this, [this] {
    loadedNode_ = nullptr;
    if (grid_->rowCount() > 0) {
      if (grid_->currentRecord() == 0) grid_->setCurrentRecord(grid_->recordAt(1));
    } else if (folders_) {
      folders_->TreeViewControl()->setFocus();
    }
  });
  connect(grid_->model(), &grid::ObjectListModel::editRefused, this, [this](const QString& why) { setStatus(why); });
  grid_->dragText = [this] { return dragText(); };
  grid_->canDrop = [this](const QMimeData* d) { return mbfuncCanDropFiles(d); };
  grid_->model()->setIconProvider([](int n) { return QIcon(IconStore::instance().pictureOrBuiltIn(n, true)); });
}

void ListPage::setStatus(const QString& t) {
  status_ = t;
  if (main_ && com::has(main_, u"UpdateStatusBarText", com::Match::Exact)) {
    try {
      com::call(main_, u"UpdateStatusBarText", {t, QStringLiteral("Help")}, com::Match::Exact);
    } catch (const com::Error&) {
    }
  }
}

void ListPage::runTool(const QString& tool) {
  emit toolRequested(tool);
  if (main_ && com::has(main_, u"mprocRunTool", com::Match::Exact)) com::call(main_, u"mprocRunTool", {tool}, com::Match::Exact);
}

void ListPage::mprocSetupOutlookForm() {
  mbLoadingObjects_ = false;
  msFilterAppliedText_ = text(93);
  mbFilterApplied_ = false;
  ssFilterApplied_->setText(msFilterAppliedText_);
  ssFilterApplied_->hide();
  txtSearch_->setPlaceholderText(text(1495));
  findChild<QLabel*>(QStringLiteral("lblNoRecords"))->setText(text(793));
  findChild<QLabel*>(QStringLiteral("picTasksHeader"))->setText(text(1418));
  static const int captions[] = {9, 8, 213, 241, 11, 58, 215, 222};
  for (int i = 0; i < 8; ++i) findChild<QLabel*>(QStringLiteral("lblLabel%1").arg(i))->setText(text(captions[i]) + QLatin1Char(':'));
  views_.clear();
  if (program_ && !program_->Application.isNothing()) {
    const int limit = program_->ProgramId == 17 && !TOV::G.flag(QStringLiteral("AdvancedApproval")) ? 1 : 0;
    try {
      views_ = viewList(com::toObject(program_->Application.get(QStringLiteral("Views"))), limit, &text);
    } catch (const com::Error&) {
    }
  }
  mprocSetDefaultView();
}

void ListPage::drawHeader() {
  if (!program_) return;
  int icon = program_->Icon;
  const auto tools = program_->ObjectTools();
  if (!tools.empty() && tools.front().Icon != 0) icon = tools.front().Icon;
  if (icon == 25) {
    switch (program_->ProgramId) {
      case 17: icon = 54; break;
      case 19: icon = 55; break;
      case 21: icon = 56; break;
      case 20: icon = 57; break;
      default: break;
    }
  }
  picProgram_->setPixmap(IconStore::instance().pictureOrBuiltIn(icon, true));
  lblTitle_->setText(program_->Name);
  const bool all = mbAllObjects_ && currentView_ < static_cast<int>(views_.size());
  lblSubtitle_->setText(all ? views_[static_cast<size_t>(currentView_)].caption
                            : (mnCurrentNode_ ? mnCurrentNode_->text(0) : QString()));
}

void ListPage::selectView(int index) {
  if (index < 0 || index >= static_cast<int>(views_.size())) return;
  currentView_ = index;
  mprocLoadView(true);
}

// Steps 2 to 13 of a view load: the chosen entry's own record lays out the grid.
void ListPage::applyCurrentView() {
  grid_->show();
  if (!program_ || currentView_ >= static_cast<int>(views_.size())) return;
  const ViewEntry& entry = views_[static_cast<size_t>(currentView_)];
  if (!program_->Application.isNothing()) program_->Application.put(QStringLiteral("CurrentView"), entry.collectionIndex);
  mbFilterApplied_ = entry.filterApplied;
  mbAllObjects_ = entry.allObjects;
  if (!mbFilterApplied_) {
    msFilterAppliedText_.clear();
    ssFilterApplied_->hide();
  }
  const ViewRows rows = readViewRows(TOV::G.AppConnectionString, entry.seqNumber, TOV::G.CurrentUser);
  LoaderContext ctx{TOV::G.flag(QStringLiteral("AdvancedApproval")), &text};
  grid::ViewLayout layout = layoutFromRows(rows.view, rows.fields, grid_->model()->layout().grid, ctx);
  mbShowReadingPane_ = layout.grid.showReadingPane;
  grid_->applyLayout(layout);
  if (folders_) {
    for (QTreeWidget* tree : {folders_->tvwMain(), folders_->tvwFavorites()}) {
      QFont f = tree->font();
      if (!rows.view.value(QStringLiteral("FontName")).toString().isEmpty()) f.setFamily(rows.view.value(QStringLiteral("FontName")).toString());
      f.setBold(rows.view.flag(QStringLiteral("FontBold")));
      f.setItalic(rows.view.flag(QStringLiteral("FontItalic")));
      if (tree == folders_->TreeViewControl()) tree->setFont(f);
    }
  }
}

void ListPage::mprocLoadView(bool changeView) {
  if (program_ && program_->ProgramId == 60) {
    loadedNode_ = nullptr;
    if (folders_ && mnCurrentNode_) folders_->SetFormFocus(mnCurrentNode_);
    return;
  }
  applyCurrentView();
  loadedNode_ = nullptr;
  if (!folders_) return;
  if (changeView && mnCurrentNode_) folders_->SetFormFocus(mnCurrentNode_);
  else folders_->SetFormFocus();
}

void ListPage::openNode(QTreeWidgetItem* node, const std::shared_ptr<TOV::Program>& program) {
  if (!node) return;
  try {
    mnCurrentNode_ = node;
    if (program && program != program_) {
      program_ = program;
      moFolder_ = nullptr;
      loadedNode_ = nullptr;
      if (program_->ProgramType == 2) {
        mprocSetupOutlookForm();
        applyCurrentView();
      }
    }
    moFolder_ = nullptr;
    frPreview_->hide();
    drawHeader();
    if (node == loadedNode_) {
      moObject_ = node;
      return;
    }
    mbUserPermissions_ = GFUNC::gfuncNodeKeyPermission(GFUNC::nodeKey(node));
    emit permissionChanged(mbUserPermissions_);
    if (!program_ || program_->ProgramType != 2) return;
    listNode(node);
  } catch (const com::Error& e) {
    mbLoadingObjects_ = false;
    GFUNC::gprocWriteLog(e.description());
    GFUNC::gfuncMessageBox(e.description(), GFUNC::Ok, {}, GFUNC::Error);
  }
}

void ListPage::listNode(QTreeWidgetItem* node) {
  mbLoadingObjects_ = true;
  loadedNode_ = node;
  moObject_ = node;
  QObject* folder = GFUNC::gfuncGetProgramFolder(node);
  QObject* objects = folder ? com::toObject(com::get(folder, QStringLiteral("Objects"))) : nullptr;
  // A program's root read its objects as it made its folder; a folder node numbered 0 has none.
  const bool programRoot = !node->parent() && GFUNC::nodeTag(node).program;
  const bool emptySubFolder = !programRoot && GOBJECTS::gfuncNodeKeyNumber(GFUNC::nodeKey(node)) == 0;
  if (objects && !programRoot && !emptySubFolder)
    com::call(objects, QStringLiteral("View"), {com::fromObject(program_->Application.get())});
  listed_ = GFUNC::nodeTag(node);
  auto source = std::make_shared<grid::CollectionRowSource>(emptySubFolder ? nullptr : objects);
  grid_->model()->setPermission(mbUserPermissions_);
  grid_->setSource(source);
  mprocUpdateColumns(folder);
  mbLoadingObjects_ = false;
  const int count = source->count();
  setStatus((mbAllObjects_ ? text(879) : node->text(0)) + QStringLiteral(": ") + QString::number(count) +
            QLatin1Char(' ') + text(999));
  frNoRecords_->setVisible(count < 1);
  frNoRecords_->raise();
  mprocResizeHeights();
}

QObject* ListPage::currentFolder() const {
  if (moFolder_) return moFolder_;
  return GFUNC::gfuncGetProgramFolder(mnCurrentNode_);
}

void ListPage::mprocUpdateColumns(QObject* folder) {
  const auto& cols = grid_->model()->layout().columns;
  for (size_t c = 0; c < cols.size(); ++c) {
    if (cols[c].excludeFrom != 2) continue;
    bool root = false;
    try {
      root = folder && com::toBool(com::call(folder, QStringLiteral("IsInRegistrationFolderRoot")));
    } catch (const com::Error&) {
    }
    grid_->table()->setColumnHidden(static_cast<int>(c), root || !cols[c].visible);
  }
}

// The layouts keep the grid over the reading pane; only the pane's presence changes the split.
void ListPage::mprocResizeWidths() { updateGeometry(); }
void ListPage::mprocResizeHeights() {
  if (frPreview_->isVisible()) split_->setSizes({split_->height() - frPreview_->height(), frPreview_->height()});
}

void ListPage::mprocRefresh(bool refreshGrid) {
  loadedNode_ = nullptr;
  std::int32_t remembered = 0;
  if (grid_->multiSelect() && !grid_->selectedRows().empty()) {
    if (QObject* o = grid_->model()->source() ? grid_->model()->source()->object(grid_->currentRecord()) : nullptr)
      remembered = com::longOf(com::get(o, QStringLiteral("SeqNumber")));
  }
  if (!mnCurrentNode_ || !folders_) return;
  if (refreshGrid || mnCurrentNode_->isExpanded()) folders_->mprocNodeClick(mnCurrentNode_);
  else folders_->mprocExpand(mnCurrentNode_);
  if (remembered <= 0 || !grid_->model()->source()) return;
  // The object is found again by its number: the reload may have moved its record.
  grid::RowSource* src = grid_->model()->source();
  for (int r = 1; r <= src->count(); ++r)
    if (QObject* o = src->object(r); o && com::longOf(com::get(o, QStringLiteral("SeqNumber"))) == remembered) {
      grid_->setCurrentRecord(r);
      break;
    }
}

void ListPage::mprocRefreshRoot() {
  if (!program_ || !folders_) return;
  std::vector<std::uint8_t> roots;
  if (program_->ProgramId == 25) roots = {22, 50};
  if (program_->ProgramId == 17) roots = {19, 21, 20};
  for (std::uint8_t id : roots) mprocCollapseRootNode(folders_->rootNode(id));
}

void ListPage::mprocCollapseRootNode(QTreeWidgetItem* node) {
  if (!node || !node->isExpanded()) return;
  QTreeWidgetItem* root = GFUNC::gfuncRootNode(node);
  expandNodes(root, false);
  root->setExpanded(false);
  node->setExpanded(false);
}

void ListPage::mprocGoUp() {
  if (!mnCurrentNode_ || !folders_) return;
  QTreeWidgetItem* from = moObject_ ? moObject_ : mnCurrentNode_;
  QTreeWidgetItem* target = from->parent();
  if (!target) return;
  folders_->TreeViewControl()->setFocus();
  folders_->TreeViewControl()->setCurrentItem(target);
  folders_->tvwMain_NodeClick(target);
}

void ListPage::setNodeExpanded(bool expanded) {
  if (!mnCurrentNode_ || !folders_) return;
  (moObject_ ? moObject_ : mnCurrentNode_)->setExpanded(expanded);
  folders_->TreeViewControl()->setFocus();
  folders_->tvwMain_NodeClick(mnCurrentNode_);
}

// Depth first; a tree widget holds no cycles, so the walk ends.
void ListPage::expandNodes(QTreeWidgetItem* node, bool expanded) {
  if (!node) return;
  node->setExpanded(expanded);
  for (int i = 0; i < node->childCount(); ++i) expandNodes(node->child(i), expanded);
}

void ListPage::mprocExpandAll() {
  if (!mnCurrentNode_) return;
  QTreeWidgetItem* root = GFUNC::gfuncRootNode(mnCurrentNode_);
  expandNodes(root, true);
  mnCurrentNode_ = root;
}

void ListPage::mprocCollapseAll() {
  if (!mnCurrentNode_) return;
  QTreeWidgetItem* root = GFUNC::gfuncRootNode(mnCurrentNode_);
  expandNodes(root, false);
  root->setExpanded(false);
}

void ListPage::mprocSetCardView(int mode) { grid_->setCardView(mode); }

void ListPage::mprocAddToRemoveFromFavorites() {
  if (!mnCurrentNode_ || !folders_) return;
  QObject* folder = GFUNC::gfuncGetProgramFolder(mnCurrentNode_);
  const std::uint8_t programId = GFUNC::gfuncNodeKeyProgramId(GFUNC::nodeKey(mnCurrentNode_));
  if (!mnCurrentNode_->parent()) {
    // Only a favourite is removed; a program's root in the main tree stays where it is.
    if (!folders_->favoritesActive() || !folder) return;
    ado::Connection c(TOV::G.ConnectionString);
    c.Execute(QStringLiteral("DELETE FROM TOVMyFavoriteFolders WHERE TOVUser = ? AND Folder = ? AND ProgramId = ?"),
              {TOV::G.CurrentUser, com::longOf(com::get(folder, QStringLiteral("SeqNumber"))), programId});
    QTreeWidgetItem* node = mnCurrentNode_;
    mnCurrentNode_ = nullptr;
    loadedNode_ = nullptr;
    delete node;
    folders_->setFavoritesActive(false);
  } else {
    GFUNC::gprocAddFavoriteFolder(programId, folder, mnCurrentNode_);
    folders_->mprocInitializeFavoritesTreeView();
  }
  folders_->SetFormFocus();
}

QString ListPage::selectionText(int selected, bool multiple) const {
  return multiple && selected > 1 ? text(998).replace(QLatin1Char('%'), QString::number(selected)) : QString();
}

void ListPage::mprocSelectAllItems() {
  if (grid_->isVisible()) {
    grid_->table()->setFocus();
    for (int r = 1; r <= grid_->rowCount(); ++r) grid_->selectRow(r);
  }
  setStatus(selectionText(static_cast<int>(grid_->selectedRows().size()), true));
}

void ListPage::mprocInvertSelection() {
  if (grid_->isVisible()) {
    grid_->table()->setFocus();
    const auto before = grid_->selectedRows();
    for (int r = 1; r <= grid_->rowCount(); ++r)
      grid_->selectRow(r, std::find(before.begin(), before.end(), r) == before.end());
  }
  setStatus(selectionText(static_cast<int>(grid_->selectedRows().size()), true));
}

void ListPage::onSelectionChanged() {
  const int selected = static_cast<int>(grid_->selectedRows().size());
  if (!mbLoadingObjects_) {
    updateReadingPane();
    moObject_ = nullptr;
  }
  setStatus(selectionText(selected, grid_->multiSelect()));
}

// Shown only for exactly one selected object; zero or several leave it hidden and empty.
void ListPage::updateReadingPane() {
  const auto records = grid_->selectedRecords();
  const bool one = mbShowReadingPane_ && records.size() == 1;
  lblHeader_->clear();
  for (QLabel* l : lblValue_) l->clear();
  frPreview_->setVisible(one);
  if (!one || !grid_->model()->source()) return;
  grid::RowSource* src = grid_->model()->source();
  const int r = records.front();
  static const char* keys[] = {"Id", "Name", "Version", "Issue", "Modified", "Created", "ValidFrom", "Status"};
  lblHeader_->setText(src->value(r, QStringLiteral("Name")).value_or(QVariant()).toString());
  for (size_t i = 0; i < lblValue_.size(); ++i)
    lblValue_[i]->setText(grid::displayText(src->value(r, QString::fromLatin1(keys[i])).value_or(QVariant())));
  mprocResizeHeights();
}

void ListPage::onDoubleClick() {
  if (grid_->selectedRows().size() != 1) return;
  runTool(QStringLiteral("Open"));
}

QString ListPage::dragText() const {
  if (!program_ || !isDocumentProgram(program_->ProgramId)) return {};
  const auto records = grid_->selectedRecords();
  if (records.size() != 1 || !grid_->model()->source()) return {};
  QObject* o = grid_->model()->source()->object(records.front());
  return o ? grid::objectDragText(com::longOf(com::get(o, QStringLiteral("SeqNumber")))) : QString();
}

bool ListPage::mbfuncCanDropFiles(const QMimeData* data) const {
  if (!program_ || program_->ProgramId != 17 || !mnCurrentNode_ || !mnCurrentNode_->parent()) return false;
  // Adding a document needs the add level.
  if (mbUserPermissions_ < 2) return false;
  QObject* folder = GFUNC::gfuncGetProgramFolder(mnCurrentNode_);
  try {
    if (!folder || com::toBool(com::call(folder, QStringLiteral("IsInRegistrationFolderRoot")))) return false;
  } catch (const com::Error&) {
    return false;
  }
  if (!data || !data->hasUrls() || data->urls().isEmpty() || !data->urls().front().isLocalFile()) return false;
  const QFileInfo first(data->urls().front().toLocalFile());
  return first.exists() && !first.isDir();
}

void ListPage::onDrop(const QMimeData* data) {
  if (!mbfuncCanDropFiles(data)) return;
  const QFileInfo file(data->urls().front().toLocalFile());
  try {
    QObject* folder = GFUNC::gfuncGetProgramFolder(mnCurrentNode_);
    QObject* documents = com::toObject(com::get(folder, QStringLiteral("Objects")));
    QObject* doc = com::toObject(com::call(documents, QStringLiteral("Add")));
    com::put(doc, QStringLiteral("Name"), file.completeBaseName());
    com::call(doc, QStringLiteral("Save"));
    com::call(doc, QStringLiteral("Import"), {file.absoluteFilePath(), false});
    com::call(doc, QStringLiteral("AddToFileHistory"), {2});
    mprocRefresh(true);
  } catch (const com::Error& e) {
    GFUNC::gfuncMessageBox(e.description(), GFUNC::Ok, {}, GFUNC::Error);
  }
}

}  // namespace lists
