// The relationship editor: its tabs built from the object's relation kinds, the columns from
// the kinds' field rows, the folder trees filtered by the user's rights, and the choosing,
// ordering and marking of related objects. Nothing is written here.
#include "Source/Main/folders/frmrelations.h"

#include <algorithm>

#include <QApplication>
#include <QVBoxLayout>
#include <QHBoxLayout>
#include <QGridLayout>
#include <QEvent>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

#include "Source/Main/commandbar/tooltip.h"
#include "Source/Main/core/gfunc.h"
#include "Source/Main/core/globals.h"
#include "Source/Main/core/gobjects.h"
#include "Source/Main/core/helpers.h"
#include "Source/Main/core/twips.h"
#include "Source/Main/dialogs/uiprocs.h"
#include "Source/Main/folders/navtree.h"
#include "Source/Main/grid/gridcodes.h"
#include "Source/Main/grid/listloader.h"
#include "Source/Main/grid/objectgrid.h"
#include "client/common/members/TOVCRelationship/Relationship.h"
#include "client/common/members/TOVCRelationship/Relationships.h"
#include "client/common/members/TOVCDocument/Document.h"
#include "client/common/members/TOVCUser/User.h"
#include "client/common/members/template.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/com/dispatch.h"
#include "platform/com/variant.h"

namespace {

namespace Rel = members::TOVCRelationship::Relationship;
namespace Rels = members::TOVCRelationship::Relationships;

// Tree node data beside the key (GFUNC::kKeyRole): the picture number, the node's index and the
// user's level for its folder.
constexpr int kImageRole = Qt::UserRole + 2;
// Taken from the tab's nodeCounter, which is raised before each use. The index is compared with
// mnLastNodeIndex, where 0 stands for no node clicked yet.
constexpr int kNodeIndexRole = Qt::UserRole + 3;
// Level 0 means the node lends no candidates. A root without a folder class carries -1, which
// passes that test.
constexpr int kLevelRole = Qt::UserRole + 4;

// The properties of a list row (see RelationRowSource).
const QString kKey = QStringLiteral("Key"), kImage = QStringLiteral("Image"), kMark = QStringLiteral("Mark");
// Column 0 has the key "C0", column 1 "C1", and so on; the number is the index into a row's texts.
// RelationRowSource::value() parses it back and textColumns() counts by the letter, so a key for
// anything but a text must not start with C.
QString textKey(int column) { return QStringLiteral("C") + QString::number(column); }

// Adding a half before the cut rounds to the nearest twip: 49.6 becomes 50.1 and then 50. This
// holds for sizes of zero and above.
int px(double twips) { return GFUNC::twipsToPixels(static_cast<int>(twips + 0.5)); }
// Decides two things: whether mprocSetObject() asks for the relationships by program number or
// reads them as a property, and whether a tree of document folders first needs its component set
// up.
bool isDocumentModule(std::uint8_t n) { return n == 17 || n == 19 || n == 20 || n == 21; }

// The picture of a field by its type, user or system field; 0 keeps the tab's picture.
int fieldImage(std::int32_t fieldType, bool systemField) {
  // The type counts from 1, so the tables are read at type minus one: type 3 gives 106 for a user
  // field and 114 for a system field.
  static const int user[] = {103, 104, 106, 105, 107, 117};
  static const int system[] = {113, 115, 114, 112, 116, 118};
  if (fieldType < 1 || fieldType > 6) return 0;
  return systemField ? system[fieldType - 1] : user[fieldType - 1];
}

void setImage(QTreeWidgetItem* item, int n) {
  item->setData(0, kImageRole, n);
  item->setIcon(0, QIcon(GFUNC::gfuncImageListPicture(n, true)));
}

// An alignment code of the column rows (0 left, 1 right, 2 centre) as the grid's (0 left,
// 1 centred, 2 right).
int alignmentOf(int code) {
  switch (code) {
    case 1: return 2;
    case 2: return 1;
    default: return 0;
  }
}

// The index of a recordset's field by name, -1 when it has none.
int fieldIndex(const ado::Recordset& rs, const QString& name) {
  // The comparison ignores case. mfuncRelationRows() looks up its special columns once this way
  // and treats -1 as a column the query does not deliver.
  const ado::Fields fields = rs.Fields();
  for (int c = 0; c < fields.Count(); ++c)
    if (fields.Item(c).Name().compare(name, Qt::CaseInsensitive) == 0) return c;
  return -1;
}

QPushButton* button(QWidget* parent, const char* name) {
  auto* b = new QPushButton(parent);
  b->setObjectName(QLatin1String(name));
  // In a dialog a push button may otherwise take the Enter key, which the lists here use to move
  // the selected rows.
  b->setAutoDefault(false);
  return b;
}

// A list of relation rows: rows selected whole, several at once, nothing edited or dragged.
grid::ObjectGrid* relationList(QWidget* parent, const char* name) {
  auto* list = new grid::ObjectGrid(parent);
  list->setObjectName(QLatin1String(name));
  list->table()->setObjectName(QLatin1String(name) + QStringLiteral("Table"));
  list->table()->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list->table()->setDragEnabled(false);
  list->table()->setAcceptDrops(false);
  list->table()->header()->setStretchLastSection(false);
  GPROC::gprocCopyImages(*list);
  return list;
}

std::shared_ptr<RelationRowSource> rowsOf(const grid::ObjectGrid* list) {
  // The cast is unchecked. It holds because the dialog gives its lists no other kind of source
  // than RelationRowSource; a list given another kind would break here.
  return std::static_pointer_cast<RelationRowSource>(list->model()->sharedSource());
}

// The number of text columns of a list.
int textColumns(const grid::ObjectGrid* list) {
  int n = 0;
  // The comparison adds 1 or 0. The keys of the mark and picture columns start with other letters
  // and are left out.
  for (const grid::ColumnSetting& c : list->model()->layout().columns) n += c.key.startsWith(QLatin1Char('C'));
  return n;
}

// Sets rows on a list, the records given selected (and the first of them current); the list
// shows them in their own order, the header's sort cleared.
void showRows(grid::ObjectGrid* list, std::vector<RelationRow> rows, const std::vector<int>& selected = {}) {
  // Records count from 1 in the order of the rows given. With the header's sort cleared, record n
  // is also shown row n, which lets callers pass row places as the selection.
  list->table()->header()->setSortIndicator(-1, Qt::AscendingOrder);
  list->setSource(std::make_shared<RelationRowSource>(std::move(rows)));
  if (!selected.empty()) list->setCurrentRecord(selected.front());
  // Cleared after the current record is set, so that the records given are added to an empty
  // selection.
  list->table()->clearSelection();
  for (int record : selected) list->selectRow(record);
}

// A read-only edit box that serves as a caption over a list: painted in the button colour, and out
// of the focus order so that the Tab key skips it.
QLineEdit* header(QWidget* parent, const char* name) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(QLatin1String(name));
  box->setReadOnly(true);
  box->setFocusPolicy(Qt::NoFocus);
  QPalette p = box->palette();
  p.setColor(QPalette::Base, p.color(QPalette::Button));
  box->setPalette(p);
  return box;
}

}  // namespace

std::optional<QVariant> RelationRowSource::value(int record, const QString& key) const {
  // Records count from 1, while texts count from 0. With three texts "C2" is the last one, and
  // "C3" gives no value, as does an unknown key.
  if (record < 1 || record > count()) return std::nullopt;
  const RelationRow& r = row(record);
  if (key == kKey) return r.key;
  if (key == kImage) return r.image;
  // No value means that the row has no mark at all, which is different from an unset mark. The
  // click and space bar handlers toggle a row only when a value comes back.
  if (key == kMark) return r.mark ? std::optional<QVariant>(*r.mark) : std::nullopt;
  bool ok = false;
  const int column = key.startsWith(QLatin1Char('C')) ? key.mid(1).toInt(&ok) : -1;
  if (!ok || column < 0 || column >= r.texts.size()) return std::nullopt;
  return r.texts[column];
}

void RelationRowSource::write(int, const grid::Changes&) {
  throw com::Error::runtime(5, QStringLiteral("The relation lists are changed by their buttons."));
}

// Copies the rows as the user sees them: recordAt() turns a shown row into its record, so a sort
// chosen in the header is carried into the result. Shown row r is at index r - 1, and the methods
// that move or mark rows build on that.
std::vector<RelationRow> frmRelations::shownRows(const grid::ObjectGrid* list) {
  std::vector<RelationRow> out;
  const auto rows = rowsOf(list);
  if (!rows) return out;
  for (int r = 1; r <= list->rowCount(); ++r) out.push_back(rows->row(list->recordAt(r)));
  return out;
}

// A negative result means that the list has no mark column. The callers use it as the test for a
// list with marks.
int frmRelations::markColumn(const grid::ObjectGrid* list) { return list->model()->columnOf(kMark); }

frmRelations::frmRelations(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmRelations"));
  setModal(true);
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  // Laid out, not placed: the window opens at its usual size and can be made larger.
  ssRelations_ = new QTabWidget(this);
  ssRelations_->setObjectName(QStringLiteral("ssRelations"));
  cmdOK_ = button(this, "cmdOK");
  connect(cmdOK_, &QPushButton::clicked, this, &frmRelations::cmdOK_Click);
  cmdCancel_ = button(this, "cmdCancel");
  connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
  for (QPushButton* b : {cmdOK_, cmdCancel_}) b->setMinimumWidth(px(1120));
  // While the available objects are read, the status bar beside the buttons counts them.
  status_ = new QStatusBar(this);
  status_->setObjectName(QStringLiteral("stbRelations"));
  status_->setSizeGripEnabled(false);
  status_->hide();
  loader_ = new grid::ListLoader(this);
  progress_ = new QTimer(this);
  progress_->setInterval(150);
  connect(progress_, &QTimer::timeout, this, [this] {
    status_->showMessage(GFUNC::gfuncGetText(227) + QStringLiteral(": reading, %1 rows (Esc cancels)").arg(loader_->progress().first));
  });
  // Merges the finished reading into the list of the tab it was started for, as noted in
  // readingTab_. The status is ended first, so that it goes away even when there is nothing to
  // merge.
  connect(loader_, &grid::ListLoader::loaded, this, [this](const std::shared_ptr<grid::ListLoader::Result>& result) {
    endReading(QString());
    if (readingTab_ < 1 || readingTab_ > tabCount() || !result->source) return;
    grid::ObjectGrid* list = lvwAvailableObjects(readingTab_);
    // Rows put back while the list was read stay; none that was related meanwhile comes.
    std::vector<RelationRow> rows = shownRows(list);
    // Collects the keys already in either list of the tab. If row A was put back during the
    // reading and the result brings A and B, just B is appended and no object is listed twice.
    QSet<QString> keys;
    for (const RelationRow& r : shownRows(lvwRelatedObjects(readingTab_))) keys.insert(r.key);
    for (const RelationRow& r : rows) keys.insert(r.key);
    for (const RelationRow& r : std::static_pointer_cast<RelationRowSource>(result->source)->rows())
      if (!keys.contains(r.key)) rows.push_back(r);
    showRows(list, std::move(rows));
  });
  connect(loader_, &grid::ListLoader::failed, this, [this](int number, const QString& description) {
    const com::Error e(number, description);
    endReading(e.description());
    // readingFirst_ tells a list read whole for the tab from one read for a clicked folder. When
    // the whole list fails, the tab is marked as not read and shows the message in place of its
    // related objects; a failed folder just gives a message box and the tab stays usable.
    if (readingFirst_ && readingTab_ >= 1 && readingTab_ <= tabCount()) {
      mbTabInitialized[static_cast<std::size_t>(readingTab_ - 1)] = false;
      showTabMessage(readingTab_, GFUNC::gfuncGetText(4001) + QStringLiteral("\n") + e.description());
      return;
    }
    GFUNC::gfuncMessageBox(e.description(), 3);
  });
  // A folder whose reading stopped is read again when it is clicked again.
  connect(loader_, &grid::ListLoader::cancelled, this, [this] {
    endReading(GFUNC::gfuncGetText(227) + QStringLiteral(": the list was not read (cancelled)."));
    if (readingTab_ >= 1 && readingTab_ <= tabCount()) mnLastNodeIndex[static_cast<std::size_t>(readingTab_ - 1)] = 0;
  });
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(ssRelations_, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(status_, 1);
  buttons->addStretch(0);  // keeps the buttons on the right while no status is shown
  buttons->addWidget(cmdOK_);
  buttons->addWidget(cmdCancel_);
  layout->addLayout(buttons);
  resize(px(12675), px(6650));
  // The first tab is built here because cmdShowInViewer_ sits in its button row. mprocCreateTabs()
  // later gives it its caption and state and builds the others.
  mprocCreateControls(1, true);
  cmdShowInViewer_ = button(tabs_[0].frame, "cmdShowInViewer");
  // Index 0 of the row is the stretch that pushes the buttons to the right, so index 1 is the
  // first place among the buttons.
  tabs_[0].buttons->insertWidget(1, cmdShowInViewer_);
  cmdShowInViewer_->hide();
  connect(cmdShowInViewer_, &QPushButton::clicked, this, &frmRelations::cmdShowInViewer_Click);
  ssRelations_->addTab(tabs_[0].frame, QString());
}

// The loader goes first: its worker reads through the relation kinds.
frmRelations::~frmRelations() { delete loader_; }

// An empty status hides the bar; any other text stays visible after the reading has ended, as it
// does for a cancelled or failed one.
void frmRelations::endReading(const QString& status) {
  progress_->stop();
  status_->showMessage(status);
  status_->setVisible(!status.isEmpty());
}

// One use of the relation kinds at a time: what the UI thread reads or writes through them
// waits for the loader's reading to stop.
void frmRelations::stopReading() {
  if (!loader_->busy()) return;
  loader_->cancel();
  loader_->settle();
}

void frmRelations::keyPressEvent(QKeyEvent* e) {
  // While a list is being read, Escape stops the reading and goes no further. Passed on to QDialog
  // it would also close the window and drop the user's changes.
  if (e->key() == Qt::Key_Escape && loader_->busy()) {
    loader_->cancel();
    return;
  }
  QDialog::keyPressEvent(e);
}

// Tab i shows relation kind i, both counted from 1, while the vectors beside them are indexed by i
// - 1.
TOV::Obj frmRelations::relationship(int i) const {
  return moRelationships.owned(moRelationships.call(Rels::Item, {i}));
}

// Needs mnProgramId, which selects the way the relationships are fetched, and has to run before
// the first showing, when the tabs are built from moRelationships. The object is borrowed, so the
// caller has to keep it alive while the dialog is in use.
void frmRelations::mprocSetObject(QObject* o) {
  moObject = TOV::Obj::borrowed(o);
  const com::Variant list = isDocumentModule(mnProgramId)
                                ? moObject.call(members::TOVCDocument::Document::Relationships, {static_cast<int>(mnProgramId)})
                                : moObject.get(members::TOVCUser::User::Relationships);
  moRelationships = moObject.owned(list);
  // An object that gives no relationships is reported to the caller as an error rather than opened
  // as an editor without tabs.
  if (moRelationships.isNothing()) throw com::Error::runtime(91);
  moRelationships.put(Rels::CurrentUserId, TOV::logOn().CurrentUserId);
  moRelationships.put(Rels::CurrentUserName, TOV::logOn().CurrentUserName);
}

// Searches the related list of the current tab as it stands on the screen, so rows moved but not
// yet stored count as well.
bool frmRelations::mbfuncRelationExists(std::int32_t n) const {
  if (mnCurrentTab < 1 || mnCurrentTab > tabCount()) return false;
  const QString key = GOBJECTS::gfuncObjectKey(n);
  const auto rows = rowsOf(lvwRelatedObjects(mnCurrentTab));
  return rows && std::any_of(rows->rows().begin(), rows->rows().end(), [&](const RelationRow& r) { return r.key == key; });
}

// In approver mode the approvers are on the fourth tab, or on the single tab when the object has
// just one relation kind. With six tabs, i = 4 is the one that matches.
bool frmRelations::mbfuncIsApproverTab(int i) const {
  return mbAddApprovers && (i == 4 || tabCount() == 1);
}

void frmRelations::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Built at the first showing, because the caller sets the mode and the object after
  // construction. Later showings must not create the tabs again.
  if (mbPainted) return;
  mbPainted = true;
  cmdOK_->setText(GFUNC::gfuncGetText(66));
  cmdCancel_->setText(GFUNC::gfuncGetText(67));
  setWindowTitle(caption());
  mprocCreateTabs();
}

QString frmRelations::caption() const {
  QString name;
  bool objectEnabled = true;
  if (!moObject.isNothing()) {
    name = com::textOf(moObject.get(members::folder::Name));
    // Folders and steps carry no Enabled of their own: they count as editable.
    if (com::has(moObject.get(), members::entry::Enabled))
      objectEnabled = com::boolOf(moObject.get(members::entry::Enabled));
  }
  int mode = 347;
  // The default is replaced by the modes below. In the modes that add documents or users, a
  // disabled object gets no read-only note, as its own state does not decide there.
  bool readOnlyShown = !mbEnabled || !objectEnabled;
  if (mbAddDocuments) {
    mode = 16, readOnlyShown = false;
  } else if (mbAddHandbookUsers || mbAddUsers) {
    mode = 17, readOnlyShown = false;
  } else if (mbAddFields && !mbAddApprovers) {
    mode = 478, readOnlyShown = !mbEnabled;
  }
  QString text = TOV::applicationTitle() + QStringLiteral("   ") + name + QStringLiteral(" - ") + GFUNC::gfuncGetText(mode);
  if (readOnlyShown) text += QStringLiteral(" (") + GFUNC::gfuncGetText(619) + QStringLiteral(")");
  return text;
}

void frmRelations::mprocCreateTabs() {
  // The caller's right decides in every mode; the object's own state where it has one.
  bool editable = mbEnabled;
  if (!mbAddDocuments && !mbAddHandbookUsers && !mbAddUsers && !moObject.isNothing() &&
      com::has(moObject.get(), members::entry::Enabled))
    editable = editable && com::boolOf(moObject.get(members::entry::Enabled));
  const int count = moRelationships.isNothing() ? 0 : com::toLong(moRelationships.get(Rels::Count));
  // Blocked until the method returns, so that adding tabs cannot start a fill before the vectors
  // below have their entries. setCurrentIndex() is silent for the same reason, hence the direct
  // call of ssRelations_Click() after it.
  const QSignalBlocker quiet(ssRelations_);
  for (int i = 1; i <= count; ++i) {
    const TOV::Obj rel = relationship(i);
    const bool enabled = editable && com::boolOf(rel.get(Rel::Enabled));
    const QString text = GFUNC::gfuncGetText(com::textOf(rel.get(Rel::Caption)).toInt());
    if (i == 1) {
      ssRelations_->setTabText(0, text);
    } else {
      mprocCreateControls(i, enabled);
      ssRelations_->insertTab(i - 1, tab(i).frame, text);
    }
    // Fetched after mprocCreateControls(), which may grow tabs_; a reference taken earlier could
    // point to memory that is no longer the tab's.
    Tab& t = tab(i);
    t.enabled = enabled;
    for (QPushButton* b : {t.relate, t.remove, t.moveDown, t.moveUp, t.systemApprover}) b->setEnabled(enabled);
    // Two fields split by a comma, the picture number and the class of the folders. A picture 7
    // with the class TOVCUser.Folder gives "7,TOVCUser.Folder"; rowsHow() reads the first field
    // and mprocInitializeTreeView() the second.
    t.tag = QString::number(com::longOf(rel.get(Rel::Image))) + QLatin1Char(',') + com::textOf(rel.get(Rel::ProgId));
    // The second field, as in "2,TreeView", tells mprocSetupLeftView() whether the candidates are
    // chosen through a folder tree or listed at once.
    t.key = QString::number(i) + (com::boolOf(rel.get(Rel::TreeView)) ? QStringLiteral(",TreeView") : QStringLiteral(",ListView"));
    mbTabInitialized.resize(static_cast<std::size_t>(i), false);
    mnLastNodeIndex.resize(static_cast<std::size_t>(i), 0);
  }
  connect(ssRelations_, &QTabWidget::currentChanged, this, &frmRelations::ssRelations_Click, Qt::UniqueConnection);
  if (count > 0) {
    ssRelations_->setCurrentIndex(0);
    ssRelations_Click();
  } else {
    showTabMessage(1, GFUNC::gfuncGetText(4000));
  }
}

// Builds the controls of one tab and connects them, without reading any data. The frame is not yet
// in the tab widget; the caller adds it. The extra tools start hidden, and mprocSetupRightView()
// shows those that the mode needs.
void frmRelations::mprocCreateControls(int i, bool enabled) {
  if (static_cast<int>(tabs_.size()) < i) tabs_.resize(static_cast<std::size_t>(i));
  Tab& t = tab(i);
  t.frame = new QFrame;
  t.frame->setObjectName(QStringLiteral("frContainer"));
  t.availableHeader = header(t.frame, "ssAvailableObjects");
  t.relatedHeader = header(t.frame, "ssRelatedObjects");
  t.tree = new QTreeWidget(t.frame);
  t.tree->setObjectName(QStringLiteral("tvwAvailableObjects"));
  t.tree->setHeaderHidden(true);
  t.tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
  t.available = relationList(t.frame, "lvwAvailableObjects");
  t.related = relationList(t.frame, "lvwRelatedObjects");
  // Until the columns are read, no header names a column.
  for (grid::ObjectGrid* list : {t.available, t.related}) {
    grid::ViewLayout layout = grid::windowListLayout(*this);
    layout.columns.emplace_back().key = textKey(0);
    list->applyLayout(layout);
    list->setSource(std::make_shared<RelationRowSource>());
  }
  t.relate = button(t.frame, "cmdRelate");
  t.relate->setText(QStringLiteral(">"));
  t.remove = button(t.frame, "cmdRemove");
  t.remove->setText(QStringLiteral("<"));
  for (QPushButton* b : {t.relate, t.remove}) b->setFixedWidth(px(660));
  t.moveDown = button(t.frame, "cmdMoveDown");
  t.moveUp = button(t.frame, "cmdMoveUp");
  t.systemApprover = button(t.frame, "cmdSystemApprover");
  // Available objects (the folder tree beside them when the kind has one), the relate and
  // remove buttons between, the related objects and the tools under them.
  auto* grid = new QGridLayout(t.frame);
  grid->addWidget(t.availableHeader, 0, 0);
  grid->addWidget(t.relatedHeader, 0, 2);
  auto* left = new QHBoxLayout;
  left->setSpacing(px(50));
  left->addWidget(t.tree, 2);
  left->addWidget(t.available, 3);
  grid->addLayout(left, 1, 0);
  auto* middle = new QVBoxLayout;
  middle->addStretch(1);
  middle->addWidget(t.relate);
  middle->addWidget(t.remove);
  middle->addStretch(1);
  grid->addLayout(middle, 1, 1);
  grid->addWidget(t.related, 1, 2);
  t.buttons = new QHBoxLayout;
  t.buttons->addStretch(1);
  t.buttons->addWidget(t.systemApprover);
  t.buttons->addWidget(t.moveDown);
  t.buttons->addWidget(t.moveUp);
  grid->addLayout(t.buttons, 2, 2);
  grid->setColumnStretch(0, 1);
  grid->setColumnStretch(2, 1);
  grid->setRowStretch(1, 1);
  for (QPushButton* b : {t.relate, t.remove, t.moveDown, t.moveUp, t.systemApprover}) b->setEnabled(enabled);
  for (QPushButton* b : {t.moveDown, t.moveUp, t.systemApprover}) b->hide();

  connect(t.relate, &QPushButton::clicked, this, &frmRelations::cmdRelate_Click);
  connect(t.remove, &QPushButton::clicked, this, &frmRelations::cmdRemove_Click);
  connect(t.moveUp, &QPushButton::clicked, this, &frmRelations::cmdMoveUp_Click);
  connect(t.moveDown, &QPushButton::clicked, this, &frmRelations::cmdMoveDown_Click);
  connect(t.systemApprover, &QPushButton::clicked, this, &frmRelations::cmdSystemApprover_Click);
  // A double click or Enter moves the selected rows to the other list; a click on a mark, or
  // the space bar, changes the mark of the row.
  for (grid::ObjectGrid* list : {t.available, t.related}) {
    const auto move = [this, available = list == t.available] {
      available ? lvwAvailableObjects_DblClick() : lvwRelatedObjects_DblClick();
    };
    connect(list, &grid::ObjectGrid::openRequested, this, move);
    connect(list, &grid::ObjectGrid::enterPressed, this, move);
  }
  connect(t.related->table(), &QAbstractItemView::clicked, this, [this, list = t.related](const QModelIndex& index) {
    // The mark column is looked up at each click rather than captured, because the final columns
    // are set by mprocInitializeListView() after this connection is made.
    if (index.column() != markColumn(list) || markColumn(list) < 0) return;
    const int record = index.data(grid::RecordRole).toInt();
    if (const auto mark = list->model()->source()->value(record, kMark)) lvwRelatedObjects_ItemCheck(record, !mark->toBool());
  });
  // The table gets the space bar before the dialog does, so eventFilter() has to catch it there.
  t.related->table()->installEventFilter(this);
  connect(t.tree, &QTreeWidget::itemExpanded, this, &frmRelations::tvwAvailableObjects_Expand);
  connect(t.tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* node) { tvwAvailableObjects_NodeClick(node); });
}

// Runs at each change of tab and once from mprocCreateTabs(). A tab is filled the first time it is
// chosen; later visits return early, so that moves and marks not yet stored survive a change of
// tabs.
void frmRelations::ssRelations_Click() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
  // Comes before anything below uses the relation kinds, which the loader may still be reading
  // through for the tab just left.
  stopReading();
  mnCurrentTab = ssRelations_->currentIndex() + 1;
  if (mnCurrentTab < 1 || mnCurrentTab > tabCount()) return;
  const QString showInViewer = GFUNC::gfuncGetText(1138);
  cmdShowInViewer_->setText(showInViewer);
  GPROC::gprocAddToolTip(cmdShowInViewer_, showInViewer, GFUNC::gfuncGetText(1227), 1);
  const int i = mnCurrentTab;
  if (mbTabInitialized[static_cast<std::size_t>(i - 1)]) return;
  Tab& t = tab(i);
  GPROC::gprocAddToolTip(t.remove, t.remove->text(), GFUNC::gfuncGetText(109), 1);
  GPROC::gprocAddToolTip(t.relate, t.relate->text(), GFUNC::gfuncGetText(108), 1);
  t.moveDown->setText(GFUNC::gfuncGetText(348));
  t.moveUp->setText(GFUNC::gfuncGetText(349));
  t.systemApprover->setText(GFUNC::gfuncGetText(841));
  GPROC::gprocAddToolTip(t.moveDown, t.moveDown->text(), GFUNC::gfuncGetText(343), 1);
  GPROC::gprocAddToolTip(t.moveUp, t.moveUp->text(), GFUNC::gfuncGetText(342), 1);
  GPROC::gprocAddToolTip(t.systemApprover, t.systemApprover->text(), GFUNC::gfuncGetText(842), 1);
  t.availableHeader->setText(GFUNC::gfuncGetText(227));
  t.relatedHeader->setText(GFUNC::gfuncGetText(228));
  // A tab whose lists cannot be read is left unsaved and unchangeable: an empty related list
  // would otherwise replace the stored relations. The other tabs stay usable. (The available
  // objects are read on the loader, whose failure does the same.)
  try {
    // The related objects have to come first: readAvailable() takes the keys in that list and
    // leaves those objects out of the candidates.
    mprocSetupRightView(true);
    mbTabInitialized[static_cast<std::size_t>(i - 1)] = true;
    mprocSetupLeftView(true);
  } catch (const com::Error& e) {
    mbTabInitialized[static_cast<std::size_t>(i - 1)] = false;
    showTabMessage(i, GFUNC::gfuncGetText(4001) + QStringLiteral("\n") + e.description());
  }
}

void frmRelations::showTabMessage(int i, const QString& message) {
  Tab& t = tab(i);
  t.message = message;
  // Greying the buttons also stops the other ways of changing the tab, since double click, Enter
  // and the marks all ask whether the relate or remove button is enabled.
  for (QPushButton* b : {t.relate, t.remove, t.moveDown, t.moveUp, t.systemApprover}) b->setEnabled(false);
  // The label is made at the first message and reused for later ones. It shares the grid cell of
  // the related list and is raised to cover it.
  auto* label = t.frame->findChild<QLabel*>(QStringLiteral("lblMessage"));
  if (!label) {
    label = new QLabel(t.frame);
    label->setObjectName(QStringLiteral("lblMessage"));
    label->setTextFormat(Qt::PlainText);
    // Over the related objects, in their place of the layout.
    static_cast<QGridLayout*>(t.frame->layout())->addWidget(label, 1, 2);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
  }
  label->setText(message);
  label->show();
  label->raise();
}

// Builds the columns of a list from the field rows of the current tab's relation kind, so
// mnCurrentTab must already name the right tab. The list is left empty; its rows are set
// separately.
void frmRelations::mprocInitializeListView(grid::ObjectGrid* list, bool marks) {
  const ado::Connection cn(TOV::installation().AppConnectionString);
  ado::Recordset rs;
  // The left join keeps a field whose user type has no row of its own. Its UserTypeAlignment is
  // then Null, and the alignment of the field is used instead.
  rs.Open(QStringLiteral("SELECT TOVRelationshipField.UserType As UserType, TOVRelationshipField.Name as FieldName,"
                         " TOVRelationshipField.Caption As FieldCaption, TOVRelationshipField.Alignment As FieldAlignment,"
                         " TOVRelationshipField.DisplayWidth As FieldDisplayWidth, TOVRelationshipField.Visible As FieldVisible,"
                         " TOVUserType.Alignment as UserTypeAlignment"
                         " FROM TOVRelationshipField LEFT JOIN TOVUserType ON TOVRelationshipField.UserType = TOVUserType.SeqNumber"
                         " WHERE TOVRelationshipField.Relationship = ? ORDER BY TOVRelationshipField.FieldPosition"),
          cn, ado::adOpenStatic, ado::adLockReadOnly,
          ado::Params{com::longOf(relationship(mnCurrentTab).get(Rel::SeqNumber))});
  // The mark (in a list with marks) and the row's picture come before the fields' columns.
  grid::ViewLayout layout = grid::windowListLayout(*this);
  layout.grid.multiSelect = true;
  const auto narrow = [&](const QString& key) -> grid::ColumnSetting& {
    grid::ColumnSetting& c = layout.columns.emplace_back();
    c.key = key;
    c.widthTwips = 330;
    c.allowSizing = false;
    c.alignment = 1;
    return c;
  };
  if (marks) narrow(kMark).checkMarks = true;
  // The reference points into layout.columns and may become invalid as soon as another column is
  // added, so the picture column has to be finished before the loop below appends the fields.
  grid::ColumnSetting& picture = narrow(kImage);
  picture.columnType = grid::IconColumn;
  picture.fetchIcon = true;
  int texts = 0;
  for (; !rs.Eof(); rs.MoveNext()) {
    if (!com::boolOf(rs.value(QStringLiteral("FieldVisible")))) continue;
    grid::ColumnSetting c;
    // Just the visible fields are numbered, so the keys have no gaps: of three fields with the
    // second hidden, the first gets "C0" and the third "C1".
    c.key = textKey(texts++);
    const com::Variant caption = rs.value(QStringLiteral("FieldCaption"));
    // A caption is the number of a text in the user's language. Without one the field's own name
    // is the header.
    c.caption = com::isNull(caption) ? com::textOf(rs.value(QStringLiteral("FieldName"))) : GFUNC::gfuncGetText(com::longOf(caption));
    const com::Variant typeAlignment = rs.value(QStringLiteral("UserTypeAlignment"));
    c.alignment = alignmentOf(com::longOf(com::isNull(typeAlignment) ? rs.value(QStringLiteral("FieldAlignment")) : typeAlignment));
    const com::Variant width = rs.value(QStringLiteral("FieldDisplayWidth"));
    if (!com::isNull(width)) c.widthTwips = GFUNC::gfuncWidthToTwips(com::longOf(width));
    c.sortType = grid::SortText;
    layout.columns.push_back(c);
  }
  rs.Close();
  // With no visible field one text column without a caption remains, so that a row can still show
  // its first text.
  if (texts == 0) layout.columns.emplace_back().key = textKey(0);
  list->applyLayout(layout);
  list->setSource(std::make_shared<RelationRowSource>());
}

// Hands the session's connections, user and language to the component's application object. The
// object is a local and is released on return, and the result of the last read is dropped.
void frmRelations::mprocInitializeComponent(const QString& progId) {
  namespace App = members::application;
  TOV::Obj app = TOV::Obj::create(progId);
  app.put(App::ConnectionString, TOV::logOn().ConnectionString);
  app.put(App::AppConnectionString, TOV::installation().AppConnectionString);
  app.put(App::CurrentUser, TOV::logOn().CurrentUser);
  app.put(App::CurrentUserId, TOV::logOn().CurrentUserId);
  app.put(App::CurrentUserName, TOV::logOn().CurrentUserName);
  app.put(App::DocumentPath, TOV::logOn().DocumentPath);
  app.put(App::LanguageId, TOV::logOn().LanguageId);
  app.get(App::Views);
}

namespace {

// The module whose folders a tree of this folder class shows: the caller's own when it uses
// that class, else the first program that does; nothing when the user has no such module.
std::shared_ptr<TOV::Program> folderProgram(const QString& progId, std::uint8_t preferred) {
  std::shared_ptr<TOV::Program> first;
  for (const auto& group : TOV::logOn().ProgramGroups) {
    if (!group) continue;
    for (const auto& p : group->Programs()) {
      // The class is accepted with or without a final s: for TOVCUser.Folder a program with
      // TOVCUser.Folders matches too.
      if (!p || (p->FolderProgId != progId && p->FolderProgId != progId + QLatin1Char('s'))) continue;
      // The preferred module ends the search wherever it stands. Any other match is just
      // remembered, so the first one in group order is the fallback.
      if (p->ProgramId == preferred) return p;
      if (!first) first = p;
    }
  }
  return first;
}

}  // namespace

// Creates the root and, when the user has a right to the module, its first level of folders.
// Deeper levels are filled by tvwAvailableObjects_Expand() as the user opens them.
void frmRelations::mprocInitializeTreeView(QTreeWidget* tree) {
  Tab& t = tab(mnCurrentTab);
  GPROC::gprocInitTreeView(tree);
  auto* root = new QTreeWidgetItem(tree, QStringList{ssRelations_->tabText(mnCurrentTab - 1)});
  root->setData(0, GFUNC::kKeyRole, GOBJECTS::gfuncFolderKey(0));
  root->setData(0, kNodeIndexRole, ++t.nodeCounter);
  setImage(root, 1);
  moRootNode = root;
  const QString progId = GOBJECTS::gfuncGetField(t.tag, 2, QStringLiteral(","));
  if (!progId.isEmpty()) {
    if (progId == QLatin1String("TOVCUser.Folder"))
      mprocInitializeComponent(QStringLiteral("TOVCUser.Application"));
    else if (progId == QLatin1String("TOVCDocument.Folder") && !isDocumentModule(mnProgramId))
      mprocInitializeComponent(QStringLiteral("TOVCDocument.ApplicationDraft"));
    const TOV::Obj folder = TOV::Obj::create(progId);
    // The tag takes the folder handle together with its raw pointer, so the object lives on with
    // the node after this method returns.
    GFUNC::setNodeTag(root, GFUNC::NodeTag{nullptr, folder, folder.get()});
    // The folders are shown as the navigation tree shows them: only those the user may see.
    const auto program = folderProgram(progId, mnProgramId);
    t.programId = program ? program->ProgramId : 0;
    // Without a program the root gets level 0: no folders are filled in, and a click on the root
    // empties the list of candidates.
    root->setData(0, kLevelRole, program ? static_cast<int>(program->Permissions) : 0);
    if (program && program->Permissions > 0) fillFolderNodes(root, program->Permissions, folder.get());
  } else {
    // No folder class: no module to ask, and the root stands alone.
    root->setData(0, kLevelRole, -1);
  }
  root->setExpanded(true);
  tree->setFocus();
  // Making the root current is not a click, so the candidates are not read until the user clicks a
  // node.
  tree->setCurrentItem(root);
}

// Adds the folders below a node of the current tab's tree and puts their keys into this dialog's
// form. The tab's programId must be set before; 0 means no module and adds nothing.
void frmRelations::fillFolderNodes(QTreeWidgetItem* node, std::int32_t parentLevel, QObject* folder) {
  Tab& t = tab(mnCurrentTab);
  if (t.programId == 0 || !folder) return;
  GFUNC::gprocPopulateFolderNodes(t.tree, node, static_cast<std::uint8_t>(t.programId), parentLevel, 0, folder);
  // The keys of this tree name the folder alone; the level goes with the node for its children.
  for (int c = 0; c < node->childCount(); ++c) {
    QTreeWidgetItem* child = node->child(c);
    const QString key = GFUNC::nodeKey(child);
    // The key that comes from the shared helper holds both the level and the folder number. Both
    // are read from this copy, because the key on the node is replaced below by one without the
    // level.
    child->setData(0, kLevelRole, GFUNC::gfuncNodeKeyPermission(key));
    child->setData(0, GFUNC::kKeyRole, GOBJECTS::gfuncFolderKey(GOBJECTS::gfuncNodeKeyNumber(key)));
    child->setData(0, kNodeIndexRole, ++t.nodeCounter);
    setImage(child, child->data(0, kImageRole).toInt());
  }
}

void frmRelations::tvwAvailableObjects_Expand(QTreeWidgetItem* node) {
  // The root has no parent and is skipped here, as mprocInitializeTreeView() fills it.
  if (!node || !node->parent()) return;
  // Filled once, when the placeholder is still its only child.
  if (node->childCount() != 1 || !node->child(0)->data(0, GFUNC::kKeyRole).toString().isEmpty()) return;
  for (int i = 1; i <= tabCount(); ++i) {
    if (tab(i).tree != node->treeWidget()) continue;
    // fillFolderNodes() works on the current tab, but the expanded node may belong to another one.
    // The number is switched for the call and then restored.
    const int current = mnCurrentTab;
    mnCurrentTab = i;
    fillFolderNodes(node, node->data(0, kLevelRole).toInt(), GFUNC::nodeTag(node).folder);
    mnCurrentTab = current;
  }
}

void frmRelations::tvwAvailableObjects_NodeClick(QTreeWidgetItem* node) {
  if (!node || mnCurrentTab < 1) return;
  Tab& t = tab(mnCurrentTab);
  if (node->treeWidget() != t.tree || !mbTabInitialized[static_cast<std::size_t>(mnCurrentTab - 1)]) return;
  // A reference into the vector, so the assignment below is remembered for the tab. Clicking the
  // same node again then does not start the same reading twice.
  int& last = mnLastNodeIndex[static_cast<std::size_t>(mnCurrentTab - 1)];
  const int index = node->data(0, kNodeIndexRole).toInt();
  if (index == last) return;
  last = index;
  // A module or folder the user may not see lends no candidates.
  if (node->data(0, kLevelRole).toInt() == 0) {
    // A reading still running for the folder clicked before would otherwise deliver its rows into
    // the list that is emptied here.
    loader_->cancel();
    showRows(t.available, {});
    return;
  }
  try {
    mprocPopulateListView(t.available, true, node);
  } catch (const com::Error& e) {
    GFUNC::gfuncMessageBox(e.description(), 3);
  }
}

// Sets up the related objects of the current tab: the columns, the tools of the mode, then the
// rows. The mark column is asked for on the approver tab and on the first tab in field mode, and
// rowsHow() picks the field behind it by the same approver test.
void frmRelations::mprocSetupRightView(bool initializeColumns) {
  Tab& t = tab(mnCurrentTab);
  if (initializeColumns)
    mprocInitializeListView(t.related, mbfuncIsApproverTab(mnCurrentTab) || (mbAddFields && mnCurrentTab == 1));
  if (mbAddDocuments) {
    t.moveUp->show();
    t.moveDown->show();
  } else if (mbfuncIsApproverTab(mnCurrentTab)) {
    t.systemApprover->show();
  } else if (mbAddFields && mnCurrentTab == 1) {
    // Shown, so that the marks the fields carry can be seen and kept.
    cmdShowInViewer_->setEnabled(t.relate->isEnabled());
    cmdShowInViewer_->show();
  }
  mprocPopulateListView(t.related, false, nullptr);
}

void frmRelations::mprocSetupLeftView(bool initializeColumns) {
  Tab& t = tab(mnCurrentTab);
  if (!GOBJECTS::gfuncGetField(t.key, 2, QStringLiteral(",")).endsWith(QLatin1String("TreeView"))) {
    t.tree->hide();
    if (initializeColumns) mprocInitializeListView(t.available, false);
    // Without a tree all candidates are read at once, for the number of the object itself. With a
    // tree, the list waits for a click on a folder.
    mprocPopulateListView(t.available, true, nullptr);
    return;
  }
  t.tree->show();
  mprocInitializeTreeView(t.tree);
  if (initializeColumns) mprocInitializeListView(t.available, false);
}

// Collects on the UI thread everything the conversion of rows needs from widgets and texts, so
// that the loader's worker can run mfuncRelationRows() without touching a widget. The columns must
// be set up before, as they are counted here.
frmRelations::RelationRows frmRelations::rowsHow(int i, const grid::ObjectGrid* list) const {
  RelationRows how;
  how.image = GOBJECTS::gfuncGetField(tab(i).tag, 1, QStringLiteral(",")).toInt();
  how.columns = textColumns(list);
  // Left empty for a list without marks, which tells mfuncRelationRows() to give its rows none.
  if (markColumn(list) >= 0) how.markField = mbfuncIsApproverTab(i) ? QStringLiteral("SystemApprover") : QStringLiteral("ShowInViewer");
  how.yes = GFUNC::gfuncGetText(486);
  how.no = GFUNC::gfuncGetText(487);
  return how;
}

void frmRelations::mprocPopulateListView(grid::ObjectGrid* list, bool left, QTreeWidgetItem* node) {
  // The number is that of the clicked folder, or of the edited object when there is no node.
  const std::int32_t number = node ? GOBJECTS::gfuncFolderKeyNumber(GFUNC::nodeKey(node))
                                   : com::longOf(moObject.get(members::object::SeqNumber));
  // Candidates are read in the background, and this call returns before they arrive. The related
  // objects are read below at once, because the next step needs their keys.
  if (left) {
    readAvailable(mnCurrentTab, number, node == nullptr);
    return;
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
  ado::Recordset rs = relationship(mnCurrentTab).call(Rel::ViewRelations, {number}).value<ado::Recordset>();
  std::vector<RelationRow> rows = mfuncRelationRows(rs, rowsHow(mnCurrentTab, list));
  rs.Close();
  std::vector<std::int32_t> numbers;
  for (const RelationRow& r : rows) numbers.push_back(GOBJECTS::gfuncObjectKeyNumber(r.key));
  // An object without relations is remembered as the single number 0, so the old lists are not
  // left empty: rows 12 and 15 give {12, 15}, no rows give {0}.
  if (numbers.empty()) numbers.push_back(0);
  if (mbAddHandbookUsers) mlOldHandbookUsers = numbers;
  if (mbAddDocuments) mlOldDocuments = numbers;
  showRows(list, std::move(rows));
}

void frmRelations::readAvailable(int i, std::int32_t number, bool first) {
  grid::ObjectGrid* list = lvwAvailableObjects(i);
  RelationRows how = rowsHow(i, list);
  // The related objects as they stand now. Rows related while the reading runs are filtered again
  // when the result arrives.
  for (const RelationRow& r : shownRows(lvwRelatedObjects(i))) how.leaveOut.insert(r.key);
  showRows(list, {});
  grid::ListLoader::Request request;
  request.keys = list->model()->snapshotKeys();
  // Runs on the loader and captures by value what it uses. The QPointer turns null if the relation
  // kind is destroyed first, and the reading then yields an empty list instead of using a dead
  // object.
  request.read = [rel = QPointer<QObject>(relationship(i).get()), number, how = std::move(how)](
                     const std::atomic_bool& cancelled, std::atomic_int& done) -> std::shared_ptr<grid::RowSource> {
    auto rows = std::make_shared<RelationRowSource>();
    if (!rel || cancelled) return rows;
    ado::Recordset rs = com::call(rel, Rel::ViewOthers, {number}).value<ado::Recordset>();
    rows->rows() = mfuncRelationRows(rs, how);
    rs.Close();
    done = rows->count();
    return rows;
  };
  // Noted before the loader starts, since the handlers of its result need to know which tab the
  // reading was for and whether it was the first one.
  readingTab_ = i;
  readingFirst_ = first;
  status_->showMessage(GFUNC::gfuncGetText(227) + QStringLiteral(": reading, 0 rows (Esc cancels)"));
  status_->show();
  progress_->start();
  loader_->start(request);
}

// Turns a recordset into rows using nothing but its two arguments, as it runs on the UI thread for
// related objects and on the loader for candidates. Special columns that the query lacks are
// ignored, except SeqNumber: without it no row is taken.
std::vector<RelationRow> frmRelations::mfuncRelationRows(ado::Recordset& rs, const RelationRows& how) {
  const int seqField = fieldIndex(rs, QStringLiteral("SeqNumber"));
  const int arrayField = fieldIndex(rs, QStringLiteral("Array"));
  const int typeField = fieldIndex(rs, QStringLiteral("FieldType"));
  const int systemField = fieldIndex(rs, QStringLiteral("SystemField"));
  const int documentTypeField = fieldIndex(rs, QStringLiteral("DocumentType"));
  const int markField = how.markField.isEmpty() ? -1 : fieldIndex(rs, how.markField);
  const int fieldCount = rs.Fields().Count();
  std::vector<RelationRow> rows;
  for (; !rs.Eof(); rs.MoveNext()) {
    const std::int32_t n = seqField < 0 ? 0 : com::longOf(rs.value(seqField));
    // A row without a positive number has no object to relate and is skipped.
    if (n <= 0) continue;
    RelationRow row;
    row.key = GOBJECTS::gfuncObjectKey(n);
    if (how.leaveOut.contains(row.key)) continue;
    // The first field is the first text, whatever its name. The loop below starts at the second
    // one and leaves out SeqNumber.
    row.texts << (fieldCount > 0 ? com::textOf(rs.value(0)) : QString());
    row.image = how.image;
    for (int c = 1; c < fieldCount; ++c) {
      if (c == seqField) continue;
      const com::Variant v = rs.value(c);
      // Texts stop at the number of columns, but the loop goes on for the picture. With two
      // columns and the fields Name, SeqNumber, Array and FieldType, the texts are the name and
      // yes or no, and FieldType still chooses the picture.
      if (row.texts.size() < how.columns) row.texts << (c == arrayField ? (com::boolOf(v) ? how.yes : how.no) : com::textOf(v));
      if (c == typeField) {
        // A system field of type 2 gets picture 115, a user field of that type 104. An unknown
        // type gives 0 and leaves the tab's picture.
        const int picture = fieldImage(com::longOf(v), systemField >= 0 && com::boolOf(rs.value(systemField)));
        if (picture > 0) row.image = picture;
      } else if (c == documentTypeField && com::longOf(v) == 1) {
        row.image = 121;
      }
    }
    // In a list with marks each row gets a value, unset when the query has no such field. In other
    // lists the row stays without one, so it cannot be toggled.
    if (!how.markField.isEmpty()) row.mark = markField >= 0 && com::boolOf(rs.value(markField));
    rows.push_back(std::move(row));
  }
  return rows;
}

// Moves the selected rows from one list to the end of the other. If A, B and C are shown with A
// and C selected, and the other list holds D, the first keeps B and the second becomes D, A, C.
// Nothing is stored here; mbChanged records the edit.
void frmRelations::mprocChangeRelations(grid::ObjectGrid* from, grid::ObjectGrid* to, bool enabled) {
  if (!enabled) return;
  mbChanged = true;
  const bool marks = markColumn(to) >= 0;
  // The rows keep the order the lists show; the moved ones go to the end of the other list.
  std::vector<RelationRow> left, arriving = shownRows(to);
  const std::vector<int> selected = from->selectedRows();
  const std::vector<RelationRow> rows = shownRows(from);
  for (int r = 1; r <= static_cast<int>(rows.size()); ++r) {
    RelationRow row = rows[static_cast<std::size_t>(r - 1)];
    // The binary search relies on selectedRows() being in ascending order of shown rows.
    if (!std::binary_search(selected.begin(), selected.end(), r)) {
      left.push_back(std::move(row));
      continue;
    }
    // A mark does not travel with its row: a marked field that is removed and related again comes
    // back unmarked.
    row.mark = marks ? std::optional<bool>(false) : std::nullopt;
    arriving.push_back(std::move(row));
  }
  // With nothing selected both lists are left alone, which also keeps the sort the user chose in
  // the header.
  if (selected.empty()) return;
  showRows(from, std::move(left));
  showRows(to, std::move(arriving));
}

void frmRelations::cmdRelate_Click() {
  // No check of the right is needed, as a disabled button sends no click.
  mprocChangeRelations(lvwAvailableObjects(mnCurrentTab), lvwRelatedObjects(mnCurrentTab), true);
}

void frmRelations::cmdRemove_Click() {
  mprocChangeRelations(lvwRelatedObjects(mnCurrentTab), lvwAvailableObjects(mnCurrentTab), true);
}

void frmRelations::lvwAvailableObjects_DblClick() {
  // A list still takes double clicks and Enter when the tab is read-only, so the state of the
  // button is passed as the permission.
  mprocChangeRelations(lvwAvailableObjects(mnCurrentTab), lvwRelatedObjects(mnCurrentTab),
                       cmdRelate(mnCurrentTab)->isEnabled());
}

void frmRelations::lvwRelatedObjects_DblClick() {
  mprocChangeRelations(lvwRelatedObjects(mnCurrentTab), lvwAvailableObjects(mnCurrentTab),
                       cmdRemove(mnCurrentTab)->isEnabled());
}

bool frmRelations::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::KeyPress && mnCurrentTab >= 1 && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Space) {
    grid::ObjectGrid* list = lvwRelatedObjects(mnCurrentTab);
    if (watched == list->table() && markColumn(list) >= 0) {
      const int record = list->currentRecord();
      if (const auto mark = record > 0 ? list->model()->source()->value(record, kMark) : std::nullopt)
        lvwRelatedObjects_ItemCheck(record, !mark->toBool());
      // The key is consumed even when there is no current row to toggle, so that the table does
      // not also act on the space bar.
      return true;
    }
  }
  return QDialog::eventFilter(watched, e);
}

// Moves the selected related rows one place and keeps them selected. The order shown becomes the
// order of the records, so a sort in the header is made permanent by the first move.
void frmRelations::moveRows(bool up) {
  grid::ObjectGrid* list = lvwRelatedObjects(mnCurrentTab);
  std::vector<RelationRow> rows = shownRows(list);
  const int count = static_cast<int>(rows.size());
  std::vector<char> chosen(static_cast<std::size_t>(count), 0);
  for (int r : list->selectedRows()) chosen[static_cast<std::size_t>(r - 1)] = 1;
  // A selected row moves only past an unselected neighbour, so a selected block moves as one
  // and stops at the end of the list.
  for (int k = 0; k < count; ++k) {
    // The walk starts at the end the rows move towards. With B and C selected in A, B, C, D,
    // moving up first gives B, A, C, D and then B, C, A, D. A second move changes nothing, as B is
    // at the top and C has a selected neighbour.
    const int r = up ? k : count - 1 - k;
    const int other = up ? r - 1 : r + 1;
    if (other < 0 || other >= count || !chosen[static_cast<std::size_t>(r)] || chosen[static_cast<std::size_t>(other)]) continue;
    std::swap(rows[static_cast<std::size_t>(r)], rows[static_cast<std::size_t>(other)]);
    std::swap(chosen[static_cast<std::size_t>(r)], chosen[static_cast<std::size_t>(other)]);
  }
  std::vector<int> selected;
  for (int r = 0; r < count; ++r)
    if (chosen[static_cast<std::size_t>(r)]) selected.push_back(r + 1);
  showRows(list, std::move(rows), selected);
  mbChanged = true;
  list->table()->setFocus();
}

void frmRelations::cmdMoveUp_Click() { moveRows(true); }
void frmRelations::cmdMoveDown_Click() { moveRows(false); }

void frmRelations::lvwRelatedObjects_ItemCheck(int record, bool mark) {
  // The remove button stands for the right to change the tab. Without it the click or space bar
  // leaves the mark as it is.
  if (mnCurrentTab < 1 || !cmdRemove(mnCurrentTab)->isEnabled()) return;
  grid::ObjectGrid* list = lvwRelatedObjects(mnCurrentTab);
  // The rows in their shown order; the record's place among them.
  std::vector<RelationRow> rows = shownRows(list);
  int place = 0;
  // Under a header sort a record and its shown row differ: with three records in reverse order,
  // record 1 is in row 3. The rows copied above are in shown order, so the place is what counts.
  for (int r = 1; r <= list->rowCount(); ++r)
    if (list->recordAt(r) == record) place = r;
  if (place == 0 || !rows[static_cast<std::size_t>(place - 1)].mark) return;
  std::vector<int> selected = list->selectedRows();
  rows[static_cast<std::size_t>(place - 1)].mark = mark;
  mbChanged = true;
  if (mbfuncIsApproverTab(mnCurrentTab)) {
    // At most one approver carries the mark. Setting one clears the others, and clearing the
    // marked one leaves none.
    for (int r = 1; r <= static_cast<int>(rows.size()); ++r)
      if (r != place) rows[static_cast<std::size_t>(r - 1)].mark = false;
    // Put in front because showRows() makes the first of the selection the current row.
    if (!std::binary_search(selected.begin(), selected.end(), place)) selected.insert(selected.begin(), place);
  }
  showRows(list, std::move(rows), selected);
}

// Marks the first selected row and clears the rest, so several selected rows still give one system
// approver. With no selection all marks are cleared.
void frmRelations::cmdSystemApprover_Click() {
  mbChanged = true;
  grid::ObjectGrid* list = lvwRelatedObjects(mnCurrentTab);
  std::vector<RelationRow> rows = shownRows(list);
  const std::vector<int> selected = list->selectedRows();
  for (int r = 1; r <= static_cast<int>(rows.size()); ++r)
    rows[static_cast<std::size_t>(r - 1)].mark = !selected.empty() && r == selected.front();
  showRows(list, std::move(rows), selected);
  list->table()->setFocus();
}

void frmRelations::cmdShowInViewer_Click() {
  mbChanged = true;
  grid::ObjectGrid* list = lvwRelatedObjects(mnCurrentTab);
  std::vector<RelationRow> rows = shownRows(list);
  const std::vector<int> selected = list->selectedRows();
  // Just sets marks and leaves the other rows as they are. A mark is taken away by a click on it
  // or by the space bar.
  for (int r : selected) rows[static_cast<std::size_t>(r - 1)].mark = true;
  showRows(list, std::move(rows), selected);
  list->table()->setFocus();
}
