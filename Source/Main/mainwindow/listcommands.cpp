// The list commands of the main window: each goes to the list page, which owns the grid, the
// folder node it lists and the search box. The view list of the command bar follows the page's.
#include <QLabel>
#include <QStatusBar>

#include "Source/Main/commandbar/commandbar.h"
#include "Source/Main/commandbar/toolstates.h"
#include "Source/Main/core/globals.h"
#include "Source/Main/dialogs/uiprocs.h"
#include "Source/Main/grid/objectgrid.h"
#include "Source/Main/grid/rowsource.h"
#include "Source/Main/core/program.h"
#include "Source/Main/lists/frmfindobject.h"
#include "Source/Main/lists/listpage.h"
#include "Source/Main/lists/taskpanel.h"
#include "Source/Main/mainwindow/frmmain.h"
#include "Source/Main/mainwindow/dispatch.h"
#include "client/common/members/TOVCDocument/Document.h"
#include "platform/com/dispatch.h"
#include "platform/com/variant.h"

namespace {

namespace Document = members::TOVCDocument::Document;

// Whether a selected document's value of `member` is other than `expected`.
bool anySelectedDocumentWithout(const lists::ListPage& page, const members::Member& member, std::int32_t expected) {
  grid::RowSource* source = page.grid()->model()->source();
  if (!source) return false;
  for (int record : page.grid()->selectedRecords()) {
    QObject* o = source->object(record);
    if (o && com::has(o, Document::DocumentType) && com::has(o, member) && com::longOf(com::get(o, member)) != expected)
      return true;
  }
  return false;
}

// Under advanced approval a document is approved only once every approver has approved it
// (Status 4): whether each selected document is.
bool readyForApproval(const lists::ListPage& page) { return !anySelectedDocumentWithout(page, Document::Status, 4); }

// Whether a selected document is no draft (approved, valid or historic): its file and its
// approval are settled.
bool noDraftSelected(const lists::ListPage& page) { return anySelectedDocumentWithout(page, Document::Stage, 1); }

}  // namespace

void frmMain::mprocSetOutlookFormStyle(QWidget* form) {
  if (!form) return;
  for (QWidget* c : form->findChildren<QWidget*>()) {
    if (!c->isVisibleTo(form)) continue;
    const QString name = c->objectName();
    if (qobject_cast<QLabel*>(c)) {
      if (name == QLatin1String("lblHeader")) GPROC::gprocSetSolidBackground(c, Qt::white);
      else c->setAutoFillBackground(false);
    } else if (name.startsWith(QLatin1String("fr")) && qobject_cast<QFrame*>(c) && name != QLatin1String("frPreview") &&
               name != QLatin1String("frNoRecords")) {
      // The frames of the window go by their "fr" names; pictures and the grid's own frames
      // keep their colours.
      GPROC::gprocSetSolidBackground(c, GPROC::ApplicationBackColor());
    }
  }
}

void frmMain::mprocRefresh(bool refreshGrid) {
  if (!listPage_) return;
  listPage_->mprocRefresh(refreshGrid);
  // What a command changed shows beside the list too: the days with activities and the cards
  // of the day chosen.
  if (!refreshGrid) return;
  lists::TaskPanel* tasks = listPage_->taskPanel();
  tasks->mprocMarkActivityDays();
  mprocShowActivities(tasks->rememberedDate());
}
void frmMain::mprocRefreshRoot() {
  if (listPage_) listPage_->mprocRefreshRoot();
}
void frmMain::mprocGoUp() {
  if (listPage_) listPage_->mprocGoUp();
}
void frmMain::mprocExpandCurrentNode() {
  if (listPage_) listPage_->mprocExpandCurrentNode();
}
void frmMain::mprocCollapseCurrentNode() {
  if (listPage_) listPage_->mprocCollapseCurrentNode();
}
void frmMain::mprocExpandAll() {
  if (listPage_) listPage_->mprocExpandAll();
}
void frmMain::mprocCollapseAll() {
  if (listPage_) listPage_->mprocCollapseAll();
}
void frmMain::mprocSelectAllItems() {
  if (listPage_) listPage_->mprocSelectAllItems();
}
void frmMain::mprocInvertSelection() {
  if (listPage_) listPage_->mprocInvertSelection();
}
void frmMain::mprocAddToRemoveFromFavorites() {
  if (listPage_) listPage_->mprocAddToRemoveFromFavorites();
}
bool frmMain::mbfuncGetReadingPane() const { return listPage_ && listPage_->mbfuncGetReadingPane(); }
void frmMain::mprocSetReadingPane(bool on) {
  if (listPage_) listPage_->mprocSetReadingPane(on);
}
void frmMain::mprocBeginSearch(bool focus) {
  if (listPage_) listPage_->mprocBeginSearch(focus);
}
void frmMain::mprocEndSearch(bool force) {
  if (listPage_) listPage_->mprocEndSearch(force);
}
void frmMain::mprocFindNext() {
  if (listPage_) listPage_->mprocFindNext();
}

void frmMain::mprocFindObject() {
  frmFindObject find(this);
  find.ProgramId(moCurrentProgram ? moCurrentProgram->ProgramId : 0);
  mfuncShowModal(find);
}

void frmMain::mprocFindUserRelations() {
  frmFindObject find(this);
  find.FindUserRelations(true);
  mfuncShowModal(find);
}

void frmMain::mprocLoadRegistrationView() {
  if (listPage_) listPage_->mprocLoadRegistrationView();
}
QString frmMain::RegistrationFilter() const { return listPage_ ? listPage_->RegistrationFilter() : QString(); }
void frmMain::mprocRemoveFilter() {
  if (listPage_) listPage_->mprocRemoveFilter();
}

void frmMain::mprocSetCardView(int mode) {
  if (!listPage_) return;
  listPage_->mprocSetCardView(mode);
  if (mode != 0 && mode != 1) return;
  abMain_->setToolChecked(QStringLiteral("CardView"), mode == 1);
  abMain_->setToolChecked(QStringLiteral("TableView"), mode == 0);
}

// The entry chosen in the list tool is the page's entry of the same index: both lists are
// filled from the page's one list, ordered by view position.
void frmMain::mprocLoadView(bool) {
  const ListTool* list = abMain_ ? abMain_->listTool(QStringLiteral("CurrentView")) : nullptr;
  if (!listPage_ || !list || list->listIndex() < 0) return;
  listPage_->selectView(list->listIndex());
}

void frmMain::mprocConnectListPage() {
  connect(listPage_, &lists::ListPage::viewListChanged, this, [this] {
    ListTool* list = abMain_ ? abMain_->listTool(QStringLiteral("CurrentView")) : nullptr;
    if (!list) return;
    list->clearList();
    for (const lists::ViewEntry& v : listPage_->views()) list->addItem(v.caption);
    list->setListIndex(listPage_->currentViewIndex());
    abMain_->setToolChecked(QStringLiteral("CardView"), false);
    abMain_->setToolChecked(QStringLiteral("TableView"), true);
  });
  connect(listPage_, &lists::ListPage::currentViewChanged, this, [this](int index) {
    if (ListTool* list = abMain_ ? abMain_->listTool(QStringLiteral("CurrentView")) : nullptr) list->setListIndex(index);
  });
  connect(listPage_, &lists::ListPage::searchActiveChanged, this, [this](bool on) { mbSearchActive = on; });
  // The right button released over a row: the program's own band as a context menu.
  connect(listPage_->grid(), &grid::ObjectGrid::rowRightReleased, this, [this](const QPoint& at) {
    if (abMain_ && moCurrentProgram && !moCurrentProgram->BandName.isEmpty()) abMain_->showPopup(moCurrentProgram->BandName, at);
  });
  lists::TaskPanel* tasks = listPage_->taskPanel();
  connect(tasks, &lists::TaskPanel::dayChosen, this, &frmMain::mprocShowActivities);
  tasks->mprocMarkActivityDays();
  mprocShowActivities(tasks->rememberedDate());
}

void frmMain::mprocSetToolStates(const QString& toolList, bool several, QObject* folder, bool allObjects) {
  if (!abMain_) return;
  GPROC::gprocSetToolStates(toolList, several, *abMain_, mbUserPermissions, folder, allObjects);
  if (folder || !listPage_) return;
  if (noDraftSelected(*listPage_))
    for (QAction* a : abMain_->tools())
      if (isDraftOnlyTool(a->objectName())) abMain_->setToolEnabled(a, false);
  if (!TOV::applicationSettings().AdvancedApproval) return;
  QAction* approve = abMain_->tool(QStringLiteral("Approve"));
  if (approve && isToolEnabled(QStringLiteral("Approve")) && !readyForApproval(*listPage_)) abMain_->setToolEnabled(approve, false);
}

// The list: search, selection, card and table view, the tree around the list, and the edit tools of the list (no procedure of their own).
std::span<const MainCommand> listCommands() {
  static const MainCommand table[] = {
      {"SearchGrid", "mprocBeginSearch", [](frmMain& w) { w.mprocBeginSearch(true); }},
      {"Refresh", "mprocRefresh", [](frmMain& w) { w.mprocRefresh(true); }},
      {"Undo", "", nullptr},
      {"Copy", "", nullptr},
      {"Cut", "", nullptr},
      {"Paste", "", nullptr},
      {"InvertSelection", "mprocInvertSelection", [](frmMain& w) { w.mprocInvertSelection(); }},
      {"SelectAll", "mprocSelectAllItems", [](frmMain& w) { w.mprocSelectAllItems(); }},
      {"CardView", "mprocSetCardView", [](frmMain& w) { w.mprocSetCardView(1); }},
      {"TableView", "mprocSetCardView", [](frmMain& w) { w.mprocSetCardView(0); }},
      {"UpOneLevel", "mprocGoUp", [](frmMain& w) { w.mprocGoUp(); }},
      {"CurrentView", "mprocLoadView", [](frmMain& w) { w.mprocLoadView(true); }},
      {"Expand", "mprocExpandCurrentNode", [](frmMain& w) { w.mprocExpandCurrentNode(); }},
      {"ExpandAll", "mprocExpandAll", [](frmMain& w) { w.mprocExpandAll(); }},
      {"Collapse", "mprocCollapseCurrentNode", [](frmMain& w) { w.mprocCollapseCurrentNode(); }},
      {"CollapseAll", "mprocCollapseAll", [](frmMain& w) { w.mprocCollapseAll(); }},
      {"AddToRemoveFromFavorites", "mprocAddToRemoveFromFavorites", [](frmMain& w) { w.mprocAddToRemoveFromFavorites(); }},
      {"RemoveFilter", "mprocRemoveFilter", [](frmMain& w) { w.mprocRemoveFilter(); }},
      {"Find", "mprocFindObject", [](frmMain& w) { w.mprocFindObject(); }},
      {"FindUserRelations", "mprocFindUserRelations", [](frmMain& w) { w.mprocFindUserRelations(); }},
  };
  return table;
}
