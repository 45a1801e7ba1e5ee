// The statement of a news list.
#include "server/TOVSNews/newsquery.h"

#include "platform/ado/connection.h"
#include "server/common/template/likeclause.h"
#include "server/common/template/sqlcondition.h"

namespace TOVSNews {

// Turns the filled-in fields of a NewsQuery into one SELECT and returns its rows detached from the
// connection. Conditions and their values grow together in one SqlCondition, so placeholders and
// bound values stay in the same order. The expiry limit is midnight in local time.
QDateTime startOfToday() { return QDateTime(QDate::currentDate(), QTime(0, 0)); }

ado::Recordset newsItems(const NewsQuery& q, const QString& connectionString) {
  using server::SqlCondition;
  ado::Connection c(connectionString);
  SqlCondition where{QStringLiteral("TOVNews.Folder = ?"), {q.folder}};
  if (q.modifiedBefore) where = where.andAlso({QStringLiteral("TOVNews.Modified < ?"), {*q.modifiedBefore}});
  if (q.currentOnly)
    where = where.andAlso({QStringLiteral("(TOVNews.Expires > ? OR TOVNews.Expires IS NULL)"), {startOfToday()}});
  if (q.language) where = where.andAlso({QStringLiteral("TOVNews.TOVLanguage = ?"), {*q.language}});
  if (!q.searchText.isEmpty())
    where = where.andAlso(server::anyOf(
        {server::gfuncLikeClause(c.dialect(), {QStringLiteral("TOVNews.Headline")}, q.searchText, q.matchCase),
         server::gfuncLikeClause(c.dialect(), {QStringLiteral("TOVNews.DescriptionText")}, q.searchText,
                                 q.matchCase)}));
  // The LEFT JOIN keeps an item whose folder row is missing, with a Null FolderName. SeqNumber
  // orders items with an equal Modified, so a list cut by top ends at a definite place.
  const QString sql = QStringLiteral(
                          "SELECT TOVNews.*, TOVNewsFolder.Name AS FolderName FROM TOVNews"
                          " LEFT JOIN TOVNewsFolder ON TOVNews.Folder = TOVNewsFolder.SeqNumber WHERE ") +
                      where.sql + QStringLiteral(" ORDER BY TOVNews.Modified DESC, TOVNews.SeqNumber DESC");
  ado::Recordset rs;
  rs.setCursorLocation(ado::adUseClient);
  if (q.top > 0) rs.setMaxRecords(q.top);
  rs.Open(sql, c, ado::adOpenStatic, ado::adLockReadOnly, server::paramsOf({}, where));
  // c is local, so the rows are detached before they leave.
  rs.disconnect();
  return rs;
}

}  // namespace TOVSNews
