// Creating and upgrading the system's databases from the schema description.
#include "platform/schema/database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QUuid>
#include <algorithm>
#include <exception>
#include <functional>
#include <thread>

#include "platform/ado/connection.h"
#include "platform/ado/errors.h"
#include "platform/ado/recordset.h"
#include "platform/adox/catalog.h"
#include "platform/com/variant.h"
#include "platform/schema/internal.h"
#include "platform/schema/namedquery.h"
#include "platform/schema/rows.h"
#include "platform/security/password.h"

namespace schema {

namespace detail {

// The texts are parts of sentences ("there is no %1 at %2"), so they carry no article and no
// capital. The switch has no default, and the return after it serves only a value outside the
// enumeration.
QString kindText(Kind kind) {
  switch (kind) {
    case Kind::Data: return QStringLiteral("data database");
    case Kind::Appl: return QStringLiteral("application settings database (tovappl)");
    case Kind::Databases: return QStringLiteral("catalogue of databases (tovdatabases)");
    case Kind::Applications: return QStringLiteral("applications database (tovapplications)");
    case Kind::ExportTemplate: return QStringLiteral("registration export template");
  }
  return {};
}

// The result goes into messages and faults, so a server is shown by its masked text and not by the
// connection string as it was given.
QString where(const QString& cs) {
  const ado::ConnectionInfo info = ado::ConnectionInfo::parse(cs);
  return info.engine == ado::Engine::SQLite ? info.file : info.masked();
}

// Rows inserted with explicit keys do not move a PostgreSQL sequence, so the next automatic key
// could collide with one of them. The third argument false makes the given value itself the next
// one handed out: with a highest key of 41 the next is 42, and in an empty table it is 1. The
// names are lower-cased to match the server's folding of unquoted names.
QStringList identitySyncSql(const Description& d) {
  QStringList out;
  for (const adox::TableDef& t : d.tables) {
    for (const adox::ColumnDef& col : t.columns) {
      if (!col.autoIncrement) continue;
      const QString table = t.name.toLower(), column = col.name.toLower();
      out << QStringLiteral("SELECT setval(pg_get_serial_sequence('%1', '%2'), COALESCE(MAX(%2), 0) + 1, false) FROM %1").arg(table, column);
    }
  }
  return out;
}

// The trigger names are the engine's folded ones (tovchange_...), as the dialect writes them.
QStringList changeTriggerSql(const Description& d) {
  const ado::Dialect& q = ado::Dialect::postgresql();
  const QString counters = q.quote(QString::fromLatin1(kChangeCounterTable));
  QStringList out;
  // The old triggers go first because CREATE CONSTRAINT TRIGGER below has no form that replaces an
  // existing one. The loop finds them by prefix, so triggers of tables that the description no
  // longer counts go too. The backslash makes the underscore a plain character; without it, it
  // would match any single character.
  out << QStringLiteral(
      "DO $$ DECLARE r record; BEGIN FOR r IN SELECT t.tgname, c.relname FROM pg_trigger t JOIN pg_class c ON c.oid = t.tgrelid "
      "WHERE t.tgname LIKE 'tovchange\\_%' LOOP EXECUTE 'DROP TRIGGER IF EXISTS ' || quote_ident(r.tgname) || ' ON ' || "
      "quote_ident(r.relname); END LOOP; END $$");
  for (const ChangeCounter& counter : d.changeCounters) {
    const QString bump = QStringLiteral("UPDATE %1 SET %2 = %2 + 1 WHERE %3 = '%4'")
                             .arg(counters, q.quote(QStringLiteral("Value")), q.quote(QStringLiteral("Name")), counter.name);
    const QString function = q.quote(QStringLiteral("TOVChange_") + counter.name);
    // Once a transaction, marked in a setting of the transaction's own: its changes show together
    // at its commit, and each further move of the one row would add a version of it that the
    // next move walks past (a statement of many rows took a time that grew with their square).
    const QString moved = QStringLiteral("tovchange.") + counter.name.toLower();
    // current_setting with true gives NULL instead of an error when the setting was never made,
    // and IS DISTINCT FROM counts NULL as "not yet moved". The true in set_config ends the mark
    // with the transaction. So a transaction that changes 500 rows in two tables of one counter
    // adds 1 to it, and the next transaction adds 1 again.
    out << QStringLiteral("CREATE OR REPLACE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                          "IF current_setting('%3', true) IS DISTINCT FROM '1' THEN %2; PERFORM set_config('%3', '1', true); "
                          "END IF; RETURN NULL; END $$")
               .arg(function, bump, moved);
    // All tables of a counter share its function, and with it the mark. The trigger is named after
    // the table alone, so a table may stand under one counter only; a second one would give the
    // same trigger name on the same table.
    for (const QString& table : counter.tables)
      out << QStringLiteral("CREATE CONSTRAINT TRIGGER %1 AFTER INSERT OR UPDATE OR DELETE ON %2 DEFERRABLE INITIALLY DEFERRED "
                            "FOR EACH ROW EXECUTE FUNCTION %3()")
                 .arg(q.quote(QStringLiteral("TOVChange_") + table), q.quote(table), function);
  }
  return out;
}

}  // namespace detail

namespace {

// What an inspection or a clean-up gave up; the inspection's own lines are off unless asked for,
// as a database of another program is no failure.
Q_LOGGING_CATEGORY(lcSchema, "sorvani.schema", QtInfoMsg)

namespace err = ado::err;
using detail::kindText;
using detail::where;

// Being noreturn, it can end a branch in a function that returns a value, as in pgDatabaseName,
// without a return after it.
[[noreturn]] void fail(int number, const QString& text) { throw com::Error(number, text, QStringLiteral("schema")); }

// The server's notices ("view ... does not exist, skipping") are not for the user.
void quietNotices(ado::Connection& c) {
  if (c.isServer()) c.Execute(QStringLiteral("SET client_min_messages TO warning"));
}

// Decides what a list of table names and the version row (if any) say about a database.
Inspection judge(Kind kind, const QStringList& tables, const std::function<std::pair<QString, int>()>& versionRow) {
  Inspection in;
  if (tables.isEmpty()) {
    in.state = DatabaseState::Empty;
    return in;
  }
  const auto has = [&](const QString& t) { return tables.contains(t, Qt::CaseInsensitive); };
  const Description& d = description(kind);
  if (has(QString::fromLatin1(kVersionTable))) {
    const auto [k, v] = versionRow();
    // An empty name, which both callers give for a version table without rows, matches no kind and
    // so ends as Foreign. A database of another kind of this system is Foreign too, but the detail
    // then names what it is.
    if (k.compare(kindName(kind), Qt::CaseInsensitive) != 0) {
      in.state = DatabaseState::Foreign;
      const auto other = kindFromName(k);
      in.detail = other ? QStringLiteral("it is the %1, not the %2").arg(kindText(*other), kindText(kind))
                        : QStringLiteral("its version table names no database of this system");
      return in;
    }
    in.state = DatabaseState::Ours;
    in.version = v;
    return in;
  }
  // Without a version table each marker table must be there, and the first one lacking is named in
  // the detail. A database accepted this way keeps the version that a new Inspection starts with.
  for (const QString& m : d.markers) {
    if (!has(m)) {
      in.state = DatabaseState::Foreign;
      in.detail = QStringLiteral("it holds tables, but not the %1 table of a %2").arg(m, kindText(kind));
      return in;
    }
  }
  in.state = DatabaseState::Ours;  // older than the version table
  return in;
}

// --- SQLite targets ---

Inspection inspectSqlite(Kind kind, const QString& file) {
  Inspection in;
  const QFileInfo fi(file);
  if (!fi.exists()) return in;
  // SQLite takes a file of no bytes as a valid empty database, so it is Empty and createDatabase
  // may fill it. This has to be asked before the header test, since such a file has no header.
  if (fi.size() == 0 && !fi.isDir()) {
    in.state = DatabaseState::Empty;
    return in;
  }
  if (const QString why = detail::notSqlite(file); !why.isEmpty()) {
    in.state = DatabaseState::Foreign;
    in.detail = why;
    return in;
  }
  // Read-only: an inspection never changes the file (the data layer's connections would switch
  // it to WAL).
  try {
    detail::ReadOnlySqlite db(file);
    QStringList tables;
    // SQLite's own tables, such as sqlite_sequence, are left out; otherwise a database whose own
    // tables were all dropped could count as holding tables. Views are included, so a file with
    // nothing but views is not Empty.
    db.each(QStringLiteral("SELECT name FROM sqlite_master WHERE type IN ('table', 'view') AND name NOT LIKE 'sqlite%'"), {},
            [&](sqlite3_stmt* st) { tables << detail::ReadOnlySqlite::text(st, 0); });
    return judge(kind, tables, [&] {
      std::pair<QString, int> row;  // stays empty when the version table cannot be read: not ours
      try {
        db.each(QStringLiteral("SELECT DatabaseKind, Version FROM TOVSchemaVersion"), {}, [&](sqlite3_stmt* st) {
          row = {detail::ReadOnlySqlite::text(st, 0), detail::ReadOnlySqlite::text(st, 1).toInt()};
        });
      } catch (const com::Error& e) {
        qCDebug(lcSchema).noquote() << file << "has no readable version table, so it is not ours:" << e.description();
      }
      return row;
    });
  } catch (const com::Error& e) {
    in.state = DatabaseState::Foreign;
    in.detail = QStringLiteral("its tables cannot be read (%1)").arg(e.description());
    return in;
  }
}

// Removes what a failed creation of an SQLite file made: the file with its journal files and
// the folders made for it.
struct SqliteLeftovers {
  QString file;
  QStringList folders;  // made by us, innermost last
  bool ownsFile = false;

  // The order is the reverse of the making, as rmdir removes only an empty folder: the file and
  // its journals first, then the innermost folder, then outwards. A folder in which something else
  // has been put meanwhile stays.
  void remove() const {
    if (ownsFile) {
      for (const char* suffix : {"", "-wal", "-shm", "-journal"}) QFile::remove(file + QLatin1String(suffix));
    }
    for (auto it = folders.crbegin(); it != folders.crend(); ++it) QDir().rmdir(*it);
  }
};

// Runs before the database is opened, so that a path that cannot be used gives a message about the
// folder. Whatever it makes is noted in left at once, and its own failures undo it before they
// raise.
void prepareSqliteFile(const QString& file, SqliteLeftovers& left) {
  left.file = file;
  const QFileInfo fi(file);
  QStringList missing;  // the folders to make, outermost first
  // Walks up from the file's folder to the first one that exists. For /a/b/c/x.db with only /a
  // there, missing becomes /a/b, /a/b/c. The test for parent == dir ends the walk at a root that
  // does not exist, which would otherwise be its own parent for ever.
  for (QString dir = fi.absolutePath(); !QFileInfo::exists(dir);) {
    missing.prepend(dir);
    const QString parent = QFileInfo(dir).path();
    if (parent == dir) break;
    dir = parent;
  }
  // One level at a time instead of a whole path at once, so that left.folders holds exactly the
  // folders made here and the clean-up touches no folder that was there before.
  for (const QString& m : missing) {
    if (!QDir().mkdir(m)) {
      left.remove();
      fail(err::ConnectionFailed, QStringLiteral("The folder %1 cannot be made, so the database %2 cannot be created").arg(m, file));
    }
    left.folders << m;
  }
  const QString folder = fi.absolutePath();
  // Writing a file is the real test, as permission flags do not tell the whole story on each file
  // system. The random part of the name keeps it from meeting an existing file or the probe of
  // another process.
  QFile probe(QDir(folder).filePath(QStringLiteral(".sorvani-write-test-") + QUuid::createUuid().toString(QUuid::Id128)));
  if (!probe.open(QIODevice::WriteOnly)) {
    left.remove();
    fail(err::ConnectionFailed, QStringLiteral("The folder %1 cannot be written, so the database %2 cannot be created").arg(folder, file));
  }
  probe.close();
  probe.remove();
  // Set last: the failures above call remove() while it is still false, so they cannot delete a
  // file at that path. An empty file that was there before the creation is also not ours and stays
  // after a failure.
  left.ownsFile = !fi.exists();
}

// --- PostgreSQL targets ---

QString pgConnectionString(ado::ConnectionInfo info, const QString& database) {
  info.database = database;
  return info.toString();
}

// CREATE DATABASE and DROP DATABASE take no bound parameters, so the name goes into the SQL text
// and has to be checked here. A name with a double quote is refused and not escaped. The message
// shows at most 80 characters of a refused name.
QString pgDatabaseName(const QString& name) {
  if (name.isEmpty() || name.size() > 63 || name.contains(u'"') || name.contains(QChar(0)))
    fail(err::InvalidArgument, QStringLiteral("'%1' cannot be the name of a PostgreSQL database").arg(name.left(80)));
  return QStringLiteral("\"%1\"").arg(name);
}

// Asks through the "postgres" database, since a connection to a database that does not exist
// cannot be opened. Here the name is a bound value and is compared exactly, with case. A server
// that cannot be reached raises com::Error, which inspectPostgres handles.
bool pgDatabaseExists(const ado::ConnectionInfo& info) {
  ado::Connection admin(pgConnectionString(info, QStringLiteral("postgres")));
  const bool exists = admin.ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM pg_database WHERE datname = ?"), {info.database}).toLongLong() > 0;
  admin.Close();
  return exists;
}

Inspection inspectPostgres(Kind kind, const QString& cs, const ado::ConnectionInfo& info) {
  ado::Connection c;
  try {
    c.Open(cs);
  } catch (const com::Error&) {
    // Starts as true so that a failed lookup counts as "exists" and the first error is raised
    // again. Only a clear answer of no turns the failed connection into a result. By the time of
    // the bare throw the inner handler has ended, so it raises the error of c.Open and not that of
    // the lookup.
    bool exists = true;
    try {
      exists = pgDatabaseExists(info);
    } catch (const com::Error& e) {
      // The server itself refuses or cannot be reached: the first error says so.
      qCDebug(lcSchema).noquote() << "whether the database exists is not known:" << e.description();
    }
    if (!exists) return {};
    throw;
  }
  const adox::Catalog cat(c);
  QStringList tables = cat.tables();
  // The views count as contents, as for SQLite: a database with views alone is not Empty, and
  // createDatabase must not build in it as if it were.
  tables << cat.views();
  Inspection in = judge(kind, tables, [&] {
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT DatabaseKind, Version FROM TOVSchemaVersion"), c);
    return rs.Eof() ? std::make_pair(QString(), 0)
                    : std::make_pair(com::textOf(rs.value(0)), com::longOf(rs.value(1)));
  });
  c.Close();
  return in;
}

// Called while another exception is being handled, so a com::Error from here is logged and goes no
// further; it would otherwise take the place of the error that made the creation fail. The pool is
// cleared first and FORCE ends the sessions still connected, because PostgreSQL does not drop a
// database in use.
void dropPgDatabase(const ado::ConnectionInfo& info) {
  ado::pool::clear();
  try {
    ado::Connection admin(pgConnectionString(info, QStringLiteral("postgres")));
    quietNotices(admin);
    admin.Execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(pgDatabaseName(info.database)));
    admin.Close();
  } catch (const com::Error& e) {
    // Nothing more can be done; the original error is what the caller needs to see.
    qCWarning(lcSchema).noquote() << "the database" << info.database << "made for the failed step is left behind:"
                                  << e.description();
  }
}

// --- Building ---

QString adminHash(const CreateOptions& options) {
  const QString first = options.firstAdministratorPassword.isEmpty()
                            ? QString::fromLatin1(security::kDefaultFirstAdministratorPassword)
                            : options.firstAdministratorPassword;
  return security::hashPassword(first);
}

// Delete and insert keep the table at one row whatever it held before; the inspection reads that
// row to tell the kind and the version. Callers run this as the last step, so the new version is
// not recorded before the work it stands for is done.
void writeVersion(ado::Connection& c, Kind kind) {
  c.Execute(QStringLiteral("DELETE FROM TOVSchemaVersion"));
  c.Execute(QStringLiteral("INSERT INTO TOVSchemaVersion (DatabaseKind, Version, Upgraded) VALUES (?, ?, ?)"),
            {kindName(kind), description(kind).version, com::now()});
}

// Has to follow the inserting of rows, as the sequences are set from the highest keys then
// present. SQLite needs nothing here: it picks a new rowid from the table itself. ExecuteScalar is
// used because setval is called through a SELECT, which gives back a row.
void syncIdentities(ado::Connection& c, const Description& d) {
  if (!c.isServer()) return;
  for (const QString& sql : detail::identitySyncSql(d)) c.ExecuteScalar(sql);
}

// Views are made in the order of the list, so a view that reads another must come after it. The
// text is asked for by engine, as one view may be worded differently for each.
int createViews(ado::Connection& c, Kind kind) {
  adox::Catalog cat(c);
  int n = 0;
  for (const NamedQuery* q : NamedQueries::instance().views(kindName(kind))) {
    cat.createView(q->name, q->text(c.engine()));
    ++n;
  }
  return n;
}

// Goes through the same list backwards, so a view goes before those it reads from; PostgreSQL
// refuses to drop a view that another still uses. IF EXISTS covers views that are new in this
// release and were never made in the old database.
void dropViews(ado::Connection& c, Kind kind) {
  const auto views = NamedQueries::instance().views(kindName(kind));
  for (auto it = views.crbegin(); it != views.crend(); ++it)
    c.Execute(QStringLiteral("DROP VIEW IF EXISTS %1").arg(c.dialect().quote((*it)->name)));
}

// The triggers of the change counters, written again from the description (ours that it no
// longer names go). SQLite counts in the statement's own transaction, row by row; PostgreSQL once
// a transaction, at the commit (changeTriggerSql), so that no counter row is held while the
// transaction works on.
void writeChangeTriggers(ado::Connection& c, const Description& d) {
  if (c.engine() == ado::Engine::PostgreSQL) {
    for (const QString& sql : detail::changeTriggerSql(d)) c.Execute(sql);
    return;
  }
  const ado::Dialect& q = c.dialect();
  const QString counters = q.quote(QString::fromLatin1(kChangeCounterTable));
  ado::Recordset old;
  // SQLite's LIKE has no escape character unless one is named, hence the ESCAPE clause. The names
  // are gathered and the recordset closed before the first DROP, since SQLite does not drop schema
  // objects while a query is still being read on the same connection.
  old.Open(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'trigger' AND name LIKE 'TOVChange\\_%' ESCAPE '\\'"), c,
           ado::adOpenForwardOnly, ado::adLockReadOnly);
  QStringList drops;
  for (; !old.Eof(); old.MoveNext())
    drops << QStringLiteral("DROP TRIGGER IF EXISTS \"%1\"").arg(old.value(QStringLiteral("name")).toString());
  old.Close();
  for (const QString& sql : drops) c.Execute(sql);
  for (const ChangeCounter& counter : d.changeCounters) {
    const QString bump = QStringLiteral("UPDATE %1 SET %2 = %2 + 1 WHERE %3 = '%4'")
                             .arg(counters, q.quote(QStringLiteral("Value")), q.quote(QStringLiteral("Name")), counter.name);
    // SQLite has no trigger for several events at once, so a table T gets three:
    // TOVChange_T_INSERT, TOVChange_T_UPDATE and TOVChange_T_DELETE. They fire for each row: an
    // UPDATE of 5 rows adds 5 here and 1 on PostgreSQL. A counter therefore tells that something
    // changed, not how much.
    for (const QString& table : counter.tables)
      for (const char* event : {"INSERT", "UPDATE", "DELETE"})
        c.Execute(QStringLiteral("CREATE TRIGGER %1 AFTER %2 ON %3 BEGIN %4; END")
                      .arg(q.quote(QStringLiteral("TOVChange_%1_%2").arg(table, QString::fromLatin1(event))),
                           QString::fromLatin1(event), q.quote(table), bump));
  }
}

// Runs inside the transaction of createDatabase, so an error at any step leaves none of it. Views
// come after the tables they read, and the triggers after the rows, so that filling in the shipped
// rows moves no counter.
void build(ado::Connection& c, Kind kind, const CreateOptions& options, Outcome& out) {
  const Description& d = description(kind);
  adox::Catalog cat(c);  // joins the transaction
  for (const adox::TableDef& t : d.tables) {
    cat.createTable(t);
    ++out.tablesCreated;
    // The indexes are made by createTable; this only counts them. A primary key belongs to its
    // table and is not counted: a table with a key and two indexes adds 2.
    for (const adox::IndexDef& ix : t.indexes) out.indexesCreated += ix.primaryKey ? 0 : 1;
  }
  for (const adox::FullTextDef& f : d.fullTextTables) out.fullTextTablesCreated += cat.createFullTextIfMissing(f) ? 1 : 0;
  out.viewsCreated = createViews(c, kind);
  const ShippedRows& rows = shippedRows(kind);
  // One time value for the whole creation, so rows that take it agree with each other. The hash is
  // slow on purpose and is worked out only for the data database; the other kinds get an empty
  // string.
  RowValues values{com::now(), kind == Kind::Data ? adminHash(options) : QString()};
  insertRows(c, rows, values);
  for (const RowBlock& b : rows.blocks) out.rowsAdded += static_cast<int>(b.rows.size());
  writeChangeTriggers(c, d);
  syncIdentities(c, d);
  writeVersion(c, kind);
}

// --- Upgrading ---

bool sameDefault(const QVariant& a, const QVariant& b) {
  if (!a.isValid() || !b.isValid()) return a.isValid() == b.isValid();
  if (a.isNull() || b.isNull()) return a.isNull() == b.isNull();
  bool an = false, bn = false;
  const double ad = a.toDouble(&an), bd = b.toDouble(&bn);
  if (an && bn) return ad == bd;
  return a.toString() == b.toString();
}

// where is put into the statement as it is, so callers must quote the names in it themselves. Left
// empty, the whole table is counted.
qint64 countRows(ado::Connection& c, const QString& table, const QString& where = {}) {
  const ado::Dialect& d = c.dialect();
  return c.ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM %1%2").arg(d.quote(table), where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where))
      .toLongLong();
}

void addColumn(ado::Connection& c, adox::Catalog& cat, const adox::TableDef& t, const adox::ColumnDef& col, Outcome& out) {
  adox::ColumnDef add = col;
  // A NOT NULL column without a default cannot be added to a table that has rows, as they would
  // break the rule at once. With 0 rows, or with a default, it is added as described. A column
  // added as nullable here is met by reconcileColumn at the next upgrade, which makes it NOT NULL
  // once no row is empty in it.
  if (!add.nullable && !add.defaultValue.isValid() && countRows(c, t.name) > 0) {
    add.nullable = true;  // the rows there have no value for it
    out.warnings << QStringLiteral("%1.%2 was added as a nullable column: the table's rows have no value for it").arg(t.name, col.name);
  }
  cat.appendColumn(t.name, add);
  ++out.columnsAdded;
}

// Changes an existing column towards its definition: never narrower, never dropping a value.
void reconcileColumn(ado::Connection& c, adox::Catalog& cat, const adox::TableDef& t, const adox::ColumnDef& have,
                     const adox::ColumnDef& want, Outcome& out) {
  // Whether a column numbers itself is bound up with the key and the stored values, so a
  // difference is only reported. When both are auto-numbered the column is left alone entirely,
  // whatever else may differ.
  if (have.autoIncrement != want.autoIncrement) {
    out.warnings << QStringLiteral("%1.%2 is %3 auto-numbered; its key was left as it is")
                        .arg(t.name, want.name, have.autoIncrement ? QString() : QStringLiteral("not "));
    return;
  }
  if (want.autoIncrement) return;
  adox::ColumnDef target = want;
  // Columns are found by name without the stored spelling having to match, so the stored name is
  // kept; otherwise a difference of spelling would become part of the change.
  target.name = have.name;
  // Keeps a wider column wide: with 100 stored and 50 described the target stays 100, and if
  // nothing else differs no change is made. With 50 stored and 100 described the column grows to
  // 100. Sizes of different types are not comparable, so the rule holds for equal types only.
  if (have.type == want.type && want.size > 0 && have.size > want.size) target.size = have.size;
  const bool changes = have.type != target.type || have.size != target.size || have.nullable != target.nullable ||
                       !sameDefault(have.defaultValue, target.defaultValue);
  if (!changes) return;
  const ado::Dialect& d = c.dialect();
  // NOT NULL can be set only when no row holds NULL. With a default the empty rows are filled with
  // it first; without one, a single empty row is enough to keep the column nullable, while its
  // other changes still go ahead.
  if (have.nullable && !target.nullable) {
    if (target.defaultValue.isValid()) {
      c.Execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 IS NULL").arg(d.quote(t.name), d.quote(have.name)), {target.defaultValue});
    } else if (countRows(c, t.name, d.quote(have.name) + QStringLiteral(" IS NULL")) > 0) {
      target.nullable = true;
      out.warnings << QStringLiteral("%1.%2 stays nullable: rows hold no value in it").arg(t.name, have.name);
    }
  }
  try {
    // A change that the engine refuses, such as values that do not convert to the new type,
    // becomes a warning, and the upgrade goes on with the next column.
    cat.alterColumn(t.name, target);
    ++out.columnsChanged;
  } catch (const com::Error& e) {
    out.warnings << QStringLiteral("%1.%2 was left as it is: %3").arg(t.name, have.name, e.description());
  }
}

// Gives a table that lacks its primary key the key: the table is made again from its definition
// and takes back its rows, one row of each key (the first stored) and none without a value in a
// key column, all in one transaction. A table with columns that the schema does not know is left
// as it is (making it again would lose them).
void rebuildWithKey(ado::Connection& c, adox::Catalog& cat, const adox::TableDef& t, const adox::TableDef& have,
                    const adox::IndexDef& key, Outcome& out) {
  const ado::Dialect& d = c.dialect();
  // Looks at all stored columns before anything is touched, so leaving early changes nothing.
  for (const adox::ColumnDef& col : have.columns)
    if (!t.column(col.name)) {
      out.warnings << QStringLiteral("%1 has no primary key on (%2); it was left without one, as it has columns the schema does not know")
                          .arg(t.name, key.columns.join(u", "));
      return;
    }
  QStringList columns, keyColumns, valued;
  // Only columns on both sides are copied, and the same list serves the SELECT and the INSERT, so
  // values cannot land in the wrong column even if the new table has another column order.
  for (const adox::ColumnDef& col : t.columns)
    if (have.column(col.name)) columns << d.quote(col.name);
  for (const QString& k : key.columns) {
    keyColumns << d.quote(k);
    valued << d.quote(k) + QStringLiteral(" IS NOT NULL");
  }
  const QString table = d.quote(t.name), keep = QStringLiteral("sorvani_rekey"), list = columns.join(u", ");
  const qint64 before = countRows(c, t.name);
  try {
    c.BeginTrans();
    // The helper table has one fixed name that is used again for the next table without a key, so
    // any earlier one on this connection must be out of the way.
    c.Execute(QStringLiteral("DROP TABLE IF EXISTS %1").arg(keep));
    // For rows (1, a), (1, b), (NULL, c) with the first column as key, both statements keep only
    // (1, a). PostgreSQL's DISTINCT ON takes the first row of each key in the ORDER BY, which must
    // begin with the key columns; ctid, the place in storage, decides among equals. SQLite takes
    // the lowest rowid of each group.
    if (c.isServer())
      c.Execute(QStringLiteral("CREATE TEMP TABLE %1 AS SELECT DISTINCT ON (%2) %3 FROM %4 WHERE %5 ORDER BY %2, ctid")
                    .arg(keep, keyColumns.join(u", "), list, table, valued.join(QStringLiteral(" AND "))));
    else
      c.Execute(QStringLiteral("CREATE TEMP TABLE %1 AS SELECT %2 FROM %3 WHERE rowid IN (SELECT MIN(rowid) FROM %3 WHERE %4 GROUP BY %5)")
                    .arg(keep, list, table, valued.join(QStringLiteral(" AND ")), keyColumns.join(u", ")));
    // Dropping the table also drops its triggers; upgradeDatabase writes them again at the end. It
    // has dropped the views before, so none of them still stands on the table.
    cat.dropTable(t.name);
    cat.createTable(t);
    c.Execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3").arg(table, list, keep));
    c.Execute(QStringLiteral("DROP TABLE %1").arg(keep));
    c.CommitTrans();
  } catch (const com::Error& e) {
    // Both engines can roll back DROP and CREATE TABLE, so the table returns with all its rows.
    // The test is needed because BeginTrans itself may be what failed.
    if (c.inTransaction()) c.RollbackTrans();
    out.warnings << QStringLiteral("%1 has no primary key on (%2); it was left without one: %3").arg(t.name, key.columns.join(u", "), e.description());
    return;
  }
  ++out.indexesCreated;
  // The difference is what the copy left out: 10 rows before and 7 after are reported as 3
  // dropped. The warning comes even when the number is 0.
  const qint64 dropped = before - countRows(c, t.name);
  out.warnings << QStringLiteral("%1 got its primary key on (%2); %3 rows with another row's key or without one were dropped")
                      .arg(t.name, key.columns.join(u", "))
                      .arg(dropped);
}

// Columns come before indexes, as an index may name a column that was only just added. Each
// problem inside an existing table ends as a warning where it can, so one table does not stop the
// others.
void upgradeTable(ado::Connection& c, adox::Catalog& cat, const adox::TableDef& t, Outcome& out) {
  if (!cat.hasTable(t.name)) {
    cat.createTable(t);
    ++out.tablesCreated;
    return;
  }
  adox::TableDef have = cat.tableOrThrow(t.name);
  for (const adox::ColumnDef& col : t.columns) {
    // Comparing the sum of the two counters before and after shows whether this column was really
    // touched, without the helpers having to report it. Only then is the definition read again.
    // existing points into have, so it must not be used after that.
    const int before = out.columnsAdded + out.columnsChanged;
    if (const adox::ColumnDef* existing = have.column(col.name)) {
      reconcileColumn(c, cat, t, *existing, col, out);
    } else {
      addColumn(c, cat, t, col, out);
    }
    if (out.columnsAdded + out.columnsChanged != before) have = cat.tableOrThrow(t.name);  // read what it is now
  }
  for (const adox::IndexDef& ix : t.indexes) {
    if (detail::hasIndex(have, ix)) continue;
    if (ix.primaryKey) {
      rebuildWithKey(c, cat, t, have, ix, out);
      // The rebuilt table was made from its full definition, other indexes included. Without
      // reading it again, the loop would try to make indexes that are already there.
      have = cat.tableOrThrow(t.name);
      continue;
    }
    // A unique index, for one, cannot be made while rows repeat its values. That is reported and
    // the remaining indexes are still tried.
    try {
      cat.createIndex(t.name, ix);
      ++out.indexesCreated;
    } catch (const com::Error& e) {
      out.warnings << QStringLiteral("The index %1 of %2 was not made: %3").arg(ix.name, t.name, e.description());
    }
  }
}

// Replaces every stored password that is not a hash by its hash (several at a time: each takes
// a tenth of a second on purpose).
int hashPlainPasswords(ado::Connection& c) {
  ado::Recordset rs;
  rs.Open(QStringLiteral("SELECT SeqNumber, PassWord FROM TOVUser WHERE PassWord IS NOT NULL AND PassWord <> ''"), c);
  std::vector<std::pair<int, QString>> plain;
  for (; !rs.Eof(); rs.MoveNext()) {
    const QString pw = com::textOf(rs.value(1));
    if (!security::isPasswordHash(pw)) plain.emplace_back(com::longOf(rs.value(0)), pw);
  }
  rs.Close();
  std::vector<QString> hashes(plain.size());
  // hardware_concurrency may give 0 when the number is not known, hence the lower bound: 0 gives 1
  // worker, 2 gives 2 and 16 gives 4.
  const std::size_t workers = std::max<std::size_t>(1, std::min<std::size_t>(4, std::thread::hardware_concurrency()));
  // An error may not leave a worker (that would end the process): each keeps its first one, and
  // the first of them is raised here once all are done, before any password is written.
  std::vector<std::exception_ptr> failures(workers);
  std::vector<std::thread> threads;
  for (std::size_t w = 0; w < workers; ++w)
    threads.emplace_back([&, w] {
      try {
        // Worker w takes every workers-th entry from w on: with 4 workers, worker 1 takes 1, 5, 9
        // and so on. No two write to the same element and hashes has its full size before they
        // start, so no lock is needed. w is captured by value because the loop goes on changing
        // its own.
        for (std::size_t i = w; i < plain.size(); i += workers) hashes[i] = security::hashPassword(plain[i].second);
      } catch (...) {
        failures[w] = std::current_exception();
      }
    });
  for (auto& t : threads) t.join();
  for (const std::exception_ptr& failure : failures)
    if (failure) std::rethrow_exception(failure);
  for (std::size_t i = 0; i < plain.size(); ++i)
    c.Execute(QStringLiteral("UPDATE TOVUser SET PassWord = ? WHERE SeqNumber = ?"), {hashes[i], plain[i].first});
  return static_cast<int>(plain.size());
}

// These run at each upgrade, even from the current version, so a statement must do no harm when
// repeated. One that fails is reported and the next still runs. build does not call this.
void runStatements(ado::Connection& c, const ShippedRows& rows, Outcome& out) {
  for (const QString& sql : rows.statements) {
    try {
      c.Execute(sql);
    } catch (const com::Error& e) {
      out.warnings << QStringLiteral("An upgrade statement failed: %1").arg(e.description());
    }
  }
}

}  // namespace

// Every entry point starts here, the check in the other source file included, so they all agree on
// what a database is. Whatever is not SQLite is treated as PostgreSQL.
Inspection inspect(Kind kind, const QString& connectionString) {
  const ado::ConnectionInfo info = ado::ConnectionInfo::parse(connectionString);
  return info.engine == ado::Engine::SQLite ? inspectSqlite(kind, info.file) : inspectPostgres(kind, connectionString, info);
}

// Builds only in a missing or empty target. The description and the shipped rows are asked for
// before anything is made, so an error in them leaves nothing to undo. After that, what has been
// made on disk or on the server is recorded, so that a failure takes away exactly that.
Outcome createDatabase(Kind kind, const QString& connectionString, const CreateOptions& options) {
  const ado::ConnectionInfo info = ado::ConnectionInfo::parse(connectionString);
  const Inspection in = inspect(kind, connectionString);
  if (in.state == DatabaseState::Foreign)
    fail(kForeignDatabase, QStringLiteral("%1 is not a %2 of this system (%3); it was not changed").arg(where(connectionString), kindText(kind), in.detail));
  if (in.state == DatabaseState::Ours)
    fail(kDatabaseExists, QStringLiteral("%1 is already a %2; upgrade it instead").arg(where(connectionString), kindText(kind)));
  (void)description(kind);
  (void)shippedRows(kind);

  SqliteLeftovers sqliteLeft;
  bool madePgDatabase = false;
  if (info.engine == ado::Engine::SQLite) {
    prepareSqliteFile(info.file, sqliteLeft);
  } else if (in.state == DatabaseState::Missing) {
    ado::Connection admin(pgConnectionString(info, QStringLiteral("postgres")));
    // CREATE DATABASE cannot run inside a transaction, so it is done apart and undone by
    // dropPgDatabase. template0 is the template that allows an encoding other than its own. The
    // flag is set only after success, so a database that was there and empty is never dropped.
    admin.Execute(QStringLiteral("CREATE DATABASE %1 ENCODING 'UTF8' TEMPLATE template0").arg(pgDatabaseName(info.database)));
    admin.Close();
    madePgDatabase = true;
  }
  Outcome out;
  out.created = true;
  try {
    ado::Connection c(connectionString);
    // Two levels, because the order of the undoing matters: the inner one rolls back and closes
    // the connection, and only then does the outer one remove the file or the database. If the
    // connection cannot be opened, only the outer one runs.
    try {
      quietNotices(c);
      c.BeginTrans();
      build(c, kind, options, out);
      c.CommitTrans();
    } catch (...) {
      if (c.inTransaction()) c.RollbackTrans();
      c.Close();
      throw;
    }
    c.Close();
  } catch (...) {
    if (info.engine == ado::Engine::SQLite) {
      // A pooled connection could still hold the file open, and on Windows an open file cannot be
      // deleted.
      ado::pool::clear();
      sqliteLeft.remove();
    } else if (madePgDatabase) {
      dropPgDatabase(info);
    }
    throw;
  }
  ado::pool::invalidateSchema(connectionString);
  return out;
}

// The steps do not share one transaction, so each has to cope with a database that an earlier run
// left half upgraded. There is no short cut for an equal version: a database of version 5 under
// release 5 goes through all steps, which puts back tables, columns or indexes it has lost. Only a
// higher version is refused.
Outcome upgradeDatabase(Kind kind, const QString& connectionString) {
  const Inspection in = inspect(kind, connectionString);
  const QString at = where(connectionString);
  if (in.state == DatabaseState::Missing || in.state == DatabaseState::Empty)
    fail(kNoDatabase, QStringLiteral("There is no %1 at %2 to upgrade").arg(kindText(kind), at));
  if (in.state == DatabaseState::Foreign)
    fail(kForeignDatabase, QStringLiteral("%1 is not a %2 of this system (%3); it was not changed").arg(at, kindText(kind), in.detail));
  const Description& d = description(kind);
  if (in.version > d.version)
    fail(kNewerDatabase, QStringLiteral("%1 was made by a newer release (schema version %2, this release knows %3); it was not changed")
                             .arg(at).arg(in.version).arg(d.version));
  const ShippedRows& rows = shippedRows(kind);

  Outcome out;
  ado::Connection c(connectionString);
  quietNotices(c);
  adox::Catalog cat(c);
  // The views go before any table is touched, as PostgreSQL refuses to change the type of a column
  // that a view uses. They are made again from this release's texts once the tables are in their
  // final form.
  dropViews(c, kind);
  for (const adox::TableDef& t : d.tables) upgradeTable(c, cat, t, out);
  for (const adox::FullTextDef& f : d.fullTextTables) out.fullTextTablesCreated += cat.createFullTextIfMissing(f) ? 1 : 0;
  ado::pool::invalidateSchema(connectionString);
  out.viewsCreated = createViews(c, kind);
  // No block that an upgrade ensures carries a password: a missing administrator is never put back.
  const RowValues values{com::now(), QString()};
  // Gets the version found before the upgrade, not the new one, so it can still be told where the
  // database came from.
  out.rowsAdded = ensureRows(c, rows, values, in.version, &out.warnings);
  runStatements(c, rows, out);
  if (kind == Kind::Data) out.passwordsHashed = hashPlainPasswords(c);
  // Needed at each upgrade and not just when the counters change, since a table that
  // rebuildWithKey made again has lost its triggers.
  writeChangeTriggers(c, d);
  syncIdentities(c, d);
  // Last on purpose: if a step above raises, the old version stays recorded and the next run
  // starts from it again.
  writeVersion(c, kind);
  c.Close();
  return out;
}

// A foreign database goes to upgradeDatabase as well, which refuses it with its own error, so
// there is no case for it here. options take effect only when the database is created; an existing
// one ignores them. The function called inspects the target again and decides by what it finds
// then.
Outcome ensureDatabase(Kind kind, const QString& connectionString, const CreateOptions& options) {
  const Inspection in = inspect(kind, connectionString);
  if (in.state == DatabaseState::Missing || in.state == DatabaseState::Empty) return createDatabase(kind, connectionString, options);
  return upgradeDatabase(kind, connectionString);
}

}  // namespace schema
