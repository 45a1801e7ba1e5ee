// The benchmarks' reporter and their PostgreSQL server (support.h).
#include "bench/support.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include <libpq-fe.h>
#include <sqlite3.h>
#include <unistd.h>

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace bench {

// The caller owns the handle and must close it. A failed open ends the process with status 1, so
// the result needs no null check.
sqlite3* openRawSqlite(const QString& file, int flags) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.toUtf8().constData(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
    std::fprintf(stderr, "cannot open %s: %s\n", qPrintable(file), sqlite3_errmsg(db));
    std::exit(1);
  }
  // A write of the program's own (the list's state, a log row) holds the file for a moment: the
  // raw loop waits for it as the data layer's connections do, rather than reading nothing.
  sqlite3_busy_timeout(db, 10000);
  return db;
}

void compared(benchmark::internal::Benchmark* b) {
  // ReportRuns looks for the name "min"; under another name ratio would fall back to the median.
  b->Repetitions(9)->ReportAggregatesOnly(true)->ComputeStatistics("min", [](const std::vector<double>& v) {
    return v.empty() ? 0.0 : *std::min_element(v.begin(), v.end());
  });
}

// The arguments are copied into static storage that outlives the call, and benchmark::Initialize
// strikes the flags it knows from that copy, not from the caller's argv.
void initialize(int argc, char** argv) {
  static const std::string interleave = "--benchmark_enable_random_interleaving";
  static std::vector<char*> args;
  args.assign(argv, argv + argc);
  bool given = false;
  // Matching the prefix makes both the bare flag and "=false" count as given.
  for (char* a : args) given = given || std::string_view(a).starts_with(interleave);
  static std::string on = interleave + "=true";
  if (!given) args.push_back(on.data());
  args.push_back(nullptr);
  // The closing null is not counted: two arguments and the added flag make four entries and n = 3.
  int n = static_cast<int>(args.size()) - 1;
  benchmark::Initialize(&n, args.data());
}

RatioReporter::RatioReporter() : benchmark::ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
  for (const Run& r : runs) {
    const std::string name = r.run_name.function_name;
    if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "min") {
      // The figure is in the benchmark's own time unit, so both sides of a ratio must use the same
      // unit.
      mins_[name] = r.GetAdjustedRealTime();
    } else if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median") {
      medians_[name] = r.GetAdjustedRealTime();
    } else if (r.run_type == Run::RT_Iteration) {
      // A new entry starts at {0, 0}; single runs of 10 and 14 leave {24, 2}, from which ratio
      // takes 12.
      auto& s = sums_[name];
      s.first += r.GetAdjustedRealTime();
      ++s.second;
    }
  }
  ConsoleReporter::ReportRuns(runs);
}

void RatioReporter::ratio(const char* name, const char* ours, const char* other) const {
  auto time = [&](const char* bm) -> std::optional<double> {
    if (const auto m = mins_.find(bm); m != mins_.end()) return m->second;
    if (const auto m = medians_.find(bm); m != medians_.end()) return m->second;
    if (const auto s = sums_.find(bm); s != sums_.end() && s->second.second > 0) return s->second.first / s->second.second;
    return std::nullopt;
  };
  const auto a = time(ours), b = time(other);
  std::fflush(stdout);
  if (!a || !b || *b <= 0) {
    std::printf("no ratio %s: %s or %s did not run\n", name, ours, other);
    return;
  }
  std::printf("ratio %s %.3f\n", name, *a / *b);
  std::fflush(stdout);
}

std::string PgServer::conninfo(const QString& database) const {
  auto quoted = [](const QString& v) {
    QString s = v;
    // Backslashes are doubled first: o'b becomes o\'b. In the other order the backslash put before
    // the quote would itself be doubled, and the quote would end the value.
    s.replace(u'\\', QStringLiteral("\\\\")).replace(u'\'', QStringLiteral("\\'"));
    return "'" + s.toStdString() + "'";
  };
  std::string c = "host=" + quoted(host) + " port=" + std::to_string(port) + " dbname=" + quoted(database) +
                  " user=" + quoted(user);
  if (!password.isEmpty()) c += " password=" + quoted(password);
  return c;
}

// The last three values go in through one arg call, so a "%5" inside the database or user name is
// not replaced by the password.
QString PgServer::connectionString(const QString& database) const {
  return QStringLiteral("Provider=PostgreSQL;Host=%1;Port=%2;Database=%3;User ID=%4;Password=%5")
      .arg(host).arg(port).arg(database, user, password);
}

std::optional<PgServer> pgServer() {
  const auto address = fixture::pgServerFromEnvironment();
  if (!address) {
    std::printf("no PostgreSQL server: SORVANI_PG_HOST is not set, the PostgreSQL comparisons are left out\n");
    return std::nullopt;
  }
  PgServer s;
  static_cast<fixture::PgServerAddress&>(s) = *address;
  return s;
}

// Process 4211 gets bench_4211, so programs running side by side keep apart, but a second object
// in the same process would drop the first one's database. The first DROP clears a leftover of the
// same name.
PgDatabase::PgDatabase(const PgServer& server) : server_(server) {
  name_ = QStringLiteral("bench_%1").arg(QCoreApplication::applicationPid());
  admin("DROP DATABASE IF EXISTS \"" + name_.toStdString() + "\"");
  // template0 accepts an encoding that differs from the server's default.
  admin("CREATE DATABASE \"" + name_.toStdString() + "\" ENCODING 'UTF8' TEMPLATE template0");
}

PgDatabase::~PgDatabase() {
  try {
    // FORCE ends sessions still connected, which would otherwise make the drop fail. An exception
    // must not leave a destructor, so a failure is only printed.
    admin("DROP DATABASE IF EXISTS \"" + name_.toStdString() + "\" WITH (FORCE)");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
  }
}

void PgDatabase::admin(const std::string& sql) const {
  // The connection goes to the postgres database because PostgreSQL cannot drop the one a session
  // is connected to.
  PGconn* c = PQconnectdb(server_.conninfo(QStringLiteral("postgres")).c_str());
  if (PQstatus(c) != CONNECTION_OK) {
    // The message belongs to the connection, so it is copied before PQfinish frees it.
    const std::string why = PQerrorMessage(c);
    PQfinish(c);
    throw std::runtime_error("cannot reach the PostgreSQL server: " + why);
  }
  PGresult* r = PQexec(c, sql.c_str());
  const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
  const std::string why = PQresultErrorMessage(r);
  PQclear(r);
  PQfinish(c);
  if (!ok) throw std::runtime_error(sql + ": " + why);
}

}  // namespace bench
