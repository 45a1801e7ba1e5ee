// Opening and sorting a large document list in the desktop client, against the raw engine loop
// over the same rows, on a fixture installation (offscreen windows):
//   raw         the view's query stepped through the engine's C API, every column read, on a
//               connection of the raw loops' own kept open (as the components keep theirs);
//   raw_sorted  the same query with ORDER BY Name;
//   view        Documents.View of the folder alone (a fresh collection, called late-bound);
//   list_open   a click on the folder's node until the first screen of rows is painted;
//   list_sort   a click on the Name header until the sorted first screen is painted;
//   first_screen a click on the folder's node until its first screen of rows is painted, the rest
//               of a long list still being read (the grid in the view's own order), for 1,000
//               and 100,000 rows whatever --rows says: "first_screen_ms N" (the fastest) and
//               "ratio first_screen 100000/1000" (goal: within 1.5);
//   find_raw    the draft stage's own search statement for a word that N drafts hold (its list with
//               each searched column tested that can hold the word, the patterns bound), stepped as
//               raw is;
//   find_search the draft stage's component Search for that word alone, called as the find engine calls it;
//   find_open   Find in the find window for that word until its rows are listed and painted (a paint
//               that the event loop runs once they are listed counts, as for list_open);
//   sublist_raw the comments' own statement for one document with N comments, stepped as raw is;
//   sublist_view the comments' component View alone, called as the sub-list window calls it;
//   sublist_open the sub-list window of those comments, from its load until its rows are painted on
//               screen (a paint that the event loop runs as it shows the window counts).
// Each size N prints "ratio view N", "ratio list_open N" (both over raw) and "ratio list_sort N"
// (over raw_sorted), "ratio find_search N" and "ratio find_open N" (over find_raw), "ratio sublist_view N" and
// "ratio sublist_open N" (over sublist_raw), for N up to 10,000, and "ui_block_ms N" (the longest the UI thread went without its heartbeat,
// a 2 ms timer, during the opens and sorts, and for each of the two). Goal: every ratio within 1.5, no block over 100 ms.
// Each timed span starts with the list loader settled: what the span before left it to do in the
// background (the whole order of a long list, freeing the rows of a list that was left) is done.
// Run: build/bin/list_open_bench [--rows=10000,100000] [--engine=sqlite|postgresql]
//      [--repetitions=9] [Google Benchmark flags]; without --engine both engines run, each in a
//      process of its own (PostgreSQL when SORVANI_PG_HOST names a server).
// Pin it to three cores that share a cache (taskset -c A,B,C; build/bin/core_latency finds them):
// the sub-list and the lists read on a worker thread while the window thread builds, and on cores
// whose cache lines take 300-400 ns to cross (most pairs of a virtual machine's cores can) the
// Comments' View alone took 10.5-21 ms on the worker against 7.5 ms when the worker's core was
// near the window thread's or the same, and sublist_open came to 1.7-1.8 where near cores gave
// 1.21-1.27.
#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <sqlite3.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QProcess>
#include <QTimer>
#include <QTreeWidget>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "Source/Main/core/globals.h"
#include "Source/Main/core/gobjects.h"
#include "Source/Main/core/gproc.h"
#include "Source/Main/folders/frmfolders.h"
#include "Source/Main/folders/navtree.h"
#include "Source/Main/lists/frmfindobject.h"
#include "Source/Main/grid/listloader.h"
#include "Source/Main/lists/listpage.h"
#include "Source/Main/objectwindow/frmobjectlist.h"
#include "Source/Main/testing/desktoptest.h"
#include "bench/support.h"
#include "platform/ado/connection.h"
#include "platform/ado/sqlite_functions.h"
#include "platform/com/dispatch.h"
#include "platform/com/registry.h"
#include "platform/schema/database.h"
#include "platform/schema/namedquery.h"
#include "server/TOVSDocument/commentquery.h"
#include "server/TOVSDocument/listquery.h"
#include "server/common/template/likeclause.h"

namespace {

struct Size {
  int rows = 0;
  std::int32_t folder = 0;
  QTreeWidgetItem* node = nullptr;
  double openBlockMs = 0, sortBlockMs = 0, findBlockMs = 0, sublistBlockMs = 0;
  std::int32_t commented = 0;  // the document with N comments
};
// The find window is measured up to this many rows.
constexpr int kFindRows = 10000;
// The first screen is measured for these lists.
constexpr int kFirstScreenRows[] = {1000, 100000};
struct FirstScreen {
  std::int32_t folder = 0;
  QTreeWidgetItem* node = nullptr;
  double fastestMs = 0;
};
std::map<int, FirstScreen> gFirstScreens;

bool gPostgres = false;
int gRepetitions = 9;  // as bench::compared has it: the minimum of nine is steady on a shared machine
std::map<int, Size> gSizes;
std::optional<bench::PgServer> gServer;
std::unique_ptr<bench::PgDatabase> gPgDatabase;
std::unique_ptr<desktoptest::Installation> gInstallation;
QWidget* gWindow = nullptr;
frmFolders* gFolders = nullptr;
lists::ListPage* gPage = nullptr;
QTreeWidgetItem* gEmptyNode = nullptr;
frmFindObject* gFind = nullptr;
QString gQuery;  // the current view's statement for this engine, its parameters filled in

// The longest gap between two beats of a 2 ms timer on the UI thread while it runs.
class Heartbeat {
 public:
  Heartbeat() {
    timer_.setInterval(2);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      longest_ = std::max(longest_, clock_.nsecsElapsed() / 1e6);
      clock_.restart();
    });
    clock_.start();
    timer_.start();
  }
  double longestMs() {
    longest_ = std::max(longest_, clock_.nsecsElapsed() / 1e6);
    return longest_;
  }

 private:
  QTimer timer_;
  QElapsedTimer clock_;
  double longest_ = 0;
};

void execute(const QString& sql, const QVariantList& values = {}) {
  ado::Params p;
  for (const QVariant& v : values) p.add(v);
  ado::Connection(TOV::logOn().ConnectionString).Execute(sql, p);
}

std::int32_t addFolder(const QString& name) { return desktoptest::addDocumentFolder(name); }

// N drafts in the folder by one statement, their names in no order.
void addDrafts(std::int32_t folder, int count, const QString& name = QStringLiteral("Document number"),
               const QString& id = QStringLiteral("D")) {
  execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                         "INSERT INTO TOVDocument (Folder, Id, Name, Version, Issue, Stage, Status, DocumentType, Master, "
                         "Modified, ModifiedBy, DocumentFile, DescriptionText) SELECT %2, '%4' || i, '%3 ' || "
                         "((i * 7919) % %1), 1, 1, 1, 0, 0, 0, '2021-05-01 08:00:00', 'ann: Ann Berg', 'TOV' || i || "
                         "'.docx', 'A description of the document' FROM n")
              .arg(count)
              .arg(folder)
              .arg(name, id));
  execute(QStringLiteral("UPDATE TOVDocument SET Parent = SeqNumber WHERE Parent IS NULL"));
  if (gPostgres) execute(QStringLiteral("ANALYZE TOVDocument"));
}

// One pass of the event loop, waiting for an event when none is there: the caller checks its
// condition after each pass (with a time limit, the pass would go on handling the heartbeat for
// up to that long after the condition is met, and that time would be measured).
void spin() { QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents); }

// Whether the grid's rows were painted since the last reset: a paint that the event loop ran
// while it handed over the rows (it is over when the pass that ran it returns) counts as the
// first screen, and none is added.
// `listed` tells whether the grid's rows are all in and in their order.
class PaintWatch : public QObject {
 public:
  PaintWatch(QTreeView* table, std::function<bool()> listed) : table_(table), listed_(std::move(listed)) {
    setParent(table);
    table->viewport()->installEventFilter(this);
  }
  void reset() { painted_ = false; }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && listed_()) painted_ = true;
    return QObject::eventFilter(watched, event);
  }
  // The grid's first screen, painted now unless the event loop has painted it already.
  void paint() {
    if (!painted_) table_->viewport()->repaint();
    reset();
  }

 private:
  QTreeView* table_;
  std::function<bool()> listed_;
  bool painted_ = false;
};
PaintWatch* gPaintWatch = nullptr;
PaintWatch* gFirstPaintWatch = nullptr;  // the first rows painted, whether or not the rest is in

void paint() { gPaintWatch->paint(); }

QTreeWidgetItem* childNamed(QTreeWidgetItem* node, const QString& name) {
  node->setExpanded(true);
  for (int i = 0; i < node->childCount(); ++i)
    if (node->child(i)->text(0) == name) return node->child(i);
  return nullptr;
}

// Clicks a node and waits until its rows are listed.
void open(QTreeWidgetItem* node) {
  gFolders->tvwMain_NodeClick(node);
  while (gPage->loading()) spin();
}

void setUpEngine() {
  gInstallation = std::make_unique<desktoptest::Installation>();
  gInstallation->logOnAsAdmin();
  if (gPostgres) {
    gPgDatabase = std::make_unique<bench::PgDatabase>(*gServer);
    desktoptest::useServerDataDatabase(gServer->connectionString(gPgDatabase->name()));
  }
  GPROC::gprocLoadProgramGroups();
}

QString findWord(int rows) { return QStringLiteral("Findable%1").arg(rows); }

void setUpRows() {
  addFolder(QStringLiteral("Empty"));

  for (auto& [rows, size] : gSizes) {
    size.rows = rows;
    size.folder = addFolder(QStringLiteral("Bench %1").arg(rows));
    std::printf("filling %d drafts on %s\n", rows, gPostgres ? "PostgreSQL" : "SQLite");
    std::fflush(stdout);
    addDrafts(size.folder, rows);
    // What the find window finds: drafts of a folder of their own, each holding the size's word.
    if (rows > kFindRows) continue;
    const std::int32_t found = addFolder(QStringLiteral("Find %1").arg(rows));
    addDrafts(found, rows, findWord(rows), QStringLiteral("F"));
    // The first of them has N comments.
    ado::Params p;
    p.add(found);
    size.commented = com::longOf(ado::Connection(TOV::logOn().ConnectionString)
                                     .ExecuteScalar(QStringLiteral("SELECT MIN(SeqNumber) FROM TOVDocument WHERE Folder = ?"), p));
    execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) INSERT INTO "
                           "TOVDocumentComment (Document, Comment, CommentDate, TOVUser) SELECT %2, 'Comment number ' || i, "
                           "'2021-05-01 08:00:00', 1 FROM n")
                .arg(rows)
                .arg(size.commented));
  }
  // After the sizes: PostgreSQL, its statistics taken of a short table, would insert a long list slowly.
  for (int rows : kFirstScreenRows) {
    if (gSizes.count(rows)) continue;  // the size's own folder
    gFirstScreens[rows].folder = addFolder(QStringLiteral("First %1").arg(rows));
    std::printf("filling %d drafts on %s\n", rows, gPostgres ? "PostgreSQL" : "SQLite");
    std::fflush(stdout);
    addDrafts(gFirstScreens[rows].folder, rows);
  }
}

void setUpWindow() {
  gWindow = new QWidget;
  gWindow->resize(1280, 760);
  auto* layout = new QHBoxLayout(gWindow);
  gFolders = new frmFolders(gWindow);
  gFolders->setFixedWidth(260);
  gPage = new lists::ListPage(nullptr, gWindow);  // no main window: its panes and tools are not measured
  gFolders->setListPage(gPage);
  gPage->setFolders(gFolders);
  for (const auto& g : TOV::logOn().ProgramGroups)
    if (g && g->Number == 1) gFolders->setProgramGroup(g);
  layout->addWidget(gFolders);
  layout->addWidget(gPage, 1);
  gWindow->show();
  gPaintWatch = new PaintWatch(gPage->grid()->table(), [] {
    return !gPage->loading() && !gPage->grid()->sortProxy()->sorting() && gPage->grid()->rowCount() > 0;
  });
  gFirstPaintWatch = new PaintWatch(gPage->grid()->table(), [] { return gPage->grid()->rowCount() > 0; });
  QCoreApplication::processEvents();
  QTreeWidgetItem* draft = nullptr;
  for (int i = 0; i < gFolders->tvwMain()->topLevelItemCount(); ++i)
    if (GFUNC::gfuncNodeKeyProgramId(GFUNC::nodeKey(gFolders->tvwMain()->topLevelItem(i))) == 17)
      draft = gFolders->tvwMain()->topLevelItem(i);
  QTreeWidgetItem* documents = draft ? childNamed(draft, QStringLiteral("Documents")) : nullptr;
  if (!documents) {
    std::fprintf(stderr, "no Documents folder in the tree\n");
    std::exit(1);
  }
  gEmptyNode = childNamed(documents, QStringLiteral("Empty"));
  for (auto& [rows, size] : gSizes) size.node = childNamed(documents, QStringLiteral("Bench %1").arg(rows));
  for (int rows : kFirstScreenRows)
    gFirstScreens[rows].node = gSizes.count(rows) ? gSizes[rows].node : childNamed(documents, QStringLiteral("First %1").arg(rows));
  open(gEmptyNode);
  // The view's statement, for the raw loops.
  QObject* entry = gPage->currentProgram()->Application.get();
  QObject* views = com::toObject(com::get(entry, u"Views"));
  QObject* view = com::toObject(com::get(views, u"Item", {com::get(entry, u"CurrentView")}));
  const QString name = com::textOf(com::get(view, u"ObjectSQL"));
  gQuery = schema::NamedQueries::instance().statement(name, gPostgres ? ado::Engine::PostgreSQL : ado::Engine::SQLite);
  std::printf("view %s: %s\n", qPrintable(name), qPrintable(gQuery));
}

QString filled(const Size& size) {
  QString sql = gQuery;
  sql.replace(QStringLiteral(":UserNumber"), QString::number(TOV::logOn().CurrentUser));
  sql.replace(QStringLiteral(":Number"), QString::number(size.folder));
  return sql;
}

QString dataFile() { return ado::ConnectionInfo::parse(TOV::logOn().ConnectionString).file; }

// The raw loops' own connection, opened once, before the first timed span: the components read on
// connections they keep, with the file's schema read and its pages cached, and so does the raw
// loop. The SQLite connection has the file's own functions (its Unicode LIKE, date_text, UFOLD),
// as every program that opens a file of the system has them.
sqlite3* gRawSqlite = nullptr;
PGconn* gRawPostgres = nullptr;

void openRawConnection() {
  if (gPostgres && !gRawPostgres) {
    gRawPostgres = PQconnectdb(gServer->conninfo(gPgDatabase->name()).c_str());
  } else if (!gPostgres && !gRawSqlite) {
    gRawSqlite = bench::openRawSqlite(dataFile(), SQLITE_OPEN_READONLY);
    ado::registerSqliteFunctions(gRawSqlite);
  }
}

void closeRawConnection() {
  if (gRawSqlite) sqlite3_close(gRawSqlite);
  if (gRawPostgres) PQfinish(gRawPostgres);
  gRawSqlite = nullptr;
  gRawPostgres = nullptr;
}

// Every column of every row read, as the engine's own loop does, the statement's values bound
// as the data layer binds them; the statement prepared in the span.
std::size_t rawSqlite(const QByteArray& sql, const QVariantList& values) {
  sqlite3* db = gRawSqlite;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK)
    std::fprintf(stderr, "raw query: %s\n", sqlite3_errmsg(db));
  for (int i = 0; i < values.size(); ++i) {
    if (values[i].typeId() == QMetaType::Int) {
      sqlite3_bind_int64(st, i + 1, values[i].toInt());
      continue;
    }
    const QByteArray v = values[i].toString().toUtf8();
    sqlite3_bind_text(st, i + 1, v.constData(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
  }
  const int n = sqlite3_column_count(st);
  std::size_t cells = 0;
  while (sqlite3_step(st) == SQLITE_ROW)
    for (int i = 0; i < n; ++i, ++cells) {
      switch (sqlite3_column_type(st, i)) {
        case SQLITE_INTEGER: benchmark::DoNotOptimize(sqlite3_column_int64(st, i)); break;
        case SQLITE_FLOAT: benchmark::DoNotOptimize(sqlite3_column_double(st, i)); break;
        case SQLITE_NULL: break;
        default: benchmark::DoNotOptimize(std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, i))));
      }
    }
  sqlite3_finalize(st);
  return cells;
}

std::size_t rawPostgres(const QByteArray& sql, const QVariantList& values) {
  PGconn* pg = gRawPostgres;
  std::vector<QByteArray> bytes;
  std::vector<const char*> params;
  for (const QVariant& v : values) bytes.push_back(v.toString().toUtf8());
  for (const QByteArray& b : bytes) params.push_back(b.constData());
  PGresult* r = PQexecParams(pg, sql.constData(), static_cast<int>(params.size()), nullptr, params.data(), nullptr, nullptr, 0);
  if (PQresultStatus(r) != PGRES_TUPLES_OK) std::fprintf(stderr, "raw query: %s\n", PQresultErrorMessage(r));
  const int rows = PQntuples(r), n = PQnfields(r);
  std::size_t cells = 0;
  for (int row = 0; row < rows; ++row)
    for (int i = 0; i < n; ++i, ++cells)
      if (!PQgetisnull(r, row, i)) benchmark::DoNotOptimize(std::string(PQgetvalue(r, row, i), PQgetlength(r, row, i)));
  PQclear(r);
  return cells;
}

// A statement with its ? placeholders numbered as PostgreSQL takes them ($1, $2 ...).
QString numbered(const QString& sql) {
  if (!gPostgres) return sql;
  QString out;
  int n = 0;
  bool quoted = false;
  for (const QChar c : sql) {
    if (c == u'\'') quoted = !quoted;
    if (c == u'?' && !quoted) out += u'$' + QString::number(++n);
    else out += c;
  }
  return out;
}

// The statement stepped through the engine's C API, each time with the loader settled.
void timeRaw(benchmark::State& state, const QString& statement, const QVariantList& values = {}) {
  const QByteArray sql = numbered(statement).toUtf8();
  std::size_t cells = 0;
  openRawConnection();
  for (auto _ : state) {
    gPage->loader()->settle();
    QElapsedTimer clock;
    clock.start();
    cells = gPostgres ? rawPostgres(sql, values) : rawSqlite(sql, values);
    state.SetIterationTime(clock.nsecsElapsed() / 1e9);
  }
  state.counters["cells"] = static_cast<double>(cells);
}

void runRaw(benchmark::State& state, const Size& size, bool sorted) {
  timeRaw(state, sorted ? QStringLiteral("SELECT * FROM (%1) q ORDER BY Name").arg(filled(size)) : filled(size));
}

// The draft stage's search as its component states it: the stage's list (the documents' list
// shape) with the word tested against each searched text column, a date by its text when the
// word can be in a date's text (as the component leaves the others out), each pattern bound.
struct Statement {
  QString sql;
  QVariantList values;
};
Statement findStatement(int rows) {
  const ado::Dialect& d = ado::Dialect::forEngine(gPostgres ? ado::Engine::PostgreSQL : ado::Engine::SQLite);
  QStringList likes;
  QVariantList values;
  for (const char* column : {"Name", "Id", "Modified", "Created", "DescriptionText", "ChangesText", "RegistrationConfirmation",
                             "CreatedBy", "ModifiedBy"}) {
    const QString name = QLatin1String(column);
    const bool date = name == u"Modified" || name == u"Created";
    if (!server::mayContain({name, date ? server::ColumnKind::Date : server::ColumnKind::Text}, findWord(rows))) continue;
    likes << d.like(date ? d.asDateText(name) : name, QStringLiteral("?"), false);
    values << ado::Dialect::likePattern(findWord(rows), true, true);
  }
  QString shape;
  for (const server::ListShape& s : TOVSDocument::lists::shapes())
    if (s.name == u"Documents") shape = s.sql;
  return {QStringLiteral("SELECT q.* FROM (%1) q WHERE q.%2 = 1 AND ((%3))")
              .arg(shape, d.quote(QStringLiteral("Stage")), likes.join(QStringLiteral(" OR "))),
          values};
}

void BM_find_raw(benchmark::State& state, const Size& size) {
  const Statement find = findStatement(size.rows);
  timeRaw(state, find.sql, find.values);
}

// The draft stage's component Search alone, called by name as the find engine calls it.
void BM_find_search(benchmark::State& state, const Size& size) {
  int rows = 0;
  for (auto _ : state) {
    gPage->loader()->settle();
    std::unique_ptr<QObject> entry = com::create(QStringLiteral("TOVCDocument.ApplicationDraft"), TOV::session());
    com::put(entry.get(), u"ConnectionString", TOV::logOn().ConnectionString);
    QElapsedTimer clock;
    clock.start();
    const ado::Recordset rs = com::call(entry.get(), u"Search", {findWord(size.rows), QString(), false, false, gPostgres, false,
                                                                 std::int16_t{0}})
                                  .value<ado::Recordset>();
    state.SetIterationTime(clock.nsecsElapsed() / 1e9);
    rows = rs.RecordCount();
  }
  state.counters["rows"] = rows;
}

void BM_find_open(benchmark::State& state, Size& size) {
  static PaintWatch* found = nullptr;
  if (!gFind) {
    gFind = new frmFindObject(gWindow);
    gFind->show();
    QCoreApplication::processEvents();
    found = new PaintWatch(gFind->list()->table(), [] { return !gFind->searching() && gFind->list()->rowCount() > 0; });
  }
  auto* text = gFind->findChild<QComboBox*>(QStringLiteral("cboSearchText"));
  auto* modules = gFind->findChild<QComboBox*>(QStringLiteral("cboModules"));
  text->setEditText(findWord(size.rows));
  modules->setCurrentIndex(modules->findData(17));
  for (auto _ : state) {
    gFind->cmdNewSearch_Click();
    text->setEditText(findWord(size.rows));
    QCoreApplication::processEvents();
    gPage->loader()->settle();
    gFind->loader()->settle();
    found->reset();
    Heartbeat beat;
    QElapsedTimer clock;
    clock.start();
    gFind->cmdFind_Click();
    while (gFind->searching()) spin();
    found->paint();
    state.SetIterationTime(clock.nsecsElapsed() / 1e9);
    size.findBlockMs = std::max(size.findBlockMs, beat.longestMs());
  }
  state.counters["rows"] = gFind->list()->rowCount();
}

// The comments' own statement, as their component runs it.
void BM_sublist_raw(benchmark::State& state, const Size& size) {
  timeRaw(state, TOVSDocument::commentRowsSql(TOV::logOn().ConnectionString, "Document"), {size.commented});
}

// The comments' component View alone, called by name as the sub-list window calls it.
void BM_sublist_view(benchmark::State& state, const Size& size) {
  std::unique_ptr<QObject> documents = com::create(QStringLiteral("TOVCDocument.Documents"), TOV::session());
  QObject* document = com::toObject(com::call(documents.get(), u"FindObject", {size.commented}));
  QObject* comments = com::toObject(com::get(document, u"Comments"));
  for (auto _ : state) {
    gPage->loader()->settle();
    QElapsedTimer clock;
    clock.start();
    com::call(comments, u"View");
    state.SetIterationTime(clock.nsecsElapsed() / 1e9);
  }
  state.counters["rows"] = com::toLong(com::get(comments, u"Count"));
}

// The sub-list as the object commands open it: the document found, the window loaded and shown.
void BM_sublist_open(benchmark::State& state, Size& size) {
  std::unique_ptr<QObject> documents = com::create(QStringLiteral("TOVCDocument.Documents"), TOV::session());
  QObject* document = com::toObject(com::call(documents.get(), u"FindObject", {size.commented}));
  int rows = 0;
  for (auto _ : state) {
    gPage->loader()->settle();
    Heartbeat beat;
    QElapsedTimer clock;
    clock.start();
    {
      frmObjectList list(gWindow);
      list.mprocSetPermission(3);
      list.mprocSetObject(TOV::Obj::borrowed(document));
      list.mprocSetViewPosition(frmObjectList::Comments);
      list.Form_Load();
      // Painted once the window is on screen: by the event loop as it shows the window with its
      // rows, else here (a repaint of a window not yet exposed paints nothing).
      auto* painted = new PaintWatch(list.grid()->table(), [&list] { return !list.loader()->busy() && list.rowCount() > 0; });
      list.show();
      while (list.loader()->busy() || !list.windowHandle() || !list.windowHandle()->isExposed()) spin();
      painted->paint();
      state.SetIterationTime(clock.nsecsElapsed() / 1e9);
      size.sublistBlockMs = std::max(size.sublistBlockMs, beat.longestMs());
      rows = list.rowCount();
    }
  }
  state.counters["rows"] = rows;
}

void BM_view(benchmark::State& state, const Size& size) {
  QObject* entry = gPage->currentProgram()->Application.get();
  int count = 0;
  for (auto _ : state) {
    gPage->loader()->settle();
    QElapsedTimer clock;
    std::unique_ptr<QObject> documents = com::create(QStringLiteral("TOVCDocument.Documents"), TOV::session());
    com::put(documents.get(), u"Folder", size.folder);
    clock.start();
    com::call(documents.get(), u"View", {com::fromObject(entry)});
    state.SetIterationTime(clock.nsecsElapsed() / 1e9);
    count = com::toLong(com::get(documents.get(), u"Count"));
  }
  state.counters["rows"] = count;
}

void BM_list_open(benchmark::State& state, Size& size) {
  for (auto _ : state) {
    open(gEmptyNode);
    gPage->loader()->settle();
    gPaintWatch->reset();
    Heartbeat beat;
    QElapsedTimer clock;
    clock.start();
    open(size.node);
    paint();
    state.SetIterationTime(clock.nsecsElapsed() / 1e9);
    size.openBlockMs = std::max(size.openBlockMs, beat.longestMs());
  }
  state.counters["rows"] = gPage->grid()->rowCount();
}

// From the click until the first rows are painted; the rest of the list is read after the span.
void BM_first_screen(benchmark::State& state, FirstScreen& screen) {
  grid::ObjectGrid* g = gPage->grid();
  if (g->sortProxy()->sortColumn() >= 0) g->table()->sortByColumn(-1, Qt::AscendingOrder);  // the view's own order
  for (auto _ : state) {
    open(gEmptyNode);
    gPage->loader()->settle();
    gFirstPaintWatch->reset();
    QElapsedTimer clock;
    clock.start();
    gFolders->tvwMain_NodeClick(screen.node);
    while (g->rowCount() == 0) spin();
    gFirstPaintWatch->paint();
    const double ms = clock.nsecsElapsed() / 1e6;
    state.SetIterationTime(ms / 1e3);
    screen.fastestMs = screen.fastestMs > 0 ? std::min(screen.fastestMs, ms) : ms;
    while (gPage->loading()) spin();
  }
  state.counters["rows"] = g->rowCount();
}

void BM_list_sort(benchmark::State& state, Size& size) {
  grid::ObjectGrid* g = gPage->grid();
  for (auto _ : state) {
    if (gPage->currentNode() != size.node || g->rowCount() != size.rows) open(size.node);
    g->table()->sortByColumn(g->model()->columnOf(QStringLiteral("Id")), Qt::AscendingOrder);
    while (g->sortProxy()->sorting()) spin();
    QCoreApplication::processEvents();
    gPage->loader()->settle();
    gPaintWatch->reset();
    Heartbeat beat;
    QElapsedTimer clock;
    clock.start();
    g->table()->sortByColumn(g->model()->columnOf(QStringLiteral("Name")), Qt::AscendingOrder);
    while (g->sortProxy()->sorting()) spin();
    paint();
    state.SetIterationTime(clock.nsecsElapsed() / 1e9);
    size.sortBlockMs = std::max(size.sortBlockMs, beat.longestMs());
  }
  state.counters["rows"] = g->rowCount();
}

void timed(benchmark::internal::Benchmark* b) {
  b->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
  bench::compared(b);
  b->Repetitions(gRepetitions);
}

std::string named(const char* what, int rows) { return std::string(what) + "/" + std::to_string(rows); }

void registerAll() {
  for (auto& [rows, screen] : gFirstScreens) {
    FirstScreen* s = &screen;
    timed(benchmark::RegisterBenchmark(named("BM_first_screen", rows).c_str(), [s](benchmark::State& st) { BM_first_screen(st, *s); }));
  }
  for (auto& [rows, size] : gSizes) {
    Size* s = &size;
    timed(benchmark::RegisterBenchmark(named("BM_raw", rows).c_str(), [s](benchmark::State& st) { runRaw(st, *s, false); }));
    timed(benchmark::RegisterBenchmark(named("BM_raw_sorted", rows).c_str(), [s](benchmark::State& st) { runRaw(st, *s, true); }));
    timed(benchmark::RegisterBenchmark(named("BM_view", rows).c_str(), [s](benchmark::State& st) { BM_view(st, *s); }));
    timed(benchmark::RegisterBenchmark(named("BM_list_open", rows).c_str(), [s](benchmark::State& st) { BM_list_open(st, *s); }));
    timed(benchmark::RegisterBenchmark(named("BM_list_sort", rows).c_str(), [s](benchmark::State& st) { BM_list_sort(st, *s); }));
    if (rows > kFindRows) continue;
    timed(benchmark::RegisterBenchmark(named("BM_find_raw", rows).c_str(), [s](benchmark::State& st) { BM_find_raw(st, *s); }));
    timed(benchmark::RegisterBenchmark(named("BM_find_search", rows).c_str(), [s](benchmark::State& st) { BM_find_search(st, *s); }));
    timed(benchmark::RegisterBenchmark(named("BM_find_open", rows).c_str(), [s](benchmark::State& st) { BM_find_open(st, *s); }));
    timed(benchmark::RegisterBenchmark(named("BM_sublist_raw", rows).c_str(), [s](benchmark::State& st) { BM_sublist_raw(st, *s); }));
    timed(benchmark::RegisterBenchmark(named("BM_sublist_view", rows).c_str(), [s](benchmark::State& st) { BM_sublist_view(st, *s); }));
    timed(benchmark::RegisterBenchmark(named("BM_sublist_open", rows).c_str(), [s](benchmark::State& st) { BM_sublist_open(st, *s); }));
  }
}

// Without --engine: this program again for each engine, one after the other.
int runEachEngine(int argc, char** argv) {
  QStringList args;
  for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
  int result = 0;
  for (const char* engine : {"sqlite", "postgresql"}) {
    if (std::strcmp(engine, "postgresql") == 0 && !bench::pgServer()) continue;
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(), QStringList(args) << QStringLiteral("--engine=%1").arg(QLatin1String(engine)));
    child.waitForFinished(-1);
    result = std::max(result, child.exitCode());
  }
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (qEnvironmentVariableIsEmpty("SORVANI_RESOURCES")) qputenv("SORVANI_RESOURCES", SORVANI_SOURCE_RESOURCES);
  QApplication app(argc, argv);
  std::vector<char*> args;
  QString engine;
  QList<int> sizes{10000, 100000};
  for (int i = 0; i < argc; ++i) {
    if (std::strncmp(argv[i], "--engine=", 9) == 0) {
      engine = QString::fromLatin1(argv[i] + 9);
    } else if (std::strncmp(argv[i], "--rows=", 7) == 0) {
      sizes.clear();
      for (const QString& n : QString::fromLatin1(argv[i] + 7).split(u',')) sizes << n.toInt();
    } else if (std::strncmp(argv[i], "--repetitions=", 14) == 0) {
      gRepetitions = std::max(1, std::atoi(argv[i] + 14));
    } else {
      args.push_back(argv[i]);
    }
  }
  if (engine.isEmpty()) return runEachEngine(argc, argv);
  gPostgres = engine == QLatin1String("postgresql");
  if (gPostgres && !(gServer = bench::pgServer())) return 0;
  std::printf("engine %s\n", gPostgres ? "PostgreSQL" : "SQLite");
  for (int n : sizes) gSizes[n] = Size{};
  setUpEngine();
  setUpRows();
  setUpWindow();
  registerAll();
  int n = static_cast<int>(args.size());
  bench::initialize(n, args.data());
  bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (auto& [rows, size] : gSizes) {
    const std::string r = std::to_string(rows);
    reporter.ratio(("view " + r).c_str(), named("BM_view", rows).c_str(), named("BM_raw", rows).c_str());
    reporter.ratio(("list_open " + r).c_str(), named("BM_list_open", rows).c_str(), named("BM_raw", rows).c_str());
    reporter.ratio(("list_sort " + r).c_str(), named("BM_list_sort", rows).c_str(), named("BM_raw_sorted", rows).c_str());
    if (rows <= kFindRows) {
      reporter.ratio(("find_search " + r).c_str(), named("BM_find_search", rows).c_str(), named("BM_find_raw", rows).c_str());
      reporter.ratio(("find_open " + r).c_str(), named("BM_find_open", rows).c_str(), named("BM_find_raw", rows).c_str());
      reporter.ratio(("sublist_view " + r).c_str(), named("BM_sublist_view", rows).c_str(), named("BM_sublist_raw", rows).c_str());
      reporter.ratio(("sublist_open " + r).c_str(), named("BM_sublist_open", rows).c_str(), named("BM_sublist_raw", rows).c_str());
    }
    std::printf("ui_block_ms %d %.1f (open %.1f, sort %.1f, find %.1f, sub-list %.1f)\n", rows,
                std::max({size.openBlockMs, size.sortBlockMs, size.findBlockMs, size.sublistBlockMs}), size.openBlockMs,
                size.sortBlockMs, size.findBlockMs, size.sublistBlockMs);
  }
  for (const auto& [rows, screen] : gFirstScreens) std::printf("first_screen_ms %d %.2f\n", rows, screen.fastestMs);
  reporter.ratio("first_screen 100000/1000", named("BM_first_screen", 100000).c_str(), named("BM_first_screen", 1000).c_str());
  benchmark::Shutdown();
  closeRawConnection();
  delete gFind;
  delete gWindow;
  gPgDatabase.reset();
  gInstallation.reset();
  return 0;
}
