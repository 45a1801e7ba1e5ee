// The views of the list page: the view menu, the chosen view and its layout of the grid.
#include "Source/Main/lists/listviews.h"

#include "Source/Main/core/errorguard.h"
#include "Source/Main/core/globals.h"
#include "Source/Main/lists/listtext.h"
#include "client/common/members/TOVCDataAnalysis/Application.h"
#include "client/common/members/TOVCDataAnalysis/Folder.h"
#include "client/common/members/TOVCView/Views.h"
#include "client/common/members/template.h"
#include "platform/com/dispatch.h"
#include "platform/com/variant.h"

namespace lists {

namespace {

namespace Registrations = members::TOVCDataAnalysis::Application;

// Without advanced approval the document program shows only its first view.
int viewLimit(const TOV::Program& program) {
  return program.ProgramId == 17 && !TOV::applicationSettings().AdvancedApproval ? 1 : 0;
}

}  // namespace

ListViews::ListViews(grid::ObjectGrid* grid, QLabel* filterNotice, std::function<QTreeWidget*()> tree, QObject* parent)
    : QObject(parent), grid_(grid), ssFilterApplied_(filterNotice), tree_(std::move(tree)) {}

// Only the index changes here; the grid keeps its layout until apply or loadRegistration runs.
// With three entries 0 to 2 are taken, and 3 or -1 leaves the choice as it was. As negatives are
// refused here and the other writers start from 0, currentView_ stays at 0 or above, which the
// size checks in this class rely on.
bool ListViews::choose(int index) {
  if (index < 0 || index >= static_cast<int>(views_.size())) return false;
  currentView_ = index;
  return true;
}

QString ListViews::currentCaption() const {
  return currentView_ < static_cast<int>(views_.size()) ? views_[static_cast<size_t>(currentView_)].caption : QString();
}

std::int32_t ListViews::currentSeqNumber() const {
  return currentView_ < static_cast<int>(views_.size()) ? views_[static_cast<size_t>(currentView_)].seqNumber : 0;
}

void ListViews::clearFilterNotice() {
  filterAppliedText_ = listText(93);
  filterApplied_ = false;
  ssFilterApplied_->setText(filterAppliedText_);
  ssFilterApplied_->hide();
}

// The old list is dropped first, so a failing read leaves an empty menu and not the entries of
// another program. Setting viewsOfStructure_ to -1 makes a later loadRegistration for structure 0
// or above read its views again.
void ListViews::fill(const TOV::Program* program) {
  clearFilterNotice();
  views_.clear();
  viewsOfStructure_ = -1;
  if (program && !program->Application.isNothing()) {
    try {
      // The registration program starts with the one placeholder of no data structure.
      QObject* views = program->ProgramId == 60
                           ? com::toObject(com::call(program->Application.get(), Registrations::Views, {0, 0, true}))
                           : com::toObject(program->Application.get(members::application::Views));
      views_ = viewList(views, viewLimit(*program), &listText);
    } catch (const com::Error& e) {
      // The error ends here, so the choice is still reset and entriesChanged still goes out for
      // the emptied list.
      GFUNC::gprocLogUnlessMissing(QStringLiteral("Views"), e);
    }
  }
  chooseDefault();
  emit entriesChanged();
}

// Steps 2 to 13 of a view load: the chosen entry's own record lays out the grid.
void ListViews::apply(const TOV::Program* program) {
  grid_->show();
  if (!program || currentView_ >= static_cast<int>(views_.size())) {
    // A program without a view of its own never lists under the columns of the one before.
    grid::ViewLayout none;
    none.grid = grid_->model()->layout().grid;
    grid_->applyLayout(none);
    return;
  }
  const ViewEntry& entry = views_[static_cast<size_t>(currentView_)];
  if (!program->Application.isNothing()) program->Application.put(members::application::CurrentView, entry.collectionIndex);
  filterApplied_ = entry.filterApplied;
  allObjects_ = entry.allObjects;
  if (!filterApplied_) {
    filterAppliedText_.clear();
    ssFilterApplied_->hide();
  }
  const ViewRows rows = readViewRows(TOV::installation().AppConnectionString, entry.seqNumber, TOV::logOn().CurrentUser);
  LoaderContext ctx{TOV::applicationSettings().AdvancedApproval, &listText};
  grid::ViewLayout layout = layoutFromRows(rows.view, rows.fields, grid_->model()->layout().grid, ctx);
  layout.grid.program = program->ProgramId;
  showReadingPane_ = layout.grid.showReadingPane;
  grid_->applyLayout(layout);
  setTreeFont(rows.view);
}

// The active tree of the folder panel takes the view's font name, bold and italic.
void ListViews::setTreeFont(const Row& view) {
  // An empty function would throw when called, so it is tested before the call; a null tree leaves
  // nothing to restyle.
  QTreeWidget* tree = tree_ ? tree_() : nullptr;
  if (!tree) return;
  QFont f = tree->font();
  // A view without a font name keeps the tree's family, while bold and italic are set both ways so
  // that the style of the view before does not linger.
  if (!view.value(QStringLiteral("FontName")).toString().isEmpty()) f.setFamily(view.value(QStringLiteral("FontName")).toString());
  f.setBold(view.flag(QStringLiteral("FontBold")));
  f.setItalic(view.flag(QStringLiteral("FontItalic")));
  tree->setFont(f);
}

// The views of the data structure, read again by the entry object.
void ListViews::fillRegistration(const TOV::Program& program, QObject* folder, std::int32_t structure) {
  const std::int32_t folderNumber = com::longOf(com::get(folder, members::folder::SeqNumber));
  // The structure number is recorded after the read, so if the read throws, views_ and
  // viewsOfStructure_ still describe the same older list. The choice goes back to 0 because an
  // index into the old list means nothing in the new one.
  views_ = GFUNC::gprocPopulateRegistationViews(program.Application.get(), 0, folderNumber, structure, &listText);
  viewsOfStructure_ = structure;
  currentView_ = 0;
  emit entriesChanged();
}

void ListViews::loadRegistration(const TOV::Program& program, QObject* folder, std::int32_t selected, bool reread) {
  std::int32_t structure = 0;
  if (com::longOf(com::get(folder, members::TOVCDataAnalysis::Folder::FolderType)) != 0) {
    const std::int32_t valid = com::longOf(com::call(folder, members::TOVCDataAnalysis::Folder::GetDataStructure));
    // With a valid structure of 4, selected 0 gives 4, no filter and text 93; selected 7 gives 7,
    // a filter in force and text 1045. A folder of type 0 skips this block and uses structure 0.
    structure = selected >= 1 ? selected : valid;
    filterApplied_ = structure != valid;
    filterAppliedText_ = filterApplied_ ? listText(1045) : listText(93);
  }
  // structure_ has to be set before activeFilter is asked, since that compares it with the
  // structure the filter was built for.
  structure_ = structure;
  if (!activeFilter().isEmpty()) filterApplied_ = true;
  // The list holds the views of the data structure listed last; another data structure, or a
  // changed view, reads them again, as does a list that holds only the placeholder.
  if (views_.size() <= 1 || reread || structure != viewsOfStructure_) fillRegistration(program, folder, structure);
  grid_->show();
  const bool chosen = currentView_ >= 0 && currentView_ < static_cast<int>(views_.size());
  // With an empty list a fallback entry is used, and the std::max calls below keep the index and
  // the position at 1 or more in either case.
  const ViewEntry entry = chosen ? views_[static_cast<size_t>(currentView_)] : ViewEntry{{}, 1, 0, 1, false, false};
  program.Application.put(members::application::CurrentView, std::max(entry.collectionIndex, 1));
  GFUNC::gprocWriteLog(QStringLiteral("4"));
  allObjects_ = entry.allObjects;
  const RegistrationViewRows read =
      readRegistrationViewRows(TOV::logOn().ConnectionString, structure, std::max(entry.position, 1), TOV::logOn().CurrentUser);
  LoaderContext ctx{TOV::applicationSettings().AdvancedApproval, &listText, true};
  const grid::GridSettings previous = grid_->model()->layout().grid;
  grid::ViewLayout layout = layoutFromRows(read.rows.view, read.found ? read.rows.fields : std::vector<Row>{}, previous, ctx);
  if (read.found) {
    showReadingPane_ = layout.grid.showReadingPane;
    setTreeFont(read.rows.view);
  } else {
    // When no view is found the layout is built from no field rows, the grid settings are the
    // registration defaults, and the reading pane stays as it was last set.
    layout.grid = registrationDefaults(previous, ctx);
    layout.grid.showReadingPane = showReadingPane_;
  }
  layout.grid.program = program.ProgramId;
  grid_->applyLayout(layout);
  GFUNC::gprocWriteLog(QStringLiteral("8"));
  ssFilterApplied_->setText(filterAppliedText_);
  ssFilterApplied_->setVisible(filterApplied_);
}

bool ListViews::reload(const TOV::Program& program, std::int32_t shown) {
  QObject* views = com::toObject(program.Application.get(members::application::Views));
  // Leaving here keeps the old entries and the choice, and sends no signal.
  if (!views) return false;
  // Counting down keeps the numbers of the remaining items valid: with three items it removes 3, 2
  // and 1.
  for (int i = com::longOf(com::get(views, members::TOVCView::Views::Count)); i >= 1; --i)
    com::call(views, members::TOVCView::Views::Remove, {i});
  com::call(views, members::TOVCView::Views::Populate, {0, 0, true, false, 0});
  views_ = viewList(views, viewLimit(program), &listText);
  currentView_ = 0;
  // The first entry stands unless a record number matches: for shown 12 among 5, 12, 9 the choice
  // is 1. The loop does not stop at a match, so of duplicates the last one wins.
  for (int i = 0; i < static_cast<int>(views_.size()); ++i)
    if (views_[static_cast<size_t>(i)].seqNumber == shown) currentView_ = i;
  emit entriesChanged();
  return true;
}

}  // namespace lists
