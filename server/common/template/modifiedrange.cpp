// The typed modification-date limit and the parser of the find window's fragment.
#include "server/common/template/modifiedrange.h"

#include <QRegularExpression>

#include "platform/com/variant.h"
#include "server/common/codes.h"

namespace server {

// Turns the text of a date condition into typed limits, and those limits into bound SQL.
// fromClause() matches the fragment as a whole, reads its dates through readDate() and fills from
// and to; condition() then writes one comparison with a bound value for each limit that is set.
SqlCondition ModifiedRange::condition(const QString& column) const {
  SqlCondition c;
  if (from) c = c.andAlso({column + QStringLiteral(" >= ?"), {*from}});
  if (to) c = c.andAlso({column + QStringLiteral(" <= ?"), {*to}});
  return c;
}

namespace {

QDateTime readDate(const QString& text) {
  // ISO first (what our own callers write), then VB's readings of a date.
  QDateTime dt = QDateTime::fromString(text, Qt::ISODate);
  if (!dt.isValid()) dt = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  if (!dt.isValid()) dt = QDateTime::fromString(text, QStringLiteral("MM-dd-yyyy HH:mm:ss"));
  if (!dt.isValid()) dt = QDateTime::fromString(text, QStringLiteral("MM-dd-yyyy"));
  if (!dt.isValid()) dt = com::toDate(text);
  return com::wholeSeconds(dt);
}

}  // namespace

ModifiedRange ModifiedRange::fromClause(const QString& clause) {
  ModifiedRange r;
  if (clause.trimmed().isEmpty()) return r;
  static const QRegularExpression form(QStringLiteral(R"(^\s*AND\s*(\()?\s*Modified\s*(>=|<=)\s*(['#])([^'#]*)\3)"
                                                      R"((?:\s*AND\s+Modified\s*<=\s*(['#])([^'#]*)\5)?\s*(\))?\s*$)"),
                                       QRegularExpression::CaseInsensitiveOption);
  const auto m = form.match(clause);
  // Groups 1 and 7 are the two parentheses, so one without the other is refused. The back
  // references \3 and \5 make each date end with the delimiter that opened it.
  if (!m.hasMatch() || m.hasCaptured(1) != m.hasCaptured(7))
    refuseInput(QStringLiteral("The date condition of the search is not of the accepted form"));
  const QDateTime first = readDate(m.captured(4));
  if (m.captured(2) == QLatin1String(">="))
    r.from = first;
  else
    r.to = first;
  if (m.hasCaptured(6)) {
    // The optional second part is an upper limit, so "Modified <= a AND Modified <= b" passes the
    // pattern but would set the upper limit twice.
    if (r.to) refuseInput(QStringLiteral("The date condition of the search is not of the accepted form"));
    r.to = readDate(m.captured(6));
  }
  return r;
}

}  // namespace server
