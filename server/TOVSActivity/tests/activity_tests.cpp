// The activity server on both engines: the marked days of calendar pages (February with and
// without a 29th, a page ending in January), the lists of one day, and the start page's counts;
// a document only from a folder the user may read.
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <memory>

#include "platform/com/error.h"
#include "platform/testing/fixtures.h"
#include "server/TOVSActivity/application.h"
#include "server/TOVSActivity/daylist.h"
#include "server/common/template/testing/clientobjects.h"
#include "server/common/template/testing/datafixture.h"

namespace {

using TOVSActivity::DayList;

// Checks the date rules and the trace file without a database, and the Application's queries
// against a newly created one. SetUp makes the database, a user, a group that lets this user read,
// and the client object o_; a test then adds its own persons, actions and documents and compares
// the marked days or the lists. Expected offsets count from the page's first day, which is 0.
// Dates are fixed, except where a rule depends on today's year.
QDateTime at(int y, int m, int d, int h = 0, int min = 0) { return QDateTime(QDate(y, m, d), QTime(h, min)); }

// The page of a month view: from the first day shown to that day plus the days shown (42).
struct Page {
  // With 42 days shown, at offsets 0 to 41, the end is offset 42; GetMonthActivities counts it in.
  QDateTime start, end;
};
Page pageFrom(int y, int m, int d) { return {at(y, m, d), at(y, m, d).addDays(42)}; }

TEST(DayLists, ShownMonthAndYearOfAPage) {
  EXPECT_EQ(TOVSActivity::shownMonth(at(2024, 3, 11)), 2);
  EXPECT_EQ(TOVSActivity::shownMonth(at(2024, 1, 8)), 12);
  EXPECT_EQ(TOVSActivity::shownYear(at(2023, 12, 27)), 2024);
  EXPECT_EQ(TOVSActivity::dayOfMonth(2023, 2, 29), QDate(2023, 3, 1));
  EXPECT_EQ(TOVSActivity::dayOfMonth(2024, 2, 29), QDate(2024, 2, 29));
  EXPECT_EQ(TOVSActivity::joinDayLists({{}, {-1}, {}, {}}), DayList{-1});
  // 4 and 2 come from the first list; the second adds only 9, the last only 1.
  EXPECT_EQ(TOVSActivity::joinDayLists({{4, 2}, {2, 9, 4}, {}, {9, 1}}), (DayList{4, 2, 9, 1}));
}

TEST(Traces, AppendToABareFileNameInTheFolderOfTraces) {
  fixture::TempDir dir;
  // The folder is looked up at each write, so the variable has to be set before the first one and
  // is removed at the end for the tests that follow.
  qputenv("SORVANI_TRACE_DIR", dir.path().toUtf8());
  TOVSActivity::Application server;
  server.DebugCreateFile(QStringLiteral("one"));
  server.DebugCreateFile(QStringLiteral("two"));
  QFile trace(dir.file(QStringLiteral("jxdump.log")));
  ASSERT_TRUE(trace.open(QIODevice::ReadOnly));
  EXPECT_EQ(trace.readAll(), QByteArray("one\ntwo\n"));
  // The backslash is refused on every platform, also where it is an ordinary character in a file
  // name.
  for (const QString& name : {QStringLiteral("../escape.log"), QStringLiteral("/tmp/x.log"), QStringLiteral("a\\b"),
                              QStringLiteral("."), QString()})
    EXPECT_THROW(server.DebugCreateFile(QStringLiteral("x"), name), com::Error) << name.toStdString();
  // A link in the folder that leads out of it is not followed.
  fixture::TempDir elsewhere;
  const QString outside = elsewhere.file(QStringLiteral("settings.ini"));
  // Creates the empty target. Its size of 0 at the end shows that the refusal came before any
  // writing.
  QFile(outside).open(QIODevice::WriteOnly);
  ASSERT_TRUE(QFile::link(outside, dir.file(QStringLiteral("link.log"))));
  EXPECT_THROW(server.DebugCreateFile(QStringLiteral("x"), QStringLiteral("link.log")), com::Error);
  EXPECT_EQ(QFileInfo(outside).size(), 0);
  qunsetenv("SORVANI_TRACE_DIR");
}

class Activity : public fixture::EngineTest {
 protected:
  void SetUp() override {
    fixture::EngineTest::SetUp();
    // A skip in the base class ends only the base's SetUp, so this one has to stop by itself
    // before it touches a database.
    if (IsSkipped()) return;
    servertest::createDatabase(schema::Kind::Data, connectionString());
    me_ = person(QStringLiteral("me"), {}, {});
    // My group reads the valid documents of every folder unless a test says otherwise.
    readers_ = servertest::insert(connectionString(), QStringLiteral("TOVUserGroupFolder"), {{"Folder", 0}, {"Name", "Readers"}});
    servertest::insert(connectionString(), QStringLiteral("TOVUserGroupUser"), {{"Folder", readers_}, {"TOVUser", me_}});
    // Documents go into folder 1 by default, and no test gives that folder a right of its own:
    // this right on folder 0 is what makes them readable.
    readLevel(0, 1);
    o_ = std::make_unique<servertest::Object>(connectionString(), 76);
    o_->with("CurrentUser", me_).with("SQLServer", isServer()).with("HideBirthdays", false).with("HideAnniversaries", false);
  }

  // Each person gets a password, so that a null PassWord in a list proves the blanking and not
  // merely an empty column. A date given as {} is stored as null and marks no day.
  int person(const QString& id, const QVariant& birth, const QVariant& hire, bool employee = true) {
    return servertest::insert(connectionString(), QStringLiteral("TOVUser"),
                              {{"Id", id}, {"Name", id}, {"BirthDate", birth}, {"HireDate", hire},
                               {"EmployeeOrNot", employee}, {"PassWord", QStringLiteral("$argon2id$secret")}});
  }
  void action(const QDateTime& when, int responsible) {
    servertest::insert(connectionString(), QStringLiteral("TOVDocumentAction"),
                       {{"Action", QStringLiteral("Check")}, {"ActionDate", when}, {"ActionResp", responsible}});
  }
  // The right is the group's, not the user's: Folder holds the group and ObjectNo the folder of
  // documents.
  void readLevel(int folder, int level) {
    servertest::insert(connectionString(), QStringLiteral("TOVUserRights"),
                       {{"Folder", readers_}, {"ModuleNo", 21}, {"ObjectNo", folder}, {"RightsType", level}});
  }
  int document(const QString& id, int stage, const QDateTime& validFrom, int type = 0, int parent = 0, int folder = 1) {
    const int seq = servertest::insert(connectionString(), QStringLiteral("TOVDocument"),
                                       {{"Id", id}, {"Name", id}, {"Stage", stage}, {"ValidFrom", validFrom},
                                        {"DocumentType", type}, {"Folder", folder}, {"Parent", parent}});
    // A document without a parent becomes its own, which can only be done once the insert has
    // given its number. Otherwise these documents would share Parent 0 and be grouped together by
    // date.
    if (parent == 0)
      servertest::scalar(connectionString(), QStringLiteral("UPDATE TOVDocument SET Parent = SeqNumber WHERE SeqNumber = ?"),
                         {seq});
    return seq;
  }
  DayList marked(const Page& p) { return server_.GetMonthActivities(o_.get(), p.start, p.end); }

  TOVSActivity::Application server_;
  std::unique_ptr<servertest::Object> o_;
  int me_ = 0, readers_ = 0;
};

TEST_P(Activity, ABirthdayOnThe29thOfFebruaryInALeapYearAndAfterIt) {
  person(QStringLiteral("leap"), at(1988, 2, 29), {});
  // From 29 January, 29 February is 31 days on. In 2023 the page starts on 30 January and the day
  // runs on to 1 March, 30 days on.
  EXPECT_EQ(marked({at(2024, 1, 29), at(2024, 3, 11)}), DayList{31});
  EXPECT_EQ(marked({at(2023, 1, 30), at(2023, 3, 13)}), DayList{30});  // 1 March 2023
}

TEST_P(Activity, ADayIsMarkedOnceAtThePlaceOfItsFirstList) {
  const Page feb = {at(2024, 1, 29), at(2024, 3, 11)};
  person(QStringLiteral("ten"), at(1970, 2, 10), {});
  person(QStringLiteral("three"), at(1980, 2, 3), {});
  action(at(2024, 2, 10, 14, 30), me_);
  action(feb.end, me_);  // the page's last moment is on it
  action(at(2024, 2, 12), person(QStringLiteral("other"), {}, {}));
  document(QStringLiteral("valid"), 2, at(2024, 2, 5, 8));
  document(QStringLiteral("draft"), 1, at(2024, 2, 6));
  // The actions give 12 (10 February) and 42 (11 March). The birthdays add 5 and repeat 12, which
  // is dropped, and the document adds 7. Offsets 14 and 8 are missing because that action is
  // another user's and that document is a draft.
  EXPECT_EQ(marked(feb), (DayList{12, 42, 5, 7}));

  o_->with("HideBirthdays", true);
  // Without birthdays 5 goes, but 12 stays because the action marks it too.
  EXPECT_EQ(marked(feb), (DayList{12, 42, 7}));
}

TEST_P(Activity, AnniversariesOfCurrentEmployeesHiredBeforeThisYear) {
  // Taken from the clock so that the new hire is new in whatever year the test runs.
  const int thisYear = QDate::currentDate().year();
  person(QStringLiteral("old hand"), {}, at(2010, 2, 15));
  person(QStringLiteral("new hire"), {}, at(thisYear, 2, 20));
  person(QStringLiteral("gone"), {}, at(2011, 2, 20), false);
  const Page feb = {at(2024, 1, 29), at(2024, 3, 11)};
  // 15 February is offset 17. Offset 22, 20 February, is absent: one person of that day was hired
  // this year and the other is no longer an employee.
  EXPECT_EQ(marked(feb), DayList{17});
  o_->with("HideAnniversaries", true);
  EXPECT_EQ(marked(feb), DayList{-1});
  // The list of the day names everyone of that month and day, and never a password.
  ado::Recordset day = server_.GetWorkAnniversaries(o_.get(), at(2024, 2, 20));
  // Both persons of 20 February are listed although neither marked the page, and although
  // HideAnniversaries is still on.
  EXPECT_EQ(day.RecordCount(), 2);
  for (day.MoveFirst(); !day.Eof(); day.MoveNext()) EXPECT_TRUE(day.value(QStringLiteral("PassWord")).isNull());
}

TEST_P(Activity, APageEndingInJanuaryShowsDecember) {
  person(QStringLiteral("xmas"), at(1975, 12, 25), {});
  // The end in January gives month 12 and the start plus 15 days, 12 December, gives 2023. From 27
  // November to 25 December is 28 days.
  EXPECT_EQ(marked({at(2023, 11, 27), at(2024, 1, 8)}), DayList{28});
}

TEST_P(Activity, NothingOnThePageGivesTheEmptyList) {
  person(QStringLiteral("march"), at(1975, 3, 1), {});
  // This page runs to 8 July and so shows June; a birthday in March is not on it.
  EXPECT_EQ(marked(pageFrom(2024, 5, 27)), DayList{-1});
}

TEST_P(Activity, TheListsOfOneDay) {
  const int born = person(QStringLiteral("born"), at(1990, 6, 3), {});
  action(at(2024, 6, 3, 9), me_);
  action(at(2024, 6, 3, 10), me_);
  document(QStringLiteral("due"), 2, at(2024, 6, 3, 9));
  document(QStringLiteral("later"), 2, at(2024, 6, 3, 10));

  ado::Recordset birthdays = server_.GetBirthDays(o_.get(), at(2024, 6, 3));
  // Born in 1990 and found for 2024, since only month and day count. The user from SetUp has no
  // birth date and stays out.
  ASSERT_EQ(birthdays.RecordCount(), 1);
  EXPECT_EQ(birthdays.value(QStringLiteral("SeqNumber")).toInt(), born);
  EXPECT_TRUE(birthdays.value(QStringLiteral("PassWord")).isNull());
  // The day's actions and documents are those of that very moment.
  EXPECT_EQ(server_.GetActions(o_.get(), at(2024, 6, 3, 9)).RecordCount(), 1);
  ado::Recordset documents = server_.GetDocuments(o_.get(), at(2024, 6, 3, 9));
  ASSERT_EQ(documents.RecordCount(), 1);
  EXPECT_EQ(documents.value(QStringLiteral("Id")).toString(), QStringLiteral("due"));
}

// A document in a folder that the user may not read marks no day and is not in the day's list,
// whatever user the caller's object names; an administrator sees it.
TEST_P(Activity, ADocumentInAFolderTheUserMayNotReadIsNeitherMarkedNorListed) {
  // A right on folder 2 itself takes the place of the general one from SetUp, so the group reads
  // everything but this folder.
  readLevel(2, 0);
  document(QStringLiteral("open"), 2, at(2024, 6, 3, 9));
  document(QStringLiteral("closed"), 2, at(2024, 6, 3, 9), 0, 0, 2);
  // Alone on its day, so offset 14 appears only if a closed folder is let through. The closed
  // document above shares its moment with the open one and can be told apart only in the list.
  document(QStringLiteral("closed too"), 2, at(2024, 6, 10, 9), 0, 0, 2);
  const Page june = pageFrom(2024, 5, 27);
  const auto ids = [&](QObject* o) {
    QStringList found;
    for (ado::Recordset rs = server_.GetDocuments(o, at(2024, 6, 3, 9)); !rs.Eof(); rs.MoveNext())
      found << rs.value(QStringLiteral("Id")).toString();
    return found;
  };
  EXPECT_EQ(marked(june), DayList{7});
  EXPECT_EQ(ids(o_.get()), QStringList{QStringLiteral("open")});

  // My session's object that names the administrator is still mine.
  com::Session session;
  servertest::logOn(session, connectionString(), me_, QStringLiteral("me"), QStringLiteral("me"));
  servertest::SessionObject mine(session, connectionString(), 76);
  // With a session the user logged on above counts and CurrentUser does not. If it did, offset 14
  // would show as well, because user 1 reads all folders.
  mine.with("CurrentUser", 1).with("HideBirthdays", true).with("HideAnniversaries", true);
  EXPECT_EQ(server_.GetMonthActivities(&mine, june.start, june.end), DayList{7});
  EXPECT_EQ(ids(&mine), QStringList{QStringLiteral("open")});

  // A user without a group reads nothing; the administrator every folder.
  o_->with("CurrentUser", person(QStringLiteral("loner"), {}, {}));
  EXPECT_EQ(marked(june), DayList{-1});
  EXPECT_TRUE(ids(o_.get()).isEmpty());
  // This object has no session, so here CurrentUser does decide who is acting.
  o_->with("CurrentUser", 1);
  EXPECT_EQ(marked(june), (DayList{7, 14}));
  QStringList all = ids(o_.get());
  // GetDocuments sets no order, so the names are sorted before they are compared.
  all.sort();
  EXPECT_EQ(all, (QStringList{QStringLiteral("closed"), QStringLiteral("open")}));
}

TEST_P(Activity, TheStartPageCounts) {
  document(QStringLiteral("form"), 2, at(2020, 1, 1), 1);
  // The form is valid but of the other type, so it counts as a registration and not as a document.
  EXPECT_EQ(server_.GetNumberOfDocuments(o_.get()), 0);
  EXPECT_EQ(server_.GetNumberOfRegistrations(o_.get()), 1);
  document(QStringLiteral("doc"), 2, at(2020, 1, 1), 0);
  // Approved, but valid only from 2999: the stage alone does not make a document count.
  document(QStringLiteral("not yet"), 2, at(2999, 1, 1), 0);
  EXPECT_EQ(server_.GetNumberOfDocuments(o_.get()), 1);

  for (const QString& headline : {QStringLiteral("uno"), QStringLiteral("dos")})
    servertest::insert(connectionString(), QStringLiteral("TOVNews"), {{"Headline", headline}, {"TOVLanguage", 25000}});
  o_->with("LanguageId", 25000);
  EXPECT_EQ(server_.GetNumberOfNews(o_.get()), 2);
  // Compared with the table's own count, so the test does not depend on how many users a new
  // database starts with.
  EXPECT_EQ(server_.GetNumberOfUsers(o_.get()),
            servertest::count(connectionString(), QStringLiteral("TOVUser")));
}

// Parameterized tests run only through an instantiation like this one; the DayLists and Traces
// tests are plain ones and do not need it.
SORVANI_INSTANTIATE_ENGINES(Activity);

}  // namespace
