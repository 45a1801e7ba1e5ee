// The upgrade steps on both engines: a data database of an older release brought up to this
// one (schema, fills, shipped rows, news, the favourite-folders key), a second run that changes
// nothing but the news, the release news themselves, and the stored queries with their date
// windows.
#include <gtest/gtest.h>

#include <QDateTime>

#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/adox/catalog.h"
#include "platform/com/error.h"
#include "platform/com/variant.h"
#include "platform/schema/check.h"
#include "platform/schema/database.h"
#include "platform/schema/namedquery.h"
#include "tools/upgrade/gupgrade.h"
#include "tools/upgrade/tests/installation.h"

namespace {

using schema::Kind;
using upgradetest::count;

// Runs the upgrade steps against a data database that SetUp creates from the current schema, for
// each engine the suite is instantiated with. The tests write rows straight to the tables, call
// the upgrade functions or stored queries, and read the result back as SQL counts, dumps or
// headline lists. An older database is got by taking the current one back, so the tests need no
// stored sample of it.
class Steps : public fixture::EngineTest {
 protected:
  void SetUp() override {
    fixture::EngineTest::SetUp();
    // A skip or fatal failure in the base SetUp returns from that function alone, so without this
    // check the database would still be created on an engine that is not ready.
    if (IsSkipped() || HasFatalFailure()) return;
    schema::createDatabase(Kind::Data, connectionString());
  }
  qint64 n(const QString& sql) { return count(connectionString(), sql); }
};

TEST_P(Steps, AnOlderDataDatabaseComesUpToThisReleaseAndASecondRunChangesOnlyTheNews) {
  const QString cs = connectionString();
  {
    ado::Connection c(cs);
    // Width 120 and Position 3 are set here so that the later count can show the upgrade kept them
    // while filling ShowInViewer.
    c.Execute(QStringLiteral("INSERT INTO TOVRegistrationField (Registration, Field, Width, Position) VALUES (40, 1, 120, 3)"));
    c.Execute(QStringLiteral("INSERT INTO TOVDocumentFolder (Folder, Name) VALUES (0, 'Old folder')"));
  }
  // The rows above go in first, so that they stand as older rows when the upgrade runs and its
  // fills have something to work on.
  upgradetest::takeBack(cs);
  const gUpgrade::StepResult r = gUpgrade::gprocUpgradeDataDatabase(cs);
  ASSERT_TRUE(r.ok) << r.problem.toStdString();

  const schema::CheckResult check = schema::checkDatabase(Kind::Data, cs);
  EXPECT_TRUE(check.sound()) << check.faults.join(u'\n').toStdString();
  // Exactly one row per name: 0 would mean the field was not added, 2 that it was added beside an
  // existing one.
  for (const QString& field : upgradetest::systemFieldNames())
    EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM TOVField WHERE Name = '%1'").arg(field)), 1) << field.toStdString();
  EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM TOVModules WHERE TOVApplication = 1 AND ModuleId = 70 AND ModuleCaption = 478")), 1);
  EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM TOVUserRights WHERE Folder = 1 AND FolderOrNot = 1 AND ObjectNo = 0 AND RightsType = 5 AND ModuleNo = 70")), 1);
  // The fills of older rows.
  EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM TOVField WHERE Modified IS NULL OR Created IS NULL OR ModifiedBy IS NULL OR CreatedBy IS NULL")), 0);
  // NULL is tested by itself because ShowAsCombo = 0 is not true for NULL in SQL, so an unfilled
  // row would slip through the second condition alone.
  EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM TOVField WHERE ShowAsCombo IS NULL OR ShowAsCombo = 0")), 0);
  EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM TOVViewField WHERE TOVUser IS NULL")), 0);
  // ShowInViewer is filled with 1 for folders but with 0 for registration fields, as the next
  // count shows.
  EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM TOVDocumentFolder WHERE Name = 'Old folder' AND ShowInViewer = 1 AND AllowGrouping = 0 AND AllowReorder = 0 AND AltColor = 0")), 1);
  EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM TOVRegistrationField WHERE Registration = 40 AND Width = 120 AND Position = 3 AND ShowInViewer = 0")), 1);
  EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM TOVNews WHERE TOVLanguage IS NULL")), 0);
  // Seven releases in two languages give 14 items, and the two Web Access items make 16. In LIKE
  // the underscore stands for exactly one character, so 8.2 to 8.8 match but a two-digit minor
  // release would not.
  EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM TOVNews WHERE Headline LIKE '%Sorvani Kerrin 8._' OR Headline LIKE '%Sorvani Web Access!'")), 16);
  // The favourite folder held twice is held once, under its key.
  EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM TOVMyFavoriteFolders")), 1);
  // A single remaining row does not prove that duplicates are barred from now on, so the key
  // itself is looked up in the catalogue.
  const adox::TableDef favourites = adox::Catalog(cs).tableOrThrow(QStringLiteral("TOVMyFavoriteFolders"));
  EXPECT_TRUE(std::any_of(favourites.indexes.begin(), favourites.indexes.end(), [](const adox::IndexDef& ix) { return ix.primaryKey; }));

  // The change counters move with the rows they count: the news' counter with the news alone.
  const QStringList moving = {QStringLiteral("TOVNews"), QStringLiteral("TOVSchemaVersion"),
                              QStringLiteral("TOVChangeCounter")};
  const QString before = upgradetest::dump(cs, moving);
  // Gives the counters as Name=Value in name order, so two snapshots compare directly. The News
  // counter is left out because a second run may move it.
  const auto counters = [&] {
    QStringList rows;
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT Name, Value FROM TOVChangeCounter WHERE Name <> 'News' ORDER BY Name"), ado::Connection(cs));
    for (; !rs.Eof(); rs.MoveNext()) rows << com::textOf(rs.value(0)) + u'=' + com::textOf(rs.value(1));
    return rows;
  };
  const QStringList countersBefore = counters();
  // SeqNumber is not among the columns, so items written anew under other numbers still compare
  // equal as long as their content is the same.
  const auto newsRows = [&] {
    QStringList rows;
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT Headline, Description, DescriptionText, Created, Modified, Expires, TOVLanguage, Priority, Folder FROM TOVNews ORDER BY Headline"),
            ado::Connection(cs));
    for (; !rs.Eof(); rs.MoveNext()) {
      QStringList cells;
      for (int i = 0; i < rs.Fields().Count(); ++i) cells << com::textOf(rs.value(i));
      rows << cells.join(u'|');
    }
    return rows;
  };
  const QStringList newsBefore = newsRows();
  // All three snapshots must be taken before this second run, or the comparisons below would hold
  // the new state against itself.
  ASSERT_TRUE(gUpgrade::gprocUpgradeDataDatabase(cs).ok);
  EXPECT_EQ(upgradetest::dump(cs, moving), before);
  EXPECT_EQ(newsRows(), newsBefore);
  EXPECT_EQ(counters(), countersBefore);
}

TEST_P(Steps, ReleaseNewsAreWrittenInOrderWithTheirLanguagesAndDates) {
  const QString cs = connectionString();
  ado::Connection c(cs);
  // Starts from an empty table, so that the rows and their order come from the calls below alone.
  c.Execute(QStringLiteral("DELETE FROM TOVNews"));
  for (auto release : {gUpgrade::gprocAddReleaseNews82, gUpgrade::gprocAddReleaseNews83, gUpgrade::gprocAddReleaseNews84,
                       gUpgrade::gprocAddReleaseNews85, gUpgrade::gprocAddReleaseNews86, gUpgrade::gprocAddReleaseNews87,
                       gUpgrade::gprocAddReleaseNews88})
    release(c, isServer());
  // Danish comes before English within a release. 8.2 gives four headlines, as each language adds
  // its Web Access item, and the six others give two each: 16 in all.
  QStringList expected;
  for (const char* r : {"8.2", "8.3", "8.4", "8.5", "8.6", "8.7", "8.8"}) {
    expected << QStringLiteral("Hvad er nyt i Sorvani Kerrin %1").arg(QLatin1String(r));
    if (QLatin1String(r) == QLatin1String("8.2")) expected << QStringLiteral("Velkommen til Sorvani Web Access!");
    expected << QStringLiteral("What\u2019s new in Sorvani Kerrin %1").arg(QLatin1String(r));
    if (QLatin1String(r) == QLatin1String("8.2")) expected << QStringLiteral("Welcome to Sorvani Web Access!");
  }
  EXPECT_EQ(gUpgrade::gfuncReleaseNewsHeadlines(), expected);

  ado::Recordset rs;
  rs.Open(QStringLiteral("SELECT Headline, TOVLanguage, Created, Modified, Expires, Description, DescriptionText, Folder, Priority, CreatedBy "
                         "FROM TOVNews ORDER BY SeqNumber"),
          c);
  QStringList headlines;
  for (; !rs.Eof(); rs.MoveNext()) {
    const QString headline = com::textOf(rs.value(0));
    headlines << headline;
    // The first letter is enough to tell the languages apart: What and Welcome against Hvad and
    // Velkommen.
    const bool english = headline.startsWith(u'W');
    EXPECT_EQ(rs.value(1).toInt(), english ? 5000 : 0) << headline.toStdString();
    const com::Variant created = rs.value(2);
    // The type is checked by itself because a date stored as text could also convert in toDateTime
    // and pass the comparisons below.
    EXPECT_EQ(created.metaType().id(), QMetaType::QDateTime) << headline.toStdString();
    EXPECT_EQ(created.toDateTime(), rs.value(3).toDateTime());
    EXPECT_EQ(rs.value(4).toDateTime(), created.toDateTime().addYears(1)) << headline.toStdString();
    EXPECT_TRUE(com::textOf(rs.value(5)).contains(QStringLiteral("<br />")));
    EXPECT_FALSE(com::textOf(rs.value(6)).contains(u'<')) << headline.toStdString();
    EXPECT_EQ(rs.value(7).toInt(), 0);
    EXPECT_EQ(rs.value(8).toInt(), 0);
    EXPECT_EQ(com::textOf(rs.value(9)), QStringLiteral("Admin: Admin"));
  }
  rs.Close();
  EXPECT_EQ(headlines, expected);
  // Read over a second connection, so the value is what the database holds for others and not just
  // what c sees.
  const QDateTime first = ado::Connection(cs)
                              .ExecuteScalar(QStringLiteral("SELECT Created FROM TOVNews WHERE Headline = 'Hvad er nyt i Sorvani Kerrin 8.2'"))
                              .toDateTime();
  EXPECT_EQ(first, QDateTime(QDate(2013, 10, 4), QTime(0, 0)));

  // An insert that fails leaves the item of that headline as it was.
  if (isServer()) {
    // PostgreSQL triggers call a function, so the refusal needs one. The $$ quoting lets 'refused'
    // keep its plain quotes.
    c.Execute(QStringLiteral("CREATE FUNCTION refuse_news() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'refused'; END $$ LANGUAGE plpgsql"));
    c.Execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON TOVNews FOR EACH ROW EXECUTE FUNCTION refuse_news()"));
  } else {
    // ABORT undoes just the failing statement in SQLite and keeps earlier changes of an open
    // transaction, so the old item survives only if the news function itself undoes what it did
    // before the insert.
    c.Execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON TOVNews BEGIN SELECT RAISE(ABORT, 'refused'); END"));
  }
  EXPECT_THROW(gUpgrade::gprocAddReleaseNews83(c, isServer()), com::Error);
  // An old item removed without its replacement would leave 15.
  EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM TOVNews")), 16);
  EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM TOVNews WHERE Headline = 'Hvad er nyt i Sorvani Kerrin 8.3'")), 1);
}

TEST_P(Steps, EveryStoredQueryOfTheDataDatabaseRuns) {
  const QString cs = connectionString();
  ado::Connection c(cs);
  int ran = 0;
  for (const schema::NamedQuery* q : schema::NamedQueries::instance().queries(QStringLiteral("data"))) {
    if (q->name.startsWith(QStringLiteral("Clear_"))) continue;  // commands that delete link rows
    // Every parameter gets 1, since the test asks whether a query runs and not what it returns.
    const std::vector<com::Variant> values(q->parameters.size(), com::Variant(1));
    // Caught per query, so that one failure is reported by name and the rest still run.
    try {
      schema::runNamedQuery(c, q->name, values).Close();
      ++ran;
    } catch (const com::Error& e) {
      ADD_FAILURE() << q->name.toStdString() << ": " << e.description().toStdString();
    }
  }
  // A lower bound lets queries be added freely, yet fails if the list comes back empty or short,
  // when the loop would otherwise pass without testing much.
  EXPECT_GE(ran, 52);
}

// The day windows of the queries that read the date: counted from the local midnight.
TEST_P(Steps, TheDateWindowsOfTheStoredQueries) {
  const QString cs = connectionString();
  ado::Connection c(cs);
  const QDateTime midnight(QDate::currentDate(), QTime(0, 0));
  const QDateTime now = QDateTime::currentDateTime();
  // Serves both tables: what is the text by which a row is recognised in the results, when its
  // OperationDate or ValidFrom.
  struct Row {
    const char* what;
    QDateTime when;
    int folder;
  };
  // The rows lie close to both sides of the limits: 729 and 731 days around two years, and 00:01
  // on the day before yesterday just short of yesterday.
  const Row logs[] = {
      {"729 days ago", now.addDays(-729), 2},  {"731 days ago", now.addDays(-731), 2}, {"today", now, 1},
      {"yesterday", now.addDays(-1), 1},       {"two days ago", midnight.addDays(-2).addSecs(60), 1},
      {"today, another folder", now, 2},
  };
  for (const Row& r : logs)
    c.Execute(QStringLiteral("INSERT INTO TOVLog (Folder, ObjectString, OperationDate) VALUES (?, ?, ?)"),
              {r.folder, QString::fromLatin1(r.what), r.when});
  const Row documents[] = {
      {"today 00:00", midnight, 9}, {"today 12:00", midnight.addSecs(12 * 3600), 9},
      {"tomorrow 00:00", midnight.addDays(1), 9}, {"tomorrow 12:00", midnight.addDays(1).addSecs(12 * 3600), 9},
  };
  // The rows differ only in name and ValidFrom, so the date alone decides which of them a query
  // returns.
  for (const Row& r : documents)
    c.Execute(QStringLiteral("INSERT INTO TOVDocument (Folder, Name, Parent, Stage, ValidFrom, DocumentType) VALUES (?, ?, 0, 2, ?, 0)"),
              {r.folder, QString::fromLatin1(r.what), r.when});

  // Sorts the result, so the expected lists below must be in sorted order too, whatever order the
  // query gives. The column is passed by name as logs and documents differ.
  const auto names = [&](const QString& query, const std::vector<com::Variant>& values, const QString& column) {
    QStringList out;
    ado::Recordset rs = schema::runNamedQuery(c, query, values);
    for (; !rs.Eof(); rs.MoveNext()) out << com::textOf(rs.value(column));
    rs.Close();
    out.sort();
    return out;
  };
  EXPECT_EQ(names(QStringLiteral("View_Log2Year"), {2}, QStringLiteral("ObjectString")),
            (QStringList{QStringLiteral("729 days ago"), QStringLiteral("today, another folder")}));
  // The oldest row of folder 2 is 731 days old, far from four years, so nothing may come back.
  EXPECT_EQ(names(QStringLiteral("View_Log4To5Year"), {2}, QStringLiteral("ObjectString")), QStringList());
  // Today's row in folder 2 stays out as well, so the result depends on more than the date.
  EXPECT_EQ(names(QStringLiteral("View_Notifications"), {}, QStringLiteral("ObjectString")),
            (QStringList{QStringLiteral("today"), QStringLiteral("yesterday")}));
  // The window leaves out its start and takes in its end: today 00:00 is missing while tomorrow
  // 00:00 is there.
  EXPECT_EQ(names(QStringLiteral("View_AllValidDoc1Day"), {1}, QStringLiteral("Name")),
            (QStringList{QStringLiteral("today 12:00"), QStringLiteral("tomorrow 00:00")}));
  // One more day brings in tomorrow 12:00, and the start stays excluded.
  EXPECT_EQ(names(QStringLiteral("View_AllValidDoc2Days"), {1}, QStringLiteral("Name")),
            (QStringList{QStringLiteral("today 12:00"), QStringLiteral("tomorrow 00:00"), QStringLiteral("tomorrow 12:00")}));
}

// TEST_P bodies run only once the suite is instantiated with parameters.
SORVANI_INSTANTIATE_ENGINES(Steps);

}  // namespace
