// Internals shared by the schema's source files: reading an SQLite file without writing to it,
// and the rule by which an index of the engine stands for one of the description.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "platform/adox/tabledef.h"
#include "platform/schema/schema.h"

struct sqlite3;
struct sqlite3_stmt;

namespace schema::detail {

// "data database", "application settings database (tovappl)" ...: the kind as messages name it.
QString kindText(Kind kind);
// Where a connection string leads, for messages: the file, or the server string masked.
QString where(const QString& connectionString);
// PostgreSQL: the statements that set each identity of the description's tables to continue
// above the highest record number (after rows with fixed numbers).
QStringList identitySyncSql(const Description& d);
// PostgreSQL: the statements that write the description's change counters again: every trigger
// of ours dropped (those it no longer names too), each counter's function made or replaced, and
// a trigger per counted table, deferred to the commit.
QStringList changeTriggerSql(const Description& d);

// Why FILE is no SQLite database, from what it is and its first bytes (without opening it as
// one), or an empty text when its header is SQLite's. The file must exist and not be empty.
QString notSqlite(const QString& file);

// An SQLite file opened read-only, with the folding functions registered so that its indexes
// can be read and checked. A file in WAL mode without a WAL file (closed, fully checkpointed) is
// read as immutable, so that no -wal or -shm file is left behind. Raises com::Error
// (ado::err::ConnectionFailed) when the file cannot be opened.
class ReadOnlySqlite {
 public:
  explicit ReadOnlySqlite(const QString& file);
  ~ReadOnlySqlite();
  ReadOnlySqlite(const ReadOnlySqlite&) = delete;
  ReadOnlySqlite& operator=(const ReadOnlySqlite&) = delete;

  // Runs one statement with the texts bound in order, calling row for every row of the result.
  // Raises com::Error with the engine's message.
  void each(const QString& sql, const QStringList& args, const std::function<void(sqlite3_stmt*)>& row);
  // Column i of the current row as text.
  static QString text(sqlite3_stmt* st, int i);
  // Writes a consistent copy of the whole database into a new file (SQLite's online backup), as
  // of one moment even while other connections write to the source. Raises com::Error.
  void backupTo(const QString& destination);

 private:
  QString file_;
  sqlite3* db_ = nullptr;
};

// Whether the table as the engine has it holds an index that serves as ix: the same columns,
// unique where ix is.
inline bool hasIndex(const adox::TableDef& have, const adox::IndexDef& ix) {
  const auto same = [](const QStringList& a, const QStringList& b) {
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i)
      if (a[i].compare(b[i], Qt::CaseInsensitive) != 0) return false;
    return true;
  };
  for (const adox::IndexDef& h : have.indexes)
    if (same(h.columns, ix.columns) && (h.unique || !ix.unique)) return true;
  return false;
}

}  // namespace schema::detail
