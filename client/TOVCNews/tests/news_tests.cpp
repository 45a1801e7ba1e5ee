// The news component on both engines: the unread count by expiry, language, read mark and bAll,
// the newest news by language and moment, the search (literal texts, dates in the session's
// language), read marks, saving and the refusals of bad input.
#include <gtest/gtest.h>

#include "client/TOVCNews/application.h"
#include "client/TOVCNews/folder.h"
#include "client/common/testing/clienttest.h"
#include "platform/com/registry.h"

namespace {

using TOVCNews::Application;
using TOVCNews::NewsItem;
using TOVCNews::NewsItems;

// Runs the news classes against a database, with the fixture writing rows straight into the tables
// so that a test can choose stamps, expiry, language and read marks itself. SetUp prepares one
// list view, the application object, an empty news table, a folder and a second user. The
// application object and the collections share one session, so a language set through app applies
// to the next call on items or folders that already exist.
class NewsClient : public clienttest::ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    // Everything below needs the database; without one, app stays null and both numbers stay 0.
    if (!db().available()) return;
    addView(27, userNumber(), 1, QStringLiteral("News"), QStringLiteral("View_News"));
    app = com::createAs<Application>(QStringLiteral("TOVCNews.Application"), session());
    app->Views();
    exec(cs(), QStringLiteral("DELETE FROM TOVNews"));  // the new database's welcome item
    folder = servertest::insert(cs(), QStringLiteral("TOVNewsFolder"), {{"Folder", 0}, {"Name", "Company"}});
    other = servertest::insert(cs(), QStringLiteral("TOVUser"), {{"Folder", 0}, {"Id", "ou"}, {"Name", "Other User"}});
  }
  static QDateTime today() { return QDateTime(QDate::currentDate(), QTime(0, 0)); }
  // An item of `language`, modified `minutesAgo` before now.
  std::int32_t item(const QString& headline, int language, const QVariant& expires = {}, int minutesAgo = 10,
                    std::int32_t in = -1) {
    // A larger minutesAgo makes an older item: the default 10 puts Created and Modified 600
    // seconds back. A negative `in` stands for the fixture's folder.
    const QDateTime modified = com::now().addSecs(-60 * minutesAgo);
    return servertest::insert(cs(), QStringLiteral("TOVNews"),
                              {{"Folder", in < 0 ? folder : in},
                               {"Headline", headline},
                               {"DescriptionText", QStringLiteral("text of ") + headline},
                               {"Priority", 1},
                               {"Expires", expires},
                               {"TOVLanguage", language},
                               {"Created", modified},
                               {"CreatedBy", QStringLiteral("ed: Editor")},
                               {"Modified", modified},
                               {"ModifiedBy", QStringLiteral("ed: Editor")}});
  }
  void read(std::int32_t item, std::int32_t user) {
    servertest::link(cs(), QStringLiteral("TOVNewsUser"), {{"TOVNews", item}, {"TOVUser", user}, {"ReadDate", com::now()}});
  }
  std::unique_ptr<NewsItems> itemsOf(std::int32_t f) {
    auto n = std::make_unique<NewsItems>(session());
    n->setFolder(f);
    return n;
  }
  // Rewinds before reading, so it also works on rows that stand after their last one, as a
  // building ViewAll leaves them. An empty list returns before MoveFirst could fail.
  static QStringList headlines(ado::Recordset rs) {
    QStringList out;
    if (rs.RecordCount() == 0) return out;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) out << rs.value(QStringLiteral("Headline")).toString();
    return out;
  }

  std::unique_ptr<Application> app;
  std::int32_t folder = 0;
  std::int32_t other = 0;
};

TEST_P(NewsClient, UnreadNewsAreCountedByExpiryLanguageAndTheUsersOwnReadMarks) {
  const QVariant expiries[] = {today().addDays(-1), today(), today().addDays(1), QVariant()};
  for (int language : {5000, 0}) {
    for (const QVariant& e : expiries) {
      const std::int32_t n = item(QStringLiteral("item"), language, e);
      if (e.isNull()) read(n, other);  // another user's mark counts for nobody else
      if (e == QVariant(today().addDays(1))) read(n, userNumber());
    }
  }
  TOVCNews::Folders top(session());
  top.View();
  TOVCNews::Folder* f = top.find(folder);
  ASSERT_TRUE(f);
  // Each language has four items: expired yesterday, expiring today at 00:00, expiring tomorrow
  // and never expiring. The session's user has read tomorrow's, so 3 of 4 are unread with bAll.
  // Without it, only tomorrow's and the never expiring one are current, which leaves 1. No item
  // has language 15000.
  const struct {
    std::int16_t language;
    bool all;
    int unread;
  } cases[] = {{5000, false, 1}, {5000, true, 3}, {0, false, 1}, {0, true, 3}, {15000, true, 0}};
  for (const auto& c : cases) {
    app->setLanguageId(c.language);
    EXPECT_EQ(f->GetNumberOfUnreadNews(c.all), c.unread) << c.language << (c.all ? " all" : " current");
  }
}

TEST_P(NewsClient, TheNewestNewsAreTheUsersLanguageBeforeTheMomentAndNotExpired) {
  // n1 and n3 get the other language, and n0 is the newest. A limit of 5 applied before the
  // language would take n0 to n4 and leave three items; the expected five show that the language
  // is tested first.
  for (int i = 0; i < 7; ++i) item(QStringLiteral("n%1").arg(i), i == 1 || i == 3 ? 0 : 5000, {}, 10 + i);
  auto items = itemsOf(folder);
  ado::Recordset rs = items->ViewAll(com::now(), 5);
  EXPECT_EQ(items->Count(), 5);
  EXPECT_TRUE(rs.Eof());
  EXPECT_EQ(headlines(rs), (QStringList{"n0", "n2", "n4", "n5", "n6"}));

  // A second list without building leaves the held items and stands on its first row.
  item(QStringLiteral("expired today"), 5000, today(), 1);
  item(QStringLiteral("expires tomorrow"), 5000, today().addDays(1), 1);
  // Read back from the table because the comparison below needs the stamp exactly as stored.
  const QDateTime moment =
      com::toDate(servertest::scalar(cs(), QStringLiteral("SELECT Modified FROM TOVNews WHERE Headline = 'n2'")));
  ado::Recordset newest = items->ViewAll(com::now(), 2, false);
  EXPECT_EQ(items->Count(), 5);
  EXPECT_EQ(newest.value(QStringLiteral("Headline")).toString(), QStringLiteral("expires tomorrow"));
  EXPECT_EQ(headlines(newest), (QStringList{"expires tomorrow", "n0"}));
  // n2 was modified exactly at the moment.
  EXPECT_EQ(headlines(items->ViewAll(moment, 0, false)), (QStringList{"n4", "n5", "n6"}));
  // QDate has no year 0, so this moment is invalid and is refused before the query is built.
  EXPECT_THROW(items->ViewAll(QDateTime(QDate(0, 1, 1), QTime(0, 0)), 5), com::Error);
  EXPECT_EQ(items->Count(), 5) << "a refused list changes nothing";
}

TEST_P(NewsClient, SearchMatchesTextsLiterallyAndDatesOfTheSessionsLanguageInEveryLanguage) {
  const std::int32_t quoted = item(QStringLiteral("O'Brien's news"), 0);
  item(QStringLiteral("100% sure"), 5000);
  item(QStringLiteral("1000 sure"), 5000);
  item(QStringLiteral("ÆRØ ÕHTU"), 10000);
  const std::int32_t dated = item(QStringLiteral("spring"), 5000);
  // Moves both stamps to 3 April 2018, one at the very start of the day and one at 17:05, since
  // item() stamps everything close to now.
  servertest::scalar(cs(), QStringLiteral("UPDATE TOVNews SET Created = ?, Modified = ? WHERE SeqNumber = ?"),
                     {QDateTime(QDate(2018, 4, 3), QTime(0, 0)), QDateTime(QDate(2018, 4, 3), QTime(17, 5)), dated});
  item(QStringLiteral("expired"), 5000, today());
  auto items = itemsOf(folder);
  items->ViewAll(com::now(), 0);
  const int held = items->Count();
  // As wildcards, "0%" would also find "1000 sure" and "_%" would find every current item.
  // "03-04-2018" is 3 April with language 0 but 4 March with 5000, where the month comes first. In
  // "3.4.18" the year 18 is below 30 and becomes 2018. Year 0 gives no date, so only the text
  // tests remain.
  const struct {
    std::int16_t language;
    QString text;
    QStringList found;
  } cases[] = {
      {5000, QStringLiteral("o'brien"), {"O'Brien's news"}},
      {5000, QStringLiteral("0%"), {"100% sure"}},
      {5000, QStringLiteral("ærø õhtu"), {"ÆRØ ÕHTU"}},
      {5000, QStringLiteral("_%"), {}},
      {5000, QStringLiteral("expired"), {}},
      {0, QStringLiteral("03-04-2018"), {"spring"}},
      {0, QStringLiteral("3.4.18"), {"spring"}},
      {5000, QStringLiteral("04/03/2018"), {"spring"}},
      {5000, QStringLiteral("03-04-2018"), {}},
      {0, QStringLiteral("00-01-0000"), {}},
  };
  for (const auto& c : cases) {
    app->setLanguageId(c.language);
    EXPECT_EQ(headlines(items->Search(c.text)), c.found) << c.text.toStdString();
  }
  EXPECT_EQ(items->Count(), held) << "the search holds nothing";
  // The value is read without a move, which relies on Search leaving the rows on the first one.
  EXPECT_EQ(app->Search(QStringLiteral("brien"), QString(), false).value(QStringLiteral("SeqNumber")).toInt(), quoted);
}

TEST_P(NewsClient, ReadMarksAreOnePerUserAndTheListShowsTheUsersReadDate) {
  auto items = itemsOf(folder);
  auto news = items->add(QStringLiteral("Read me"));
  news->Save();
  auto otherNews = items->add(QStringLiteral("Not mine"));
  // The language is taken at Save, not at add: this item was made before the switch and is still
  // stored with 0.
  app->setLanguageId(0);
  otherNews->Save();
  app->setLanguageId(5000);
  EXPECT_FALSE(news->ReadByUser());
  EXPECT_NO_THROW(news->MarkAsUnread());
  news->MarkAsRead();
  // Backdating the mark makes the second MarkAsRead visible: there is still one row, but its date
  // is renewed.
  servertest::scalar(cs(), QStringLiteral("UPDATE TOVNewsUser SET ReadDate = ?"), {QDateTime(QDate(2020, 1, 1), QTime(9, 0))});
  news->MarkAsRead();
  EXPECT_EQ(servertest::count(cs(), QStringLiteral("TOVNewsUser")), 1);
  EXPECT_GT(servertest::scalar(cs(), QStringLiteral("SELECT ReadDate FROM TOVNewsUser")).toDateTime().date().year(), 2020);
  EXPECT_TRUE(news->ReadByUser());

  ASSERT_TRUE(items->View(app.get()));
  ASSERT_EQ(items->Count(), 1) << "only the session's language";
  EXPECT_EQ(items->find(news->SeqNumber())->ReadDate().date(), QDate::currentDate());
  // The held item got its read date from the view's rows; findObject returns an item without one,
  // though with its folder's name.
  auto found = items->findObject(news->SeqNumber());
  EXPECT_LT(found->ReadDate().date().year(), 1900) << "a found item has no read date";
  EXPECT_EQ(found->bag().text(QStringLiteral("FolderName")), QStringLiteral("Company"));
  news->MarkAsUnread();
  // The mark was removed through another object, so this answer has to come from the server.
  EXPECT_FALSE(found->ReadByUser());

  // SetUp adds no view 9, so there is no query to run, and View has emptied the collection by
  // then.
  app->setCurrentView(9);
  EXPECT_FALSE(items->View(app.get()));
  EXPECT_EQ(items->Count(), 0);
}

TEST_P(NewsClient, SavingNeedsAHeadlineAndStoresTheSessionsLanguage) {
  auto items = itemsOf(folder);
  auto empty = items->add();
  try {
    empty->Save();
    FAIL() << "an item without a headline was saved";
  } catch (const com::Error& e) {
    EXPECT_EQ(e.number(), com::vbObjectError + 1002);
    EXPECT_EQ(e.description(), QStringLiteral("Invalid value"));
  }
  EXPECT_EQ(servertest::count(cs(), QStringLiteral("TOVNews")), 0);

  app->setLanguageId(15000);
  auto news = items->add(QStringLiteral("Nouvelles"));
  // The bag claims 5000 while the session has 15000; the stored row must follow the session.
  news->bag().setValue(QStringLiteral("TOVLanguage"), 5000);
  news->Save();
  EXPECT_EQ(servertest::scalar(cs(), QStringLiteral("SELECT TOVLanguage FROM TOVNews WHERE SeqNumber = ?"),
                               {news->SeqNumber()})
                .toInt(),
            15000);
  EXPECT_EQ(news->CreatedBy(), QStringLiteral("tu: Test User"));
  EXPECT_EQ(news->ToString(), QStringLiteral("Nouvelles"));
  EXPECT_EQ(app->GetNumberOfNews(), 1);
  app->setLanguageId(5000);
  EXPECT_EQ(app->GetNumberOfNews(), 0);

  // An unsaved item still yields one row, whose last column is the FolderName that the policy adds
  // to the table's schema.
  auto blank = items->add(QStringLiteral("x"))->GetRecordset();
  EXPECT_EQ(blank.RecordCount(), 1);
  EXPECT_EQ(blank.Fields().Item(blank.Fields().Count() - 1).Name(), QStringLiteral("FolderName"));
  // The session is back at 5000 here, so deleting does not depend on the item's language.
  news->Delete();
  EXPECT_EQ(servertest::count(cs(), QStringLiteral("TOVNews")), 0);
}

// TEST_P bodies run only when instantiated, here for the engines.
SORVANI_INSTANTIATE_ENGINES(NewsClient);

}  // namespace
