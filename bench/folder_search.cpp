// The document searches over a folder tree against the one SQL statement that answers them, on
// an SQLite data database and (when a server is named) a PostgreSQL one, each holding 10,000
// documents in 500 folders (a tree 20 wide under each of 25 top folders):
//   search   Documents.Search from the top for a text in the names, with the subfolders
//            (about one document in a hundred matches);
//   subtree  Documents.Search of one top folder's subtree without a text (every document of it);
// each beside the one statement that answers it (the list's stored query over the subtree with
// the text condition, as the server writes it), run and read cell by cell through the sqlite3 C
// API or libpq. Lines: "ratio search", "ratio subtree", "ratio search_pg",
// "ratio subtree_pg" (ours divided by the statement). Goal: at most 1.5.
// Run: build/bin/folder_search_bench [Google Benchmark flags].
#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "bench/support.h"
#include "platform/ado/connection.h"
#include "platform/schema/database.h"
#include "server/TOVSDocument/documents.h"
#include "server/TOVSDocument/listquery.h"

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
    for (int i = 0; i < n; ++i) cells += rs.valueRef(i).isValid() ? 1 : 0;
  return cells / static_cast<std::size_t>(n > 0 ? n : 1);
}

// The statement that answers the search, as the server runs it: the list's stored query over
// the subtree with the text condition, its values named.
struct Raw {
  std::string sql;
  std::vector<std::pair<std::string, std::string>> values;  // name (without ':'), text
};

Raw rawStatement(const Target& t, int folder, const QString& text) {
  ado::Connection c(t.cs);
  const TOVSDocument::lists::RowCondition where = TOVSDocument::lists::searchCondition(c.dialect(), text);
  const TOVSDocument::lists::StoredQuery q{kView, kUser, folder, {}, {}};
  Raw raw;
  raw.sql = TOVSDocument::lists::subtreeStatement(q, c, true, where).value_or(QString()).toStdString();
  raw.values = {{"UserNumber", std::to_string(kUser)}, {"Number", std::to_string(folder)}};
  for (const auto& [name, value] : where.values) raw.values.emplace_back(name.toStdString(), com::textOf(value).toStdString());
  return raw;
}

// Both loops keep one connection for the whole run, as the data layer keeps its pooled one.
std::size_t rawLite(sqlite3* db, const Raw& raw) {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, raw.sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
    std::fprintf(stderr, "raw statement: %s\n", sqlite3_errmsg(db));
    std::exit(1);
  }
  for (const auto& [name, value] : raw.values)
    if (const int i = sqlite3_bind_parameter_index(st, (":" + name).c_str()); i > 0)
      sqlite3_bind_text(st, i, value.c_str(), -1, SQLITE_STATIC);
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
  return rows;
}

// The named values as $1, $2 ... in the order they first stand in the text.
std::size_t rawPg(PGconn* c, const Raw& raw) {
  std::string sql = raw.sql;
  std::vector<const char*> values;
  for (const auto& [name, value] : raw.values) {
    const std::string key = ":" + name;
    bool used = false;
    for (std::size_t at = sql.find(key); at != std::string::npos; at = sql.find(key, at)) {
      const std::size_t end = at + key.size();
      if (end < sql.size() && (std::isalnum(static_cast<unsigned char>(sql[end])) || sql[end] == '_')) {
        at = end;
        continue;
      }
      sql.replace(at, key.size(), "$" + std::to_string(values.size() + 1));
      used = true;
    }
    if (used) values.push_back(value.c_str());
  }
  PGresult* r = PQexecParams(c, sql.c_str(), static_cast<int>(values.size()), nullptr, values.data(), nullptr, nullptr, 0);
  if (PQresultStatus(r) != PGRES_TUPLES_OK) {
    std::fprintf(stderr, "raw statement: %s\n", PQerrorMessage(c));
    std::exit(1);
  }
  const int rows = PQntuples(r), n = PQnfields(r);
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < n; ++j) benchmark::DoNotOptimize(std::string(PQgetvalue(r, i, j)));
  PQclear(r);
  return static_cast<std::size_t>(rows);
}

void run(benchmark::State& state, const Target& t, bool subtree, bool raw, bool pg) {
  if (t.cs.isEmpty()) {
    state.SkipWithError("no PostgreSQL server");
    return;
  }
  const int folder = subtree ? t.subtree : t.top;
  const QString text = subtree ? QString() : kText;
  const Raw statement = raw ? rawStatement(t, folder, text) : Raw{};
  sqlite3* db = nullptr;
  PGconn* c = nullptr;
  if (raw && pg) c = PQconnectdb(t.conninfo.c_str());
  if (raw && !pg) db = bench::openRawSqlite(t.file, SQLITE_OPEN_READONLY);
  std::size_t rows = 0;
  for (auto _ : state)
    rows = !raw ? ours(t, folder, text) : pg ? rawPg(c, statement) : rawLite(db, statement);
  if (c) PQfinish(c);
  if (db) sqlite3_close(db);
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

#define FOLDER_BENCH(f) BENCHMARK(f)->Unit(benchmark::kMillisecond)->Apply(bench::compared)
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
  bench::initialize(argc, argv);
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
