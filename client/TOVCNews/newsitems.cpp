// The news of a folder.
#include "client/TOVCNews/newsitems.h"

#include "client/TOVCNews/searchdate.h"
#include "platform/com/registry.h"

namespace TOVCNews {

// Lists, searches and creates the items of one folder. ViewAll and Search send the server a
// condition query that starts from currentItems, while View runs the query named by the current
// view and narrows the returned rows afterwards. Both lists turn rows into held items through
// holdRow, which reads the row the recordset stands on.
COM_REGISTER_CLASS("TOVCNews.NewsItems", NewsItems);

using server::Condition;
using server::Op;
using server::Query;

namespace {

const QString kLanguage = QStringLiteral("TOVLanguage");

Condition is(QStringView column, Op op, const QVariant& value = {}) { return Condition::test(column, op, value); }

// A whole day, bound as two moments.
Condition onDay(QStringView column, const QDate& day) {
  // The end is exclusive: for 3 April 2018 a stamp of 17:05 passes, and 4 April 00:00 does not.
  return Condition::all({is(column, Op::GreaterOrEqual, QDateTime(day, QTime(0, 0))),
                         is(column, Op::Less, QDateTime(day.addDays(1), QTime(0, 0)))});
}

}  // namespace

QObject* NewsItems::FindObject(std::int32_t lSeqNumber) { return client::toCaller(findObject(lSeqNumber), this); }

std::unique_ptr<NewsItem> NewsItems::add(const QString& HeadLine) {
  auto e = std::make_unique<NewsItem>(session());
  e->setHeadLine(HeadLine);
  e->setFolder(folder_);
  e->setSeqNumber(0);
  return e;
}

QObject* NewsItems::Add(const QString& HeadLine) { return client::toCaller(add(HeadLine), this); }

Query NewsItems::currentItems(const QDateTime& before) const {
  const QDateTime today(QDate::currentDate(), QTime(0, 0));
  Query q = Query::shape(u"News");
  // An item that expires today at 00:00 is already out, and one with a null expiry stays in.
  // SeqNumber settles the order of equal Modified stamps, so a limit cuts at a definite row.
  q.where(is(u"Folder", Op::Equal, folder_))
      .where(is(u"Modified", Op::Less, before))
      .where(Condition::any({is(u"Expires", Op::Greater, today), is(u"Expires", Op::IsNull)}))
      .orderBy(u"Modified", true)
      .orderBy(u"SeqNumber", true);
  return q;
}

void NewsItems::holdRow(const ado::Recordset& rs) {
  auto e = std::make_shared<NewsItem>(session());
  e->bag().load(rs);
  CollectionBase::hold(e);
}

ado::Recordset NewsItems::ViewAll(const QDateTime& dFromDate, std::int16_t iMaxRecords, bool buildCollection) {
  if (!dFromDate.isValid() || dFromDate.date().year() < 1)
    throw com::Error::runtime(5, QStringLiteral("The moment to list the news before is no valid date"));
  // The language is a condition of the statement, so that the limit counts the user's items.
  Query q = currentItems(dFromDate).where(is(kLanguage, Op::Equal, values().languageId()));
  if (iMaxRecords > 0) q.limit(iMaxRecords);
  ado::Recordset rs = TOVSNews::NewsItems().ViewAll(q, values().connectionString());
  if (!buildCollection) {
    if (rs.RecordCount() > 0) rs.MoveFirst();
    return rs;
  }
  // Emptied only once the server has answered, so a refused moment or a failed call leaves the
  // held items as they were. View empties first instead.
  Clear();
  for (; !rs.Eof(); rs.MoveNext()) holdRow(rs);
  return rs;
}

std::optional<ado::Recordset> NewsItems::View(QObject* cApplication) {
  Clear();
  const QString query = currentViewQuery(cApplication);
  if (query.isEmpty()) return std::nullopt;
  const client::ClientValues v = values();
  ado::Recordset rs = TOVSNews::NewsItems().View(folder_, query, v.connectionString(), v.currentUser());
  // Our own filter text of a number.
  rs.setFilter(QStringLiteral("%1 = %2").arg(kLanguage).arg(v.languageId()));
  for (; !rs.Eof(); rs.MoveNext()) holdRow(rs);
  return rs;
}

ado::Recordset NewsItems::Search(const QString& sSearchString, const QString& /*sort*/) {
  std::vector<Condition> any;
  for (const char16_t* column : {u"Headline", u"DescriptionText", u"CreatedBy", u"ModifiedBy"})
    any.push_back(is(column, Op::Contains, sSearchString));
  // A date widens the search: its two day tests join the text tests as alternatives, so an item
  // needs to meet just one of them.
  if (const auto day = searchDate(sSearchString, values().languageId())) {
    any.push_back(onDay(u"Created", *day));
    any.push_back(onDay(u"Modified", *day));
  }
  // Every item saved up to now, its stamp at whole seconds.
  Query q = currentItems(com::now().addSecs(1)).where(Condition::any(std::move(any)));
  return TOVSNews::NewsItems().Search(q, values().connectionString());
}

}  // namespace TOVCNews
