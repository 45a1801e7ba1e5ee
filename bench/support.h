// What the benchmarks share: a reporter that keeps each benchmark's median and ends the report
// with "ratio NAME VALUE" lines, and the PostgreSQL server named by the tests' variables.
#pragma once

#include <benchmark/benchmark.h>

#include <QString>
#include <map>
#include <optional>

#include "platform/testing/pgserver.h"
#include <string>

struct sqlite3;

namespace bench {

// The console report (coloured only on a terminal, so that no escape sequence runs into the
// lines printed after it) that also keeps the fastest of each benchmark's repetitions (the
// "min" statistic that `compared` adds), else their median, or the mean of its runs when it was
// not repeated.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter();
  void ReportRuns(const std::vector<Run>& runs) override;
  // Prints "ratio NAME VALUE" (ours divided by other) when both ran; says why not otherwise.
  void ratio(const char* name, const char* ours, const char* other) const;

 private:
  std::map<std::string, double> mins_, medians_;
  std::map<std::string, std::pair<double, int>> sums_;  // of single runs: total, count
};

// The repetitions of a benchmark that stands in a ratio: 9 of them, reported as aggregates
// with their minimum. On a shared machine other work only ever adds time, so the fastest
// repetition is the steadiest figure of each side; `initialize` interleaves the repetitions of
// all benchmarks, so that a slow stretch of the machine falls on both sides of a ratio.
void compared(benchmark::internal::Benchmark* b);

// benchmark::Initialize with the repetitions interleaved unless the command line says otherwise.
void initialize(int argc, char** argv);

// A raw sqlite3 connection for a benchmark's own loop (flags as for sqlite3_open_v2), in the
// threading mode of the data layer's connections: Qt opens those without SQLite's mutex on every
// call, and a loop that took it would be measured for its locking, not its work.
sqlite3* openRawSqlite(const QString& file, int flags);

// The PostgreSQL server of SORVANI_PG_HOST, SORVANI_PG_PORT, SORVANI_PG_USER (and
// SORVANI_PG_PASSWORD), as the tests take it.
struct PgServer : fixture::PgServerAddress {
  // libpq's "host=... port=... dbname=..." for a database of the server.
  std::string conninfo(const QString& database) const;
  // This system's connection string for a database of the server.
  QString connectionString(const QString& database) const;
};
// The server, or nullopt after printing a line that says there is none.
std::optional<PgServer> pgServer();

// A database made afresh on the server for one run of a benchmark, dropped at the end.
class PgDatabase {
 public:
  explicit PgDatabase(const PgServer& server);
  ~PgDatabase();
  PgDatabase(const PgDatabase&) = delete;
  PgDatabase& operator=(const PgDatabase&) = delete;
  const QString& name() const { return name_; }

 private:
  void admin(const std::string& sql) const;
  PgServer server_;
  QString name_;
};

}  // namespace bench
