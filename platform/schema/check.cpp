// Checking a database: the engine's integrity check, then the schema comparison, each fault one
// line. Nothing here writes to the database.
#include "platform/schema/check.h"

#include <sqlite3.h>

#include <functional>
#include <optional>

#include "platform/ado/connection.h"
#include "platform/adox/catalog.h"
#include "platform/com/error.h"
#include "platform/schema/database.h"
#include "platform/schema/internal.h"
#include "platform/schema/namedquery.h"

namespace schema {
namespace {

using detail::ReadOnlySqlite;

// What the engine has, read in the engine's own way.
struct Present {
  // A lookup rather than a list, so a table is read only when the description asks for it. No
  // value means the table is missing. Both functions put here capture a local database object by
  // reference, so a Present must not outlive the check function that filled it.
  std::function<std::optional<adox::TableDef>(const QString&)> table;
  QStringList views;
  QStringList fullText;  // the full-text tables
};

// The description's tables, columns, indexes and views that the database lacks.
void compareSchema(Kind kind, const Present& have, QStringList& faults) {
  // The comparison goes one way: what the database has beyond the description is not reported. A
  // missing table gives one fault and the continue skips its columns and indexes, which would
  // otherwise each add a line that says the same.
  for (const adox::TableDef& want : description(kind).tables) {
    const std::optional<adox::TableDef> t = have.table(want.name);
    if (!t) {
      faults << QStringLiteral("the table %1 is missing").arg(want.name);
      continue;
    }
    for (const adox::ColumnDef& c : want.columns)
      if (!t->column(c.name)) faults << QStringLiteral("the column %1.%2 is missing").arg(want.name, c.name);
    // hasIndex is also the test that upgradeTable uses, so an index reported as missing here is
    // one that an upgrade would try to make.
    for (const adox::IndexDef& ix : want.indexes)
      if (!detail::hasIndex(*t, ix))
        faults << QStringLiteral("the %1 %2 of %3 (%4) is missing")
                      .arg(ix.primaryKey ? QStringLiteral("primary key") : QStringLiteral("index"), ix.name, want.name,
                           ix.columns.join(QStringLiteral(", ")));
  }
  for (const adox::FullTextDef& f : description(kind).fullTextTables)
    if (!have.fullText.contains(f.name, Qt::CaseInsensitive)) faults << QStringLiteral("the full-text table %1 is missing").arg(f.name);
  for (const NamedQuery* q : NamedQueries::instance().views(kindName(kind)))
    if (!have.views.contains(q->name, Qt::CaseInsensitive)) faults << QStringLiteral("the view %1 is missing").arg(q->name);
}

// A table as SQLite has it: its columns, its key and its indexes with their columns.
std::optional<adox::TableDef> sqliteTable(ReadOnlySqlite& db, const QString& name) {
  std::optional<adox::TableDef> def;
  db.each(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE"), {name},
          [&](sqlite3_stmt* st) { def.emplace().name = ReadOnlySqlite::text(st, 0); });
  if (!def) return def;
  adox::IndexDef key;
  key.primaryKey = key.unique = true;
  // pk is 0 for a column outside the key and otherwise its place in the key, counted from 1.
  // Sorting by it gives the key columns in key order, not table order: for columns a, b, c with
  // PRIMARY KEY (c, a) the rows come as b (0), c (1), a (2), so the key reads c, a. Only the
  // column names are filled in, as the comparison looks at nothing else of a column.
  db.each(QStringLiteral("SELECT name, pk FROM pragma_table_info(?1) ORDER BY pk, cid"), {def->name}, [&](sqlite3_stmt* st) {
    adox::ColumnDef c;
    c.name = ReadOnlySqlite::text(st, 0);
    def->columns.push_back(c);
    if (sqlite3_column_int(st, 1) > 0) key.columns << c.name;
  });
  if (!key.columns.isEmpty()) def->indexes.push_back(key);
  QList<std::pair<QString, bool>> indexes;
  // The key was already taken from table_info, so its index is left out here. It could not be
  // found here in each case anyway: an INTEGER PRIMARY KEY is the rowid itself and has no index.
  // Indexes that stand for a UNIQUE constraint stay in the list.
  db.each(QStringLiteral("SELECT name, \"unique\" FROM pragma_index_list(?1) WHERE origin <> 'pk'"), {def->name},
          [&](sqlite3_stmt* st) { indexes.append({ReadOnlySqlite::text(st, 0), sqlite3_column_int(st, 1) != 0}); });
  for (const auto& [physical, unique] : indexes) {
    adox::IndexDef ix;
    ix.name = physical;
    ix.unique = unique;
    // seqno is the place of the column within the index. The order matters, since an index on (a,
    // b) does not serve the same lookups as one on (b, a).
    db.each(QStringLiteral("SELECT name FROM pragma_index_info(?1) ORDER BY seqno"), {physical},
            [&](sqlite3_stmt* st) { ix.columns << ReadOnlySqlite::text(st, 0); });
    def->indexes.push_back(ix);
  }
  return def;
}

// Runs one check statement; its rows are faults (those that say only "ok" excepted), and so is
// an error of the engine.
void sqliteFaults(ReadOnlySqlite& db, const QString& sql, const QString& label, const std::function<QString(sqlite3_stmt*)>& line,
                  QStringList& faults) {
  // The error is caught here and not by the caller, so a check that breaks off on a damaged file
  // keeps the faults it had already found and the next check still runs. A message of several
  // lines becomes several faults, each with the label in front.
  try {
    db.each(sql, {}, [&](sqlite3_stmt* st) {
      for (const QString& l : line(st).split(u'\n', Qt::SkipEmptyParts))
        if (l != u"ok") faults << label + QStringLiteral(": ") + l;
    });
  } catch (const com::Error& e) {
    faults << label + QStringLiteral(" failed: ") + e.description();
  }
}

// Three independent stages on one read-only connection: the file's structure, its foreign keys,
// then its schema. Each catches its own query errors, so one damaged file can show faults of all
// three.
void checkSqlite(Kind kind, const QString& file, CheckResult& out) {
  ReadOnlySqlite db(file);
  QStringList& faults = out.faults;
  sqliteFaults(db, QStringLiteral("PRAGMA integrity_check"), QStringLiteral("integrity_check"),
               [](sqlite3_stmt* st) { return ReadOnlySqlite::text(st, 0); }, faults);
  sqliteFaults(db, QStringLiteral("PRAGMA foreign_key_check"), QStringLiteral("foreign_key_check"), [](sqlite3_stmt* st) {
    return QStringLiteral("row %1 of %2 has no row in %3").arg(ReadOnlySqlite::text(st, 1), ReadOnlySqlite::text(st, 0),
                                                                 ReadOnlySqlite::text(st, 2));
  }, faults);
  try {
    Present have;
    have.table = [&](const QString& name) { return sqliteTable(db, name); };
    db.each(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'view'"), {},
            [&](sqlite3_stmt* st) { have.views << ReadOnlySqlite::text(st, 0); });
    // sqlite_master lists a virtual table with type 'table', so only the stored statement tells it
    // apart. The ordinary tables that a full-text table keeps its data in start with a plain
    // CREATE TABLE and do not match.
    db.each(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND sql LIKE 'CREATE VIRTUAL TABLE%'"), {},
            [&](sqlite3_stmt* st) { have.fullText << ReadOnlySqlite::text(st, 0); });
    compareSchema(kind, have, faults);
    // SQLite keeps a view whose tables or columns are gone; it fails only when read.
    for (const QString& v : std::as_const(have.views)) {
      // LIMIT 0 makes SQLite compile the whole view, which finds missing tables and columns,
      // without fetching a row. The try is inside the loop so that one broken view does not hide
      // the next. A quote within a name is doubled, as the name stands in the SQL text.
      try {
        db.each(QStringLiteral("SELECT * FROM \"%1\" LIMIT 0").arg(QString(v).replace(u'"', QStringLiteral("\"\""))), {},
                [](sqlite3_stmt*) {});
      } catch (const com::Error& e) {
        faults << QStringLiteral("the view %1 cannot be read: %2").arg(v, e.description());
      }
    }
  } catch (const com::Error& e) {
    faults << QStringLiteral("the schema cannot be read: %1").arg(e.description());
  }
}

// Connection errors are not caught here and reach the caller as com::Error; unlike a damaged file,
// they say nothing about the state of the database.
void checkPostgres(Kind kind, const QString& cs, CheckResult& out) {
  ado::Connection c(cs);
  const adox::Catalog cat(c);
  Present have;
  have.table = [&](const QString& name) { return cat.table(name); };
  have.views = cat.views();
  have.fullText = cat.fullTextTables();
  compareSchema(kind, have, out.faults);
  // An index that a failed CREATE INDEX CONCURRENTLY or REINDEX left behind is there but unused.
  ado::Recordset rs;
  // An index counts as sound only when all three flags are set. The namespace condition keeps to
  // the current schema, and ORDER BY 2, 1 sorts by table and then by index, so repeated runs list
  // the faults in the same order.
  rs.Open(QStringLiteral("SELECT ic.relname, t.relname FROM pg_index i JOIN pg_class ic ON ic.oid = i.indexrelid "
                         "JOIN pg_class t ON t.oid = i.indrelid JOIN pg_namespace n ON n.oid = t.relnamespace "
                         "WHERE n.nspname = current_schema() AND NOT (i.indisvalid AND i.indisready AND i.indislive) "
                         "ORDER BY 2, 1"),
          c);
  for (; !rs.Eof(); rs.MoveNext())
    out.faults << QStringLiteral("the index %1 of %2 is not valid; rebuild it with REINDEX INDEX %1")
                      .arg(rs.value(0).toString(), rs.value(1).toString());
  rs.Close();
  c.Close();
}

}  // namespace

// The inspection decides first whether a comparison makes sense at all. For a missing, empty or
// foreign target it returns with one fault and ours still false, as comparing would only list the
// whole description as missing.
CheckResult checkDatabase(Kind kind, const QString& connectionString) {
  const ado::ConnectionInfo info = ado::ConnectionInfo::parse(connectionString);
  const QString at = detail::where(connectionString);
  const Inspection in = inspect(kind, connectionString);
  CheckResult out;
  switch (in.state) {
    case DatabaseState::Missing:
      out.faults << QStringLiteral("there is no %1 at %2").arg(detail::kindText(kind), at);
      return out;
    case DatabaseState::Empty:
      out.faults << QStringLiteral("%1 is empty: it holds no %2").arg(at, detail::kindText(kind));
      return out;
    case DatabaseState::Foreign:
      out.faults << QStringLiteral("%1 is not a %2 of this system (%3); nothing was checked").arg(at, detail::kindText(kind), in.detail);
      return out;
    case DatabaseState::Ours: break;
  }
  out.ours = true;
  const int release = description(kind).version;
  // Another version is a fault but does not end the check: an older database gets this line and
  // then one for each table, column, index or view it still lacks.
  if (in.version < release)
    out.faults << QStringLiteral("the schema version is %1, this release's is %2: upgrade the database").arg(in.version).arg(release);
  else if (in.version > release)
    out.faults << QStringLiteral("the schema version is %1, made by a newer release (this one knows %2)").arg(in.version).arg(release);
  if (info.engine == ado::Engine::SQLite)
    checkSqlite(kind, info.file, out);
  else
    checkPostgres(kind, connectionString, out);
  return out;
}

}  // namespace schema
