// The classes of TOVSNews, registered by their ProgIDs.
#include "server/TOVSNews/classes.h"

#include "platform/com/registry.h"
#include "server/common/clientobject.h"
#include "server/common/transaction.h"
#include "server/common/template/collection.h"
#include "server/common/template/querysql.h"
#include "server/common/template/deletes.h"
#include "server/common/template/rows.h"

namespace TOVSNews {

// Serves news items and remembers who has read them. A row in TOVNewsUser for an item and a user
// means "read", and its absence means "unread"; marking, asking and counting all rest on that
// rule. The caller's object supplies the item or folder number, the user, the language and the
// connection string as properties, while the list methods pass their query on to the server
// template.
COM_REGISTER_CLASS("TOVSNews.Folder", Folder);
COM_REGISTER_CLASS("TOVSNews.Folders", Folders);
COM_REGISTER_CLASS("TOVSNews.NewsItem", NewsItem);
COM_REGISTER_CLASS("TOVSNews.NewsItems", NewsItems);
COM_REGISTER_CLASS("TOVSNews.Application", Application);

using server::longProp;
using server::textProp;

namespace {

// Today at 00:00: an item counts as current while its Expires is later, or Null.
QDateTime startOfToday() { return QDateTime(QDate::currentDate(), QTime(0, 0)); }

// The list the news client queries.
const server::ListShapes& shapes() {
  // The LEFT JOIN keeps items whose folder is not found; their FolderName is Null.
  static const server::ListShapes list{
      {QStringLiteral("News"), QStringLiteral("SELECT TOVNews.*, TOVNewsFolder.Name AS FolderName FROM TOVNews"
                                              " LEFT JOIN TOVNewsFolder ON TOVNews.Folder = TOVNewsFolder.SeqNumber")}};
  return list;
}

}  // namespace

// Counts the folder's items in the caller's language that have no read mark of the current user.
// Unless bAll is set, expired items are left out.
std::int32_t Folder::GetNumberOfUnreadNews(QObject* o, bool bAll) {
  QString sql =
      QStringLiteral("SELECT COUNT(*) AS NumberOfUnreadNews FROM TOVNews n WHERE n.Folder = ? AND n.TOVLanguage = ?");
  ado::Params p{longProp(o, u"SeqNumber"), longProp(o, u"LanguageId")};
  if (!bAll) {
    sql += QStringLiteral(" AND (n.Expires > ? OR n.Expires IS NULL)");
    // Parameters bind by position: the date has to be added here, between the language and the
    // user, just as its condition stands between theirs in the text.
    p.add(startOfToday());
  }
  sql +=
      QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM TOVNewsUser u WHERE u.TOVNews = n.SeqNumber AND u.TOVUser = ?)");
  p.add(longProp(o, u"CurrentUser"));
  ado::Recordset rs = server::openList(sql, p, textProp(o, u"ConnectionString"));
  return rs.Eof() ? 0 : com::longOf(rs.Fields().Item(0).Value());
}

namespace {

// Shared tail of the SELECT and DELETE statements. Its two placeholders are item, then user, the
// order in which markOf supplies them.
const QString kMarks = QStringLiteral("TOVNewsUser WHERE TOVNews = ? AND TOVUser = ?");

ado::Params markOf(QObject* o) { return {longProp(o, u"SeqNumber"), longProp(o, u"CurrentUser")}; }

}  // namespace

bool NewsItem::ReadByUser(QObject* o) {
  return !server::openRow(QStringLiteral("SELECT * FROM ") + kMarks, markOf(o), textProp(o, u"ConnectionString"), true)
              .Eof();
}

// Removing a mark that does not exist deletes no row and is no error.
void NewsItem::MarkAsUnRead(QObject* o) {
  server::inTransaction(textProp(o, u"ConnectionString"),
                        [&](ado::Connection& c) { c.Execute(QStringLiteral("DELETE FROM ") + kMarks, markOf(o)); });
}

void NewsItem::MarkAsRead(QObject* o) {
  const QDateTime now = com::wholeSeconds(QDateTime::currentDateTime());
  server::inTransaction(textProp(o, u"ConnectionString"), [&](ado::Connection& c) {
    // Deleting first means that an item marked twice has one row with the latest ReadDate. Both
    // statements share a transaction, so a failed insert does not lose the earlier mark.
    c.Execute(QStringLiteral("DELETE FROM ") + kMarks, markOf(o));
    c.Execute(QStringLiteral("INSERT INTO TOVNewsUser (TOVNews, TOVUser, ReadDate) VALUES (?, ?, ?)"),
              {longProp(o, u"SeqNumber"), longProp(o, u"CurrentUser"), now});
  });
}

ado::Recordset NewsItem::GetRecordset(std::int32_t lSeqNumber, const QString& sConnectionString, bool bDisconnect,
                                      bool sIncludeFolderName) {
  // Without the folder name the template's own read is enough; the join is needed only for
  // FolderName.
  if (!sIncludeFolderName) return server::Entity<Policy>::GetRecordset(lSeqNumber, sConnectionString, bDisconnect);
  return server::openRow(QStringLiteral("SELECT TOVNews.*, TOVNewsFolder.Name AS FolderName FROM TOVNews"
                                        " LEFT JOIN TOVNewsFolder ON TOVNews.Folder = TOVNewsFolder.SeqNumber"
                                        " WHERE TOVNews.SeqNumber = ?"),
                         {lSeqNumber}, sConnectionString, bDisconnect);
}

ado::Recordset NewsItems::Search(const server::Query& query, const QString& sConnectionString,
                                 const QString& /*sSort*/) {
  return ViewAll(query, sConnectionString);
}

ado::Recordset NewsItems::ViewAll(const server::Query& query, const QString& sConnectionString) {
  return server::runQuery(query, shapes(), sConnectionString);
}

ado::Recordset NewsItems::View(std::int32_t lFolder, const QString& sSQL, const QString& sConnectionString,
                               std::int32_t lUser) {
  return server::collection::runUserListQuery(lFolder, lUser, sSQL, sConnectionString);
}

ado::Recordset Application::GetAllNews(QObject* o) {
  // Takes in every folder, and expired or already read items too. Lowest Priority value first,
  // then the latest change; SeqNumber settles ties so that the order stays the same between calls.
  return server::openList(
      QStringLiteral("SELECT * FROM TOVNews WHERE TOVLanguage = ? ORDER BY Priority, Modified DESC, SeqNumber DESC"),
      {longProp(o, u"LanguageId")}, textProp(o, u"ConnectionString"));
}

}  // namespace TOVSNews
