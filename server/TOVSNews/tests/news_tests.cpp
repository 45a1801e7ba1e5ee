// The news server on both engines: the unread count by expiry, language, read mark and bAll; the
// read marks; the lists with their user parameter first; a folder delete with its items' marks;
// the language a save gives an item; and the typed list of the news client.
#include <gtest/gtest.h>

#include "server/TOVSNews/classes.h"
#include "server/common/template/testing/clientobjects.h"
#include "server/common/template/testing/datatest.h"

namespace {

using servertest::Object;

// Runs the news classes against a real database on each engine. The fixture inserts folders and
// items directly into the tables, the tests then call the server classes with a client object that
// carries the user, the language and the item or folder number, and the results are checked
// through the returned recordsets or by counting rows.
constexpr int kUser = 7;
// The language of items and client objects unless a test says otherwise; 0 serves as the other
// language.
constexpr int kEnglish = 5000;

class NewsServer : public servertest::DataTest {
 protected:
  std::int32_t folder(const QString& name) {
    return servertest::insert(cs(), "TOVNewsFolder", {{"Folder", 0}, {"Name", name}});
  }
  // By default an item never expires (Null) and has a fixed Modified, so a test names only the
  // values it depends on.
  std::int32_t item(std::int32_t f, const QString& headline, const QVariant& expires = com::Null(),
                    int language = kEnglish, const QDateTime& modified = QDateTime(QDate(2024, 1, 1), QTime(8, 0))) {
    return servertest::insert(cs(), "TOVNews",
                              {{"Folder", f},
                               {"Headline", headline},
                               {"Expires", expires},
                               {"TOVLanguage", language},
                               {"Modified", modified},
                               {"Priority", 1}});
  }
  // The client's object for an item or a folder, of user kUser in a language.
  std::unique_ptr<Object> object(std::int32_t seq, int language = kEnglish) {
    auto o = std::make_unique<Object>(cs(), 33);
    o->with("SeqNumber", seq).with("CurrentUser", kUser).with("LanguageId", language).with("SQLServer", false);
    return o;
  }
  // Keeps the order of the rows, so a comparison with the result checks the sorting as well as the
  // selection. An empty list returns before MoveFirst, which needs a row to move to.
  static QStringList headlines(ado::Recordset rs) {
    QStringList out;
    if (rs.RecordCount() == 0) return out;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) out << rs.value("Headline").toString();
    return out;
  }
};

// Goes through 4 expiries, 2 languages, read or unread, and bAll on or off: 32 combinations, each
// with one item.
TEST_P(NewsServer, UnreadCountByExpiryLanguageReadMarkAndAll) {
  const QDateTime today(QDate::currentDate(), QTime(0, 0));
  struct Expiry {
    const char* name;
    QVariant value;
    bool current;
  };
  // The limit is today 00:00 and the comparison is strict, so an item that expires exactly then is
  // no longer current, while one without an expiry stays current.
  const std::vector<Expiry> expiries{{"yesterday", today.addDays(-1).addSecs(12 * 3600), false},
                                     {"today", today, false},
                                     {"tomorrow", today.addDays(1), true},
                                     {"never", com::Null(), true}};
  TOVSNews::Folder folders;
  TOVSNews::NewsItem items;
  int n = 0;
  for (const Expiry& e : expiries)
    for (int language : {kEnglish, 0})
      for (bool read : {false, true})
        for (bool all : {false, true}) {
          // A new folder for each combination keeps the count at 0 or 1, whatever the earlier
          // rounds left behind.
          const std::int32_t f = folder(QStringLiteral("F%1").arg(++n));
          const std::int32_t i = item(f, "news", e.value, language);
          if (read) items.MarkAsRead(object(i).get());
          // The conditional operator binds last, so the whole condition picks 1 or 0. An unread
          // English item of yesterday gives 1 with bAll and 0 without; a read one gives 0 either
          // way.
          const int expected = language == kEnglish && !read && (all || e.current) ? 1 : 0;
          EXPECT_EQ(folders.GetNumberOfUnreadNews(object(f).get(), all), expected)
              << e.name << " language " << language << (read ? " read" : " unread") << (all ? " all" : "");
        }
}

TEST_P(NewsServer, ReadMarksStayOneAndGoWithTheirItemOrFolder) {
  const std::int32_t f = folder("F");
  const std::int32_t a = item(f, "a");
  TOVSNews::NewsItem items;
  auto o = object(a);
  EXPECT_FALSE(items.ReadByUser(o.get()));
  items.MarkAsRead(o.get());
  // Marking twice must still leave one row, as the count below checks.
  items.MarkAsRead(o.get());
  EXPECT_TRUE(items.ReadByUser(o.get()));
  EXPECT_EQ(servertest::count(cs(), "TOVNewsUser", "TOVNews = ?", {a}), 1);
  items.MarkAsUnRead(o.get());
  // The second call finds no mark to remove and must pass quietly.
  items.MarkAsUnRead(o.get());
  EXPECT_FALSE(items.ReadByUser(o.get()));

  const std::int32_t b = item(f, "b");
  items.MarkAsRead(object(a).get());
  items.MarkAsRead(object(b).get());
  // Three marks exist from here on, for a, b and this item. Deleting a leaves two, and deleting
  // folder F takes b with its mark, so one remains.
  const std::int32_t other = item(folder("Other"), "c");
  items.MarkAsRead(object(other).get());
  items.Delete(object(a).get(), cs());
  EXPECT_EQ(servertest::count(cs(), "TOVNewsUser", "TOVNews = ?", {a}), 0);
  TOVSNews::Folder folders;
  auto fo = object(f);
  // The last check counts log rows, so the folder is deleted with logging turned on.
  fo->with("LogOperations", true);
  folders.Delete(fo.get(), cs(), 27);
  EXPECT_EQ(servertest::count(cs(), "TOVNews", "Folder = ?", {f}), 0);
  EXPECT_EQ(servertest::count(cs(), "TOVNewsUser"), 1) << "only the mark of the other folder's item stays";
  EXPECT_EQ(servertest::logRows(cs(), 2), 1);
}

TEST_P(NewsServer, TheListTakesTheUserBeforeTheFolder) {
  const std::int32_t f = folder("F");
  const std::int32_t a = item(f, "a");
  item(f, "b");
  TOVSNews::NewsItem items;
  items.MarkAsRead(object(a).get());
  TOVSNews::NewsItems lists;
  // Both items come back whether read or not; only a, which the user has read, has a ReadDate.
  ado::Recordset rs = lists.View(f, "View_News", cs(), kUser);
  ASSERT_EQ(rs.RecordCount(), 2);
  int marked = 0;
  for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) marked += rs.value("ReadDate").isNull() ? 0 : 1;
  EXPECT_EQ(marked, 1);
  EXPECT_EQ(rs.Fields().Item(0).Name(), "ReadDate");
  // Without a user only Number is sent: a list with that one parameter.
  servertest::addQuery("View_TestNews", "SELECT * FROM TOVNews WHERE Folder = :Number");
  EXPECT_EQ(lists.View(f, "View_TestNews", cs()).RecordCount(), 2);
  // The query is looked up by its name, so a name with SQL appended must raise an error.
  EXPECT_THROW(lists.View(f, "View_News; DROP TABLE TOVNews", cs(), kUser), com::Error);
}

TEST_P(NewsServer, ASaveGivesTheItemTheEditorsLanguage) {
  const std::int32_t f = folder("F");
  // The item starts in language 0 while the object that saves it carries 5000, so the check on
  // TOVLanguage can only pass if the save changed it.
  const std::int32_t a = item(f, "a", com::Null(), 0);
  auto o = object(a, kEnglish);
  // The object takes over the stored row first, so that the headline is the only value the test
  // edits.
  o->load(servertest::rowOf(cs(), "SELECT * FROM TOVNews WHERE SeqNumber = ?", {a}));
  o->bag().set("Headline", "renamed");
  TOVSNews::NewsItem items;
  items.Save(o.get(), 0, "ann", "Ann");
  EXPECT_EQ(servertest::scalar(cs(), "SELECT TOVLanguage FROM TOVNews WHERE SeqNumber = ?", {a}).toInt(), kEnglish);
  TOVSNews::Application app;
  Object danish(cs(), 50);
  danish.with("LanguageId", 0);
  // The shipped database may hold news of its own: every item of the language, none other.
  EXPECT_EQ(app.GetAllNews(&danish).RecordCount(), servertest::count(cs(), "TOVNews", "TOVLanguage = 0"));
  ado::Recordset english = app.GetAllNews(object(0).get());
  EXPECT_EQ(english.RecordCount(), servertest::count(cs(), "TOVNews", "TOVLanguage = ?", {kEnglish}));
  EXPECT_TRUE(english.Find("Headline = 'renamed'"));
}

TEST_P(NewsServer, TheClientsListIsAStructuredQuery) {
  using server::Condition;
  using server::Op;
  const std::int32_t f = folder("F");
  const QDateTime now = QDateTime::currentDateTime();
  item(f, "old", com::Null(), kEnglish, QDateTime(QDate(2020, 1, 1), QTime(0, 0)));
  item(f, "newer O'Brien", com::Null(), kEnglish, QDateTime(QDate(2022, 1, 1), QTime(0, 0)));
  item(f, "expired", now.addDays(-2), kEnglish, QDateTime(QDate(2023, 1, 1), QTime(0, 0)));
  item(f, "danish", com::Null(), 0, QDateTime(QDate(2023, 6, 1), QTime(0, 0)));
  // A valid date with an empty time gives midnight in Qt, the same limit as in the unread count.
  const auto current = Condition::any({Condition::test(u"Expires", Op::Greater, QDateTime(QDate::currentDate(), {})),
                                       Condition::test(u"Expires", Op::IsNull)});
  // Each call builds a new query, so the conditions and limits added in one check do not carry
  // over to the next.
  const auto list = [&] {
    return server::Query::shape(u"News")
        .where(Condition::test(u"Folder", Op::Equal, f))
        .where(current)
        .orderBy(u"Modified", true);
  };
  TOVSNews::NewsItems lists;
  // Newest first: danish (June 2023), newer O'Brien (2022), old (2020). The item called expired
  // would come second, but its Expires lies two days back.
  EXPECT_EQ(headlines(lists.ViewAll(list(), cs())), QStringList({"danish", "newer O'Brien", "old"}));
  // The language condition drops the danish item before the limit applies, so the one row is the
  // newest English item and not an empty list.
  EXPECT_EQ(headlines(lists.ViewAll(list().where(Condition::test(u"TOVLanguage", Op::Equal, kEnglish)).limit(1), cs())),
            QStringList({"newer O'Brien"}));
  EXPECT_EQ(headlines(lists.Search(
                list().where(Condition::test(u"Modified", Op::Less, QDateTime(QDate(2021, 1, 1), QTime(0, 0)))), cs())),
            QStringList({"old"}));
  const auto containing = [&](const QString& text) {
    return list().where(Condition::any(
        {Condition::test(u"Headline", Op::Contains, text), Condition::test(u"DescriptionText", Op::Contains, text)}));
  };
  // The text matches without regard to case, and its quote is an ordinary character.
  EXPECT_EQ(headlines(lists.Search(containing("o'brien"), cs())), QStringList({"newer O'Brien"}));
  // Taken literally, this text occurs in no headline; as SQL it would have let every item through.
  EXPECT_EQ(headlines(lists.Search(containing("' OR '1'='1"), cs())), QStringList());
  // Names that are no column of the list are refused (5), never run.
  EXPECT_EQ(servertest::codeOf([&] { lists.ViewAll(list().orderBy(u"Modified; DROP TABLE TOVNews"), cs()); }), 5);
  EXPECT_EQ(servertest::codeOf([&] { lists.ViewAll(server::Query::shape(u"TOVNews"), cs()); }), 5);
  // All four items are still there after the refused queries.
  EXPECT_EQ(servertest::count(cs(), "TOVNews", "Folder = ?", {f}), 4);
}

SORVANI_INSTANTIATE_ENGINES(NewsServer);

}  // namespace
