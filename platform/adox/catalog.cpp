// The catalogue on SQLite (sqlite_master and PRAGMAs) and PostgreSQL (pg_catalog and
// information_schema), and the DDL that creates and changes tables on both.
#include "platform/adox/catalog.h"

#include <QDebug>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "platform/ado/dialect.h"
#include "platform/ado/errors.h"
#include "platform/ado/internal.h"
#include "platform/ado/recordset.h"
#include "platform/com/currenterror.h"

namespace adox {

using ado::Engine;
namespace err = ado::err;

namespace {

// The name that table() gives to every primary key it reports, whatever the engine calls the
// constraint. On SQLite it is also the suffix of the unique index that stands in for a key, as in
// Orders_PrimaryKey, so changing the text would keep table() from recognising such keys in
// existing databases.
const char* const kPrimaryKey = "PrimaryKey";
const char* const kFoldMark = "#fold";  // comment of the helper index that folds a PostgreSQL key's text

bool isText(int type) { return ado::isTextType(type); }
bool isDateType(int type) {
  return type == ado::adDate || type == ado::adDBDate || type == ado::adDBTime || type == ado::adDBTimeStamp;
}

// Folds A to Z only and leaves every other letter as it is: "KÄSE" becomes "kÄse". The result is
// compared with pg_class.relname in tableStamp() and table(), so using toLower() here would miss
// tables whose names hold other capitals.
QString asciiLower(const QString& s) {
  QString r = s;
  for (QChar& c : r)
    if (c.unicode() >= 'A' && c.unicode() <= 'Z') c = QChar(c.unicode() + 32);
  return r;
}

const ado::Dialect& dialectOf(const ado::Connection& c) { return c.dialect(); }

// Raises on the first rule a definition breaks, before any SQL is built from it. createTableSql()
// passes whole definitions, while appendColumn() and createIndex() pass a probe copy that holds
// only what they want checked.
void checkDefinition(const TableDef& def) {
  if (!ado::Dialect::isValidIdentifier(def.name))
    err::raise(err::InvalidArgument, QStringLiteral("'%1' is not a valid table name").arg(def.name));
  if (def.columns.empty()) err::raise(err::InvalidArgument, QStringLiteral("The table %1 has no columns").arg(def.name));
  int autoinc = 0;
  QStringList seen;
  for (const ColumnDef& c : def.columns) {
    if (!ado::Dialect::isValidIdentifier(c.name))
      err::raise(err::InvalidArgument, QStringLiteral("'%1' is not a valid column name (table %2)").arg(c.name, def.name));
    // Names differing only in letter case count as the same column, so Id and ID in one table are
    // refused.
    for (const QString& s : seen)
      if (s.compare(c.name, Qt::CaseInsensitive) == 0)
        err::raise(err::ObjectInCollection, QStringLiteral("The table %1 has two columns named %2").arg(def.name, c.name));
    seen << c.name;
    // Both engines number integers only, and the rest of the code looks for a single such column:
    // autoIncrementOf() returns the first it meets.
    if (c.autoIncrement) {
      ++autoinc;
      if (c.type != ado::adInteger && c.type != ado::adBigInt)
        err::raise(err::InvalidArgument, QStringLiteral("The auto-increment column %1.%2 must be an integer").arg(def.name, c.name));
    }
  }
  if (autoinc > 1) err::raise(err::InvalidArgument, QStringLiteral("The table %1 has more than one auto-increment column").arg(def.name));
  for (const IndexDef& ix : def.indexes) {
    if (ix.columns.isEmpty()) err::raise(err::InvalidArgument, QStringLiteral("The index %1 of %2 has no columns").arg(ix.name, def.name));
    // The name of a primary key goes unchecked because it never reaches the SQL: the key is
    // written as a PRIMARY KEY clause or under kPrimaryKey.
    if (!ix.primaryKey && !ado::Dialect::isValidIdentifier(ix.name))
      err::raise(err::InvalidArgument, QStringLiteral("'%1' is not a valid index name (table %2)").arg(ix.name, def.name));
    for (const QString& col : ix.columns)
      if (!def.column(col))
        err::raise(err::ItemNotFound, QStringLiteral("The index %1 of %2 names the column %3, which the table lacks").arg(ix.name, def.name, col));
  }
}

// A default value as SQL text for the column's type, or empty for none.
QString defaultSql(Engine e, const ColumnDef& c) {
  // An empty result means that no DEFAULT is written: columnSql() leaves the clause out and
  // alterColumn() leaves the column without a default.
  const QVariant& v = c.defaultValue;
  if (!v.isValid() || v.isNull()) return {};
  const ado::Dialect& d = ado::Dialect::forEngine(e);
  if (isDateType(c.type)) {
    // Now() and Date() given as text stay expressions, evaluated at each insert. Their parentheses
    // are needed because SQLite takes an expression as a default only inside them. Any other value
    // becomes a fixed literal.
    if (v.metaType().id() == QMetaType::QString) {
      const QString s = v.toString().trimmed();
      if (s.compare(QLatin1String("now()"), Qt::CaseInsensitive) == 0) return u'(' + d.now() + u')';
      if (s.compare(QLatin1String("date()"), Qt::CaseInsensitive) == 0) return u'(' + d.today() + u')';
    }
    return d.dateLiteral(com::toDate(v));
  }
  // Booleans are the numbers 0 and 1 on both engines, since the PostgreSQL domain ado_boolean is a
  // smallint and would not take true or false.
  if (c.type == ado::adBoolean) return com::toBool(v) ? QStringLiteral("1") : QStringLiteral("0");
  if (isText(c.type) || c.type == ado::adGUID) return ado::Dialect::textLiteral(com::toText(v));
  if (c.type == ado::adCurrency || c.type == ado::adDouble || c.type == ado::adSingle || c.type == ado::adNumeric ||
      c.type == ado::adDecimal) {
    // A negative number is put in parentheses, so -2.5 is written as (-2.5); defaultValue() takes
    // the pair off again when the default is read back.
    const QString t = com::format(QVariant(com::toDouble(v)));
    return t.startsWith(u'-') ? u'(' + t + u')' : t;
  }
  // Binary columns get no default, even when the definition carries a value.
  if (ado::isBinaryType(c.type)) return {};
  // The remaining types are whole numbers; llround rounds halves away from zero, so a default of
  // 2.5 becomes 3 and -2.5 becomes (-3).
  const QString t = QString::number(static_cast<qlonglong>(std::llround(com::toDouble(v))));
  return t.startsWith(u'-') ? u'(' + t + u')' : t;
}

// A default read back from the engine's text, as a value of the column's type.
QVariant defaultValue(const QString& sqlText, int type) {
  // The reverse of defaultSql(): peels casts and parentheses off the engine's text, then converts
  // what remains by column type. An invalid QVariant means no default, and text that does not
  // parse as the expected number is returned as text.
  QString s = sqlText.trimmed();
  if (s.isEmpty() || s.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0) return {};
  // PostgreSQL: 'text'::character varying, (0)::smallint, '2024-01-01 00:00:00'::timestamp without time zone
  static const QRegularExpression cast(QStringLiteral("::[a-z_ ]+(\\([0-9, ]*\\))?$"), QRegularExpression::CaseInsensitiveOption);
  // Each pass removes one trailing cast and one outer pair of parentheses, and the loop ends when
  // a pass changes nothing. For ((-5))::smallint the first pass leaves (-5), the second -5, and
  // the third stops. Four passes are the limit.
  for (int guard = 0; guard < 4; ++guard) {
    const QString before = s;
    s.remove(cast);
    s = s.trimmed();
    if (s.startsWith(u'(') && s.endsWith(u')')) {
      // strip one pair of parentheses around the whole text
      int depth = 0;
      bool whole = true;
      // The outer pair may go only if the first parenthesis closes at the very last character. In
      // (1)+(2) the depth is back at 0 after the third character, so the text is left whole;
      // stripping it would give 1)+(2.
      for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] == u'(') ++depth;
        if (s[i] == u')') --depth;
        if (depth == 0 && i + 1 < s.size()) {
          whole = false;
          break;
        }
      }
      if (whole) s = s.mid(1, s.size() - 2).trimmed();
    }
    if (s == before) break;
  }
  // Taken after the casts are gone but before the quotes are, because the tests below look for the
  // quoted word 'now' as well as for bare keywords.
  const QString lower = s.toLower();
  if (isDateType(type)) {
    // A clock expression comes back as the text Now(), which defaultSql() turns into an expression
    // again. Without this the SQL text would go on to com::toDate() below as if it were a date.
    if (lower.contains(QLatin1String("localtimestamp")) || lower.contains(QLatin1String("'now'")) || lower.startsWith(QLatin1String("now")))
      return QStringLiteral("Now()");
    if (lower.contains(QLatin1String("current_date")) || lower.contains(QLatin1String("00:00:00', 'now'")))
      return QStringLiteral("Date()");
  }
  // Drops the keyword of a typed literal, ten characters with its space, so that the quoted date
  // after it is unwrapped by the next step.
  if (s.startsWith(QLatin1String("TIMESTAMP "), Qt::CaseInsensitive)) s = s.mid(10).trimmed();
  bool quoted = false;
  // Undoes SQL quoting, where a quote inside the text is doubled: 'It''s' becomes It's.
  if (s.size() >= 2 && s.startsWith(u'\'') && s.endsWith(u'\'')) {
    s = s.mid(1, s.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
    quoted = true;
  }
  if (type == ado::adBoolean) {
    if (lower == u"true") return true;
    if (lower == u"false") return false;
    // Defaults written by defaultSql() arrive here as 0 or 1; any other number but zero counts as
    // true.
    return s.toLongLong() != 0;
  }
  if (isDateType(type)) return QVariant(com::toDate(QVariant(s)));
  if (isText(type) || type == ado::adGUID) return QVariant(s);
  // Each numeric branch returns only if the whole text parsed. An integer column whose default
  // reads 1.5 falls through to the end and yields the text "1.5".
  bool ok = false;
  switch (type) {
    case ado::adInteger: case ado::adSmallInt: case ado::adUnsignedTinyInt: case ado::adTinyInt: {
      const int n = s.toInt(&ok);
      if (ok) return n;
      break;
    }
    case ado::adBigInt: {
      const qlonglong n = s.toLongLong(&ok);
      if (ok) return n;
      break;
    }
    default: {
      const double d = s.toDouble(&ok);
      if (ok) return d;
    }
  }
  Q_UNUSED(quoted);
  return QVariant(s);
}

// The table's primary key among its indexes, if any.
const IndexDef* primaryKeyOf(const TableDef& def) {
  // The pointer refers into def.indexes, so it holds only as long as def lives and its index list
  // is not changed.
  for (const IndexDef& ix : def.indexes)
    if (ix.primaryKey) return &ix;
  return nullptr;
}

// Points into def.columns under the same condition; null means the table has no such column.
const ColumnDef* autoIncrementOf(const TableDef& def) {
  for (const ColumnDef& c : def.columns)
    if (c.autoIncrement) return &c;
  return nullptr;
}

// Both engines keep index names unique across the schema, not per table, so the table's name goes
// in front: ByDate on Orders is stored as Orders_ByDate, and Invoices can have a ByDate of its
// own.
QString physicalIndexName(const QString& table, const QString& index) { return table + u'_' + index; }

// Takes the table prefix off again, whatever its letter case. An index made elsewhere without the
// prefix keeps its full name.
QString logicalIndexName(const QString& table, const QString& physical) {
  const QString prefix = table + u'_';
  if (physical.startsWith(prefix, Qt::CaseInsensitive)) return physical.mid(prefix.size());
  return physical;
}

// One column's text for CREATE TABLE or ADD COLUMN. With inlineKey an auto-increment column is
// written as the primary key itself; without it, PostgreSQL gets a plain identity column and the
// key is declared separately. Auto-increment columns return early, so nullability and default are
// not looked at for them.
QString columnSql(Engine e, const TableDef& def, const ColumnDef& c, bool inlineKey) {
  const ado::Dialect& d = ado::Dialect::forEngine(e);
  if (c.autoIncrement) {
    if (inlineKey) return d.identityColumn(c.name);
    return e == Engine::PostgreSQL ? d.quote(c.name) + QStringLiteral(" integer GENERATED BY DEFAULT AS IDENTITY")
                                   : d.identityColumn(c.name);
  }
  QString s = d.quote(c.name) + u' ' + declaredType(e, c);
  if (!c.nullable) s += QStringLiteral(" NOT NULL");
  if (e == Engine::SQLite) {
    // SQLite keeps any value in any column: these checks refuse what PostgreSQL's types refuse
    // (a text too long, a Boolean other than 0/1, a byte outside 0..255), as error 3617.
    const QString q = d.quote(c.name);
    // The same fallback to 255 as in declaredType(), so the length in the CHECK and the one in
    // VARCHAR(n) agree. A NULL passes these checks, because SQLite refuses a row only when the
    // condition is false, not when it is NULL; NOT NULL alone decides about missing values.
    const int size = c.size > 0 ? c.size : 255;
    if (c.type == ado::adVarWChar || c.type == ado::adVarChar || c.type == ado::adWChar || c.type == ado::adChar ||
        c.type == ado::adBSTR)
      s += QStringLiteral(" CHECK (length(%1) <= %2)").arg(q).arg(size);
    else if (c.type == ado::adBoolean)
      s += QStringLiteral(" CHECK (%1 IN (0, 1))").arg(q);
    else if (c.type == ado::adUnsignedTinyInt)
      s += QStringLiteral(" CHECK (%1 BETWEEN 0 AND 255)").arg(q);
    else if (c.type == ado::adTinyInt)
      s += QStringLiteral(" CHECK (%1 BETWEEN -128 AND 127)").arg(q);
  }
  const QString dflt = defaultSql(e, c);
  if (!dflt.isEmpty()) s += QStringLiteral(" DEFAULT ") + dflt;
  Q_UNUSED(def);
  return s;
}

// Index columns, text folded without regard to case for unique indexes.
QString indexColumns(Engine e, const TableDef& def, const IndexDef& ix, bool fold) {
  const ado::Dialect& d = ado::Dialect::forEngine(e);
  QStringList cols;
  for (const QString& name : ix.columns) {
    const ColumnDef* c = def.column(name);
    const QString q = d.quote(c ? c->name : name);
    const bool text = c && isText(c->type);
    if (fold && text) cols << (e == Engine::PostgreSQL ? QStringLiteral("lower(%1)").arg(q) : q + QStringLiteral(" COLLATE UFOLD"));
    else cols << q;
  }
  return cols.join(QStringLiteral(", "));
}

// Builds the statement for one index under its physical name; a unique index or one standing for a
// key is folded, any other is not. On PostgreSQL a second statement stores the logical name as the
// index's comment, and table() prefers that comment to the name it would get by cutting off the
// prefix.
QStringList indexSql(Engine e, const TableDef& def, const IndexDef& ix, const QString& logicalName) {
  const ado::Dialect& d = ado::Dialect::forEngine(e);
  const QString physical = physicalIndexName(def.name, logicalName);
  QStringList out;
  out << QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
             .arg(ix.unique || ix.primaryKey ? QStringLiteral("UNIQUE ") : QString(), d.quote(physical), d.quote(def.name),
                  indexColumns(e, def, ix, ix.unique || ix.primaryKey));
  if (e == Engine::PostgreSQL)
    out << QStringLiteral("COMMENT ON INDEX %1 IS %2").arg(d.quote(physical), ado::Dialect::textLiteral(logicalName));
  return out;
}

// Creates the PostgreSQL domains that declaredType() names. Each has a block of its own that
// swallows duplicate_object, so a domain that exists does not keep the later ones from being made
// and does not abort the surrounding transaction. It can therefore run before every schema change.
// NULL passes the CHECKs; columns add NOT NULL themselves.
QString ensureDomainsSql() {
  return QStringLiteral(
      "DO $$ BEGIN "
      "BEGIN CREATE DOMAIN ado_boolean AS smallint CHECK (VALUE IN (0, 1)); EXCEPTION WHEN duplicate_object THEN NULL; END; "
      "BEGIN CREATE DOMAIN ado_byte AS smallint CHECK (VALUE BETWEEN 0 AND 255); EXCEPTION WHEN duplicate_object THEN NULL; END; "
      "BEGIN CREATE DOMAIN ado_tinyint AS smallint CHECK (VALUE BETWEEN -128 AND 127); EXCEPTION WHEN duplicate_object THEN NULL; END; "
      "BEGIN CREATE DOMAIN ado_currency AS numeric(19,4); EXCEPTION WHEN duplicate_object THEN NULL; END; "
      "BEGIN CREATE DOMAIN ado_varbinary AS bytea; EXCEPTION WHEN duplicate_object THEN NULL; END; "
      "END $$");
}

// Runs statements in one transaction (or joins the caller's), undoing all on failure.
void runAll(ado::Connection& c, const QStringList& statements) {
  // If the caller has a transaction open, nothing is committed or rolled back here: the exception
  // passes on and the caller decides about the work done so far.
  const bool own = !c.inTransaction();
  if (own) c.BeginTrans();
  try {
    for (const QString& s : statements) c.Execute(s);
    // The commit stands inside the try, so a failing commit is followed by a rollback too.
    if (own) c.CommitTrans();
  } catch (...) {
    if (own) {
      try {
        c.RollbackTrans();
      } catch (...) {
        // The failure of the statement is the one passed on.
        qWarning().noquote() << "adox: the rollback after a failed schema change failed as well:"
                             << com::currentError().description();
      }
    }
    // The inner handler has ended by now, so this passes on the statement's own exception and not
    // that of the rollback.
    throw;
  }
  // Reached only on success. Cached schema for this connection string is dropped, so that later
  // lookups see the change.
  ado::pool::invalidateSchema(c.ConnectionString());
}

}  // namespace

// The column type written into the DDL. SQLite accepts any type name, so its declarations carry
// more than it enforces: TINYINT and TINYINT SIGNED differ only in the text. PostgreSQL has no
// byte type and its own boolean is not numeric, hence the domains over smallint. A type without a
// case raises InvalidArgument, so a new ADO type needs a branch here first.
QString declaredType(Engine e, const ColumnDef& c) {
  const bool pg = e == Engine::PostgreSQL;
  const int size = c.size > 0 ? c.size : 255;
  switch (c.type) {
    case ado::adInteger: return pg ? QStringLiteral("integer") : QStringLiteral("INTEGER");
    case ado::adSmallInt: return pg ? QStringLiteral("smallint") : QStringLiteral("SMALLINT");
    case ado::adUnsignedTinyInt: return pg ? QStringLiteral("ado_byte") : QStringLiteral("TINYINT");
    case ado::adTinyInt: return pg ? QStringLiteral("ado_tinyint") : QStringLiteral("TINYINT SIGNED");
    case ado::adBigInt: return pg ? QStringLiteral("bigint") : QStringLiteral("BIGINT");
    case ado::adBoolean: return pg ? QStringLiteral("ado_boolean") : QStringLiteral("BOOLEAN");
    case ado::adSingle: return pg ? QStringLiteral("real") : QStringLiteral("FLOAT");
    case ado::adDouble: return pg ? QStringLiteral("double precision") : QStringLiteral("DOUBLE");
    case ado::adCurrency: return pg ? QStringLiteral("ado_currency") : QStringLiteral("NUMERIC(19,4)");
    case ado::adNumeric: case ado::adDecimal: return pg ? QStringLiteral("numeric(18,6)") : QStringLiteral("NUMERIC(18,6)");
    // All four date types share one column type, so which of them was asked for cannot be read
    // back from the declaration. On PostgreSQL the (0) rounds to whole seconds.
    case ado::adDate: case ado::adDBDate: case ado::adDBTime: case ado::adDBTimeStamp:
      return pg ? QStringLiteral("timestamp(0) without time zone") : QStringLiteral("DATETIME");
    case ado::adGUID: return pg ? QStringLiteral("uuid") : QStringLiteral("GUID");
    case ado::adVarWChar: case ado::adVarChar: case ado::adBSTR:
      return pg ? QStringLiteral("varchar(%1)").arg(size) : QStringLiteral("VARCHAR(%1)").arg(size);
    case ado::adWChar: case ado::adChar:
      return pg ? QStringLiteral("char(%1)").arg(size) : QStringLiteral("CHAR(%1)").arg(size);
    case ado::adLongVarWChar: case ado::adLongVarChar: return pg ? QStringLiteral("text") : QStringLiteral("TEXT");
    case ado::adLongVarBinary: return pg ? QStringLiteral("bytea") : QStringLiteral("BLOB");
    // PostgreSQL's bytea has no length, so the size is dropped there; the domain keeps these
    // columns distinct from the long binary ones, which are plain bytea.
    case ado::adVarBinary: return pg ? QStringLiteral("ado_varbinary") : QStringLiteral("VARBINARY(%1)").arg(size);
    case ado::adBinary: return pg ? QStringLiteral("ado_varbinary") : QStringLiteral("BINARY(%1)").arg(size);
    default:
      err::raise(err::InvalidArgument, QStringLiteral("The ADO type %1 of column %2 has no column type here").arg(c.type).arg(c.name));
  }
}

// Requires an open connection. The check reads the member, because the parameter has been moved
// from by then.
Catalog::Catalog(ado::Connection connection) : connection_(std::move(connection)) {
  if (!connection_.isOpen()) err::raise(err::InvalidConnection, QStringLiteral("The catalogue's connection is not open"));
}

Catalog::Catalog(const QString& connectionString) : connection_(connectionString) {}

namespace {
enum class Relation { Table, View, FullText };

// Tables, views or full-text tables. The full-text tables are no plain tables: on SQLite a
// virtual table with the engine's shadow tables beside it, on PostgreSQL a table with a tsvector.
QStringList relations(ado::Connection c, Relation kind) {
  // Lists names in the current schema (PostgreSQL) or the main database (SQLite), sorted without
  // regard to case. A PostgreSQL table with a tsvector column is listed only as full-text;
  // hasTable() then says no for it, and dropTable() and table() treat it as absent.
  ado::Recordset rs;
  QStringList names;
  if (c.isServer()) {
    // Recognises a full-text table by its column type. A dropped tsvector column does not count,
    // since PostgreSQL clears the type of dropped columns.
    const QString fullText = QStringLiteral(
        "EXISTS (SELECT 1 FROM pg_attribute a WHERE a.attrelid = c.oid AND a.atttypid = 'tsvector'::regtype)");
    rs.Open(QStringLiteral("SELECT c.relname, obj_description(c.oid, 'pg_class') FROM pg_class c "
                           "JOIN pg_namespace n ON n.oid = c.relnamespace "
                           "WHERE n.nspname = current_schema() AND c.relkind IN (%1)%2")
                .arg(kind == Relation::View ? QStringLiteral("'v','m'") : QStringLiteral("'r','p'"),
                     kind == Relation::View       ? QString()
                     : kind == Relation::FullText ? QStringLiteral(" AND ") + fullText
                                                  : QStringLiteral(" AND NOT ") + fullText),
            c);
    for (; !rs.Eof(); rs.MoveNext()) {
      const QString raw = rs.value(0).toString();
      const QString comment = com::textOf(rs.value(1));
      // The comment is taken as the name only if it differs in nothing but case. A table stored as
      // orders with the comment "Orders" is listed as Orders; with the comment "All open orders"
      // it stays orders.
      names << (comment.compare(raw, Qt::CaseInsensitive) == 0 ? comment : raw);
    }
  } else {
    const QString type = kind == Relation::View       ? QStringLiteral("view")
                         : kind == Relation::FullText ? QStringLiteral("virtual")
                                                      : QStringLiteral("table");
    // SQLite gives shadow tables a type of their own, so the test on type leaves them out of every
    // list. The escaped underscore matches only itself: names starting with sqlite_ are hidden,
    // but a table named sqlitedata is not.
    rs.Open(QStringLiteral("SELECT name FROM pragma_table_list WHERE schema = 'main' AND type = ? "
                           "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'"),
            c, ado::adOpenUnspecified, ado::adLockUnspecified, {type});
    for (; !rs.Eof(); rs.MoveNext()) names << rs.value(0).toString();
  }
  std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
  return names;
}
}  // namespace

QStringList Catalog::tables() const { return relations(connection_, Relation::Table); }
QStringList Catalog::views() const { return relations(connection_, Relation::View); }
QStringList Catalog::fullTextTables() const { return relations(connection_, Relation::FullText); }

// Runs the listing query at each call. Views and full-text tables do not count.
bool Catalog::hasTable(const QString& name) const {
  for (const QString& t : tables())
    if (t.compare(name, Qt::CaseInsensitive) == 0) return true;
  return false;
}

// A text that changes when the table's definition does, to be compared with an earlier one. On
// SQLite it is the schema version of the whole database, so a change to any other table moves it
// too. On PostgreSQL it covers one table: with oid 100, two columns, no comments and everything
// made by transaction 7, it reads 100:7:1.7,2.7: with nothing after the last colon.
QString Catalog::tableStamp(const QString& name) const {
  ado::Connection c = connection_;
  if (!c.isServer()) return com::textOf(c.ExecuteScalar(QStringLiteral("PRAGMA main.schema_version")));
  // A changed row of the catalogue is a new row version, with the changing transaction's number
  // as its xmin: an added, dropped, renamed or retyped column, or a new comment, moves the text.
  // Asked before every search of a list: prepared once per connection, run by name.
  static const ado::PreparedStatement stamp(
      QStringLiteral("SELECT t.oid::text || ':' || t.xmin::text || ':' || COALESCE((SELECT string_agg(a.attnum::text || '.' "
                     "|| a.xmin::text, ',' ORDER BY a.attnum) FROM pg_attribute a WHERE a.attrelid = t.oid AND a.attnum > 0), "
                     "'') || ':' || COALESCE((SELECT string_agg(d.objsubid::text || '.' || d.xmin::text, ',' ORDER BY "
                     "d.objsubid) FROM pg_description d WHERE d.objoid = t.oid AND d.classoid = 'pg_class'::regclass), '') "
                     "FROM pg_class t JOIN pg_namespace n ON n.oid = t.relnamespace WHERE n.nspname = current_schema() AND "
                     "t.relname = ? AND t.relkind IN ('r', 'p')"));
  return com::textOf(stamp.scalar(c, {asciiLower(name)}));
}

// Builds the definition in two steps: columns from the connection's physical schema, then indexes
// from the engine's catalogue. The primary key, if there is one, comes first among the indexes.
// Returns nullopt for an unknown name and for whatever hasTable() does not list.
std::optional<TableDef> Catalog::table(const QString& name) const {
  ado::Connection c = connection_;
  // What the engine has now (another process may have changed the table); the kept catalogue
  // of the other connections is dropped only when it did change.
  const ado::detail::TableInfo* found = c.state()->physical().currentTable(name);
  if (!found) return std::nullopt;
  // A copy: another thread's schema change makes the next query here forget the cached one.
  const ado::detail::TableInfo info = *found;
  if (!hasTable(info.name)) return std::nullopt;  // a view
  TableDef def;
  def.name = info.name;
  for (const ado::detail::ColumnInfo& ci : info.columns) {
    ColumnDef col;
    col.name = ci.name;
    col.type = ci.type.type;
    col.size = ci.type.size;
    col.autoIncrement = ci.autoIncrement;
    // An auto-increment column is reported as not nullable whatever the engine says, and without a
    // default, since the engine supplies its numbers.
    col.nullable = ci.nullable && !ci.autoIncrement;
    if (!ci.autoIncrement) col.defaultValue = defaultValue(ci.defaultSql, ci.type.type);
    def.columns.push_back(col);
  }
  // Maps a column name from an index to the spelling used in def, since the two can differ in
  // case. It looks into def.columns, so it must be used after the loop above has filled them; an
  // unknown name is returned unchanged.
  auto canonical = [&](const QString& column) {
    const ColumnDef* cd = def.column(column);
    return cd ? cd->name : column;
  };
  // Indexes.
  IndexDef pk;
  pk.name = QString::fromLatin1(kPrimaryKey);
  pk.primaryKey = true;
  pk.unique = true;
  for (const ado::detail::ColumnInfo& ci : info.columns)
    if (ci.primaryKey) pk.columns << ci.name;
  std::vector<IndexDef> indexes;
  ado::Recordset rs;
  if (c.isServer()) {
    rs.Open(QStringLiteral("SELECT ic.relname, obj_description(ic.oid, 'pg_class'), i.indisunique, i.indisprimary, "
                           "i.indnatts, i.indexrelid FROM pg_index i JOIN pg_class ic ON ic.oid = i.indexrelid "
                           "JOIN pg_class t ON t.oid = i.indrelid JOIN pg_namespace n ON n.oid = t.relnamespace "
                           "WHERE n.nspname = current_schema() AND t.relname = ? ORDER BY ic.relname"),
            c, ado::adOpenUnspecified, ado::adLockUnspecified, {asciiLower(def.name)});
    for (; !rs.Eof(); rs.MoveNext()) {
      if (rs.value(3).toBool()) continue;  // the primary key, read from the columns
      const QString comment = com::textOf(rs.value(1));
      // The helper index only enforces the key's folding. Listed as an index of its own, it would
      // look like one the caller had defined.
      if (comment == QLatin1String(kFoldMark)) continue;
      IndexDef ix;
      ix.name = comment.isEmpty() ? logicalIndexName(def.name, rs.value(0).toString()) : comment;
      ix.unique = rs.value(2).toBool();
      const int n = rs.value(4).toInt();
      for (int k = 1; k <= n; ++k) {
        // Asks for the text of one index column at a time, counted from 1. A folded column comes
        // back as an expression, such as lower((code)::text); the pattern below takes out code,
        // and canonical() turns it into the column's own spelling, say Code.
        QString expr = com::textOf(c.ExecuteScalar(QStringLiteral("SELECT pg_get_indexdef(CAST(? AS oid), ?, true)"),
                                                    {rs.value(5), k}));
        static const QRegularExpression ident(QStringLiteral("^\\s*(?:lower\\()?\\(*\"?([A-Za-z0-9_]+)\"?\\)*"));
        const auto m = ident.match(expr);
        ix.columns << canonical(m.hasMatch() ? m.captured(1) : expr);
      }
      indexes.push_back(ix);
    }
  } else {
    const QString quoted = ado::Dialect::sqlite().quote(def.name);
    rs.Open(QStringLiteral("SELECT name, \"unique\", origin FROM pragma_index_list(?) ORDER BY name"), c,
            ado::adOpenUnspecified, ado::adLockUnspecified, {def.name});
    Q_UNUSED(quoted);
    for (; !rs.Eof(); rs.MoveNext()) {
      const QString origin = rs.value(2).toString();
      if (origin == u"pk") continue;  // the primary key, read from the columns
      IndexDef ix;
      const QString physical = rs.value(0).toString();
      // SQLite makes these names itself for UNIQUE constraints. They have no table prefix to cut
      // off, so they are kept whole.
      ix.name = physical.startsWith(QLatin1String("sqlite_autoindex_")) ? physical : logicalIndexName(def.name, physical);
      ix.unique = rs.value(1).toInt() != 0;
      ado::Recordset cols;
      cols.Open(QStringLiteral("SELECT name FROM pragma_index_info(?) ORDER BY seqno"), c, ado::adOpenUnspecified,
                ado::adLockUnspecified, {physical});
      for (; !cols.Eof(); cols.MoveNext()) ix.columns << canonical(cols.value(0).toString());
      indexes.push_back(ix);
    }
  }
  // A unique index named "PrimaryKey" stands for a key that the engine could not make primary
  // (SQLite: the auto-increment column is the rowid key).
  for (auto it = indexes.begin(); it != indexes.end(); ++it)
    if (it->name.compare(QLatin1String(kPrimaryKey), Qt::CaseInsensitive) == 0 && it->unique) {
      pk.columns = it->columns;
      indexes.erase(it);
      break;
    }
  if (!pk.columns.isEmpty()) def.indexes.push_back(pk);
  for (IndexDef& ix : indexes) def.indexes.push_back(std::move(ix));
  return def;
}

// For operations that need an existing table: the missing case becomes ItemNotFound.
TableDef Catalog::tableOrThrow(const QString& name) const {
  auto t = table(name);
  if (!t) err::raise(err::ItemNotFound, QStringLiteral("The database has no table '%1'").arg(name));
  return *t;
}

QStringList Catalog::createTableSql(const TableDef& def) const { return adox::createTableSql(connection_.engine(), def); }

// Needs no connection, only the engine, so the statements can be produced without running them.
// Their order matters: domains before the table that uses them, then comments and indexes, which
// need the table.
QStringList createTableSql(Engine e, const TableDef& def) {
  checkDefinition(def);
  const ado::Dialect& d = ado::Dialect::forEngine(e);
  const IndexDef* pk = primaryKeyOf(def);
  const ColumnDef* ai = autoIncrementOf(def);
  // The auto-increment column is the key when no other key is named (or the key is that column).
  const bool keyIsAutoIncrement = ai && (!pk || (pk->columns.size() == 1 && pk->columns[0].compare(ai->name, Qt::CaseInsensitive) == 0));
  QStringList parts;
  // SQLite allows AUTOINCREMENT only on an INTEGER PRIMARY KEY, so there the column is always
  // written as the key, even if the definition names another.
  for (const ColumnDef& c : def.columns) parts << columnSql(e, def, c, keyIsAutoIncrement || e == Engine::SQLite);
  bool pkAsIndex = false;
  if (pk && !keyIsAutoIncrement) {
    if (e == Engine::SQLite && ai) {
      pkAsIndex = true;  // SQLite: AUTOINCREMENT makes that column the key; the named key becomes a unique index
    } else {
      IndexDef folded = *pk;
      // On SQLite the collation can stand inside the PRIMARY KEY clause. PostgreSQL accepts only
      // plain columns there, not lower(...), so its key is unfolded and a helper index below does
      // the folding.
      parts << QStringLiteral("PRIMARY KEY (%1)").arg(indexColumns(e, def, folded, e == Engine::SQLite));
    }
  }
  QStringList out;
  if (e == Engine::PostgreSQL) out << ensureDomainsSql();
  out << QStringLiteral("CREATE TABLE %1 (%2)").arg(d.quote(def.name), parts.join(QStringLiteral(", ")));
  if (e == Engine::PostgreSQL) {
    // Table and column comments keep the names as the definition spells them; relations() reads
    // the table's back to restore its letter case.
    out << QStringLiteral("COMMENT ON TABLE %1 IS %2").arg(d.quote(def.name), ado::Dialect::textLiteral(def.name));
    for (const ColumnDef& c : def.columns)
      out << QStringLiteral("COMMENT ON COLUMN %1.%2 IS %3").arg(d.quote(def.name), d.quote(c.name), ado::Dialect::textLiteral(c.name));
    if (pk && !keyIsAutoIncrement) {
      // The plain key would accept both 'abc' and 'ABC'. If a text column takes part, a second
      // unique index over all key columns, text in lower case, refuses the pair. A key of numbers
      // alone needs none.
      bool hasText = false;
      for (const QString& col : pk->columns)
        if (const ColumnDef* cd = def.column(col); cd && isText(cd->type)) hasText = true;
      if (hasText) {
        const QString name = physicalIndexName(def.name, QStringLiteral("PrimaryKeyFold"));
        out << QStringLiteral("CREATE UNIQUE INDEX %1 ON %2 (%3)").arg(d.quote(name), d.quote(def.name), indexColumns(e, def, *pk, true));
        // The mark by which table() knows this index and leaves it out.
        out << QStringLiteral("COMMENT ON INDEX %1 IS '%2'").arg(d.quote(name), QLatin1String(kFoldMark));
      }
    }
  }
  if (pkAsIndex) out << indexSql(e, def, *pk, QString::fromLatin1(kPrimaryKey));
  for (const IndexDef& ix : def.indexes) {
    if (ix.primaryKey) continue;
    out << indexSql(e, def, ix, ix.name);
  }
  return out;
}

void Catalog::createTable(const TableDef& def) {
  // The SQL is built first, so a faulty definition raises its own error whether or not the table
  // exists.
  const QStringList sql = createTableSql(def);
  if (hasTable(def.name)) err::raise(err::ObjectInCollection, QStringLiteral("The table %1 exists already").arg(def.name));
  runAll(connection_, sql);
}

// Tells whether the table was made. An existing table is left as it is and not compared with def.
bool Catalog::createTableIfMissing(const TableDef& def) {
  if (hasTable(def.name)) return false;
  createTable(def);
  return true;
}

QStringList Catalog::createFullTextSql(const FullTextDef& def) const { return adox::createFullTextSql(connection_.engine(), def); }

// SQLite gets an fts5 table, where UNINDEXED columns are stored but not searched, and def.key is
// not used because such a table has a built-in integer rowid. PostgreSQL gets an ordinary table
// with def.key as its primary key, a tsvector column for the words and a GIN index for searching
// them.
QStringList createFullTextSql(Engine e, const FullTextDef& def) {
  const ado::Dialect& d = ado::Dialect::forEngine(e);
  QStringList columns;
  if (e == Engine::SQLite) {
    for (const ColumnDef& c : def.stored) columns << d.quote(c.name) + QStringLiteral(" UNINDEXED");
    // Words as platform/fulltext tokenises them: diacritics are kept, letter case is not.
    return {QStringLiteral("CREATE VIRTUAL TABLE %1 USING fts5(%2, %3, tokenize = \"unicode61 remove_diacritics 0\")")
                .arg(d.quote(def.name), columns.join(QStringLiteral(", ")), d.quote(def.text))};
  }
  columns << d.quote(def.key) + QStringLiteral(" integer PRIMARY KEY");
  for (const ColumnDef& c : def.stored) columns << d.quote(c.name) + u' ' + declaredType(e, c);
  columns << d.quote(def.text) + QStringLiteral(" tsvector NOT NULL");
  return {QStringLiteral("CREATE TABLE %1 (%2)").arg(d.quote(def.name), columns.join(QStringLiteral(", "))),
          QStringLiteral("COMMENT ON TABLE %1 IS %2").arg(d.quote(def.name), ado::Dialect::textLiteral(def.name)),
          QStringLiteral("CREATE INDEX %1 ON %2 USING gin (%3)")
              .arg(d.quote(def.name + u'_' + def.text), d.quote(def.name), d.quote(def.text))};
}

bool Catalog::createFullTextIfMissing(const FullTextDef& def) {
  // Looks among the full-text tables, because hasTable() does not see them.
  if (fullTextTables().contains(def.name, Qt::CaseInsensitive)) return false;
  runAll(connection_, createFullTextSql(def));
  return true;
}

void Catalog::dropTable(const QString& name) {
  if (!hasTable(name)) err::raise(err::ItemNotFound, QStringLiteral("The database has no table '%1' to drop").arg(name));
  runAll(connection_, {QStringLiteral("DROP TABLE %1").arg(dialectOf(connection_).quote(name))});
}

bool Catalog::dropTableIfExists(const QString& name) {
  if (!hasTable(name)) return false;
  dropTable(name);
  return true;
}

// Adds the column in place on both engines, without a rebuild. If the table holds rows, a NOT NULL
// column needs a default, or the engine refuses the statement.
void Catalog::appendColumn(const QString& tableName, const ColumnDef& column) {
  const TableDef current = tableOrThrow(tableName);
  if (current.column(column.name))
    err::raise(err::ObjectInCollection, QStringLiteral("The table %1 has a column %2 already").arg(current.name, column.name));
  // The probe puts the new column through the usual checks together with the existing ones. Its
  // indexes are cleared because they do not change and their names may not be of the form the
  // checks ask for.
  TableDef probe = current;
  probe.columns.push_back(column);
  probe.indexes.clear();
  checkDefinition(probe);
  if (column.autoIncrement)
    err::raise(err::InvalidArgument, QStringLiteral("An auto-increment column cannot be appended to %1").arg(current.name));
  const Engine e = connection_.engine();
  const ado::Dialect& d = ado::Dialect::forEngine(e);
  QStringList sql;
  if (e == Engine::PostgreSQL) sql << ensureDomainsSql();
  sql << QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(d.quote(current.name), columnSql(e, current, column, false));
  if (e == Engine::PostgreSQL)
    sql << QStringLiteral("COMMENT ON COLUMN %1.%2 IS %3").arg(d.quote(current.name), d.quote(column.name), ado::Dialect::textLiteral(column.name));
  runAll(connection_, sql);
}

namespace {

// SQLite: a new table with the changed definition, the rows copied column by column (values
// cast to the new type), the old table dropped and the new one renamed, its indexes made again.
void rebuildSqlite(Catalog& cat, ado::Connection& c, const TableDef& current, const TableDef& next,
                   const QStringList& copyColumns) {
  const ado::Dialect& d = ado::Dialect::sqlite();
  TableDef temp = next;
  temp.name = next.name + QStringLiteral("_rebuild");
  // Only the key stays, since it is part of CREATE TABLE. The other indexes would be named after
  // the temporary table and are made at the end instead.
  temp.indexes.erase(std::remove_if(temp.indexes.begin(), temp.indexes.end(), [](const IndexDef& i) { return !i.primaryKey; }),
                     temp.indexes.end());
  QStringList sql;
  // A key that becomes a unique index still comes out as a separate statement, under the name
  // Orders_rebuild_PrimaryKey; the filter drops it, and the loop at the end makes it under the
  // final name.
  for (const QString& s : cat.createTableSql(temp))
    if (!s.startsWith(QLatin1String("CREATE UNIQUE INDEX")) && !s.startsWith(QLatin1String("CREATE INDEX"))) sql << s;
  QStringList cols, exprs;
  for (const QString& name : copyColumns) {
    const ColumnDef* nc = next.column(name);
    cols << d.quote(nc->name);
    exprs << d.quote(name);
  }
  sql << QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4")
             .arg(d.quote(temp.name), cols.join(QStringLiteral(", ")), exprs.join(QStringLiteral(", ")), d.quote(current.name));
  // The copy sets the new sequence to the highest number among the rows. If 10 numbers were given
  // and rows 8 to 10 deleted, that is 7; MAX(7, 10) restores 10 and the next row gets 11. It has
  // to run after the INSERT, which creates the new entry, and before the DROP, which removes the
  // old one.
  if (autoIncrementOf(next))  // keep the highest number ever given, so none is given twice
    sql << QStringLiteral("UPDATE sqlite_sequence SET seq = MAX(seq, COALESCE((SELECT seq FROM sqlite_sequence WHERE name = %1), 0)) "
                          "WHERE name = %2")
               .arg(ado::Dialect::textLiteral(current.name), ado::Dialect::textLiteral(temp.name));
  // The old table goes first: that frees its name for the rename, and its indexes go with it,
  // which frees their names for the statements below.
  sql << QStringLiteral("DROP TABLE %1").arg(d.quote(current.name));
  sql << QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(d.quote(temp.name), d.quote(next.name));
  // The sequence of an AUTOINCREMENT key carries over under the new name.
  for (const IndexDef& ix : next.indexes) {
    if (ix.primaryKey) {
      // The same case as pkAsIndex in createTableSql(). Any other key was written in CREATE TABLE
      // and survives the rename.
      if (autoIncrementOf(next) && !(ix.columns.size() == 1 && ix.columns[0].compare(autoIncrementOf(next)->name, Qt::CaseInsensitive) == 0))
        sql << indexSql(Engine::SQLite, next, ix, QString::fromLatin1(kPrimaryKey));
      continue;
    }
    sql << indexSql(Engine::SQLite, next, ix, ix.name);
  }
  runAll(c, sql);
}

// Checks the stored values against a narrower text column or a stricter type before changing.
void checkValuesFit(ado::Connection& c, const QString& table, const ColumnDef& col) {
  const ado::Dialect& d = c.dialect();
  const QString q = d.quote(col.name);
  QString bad;
  if ((col.type == ado::adVarWChar || col.type == ado::adWChar || col.type == ado::adVarChar || col.type == ado::adChar) && col.size > 0)
    bad = QStringLiteral("length(%1) > %2").arg(q).arg(col.size);
  else if (col.type == ado::adBoolean)
    bad = QStringLiteral("%1 NOT IN (0, 1)").arg(q);
  else if (col.type == ado::adUnsignedTinyInt)
    bad = QStringLiteral("(%1 < 0 OR %1 > 255)").arg(q);
  // NULL makes the conditions above NULL and so is not counted by them; a required column needs
  // this test of its own. For a required text of 10 the condition is (length("Name") > 10 OR
  // "Name" IS NULL).
  if (!col.nullable) bad = bad.isEmpty() ? QStringLiteral("%1 IS NULL").arg(q) : QStringLiteral("(%1 OR %2 IS NULL)").arg(bad, q);
  if (bad.isEmpty()) return;
  const auto n = c.ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(d.quote(table), bad));
  if (n.toLongLong() > 0)
    err::raise(col.nullable ? err::ValueDoesNotFit : err::RequiredValue,
               QStringLiteral("%1 rows of %2 hold values that do not fit the column %3 as changed").arg(n.toLongLong()).arg(table, col.name));
}

}  // namespace

// The given definition replaces the old one as a whole, so size, nullability and default must all
// be filled in, not just the part that changes. The column is found without regard to case.
void Catalog::alterColumn(const QString& tableName, const ColumnDef& column) {
  const TableDef current = tableOrThrow(tableName);
  const ColumnDef* old = current.column(column.name);
  if (!old) err::raise(err::ItemNotFound, QStringLiteral("The table %1 has no column %2").arg(current.name, column.name));
  TableDef next = current;
  for (ColumnDef& c : next.columns)
    if (c.name.compare(column.name, Qt::CaseInsensitive) == 0) {
      // The stored spelling wins: altering "code" on a column named Code does not rename it.
      const QString keep = c.name;
      c = column;
      c.name = keep;
    }
  checkDefinition(next);
  ColumnDef target = column;
  target.name = old->name;
  const Engine e = connection_.engine();
  // SQLite has no statement to change a column's type, so the table is rebuilt with every column
  // copied.
  if (e == Engine::SQLite) {
    QStringList copy;
    for (const ColumnDef& c : current.columns) copy << c.name;
    const bool own = !connection_.inTransaction();
    checkValuesFit(connection_, current.name, target);
    Q_UNUSED(own);
    rebuildSqlite(*this, connection_, current, next, copy);
    return;
  }
  const ado::Dialect& d = ado::Dialect::postgresql();
  const QString t = d.quote(current.name);
  const QString q = d.quote(target.name);
  checkValuesFit(connection_, current.name, target);
  QStringList sql;
  sql << ensureDomainsSql();
  // Raised while the statements are only being collected, so nothing has been changed yet.
  if (target.autoIncrement != old->autoIncrement)
    err::raise(err::InvalidArgument, QStringLiteral("Auto-increment of %1.%2 cannot be changed").arg(current.name, target.name));
  if (!target.autoIncrement) {
    // The old default goes first, because PostgreSQL refuses a type change if it cannot convert
    // the default. The new one is set last, when the column has its new type; with none given, the
    // column stays without.
    sql << QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 DROP DEFAULT").arg(t, q);
    const QString type = declaredType(e, target);
    QString usingExpr = q;
    // These types are domains over smallint, so the value passes through smallint: to a byte
    // column the conversion reads CAST(CAST("x" AS smallint) AS ado_byte). A value that cannot be
    // converted fails the statement, and runAll() undoes the rest.
    if (old->type == ado::adBoolean || target.type == ado::adBoolean || target.type == ado::adUnsignedTinyInt)
      usingExpr = QStringLiteral("CAST(%1 AS smallint)").arg(q);
    sql << QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 TYPE %3 USING CAST(%4 AS %3)").arg(t, q, type, usingExpr);
    sql << QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 %3 NOT NULL").arg(t, q, target.nullable ? QStringLiteral("DROP") : QStringLiteral("SET"));
    const QString dflt = defaultSql(e, target);
    if (!dflt.isEmpty()) sql << QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 SET DEFAULT %3").arg(t, q, dflt);
  }
  runAll(connection_, sql);
}

// The engines differ for an indexed column: PostgreSQL drops the indexes that use it along with
// the column, while on SQLite the call is refused with IllegalOperation. Removing the last column
// on SQLite is refused as well, since createTableSql() accepts no table without columns.
void Catalog::dropColumn(const QString& tableName, const QString& column) {
  const TableDef current = tableOrThrow(tableName);
  const ColumnDef* old = current.column(column);
  if (!old) err::raise(err::ItemNotFound, QStringLiteral("The table %1 has no column %2").arg(current.name, column));
  if (connection_.engine() == Engine::PostgreSQL) {
    runAll(connection_, {QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(dialectOf(connection_).quote(current.name),
                                                                               dialectOf(connection_).quote(old->name))});
    return;
  }
  TableDef next = current;
  next.columns.erase(std::remove_if(next.columns.begin(), next.columns.end(),
                                    [&](const ColumnDef& c) { return c.name.compare(column, Qt::CaseInsensitive) == 0; }),
                     next.columns.end());
  // next still carries all the indexes of current. One naming the dropped column could not be made
  // again after the rebuild, so the call stops here, before any SQL runs.
  for (const IndexDef& ix : current.indexes)
    for (const QString& c : ix.columns)
      if (c.compare(column, Qt::CaseInsensitive) == 0)
        err::raise(err::IllegalOperation, QStringLiteral("The column %1.%2 is part of the index %3").arg(current.name, column, ix.name));
  QStringList copy;
  for (const ColumnDef& c : next.columns) copy << c.name;
  rebuildSqlite(*this, connection_, current, next, copy);
}

void Catalog::createIndex(const QString& tableName, const IndexDef& index) {
  const TableDef current = tableOrThrow(tableName);
  // The probe holds only the new index, so its name and columns are checked without judging the
  // existing indexes, some of which may have names the engine made.
  TableDef probe = current;
  probe.indexes = {index};
  checkDefinition(probe);
  if (index.primaryKey) err::raise(err::InvalidArgument, QStringLiteral("A primary key is made with the table (%1)").arg(current.name));
  runAll(connection_, indexSql(connection_.engine(), current, index, index.name));
}

void Catalog::dropIndex(const QString& tableName, const QString& indexName) {
  const TableDef current = tableOrThrow(tableName);
  bool found = false;
  // The primary key does not count as an index here, so asking for PrimaryKey raises ItemNotFound.
  for (const IndexDef& ix : current.indexes)
    if (!ix.primaryKey && ix.name.compare(indexName, Qt::CaseInsensitive) == 0) found = true;
  if (!found) err::raise(err::ItemNotFound, QStringLiteral("The table %1 has no index %2").arg(current.name, indexName));
  runAll(connection_, {QStringLiteral("DROP INDEX %1").arg(dialectOf(connection_).quote(physicalIndexName(current.name, indexName)))});
}

// Replaces a view of the same name. Drop and create share one transaction, so a faulty SELECT
// leaves the former view in place.
void Catalog::createView(const QString& name, const QString& selectSql) {
  runAll(connection_, createViewSql(connection_.engine(), name, selectSql));
}

QStringList createViewSql(Engine e, const QString& name, const QString& selectSql) {
  const ado::Dialect& d = ado::Dialect::forEngine(e);
  QStringList sql;
  sql << QStringLiteral("DROP VIEW IF EXISTS %1").arg(d.quote(name));
  // selectSql is inserted as it stands. The two-argument form of arg() replaces both marks in one
  // pass, so a %1 or %2 inside the query is left alone; chained calls would replace it.
  sql << QStringLiteral("CREATE VIEW %1 AS %2").arg(d.quote(name), selectSql);
  if (e == Engine::PostgreSQL) sql << QStringLiteral("COMMENT ON VIEW %1 IS %2").arg(d.quote(name), ado::Dialect::textLiteral(name));
  return sql;
}

// IF EXISTS makes a missing view no error, so nothing is looked up first and the caller is not
// told whether there was one.
void Catalog::dropViewIfExists(const QString& name) {
  runAll(connection_, {QStringLiteral("DROP VIEW IF EXISTS %1").arg(dialectOf(connection_).quote(name))});
}

}  // namespace adox
