// The list page: set-up and layout, the list commands and the grid's events; the views, the
// folder's listing and the search are units of their own (listviews, folderlisting, listsearch).
#include "Source/Main/core/twips.h"
#include "Source/Main/lists/listpage.h"
#include "Source/Main/lists/frmdefineviews.h"
#include "Source/Main/lists/frmformatview.h"
#include "Source/Main/lists/folderlisting.h"
#include "Source/Main/lists/listsearch.h"
#include "Source/Main/lists/listtext.h"
#include "Source/Main/lists/listviews.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QUrl>
#include <QVBoxLayout>

#include "Source/Main/core/errorguard.h"
#include "Source/Main/core/gfunc.h"
#include "Source/Main/core/globals.h"
#include "Source/Main/core/gobjects.h"
#include "Source/Main/core/iconstore.h"
#include "Source/Main/core/obj.h"
#include "Source/Main/core/opening.h"
#include "Source/Main/dialogs/uiprocs.h"
#include "Source/Main/grid/readingpane.h"
#include "Source/Main/folders/frmfolders.h"
#include "Source/Main/folders/navtree.h"
#include "Source/Main/lists/frmfilter.h"
#include "Source/Main/lists/viewstore.h"
#include "Source/Main/grid/gridcodes.h"
#include "Source/Main/objectwindow/frmopenobject.h"
#include "client/common/members/TOVCDataAnalysis/Folder.h"
#include "client/common/members/TOVCDocument/Document.h"
#include "client/common/members/TOVCDocument/Documents.h"
#include "client/common/members/TOVCDocument/Folder.h"
#include "client/common/members/template.h"
#include "platform/ado/connection.h"
#include "platform/com/dispatch.h"
#include "platform/com/error.h"
#include "platform/com/variant.h"

namespace lists {

namespace {

using GFUNC::twipsToPixels;
namespace Document = members::TOVCDocument::Document;

QString text(int n) { return listText(n); }

bool isDocumentProgram(std::uint8_t id) { return id == 17 || id == 19 || id == 20 || id == 21; }

// The page's labels show names that users gave (folders, views): plain text, never markup.
QLabel* label(const QString& name, QWidget* parent) {
  auto* l = new QLabel(parent);
  l->setObjectName(name);
  l->setTextFormat(Qt::PlainText);
  return l;
}

}  // namespace

ListPage::ListPage(CommandHost* mainWindow, QWidget* parent) : QWidget(parent), main_(mainWindow) {
  buildPage();
}

void ListPage::cancelLoad() { listing_->cancel(); }

// Qt layouts stand in for the twips arithmetic: the grid over a reading pane of fixed height
// in a splitter, the header above, the task panel at the right.
void ListPage::buildPage() {
  setObjectName(QStringLiteral("frListPage"));
  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(twipsToPixels(40), twipsToPixels(30), twipsToPixels(30), twipsToPixels(30));
  outer->setSpacing(twipsToPixels(90));

  auto* page = new QFrame(this);
  page->setObjectName(QStringLiteral("frOutlookContainer"));
  auto* col = new QVBoxLayout(page);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(twipsToPixels(20));

  col->addWidget(buildHeader(page));
  col->addWidget(buildList(page), 1);
  outer->addWidget(page, 1);

  frTaskPanel_ = new TaskPanel(this);
  outer->addWidget(frTaskPanel_);
  connectGrid();
  search_->setBackColor(palette().color(QPalette::Window));
  mprocEndSearch(true);
}

// The header strip: the module's picture, the title and subtitle, the filter mark and the search box.
QFrame* ListPage::buildHeader(QWidget* page) {
  QFrame* header = headerStrip(QStringLiteral("picHeader"), page);
  auto* hl = new QHBoxLayout(header);
  hl->setContentsMargins(twipsToPixels(60), 0, twipsToPixels(200), 0);
  picProgram_ = label(QStringLiteral("picProgram"), header);
  lblTitle_ = headerTitle(QStringLiteral("lblTitle"), header);
  lblTitle_->setMinimumWidth(twipsToPixels(3200 - 400));
  lblTitle_->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
  lblSubtitle_ = label(QStringLiteral("lblSubtitle"), header);
  QFont sf = lblSubtitle_->font();
  sf.setPointSize(10);
  lblSubtitle_->setFont(sf);
  // A narrow page cuts the subtitle rather than letting it run under the title.
  lblSubtitle_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  lblSubtitle_->setMinimumWidth(0);
  ssFilterApplied_ = label(QStringLiteral("ssFilterApplied"), header);
  ssFilterApplied_->hide();
  search_ = new ListSearch(this, header, [this](const QString& t) { setStatus(t); });
  connect(search_, &ListSearch::activeChanged, this, &ListPage::searchActiveChanged);
  QFrame* searchFrame = search_->frame();
  hl->addWidget(picProgram_);
  hl->addSpacing(twipsToPixels(100));
  hl->addWidget(lblTitle_);
  hl->addWidget(lblSubtitle_, 1);
  hl->addWidget(ssFilterApplied_);
  hl->addSpacing(twipsToPixels(200));
  hl->addWidget(searchFrame);
  return header;
}

// The grid over the reading pane, in a splitter.
QSplitter* ListPage::buildList(QWidget* page) {
  split_ = new QSplitter(Qt::Vertical, page);
  split_->setObjectName(QStringLiteral("splitList"));
  split_->setChildrenCollapsible(false);
  grid_ = new grid::ObjectGrid(split_);
  frNoRecords_ = new QFrame(grid_);
  frNoRecords_->setObjectName(QStringLiteral("frNoRecords"));
  frNoRecords_->setGeometry(twipsToPixels(50), twipsToPixels(850), twipsToPixels(5000), twipsToPixels(375));
  auto* nl = new QHBoxLayout(frNoRecords_);
  nl->setContentsMargins(0, 0, 0, 0);
  auto* lblNoRecords = label(QStringLiteral("lblNoRecords"), frNoRecords_);
  nl->addWidget(lblNoRecords);
  frNoRecords_->hide();

  QFrame* pane = buildReadingPane();
  split_->addWidget(grid_);
  split_->addWidget(pane);
  split_->setStretchFactor(0, 1);
  split_->setStretchFactor(1, 0);
  return split_;
}

// The reading pane of fixed height inside its border, below the grid.
QFrame* ListPage::buildReadingPane() {
  lblPreview_ = new QFrame(split_);
  lblPreview_->setObjectName(QStringLiteral("lblPreview"));
  lblPreview_->setFrameShape(QFrame::Box);
  lblPreview_->setFixedHeight(twipsToPixels(3405));
  auto* pl = new QVBoxLayout(lblPreview_);
  pl->setContentsMargins(twipsToPixels(20), 1, twipsToPixels(15), 1);
  frPreview_ = new frPreview(lblPreview_);
  pl->addWidget(frPreview_);
  connect(frPreview_, &frPreview::attachmentClicked, this, &ListPage::mprocOpenAttachment);
  connect(frPreview_, &frPreview::toolRequested, this, [this](const QString& tool) {
    if (toolEnabled(tool)) runTool(tool);
  });
  // The pane's rows of values keep their full height: the fixed height grows to hold them.
  lblPreview_->setFixedHeight(std::max(twipsToPixels(3405), pl->minimumSize().height()));
  lblPreview_->hide();
  return lblPreview_;
}

// What the grid's signals do, and the parts of the page that work on the grid.
void ListPage::connectGrid() {
  connect(grid_, &grid::ObjectGrid::selectionChanged, this, &ListPage::onSelectionChanged);
  connect(grid_, &grid::ObjectGrid::openRequested, this, &ListPage::onDoubleClick);
  connect(grid_, &grid::ObjectGrid::enterPressed, this, &ListPage::onEnter);
  connect(grid_, &grid::ObjectGrid::backgroundRightPressed, this, [this] {
    if (program_) setToolStates(program_->FolderTools, false, false);
  });
  connect(grid_, &grid::ObjectGrid::dropped, this, &ListPage::onDrop);
  connect(grid_, &grid::ObjectGrid::focusReceived, this, [this] {
    loadedNode_ = nullptr;
    if (grid_->rowCount() > 0) {
      // A search keeps the row it reached.
      if (search_->row() <= 0 && grid_->currentRecord() == 0) grid_->setCurrentRecord(grid_->recordAt(1));
    } else if (folders_) {
      folders_->TreeViewControl()->setFocus();
    }
  });
  connect(grid_->model(), &grid::ObjectListModel::editRefused, this, [this](const QString& why) { setStatus(why); });
  search_->attachGrid(grid_);
  listing_ = new FolderListing(this, grid_, frNoRecords_, [this](const QString& t) { setStatus(t); });
  connect(listing_, &FolderListing::abandoned, this, [this] { loadedNode_ = nullptr; });
  connect(listing_, &FolderListing::rowsShown, this, &ListPage::mprocResizeHeights);
  views_ = new ListViews(grid_, ssFilterApplied_, [this] { return folders_ ? folders_->TreeViewControl() : nullptr; }, this);
  connect(views_, &ListViews::entriesChanged, this, &ListPage::viewListChanged);
  connect(grid_, &grid::ObjectGrid::mousePressed, this, [this] {
    // A click on a row that stayed selected while a folder click gave the tools to the folder
    // changes no selection: the row's tools come back all the same, once the click is done.
    QTimer::singleShot(0, this, [this] {
      if (!listing_->showingRows() && !grid_->selectedRows().empty()) onSelectionChanged();
    });
  });
  grid_->dragText = [this] { return dragText(); };
  grid_->canDrop = [this](const QMimeData* d) { return mbfuncCanDropFiles(d); };
  GPROC::gprocCopyImages(*grid_);
}

void ListPage::setStatus(const QString& t) {
  status_ = t;
  showInPane(t, QStringLiteral("Help"));
}

// A window without that pane shows nothing there; the refusal goes to the log.
void ListPage::showInPane(const QString& text, const QString& pane) {
  if (!main_) return;
  try {
    main_->UpdateStatusBarText(text, pane);
  } catch (const com::Error& e) {
    GFUNC::gprocWriteLog(QStringLiteral("ListPage: nothing shown in the pane %1: ").arg(pane) + e.description());
  }
}

void ListPage::setToolStates(const QString& toolList, bool several, bool allObjects) {
  if (!main_) return;
  try {
    main_->mprocSetToolStates(toolList, several, nullptr, allObjects);
  } catch (const com::Error& e) {
    GFUNC::gprocWriteLog(QStringLiteral("ListPage: the tools keep their states, as they could not be set: ") + e.description());
  }
}

// Without a main window's command bar to ask, every tool counts as enabled: the request goes out.
bool ListPage::toolEnabled(const QString& tool) const {
  return !main_ || main_->isToolEnabled(tool);
}

void ListPage::mprocSetObjectTools() {
  if (!program_) return;
  const auto types = program_->ObjectTools();
  msObjectTools_ = types.empty() ? QString() : types.front().ObjectTools;
  QObject* folder = mnCurrentNode_ ? GFUNC::gfuncGetProgramFolder(mnCurrentNode_) : nullptr;
  if (!folder || grid_->rowCount() < 1 || !grid_->model()->source()) return;
  const int record = grid_->currentRecord();
  if (record <= 0) return;
  QObject* object = grid_->model()->source()->object(record);
  if (!object) return;
  try {
    const std::int32_t objectId = com::longOf(com::get(object, members::object::ObjectId));
    if (objectId <= 0) return;
    for (const auto& t : types)
      if (t.Id == objectId) {
        msObjectTools_ = t.ObjectTools;
        return;
      }
  } catch (const com::Error& e) {
    GFUNC::gprocLogUnlessMissing(QStringLiteral("mprocSetObjectTools"), e);
    // An object without an object type keeps the first type's tools.
  }
}

void ListPage::runTool(const QString& tool) {
  GFUNC::gfuncRunCommand(tool, [&] {
    emit toolRequested(tool);
    if (main_) main_->mprocRunTool(tool);
  });
}

void ListPage::mprocSetupOutlookForm() {
  listing_->stopShowing();
  findChild<QLabel*>(QStringLiteral("lblNoRecords"))->setText(text(793));
  frTaskPanel_->setCaptions(text(1418), text(1419));
  search_->setBackColor(palette().color(QPalette::Window));
  grid_->setBackdrop(search_->backColor());
  search_->setCaptions();
  mprocEndSearch(true);
  views_->fill(program_.get());
  if (main_) main_->mprocSetOutlookFormStyle(window());
}

void ListPage::mprocNodeRenamed(QTreeWidgetItem* node) {
  if (!node || mnCurrentNode_.get() != node) return;
  drawHeader();
  if (views_->allObjects() || listing_->showingRows()) return;
  listing_->renameListed(node->text(0));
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
  const bool all = views_->allObjects() && views_->current() < static_cast<int>(views_->entries().size());
  lblSubtitle_->setText(all ? views_->currentCaption() : (mnCurrentNode_ ? mnCurrentNode_->text(0) : QString()));
}

void ListPage::selectView(int index) {
  if (!views_->choose(index)) return;
  emit currentViewChanged(index);
  mprocLoadView(true);
}

void ListPage::mprocLoadRegistrationView() {
  GFUNC::gprocWriteLog(QStringLiteral("Beginning of mprocLoadRegistrationView"));
  GPROC::gprocElapsedTime(-1);
  QObject* folder = GFUNC::gfuncGetProgramFolder(mnCurrentNode_);
  if (!folder || !program_ || program_->Application.isNothing()) return;
  views_->loadRegistration(*program_, folder, mlSelectedRegistration,
                           mbRegistrationViewChanged_ || mbLoadingPreviousRegistration_);
  if (mbRegistrationViewChanged_) {
    loadedNode_ = nullptr;
    if (folders_) folders_->TreeViewControl()->setCurrentItem(mnCurrentNode_);
  }
  try {
    GPROC::gprocElapsedTime(0);
  } catch (const com::Error& e) {
    GFUNC::gprocWriteLog(QStringLiteral("ListPage: the time the view took is not shown: ") + e.description());
  }
  GFUNC::gprocWriteLog(QStringLiteral("End of mprocRegistrationLoadView"));
}

void ListPage::mprocAddFilter() {
  QObject* folder = GFUNC::gfuncGetProgramFolder(mnCurrentNode_);
  if (!folder || !program_ || program_->Application.isNothing()) return;
  const std::int32_t structure = com::longOf(com::call(folder, members::TOVCDataAnalysis::Folder::GetDataStructure));
  if (structure == 0) return;
  const int position = std::clamp(com::longOf(program_->Application.get(members::application::CurrentView)), 0, 255);
  const std::int32_t view = GPROC::gfuncGetUserViewNumber(60, static_cast<std::uint8_t>(position), QString(), 0, structure);
  frmFilter dialog(window());
  dialog.Application = program_->Application.get();
  dialog.ViewNumber = view;
  dialog.ProgramId = program_->ProgramId;
  if (dialog.exec() != QDialog::Accepted) return;  // the filter in force stays
  setRegistrationFilter(dialog.Filter, structure);
  mprocRefresh(true);
}

// The current view's position and, in a registration folder, the data structure it belongs to:
// the selected former structure when there is one, else the folder's own.
std::pair<std::uint8_t, std::int32_t> ListPage::currentViewOfFolder(bool selectedStructure) const {
  const int position = std::clamp(com::longOf(program_->Application.get(members::application::CurrentView)), 0, 255);
  std::int32_t structure = 0;
  if (program_->ProgramId == 60) {
    if (selectedStructure && mlSelectedRegistration > 0) structure = mlSelectedRegistration;
    else if (QObject* folder = GFUNC::gfuncGetProgramFolder(mnCurrentNode_))
      structure = com::longOf(com::call(folder, members::TOVCDataAnalysis::Folder::GetDataStructure));
  }
  return {static_cast<std::uint8_t>(position), structure};
}

void ListPage::mprocShowFields() {
  if (!program_ || program_->Application.isNothing()) return;
  const auto [position, structure] = currentViewOfFolder(true);
  GPROC::gprocShowFields(position, program_->ProgramId, structure, window());
  // The folder shown is read again under the changed view; the list stays where it is.
  mprocLoadView(true);
}

void ListPage::mprocFormatColumns() {
  if (!program_ || program_->Application.isNothing()) return;
  const auto [position, structure] = currentViewOfFolder(false);
  GPROC::gprocShowFormatColumns(program_->ProgramId, position, structure, window());
  mprocLoadView(true);
}

void ListPage::mprocFormatView(CommandHost* form) {
  if (!program_ || program_->Application.isNothing()) return;
  const auto [position, structure] = currentViewOfFolder(false);
  lists::frmFormatView dialog(window());
  dialog.mprocSetGrid(grid());
  dialog.mprocSetForm(form);
  dialog.mprocSetProgramId(program_->ProgramId);
  dialog.mprocSetCurrentView(position);
  dialog.mprocSetFolder(program_->ProgramId == 60 ? structure : program_->ProgramId);
  dialog.mprocSetProgramType(2);
  dialog.exec();
}

void ListPage::mprocDefineViews() {
  if (!program_) return;
  lists::frmDefineViews dialog(window());
  dialog.mprocSetFolder(program_->ProgramId == 60 ? currentViewOfFolder(false).second : program_->ProgramId);
  dialog.mprocSetProgramId(program_->ProgramId);
  dialog.mprocSetProgramName(program_->Name);
  dialog.exec();
  if (!dialog.viewsChanged() || program_->ProgramId == 60 || program_->Application.isNothing()) return;
  // A view made, renamed or changed in the dialog is in the view list from now on; a new view is
  // the one shown.
  const std::int32_t shown = dialog.newView() != 0 ? dialog.newView() : views_->currentSeqNumber();
  if (views_->reload(*program_, shown)) mprocLoadView(true);
}

void ListPage::loadPreviousRegistration(std::int32_t dataStructure) {
  mlSelectedRegistration = dataStructure;
  if (dataStructure <= 0 || !mnCurrentNode_) return;
  loadedNode_ = nullptr;
  mbLoadingPreviousRegistration_ = true;
  if (folders_) folders_->tvwMain_NodeClick(mnCurrentNode_);
  else openNode(mnCurrentNode_, program_);
  mbLoadingPreviousRegistration_ = false;
}

void ListPage::mprocRemoveFilter() {
  views_->clearRegistrationFilter();
  mprocRefresh(true);
}

void ListPage::mprocLoadView(bool changeView) {
  if (program_ && program_->ProgramId == 60) {
    // The node click loads the registration view at the chosen position, then the list.
    loadedNode_ = nullptr;
    mbRegistrationViewChanged_ = false;
    if (folders_ && mnCurrentNode_) {
      if (folders_->favoritesActive()) folders_->tvwFavorites_NodeClick(mnCurrentNode_);
      else folders_->tvwMain_NodeClick(mnCurrentNode_);
    }
    mbRegistrationViewChanged_ = true;
    return;
  }
  views_->apply(program_.get());
  loadedNode_ = nullptr;
  if (!folders_) return;
  if (changeView && mnCurrentNode_) folders_->SetFormFocus(mnCurrentNode_);
  else folders_->SetFormFocus();
}

void ListPage::openNode(QTreeWidgetItem* node, const std::shared_ptr<TOV::Program>& program) {
  if (!node) return;
  try {
    // Another folder shows its own valid data structure again.
    if (node != mnCurrentNode_ && !mbLoadingPreviousRegistration_) mlSelectedRegistration = 0;
    mnCurrentNode_ = node;
    if (program && program != program_) {
      if (program_) GFUNC::gprocDropProgramFolder(*program_);  // its objects are read again when shown
      program_ = program;
      loadedNode_ = nullptr;
      if (program_->ProgramType == 2) {
        mprocSetupOutlookForm();
        // A registration folder's view is loaded with its data structure, as it is listed.
        if (program_->ProgramId != 60) views_->apply(program_.get());
      }
    }
    lblPreview_->hide();
    drawHeader();
    if (node == loadedNode_) {
      moObject_ = node;
      return;
    }
    // A settings page has no level of its own in its key: it works at its program's level.
    mbUserPermissions_ = program_ && program_->ProgramType == 9 ? program_->Permissions
                                                                : GFUNC::gfuncNodeKeyPermission(GFUNC::nodeKey(node));
    listing_->setPermission(mbUserPermissions_);
    emit permissionChanged(mbUserPermissions_);
    if (!program_ || program_->ProgramType != 2) return;
    if (!GFUNC::gfuncProgramAvailable(*program_)) {
      showMissingComponent(node);
      return;
    }
    if (program_->ProgramId == 60) mprocLoadRegistrationView();
    listNode(node);
  } catch (const com::Error& e) {
    listing_->stopShowing();
    GFUNC::gprocWriteLog(e.description());
    GFUNC::gfuncMessageBox(e.description(), GFUNC::Ok, {}, GFUNC::Error);
  }
}

void ListPage::listNode(QTreeWidgetItem* node) {
  loadedNode_ = node;
  moObject_ = node;
  // Registrations of the main tree are listed through the filter; favourites without it.
  const QString filter = folders_ && folders_->favoritesActive() ? QString() : views_->activeFilter();
  listing_->list(node, *program_, filter, views_->allObjects());
}

void ListPage::showMissingComponent(QTreeWidgetItem* node) {
  loadedNode_ = node;
  moObject_ = node;
  listing_->showMissingComponent(*program_);
}

QObject* ListPage::currentFolder() const {
  return GFUNC::gfuncGetProgramFolder(mnCurrentNode_);
}

void ListPage::mprocUpdateColumns(QObject* folder) { listing_->updateColumns(folder); }

// The layouts keep the grid over the reading pane; only the pane's presence changes the split.
void ListPage::mprocResizeWidths() { updateGeometry(); }
void ListPage::mprocResizeHeights() {
  if (lblPreview_->isVisible()) split_->setSizes({split_->height() - lblPreview_->height(), lblPreview_->height()});
}

void ListPage::mprocRefresh(bool refreshGrid) {
  mbRegistrationViewChanged_ = false;
  loadedNode_ = nullptr;
  if (program_) GFUNC::gprocDropProgramFolder(*program_);
  std::int32_t remembered = 0;
  if (grid_->multiSelect() && !grid_->selectedRows().empty()) {
    if (QObject* o = grid_->model()->source() ? grid_->model()->source()->object(grid_->currentRecord()) : nullptr)
      remembered = com::longOf(com::get(o, members::object::SeqNumber));
  }
  if (!mnCurrentNode_ || !folders_) return;
  if (refreshGrid || mnCurrentNode_->isExpanded()) folders_->mprocNodeClick(mnCurrentNode_);
  else folders_->mprocExpand(mnCurrentNode_);
  if (remembered <= 0 || !grid_->model()->source()) return;
  // The object is found again by its number: the reload may have moved its record.
  grid::RowSource* src = grid_->model()->source();
  for (int r = 1; r <= src->count(); ++r)
    if (QObject* o = src->object(r); o && com::longOf(com::get(o, members::object::SeqNumber)) == remembered) {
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
  if (!node) return;
  QTreeWidgetItem* root = GFUNC::gfuncRootNode(node);
  // A root that had no folders to show gets its sign back, so that it can be opened to read
  // the folders the change made.
  if (root && root->childCount() == 0) root->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
  if (!node->isExpanded()) return;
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
  // Expanding a node reads its sub-folders again, so the nodes below the root are new ones:
  // none of the old ones is kept.
  moObject_ = nullptr;
  loadedNode_ = nullptr;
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
    ado::Connection c(TOV::logOn().ConnectionString);
    c.Execute(QStringLiteral("DELETE FROM TOVMyFavoriteFolders WHERE TOVUser = ? AND Folder = ? AND ProgramId = ?"),
              {TOV::logOn().CurrentUser, com::longOf(com::get(folder, members::folder::SeqNumber)), programId});
    QTreeWidgetItem* node = mnCurrentNode_;
    mnCurrentNode_ = nullptr;
    loadedNode_ = nullptr;
    delete node;
    folders_->setFavoritesActive(false);
  } else {
    GPROC::gprocAddFavoriteFolder(programId, folder, mnCurrentNode_);
    folders_->mprocInitializeFavoritesTreeView();
  }
  folders_->SetFormFocus();
}

QString ListPage::selectionText(int selected, bool multiple) const {
  return multiple && selected > 1 ? text(998).replace(QLatin1Char('%'), QString::number(selected)) : QString();
}

void ListPage::mprocSelectAllItems() {
  listing_->selectAll();
  selectionDone();
}

// After select all or invert: the object tools for what is now selected, and the count.
void ListPage::selectionDone() {
  const int selected = static_cast<int>(grid_->selectedRows().size());
  setToolStates(msObjectTools_, grid_->multiSelect() && selected > 1, false);
  setStatus(selectionText(selected, true));
}

void ListPage::mprocInvertSelection() {
  listing_->invertSelection();
  selectionDone();
}

void ListPage::onSelectionChanged() {
  const int selected = static_cast<int>(grid_->selectedRows().size());
  if (!listing_->showingRows()) {
    mprocSetObjectTools();
    setToolStates(msObjectTools_, grid_->multiSelect() && selected > 1, views_->allObjects());
    updateReadingPane();
    moObject_ = nullptr;
  }
  setStatus(selectionText(selected, grid_->multiSelect()));
}

// Shown only for exactly one selected object; zero or several hide it and empty its text.
void ListPage::updateReadingPane() {
  const auto records = grid_->selectedRecords();
  const bool one = views_->showReadingPane() && records.size() == 1 && grid_->model()->source();
  QObject* object = one ? grid_->model()->source()->object(records.front()) : nullptr;
  // The collection owns its objects; the pane only reads this one.
  const TOV::Obj shown = TOV::Obj::borrowed(object);
  frPreview_->mprocUpdateReadingPane(shown, program_ ? program_->ProgramId : 0, object ? 1 : static_cast<int>(records.size()));
  lblPreview_->setVisible(object != nullptr);
  if (object) mprocResizeHeights();
}

// A double click opens the one selected row, as a registration when it cannot be opened.
void ListPage::onDoubleClick() {
  if (grid_->selectedRows().size() != 1) return;
  setToolStates(msObjectTools_, false, false);
  if (toolEnabled(QStringLiteral("Open"))) runTool(QStringLiteral("Open"));
  else if (toolEnabled(QStringLiteral("ViewRegistration"))) runTool(QStringLiteral("ViewRegistration"));
}

// The files of the rows selected are opened for reading (the pane's text only decides whether
// anything happens).
void ListPage::mprocOpenAttachment() {
  if (!main_) return;
  try {
    main_->mprocDocumentOpen(true, false);
  } catch (const com::Error& e) {
    GFUNC::gprocReportError(QStringLiteral("mprocDocumentOpen"), e, false);
    GFUNC::gfuncMessageBox(e.description(), GFUNC::Ok, {}, GFUNC::Error);
  }
}

// Enter asks for "Open" as it is; the dispatcher's own enabled test decides.
void ListPage::onEnter() { runTool(QStringLiteral("Open")); }

QString ListPage::dragText() const {
  if (!program_ || !isDocumentProgram(program_->ProgramId)) return {};
  const auto records = grid_->selectedRecords();
  if (records.size() != 1 || !grid_->model()->source()) return {};
  QObject* o = grid_->model()->source()->object(records.front());
  return o ? grid::objectDragText(com::longOf(com::get(o, members::object::SeqNumber))) : QString();
}

bool ListPage::mbfuncCanDropFiles(const QMimeData* data) const {
  if (!program_ || program_->ProgramId != 17 || !mnCurrentNode_ || !mnCurrentNode_->parent()) return false;
  // Adding a document needs the add level.
  if (mbUserPermissions_ < 2) return false;
  QObject* folder = GFUNC::gfuncGetProgramFolder(mnCurrentNode_);
  try {
    if (!folder || com::toBool(com::call(folder, members::TOVCDocument::Folder::IsInRegistrationFolderRoot))) return false;
  } catch (const com::Error& e) {
    GFUNC::gprocLogUnlessMissing(QStringLiteral("mbfuncCanDropFiles"), e);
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
    QObject* documents = com::toObject(com::get(folder, members::folder::Objects));
    QObject* doc = com::toObject(com::call(documents, members::TOVCDocument::Documents::Add));
    com::put(doc, Document::Name, file.completeBaseName());
    com::call(doc, Document::Save);
    com::call(doc, Document::Import, {file.absoluteFilePath(), false});
    com::call(doc, Document::AddToFileHistory, {2});
    mprocRefresh(true);
    openNewDocument(doc);
  } catch (const com::Error& e) {
    GFUNC::gprocReportError(QStringLiteral("mprocDropFiles"), e, false);
    GFUNC::gfuncMessageBox(e.description(), GFUNC::Ok, {}, GFUNC::Error);
  }
}

// The new document opens in the object window on the folder it was dropped on; the list is
// read again when the window closes.
void ListPage::openNewDocument(QObject* document) {
  QObject* folder = GFUNC::gfuncGetProgramFolder(mnCurrentNode_);
  GPROC::gprocOpenObject(TOV::Obj::borrowed(document), TOV::Obj::borrowed(folder), window(), mbUserPermissions_);
  mprocRefresh(true);
}

// --- The search box ---

void ListPage::mprocBeginSearch(bool focus) { search_->begin(focus); }
void ListPage::mprocEndSearch(bool force) { search_->end(force); }
void ListPage::mprocFindNext() { search_->findNext(); }

}  // namespace lists
