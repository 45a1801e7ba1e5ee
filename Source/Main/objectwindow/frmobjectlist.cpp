// The sub-list window and its commands.
#include "Source/Main/objectwindow/frmobjectlist.h"

#include "Source/Main/grid/rowsource.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QHeaderView>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTabWidget>
#include <QThread>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

#include "Source/Main/core/errorguard.h"
#include "Source/Main/core/gfunc.h"
#include "Source/Main/core/globals.h"
#include "Source/Main/core/helpers.h"
#include "Source/Main/core/opening.h"
#include "Source/Main/core/twips.h"
#include "Source/Main/dialogs/uiprocs.h"
#include "Source/Main/grid/gridcodes.h"
#include "Source/Main/grid/gridsettings.h"
#include "Source/Main/grid/listloader.h"
#include "Source/Main/grid/objectgrid.h"
#include "Source/Main/grid/readingpane.h"
#include "Source/Main/dialogs/gfile.h"
#include "Source/Main/objectwindow/frmapproverejectdoc.h"
#include "Source/Main/objectwindow/frmcomparetext.h"
#include "Source/Main/commandbar/commandtable.h"
#include "Source/Main/objectwindow/frmrecurrence.h"
#include "Source/Main/objectwindow/layout.h"
#include "client/common/members/TOVCDocument/Action.h"
#include "client/common/members/TOVCDocument/Approval.h"
#include "client/common/members/TOVCDocument/Document.h"
#include "client/common/members/TOVCDocument/Documents.h"
#include "client/common/members/TOVCProperty/TOVProperties.h"
#include "client/common/members/TOVCProperty/TOVProperty.h"
#include "client/common/members/template.h"
#include "platform/com/error.h"
#include "platform/fulltext/extraction.h"
#include "Source/Main/grid/gridoutput.h"
#include "Source/Main/dialogs/mailing.h"
#include "Source/Main/objectwindow/frmopenobject.h"

using GFUNC::gfuncGetText;

namespace {

namespace Action = members::TOVCDocument::Action;
namespace Approval = members::TOVCDocument::Approval;
namespace Document = members::TOVCDocument::Document;

// The window's commands: the level each needs, the list kinds it serves and what it runs.
struct Tool {
  const char* name;
  std::int32_t required;
  std::uint32_t kinds;  // bit n: offered in list kind n
  void (*run)(frmObjectList&);
};

constexpr std::uint32_t bit(int kind) { return 1u << kind; }

const Tool kTools[] = {
    {"New", 2, bit(2) | bit(3) | bit(4), [](frmObjectList& w) { w.mprocAddObject(); }},
    {"Open", 1, bit(2) | bit(3) | bit(4) | bit(5), [](frmObjectList& w) { w.mprocOpen(); }},
    {"DocumentRead", 1, bit(5), [](frmObjectList& w) { w.mprocDocumentOpen(true); }},
    {"Delete", 3, bit(2) | bit(3), [](frmObjectList& w) { w.mprocDelete(); }},
    {"HighImportance", 3, bit(3),
     [](frmObjectList& w) { w.mprocSetHighImportance(w.commandBar()->tool(QStringLiteral("HighImportance"))->isChecked()); }},
    {"Recurring", 2, bit(3), [](frmObjectList& w) { w.mprocMakeRecurrent(); }},
    {"ApproveDoc", 1, bit(4), [](frmObjectList& w) { w.mprocApproveDoc(); }},
    {"Reject", 1, bit(4), [](frmObjectList& w) { w.mprocRejectDoc(); }},
    {"StopApproval", 4, bit(4), [](frmObjectList& w) { w.mprocStopApproval(); }},
    {"CompareDocuments", 1, bit(5), [](frmObjectList& w) { w.mprocCompareDocuments(); }},
    {"CompareAttachments", 1, bit(5), [](frmObjectList& w) { w.mprocCompareAttachments(); }},
    {"Mail", 1, bit(4), [](frmObjectList& w) { w.mprocSendMail(); }},
    {"Print", 0, 0xFCu, [](frmObjectList& w) { w.mprocPrint(); }},
    {"Preview", 0, 0xFCu, [](frmObjectList& w) { w.mprocPreview(); }},
    {"PageSetup", 0, 0xFCu, [](frmObjectList& w) { w.mprocPageSetup(); }},
    {"ExportToExcel", 0, 0xFFu, [](frmObjectList& w) { GFUNC::gprocExportToExcel(w.grid(), w.windowTitle(), {}); }},
    {"Refresh", 0, 0xFFu, [](frmObjectList& w) { w.mprocRefresh(); }},
    {"Close", 0, 0xFFu, [](frmObjectList& w) { w.reject(); }},
};


const Tool* toolOf(const QString& name) {
  for (const Tool& t : kTools)
    if (name == QLatin1String(t.name)) return &t;
  return nullptr;
}

// A user's handbooks answer to the document's name.
const members::Member& collectionOf(std::uint8_t kind) {
  switch (kind) {
    case 2: return Document::Comments;
    case 3: return Document::Actions;
    case 4: return Document::Approvals;
    case 5: return Document::DocumentHistory;
    default: return Document::Handbooks;
  }
}

// Tools that act on the window's object, not on selected rows.
bool objectTool(const QString& name) {
  for (const char* tool : {"New", "Refresh", "Close", "Print", "Preview", "PageSetup", "ExportToExcel"})
    if (name == QLatin1String(tool)) return true;
  return false;
}

bool signOffTool(const QString& name) {
  return name == QLatin1String("ApproveDoc") || name == QLatin1String("Reject") || name == QLatin1String("StopApproval");
}

// The notice of an empty list: by kind, and for comments and actions whether the object is a
// registration form or data structure.
QString emptyNotice(std::uint8_t kind, bool registration) {
  switch (kind) {
    case 2: return gfuncGetText(registration ? 1911 : 1910) + QStringLiteral("...");
    case 3: return gfuncGetText(registration ? 1913 : 1912) + QStringLiteral("...");
    case 4: return gfuncGetText(1914) + QStringLiteral("...");
    default: return {};
  }
}

// A row's property of that name; nothing when it has none or cannot give it.
QVariant propertyValue(const TOV::Obj& row, const QString& column) {
  try {
    return com::has(row.get(), column) ? QVariant(row.get(column)) : QVariant();
  } catch (const com::Error& e) {
    GFUNC::gprocLogUnlessMissing(QStringLiteral("cellValue"), e);
    return {};
  }
}

// The row's value for a column: its bag entry of that name, else its property; nothing when it
// has neither or cannot give it.
QVariant cellValue(const TOV::Obj& row, const QString& column) {
  try {
    if (com::has(row.get(), members::object::TOVProperties)) {
      TOV::Obj bag = row.owned(row.get(members::object::TOVProperties));
      TOV::Obj item = bag.owned(bag.call(members::TOVCProperty::TOVProperties::Item, {column}));
      if (!item.isNothing()) return item.get(members::TOVCProperty::TOVProperty::Value);
    }
  } catch (const com::Error& e) {
    GFUNC::gprocLogUnlessMissing(QStringLiteral("cellValue"), e);
    return {};
  }
  return propertyValue(row, column);
}

// The collection's objects by position, its Item method found once: a late-bound call would
// look it up, and the count, on every row. A collection without that method is called late-bound.
class ItemReader {
 public:
  explicit ItemReader(QObject* collection) : collection_(collection) {
    const QMetaObject* mo = collection->metaObject();
    const int m = mo->indexOfMethod("Item(QVariant)");
    if (m >= 0 && mo->method(m).returnMetaType() == QMetaType::fromType<QObject*>()) method_ = m;
  }
  // Nothing for a position the collection refuses, as the row source has it.
  QObject* at(int position) const {
    try {
      if (method_ < 0) return com::toObject(com::call(collection_, members::collection::Item, {position}));
      QObject* out = nullptr;
      QVariant index(position);
      void* argv[] = {&out, &index};
      collection_->qt_metacall(QMetaObject::InvokeMetaMethod, method_, argv);
      return out;
    } catch (const com::Error& e) {
      GFUNC::gprocLogUnlessMissing(QStringLiteral("RowSource object"), e);
      return nullptr;
    }
  }

 private:
  QObject* collection_;
  int method_ = -1;
};

// The columns that the rows' bags lack, read from the rows' properties: each column's property
// found once for the rows' class instead of by name on every row. What the class does not
// declare (a dynamic property, a method) is read late-bound.
class PropertyReader {
 public:
  explicit PropertyReader(const QStringList& columns) : columns_(columns) {}
  QVariant read(const TOV::Obj& row, int column) {
    QObject* o = row.get();
    if (!o) return {};
    const QMetaObject* mo = o->metaObject();
    if (mo != class_) {
      class_ = mo;
      index_.clear();
      for (const QString& c : columns_) index_.push_back(mo->indexOfProperty(c.toLatin1().constData()));
    }
    const int p = index_[static_cast<std::size_t>(column)];
    if (p < 0) return propertyValue(row, columns_[column]);
    try {
      return mo->property(p).read(o);
    } catch (const com::Error& e) {
      GFUNC::gprocLogUnlessMissing(QStringLiteral("cellValue"), e);
      return {};
    }
  }

 private:
  QStringList columns_;
  const QMetaObject* class_ = nullptr;
  std::vector<int> index_;  // per column: the property's index in class_, or -1
};

// The rows of a sub-list, record n being the collection's item n: each column is the row's bag
// entry of that name, else its property; an occurrence of a repeated action shows its responsible
// person indented under it. A collection that lists its values is read where it holds its rows, as
// the grid shows them, and a row's object is made only for a column its bag lacks or for a
// command; any other collection is read row by row on the loader's worker.
class SubListRows : public grid::RowSource {
 public:
  SubListRows(const TOV::Obj& collection, std::uint8_t kind, const QStringList& columns)
      : objects_(collection), items_(collection.get()), properties_(columns), columns_(columns),
        indented_(kind == frmObjectList::Actions ? static_cast<int>(columns.indexOf(QStringLiteral("ActionRespNameId"))) : -1) {}
  int count() const override { return objects_.count(); }
  std::optional<QVariant> value(int record, const QString& key) const override { return values(record, {key}).front(); }
  std::vector<std::optional<QVariant>> values(int record, const QStringList& keys) const override {
    if (keys != keys_) {
      // The bags are asked for the columns among the keys alone (a sort reads one key of every
      // row), and for the Parent entry when the indented column is among them.
      keys_ = keys;
      wanted_.clear();
      listedKeys_.clear();
      bool indented = false;
      for (const QString& key : keys) {
        const int c = static_cast<int>(columns_.indexOf(key));
        wanted_.push_back(c);
        if (c < 0) continue;
        indented = indented || c == indented_;
        listedKeys_ << key;
      }
      parentAt_ = indented ? static_cast<int>(listedKeys_.size()) : -1;
      if (indented) listedKeys_ << Action::Parent.text();
    }
    std::vector<std::optional<QVariant>> out(static_cast<std::size_t>(keys.size()));
    if (record < 1 || record > count()) return out;
    const std::vector<std::optional<QVariant>> listed = objects_.values(record, listedKeys_);
    TOV::Obj row;
    const auto object = [&] {
      if (row.isNothing()) row = TOV::Obj::borrowed(items_.at(record));
      return row;
    };
    std::size_t at = 0;  // the key's place among the listed ones
    for (std::size_t k = 0; k < out.size(); ++k) {
      const int c = wanted_[k];
      if (c < 0) continue;  // not a column of the list
      const std::optional<QVariant>& v = listed[at++];
      // What the row's bag lacks is its property.
      out[k] = v ? *v : properties_.read(object(), c);
      // A rich text (a comment as its editor stores it) shows as its plain text.
      if (const QVariant& shown = *out[k]; shown.typeId() == QMetaType::QString) {
        const QString& text = *static_cast<const QString*>(shown.constData());
        if (text.startsWith(QLatin1String("{\\rtf"))) out[k] = fulltext::extractText(text.toUtf8(), u"rtf").text.trimmed();
      }
      if (c == indented_ && isOccurrence(listed[static_cast<std::size_t>(parentAt_)], object))
        out[k] = QStringLiteral("  ") + grid::displayText(*out[k]);
    }
    return out;
  }
  void write(int, const grid::Changes&) override { throw com::Error(5, QStringLiteral("The listed rows are read-only")); }
  QObject* object(int record) const override { return record < 1 || record > count() ? nullptr : items_.at(record); }
  QObject* lifetime() const override { return objects_.lifetime(); }
  bool readsInPlace() const override { return objects_.readsInPlace(); }
  void moveObjectsTo(QThread* thread) const override { objects_.moveObjectsTo(thread); }

 private:
  // An action that repeats another (its Parent set): from its bag entry, else from the object.
  template <class Object>
  static bool isOccurrence(const std::optional<QVariant>& parent, const Object& object) {
    if (parent) return !com::isNull(*parent) && com::toLong(*parent) > 0;
    const TOV::Obj row = object();
    return com::has(row.get(), Action::Parent) && row.get(Action::Parent).toInt() > 0;
  }

  grid::CollectionRowSource objects_;
  ItemReader items_;
  mutable PropertyReader properties_;
  QStringList columns_;
  int indented_;  // the column indented for occurrences, -1 for none
  // The keys last asked for: the column of each, and what the bags are asked for.
  mutable QStringList keys_, listedKeys_;
  mutable std::vector<int> wanted_;
  mutable int parentAt_ = -1;  // where the Parent entry stands among listedKeys_, -1 for nowhere
};

// On the worker: the collection lists the object's rows of the kind (`parent` is the object's
// first version, which the history lists the versions of). What the collection made here goes to
// `home` with the rows, also when the reading was stopped.
std::shared_ptr<grid::RowSource> readRows(QObject* collection, std::uint8_t kind, const QVariant& parent,
                                          const QStringList& columns, std::atomic_int& done) {
  const TOV::Obj rows = TOV::Obj::borrowed(collection);
  if (kind == frmObjectList::History)
    rows.call(members::TOVCDocument::Documents::ViewHistory, {parent});
  else if (kind <= frmObjectList::Approvals)
    rows.call(members::collection::View);
  auto out = std::make_shared<SubListRows>(rows, kind, columns);
  done = out->count();
  return out;
}

// The width of the widest text a date of a column takes in the locale's format (each month's
// name with a two-digit day, and with the time of day, both halves of the day), when the
// column's first row holds a date and time; -1 otherwise. A date alone stays a date alone.
int widestDate(const QTreeView* table, int column) {
  const QModelIndex cell = table->model()->index(0, column);
  const QVariant value = cell.data(grid::SortValueRole);
  if (value.metaType().id() != QMetaType::QDateTime) return -1;
  const bool withTime = value.toDateTime().time() != QTime(0, 0);
  const QFontMetrics metrics(table->font());
  // The cell's room beside its text, as the table measures the cell.
  const int margins = table->sizeHintForIndex(cell).width() - metrics.horizontalAdvance(cell.data().toString());
  // The widest text depends on the font and the locale alone: measured once for the last pair.
  struct Widest {
    QFont font;
    QLocale locale;
    int width[2] = {-1, -1};  // a date alone, a date and time
  };
  static Widest last;
  if (!(last.font == table->font()) || !(last.locale == QLocale())) last = {table->font(), QLocale()};
  int& widest = last.width[withTime ? 1 : 0];
  if (widest < 0) {
    widest = 0;
    for (int month = 1; month <= 12; ++month)
      for (const QTime time : {QTime(12, 58, 58), QTime(23, 58, 58)})
        widest = std::max(widest, metrics.horizontalAdvance(grid::displayText(QDateTime(QDate(2028, month, 28), withTime ? time : QTime(0, 0)))));
  }
  return widest + margins;
}

// The window's small icon by list kind; 0 for none.
int iconOf(std::uint8_t kind, bool registration) {
  switch (kind) {
    case 2: case 5: return 67;
    case 3: return 68;
    case 4: return registration ? 100 : 55;
    default: return 0;
  }
}

// The text of an attached file to compare: document formats through the text extraction, any
// other file as plain text when it holds no NUL byte; nothing for a file without text.
std::optional<QString> attachmentText(const QString& path) {
  if (fulltext::isSupportedExtension(GFILE::gfuncGetExtension(path))) return fulltext::extractText(path).text;
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) throw com::Error::runtime(53, QStringLiteral("File not found: %1").arg(path));
  const QByteArray bytes = f.readAll();
  if (bytes.contains('\0')) return std::nullopt;
  return fulltext::extractText(bytes, u"txt").text;
}

// One version's attachment for the comparison: its stored name, and its path in the documents
// folder unless it is a link. A missing file or a name that is no bare file name is shown and
// gives false.
struct Attachment {
  QString file, path;
  bool link = false;
};

bool attachmentOf(const TOV::Obj& version, Attachment& out) {
  out.file = version.get(Document::DocumentFile).toString();
  if (out.file.isEmpty()) {
    GFUNC::gfuncMessageBox(gfuncGetText(292).replace(u'%', version.get(members::object::ToString).toString()), GFUNC::Ok,
                           {}, GFUNC::Warning);
    return false;
  }
  out.link = GFUNC::gfuncIsURL(out.file);
  if (out.link) return true;
  out.path = GPROC::gfuncDocumentFilePath(out.file);
  if (out.path.isEmpty() || !GFILE::gfuncFileExists(out.path)) {
    const QString shown = out.path.isEmpty() ? version.get(Document::DocumentFilePath).toString() : out.path;
    GFUNC::gfuncMessageBox(gfuncGetText(778).replace(u'%', shown), GFUNC::Ok, {}, GFUNC::Warning);
    return false;
  }
  return true;
}

}  // namespace

frmObjectList::frmObjectList(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmObjectList"));
  auto* contents = new QWidget;
  abObjectList_ = GPROC::gfuncHostCommandBar(this, contents, QStringLiteral("abObjectList"));
  connect(abObjectList_, &CommandBar::toolClick, this, [this](QAction* t) { mprocRunTool(t->objectName()); });
  // One tab, the view's first field group, holding the grid and the detail pane.
  ssProperties_ = new QTabWidget(contents);
  ssProperties_->setObjectName(QStringLiteral("ssProperties"));
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("frContainer(0)"));
  ssProperties_->addTab(page, QString());
  connect(ssProperties_, &QTabWidget::currentChanged, this, [this](int index) {
    const int previous = currentTab_;
    currentTab_ = index;
    if (loaded_) ssProperties_Click(previous);
  });
  // The sub-lists opened one after another read on one worker.
  loader_ = new grid::ListLoader(this, grid::ListLoader::sharedWorker());
  connect(loader_, &grid::ListLoader::loaded, this, [this](const std::shared_ptr<grid::ListLoader::Result>& rows) {
    endReading(QString());
    showRows(std::move(rows->source), std::move(rows->snapshot));
  });
  connect(loader_, &grid::ListLoader::failed, this, [this](int number, const QString& description) {
    const com::Error e(number, description);
    endReading(e.description());
    GFUNC::gprocReportError(QStringLiteral("mprocPopulateView"), e, false);
    GFUNC::gfuncMessageBox(e.description(), GFUNC::Ok, {}, GFUNC::Error);
    showRows(nullptr, std::nullopt);
  });
  // A stopped reading leaves the list empty without saying that the object has no such rows.
  connect(loader_, &grid::ListLoader::cancelled, this, [this] {
    endReading(caption_ + QStringLiteral(": the list was not read (cancelled)."));
    place_ = 0;
    notice()->hide();
    setToolStates();
  });
  // A reading that takes a while shows the status bar, which counts the rows read. One that is
  // over at once never shows it: the bar coming and going would lay the window out again just
  // as its rows are shown.
  progress_ = new QTimer(this);
  progress_->setInterval(150);
  connect(progress_, &QTimer::timeout, this, [this] {
    if (!status_) return;
    status_->show();
    status_->showMessage(caption_ + QStringLiteral(": reading, %1 rows (Esc cancels)").arg(loader_->progress().first));
  });
  if (auto* host = qobject_cast<QMainWindow*>(abObjectList_->parent())) {
    status_ = host->statusBar();
    status_->setObjectName(QStringLiteral("ObjectListStatusBar"));
    status_->setSizeGripEnabled(false);
    status_->hide();
  }
  auto* outer = new QVBoxLayout(contents);
  outer->addWidget(ssProperties_);
  pageLayout_ = new QVBoxLayout(page);
  resize(720, 360);
}

// The grid is made when it is first needed: the load makes it once the read of the rows has
// started, so that the worker reads while the grid is set up.
grid::ObjectGrid* frmObjectList::grid() const {
  if (!grid_) const_cast<frmObjectList*>(this)->makeGrid();
  return grid_;
}

QLabel* frmObjectList::notice() {
  grid();
  return lblNoRecords_;
}

void frmObjectList::makeGrid() {
  QWidget* page = pageLayout_->parentWidget();
  grid_ = new grid::ObjectGrid(page);
  grid_->setObjectName(QStringLiteral("grdObjects"));
  grid_->setBackdrop(palette().color(QPalette::Base));
  // A double-click opens one row; Enter opens every selected row. A header click sorts by the
  // column's values.
  connect(grid_, &grid::ObjectGrid::openRequested, this, [this] {
    if (selectedIndexes().size() == 1) mprocRunTool(QStringLiteral("Open"));
  });
  connect(grid_, &grid::ObjectGrid::enterPressed, this, [this] { mprocRunTool(QStringLiteral("Open")); });
  connect(grid_, &grid::ObjectGrid::selectionChanged, this, [this] {
    setToolStates();
    showDetail();
  });
  // Shown over the grid while the list is empty.
  lblNoRecords_ = new QLabel(grid_->table()->viewport());
  lblNoRecords_->setObjectName(QStringLiteral("lblNoRecords"));
  lblNoRecords_->setTextFormat(Qt::PlainText);
  lblNoRecords_->move(16, 12);
  lblNoRecords_->hide();
  // Above the detail pane; a child added to a page already shown is shown by hand.
  pageLayout_->insertWidget(0, grid_, 1);
  if (page->isVisible()) grid_->show();
}

// The detail pane: an approver's comment, or a version's changes. Only the approvers' and the
// versions' lists show it, so it is made for the first of them, after their read has started.
void frmObjectList::makeDetailPane() {
  if (lblCaption_ || (kind_ != Approvals && kind_ != History)) return;
  QWidget* page = pageLayout_->parentWidget();
  lblCaption_ = new QLabel(page);
  lblCaption_->setObjectName(QStringLiteral("lblCaption"));
  txtEditor_ = new QPlainTextEdit(page);
  txtEditor_->setObjectName(QStringLiteral("txtEditor"));
  txtEditor_->setReadOnly(true);
  txtEditor_->setFont(QFont(QStringLiteral("Courier New"), 8));
  dhtmlEditor_ = new SafeTextBrowser(page);
  dhtmlEditor_->setObjectName(QStringLiteral("dhtmlEditor"));
  for (QWidget* w : {static_cast<QWidget*>(lblCaption_), static_cast<QWidget*>(txtEditor_), static_cast<QWidget*>(dhtmlEditor_)})
    w->hide();
  txtEditor_->setFixedHeight(90);
  dhtmlEditor_->setFixedHeight(90);
  pageLayout_->addWidget(lblCaption_);
  pageLayout_->addWidget(txtEditor_);
  pageLayout_->addWidget(dhtmlEditor_);
}

frmObjectList::~frmObjectList() { delete loader_; }

void frmObjectList::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && loader_->busy()) {
    loader_->cancel();
    return;
  }
  QDialog::keyPressEvent(event);
}

void frmObjectList::Form_Load() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
  loaded_ = true;
  readOnly_ = false;
  // The rows are read while the window sets itself up and shows: the read starts as soon as the
  // view row names the columns, and the rows fill the grid when they come, as a folder's list
  // fills (a quick read has come by the time the window is first painted).
  loadViewRow();
  mprocCreatePropertyTabs();
  const grid::ViewLayout columns = viewLayout();
  deferWait_ = true;
  populate(grid::ObjectListModel::snapshotKeys(columns));
  deferWait_ = false;
  showProgram();
  grid()->applyLayout(columns);
  // A list that was not read (nothing to read, or its collection failed) is shown in its columns.
  if (!loader_->busy()) showRows(nullptr, std::nullopt);
  mprocResizeControls();
  loadBar();
  // The view names its bands; without lists of its own the list bands show, with the actions'
  // and the approvers' own bands for their lists.
  const QString ownBand = kind_ == Actions     ? QStringLiteral("-37")
                          : kind_ == Approvals ? QStringLiteral("-38")
                          : kind_ == History   ? QStringLiteral("-51")
                                               : QString();
  GPROC::gprocShowWindowBands(*abObjectList_, shownBands_,
                              {layout_.menuBar.isEmpty() ? QStringLiteral("35") : layout_.menuBar,
                               layout_.toolBars.isEmpty() ? QStringLiteral("36") + ownBand : layout_.toolBars});
  setToolStates();
  mprocEnableFormatTools(false);
  // The one tab is the list's, whatever its field group is called.
  ssProperties_->setTabText(0, gfuncGetText(1770));
  // What showing the window does first is done while the rows are read: its style and layout.
  ensurePolished();
  layout()->activate();
  // Only a caller that waits for every load (the tests of the windows) has the rows here.
  if (grid::ListLoader::wait() < 0) loader_->finish(-1);
}

void frmObjectList::showEvent(QShowEvent* event) {
  // A window shown without its load loads now; what fails is shown, and the list stays empty.
  if (!loaded_ && !object_.isNothing()) GFUNC::gfuncRunCommand(QStringLiteral("Form_Load"), [this] { Form_Load(); });
  QDialog::showEvent(event);
  // Laid out now: the controls take the grid's width as it is shown.
  if (loaded_) mprocResizeControls();
}

void frmObjectList::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  if (loaded_) mprocResizeControls();
}

void frmObjectList::mprocSetupProgram() {
  loadViewRow();
  showProgram();
}

void frmObjectList::loadViewRow() {
  const auto objectId = static_cast<std::int16_t>(object_.get(members::object::ObjectId).toInt());
  layout_ = objectwindow::loadLayout(objectId, true, kind_);
}

void frmObjectList::showProgram() {
  const bool registration = isRegistration();
  QString title = com::has(object_.get(), members::object::ToString) ? object_.get(members::object::ToString).toString() : QString();
  // The approvers of a registration folder's data structure go by the folder's name; the
  // handbooks of a document or a user by its name and Id.
  if (kind_ == Approvals && registration && !folder_.isNothing() && com::has(folder_.get(), members::folder::ToString))
    title = folder_.get(members::folder::ToString).toString();
  else if (kind_ == DocumentHandbooks || kind_ == UserHandbooks)
    title = object_.get(members::most::entry::Name).toString() + QStringLiteral(" - ") + object_.get(Document::Id).toString();
  caption_ = layout_.caption ? gfuncGetText(layout_.caption).arg(title) : title;
  if (const int icon = iconOf(kind_, registration)) GPROC::gprocSetFormIcon(this, icon, false);
  setWindowTitle(caption_);
}

void frmObjectList::mprocCreatePropertyTabs() {
  // Only the view's first field group becomes a tab; without one the list has no columns.
  tabRecords_.clear();
  if (!layout_.groups.empty()) tabRecords_ << 0;
}

void frmObjectList::ssProperties_Click(int /*previousTab*/) {
  mprocLoadView();
  mprocResizeControls();
}

void frmObjectList::mprocLoadView() {
  loader_->cancel();
  grid()->setSource(nullptr);
  grid()->applyLayout(viewLayout());
  mprocPopulateView();
}

grid::ViewLayout frmObjectList::viewLayout() {
  columns_.clear();
  const std::vector<objectwindow::LayoutField> none;
  const auto& fields = tabRecords_.isEmpty() ? none : layout_.groups[static_cast<std::size_t>(tabRecords_.first())].fields;
  // Rows selected whole, several at once; a yes/no value shows as a mark that the list does not
  // let the user change.
  grid::ViewLayout layout = grid::windowListLayout(*this);
  layout.grid.multiSelect = true;
  for (const objectwindow::LayoutField& f : fields) {
    columns_ << f.name;
    grid::ColumnSetting c;
    c.key = f.name;
    c.caption = f.caption ? gfuncGetText(f.caption) : f.name;
    c.widthTwips = 15 * std::max(40, f.displayWidth * 8);
    c.checkMarks = true;
    layout.columns.push_back(c);
  }
  return layout;
}

void frmObjectList::mprocResizeControls() {
  // Approvers show the comment of the selected row under the grid, versions their changes;
  // the layout sizes the grid and the pane.
  makeDetailPane();
  if (lblCaption_) {
    lblCaption_->setText(kind_ == Approvals ? gfuncGetText(1776) : gfuncGetText(1921));
    lblCaption_->setVisible(kind_ == Approvals || kind_ == History);
    txtEditor_->setVisible(kind_ == Approvals);
    dhtmlEditor_->setVisible(kind_ == History);
  }
  // The notice keeps its width on a grid too narrow for it.
  const int width = grid()->table()->viewport()->width() - GFUNC::twipsToPixels(500);
  if (width > 0) notice()->setMaximumWidth(width);
  // Sized again for the new width: a notice sized while the window was not yet laid out would
  // stay cut to the width it had then.
  notice()->adjustSize();
}

void frmObjectList::mprocEnableFormatTools(bool enabled) {
  QStringList names{QStringLiteral("InsertFile"), QStringLiteral("InsertObject")};
  if (const CommandBar::Band* format = abObjectList_->band(QStringLiteral("Format"))) names += format->tools;
  for (const QString& name : names)
    if (QAction* tool = abObjectList_->tool(name)) abObjectList_->setToolEnabled(tool, enabled);
}

void frmObjectList::mprocRefresh() {
  // The user's place: the current row, when a row is selected; taken again when the rows come.
  place_ = grid()->selectedRows().empty() ? 0 : grid()->currentRow();
  mprocPopulateView();
}

void frmObjectList::mprocPopulateView() { populate(grid()->model()->snapshotKeys()); }

void frmObjectList::populate(const QStringList& keys) {
  loader_->cancel();
  // A load reads before its grid is made.
  if (grid_) grid_->setSource(nullptr);
  rows_ = TOV::Obj();
  // A list kind the window does not know, or one without a view row of the object type (no
  // columns to show), lists nothing.
  if (kind_ < Comments || kind_ > UserHandbooks || object_.isNothing() || columns_.isEmpty()) {
    showRows(nullptr, std::nullopt);
    return;
  }
  QVariant parent;
  try {
    rows_ = object_.owned(object_.get(collectionOf(kind_)));
    if (kind_ == History) parent = object_.get(Document::Parent);
  } catch (const com::Error& e) {
    GFUNC::gprocReportError(QStringLiteral("mprocPopulateView"), e, false);
    GFUNC::gfuncMessageBox(e.description(), GFUNC::Ok, {}, GFUNC::Error);
    showRows(nullptr, std::nullopt);
    return;
  }
  // The collection lists and its rows are read on the worker; the window reads neither while
  // the load runs (the grid is empty and its commands need a selected row).
  grid::ListLoader::Request request;
  request.keys = keys;
  request.read = [collection = QPointer<QObject>(rows_.get()), kind = kind_, parent, columns = columns_](
                     const std::atomic_bool& cancelled, std::atomic_int& done) -> std::shared_ptr<grid::RowSource> {
    if (!collection || cancelled) return nullptr;
    return readRows(collection, kind, parent, columns, done);
  };
  progress_->start();
  loader_->start(request, deferWait_ ? 0 : grid::ListLoader::wait());
}

void frmObjectList::endReading(const QString& status) {
  progress_->stop();
  if (!status_) return;
  status_->showMessage(status);
  status_->setVisible(!status.isEmpty());
}

void frmObjectList::showRows(std::shared_ptr<grid::RowSource> rows, std::optional<grid::Snapshot> snapshot) {
  if (rows) grid()->setSource(std::move(rows), std::move(snapshot));
  // A column is widened to what the values of its first rows need, as the find window measures
  // them (reading a thousand rows through the proxies would hold the window for longer than the
  // rest of the showing), and a date column to the widest date of the locale's format, so that a
  // date and time further down shows whole too.
  QTreeView* table = grid()->table();
  table->header()->setResizeContentsPrecision(100);
  for (int c = 0; c < grid()->model()->columnCount(); ++c) {
    const int laidOut = table->columnWidth(c);
    table->resizeColumnToContents(c);
    table->setColumnWidth(c, std::max({laidOut, table->columnWidth(c), widestDate(table, c)}));
  }
  if (place_ > 0 && place_ <= rowCount()) {
    grid()->setCurrentRecord(grid()->recordAt(place_));
    grid()->selectRow(place_);
  }
  place_ = 0;
  refreshNotice();
  setToolStates();
}

// The tools are the same for every list kind, so the bar is loaded once, with the first set-up.
void frmObjectList::loadBar() {
  if (barLoaded_) return;
  barLoaded_ = true;
  GPROC::gprocLoadWindowBar(*abObjectList_, true, [](const QString& name) { return toolOf(name) != nullptr; });
}

bool frmObjectList::isRegistration() const {
  return !object_.isNothing() && com::has(object_.get(), Document::DocumentType) && object_.get(Document::DocumentType).toInt() > 0;
}

void frmObjectList::refreshNotice() {
  notice()->setText(emptyNotice(kind_, isRegistration()));
  notice()->adjustSize();
  notice()->setVisible(rowCount() < 1 && !notice()->text().isEmpty());
}

void frmObjectList::showDetail() {
  const QList<int> rows = selectedIndexes();
  if (rows.size() != 1 || (kind_ != Approvals && kind_ != History)) return;
  makeDetailPane();
  try {
    TOV::Obj row = rowObject(rows.first());
    if (row.isNothing()) return;
    if (kind_ == Approvals) {
      txtEditor_->setPlainText(row.get(Approval::Comment).toString());
    } else {
      const QString changes = com::has(row.get(), Document::Changes) ? row.get(Document::Changes).toString() : QString();
      dhtmlEditor_->setStoredProperty(row, Document::Changes.text(), changes);
    }
  } catch (const com::Error& e) {
    GFUNC::gprocLogUnlessMissing(QStringLiteral("frmObjectList reading pane"), e);
    // A row that cannot be read leaves the pane as it was.
  }
}

int frmObjectList::rowCount() const { return grid()->rowCount(); }

TOV::Obj frmObjectList::rowObject(int index) const {
  return rows_.isNothing() ? TOV::Obj() : rows_.owned(rows_.call(members::collection::Item, {index}));
}

QList<int> frmObjectList::selectedIndexes() const {
  QList<int> out;
  for (int record : grid()->selectedRecords()) out << record;
  return out;
}

void frmObjectList::setToolStates() {
  // Every list kind gets its tools from the user's level, and row tools need a selected row;
  // a tool of another list kind stays off.
  const bool selected = !selectedIndexes().isEmpty();
  for (const Tool& t : kTools) {
    const QString name = QLatin1String(t.name);
    QAction* a = abObjectList_->tool(name);
    if (!a) continue;
    const bool offered = (t.kinds & bit(kind_)) != 0;
    abObjectList_->setToolEnabled(a, offered && permission_ >= t.required && (objectTool(name) || selected) &&
                                         !(readOnly_ && signOffTool(name)));
    if (name == QLatin1String("HighImportance") && offered && selected)
      abObjectList_->setToolChecked(name, rowObject(selectedIndexes().first()).get(Action::HighImportance).toBool());
  }
}

void frmObjectList::mprocRunTool(const QString& name) {
  // A failing command is shown and logged, and the window stays open with what it holds.
  GFUNC::gfuncRunCommand(name, [&] { runTool(name); });
}

void frmObjectList::runTool(const QString& name) {
  QAction* tool = abObjectList_->tool(name);
  if (!tool || !tool->isEnabled()) return;
  if (const Tool* t = toolOf(name)) t->run(*this);
}

QStringList frmObjectList::commandTools() {
  QStringList names;
  for (const Tool& t : kTools) names.append(QLatin1String(t.name));
  return names;
}

// Every tool of the window's own bands has its command.
QStringList frmObjectList::notBuiltTools() { return {}; }

std::pair<QString, QString> frmObjectList::printTitles() const {
  const QString name = object_.get(members::most::entry::Name).toString();
  auto shown = [this] {
    return com::has(object_.get(), members::object::ToString) ? object_.get(members::object::ToString).toString()
                                                              : object_.get(members::most::entry::Name).toString();
  };
  switch (kind_) {
    case Comments: return {gfuncGetText(256).replace(u'%', name), name};
    case Actions: return {gfuncGetText(354).replace(u'%', name), name};
    case Approvals: return {gfuncGetText(816), name};
    case History: return {gfuncGetText(849).remove(QStringLiteral(": %1")), shown()};
    case DocumentHandbooks: return {gfuncGetText(1431).replace(u'%', shown()), {}};
    case UserHandbooks: return {gfuncGetText(1433).replace(u'%', shown()), {}};
    default: return {};
  }
}

void frmObjectList::mprocPreview() {
  const auto [title, subtitle] = printTitles();
  if (!title.isEmpty()) GFUNC::gprocPreviewGrid(grid(), title, subtitle);
}

void frmObjectList::mprocPrint() {
  const auto [title, subtitle] = printTitles();
  if (!title.isEmpty()) GFUNC::gprocPrintGrid(grid(), title, subtitle);
}

void frmObjectList::mprocSendMail() {
  QStringList addresses;
  for (int i : selectedIndexes()) {
    const TOV::Obj approver = rowObject(i);
    if (approver.isNothing()) continue;
    QString address = cellValue(approver, QStringLiteral("ApprovalUserEmail")).toString();
    if (address.isEmpty()) address = cellValue(approver, QStringLiteral("ApprovalUserName")).toString();
    addresses << address;
  }
  GFUNC::gprocMailRecipients(addresses);
}

void frmObjectList::mprocPageSetup() { GFUNC::gprocGridPageSetup(grid(), this); }

void frmObjectList::mprocOpen() {
  const QList<int> rows = selectedIndexes();
  if (rows.isEmpty() || kind_ > History) return;
  // One object window after the other; approver rows are signed through the sign-off, never edited.
  for (int i : rows) GPROC::gprocOpenObject(rowObject(i), {}, this, kind_ == Approvals ? 1 : permission_);
  mprocRefresh();
}

void frmObjectList::mprocAddObject() {
  if (kind_ < Comments || kind_ > Approvals) return;
  TOV::Obj added;
  try {
    // Approvers' lists add an action of the document, as the actions list does.
    TOV::Obj list = object_.owned(object_.get(kind_ == Comments ? Document::Comments : Document::Actions));
    added = list.owned(list.call(members::most::collection::Add, {object_.get(Document::SeqNumber)}));
  } catch (const com::Error& e) {
    GFUNC::gprocReportError(QStringLiteral("mprocAddObject"), e, false);
    GFUNC::gfuncMessageBox(e.description(), GFUNC::OkHelp, {}, GFUNC::Error);
    return;
  }
  // The user's own new row: whoever may add it may fill it in; the object window saves it.
  GPROC::gprocOpenObject(added, {}, this, std::max(permission_, 3));
  mprocRefresh();
}

void frmObjectList::mprocMakeRecurrent() {
  const QList<int> rows = selectedIndexes();
  if (rows.size() != 1 || rows.first() < 0) return;
  TOV::Obj action = rowObject(rows.first());
  try {
    if (action.isNothing()) return;
    if (action.call(Action::IsRecurring).toBool() || action.get(Action::Parent).toInt() > 0) {
      GFUNC::gfuncMessageBox(gfuncGetText(1900), GFUNC::Ok, {}, GFUNC::Information);
      return;
    }
  } catch (const com::Error& e) {
    GFUNC::gprocReportError(QStringLiteral("mprocMakeRecurrent"), e);
    return;
  }
  frmRecurrence dialog(this);
  dialog.ActionObject(action);
  dialog.DocumentObject(object_);
  dialog.exec();
  mprocRefresh();
}

void frmObjectList::mprocDocumentOpen(bool bReadOnly) {
  const QList<int> rows = selectedIndexes();
  if (rows.isEmpty() || kind_ != History) return;
  // Each version is marked read only once its file was opened. A version without a file is
  // named and passed over; any other refusal ends the loop.
  for (int i : rows) {
    TOV::Obj version = rowObject(i);
    if (version.get(Document::DocumentFile).toString().trimmed().isEmpty()) {
      GFUNC::gfuncMessageBox(gfuncGetText(292).replace(u'%', version.get(Document::Name).toString()), GFUNC::Ok, {},
                             GFUNC::Error);
      continue;
    }
    if (!GPROC::gprocOpenDocumentFile(version, bReadOnly)) return;
  }
  mprocRefresh();
}

void frmObjectList::mprocSetReadOnly() {
  readOnly_ = true;
  if (!caption_.isNull()) setWindowTitle(caption_ + QStringLiteral(" (") + gfuncGetText(1916) + u')');
  setToolStates();
}

void frmObjectList::sign(bool approve) {
  const QList<int> rows = selectedIndexes();
  if (rows.size() != 1) return;
  TOV::Obj row = rowObject(rows.first());
  if (!row.isNothing()) {
    // An administrator signs another approver's row only when he says so, knowing that the row
    // then names him as the one who signed; for anyone else the row refuses.
    const QVariant approver = cellValue(row, QStringLiteral("TOVUser"));
    const bool othersRow = approver.isValid() && !approver.isNull() && !approver.toString().isEmpty() &&
                           approver.toInt() != TOV::logOn().CurrentUser;
    if (othersRow && TOV::logOn().CurrentUserIsAdmin &&
        GFUNC::gfuncMessageBox(gfuncGetText(4824).arg(cellValue(row, QStringLiteral("ApprovalUserName")).toString()),
                               GFUNC::YesNo, {}, GFUNC::Question, -1) != 1) {
      mprocRefresh();
      return;
    }
    frmApproveRejectDoc dialog(this);
    dialog.setApproveDocument(approve);
    dialog.setApproval(row);
    dialog.IsDocument(object_.get(Document::DocumentType).toInt() == 0);
    if (dialog.exec() == QDialog::Accepted) {
      try {
        // Asks to sign on behalf of another approver when the user is an administrator; the
        // row grants it only after it found the session's user an administrator itself.
        row.put(Approval::UserIsAdmin, TOV::logOn().CurrentUserIsAdmin);
        if (approve)
          row.call(Approval::ApproveDoc, {com::fromObject(object_.get())});
        else
          row.call(Approval::RejectDoc);
      } catch (const com::Error& e) {
        GFUNC::gprocReportError(QStringLiteral("sign"), e, false);
        GFUNC::gfuncMessageBox(e.description(), GFUNC::OkHelp, {}, approve ? GFUNC::Information : GFUNC::Error);
        reject();
        return;
      }
    }
  }
  mprocRefresh();
}

void frmObjectList::mprocStopApproval() {
  const QList<int> rows = selectedIndexes();
  if (rows.isEmpty()) return;
  TOV::Obj row = rowObject(rows.first());
  if (row.isNothing()) {
    mprocRefresh();
    return;
  }
  try {
    row.call(Approval::StopApproval);
  } catch (const com::Error& e) {
    GFUNC::gprocReportError(QStringLiteral("mprocStopApproval"), e, false);
    GFUNC::gfuncMessageBox(e.description(), GFUNC::OkHelp, {}, GFUNC::Error);
    return;
  }
  GFUNC::gfuncMessageBox(gfuncGetText(827), GFUNC::Ok, {}, GFUNC::Information);
  reject();
}

void frmObjectList::mprocDelete() {
  const QList<int> rows = selectedIndexes();
  if (rows.isEmpty() || kind_ == Approvals) return;
  if (TOV::userSettings().WarnBeforeDelete) {
    const bool one = rows.size() == 1;
    const QString question = one ? gfuncGetText(1917) : gfuncGetText(1919).replace(u'%', QString::number(rows.size()));
    if (GFUNC::gfuncMessageBox(question, GFUNC::YesNo, gfuncGetText(one ? 1918 : 1920), GFUNC::Delete) != 1) return;
  }
  QList<TOV::Obj> chosen;
  for (int i : rows) chosen << rowObject(i);
  try {
    for (const TOV::Obj& row : chosen) row.call(members::most::entry::Delete);
  } catch (const com::Error& e) {
    GFUNC::gprocReportError(QStringLiteral("mprocDelete"), e, false);
    GFUNC::gfuncMessageBox(e.description(), GFUNC::Ok, {}, GFUNC::Error);
  }
  // Deleted rows must not stay listed, whether or not every delete went through.
  mprocRefresh();
}

void frmObjectList::mprocSetHighImportance(bool /*checked*/) {
  const QList<int> rows = selectedIndexes();
  if (rows.size() != 1) return;
  TOV::Obj action = rowObject(rows.first());
  try {
    // The stored value decides, not the check mark the bar may already have flipped.
    action.put(Action::HighImportance, !action.get(Action::HighImportance).toBool());
    action.call(Action::Save);
  } catch (const com::Error& e) {
    GFUNC::gprocReportError(QStringLiteral("mprocSetHighImportance"), e, false);
    GFUNC::gfuncMessageBox(e.description(), GFUNC::Ok, {}, GFUNC::Error);
  }
  mprocRefresh();
}

QString frmObjectList::msfuncGetDocumentData(const TOV::Obj& version) {
  // Five blocks of labelled lines, an empty line after each of the first four. The stage, the
  // changes and the description are read as the plain texts of the version's property bag.
  const QString stage = QStringLiteral("StageText"), changes = QStringLiteral("ChangesText");
  const std::vector<std::vector<std::pair<int, QString>>> blocks = {
      {{9, Document::Id.text()}, {8, Document::Name.text()}, {213, Document::Version.text()}, {241, Document::Issue.text()},
       {244, stage}},
      {{11, Document::Modified.text()}, {243, Document::ModifiedBy.text()}, {58, Document::Created.text()},
       {242, Document::CreatedBy.text()}},
      {{210, Document::Approved.text()}, {215, Document::ValidFrom.text()}},
      {{304, Document::DocumentOldFile.text()}, {303, Document::DocumentFile.text()}},
      {{223, changes}, {10, Document::DescriptionText.text()}},
  };
  QString text;
  for (std::size_t b = 0; b < blocks.size(); ++b) {
    for (const auto& [label, column] : blocks[b])
      text += gfuncGetText(label) + QStringLiteral(": ") + grid::displayText(cellValue(version, column)) + QStringLiteral("\r\n");
    if (b + 1 < blocks.size()) text += QStringLiteral("\r\n");
  }
  return text;
}

bool frmObjectList::twoVersions(TOV::Obj& first, TOV::Obj& second) {
  const QList<int> rows = selectedIndexes();
  if (rows.size() != 2) {
    GFUNC::gfuncMessageBox(gfuncGetText(object_.get(Document::DocumentType).toInt() > 0 ? 989 : 846), GFUNC::Ok, {},
                           GFUNC::Information);
    return false;
  }
  if (rows[0] < 1 || rows[1] < 1) return false;
  first = rowObject(rows[0]);
  second = rowObject(rows[1]);
  return !first.isNothing() && !second.isNothing();
}

void frmObjectList::showComparison(const QString& firstTitle, const QString& first, const QString& secondTitle,
                                   const QString& second) {
  frmCompareText window(this);
  window.mprocCompare(firstTitle, first, secondTitle, second);
  window.exec();
}

void frmObjectList::mprocCompareDocuments() {
  TOV::Obj first, second;
  if (!twoVersions(first, second)) return;
  // The two texts also go to files of a folder of our own, for a user who keeps the window's
  // folder open in another program; they go with the window.
  const QString a = msfuncGetDocumentData(first), b = msfuncGetDocumentData(second);
  QTemporaryDir folder;
  if (folder.isValid()) {
    GFILE::gprocWriteTextFile(folder.filePath(QStringLiteral("Doc1.txt")), a);
    GFILE::gprocWriteTextFile(folder.filePath(QStringLiteral("Doc2.txt")), b);
  }
  showComparison(first.get(members::object::ToString).toString(), a, second.get(members::object::ToString).toString(), b);
}

void frmObjectList::mprocCompareAttachments() {
  TOV::Obj first, second;
  if (!twoVersions(first, second)) return;
  Attachment a, b;
  if (!attachmentOf(first, a) || !attachmentOf(second, b)) return;
  // Links are compared by their addresses only.
  if (a.link || b.link) {
    const int text = a.link && b.link ? (a.file == b.file ? 1363 : 1364) : 852;
    GFUNC::gfuncMessageBox(gfuncGetText(text), GFUNC::Ok, {}, GFUNC::Warning);
    return;
  }
  if (GFILE::gfuncGetExtension(a.file) != GFILE::gfuncGetExtension(b.file)) {
    GFUNC::gfuncMessageBox(gfuncGetText(852), GFUNC::Ok, {}, GFUNC::Warning);
    return;
  }
  std::optional<QString> textA, textB;
  {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    textA = attachmentText(a.path);
    textB = attachmentText(b.path);
  }
  for (const auto& [text, file] : {std::pair{&textA, a.file}, std::pair{&textB, b.file}})
    if (!*text) {
      GFUNC::gfuncMessageBox(gfuncGetText(4203).replace(u'%', file), GFUNC::Ok, {}, GFUNC::Warning);
      return;
    }
  showComparison(first.get(members::object::ToString).toString() + QStringLiteral(" (") + a.file + u')', *textA,
                 second.get(members::object::ToString).toString() + QStringLiteral(" (") + b.file + u')', *textB);
}
