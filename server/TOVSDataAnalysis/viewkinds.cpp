// The view kinds' statements.
#include "server/TOVSDataAnalysis/viewkinds.h"

#include <QRegularExpression>

#include "platform/com/variant.h"
#include "server/common/registration.h"
#include "server/common/codes.h"

namespace TOVSDataAnalysis::viewkinds {

using server::SqlCondition;

namespace {

// Kind 4's steps: the items up to the first empty one, each a whole number.
SqlCondition stepsCondition(const QString& steps) {
  std::vector<SqlCondition> each;
  // An item that is not a whole number raises 13 from com::toLong, so "2,x" is refused rather than
  // read as step 2. "2,,3" stops at the gap and gives JXStep = 2 alone.
  for (const QString& item : steps.split(u',')) {
    if (item.trimmed().isEmpty()) break;
    each.push_back({QStringLiteral("JXStep = ?"), {com::toLong(item.trimmed())}});
  }
  // Splitting an empty text still yields one empty item, so "" and ",2" both arrive here without a
  // step.
  if (each.empty()) server::refuseInput(QStringLiteral("The view of registrations awaiting approval needs a step"));
  return server::anyOf(each);
}

// The newest row of each chain of dynamic registrations; a row of no chain (JXDynamicParent
// Null) stands for itself.
SqlCondition newestOfChain(const QString& table) {
  // MAX runs over open rows too, so a closed row followed by a newer open one in its chain is not
  // listed. With closed rows 6 and 7 in one chain, and closed 8 and open 9 in another, only 7
  // remains. The outer parentheses keep the OR together when other conditions are joined to it.
  return {QStringLiteral("(JXDynamicParent IS NULL OR SeqNumber IN (SELECT MAX(SeqNumber) FROM %1 WHERE JXDynamicParent "
                         "IS NOT NULL GROUP BY JXDynamicParent))")
              .arg(table),
          {}};
}

// The table name goes into the SQL text as it stands, so it must already have passed checkedTable.
SqlCondition kindCondition(const QString& table, const Request& r) {
  const QVariantList u{r.user};
  switch (r.kind) {
    case All:
      return {};
    case Mine:
      return {QStringLiteral("JXCreatedBySeqNumber = ? AND JXDraft = 0 AND (JXActive <> 0 OR JXStatus = 3)"), u};
    case MyDrafts:
      return {QStringLiteral("JXCreatedBySeqNumber = ? AND JXActive <> 0 AND JXDraft <> 0"), u};
    // The user plays no part here: rows at these steps that await other approvers are selected as
    // well.
    case AwaitingMe:
      return SqlCondition{QStringLiteral("JXDraft = 0 AND JXActive <> 0 AND JXStatus = 1"), {}}.andAlso(
          stepsCondition(r.steps));
    case ApprovedByMe:
      return {QStringLiteral("JXDraft = 0 AND JXSubmittedBySeqNumber = ? AND JXStep >= 2 AND JXStatus <> 2"), u};
    case RejectedByMe:
      return {QStringLiteral("JXDraft = 0 AND JXSubmittedBySeqNumber = ? AND JXStatus = 2"), u};
    case ReturnedToMe:
      return {QStringLiteral("JXDraft = 0 AND JXActive <> 0 AND JXStatus = 2 AND JXResponsible = ?"), u};
    case Dynamic: {
      const SqlCondition closed{QStringLiteral("JXStatus = 3"), {}};
      return r.showAll ? closed : closed.andAlso(newestOfChain(table));
    }
    case Closed:
      return {QStringLiteral("JXStatus = 3"), {}};
    // Kind 100 also ends here, since its query is not built from these conditions.
    default:
      server::refuseInput(QStringLiteral("%1 is not a view of registrations").arg(r.kind));
  }
}

// " ORDER BY" and the checked keys of the sort.
QString orderBy(const ado::Connection& c, const QString& table, const QString& sort) {
  // Call this only with a sort that is not blank; without keys the text would end in a bare ORDER
  // BY.
  QStringList keys;
  for (const server::SortKey& k : sortKeys(c, table, sort))
    keys << server::registration::checkedColumn(c, table, k.column) + (k.descending ? QStringLiteral(" DESC") : QString());
  return QStringLiteral(" ORDER BY ") + keys.join(QStringLiteral(", "));
}

}  // namespace

std::vector<server::SortKey> sortKeys(const ado::Connection& c, const QString& table, const QString& sort) {
  // The anchors allow one column and at most one direction, so "Note DESC DESC" fails. "Note,"
  // fails too, because the split leaves an empty second part.
  static const QRegularExpression key(QStringLiteral(R"(^\s*(\[[^\[\]]+\]|[^\s\[\],]+)(?:\s+(ASC|DESC))?\s*$)"),
                                      QRegularExpression::CaseInsensitiveOption);
  std::vector<server::SortKey> keys;
  if (sort.trimmed().isEmpty()) return keys;
  for (const QString& part : sort.split(u',')) {
    const auto m = key.match(part);
    if (!m.hasMatch()) server::refuseInput(QStringLiteral("'%1' is not a sort key").arg(part.trimmed()));
    const QString column = server::registration::unbracketed(m.captured(1));
    // Called for its refusal of unknown columns; the key keeps the name without brackets.
    server::registration::checkedColumn(c, table, column);
    keys.push_back({column, m.captured(2).compare(QStringLiteral("DESC"), Qt::CaseInsensitive) == 0});
  }
  return keys;
}

Statement statementOf(const ado::Connection& c, const Request& r) {
  const QString table = server::registration::checkedTable(c, r.table);
  // The kind's condition comes first and the search condition second, and their values must keep
  // that order to meet the right placeholders.
  const SqlCondition where = kindCondition(table, r).andAlso(r.condition.sql());
  QString sql = QStringLiteral("SELECT * FROM ") + table;
  if (!where.empty()) sql += QStringLiteral(" WHERE ") + where.sql;
  // A given sort replaces the default order of kind 0. Other kinds without a sort get no ORDER BY,
  // so their row order is left to the engine.
  if (!r.sort.trimmed().isEmpty())
    sql += orderBy(c, r.table, r.sort);
  else if (r.kind == All)
    sql += QStringLiteral(" ORDER BY JXParent, JXCreatedDate");
  return {sql, server::paramsOf({}, where)};
}

}  // namespace TOVSDataAnalysis::viewkinds
