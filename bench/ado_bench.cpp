// The data layer against the engines' raw C APIs, in one program:
//   walk      a disconnected recordset of 100,000 rows x 20 mixed columns, opened and walked,
//             beside a sqlite3_step loop reading every column of the same query;
//   filter_sort  Filter plus Sort over those held rows and a walk of the result, beside the
//             same selection as WHERE ... ORDER BY through sqlite3;
//   walk_pg   the walk on PostgreSQL (the same rows copied into a database made for the run),
//             beside a libpq loop reading every value of the same query; left out, saying so,
//             when SORVANI_PG_HOST names no server (the tests' variables, see platform/testing);
//   pool      "open a connection, read one row by key, close" as a member does it, pooled,
//             beside the same read on a connection held open.
// Each comparison ends with "ratio NAME VALUE" (ours divided by the other). Goal: walk,
// filter_sort and walk_pg within 1.5.
// Run: build/bin/ado_bench [--rows=N] [--db=FILE] [Google Benchmark flags].
#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/adox/catalog.h"
#include "bench/support.h"

namespace {

int gRows = 100000;
QString gFile;
QString gConnectionString;
QString gPgConnectionString;
std::string gPgConninfo;

// A filter and its SQL counterpart, and a sort and its counterpart.
const char* const kFilter = "Folder > 40 AND (Name LIKE '*ab*' OR Active = True)";
const char* const kWhere = "Folder > 40 AND (Name LIKE '%ab%' OR Active <> 0)";
const char* const kSort = "Name, Amount DESC";
const char* const kOrder = "Name COLLATE NOCASE, Amount DESC";

adox::ColumnDef col(const char* name, int type, int size = 0, bool ai = false) {
  adox::ColumnDef c;
  c.name = QString::fromLatin1(name);
  c.type = type;
  c.size = size;
  c.autoIncrement = ai;
  c.nullable = !ai;
  return c;
}

void createTable(const QString& connectionString) {
  ado::Connection c(connectionString);
  adox::TableDef t;
  t.name = QStringLiteral("Bench");
  t.columns = {col("SeqNumber", ado::adInteger, 0, true), col("Name", ado::adVarWChar, 50), col("Id", ado::adVarWChar, 20),
               col("Folder", ado::adInteger), col("Active", ado::adBoolean), col("Modified", ado::adDate),
               col("Created", ado::adDate), col("Amount", ado::adCurrency), col("Rate", ado::adDouble),
               col("Small", ado::adSmallInt), col("Kind", ado::adUnsignedTinyInt), col("Note", ado::adLongVarWChar),
               col("Code", ado::adVarWChar, 10), col("ModifiedBy", ado::adVarWChar, 130), col("Parent", ado::adInteger),
               col("Version", ado::adInteger), col("Status", ado::adUnsignedTinyInt), col("Approved", ado::adBoolean),
               col("ValidFrom", ado::adDate), col("Description", ado::adLongVarWChar)};
  adox::Catalog(c).createTable(t);
}

void makeDatabase() {
  createTable(gConnectionString);
  ado::Connection c(gConnectionString);
  std::mt19937 rng(42);
  auto word = [&](int n) {
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzæøå";
    QString s;
    for (int i = 0; i < n; ++i) s += QString::fromUtf8(letters + (rng() % 26), 1);
    return s;
  };
  const QDateTime base(QDate(2020, 1, 1), QTime(8, 0, 0));
  c.BeginTrans();
  const QString sql = QStringLiteral(
      "INSERT INTO Bench (Name, Id, Folder, Active, Modified, Created, Amount, Rate, Small, Kind, Note, Code, "
      "ModifiedBy, Parent, Version, Status, Approved, ValidFrom, Description) "
      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
  for (int i = 0; i < gRows; ++i) {
    const QDateTime m = base.addSecs(static_cast<qint64>(rng() % 100000000));
    c.Execute(sql, {word(8 + rng() % 12), QStringLiteral("D-%1").arg(i), static_cast<int>(rng() % 100), (rng() % 2) == 0, m,
                    m.addDays(-30), QVariant::fromValue(com::Currency{static_cast<std::int64_t>(rng() % 10000000)}),
                    static_cast<double>(rng() % 100000) / 7.0, static_cast<int>(rng() % 30000), static_cast<int>(rng() % 256),
                    (i % 10 == 0) ? com::Null() : QVariant(word(40)), word(6), QStringLiteral("U%1: User %1").arg(rng() % 50),
                    static_cast<int>(rng() % gRows), static_cast<int>(rng() % 9), static_cast<int>(rng() % 4), (rng() % 3) == 0,
                    (i % 7 == 0) ? com::Null() : QVariant(m.addDays(10)), word(60)});
  }
  c.CommitTrans();
}

// The raw loop: every column of every row read in the form its storage class gives.
std::uint64_t rawWalk(sqlite3* db, const char* sql) {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) {
    std::fprintf(stderr, "prepare: %s\n", sqlite3_errmsg(db));
    std::exit(1);
  }
  std::uint64_t sum = 0;
  const int n = sqlite3_column_count(st);
  while (sqlite3_step(st) == SQLITE_ROW) {
    for (int i = 0; i < n; ++i) {
      switch (sqlite3_column_type(st, i)) {
        case SQLITE_INTEGER: sum += static_cast<std::uint64_t>(sqlite3_column_int64(st, i)); break;
        case SQLITE_FLOAT: sum += static_cast<std::uint64_t>(sqlite3_column_double(st, i)); break;
        case SQLITE_TEXT: sum += static_cast<std::uint64_t>(sqlite3_column_bytes(st, i)) + sqlite3_column_text(st, i)[0]; break;
        case SQLITE_BLOB: sum += static_cast<std::uint64_t>(sqlite3_column_bytes(st, i)); break;
        default: sum += 1;
      }
    }
  }
  sqlite3_finalize(st);
  return sum;
}

// The rows of the SQLite file copied into the PostgreSQL table, in COPY's text form.
void copyToPostgres() {
  createTable(gPgConnectionString);
  ado::pool::clear();
  sqlite3* db = bench::openRawSqlite(gFile, SQLITE_OPEN_READONLY);
  PGconn* pg = PQconnectdb(gPgConninfo.c_str());
  PQclear(PQexec(pg, "COPY Bench FROM STDIN"));
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "SELECT * FROM Bench ORDER BY SeqNumber", -1, &st, nullptr);
  const int n = sqlite3_column_count(st);
  std::string line;
  while (sqlite3_step(st) == SQLITE_ROW) {
    line.clear();
    for (int i = 0; i < n; ++i) {
      if (i) line += '\t';
      if (sqlite3_column_type(st, i) == SQLITE_NULL) {
        line += "\\N";
        continue;
      }
      for (const char* p = reinterpret_cast<const char*>(sqlite3_column_text(st, i)); *p; ++p) {
        if (*p == '\\' || *p == '\t' || *p == '\n') line += '\\';
        line += *p;
      }
    }
    line += '\n';
    PQputCopyData(pg, line.data(), static_cast<int>(line.size()));
  }
  PQputCopyEnd(pg, nullptr);
  PGresult* r = PQgetResult(pg);
  if (PQresultStatus(r) != PGRES_COMMAND_OK) {
    std::fprintf(stderr, "copy: %s\n", PQresultErrorMessage(r));
    std::exit(1);
  }
  PQclear(r);
  // The sequence behind SeqNumber past the copied keys, as inserts would have left it.
  PQclear(PQexec(pg, "SELECT setval(pg_get_serial_sequence('bench', 'seqnumber'), (SELECT max(SeqNumber) FROM Bench))"));
  PQclear(PQexec(pg, "VACUUM ANALYZE Bench"));
  PQfinish(pg);
  sqlite3_finalize(st);
  sqlite3_close(db);
}

// The raw loop on PostgreSQL: the text of every value of every row, as libpq hands it over.
std::uint64_t rawWalkPg(PGconn* pg, const char* sql) {
  PGresult* r = PQexec(pg, sql);
  if (PQresultStatus(r) != PGRES_TUPLES_OK) {
    std::fprintf(stderr, "query: %s\n", PQresultErrorMessage(r));
    std::exit(1);
  }
  std::uint64_t sum = 0;
  const int rows = PQntuples(r), n = PQnfields(r);
  for (int row = 0; row < rows; ++row)
    for (int i = 0; i < n; ++i) {
      if (PQgetisnull(r, row, i)) {
        sum += 1;
        continue;
      }
      sum += static_cast<std::uint64_t>(PQgetlength(r, row, i)) + static_cast<unsigned char>(PQgetvalue(r, row, i)[0]);
    }
  PQclear(r);
  return sum;
}

// Our walk: every field of every row read as its Variant, as held (a reader that keeps nothing).
std::uint64_t walk(ado::Recordset& rs) {
  std::uint64_t sum = 0;
  const ado::Fields fields = rs.Fields();
  std::vector<ado::Field> f;
  for (int i = 0; i < fields.Count(); ++i) f.push_back(fields.Item(i));
  if (rs.RecordCount() == 0) return 0;
  for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
    for (const ado::Field& x : f) {
      const QVariant& v = x.valueRef();
      sum += static_cast<std::uint64_t>(v.metaType().id());
    }
  return sum;
}

ado::Recordset openAll(const QString& connectionString = gConnectionString) {
  ado::Connection c(connectionString);
  ado::Recordset rs;
  rs.setCursorLocation(ado::adUseClient);
  rs.Open("SELECT * FROM Bench", c, ado::adOpenStatic, ado::adLockBatchOptimistic);
  rs.disconnect();
  return rs;
}

void BM_walk_raw(benchmark::State& state) {
  sqlite3* db = bench::openRawSqlite(gFile, SQLITE_OPEN_READONLY);
  for (auto _ : state) benchmark::DoNotOptimize(rawWalk(db, "SELECT * FROM Bench"));
  sqlite3_close(db);
}

void BM_walk_ours(benchmark::State& state) {
  for (auto _ : state) {
    ado::Recordset rs = openAll();
    benchmark::DoNotOptimize(walk(rs));
  }
}

void BM_walk_pg_raw(benchmark::State& state) {
  PGconn* pg = PQconnectdb(gPgConninfo.c_str());
  for (auto _ : state) benchmark::DoNotOptimize(rawWalkPg(pg, "SELECT * FROM Bench"));
  PQfinish(pg);
}

void BM_walk_pg_ours(benchmark::State& state) {
  for (auto _ : state) {
    ado::Recordset rs = openAll(gPgConnectionString);
    benchmark::DoNotOptimize(walk(rs));
  }
}

void BM_filter_sort_raw(benchmark::State& state) {
  sqlite3* db = bench::openRawSqlite(gFile, SQLITE_OPEN_READONLY);
  const std::string sql = std::string("SELECT * FROM Bench WHERE ") + kWhere + " ORDER BY " + kOrder;
  for (auto _ : state) benchmark::DoNotOptimize(rawWalk(db, sql.c_str()));
  sqlite3_close(db);
}

void BM_filter_sort_ours(benchmark::State& state) {
  ado::Recordset rs = openAll();
  for (auto _ : state) {
    rs.setFilter(QString::fromLatin1(kFilter));
    rs.setSort(QString::fromLatin1(kSort));
    benchmark::DoNotOptimize(walk(rs));
    state.PauseTiming();
    rs.setFilter(QString());
    rs.setSort(QString());
    state.ResumeTiming();
  }
}

void readOne(ado::Connection& c, int key, std::uint64_t& sum) {
  ado::Recordset rs;
  rs.setMaxRecords(1);
  rs.Open("SELECT * FROM Bench WHERE SeqNumber = ?", c, ado::adOpenKeyset, ado::adLockOptimistic, {key});
  sum += static_cast<std::uint64_t>(rs.value("Folder").toInt());
}

void BM_pool_held(benchmark::State& state) {
  ado::Connection held(gConnectionString);
  std::uint64_t sum = 0;
  int key = 1;
  for (auto _ : state) {
    readOne(held, key, sum);
    key = key % gRows + 1;
  }
  benchmark::DoNotOptimize(sum);
}

void BM_pool_pooled(benchmark::State& state) {
  std::uint64_t sum = 0;
  int key = 1;
  for (auto _ : state) {
    ado::Connection c(gConnectionString);  // from the pool
    readOne(c, key, sum);
    c.Close();  // back to the pool
    key = key % gRows + 1;
  }
  benchmark::DoNotOptimize(sum);
}

}  // namespace

// Medians of five repetitions: one run of a large walk varies with what the allocator and the
// machine are doing.
BENCHMARK(BM_walk_raw)->Unit(benchmark::kMillisecond)->Iterations(3)->Apply(bench::compared);
BENCHMARK(BM_walk_ours)->Unit(benchmark::kMillisecond)->Iterations(3)->Apply(bench::compared);
BENCHMARK(BM_filter_sort_raw)->Unit(benchmark::kMillisecond)->Iterations(3)->Apply(bench::compared);
BENCHMARK(BM_filter_sort_ours)->Unit(benchmark::kMillisecond)->Iterations(3)->Apply(bench::compared);
BENCHMARK(BM_pool_held)->Unit(benchmark::kMicrosecond)->Apply(bench::compared);
BENCHMARK(BM_pool_pooled)->Unit(benchmark::kMicrosecond)->Apply(bench::compared);

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  std::vector<char*> args;
  for (int i = 0; i < argc; ++i) {
    if (std::strncmp(argv[i], "--rows=", 7) == 0) {
      gRows = std::atoi(argv[i] + 7);
      continue;
    }
    if (std::strncmp(argv[i], "--db=", 5) == 0) {  // reuse (or keep) a database file
      gFile = QString::fromLocal8Bit(argv[i] + 5);
      continue;
    }
    args.push_back(argv[i]);
  }
  int n = static_cast<int>(args.size());
  QTemporaryDir dir;
  const bool reuse = !gFile.isEmpty() && QFileInfo::exists(gFile);
  if (gFile.isEmpty()) gFile = dir.filePath(QStringLiteral("bench.db"));
  ado::ConnectionInfo target;
  target.file = gFile;
  gConnectionString = target.toString();
  if (!reuse) {
    std::printf("building %d rows x 20 columns in %s\n", gRows, qPrintable(gFile));
    makeDatabase();
  }
  std::optional<bench::PgDatabase> pgDatabase;
  if (const std::optional<bench::PgServer> server = bench::pgServer()) {
    pgDatabase.emplace(*server);
    gPgConnectionString = server->connectionString(pgDatabase->name());
    gPgConninfo = server->conninfo(pgDatabase->name());
    std::printf("copying the rows to PostgreSQL (%s)\n", qPrintable(pgDatabase->name()));
    copyToPostgres();
    for (auto* b : {benchmark::RegisterBenchmark("BM_walk_pg_raw", BM_walk_pg_raw),
                    benchmark::RegisterBenchmark("BM_walk_pg_ours", BM_walk_pg_ours)})
      bench::compared(b->Unit(benchmark::kMillisecond)->Iterations(3));
  }
  bench::initialize(n, args.data());
  bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.ratio("walk", "BM_walk_ours", "BM_walk_raw");
  reporter.ratio("filter_sort", "BM_filter_sort_ours", "BM_filter_sort_raw");
  if (pgDatabase) reporter.ratio("walk_pg", "BM_walk_pg_ours", "BM_walk_pg_raw");
  reporter.ratio("pool", "BM_pool_pooled", "BM_pool_held");
  ado::pool::clear();
  benchmark::Shutdown();
  return 0;
}
