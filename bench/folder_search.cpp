// The document searches over a folder tree against the one SQL statement that answers them, on
// an SQLite data database and (when a server is named) a PostgreSQL one, each holding 10,000
// documents in 500 folders (a tree 20 wide under each of 25 top folders):
//   search   Documents.Search from the top for a text in the names, with the subfolders
//            (about one document in a hundred matches);
//   subtree  Documents.Search of one top folder's subtree without a text (every document of it);
// each beside a recursive query over the folders joined to the documents, read cell by cell
// through the sqlite3 C API or libpq. Lines: "ratio search", "ratio subtree", "ratio search_pg",
// "ratio subtree_pg" (ours divided by the statement). Goal: at most 1.5.
// Run: build/bin/folder_search_bench [Google Benchmark flags].
#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>
#include <string>

#include "bench/support.h"
#include "platform/ado/connection.h"
#include "platform/schema/database.h"
#include "server/TOVSDocument/documents.h"

namespace {

constexpr int kTop = 25, kWide = 20, kPerFolder = 20;  // 25 + 25 * 19 = 500 folders
constexpr int kUser = 1;
const QString kView = QStringLiteral("View_DraftDoc");
const QString kText = QStringLiteral("7 ");  // "Document 7 of", "Document 17 of", ...

struct Target {
  QString cs;
  std::string conninfo;  // PostgreSQL
  QString file;          // SQLite
  int top = 0;           // the folder all searches start from
  int subtree = 0;       // the top folder of the subtree search
};
Target gLite, gPg;

// The statement: the folders below `start` (with it) and their documents, the text in the name.
const char* kRawSql =
    "WITH RECURSIVE tree(SeqNumber) AS (SELECT SeqNumber FROM TOVDocumentFolder WHERE SeqNumber = %1 "
    "UNION SELECT f.SeqNumber FROM TOVDocumentFolder f JOIN tree ON f.Folder = tree.SeqNumber) "
    "SELECT d.* FROM TOVDocument d JOIN tree ON d.Folder = tree.SeqNumber WHERE d.Name LIKE %2";

void fill(Target& t) {
  schema::createDatabase(schema::Kind::Data, t.cs);
  ado::Connection c(t.cs);
  c.BeginTrans();
  const auto folder = [&](int parent, const QString& name) {
    c.Execute(QStringLiteral("INSERT INTO TOVDocumentFolder (Folder, Name, FolderType) VALUES (?, ?, 0)"), {parent, name});
    return com::longOf(c.ExecuteScalar(QStringLiteral("SELECT MAX(SeqNumber) FROM TOVDocumentFolder")));
  };
  t.top = folder(1, QStringLiteral("Bench"));
  int n = 0;
  for (int i = 0; i < kTop; ++i) {
    int parent = folder(t.top, QStringLiteral("Top %1").arg(i));
    if (i == 0) t.subtree = parent;
    std::vector<int> folders{parent};
    for (int j = 1; j < kWide; ++j) {
      parent = folder(folders[(j - 1) / 3], QStringLiteral("Sub %1").arg(j));  // three levels deep and more
      folders.push_back(parent);
    }
    for (const int f : folders)
      for (int k = 0; k < kPerFolder; ++k, ++n)
        c.Execute(QStringLiteral("INSERT INTO TOVDocument (Folder, Id, Name, Version, Issue, Stage, Status, DocumentType, "
                                 "ModifiedBy, DocumentFile) VALUES (?, ?, ?, 1, 1, 1, 0, 0, 'ann: Ann Berg', ?)"),
                  {f, QStringLiteral("D%1").arg(n), QStringLiteral("Document %1 of the bench").arg(n),
                   QStringLiteral("TOV%1.docx").arg(n)});
  }
  c.Execute(QStringLiteral("UPDATE TOVDocument SET Parent = SeqNumber"));
  c.CommitTrans();
  c.Close();
  ado::pool::clear();
}

std::size_t ours(const Target& t, int folder, const QString& text) {
  TOVSDocument::Documents documents;
  ado::Recordset rs = documents.Search(folder, kView, t.cs, QString(), kUser, QString(), text, true, false);
  const int n = rs.Fields().Count();
  std::size_t cells = 0;
  for (; !rs.Eof(); rs.MoveNext())
    for (int i = 0; i < n; ++i) cells += rs.value(i).isValid() ? 1 : 0;
  return cells / static_cast<std::size_t>(n > 0 ? n : 1);
}

std::string rawSql(int folder, const char* like) {
  return QString::fromLatin1(kRawSql).arg(folder).arg(QLatin1String(like)).toStdString();
}

std::size_t rawLite(const Target& t, int folder, const std::string& pattern) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(t.file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, rawSql(folder, "?").c_str(), -1, &st, nullptr);
  sqlite3_bind_text(st, 1, pattern.c_str(), -1, SQLITE_STATIC);
  const int n = sqlite3_column_count(st);
  std::size_t rows = 0;
  while (sqlite3_step(st) == SQLITE_ROW) {
    for (int i = 0; i < n; ++i)
      if (sqlite3_column_type(st, i) == SQLITE_TEXT)
        benchmark::DoNotOptimize(std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, i))));
      else
        benchmark::DoNotOptimize(sqlite3_column_int64(st, i));
    ++rows;
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
  return rows;
}

std::size_t rawPg(const Target& t, int folder, const std::string& pattern) {
  PGconn* c = PQconnectdb(t.conninfo.c_str());
  const char* values[] = {pattern.c_str()};
  PGresult* r = PQexecParams(c, rawSql(folder, "$1").c_str(), 1, nullptr, values, nullptr, nullptr, 0);
  const int rows = PQntuples(r), n = PQnfields(r);
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < n; ++j) benchmark::DoNotOptimize(std::string(PQgetvalue(r, i, j)));
  PQclear(r);
  PQfinish(c);
  return static_cast<std::size_t>(rows);
}

void run(benchmark::State& state, const Target& t, bool subtree, bool raw, bool pg) {
  if (t.cs.isEmpty()) {
    state.SkipWithError("no PostgreSQL server");
    return;
  }
  const int folder = subtree ? t.subtree : t.top;
  const QString text = subtree ? QString() : kText;
  const std::string pattern = "%" + text.toStdString() + "%";
  std::size_t rows = 0;
  for (auto _ : state)
    rows = !raw ? ours(t, folder, text) : pg ? rawPg(t, folder, pattern) : rawLite(t, folder, pattern);
  state.counters["rows"] = static_cast<double>(rows);
}

void BM_search_ours(benchmark::State& s) { run(s, gLite, false, false, false); }
void BM_search_raw(benchmark::State& s) { run(s, gLite, false, true, false); }
void BM_subtree_ours(benchmark::State& s) { run(s, gLite, true, false, false); }
void BM_subtree_raw(benchmark::State& s) { run(s, gLite, true, true, false); }
void BM_search_pg_ours(benchmark::State& s) { run(s, gPg, false, false, true); }
void BM_search_pg_raw(benchmark::State& s) { run(s, gPg, false, true, true); }
void BM_subtree_pg_ours(benchmark::State& s) { run(s, gPg, true, false, true); }
void BM_subtree_pg_raw(benchmark::State& s) { run(s, gPg, true, true, true); }

}  // namespace

#define FOLDER_BENCH(f) BENCHMARK(f)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true)
FOLDER_BENCH(BM_search_raw);
FOLDER_BENCH(BM_search_ours);
FOLDER_BENCH(BM_subtree_raw);
FOLDER_BENCH(BM_subtree_ours);
FOLDER_BENCH(BM_search_pg_raw);
FOLDER_BENCH(BM_search_pg_ours);
FOLDER_BENCH(BM_subtree_pg_raw);
FOLDER_BENCH(BM_subtree_pg_ours);

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  gLite.file = dir.filePath(QStringLiteral("tovdata.db"));
  ado::ConnectionInfo target;
  target.file = gLite.file;
  gLite.cs = target.toString();
  std::printf("building 10,000 documents in 500 folders in %s\n", qPrintable(gLite.file));
  fill(gLite);
  std::unique_ptr<bench::PgDatabase> pgDb;
  if (const std::optional<bench::PgServer> server = bench::pgServer()) {
    pgDb = std::make_unique<bench::PgDatabase>(*server);
    gPg.cs = server->connectionString(pgDb->name());
    gPg.conninfo = server->conninfo(pgDb->name());
    std::printf("and the same in the PostgreSQL database %s\n", qPrintable(pgDb->name()));
    fill(gPg);
  }
  benchmark::Initialize(&argc, argv);
  bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.ratio("search", "BM_search_ours", "BM_search_raw");
  reporter.ratio("subtree", "BM_subtree_ours", "BM_subtree_raw");
  reporter.ratio("search_pg", "BM_search_pg_ours", "BM_search_pg_raw");
  reporter.ratio("subtree_pg", "BM_subtree_pg_ours", "BM_subtree_pg_raw");
  benchmark::Shutdown();
  ado::pool::clear();
  return 0;
}
