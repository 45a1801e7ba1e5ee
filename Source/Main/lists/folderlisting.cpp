// The list of the list page: a folder's rows into the grid, on the loader, with progress and Esc.
#include "Source/Main/lists/folderlisting.h"

#include <QLabel>
#include <algorithm>

#include "Source/Main/core/errorguard.h"
#include "Source/Main/core/gfunc.h"
#include "Source/Main/core/gobjects.h"
#include "Source/Main/core/twips.h"
#include "Source/Main/dialogs/uiprocs.h"
#include "Source/Main/lists/listtext.h"
#include "client/common/members/TOVCDocument/Folder.h"
#include "client/common/members/template.h"
#include "platform/com/dispatch.h"
#include "platform/com/variant.h"

namespace lists {

FolderListing::FolderListing(QWidget* page, grid::ObjectGrid* grid, QFrame* notice,
                             std::function<void(const QString&)> status)
    : QObject(page),
      grid_(grid),
      frNoRecords_(notice),
      status_(std::move(status)),
      loader_(new grid::ListLoader(this)),
      loadProgress_(new QTimer(this)),
      cancelKey_(new QShortcut(QKeySequence(Qt::Key_Escape), page)) {
  connect(loader_, &grid::ListLoader::loaded, this, &FolderListing::showWhole);
  connect(loader_, &grid::ListLoader::firstRowsLoaded, this, [this](const std::shared_ptr<grid::ListLoader::Result>& r) {
    showRows(std::move(r->source), std::move(r->snapshot), false);
    shownFromWorker_ = true;
  });
  connect(loader_, &grid::ListLoader::ranked, this,
          [this](int column, const std::vector<int>& rank) { grid_->model()->completeRanks(column, rank); });
  connect(loader_, &grid::ListLoader::failed, this, &FolderListing::onLoadFailed);
  connect(loader_, &grid::ListLoader::cancelled, this, [this] {
    firstShown_ = 0;  // the first rows read stay shown
    loadProgress_->stop();
    cancelKey_->setEnabled(false);
    grid_->setEnabled(true);
    emit abandoned();
    status_(listedText_ + QStringLiteral(": the list was not read (cancelled)."));
  });
  loadProgress_->setInterval(150);
  connect(loadProgress_, &QTimer::timeout, this, &FolderListing::showProgress);
  cancelKey_->setContext(Qt::WindowShortcut);
  cancelKey_->setEnabled(false);
  connect(cancelKey_, &QShortcut::activated, this, &FolderListing::cancel);
}

QLabel* FolderListing::noticeLabel() const { return frNoRecords_->findChild<QLabel*>(QStringLiteral("lblNoRecords")); }

void FolderListing::showProgress() {
  const auto [done, total] = loader_->progress();
  const QString shown = firstShown_ > 0 ? QStringLiteral(": %1 %2 shown,").arg(firstShown_).arg(listText(999)) : QStringLiteral(":");
  status_(total > 0 ? listedText_ + shown + QStringLiteral(" reading %1 of %2 (Esc cancels)").arg(done).arg(total)
                    : listedText_ + shown + QStringLiteral(" reading the list (Esc cancels)"));
}

namespace {

// The record numbers of the rows' objects (0 for a row without one).
std::vector<std::int32_t> seqNumbersOf(const grid::RowSource& rows, const std::vector<int>& records) {
  std::vector<std::int32_t> out;
  for (int record : records) out.push_back(com::longOf(rows.value(record, QStringLiteral("SeqNumber")).value_or(QVariant())));
  return out;
}

// The records of `rows` whose objects have those record numbers: the same records when the rows
// begin with the rows the numbers were taken from, else found by their numbers.
std::vector<int> recordsOf(const grid::RowSource& rows, const std::vector<std::int32_t>& seqNumbers,
                           const std::vector<int>& before) {
  std::vector<int> out;
  std::vector<std::optional<QVariant>> all;
  for (size_t i = 0; i < seqNumbers.size(); ++i) {
    if (seqNumbers[i] == 0) continue;
    const int record = before[i];
    if (record <= rows.count() && com::longOf(rows.value(record, QStringLiteral("SeqNumber")).value_or(QVariant())) == seqNumbers[i]) {
      out.push_back(record);
      continue;
    }
    if (all.empty()) all = rows.column(QStringLiteral("SeqNumber"), 0, rows.count());
    for (size_t r = 0; r < all.size(); ++r)
      if (all[r] && com::longOf(*all[r]) == seqNumbers[i]) {
        out.push_back(static_cast<int>(r) + 1);
        break;
      }
  }
  return out;
}

}  // namespace

void FolderListing::showWhole(const std::shared_ptr<grid::ListLoader::Result>& result) {
  std::vector<int> selected, current;
  std::vector<std::int32_t> selectedNumbers, currentNumber;
  if (firstShown_ > 0 && grid_->model()->source()) {
    selected = grid_->selectedRecords();
    if (grid_->currentRecord() > 0) current = {grid_->currentRecord()};
    selectedNumbers = seqNumbersOf(*grid_->model()->source(), selected);
    currentNumber = seqNumbersOf(*grid_->model()->source(), current);
  }
  showRows(std::move(result->source), std::move(result->snapshot));
  shownFromWorker_ = true;
  if (selected.empty() && current.empty()) return;
  const grid::RowSource& rows = *grid_->model()->source();
  for (int record : recordsOf(rows, currentNumber, current)) grid_->setCurrentRecord(record);
  grid_->selectRecords(recordsOf(rows, selectedNumbers, selected));
  // The page's tools and reading pane follow the rows selected now, of the whole list's objects
  // (the first rows' objects go with their list), and the status bar counts the whole list.
  emit grid_->selectionChanged();
  showCount();
}

void FolderListing::showCount() {
  status_(listedText_ + QStringLiteral(": ") + QString::number(grid_->rowCount()) + QLatin1Char(' ') + listText(999));
}

// A list that could not be read (a database gone, locked or damaged) leaves the grid empty and
// says why; the folder is read again at its next click.
void FolderListing::onLoadFailed(int number, const QString& description) {
  loadProgress_->stop();
  cancelKey_->setEnabled(false);
  grid_->setEnabled(true);
  emit abandoned();
  showRows(nullptr, std::nullopt);
  const QString text = number ? QStringLiteral("%1 (%2)").arg(description).arg(number) : description;
  status_(listedText_ + QStringLiteral(": ") + text);
  GFUNC::gprocWriteLog(text);
  GFUNC::gfuncMessageBox(text, GFUNC::Ok, {}, GFUNC::Error);
}

void FolderListing::list(QTreeWidgetItem* node, const TOV::Program& program, const QString& filter, bool allObjects) {
  QObject* folder = GFUNC::gfuncGetProgramFolder(node);
  QObject* objects = folder ? com::toObject(com::get(folder, members::folder::Objects)) : nullptr;
  // A program's root read its objects as it made its folder; a folder node numbered 0 has none.
  const bool programRoot = !node->parent() && GFUNC::nodeTag(node).program;
  const bool emptySubFolder = !programRoot && GOBJECTS::gfuncNodeKeyNumber(GFUNC::nodeKey(node)) == 0;
  QVariantList arguments{com::fromObject(program.Application.get())};
  // Registrations are listed through the filter.
  if (program.ProgramId == 60) arguments << true << 0 << QString() << 0 << QString() << false << filter;
  listed_ = GFUNC::nodeTag(node);
  listedText_ = allObjects ? listText(879) : node->text(0);
  const QString key = GFUNC::nodeKey(node);
  if (key != shownKey_) showRows(nullptr, std::nullopt);  // no rows of another folder meanwhile
  shownKey_ = key;
  const QString progId = grid::ListLoader::progIdOf(objects);
  if (objects && !programRoot && !emptySubFolder && !progId.isEmpty()) {
    grid::ListLoader::Request r;
    r.progId = progId;
    r.folder = com::longOf(com::get(objects, members::collection::Folder));
    r.viewArguments = arguments;
    r.keys = grid_->model()->snapshotKeys();
    const int sorted = grid_->sortProxy()->sortColumn();
    const auto& columns = grid_->model()->layout().columns;
    if (sorted >= 0 && sorted < static_cast<int>(columns.size())) {
      r.sortColumn = sorted;
      r.sortKey = static_cast<int>(r.keys.indexOf(columns[static_cast<size_t>(sorted)].key));
      r.sortType = columns[static_cast<size_t>(sorted)].sortType;
      r.descending = grid_->sortProxy()->sortOrder() == Qt::DescendingOrder;
    }
    r.firstScreen = true;
    if (loader_->start(r)) return;
    // Still reading: the first rows come as soon as they are read and the whole list after
    // them; the page stays usable meanwhile. Rows still shown from before are not worked on
    // meanwhile; an empty grid is left as it is (to grey it and back would cost a short load
    // two paints of the whole grid).
    if (firstShown_ == 0 && grid_->rowCount() > 0) grid_->setEnabled(false);
    cancelKey_->setEnabled(true);
    showProgress();
    loadProgress_->start();
    return;
  }
  loader_->cancel();
  if (objects && !programRoot && !emptySubFolder) com::call(objects, members::collection::View, arguments);
  // The folder owns its collection: the grid's share of it is a share of its owner.
  const TOV::Obj held = listed_.owner.isNothing() ? TOV::Obj::borrowed(objects) : listed_.owner.owned(com::fromObject(objects));
  showRows(std::make_shared<grid::CollectionRowSource>(emptySubFolder ? TOV::Obj() : held), std::nullopt);
}

void FolderListing::showRows(std::shared_ptr<grid::RowSource> source, std::optional<grid::Snapshot> snapshot, bool whole) {
  if (whole) {
    loadProgress_->stop();
    cancelKey_->setEnabled(false);
    firstShown_ = 0;
  }
  grid_->setEnabled(true);
  if (!source) shownKey_.clear();
  showing_ = true;
  grid_->model()->setPermission(permission_);
  std::shared_ptr<grid::RowSource> old = grid_->model()->sharedSource();
  grid_->setSource(std::move(source), std::move(snapshot));
  if (shownFromWorker_) loader_->dispose(std::move(old));
  shownFromWorker_ = false;
  updateColumns(listed_.folder);
  showing_ = false;
  if (!grid_->model()->source()) {
    frNoRecords_->hide();  // no rows read (yet), which is not an empty folder
    return;
  }
  const int count = grid_->rowCount();
  if (!whole) firstShown_ = count;
  noticeLabel()->setText(listText(793));
  if (whole) showCount();
  else showProgress();
  frNoRecords_->setVisible(count < 1);
  frNoRecords_->raise();
  emit rowsShown();
}

void FolderListing::showMissingComponent(const TOV::Program& program) {
  using GFUNC::twipsToPixels;
  listed_ = {};
  grid_->setSource(std::make_shared<grid::CollectionRowSource>(TOV::Obj()));
  const QString notice = listText(1890).arg(program.Name);
  GFUNC::gprocWriteLog(notice);
  QLabel* label = noticeLabel();
  label->setText(notice);
  label->setWordWrap(true);
  frNoRecords_->setFixedWidth(std::max(twipsToPixels(5000), grid_->width() - 2 * twipsToPixels(50)));
  frNoRecords_->adjustSize();
  frNoRecords_->setVisible(true);
  frNoRecords_->raise();
  status_(notice);
}

void FolderListing::renameListed(const QString& text) {
  listedText_ = text;
  if (grid_->model()->source()) showCount();
}

void FolderListing::updateColumns(QObject* folder) {
  const auto& cols = grid_->model()->layout().columns;
  for (size_t c = 0; c < cols.size(); ++c) {
    if (cols[c].excludeFrom != 2) continue;
    bool root = false;
    try {
      root = folder && com::toBool(com::call(folder, members::TOVCDocument::Folder::IsInRegistrationFolderRoot));
    } catch (const com::Error& e) {
      GFUNC::gprocLogUnlessMissing(QStringLiteral("mprocUpdateColumns"), e);
    }
    grid_->table()->setColumnHidden(static_cast<int>(c), root || !cols[c].visible);
  }
}

void FolderListing::selectAll() {
  if (!grid_->isVisible()) return;
  grid_->table()->setFocus();
  for (int r = 1; r <= grid_->rowCount(); ++r) grid_->selectRow(r);
}

void FolderListing::invertSelection() {
  if (!grid_->isVisible()) return;
  grid_->table()->setFocus();
  const auto before = grid_->selectedRows();
  for (int r = 1; r <= grid_->rowCount(); ++r)
    grid_->selectRow(r, std::find(before.begin(), before.end(), r) == before.end());
}

}  // namespace lists
