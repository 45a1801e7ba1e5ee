// The document searches against the raw engine queries they wrap, on one SQLite data database:
//   fulltext  the full-text index of 10,000 generated documents searched for all of two words
//             (fileindex::search: the words quoted and bound, the hits read into a set), beside
//             the same FTS5 MATCH run through the sqlite3 C API;
//   list      a list view of 100,000 document rows through its named query (Documents.View:
//             the stored query resolved, run with UserNumber and Number, held disconnected and
//             walked reading every column), beside the query's SQL stepped through sqlite3.
// Each comparison ends with "ratio NAME VALUE" (ours divided by raw). Goal: the list within 1.5.
// Run: build/bin/document_search_bench [--documents=N] [--rows=N] [Google Benchmark flags].
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>

#include "bench/support.h"
#include "platform/ado/connection.h"
#include "platform/fulltext/query.h"
#include "platform/fulltext/tokens.h"
#include "platform/schema/database.h"
#include "platform/schema/namedquery.h"
#include "server/TOVSDocument/documents.h"
#include "server/TOVSDocument/fileindex.h"

namespace {

// main sets the two counts from the command line, then the file and connection string, and
// makeDatabase fills in gFolder. The benchmarks take all of these from here, so none may run
// before makeDatabase has returned.
int gDocuments = 10000;
int gRows = 100000;
QString gFile;
QString gConnectionString;
int gFolder = 0;
constexpr int kUser = 7;
// Both words must lie in w0 to w1999, the range documentText draws from, or the search finds
// nothing.
const QString kSearch = QStringLiteral("w7 w42");
const QString kView = QStringLiteral("View_DraftDoc");

// Owns one raw handle for a scope. Statements prepared on it must be finalized before the scope
// ends, because sqlite3_close refuses a connection that still has open ones.
struct Db {
  sqlite3* db = nullptr;
  explicit Db(const QString& file) : db(bench::openRawSqlite(file, SQLITE_OPEN_READWRITE)) {}
  ~Db() { sqlite3_close(db); }
  void exec(const char* sql) const { sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }
};

// Every word of a document drawn from 2,000: two given words are in about one document in a
// hundred.
QString documentText(std::mt19937& random) {
  std::uniform_int_distribution<int> word(0, 1999);
  QString text;
  // A given word is missed by all 200 draws with chance (1999/2000)^200, about 0.905, so a
  // document holds it in about 9.5% of cases and two given words in about 0.9%: some 90 hits in
  // 10,000 documents.
  for (int i = 0; i < 200; ++i) text += QStringLiteral("w%1 ").arg(word(random));
  return fulltext::indexText(text);
}

// Creates the schema and the folder through the data layer, then writes the bulk rows through the
// raw API.
void makeDatabase() {
  schema::createDatabase(schema::Kind::Data, gConnectionString);
  ado::Connection c(gConnectionString);
  // RETURNING hands back the new folder's key from the insert itself. The document rows are filed
  // under it, and both list benchmarks ask for it.
  gFolder = com::longOf(c.ExecuteScalar(QStringLiteral(
      "INSERT INTO TOVDocumentFolder (Folder, Name, FolderType) VALUES (1, 'Bench', 0) RETURNING SeqNumber")));
  c.Close();
  // Close only gives the connection back to the pool; clearing the pool lets go of it before the
  // raw handle starts writing to the same file.
  ado::pool::clear();

  const Db raw(gFile);
  // One transaction spans both insert loops and the update; without it each insert would be a
  // commit of its own.
  raw.exec("BEGIN");
  sqlite3_stmt* row = nullptr;
  sqlite3_prepare_v2(raw.db,
                     "INSERT INTO TOVDocument (Folder, Id, Name, Version, Issue, Stage, Status, DocumentType, Modified, "
                     "ModifiedBy, DocumentFile, DescriptionText) VALUES (?, ?, ?, 1, 1, 1, 0, 0, '2021-05-01 08:00:00', "
                     "'ann: Ann Berg', ?, 'A description of the document')",
                     -1, &row, nullptr);
  for (int i = 1; i <= gRows; ++i) {
    const std::string id = "D" + std::to_string(i), name = "Document number " + std::to_string(i);
    const std::string file = "TOV" + std::to_string(i) + ".docx";
    sqlite3_bind_int(row, 1, gFolder);
    // SQLITE_TRANSIENT makes SQLite copy the text, as the strings end with each pass of the loop.
    sqlite3_bind_text(row, 2, id.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(row, 3, name.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(row, 4, file.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_step(row);
    // A stepped statement must be reset before it takes new bindings.
    sqlite3_reset(row);
  }
  sqlite3_finalize(row);
  // Makes each document its own parent. It runs after the inserts because SeqNumber is not known
  // until a row is stored.
  raw.exec("UPDATE TOVDocument SET Parent = SeqNumber");

  sqlite3_stmt* entry = nullptr;
  sqlite3_prepare_v2(raw.db, "INSERT INTO TOVDocumentFileIndex (rowid, DocumentFile, Body) VALUES (?, ?, ?)", -1, &entry,
                     nullptr);
  // The fixed seed gives the same texts, and so the same hits, on repeated runs of one build.
  std::mt19937 random(20240501);
  for (int i = 1; i <= gDocuments; ++i) {
    const std::string file = "TOV" + std::to_string(i) + ".docx";
    const QByteArray body = documentText(random).toUtf8();
    // Entry i carries the file name of document row i, such as TOV5.docx for 5.
    sqlite3_bind_int(entry, 1, i);
    sqlite3_bind_text(entry, 2, file.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(entry, 3, body.constData(), static_cast<int>(body.size()), SQLITE_TRANSIENT);
    sqlite3_step(entry);
    sqlite3_reset(entry);
  }
  sqlite3_finalize(entry);
  raw.exec("COMMIT");
}

void BM_fulltext_ours(benchmark::State& state) {
  const ado::Connection c(gConnectionString);
  std::size_t hits = 0;
  for (auto _ : state) hits = TOVSDocument::fileindex::search(c, kSearch, fulltext::QueryForm::AllWords).files.size();
  // The hits of the last pass; the raw benchmark reports the same counter, so a difference shows
  // that the two did not do the same work.
  state.counters["hits"] = static_cast<double>(hits);
}

void BM_fulltext_raw(benchmark::State& state) {
  const Db raw(gFile);
  // Built once outside the timed loop, while the statement below is prepared, run and finalized in
  // every pass.
  const QByteArray match = fulltext::buildQuery(kSearch, fulltext::QueryForm::AllWords).fts5.toUtf8();
  std::size_t hits = 0;
  for (auto _ : state) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(raw.db, "SELECT rowid, DocumentFile FROM TOVDocumentFileIndex WHERE TOVDocumentFileIndex MATCH ?",
                       -1, &st, nullptr);
    // SQLITE_STATIC avoids a copy; it holds because match outlives the statement.
    sqlite3_bind_text(st, 1, match.constData(), static_cast<int>(match.size()), SQLITE_STATIC);
    std::map<int, std::string> found;
    while (sqlite3_step(st) == SQLITE_ROW)
      found.emplace(sqlite3_column_int(st, 0), reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
    sqlite3_finalize(st);
    hits = found.size();
  }
  state.counters["hits"] = static_cast<double>(hits);
}

void BM_list_ours(benchmark::State& state) {
  TOVSDocument::Documents documents;
  std::size_t cells = 0;
  for (auto _ : state) {
    ado::Recordset rs = documents.View(kView, gConnectionString, gFolder, kUser);
    const int n = rs.Fields().Count();
    // Starts again in each pass, so the counter gives the cells of one walk and not the sum of all
    // passes.
    cells = 0;
    for (; !rs.Eof(); rs.MoveNext())
      for (int i = 0; i < n; ++i) cells += rs.valueRef(i).isValid() ? 1 : 0;
  }
  state.counters["cells"] = static_cast<double>(cells);
}

void BM_list_raw(benchmark::State& state) {
  const Db raw(gFile);
  // The stored query's text is fetched once, before timing starts; View is called with the query's
  // name in every pass.
  const QByteArray sql = schema::NamedQueries::instance().statement(kView, ado::Engine::SQLite).toUtf8();
  std::size_t cells = 0;
  for (auto _ : state) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(raw.db, sql.constData(), -1, &st, nullptr);
    // Parameters are found by name, so their order in the stored query does not matter. A name the
    // query lacks gives index 0, and that bind fails without touching the others.
    sqlite3_bind_int(st, sqlite3_bind_parameter_index(st, ":UserNumber"), kUser);
    sqlite3_bind_int(st, sqlite3_bind_parameter_index(st, ":Number"), gFolder);
    const int n = sqlite3_column_count(st);
    cells = 0;
    while (sqlite3_step(st) == SQLITE_ROW)
      for (int i = 0; i < n; ++i) {
        // Each value is read in its own storage class, which spares SQLite a conversion. Text and
        // blobs fall to the default, where the std::string copies the bytes up to the first zero.
        switch (sqlite3_column_type(st, i)) {
          case SQLITE_INTEGER: benchmark::DoNotOptimize(sqlite3_column_int64(st, i)); break;
          case SQLITE_FLOAT: benchmark::DoNotOptimize(sqlite3_column_double(st, i)); break;
          case SQLITE_NULL: break;
          default: benchmark::DoNotOptimize(std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, i))));
        }
        // Counts NULL cells too, so the total is rows times columns.
        ++cells;
      }
    sqlite3_finalize(st);
  }
  state.counters["cells"] = static_cast<double>(cells);
}

}  // namespace

BENCHMARK(BM_fulltext_raw)->Unit(benchmark::kMicrosecond)->Apply(bench::compared);
BENCHMARK(BM_fulltext_ours)->Unit(benchmark::kMicrosecond)->Apply(bench::compared);
// A pass over the whole list is long, so the count is fixed at 3; the full-text pair leaves the
// number of iterations to the library.
BENCHMARK(BM_list_raw)->Unit(benchmark::kMillisecond)->Iterations(3)->Apply(bench::compared);
BENCHMARK(BM_list_ours)->Unit(benchmark::kMillisecond)->Iterations(3)->Apply(bench::compared);

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // Keeps the program name and the flags not handled here, for bench::initialize.
  std::vector<char*> args;
  for (int i = 0; i < argc; ++i) {
    // 12 is the length of the prefix: "--documents=500" leaves "500" for atoi, which gives 0 for
    // text that is no number.
    if (std::strncmp(argv[i], "--documents=", 12) == 0)
      gDocuments = std::atoi(argv[i] + 12);
    else if (std::strncmp(argv[i], "--rows=", 7) == 0)
      gRows = std::atoi(argv[i] + 7);
    else
      args.push_back(argv[i]);
  }
  int n = static_cast<int>(args.size());
  // Removes the directory and the database in it when main returns, so it has to outlive the
  // benchmark runs.
  QTemporaryDir dir;
  gFile = dir.filePath(QStringLiteral("tovdata.db"));
  ado::ConnectionInfo target;
  target.file = gFile;
  gConnectionString = target.toString();
  std::printf("building %d indexed documents and %d rows in %s\n", gDocuments, gRows, qPrintable(gFile));
  makeDatabase();
  bench::initialize(n, args.data());
  bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // The names must match the registered benchmark functions; ours comes first, as the dividend.
  reporter.ratio("fulltext", "BM_fulltext_ours", "BM_fulltext_raw");
  reporter.ratio("list", "BM_list_ours", "BM_list_raw");
  benchmark::Shutdown();
  return 0;
}
