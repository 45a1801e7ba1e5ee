// The SQL dialect helper for SQLite and PostgreSQL.
#include "platform/ado/dialect.h"

#include "platform/ado/errors.h"

namespace ado {

// Builds the fragments of SQL text whose spelling differs between SQLite and PostgreSQL, with one
// shared constant object per engine, created on first use. Callers pick the object by engine and
// join the returned strings into statements; nothing here runs SQL. Table and column names pass
// through quote(), which validates them, while expressions, patterns and subqueries are inserted
// as given, so the caller must have built them properly. On SQLite some fragments use date_text,
// ufold, like_case and the collation UFOLD, which SQLite does not have built in: they must be
// registered on the connection before such a statement is prepared.
const Dialect& Dialect::sqlite() {
  static const Dialect d(Engine::SQLite);
  return d;
}
const Dialect& Dialect::postgresql() {
  static const Dialect d(Engine::PostgreSQL);
  return d;
}
// An engine other than SQLite gets the PostgreSQL dialect, so a new Engine value would need its
// own branch here.
const Dialect& Dialect::forEngine(Engine e) { return e == Engine::SQLite ? sqlite() : postgresql(); }

// The length is tested before at(0) is read. Letters and digits are meant in the Unicode sense;
// '1st' and 'a b' are refused. A double quote cannot pass either, so quote() has nothing to
// escape.
bool Dialect::isValidIdentifier(const QString& name) {
  if (name.isEmpty() || name.size() > 63) return false;
  const QChar first = name.at(0);
  if (!(first.isLetter() || first == u'_')) return false;
  for (const QChar c : name)
    if (!(c.isLetterOrNumber() || c == u'_')) return false;
  return true;
}

namespace {
QString asciiLower(const QString& s) {
  QString r = s;
  for (QChar& c : r)
    if (c.unicode() >= 'A' && c.unicode() <= 'Z') c = QChar(c.unicode() + 32);
  return r;
}
}  // namespace

QString Dialect::quote(const QString& name) const {
  if (!isValidIdentifier(name))
    err::raise(err::InvalidArgument, QStringLiteral("'%1' is not a valid table or column name").arg(name));
  // PostgreSQL keeps the case of a quoted name but lowers an unquoted one. Lowering before quoting
  // lets both spellings reach the same table: Users becomes "users" there and stays "Users" on
  // SQLite, which matches names without regard to case.
  const QString n = engine_ == Engine::PostgreSQL ? asciiLower(name) : name;
  return u'"' + n + u'"';
}

QString Dialect::quoteChecked(const QString& name, const QStringList& allowed) const {
  // Quotes the spelling from the list, not the caller's, so the name passed in can pick an entry
  // but adds no text of its own to the SQL.
  for (const QString& a : allowed)
    if (a.compare(name, Qt::CaseInsensitive) == 0) return quote(a);
  err::raise(err::ItemNotFound, QStringLiteral("'%1' is not a column of the table").arg(name));
}

QString Dialect::quoteQualified(const QString& table, const QString& column) const {
  return quote(table) + u'.' + quote(column);
}

// The parts run from year to second, zero-padded, so comparing two such texts also compares the
// times. Milliseconds are dropped and no zone is written.
QString Dialect::dateText(const QDateTime& dt) {
  return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString Dialect::dateLiteral(const QDateTime& dt) const {
  const QString text = u'\'' + dateText(dt) + u'\'';
  return engine_ == Engine::PostgreSQL ? QStringLiteral("TIMESTAMP ") + text : text;
}

// A Null expr makes this Null, which a WHERE clause does not accept as true; isFalse() has to name
// Null itself to count it as false.
QString Dialect::isTrue(const QString& expr) const { return QStringLiteral("(%1 <> 0)").arg(expr); }
QString Dialect::isFalse(const QString& expr) const {
  return QStringLiteral("(%1 = 0 OR %1 IS NULL)").arg(expr);
}

// Doubling the quote keeps it inside the literal: O'Neil becomes 'O''Neil'.
QString Dialect::textLiteral(const QString& text) {
  QString t = text;
  t.replace(u'\'', QStringLiteral("''"));
  return u'\'' + t + u'\'';
}

QString Dialect::concat(const QStringList& parts) const {
  if (parts.isEmpty()) return QStringLiteral("''");
  if (engine_ == Engine::PostgreSQL) {
    // || on PostgreSQL needs a text on one side; a cast keeps numbers joinable too.
    QStringList p;
    for (const QString& s : parts) p << QStringLiteral("CAST(%1 AS text)").arg(s);
    return u'(' + p.join(QStringLiteral(" || ")) + u')';
  }
  return u'(' + parts.join(QStringLiteral(" || ")) + u')';
}

QString Dialect::iif(const QString& cond, const QString& a, const QString& b) const {
  // One arg() call with three values fills the markers in a single pass, so a '%2' inside cond,
  // say in a pattern, stays as it is; chained calls would replace it.
  return QStringLiteral("(CASE WHEN %1 THEN %2 ELSE %3 END)").arg(cond, a, b);
}

// A negative n becomes 0 and selects no rows. SQLite would read a negative limit as no limit, and
// PostgreSQL would refuse it.
QString Dialect::limit(int n) const { return QStringLiteral(" LIMIT %1").arg(n < 0 ? 0 : n); }

QString Dialect::coalesce(const QString& expr, const QString& otherwise) const {
  return QStringLiteral("COALESCE(%1, %2)").arg(expr, otherwise);
}

QString Dialect::asText(const QString& expr) const {
  return engine_ == Engine::PostgreSQL ? QStringLiteral("CAST(%1 AS text)").arg(expr)
                                       : QStringLiteral("CAST(%1 AS TEXT)").arg(expr);
}

QString Dialect::asDateText(const QString& dateExpr) const {
  return engine_ == Engine::PostgreSQL ? QStringLiteral("to_char(%1, 'YYYY-MM-DD HH24:MI:SS')").arg(dateExpr)
                                       : QStringLiteral("date_text(%1)").arg(dateExpr);
}

QString Dialect::fold(const QString& expr) const {
  return engine_ == Engine::PostgreSQL ? QStringLiteral("lower(%1)").arg(expr) : QStringLiteral("ufold(%1)").arg(expr);
}

QString Dialect::equalsNoCase(const QString& expr, const QString& other) const {
  return QStringLiteral("%1 = %2").arg(fold(expr), fold(other));
}

// The pattern must have its literal wildcards escaped with a backslash, as likePattern() does.
// Note that like_case takes the pattern before the expression.
QString Dialect::like(const QString& expr, const QString& pattern, bool matchCase) const {
  if (engine_ == Engine::PostgreSQL)
    return QStringLiteral("%1 %2 %3 ESCAPE '\\'").arg(expr, matchCase ? QStringLiteral("LIKE") : QStringLiteral("ILIKE"), pattern);
  if (matchCase) return QStringLiteral("like_case(%1, %2, '\\')").arg(pattern, expr);
  return QStringLiteral("%1 LIKE %2 ESCAPE '\\'").arg(expr, pattern);
}

QString Dialect::likePattern(const QString& text, bool leadingWildcard, bool trailingWildcard) {
  QString p;
  p.reserve(text.size() + 4);
  if (leadingWildcard) p += u'%';
  for (const QChar c : text) {
    // The backslash is escaped along with the wildcards, or one in the text would swallow the next
    // character. With both wildcards on, 50%_a becomes %50\%\_a%.
    if (c == u'%' || c == u'_' || c == u'\\') p += u'\\';
    p += c;
  }
  if (trailingWildcard) p += u'%';
  return p;
}

QString Dialect::orderNoCase(const QString& expr) const {
  return engine_ == Engine::PostgreSQL ? QStringLiteral("lower(%1)").arg(expr)
                                       : QStringLiteral("%1 COLLATE UFOLD").arg(expr);
}

QString Dialect::returning(const QString& columns) const { return QStringLiteral(" RETURNING ") + columns; }

// SQLite accepts AUTOINCREMENT on a column declared exactly INTEGER PRIMARY KEY. BY DEFAULT lets
// PostgreSQL take an explicit key in an insert, as SQLite does.
QString Dialect::identityColumn(const QString& name) const {
  return engine_ == Engine::PostgreSQL
             ? quote(name) + QStringLiteral(" integer GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY")
             : quote(name) + QStringLiteral(" INTEGER PRIMARY KEY AUTOINCREMENT");
}

QString Dialect::deleteFrom(const QString& table) const { return QStringLiteral("DELETE FROM ") + quote(table); }

QString Dialect::deleteWhereIn(const QString& table, const QString& keyColumn, const QString& subquery) const {
  return QStringLiteral("DELETE FROM %1 WHERE %2 IN (%3)").arg(quote(table), quote(keyColumn), subquery);
}

// Takes VB's interval letters, where 'm' is the month and 'n' the minute. strftime gives text such
// as '03', and the cast turns it into the number 3, as on PostgreSQL.
QString Dialect::datePart(const QString& interval, const QString& e) const {
  const QString i = interval.trimmed().toLower();
  const bool pg = engine_ == Engine::PostgreSQL;
  auto sq = [&](const char* fmt) { return QStringLiteral("CAST(strftime('%1', %2) AS INTEGER)").arg(QLatin1String(fmt), e); };
  auto pgx = [&](const char* field) { return QStringLiteral("CAST(EXTRACT(%1 FROM %2) AS integer)").arg(QLatin1String(field), e); };
  if (i == u"yyyy") return pg ? pgx("YEAR") : sq("%Y");
  if (i == u"m") return pg ? pgx("MONTH") : sq("%m");
  if (i == u"d") return pg ? pgx("DAY") : sq("%d");
  if (i == u"h") return pg ? pgx("HOUR") : sq("%H");
  if (i == u"n") return pg ? pgx("MINUTE") : sq("%M");
  if (i == u"s") return pg ? pgx("SECOND") : sq("%S");
  if (i == u"y") return pg ? pgx("DOY") : sq("%j");
  // Both engines number Sunday 0, VB numbers it 1.
  if (i == u"w") return pg ? QStringLiteral("(CAST(EXTRACT(DOW FROM %1) AS integer) + 1)").arg(e)
                           : QStringLiteral("(CAST(strftime('%w', %1) AS INTEGER) + 1)").arg(e);
  // Integer division: March gives (3 + 2) / 3 = 1 and April (4 + 2) / 3 = 2.
  if (i == u"q") return pg ? pgx("QUARTER") : QStringLiteral("((CAST(strftime('%m', %1) AS INTEGER) + 2) / 3)").arg(e);
  if (i == u"ww")  // VB: week 1 holds January 1, weeks start on Sunday
    return pg ? QStringLiteral("((CAST(EXTRACT(DOY FROM %1) AS integer) + CAST(EXTRACT(DOW FROM date_trunc('year', %1)) AS integer) - 1) / 7 + 1)").arg(e)
              : QStringLiteral("((CAST(strftime('%j', %1) AS INTEGER) + CAST(strftime('%w', strftime('%Y-01-01', %1)) AS INTEGER) - 1) / 7 + 1)").arg(e);
  err::raise(err::InvalidArgument, QStringLiteral("'%1' is not a DatePart interval").arg(interval));
}

QString Dialect::dateOnly(const QString& e) const {
  return engine_ == Engine::PostgreSQL ? QStringLiteral("date_trunc('day', %1)").arg(e)
                                       : QStringLiteral("strftime('%Y-%m-%d 00:00:00', %1)").arg(e);
}

QString Dialect::now() const {
  return engine_ == Engine::PostgreSQL ? QStringLiteral("LOCALTIMESTAMP(0)")
                                       : QStringLiteral("datetime('now', 'localtime')");
}

QString Dialect::today() const {
  return engine_ == Engine::PostgreSQL ? QStringLiteral("CAST(CURRENT_DATE AS timestamp(0))")
                                       : QStringLiteral("strftime('%Y-%m-%d 00:00:00', 'now', 'localtime')");
}

// Counts b minus a in calendar days. Times are cut off first, so 23:59 to 00:01 the next day is 1.
QString Dialect::dateDiffDays(const QString& a, const QString& b) const {
  return engine_ == Engine::PostgreSQL
             ? QStringLiteral("(CAST(%2 AS date) - CAST(%1 AS date))").arg(a, b)
             : QStringLiteral("CAST(julianday(date(%2)) - julianday(date(%1)) AS INTEGER)").arg(a, b);
}

// The parentheses around days keep an expression such as n + 1 whole, since || binds tighter than
// + in SQLite. A negative count goes back.
QString Dialect::addDays(const QString& e, const QString& days) const {
  return engine_ == Engine::PostgreSQL
             ? QStringLiteral("(%1 + (%2) * INTERVAL '1 day')").arg(e, days)
             : QStringLiteral("datetime(%1, (%2) || ' days')").arg(e, days);
}

}  // namespace ado
