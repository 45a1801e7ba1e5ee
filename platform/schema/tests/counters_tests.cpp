// The change counters: every row added, changed or removed in a counted table moves its counter
// with the change (and a rolled-back change does not), on both engines; an upgrade brings
// counters and triggers to a database that has none.
#include "helpers.h"
#include "platform/ado/connection.h"
#include "platform/com/variant.h"
#include "platform/schema/database.h"

namespace {

using schema::Kind;

class Counters : public fixture::EngineTest {};

qint64 counter(const QString& cs, const char* name) {
  return ado::Connection(cs)
      .ExecuteScalar(QStringLiteral("SELECT Value FROM TOVChangeCounter WHERE Name = ?"), {QString::fromLatin1(name)})
      .toLongLong();
}

TEST_P(Counters, EachCountedChangeMovesItsCounterInItsTransaction) {
  const QString cs = connectionString();
  schema::createDatabase(Kind::Data, cs);
  for (const char* name : {"Folders", "Rights", "Users", "News", "Documents", "Records", "Views"})
    EXPECT_EQ(counter(cs, name), 0) << name;
  ado::Connection c(cs);
  c.Execute(QStringLiteral("INSERT INTO TOVDocumentFolder (Folder, Name, FolderType, Enabled, ShowInViewer) VALUES (0, 'A', 0, 0, 1)"));
  c.Execute(QStringLiteral("UPDATE TOVDocumentFolder SET Name = 'B' WHERE Name = 'A'"));
  EXPECT_EQ(counter(cs, "Folders"), 2);
  c.Execute(QStringLiteral("DELETE FROM TOVUserGroupUser WHERE TOVUser = 1"));
  EXPECT_EQ(counter(cs, "Rights"), 1);
  EXPECT_EQ(counter(cs, "Users"), 0) << "only the counted tables move a counter";
  // A change that is rolled back leaves its counter as it was.
  c.BeginTrans();
  c.Execute(QStringLiteral("UPDATE TOVUser SET Name = 'Other' WHERE SeqNumber = 1"));
  c.RollbackTrans();
  EXPECT_EQ(counter(cs, "Users"), 0);
  c.BeginTrans();
  c.Execute(QStringLiteral("UPDATE TOVUser SET Name = 'Other' WHERE SeqNumber = 1"));
  c.CommitTrans();
  EXPECT_EQ(counter(cs, "Users"), 1);
}

// A transaction of many changes moves each of its counters; on the server once, at its commit.
TEST_P(Counters, ATransactionOfManyChangesMovesItsCounter) {
  const QString cs = connectionString();
  schema::createDatabase(Kind::Data, cs);
  ado::Connection c(cs);
  c.Execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) INSERT INTO "
                           "TOVDocumentFolder (Folder, Name, FolderType, Enabled, ShowInViewer) SELECT 0, 'F' || i, 0, 0, 1 FROM n"));
  const qint64 inserted = counter(cs, "Folders");
  EXPECT_GE(inserted, 1);
  c.BeginTrans();
  c.Execute(QStringLiteral("UPDATE TOVDocumentFolder SET Name = Name || '+'"));
  c.Execute(QStringLiteral("DELETE FROM TOVDocumentFolder WHERE Name = 'F7+'"));
  EXPECT_EQ(counter(cs, "Folders"), inserted) << "another connection sees the move at the commit";
  c.CommitTrans();
  const qint64 changed = counter(cs, "Folders");
  EXPECT_GT(changed, inserted);
  if (c.isServer()) {
    EXPECT_EQ(inserted, 1);
    EXPECT_EQ(changed, 2);
  }
  // The next transaction moves it again.
  c.Execute(QStringLiteral("UPDATE TOVDocumentFolder SET Name = 'G' WHERE Name = 'F8+'"));
  EXPECT_GT(counter(cs, "Folders"), changed);
}

TEST_P(Counters, AnUpgradeGivesAnOlderDatabaseItsCountersAndTriggers) {
  const QString cs = connectionString();
  schema::createDatabase(Kind::Applications, cs);
  {
    adox::Catalog cat(cs);
    cat.dropTable(QStringLiteral("TOVChangeCounter"));
  }
  schema::upgradeDatabase(Kind::Applications, cs);
  EXPECT_EQ(counter(cs, "Settings"), 0);
  ado::Connection(cs).Execute(QStringLiteral("UPDATE TOVApplication SET NewsPerPage = 7"));
  EXPECT_EQ(counter(cs, "Settings"), 1);
  // Written again, the triggers count once each.
  schema::upgradeDatabase(Kind::Applications, cs);
  ado::Connection(cs).Execute(QStringLiteral("UPDATE TOVApplication SET NewsPerPage = 8"));
  EXPECT_EQ(counter(cs, "Settings"), 2);
}

SORVANI_INSTANTIATE_ENGINES(Counters);

}  // namespace
