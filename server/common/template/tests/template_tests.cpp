// The server template's case table on both engines, run on a reference-data policy: the
// optimistic save and its write-back, the refusals 1005, 1006 and 1007, the log rows, the folder
// subtree walk, quotes in search texts, checked sort keys and list names, and rollbacks that
// reach the caller.
#include <gtest/gtest.h>

#include "platform/ado/errors.h"
#include "platform/com/error.h"
#include "platform/testing/fixtures.h"
#include "server/common/template/querysql.h"
#include "server/common/template/testing/clientobjects.h"
#include "server/common/template/testing/datatest.h"
#include "server/common/template/tests/requirementpolicy.h"

namespace {

using servertest::Object;
using templatetest::RequirementPolicy;

// The list name that the tests hand to View and Search; SetUp registers the query behind it.
const QString kList = QStringLiteral("View_TestRequirements");

// Runs the tests below once per engine. Rows are mostly put in by plain SQL, the template is
// called on them, and the tables are then read back by SQL, so a result does not rest on the
// template's own reading.
class Template : public servertest::DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    // A return from the base SetUp does not end this one, so the database is asked for again
    // before the query is added.
    if (!db().available()) return;
    // The tests on order rely on the ORDER BY: within one folder, rows come in the order they were
    // inserted. The LEFT JOIN keeps a requirement whose folder has no row, and :Number is the
    // folder parameter.
    servertest::addQuery(
        kList,
        QStringLiteral("SELECT TOVRequirement.*, TOVRequirementFolder.Name AS FolderName FROM TOVRequirement"
                       " LEFT JOIN TOVRequirementFolder ON TOVRequirement.Folder = TOVRequirementFolder.SeqNumber"
                       " WHERE TOVRequirement.Folder = :Number ORDER BY TOVRequirement.SeqNumber"));
  }
  // Returns the new record number, which the tests use as the parent of further folders; parent 0
  // means the top level. The row does not go through the server's Save, so it can be placed
  // without its checks.
  std::int32_t folder(const QString& name, std::int32_t parent) {
    return servertest::insert(cs(), "TOVRequirementFolder", {{"Folder", parent}, {"Name", name}});
  }
  // Without a name, the Id is the name too. The fixed Modified and ModifiedBy matter: the save
  // tests change the date behind the object's back, and the global search test counts on both
  // values.
  std::int32_t requirement(const QString& id, std::int32_t folderNumber, const QString& name = {}) {
    return servertest::insert(cs(), "TOVRequirement",
                              {{"Folder", folderNumber},
                               {"Id", id},
                               {"Name", name.isEmpty() ? id : name},
                               {"Modified", QDateTime(QDate(2023, 5, 1), QTime(8, 0))},
                               {"ModifiedBy", "x: X"}});
  }
  // The client object of a stored requirement, logging on.
  std::unique_ptr<Object> loaded(std::int32_t seq) {
    auto o = std::make_unique<Object>(cs(), 13);
    o->with("LogOperations", true).with("toString", "requirement");
    // The object keeps Modified as it was read here. Save later compares it with the stored row,
    // so a test must load before it changes the row to provoke a refusal.
    o->load(servertest::rowOf(cs(), "SELECT * FROM TOVRequirement WHERE SeqNumber = ?", {seq}));
    return o;
  }
  // A new requirement R1 "First" of folder f, logging on, not saved yet.
  void fillNew(Object& o, std::int32_t f) {
    o.with("LogOperations", true).with("toString", "R1");
    // FolderName is no column of TOVRequirement; it comes from the join in the list query.
    o.columns({"SeqNumber", "Folder", "Id", "Name", "Requirement", "Description", "Created", "CreatedBy", "Modified",
               "ModifiedBy", "FolderName"});
    o.bag().set("Folder", f);
    o.bag().set("Id", "R1");
    o.bag().set("Name", "First");
  }
  // An empty result returns before MoveFirst, which in ADO needs a current row. The order of the
  // list is the order of the recordset, so callers can compare sorting as well as content.
  QStringList ids(ado::Recordset rs) {
    QStringList out;
    if (rs.RecordCount() == 0) return out;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) out << rs.value(QStringLiteral("Id")).toString();
    return out;
  }

  // All four work with the same policy and therefore on the same requirement and folder tables.
  server::Entity<RequirementPolicy> entity;
  server::Collection<RequirementPolicy> collection;
  server::Folder<RequirementPolicy> folders;
  server::GlobalSearch<RequirementPolicy> search;
};

TEST_P(Template, NewObjectIsInsertedStampedWrittenBackAndLogged) {
  const std::int32_t f = folder("A", 0);
  Object o(cs(), 13);
  fillNew(o, f);
  o.bag().add("Size", 12, 0, /*userDefined=*/true);  // display-only: never written

  entity.Save(&o, 7, "ann", "Ann Example");

  // The object had no number before the save, so a positive one here shows that the key of the
  // inserted row was written back.
  const int seq = o.member("SeqNumber").toInt();
  ASSERT_GT(seq, 0);
  EXPECT_EQ(o.bag().value("CreatedBy").toString(), "ann: Ann Example");
  EXPECT_EQ(o.bag().value("ModifiedBy").toString(), "ann: Ann Example");
  // A first save gives Created and Modified the same time. The row is compared with the object as
  // well, since a later save of this object is checked against the time it holds.
  EXPECT_EQ(o.bag().value("Modified").toDateTime(), o.member("Created").toDateTime());
  const auto row =
      servertest::rowOf(cs(), "SELECT Name, CreatedBy, Modified FROM TOVRequirement WHERE SeqNumber = ?", {seq});
  EXPECT_EQ(row[0].second.toString(), "First");
  EXPECT_EQ(row[1].second.toString(), "ann: Ann Example");
  EXPECT_EQ(row[2].second.toDateTime(), o.member("Created").toDateTime());
  // The second argument of logRows picks the operation: in these tests 0 is an insert, 1 a change
  // and 2 a delete.
  EXPECT_EQ(servertest::logRows(cs(), 0), 1);
}

TEST_P(Template, SaveRefusesARowThatIsGoneOrChangedAndWritesNothing) {
  const std::int32_t r = requirement("R1", folder("A", 0));
  auto o = loaded(r);
  o->bag().set("Name", "Mine");
  // The object was loaded with Modified 2023-05-01, and the row now says 2024-01-01. That
  // difference makes the save fail, and the name "Mine" must not replace "Theirs".
  servertest::scalar(cs(), "UPDATE TOVRequirement SET Name = 'Theirs', Modified = ? WHERE SeqNumber = ?",
                     {QDateTime(QDate(2024, 1, 1), QTime(9, 0)), r});
  try {
    entity.Save(o.get(), 0, "ann", "Ann");
    FAIL() << "saved over another user's change";
  } catch (const com::Error& e) {
    // 0x800403EE is 0x80040000 + 1006. The cast is needed because the error number is a signed
    // 32-bit value and this one is negative.
    EXPECT_EQ(e.number(), static_cast<int>(0x800403EE));
  }
  EXPECT_EQ(servertest::scalar(cs(), "SELECT Name FROM TOVRequirement WHERE SeqNumber = ?", {r}).toString(), "Theirs");

  // The same object is saved again, now with no row behind it. A missing row has its own number,
  // 1005 (0x3ED), and must not be taken for a new object and inserted, which the count of 0 below
  // checks.
  servertest::scalar(cs(), "DELETE FROM TOVRequirement WHERE SeqNumber = ?", {r});
  try {
    entity.Save(o.get(), 0, "ann", "Ann");
    FAIL() << "saved a deleted row";
  } catch (const com::Error& e) {
    EXPECT_EQ(e.number(), static_cast<int>(0x800403ED));
  }
  EXPECT_EQ(servertest::count(cs(), "TOVRequirement"), 0);
  EXPECT_EQ(servertest::logRows(cs(), 1), 0);
}

TEST_P(Template, UnchangedSaveStampsButWritesNoLogRow) {
  const std::int32_t r = requirement("R1", folder("A", 0));
  auto o = loaded(r);
  // Nothing in the bag was changed, yet the row still gets the user's stamp; the log depends on
  // changed values and not on the stamp.
  entity.Save(o.get(), 0, "bob", "Bob");
  EXPECT_EQ(servertest::scalar(cs(), "SELECT ModifiedBy FROM TOVRequirement WHERE SeqNumber = ?", {r}).toString(),
            "bob: Bob");
  EXPECT_EQ(servertest::logRows(cs(), 1), 0);

  o = loaded(r);
  o->bag().set("Name", "Renamed");
  entity.Save(o.get(), 0, "bob", "Bob");
  EXPECT_EQ(servertest::logRows(cs(), 1), 1);
  // A failure after the check comes back with 0x80040000 taken off: a duplicate Id is 3631.
  const std::int32_t other =
      requirement("R2", servertest::scalar(cs(), "SELECT Folder FROM TOVRequirement WHERE SeqNumber = ?", {r}).toInt());
  // The object is freshly loaded, so it passes the check on Modified, and the duplicate Id is what
  // makes the save fail. Both requirements are in the same folder.
  auto dup = loaded(other);
  dup->bag().set("Id", "R1");
  try {
    entity.Save(dup.get(), 0, "bob", "Bob");
    FAIL() << "a duplicate Id was stored";
  } catch (const com::Error& e) {
    EXPECT_EQ(e.number(), 3631);
  }
}

// Saved twice in one window: the second save with nothing changed logs no change; a later
// change logs the value it replaced, not the empty value before the first save.
TEST_P(Template, LaterSavesOfTheSameObjectLogOnlyRealChanges) {
  const std::int32_t f = folder("A", 0);
  Object o(cs(), 13);
  fillNew(o, f);
  entity.Save(&o, 7, "ann", "Ann Example");
  EXPECT_EQ(servertest::logRows(cs(), 0), 1);
  // This works without a reload only because the first save wrote the record number and the time
  // back into the object. The values just saved must also become the ones that later changes are
  // compared with.
  entity.Save(&o, 7, "ann", "Ann Example");
  EXPECT_EQ(servertest::logRows(cs(), 1), 0);

  o.bag().set("Name", "Second");
  entity.Save(&o, 7, "ann", "Ann Example");
  ASSERT_EQ(servertest::logRows(cs(), 1), 1);
  const QString changes =
      servertest::scalar(cs(), "SELECT Changes FROM TOVLog WHERE Operation = 1", {}).toString();
  // A logged change is a table row with the column, the old value and the new value. "First" as
  // the old value shows that the comparison starts from the last save.
  EXPECT_TRUE(changes.contains(QStringLiteral("<td>Name</td><td>First&nbsp;</td><td>Second&nbsp;</td>")))
      << changes.toStdString();
  // Id went from empty to "R1" in the first save. If the values before that save were still the
  // starting point, Id would be listed here too.
  EXPECT_FALSE(changes.contains(QStringLiteral("<td>Id</td>"))) << changes.toStdString();

  // A refused save leaves the values as they were loaded: the next save still logs the change.
  auto refused = loaded(o.member("SeqNumber").toInt());
  refused->bag().set("Name", "Third");
  // Only Modified is changed here, which is enough for a refusal even though the stored name is
  // still the one loaded.
  servertest::scalar(cs(), "UPDATE TOVRequirement SET Modified = ? WHERE SeqNumber = ?",
                     {QDateTime(QDate(2030, 1, 1), QTime(9, 0)), o.member("SeqNumber")});
  EXPECT_THROW(entity.Save(refused.get(), 0, "bob", "Bob"), com::Error);
  // BeforeValue may move on only after a successful save. Had it become "Third" here, a later save
  // would see no change and log nothing.
  EXPECT_EQ(refused->bag().find("Name")->BeforeValue().toString(), "Second");
}

TEST_P(Template, FolderWithSubfoldersIsNotDeletedAndAnEmptyOneGoesWithItsRecords) {
  const std::int32_t a = folder("A", 0);
  const std::int32_t a1 = folder("A1", a);
  const std::int32_t r = requirement("R1", a1);
  // This link row is not in the folder tree itself. It has to go through the second delete
  // statement of the entity, which the folder policy shares.
  servertest::link(cs(), "TOVDocumentRequirement", {{"Document", 5}, {"Requirement", r}});
  // Two rights on the same folder that differ only in module, 14 and 8. The delete below is called
  // for 14.
  servertest::insert(cs(), "TOVUserRights",
                     {{"Folder", 1}, {"FolderOrNot", 1}, {"ObjectNo", a1}, {"ModuleNo", 14}, {"RightsType", 3}});
  servertest::insert(cs(), "TOVUserRights",
                     {{"Folder", 1}, {"FolderOrNot", 1}, {"ObjectNo", a1}, {"ModuleNo", 8}, {"RightsType", 3}});

  // A still has the subfolder A1, so the refusal has to come before anything is deleted or logged.
  // Its number is 1007 (0x3EF).
  Object top(cs(), 15);
  top.with("SeqNumber", a).with("LogOperations", true);
  try {
    folders.Delete(&top, cs(), 14);
    FAIL() << "a folder with a subfolder was deleted";
  } catch (const com::Error& e) {
    EXPECT_EQ(e.number(), static_cast<int>(0x800403EF));
  }
  EXPECT_EQ(servertest::count(cs(), "TOVRequirementFolder"), 2);
  EXPECT_EQ(servertest::logRows(cs(), 2), 0);

  Object leaf(cs(), 15);
  leaf.with("SeqNumber", a1).with("LogOperations", true).with("toString", "A1");
  folders.Delete(&leaf, cs(), 14);
  // The folder left over is A, which no longer has a subfolder.
  EXPECT_EQ(servertest::count(cs(), "TOVRequirementFolder"), 1);
  EXPECT_EQ(servertest::count(cs(), "TOVRequirement"), 0);
  EXPECT_EQ(servertest::count(cs(), "TOVDocumentRequirement"), 0);
  // Only the rights of this module on this folder go.
  EXPECT_EQ(servertest::count(cs(), "TOVUserRights", "ObjectNo = ? AND ModuleNo = 14", {a1}), 0);
  EXPECT_EQ(servertest::count(cs(), "TOVUserRights", "ObjectNo = ? AND ModuleNo = 8", {a1}), 1);
  EXPECT_EQ(servertest::logRows(cs(), 2), 1);
}

TEST_P(Template, SubtreeSearchListsEachFolderBeforeItsSubfoldersInRecordNumberOrder) {
  // B is created between A1 and A2, so the record numbers run A, A1, B, A2. The walk must still
  // list A2 before B, because it finishes the subtree of A first.
  const std::int32_t a = folder("A", 0);
  const std::int32_t a1 = folder("A1", a);
  const std::int32_t b = folder("B", 0);
  const std::int32_t a2 = folder("A2", a);
  // Stored directly under 0, where there is no folder row. A search from 0 walks the folders below
  // it, so this requirement is in none of the results.
  requirement("root", 0);
  requirement("a", a);
  requirement("b", b);
  requirement("a2", a2);
  requirement("a1", a1);
  requirement("a1x", a1, "x marks");

  // The requirement a2 was inserted before a1, so the order here comes from the folders and not
  // from the requirements' own numbers. Within A1, a1 comes before a1x by record number.
  EXPECT_EQ(ids(collection.Search(0, kList, cs())), QStringList({"a", "a1", "a1x", "a2", "b"}));
  EXPECT_EQ(ids(collection.Search(a, kList, cs())), QStringList({"a", "a1", "a1x", "a2"}));
  // With the last argument false, the search stays in the given folder and does not go down.
  EXPECT_EQ(ids(collection.Search(a, kList, cs(), {}, {}, false)), QStringList({"a"}));
  // Matching ignores case here: "X MARKS" finds the name "x marks".
  EXPECT_EQ(ids(collection.Search(0, kList, cs(), {}, "X MARKS")), QStringList({"a1x"}));
  // The result has the table's columns, then FolderName.
  ado::Recordset rs = collection.Search(a1, kList, cs());
  EXPECT_EQ(rs.Fields().Item(rs.Fields().Count() - 1).Name(), "FolderName");
  EXPECT_EQ(rs.value("FolderName").toString(), "A1");
  // The type must be the same on both engines, whatever the column's own type is.
  EXPECT_EQ(rs.Fields().Item("Name").Type(), ado::adBSTR);
}

TEST_P(Template, SearchTextsWithQuotesAreMatchedLiterally) {
  const std::int32_t a = folder("A", 0);
  requirement("q1", a, "O'Brien's rule");
  requirement("q2", a, "Plain");
  EXPECT_EQ(ids(collection.Search(0, kList, cs(), {}, "O'Brien")), QStringList({"q1"}));
  EXPECT_EQ(ids(search.Search(cs(), "o'brien", {}, false, false, false)), QStringList({"q1"}));
  // Placed in the SQL without escaping, this text would end the literal and make the condition
  // true for both rows. As plain text it occurs in neither.
  EXPECT_EQ(ids(search.Search(cs(), "' OR 'a'='a", {}, false, false, false)), QStringList());
  // Neither row holds a percent sign; as a wildcard it would find both.
  EXPECT_EQ(ids(search.Search(cs(), "%", {}, false, false, false)), QStringList());
  // Matching case is honoured when asked for.
  EXPECT_EQ(ids(search.Search(cs(), "o'brien", {}, true, false, false)), QStringList());
  EXPECT_EQ(servertest::count(cs(), "TOVRequirement"), 2);
}

TEST_P(Template, GlobalSearchIsLimitedByTheModificationDate) {
  const std::int32_t a = folder("A", 0);
  requirement("old", a);  // modified 2023-05-01
  servertest::scalar(cs(), "UPDATE TOVRequirement SET Modified = ? WHERE Id = 'old'",
                     {QDateTime(QDate(2020, 1, 1), QTime(0, 0))});
  requirement("new", a);
  // The clause text is turned into a range instead of being passed on as SQL. "old", moved to
  // 2020-01-01, lies before the limit, and "new" keeps the helper's 2023-05-01.
  const auto range = server::ModifiedRange::fromClause(" AND (Modified >= '2022-01-01')");
  // An empty text sets no condition of its own, so the date range alone decides.
  EXPECT_EQ(ids(search.Search(cs(), "", range, false, false, false)), QStringList({"new"}));
  // "x: X" is only in ModifiedBy, where the helper put it in both rows; the last flag is set for
  // this search.
  EXPECT_EQ(ids(search.Search(cs(), "x: X", {}, false, false, true)).size(), 2);
}

TEST_P(Template, SortKeysAndListNamesAreCheckedNotRun) {
  const std::int32_t a = folder("A", 0);
  requirement("a", a);
  requirement("b", a);
  EXPECT_EQ(ids(collection.View(a, kList, cs(), "Id DESC")), QStringList({"b", "a"}));
  EXPECT_EQ(ids(collection.View(a, kList, cs(), {}, "Id = 'b'")), QStringList({"b"}));
  // Three ways to be refused: a second statement behind a valid key, a column that does not exist,
  // and a subquery behind a valid first key. The whole list has to be checked, not just its start.
  for (const char* sort : {"Id; DROP TABLE TOVRequirement", "NoSuchColumn", "Id DESC, (SELECT 1)"})
    EXPECT_THROW(collection.View(a, kList, cs(), QString::fromLatin1(sort)), com::Error) << sort;
  EXPECT_THROW(collection.View(a, kList, cs(), {}, "Id = 'a' OR 1=1; DROP TABLE TOVRequirement"), com::Error);
  EXPECT_THROW(collection.ViewWithView("TOVRequirement; DELETE FROM TOVRequirement", cs(), {}), com::Error);
  // The bare name of a table is accepted, so the refusal above is due to what follows the name.
  EXPECT_EQ(ids(collection.ViewWithView("TOVRequirement", cs(), "Id DESC")), QStringList({"b", "a"}));
  // Both rows are still there, so none of the refused texts reached the database as a statement.
  EXPECT_EQ(servertest::count(cs(), "TOVRequirement"), 2);
}

TEST_P(Template, FolderPathClimbsToTheTopAndAMoveIntoItsOwnSubtreeIsRefused) {
  const std::int32_t a = folder("A", 0);
  const std::int32_t a1 = folder("A1", a);
  // The climb goes from A1 to its parent A and stops at parent 0; the names are then joined from
  // the top down. An unknown number gives an empty path and no error.
  EXPECT_EQ(folders.FolderPath(cs(), a1), "A > A1");
  EXPECT_EQ(folders.FolderPath(cs(), a), "A");
  EXPECT_EQ(folders.FolderPath(cs(), 999), "");

  Object o(cs(), 15);
  o.load(servertest::rowOf(cs(), "SELECT * FROM TOVRequirementFolder WHERE SeqNumber = ?", {a}));
  // A would become a child of its own child A1, which would cut both off from the top and close a
  // loop.
  o.with("Name", "A").with("Folder", a1).with("Description", QVariant());
  EXPECT_THROW(folders.Save(&o, 0, "ann", "Ann"), com::Error);
  EXPECT_EQ(servertest::scalar(cs(), "SELECT Folder FROM TOVRequirementFolder WHERE SeqNumber = ?", {a}).toInt(), 0);
  // A looping tree (written past the server) still gives a path and ends.
  servertest::scalar(cs(), "UPDATE TOVRequirementFolder SET Folder = ? WHERE SeqNumber = ?", {a1, a});
  // The climb passes A1 and A and then meets A1 again, where it has to stop, so each name appears
  // once.
  EXPECT_EQ(folders.FolderPath(cs(), a1), "A > A1");
  // No requirement is stored here, so the list is empty in any case; the point is that the walk
  // down the loop comes to an end.
  EXPECT_EQ(ids(collection.Search(a, kList, cs())), QStringList());
}

TEST_P(Template, AFailedDeleteIsRolledBackAndReported) {
  const std::int32_t r = requirement("R1", folder("A", 0));
  Object o(cs(), 13);
  o.with("SeqNumber", r).with("LogOperations", true);
  server::Entity<templatetest::BrokenDeletePolicy> broken;
  // The first statement does delete the requirement, and the second fails on the missing table.
  // The count of 1 shows that the first was undone, and the error must still reach the caller
  // after the rollback.
  EXPECT_THROW(broken.Delete(&o, cs()), com::Error);
  EXPECT_EQ(servertest::count(cs(), "TOVRequirement"), 1);
  EXPECT_EQ(servertest::logRows(cs(), 2), 0);
  // The same object can then be deleted with the working policy, so the failed attempt left
  // nothing behind that blocks it.
  entity.Delete(&o, cs());
  EXPECT_EQ(servertest::count(cs(), "TOVRequirement"), 0);
  EXPECT_EQ(servertest::logRows(cs(), 2), 1);
}

TEST_P(Template, SearchSortsItsResultByTheCheckedKeys) {
  const std::int32_t a = folder("A", 0);
  const std::int32_t a1 = folder("A1", a);
  requirement("m", a, "Mid");
  requirement("z", a1, "alpha");
  requirement("b", a, "Zulu");
  // Sorted by name across both folders: alpha, Mid, Zulu. Case must not count, since by character
  // code the capitals M and Z would come before the small a.
  EXPECT_EQ(ids(collection.Search(a, kList, cs(), "Name")), QStringList({"z", "m", "b"}));
  EXPECT_EQ(ids(collection.Search(a, kList, cs(), "Id DESC")), QStringList({"z", "m", "b"}));
  // FolderName exists only in the joined query, yet it can be a sort key. A1 comes before A in
  // descending order, which gives z; within A, the second key puts b before m.
  EXPECT_EQ(ids(collection.Search(a, kList, cs(), "FolderName DESC, Id")), QStringList({"z", "b", "m"}));
  // Unsorted: the order of the walk.
  EXPECT_EQ(ids(collection.Search(a, kList, cs())), QStringList({"m", "b", "z"}));
  for (const char* sort : {"Nonsense", "Id; DROP TABLE TOVRequirement"})
    EXPECT_THROW(collection.Search(a, kList, cs(), QString::fromLatin1(sort)), com::Error) << sort;
  EXPECT_EQ(servertest::count(cs(), "TOVRequirement"), 3);
}

// The users' list falls back for a name that is another kind of list, and for nothing else: a
// locked database reaches the caller as the lock.
TEST_P(Template, ViewFallbackCatchesOnlyAnotherKindOfList) {
  // No table or view has this name, so only the stored query can answer it. That query takes the
  // folder parameter, so no fallback is needed for the first View.
  const QString list = QStringLiteral("Requirements of a folder");
  servertest::addQuery(list, QStringLiteral("SELECT * FROM TOVRequirement WHERE Folder = :Number"));
  const std::int32_t a = folder("A", 0);
  requirement("a", a);
  server::Collection<templatetest::FallbackPolicy> users;
  EXPECT_EQ(ids(users.View(a, list, cs())), QStringList({"a"}));
  EXPECT_EQ(ids(users.View(a, "TOVRequirement", cs())), QStringList({"a"}));  // a table: the last fallback

  users.CreateRecordset(cs());
  // Idle pooled connections are dropped before the lock is set up, so the calls under the lock
  // have to open connections of their own.
  ado::pool::clear();
  ado::Connection locker(cs());
  if (isServer()) {
    // New sessions of this test's database wait 0.3 s for a lock, then fail.
    const QString database = ado::ConnectionInfo::parse(cs()).database;
    // PostgreSQL applies a database setting only to sessions opened afterwards. That is why the
    // locker is closed, the pool cleared and the locker opened again before it takes the lock. A
    // database name cannot be a parameter, so it is quoted as an identifier.
    locker.Execute(QStringLiteral("ALTER DATABASE %1 SET lock_timeout = '300ms'").arg(locker.dialect().quote(database)));
    locker.Close();
    ado::pool::clear();
    locker.Open(cs());
    locker.BeginTrans();
    // This is the one lock mode that also blocks a plain SELECT; a weaker one would let the search
    // through.
    locker.Execute("LOCK TABLE TOVRequirement IN ACCESS EXCLUSIVE MODE");
  } else {
    // An exclusive write lock of another connection; SQLite answers a connection of the same
    // thread at once instead of waiting.
    locker.Execute("PRAGMA locking_mode = EXCLUSIVE");
    locker.BeginTrans();
    // In this mode SQLite takes the exclusive lock with the first write, so BEGIN alone would not
    // be enough. The update leaves the names as they are and is rolled back below.
    locker.Execute("UPDATE TOVRequirement SET Name = Name");
  }
  QString text;
  int code = 0;
  try {
    // A fallback that caught every error would try the next kind of list here and lose the real
    // reason. The lock has to come out as the error of this call.
    users.SearchInFolder(a, list, cs(), {});
  } catch (const com::Error& e) {
    code = e.code();
    text = e.description();
  }
  // The lock is released before the results are checked, and the pool is emptied again so that
  // connections opened meanwhile are not reused by a later test.
  locker.RollbackTrans();
  if (!isServer()) locker.Execute("PRAGMA locking_mode = NORMAL");
  locker.Close();
  ado::pool::clear();
  EXPECT_TRUE(code == ado::err::Locked || code == ado::err::ConnectionFailed) << code << " " << text.toStdString();
  // A failed connection is accepted as a code, but only if its text names the lock. If the search
  // raised no error, the text would stay empty and this check would fail.
  EXPECT_TRUE(text.contains(QLatin1String("lock"), Qt::CaseInsensitive)) << text.toStdString();
}

// A list query over a shape that holds the password hashes: they come back blank in their place,
// and no condition or sort key can test them.
TEST_P(Template, ListQueriesBlankPasswordsAndNeverTestThem) {
  // Each user gets a value, so a blank in the result cannot come from a column that was empty
  // anyway.
  servertest::scalar(cs(), "UPDATE TOVUser SET PassWord = 'hash'");
  const server::ListShapes shapes = {{"Users", "SELECT * FROM TOVUser"}};
  using server::Condition;
  using server::Query;
  ado::Recordset rs = server::runQuery(Query::shape(u"Users").select({"Id", "PassWord"}), shapes, cs());
  ASSERT_GT(rs.RecordCount(), 0);
  // The column keeps its position after Id, so callers that read by index are not shifted. The
  // name is compared in lower case because the engines may return it in different case.
  EXPECT_EQ(rs.Fields().Item(1).Name().toLower(), "password");
  for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) EXPECT_TRUE(com::isBlank(rs.value("PassWord")));
  // Without a select list the shape returns all its columns, and the password must be blanked
  // there too.
  rs = server::runQuery(Query::shape(u"Users"), shapes, cs());
  for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) EXPECT_TRUE(com::isBlank(rs.value("PassWord")));
  // Any of these would let the rows found, or their order, depend on the hidden value. The second
  // uses a small-letter name, so the check on the column must ignore case.
  const Query probes[] = {
      Query::shape(u"Users").where(Condition::test(u"PassWord", server::Op::Contains, "h")),
      Query::shape(u"Users").where(Condition::test(u"password", server::Op::IsNull)),
      Query::shape(u"Users").orderBy(u"PassWord"),
  };
  for (const Query& q : probes) EXPECT_EQ(servertest::codeOf([&] { server::runQuery(q, shapes, cs()); }), 5);
  // Blanking concerns the result only; the stored values are all still there.
  EXPECT_EQ(servertest::count(cs(), "TOVUser", "PassWord = 'hash'"), servertest::count(cs(), "TOVUser"));
}

// Groups and In queries nest up to the limit, counted together; one level more is refused with
// its reason as it is built, however deep the caller goes (a million levels would end the process
// in the copies and releases of the query otherwise).
TEST_P(Template, ListQueriesNestOnlyUpToTheLimit) {
  // The second requirement gives the queries something to leave out: if a level lost its
  // condition, two rows would come back.
  const std::int32_t kept = requirement("kept", 0);
  requirement("other", 0);
  const server::ListShapes shapes = {{"Requirements", "SELECT SeqNumber, Id FROM TOVRequirement"}};
  using server::Condition;
  using server::Query;
  // `levels` levels of In queries, every `groupEvery`th level a group of one condition instead.
  const auto nested = [](int levels, int groupEvery) {
    // Built from the inside out, with the test on Id at the core. For 3 levels and groupEvery 2,
    // it is wrapped in an In query, then a group, then an In query.
    Condition c = Condition::test(u"Id", server::Op::Equal, "kept");
    for (int i = 1; i <= levels; ++i)
      c = i % groupEvery == 0 ? Condition::all({c})
                              : Condition::in(u"SeqNumber", Query::shape(u"Requirements").select({"SeqNumber"}).where(c));
    return Query::shape(u"Requirements").where(c);
  };
  const int limit = server::kMaxQueryNesting;
  // With limit + 1, the remainder is not 0 for any level up to the limit, so no group is built.
  for (const int groupEvery : {1, 2, limit + 1}) {  // groups only, alternating, In queries only
    ado::Recordset rs = server::runQuery(nested(limit, groupEvery), shapes, cs());
    ASSERT_EQ(rs.RecordCount(), 1) << groupEvery;
    EXPECT_EQ(com::longOf(rs.value("SeqNumber")), kept);
  }
  for (const int levels : {limit + 1, 1000000}) {
    try {
      // The query is built as an argument inside the try, so a refusal during building is caught
      // here too. One level above the limit tests the boundary, and a million tests that building
      // stops early.
      server::runQuery(nested(levels, 2), shapes, cs());
      ADD_FAILURE() << levels << " levels ran";
    } catch (const com::Error& e) {
      EXPECT_EQ(e.code(), 5);
      EXPECT_TRUE(e.description().contains(QStringLiteral("nested deeper than %1 levels").arg(limit))) << e.description().toStdString();
    }
  }
}

// Parameterized tests run only once they are instantiated; this supplies the engines.
SORVANI_INSTANTIATE_ENGINES(Template);

}  // namespace
