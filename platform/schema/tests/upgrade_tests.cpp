// Bringing an older database up to the schema keeps its rows; bad targets are refused and left
// as they were, and nothing half-made stays behind.
#include <QFileInfo>
#include <unistd.h>

#include "helpers.h"
#include "platform/ado/connection.h"
#include "platform/ado/errors.h"
#include "platform/com/variant.h"
#include "platform/schema/database.h"
#include "platform/schema/installation.h"
#include "platform/schema/namedquery.h"
#include "platform/security/password.h"
#include "platform/security/testhooks.h"
#include "seed.h"

namespace {

using schema::Kind;
using schematest::errorOf;
using schematest::text;

// Tests written with TEST_P on this class run once for each engine instantiated below.
// connectionString() leads to a database that has no tables of the schema yet, so each test
// creates what it needs first.
class Upgrade : public fixture::EngineTest {};

// Opens a connection just for this one value and lets it go at the end of the expression. A null
// result converts to 0, so an expected 0 does not tell a zero from a null.
qint64 scalar(const QString& cs, const QString& sql) { return ado::Connection(cs).ExecuteScalar(sql).toLongLong(); }

// A current database is created, filled and then taken apart piece by piece. The counters of the
// upgrade must match the removed pieces exactly, so every change made in the block below has its
// expected number further down.
TEST_P(Upgrade, BringsAnOlderDatabaseUpToTheSchemaKeepingItsRows) {
  const QString cs = connectionString();
  schema::createDatabase(Kind::Data, cs);
  // Seeding comes before the ageing, since the rows have to be there to live through the upgrade.
  seed::data(cs);
  {
    // Make it an older database: a table missing, columns missing, a column narrower, an index
    // and the version table gone, a plain-text password, a shipped row deleted.
    adox::Catalog cat(cs);
    ado::Connection c(cs);
    // The views go first and in reverse order, because a view may read an earlier one and
    // PostgreSQL refuses to drop or alter what a view still depends on. The upgrade has to bring
    // them back, which the query on View_HandbookAllValidDoc proves.
    const auto views = schema::NamedQueries::instance().views(QStringLiteral("data"));
    for (auto it = views.rbegin(); it != views.rend(); ++it) cat.dropViewIfExists((*it)->name);  // older views
    cat.dropTable(QStringLiteral("TOVFileHistory"));
    // Without this table the database no longer states its version; it must still be recognised as
    // one of ours.
    cat.dropTable(QStringLiteral("TOVSchemaVersion"));
    cat.dropColumn(QStringLiteral("TOVUser"), QStringLiteral("PrivateEmail"));
    cat.dropColumn(QStringLiteral("TOVDocumentFolder"), QStringLiteral("AltColor"));
    cat.dropIndex(QStringLiteral("TOVDocument"), QStringLiteral("IX_Parent"));
    // A copy of the described column with only its size changed, so the size is the single
    // difference the upgrade can find.
    adox::ColumnDef narrow = *schema::description(Kind::Data).table(QStringLiteral("TOVViewField"))->column(QStringLiteral("Caption"));
    narrow.size = 30;
    cat.alterColumn(QStringLiteral("TOVViewField"), narrow);
    // The null user is deliberate: the upgrade is expected to fill in user 1, and to keep the
    // caption while the column is widened.
    c.Execute(QStringLiteral("INSERT INTO TOVViewField (TOVView, Name, Caption, TOVUser) VALUES (1, 'Name', '12', NULL)"));
    // Replaces the text seeded for user 2. Anna's null password is not something to hash, so one
    // hash is expected.
    c.Execute(QStringLiteral("UPDATE TOVUser SET PassWord = 'geheim' WHERE SeqNumber = 2"));
    // Leaves three of the four shipped log folders; this is the one row the upgrade should add.
    c.Execute(QStringLiteral("DELETE FROM TOVLogFolder WHERE SeqNumber = 3"));
  }
  // The block above has ended, so its connection and catalogue are gone before the database is
  // inspected and upgraded.
  ASSERT_EQ(schema::inspect(Kind::Data, cs).state, schema::DatabaseState::Ours);
  // Counted after the ageing and before the upgrade, so a difference later can only come from the
  // upgrade.
  const qint64 users = scalar(cs, QStringLiteral("SELECT COUNT(*) FROM TOVUser"));
  const qint64 docs = scalar(cs, QStringLiteral("SELECT COUNT(*) FROM TOVDocument"));
  const qint64 folders = scalar(cs, QStringLiteral("SELECT COUNT(*) FROM TOVDocumentFolder"));

  const schema::Outcome o = schema::upgradeDatabase(Kind::Data, cs);
  EXPECT_FALSE(o.created);
  EXPECT_EQ(o.tablesCreated, 2);  // TOVFileHistory, TOVSchemaVersion
  EXPECT_EQ(o.columnsAdded, 2);
  EXPECT_EQ(o.columnsChanged, 1);
  EXPECT_EQ(o.indexesCreated, 1);
  // The log folder row alone. The right for the fields module, which an upgrade from a database
  // without a version also brings, is still there and so is not added or counted again.
  EXPECT_EQ(o.rowsAdded, 1);
  EXPECT_EQ(o.passwordsHashed, 1);
  // Filling in the missing user and widening the column are ordinary steps and must not be
  // reported as problems.
  EXPECT_TRUE(o.warnings.isEmpty()) << text(o.warnings.join(u'\n'));

  EXPECT_EQ(scalar(cs, QStringLiteral("SELECT COUNT(*) FROM TOVUser")), users);
  EXPECT_EQ(scalar(cs, QStringLiteral("SELECT COUNT(*) FROM TOVDocument")), docs);
  EXPECT_EQ(scalar(cs, QStringLiteral("SELECT COUNT(*) FROM TOVDocumentFolder")), folders);
  // Every folder that existed before must have 0 in the new column, so the count equals that of
  // all folders; a null would not match.
  EXPECT_EQ(scalar(cs, QStringLiteral("SELECT COUNT(*) FROM TOVDocumentFolder WHERE AltColor = 0")), folders);
  EXPECT_EQ(scalar(cs, QStringLiteral("SELECT COUNT(*) FROM TOVLogFolder")), 4);
  EXPECT_EQ(scalar(cs, QStringLiteral("SELECT COUNT(*) FROM TOVViewField WHERE Caption = '12' AND TOVUser = 1")), 1);
  ado::Connection c(cs);
  // The stored text can no longer be compared directly, so the check is that the old plain
  // password is accepted by the new hash.
  EXPECT_TRUE(security::verifyPassword(com::textOf(c.ExecuteScalar(QStringLiteral("SELECT PassWord FROM TOVUser WHERE SeqNumber = 2"))),
                                       QStringLiteral("geheim")));
  EXPECT_EQ(com::textOf(c.ExecuteScalar(QStringLiteral("SELECT Name FROM TOVUser WHERE SeqNumber = 2"))), QStringLiteral("Jens Ærø"));
  // The columns and tables are as described (added columns at the end of their table).
  adox::Catalog cat(cs);
  const adox::TableDef user = cat.tableOrThrow(QStringLiteral("TOVUser"));
  // An added column is appended, so an upgraded table can differ from a new one in column order.
  // Code must not rely on column positions.
  EXPECT_EQ(user.columns.back().name, QStringLiteral("PrivateEmail"));
  EXPECT_EQ(cat.tableOrThrow(QStringLiteral("TOVViewField")).column(QStringLiteral("Caption"))->size, 100);
  schematest::expectSameTable(*schema::description(Kind::Data).table(QStringLiteral("TOVFileHistory")),
                              cat.tableOrThrow(QStringLiteral("TOVFileHistory")), "upgraded");
  EXPECT_EQ(schema::inspect(Kind::Data, cs).version, schema::description(Kind::Data).version);
  // Three handbook entries minus document 20, whose date is still two days ahead.
  EXPECT_EQ(ado::Connection(cs).ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM View_HandbookAllValidDoc")).toInt(), 2);

  // Running it again changes nothing.
  const schema::Outcome again = schema::upgradeDatabase(Kind::Data, cs);
  // The counters are added up so that one comparison covers all of them; a step that repeats its
  // work on an up-to-date database makes the sum positive.
  EXPECT_EQ(again.tablesCreated + again.columnsAdded + again.columnsChanged + again.indexesCreated + again.rowsAdded +
                again.passwordsHashed,
            0);
  EXPECT_TRUE(again.warnings.isEmpty()) << text(again.warnings.join(u'\n'));
}

// The document creation tools moved from the document folder's tools to the document's; a
// list an administrator changed stays as it is.
TEST_P(Upgrade, MovesTheDocumentCreationToolsOfListsLeftAsShipped) {
  const QString cs = connectionString();
  schema::createDatabase(Kind::Appl, cs);
  const QString folderTools = QStringLiteral("SELECT Tools FROM TOVObject WHERE SeqNumber = 19");
  const QString documentTools = QStringLiteral("SELECT Tools FROM TOVObject WHERE SeqNumber = 34");
  // The shipped lists are read from the new database before they are overwritten, so the test need
  // not repeat the current lists.
  const QString shippedFolder = com::textOf(ado::Connection(cs).ExecuteScalar(folderTools));
  const QString shippedDocument = com::textOf(ado::Connection(cs).ExecuteScalar(documentTools));
  ado::Connection c(cs);
  // This list is recognised as one left as shipped and is replaced by the current one. The next
  // list is not a shipped one, so it must come through unchanged even though it lacks the moved
  // tools.
  c.Execute(QStringLiteral("UPDATE TOVObject SET Tools = '28,29,15,124,125,126,16,127,128,129,130,36,37,44,49,52,20,53' WHERE SeqNumber = 19"));
  c.Execute(QStringLiteral("UPDATE TOVObject SET Tools = '54,20' WHERE SeqNumber = 34"));
  schema::upgradeDatabase(Kind::Appl, cs);
  EXPECT_EQ(com::textOf(c.ExecuteScalar(folderTools)), shippedFolder);
  // Checks the shipped data itself, with tool 15 standing for the moved ones. Splitting at the
  // commas avoids a false match inside a longer number such as 115.
  EXPECT_FALSE(shippedFolder.split(u',').contains(QStringLiteral("15")));
  EXPECT_TRUE(shippedDocument.split(u',').contains(QStringLiteral("15")));
  EXPECT_EQ(com::textOf(c.ExecuteScalar(documentTools)), QStringLiteral("54,20"));
}

// Shipped rows and settings that an administrator may change: upgrades of a database of this
// release leave them as they are; only the upgrade that brings in the column or the module sets them.
TEST_P(Upgrade, LeavesTheAdministratorsChoicesInShippedRowsAndSettings) {
  // A second database of its own beside the one of the fixture, on the same engine, because this
  // test needs two kinds.
  fixture::Database apps(GetParam(), QStringLiteral("tovapplications"));
  const QString acs = apps.connectionString();
  schema::createDatabase(Kind::Applications, acs);
  // Both settings are switched off, so any later non-zero value was written by an upgrade.
  ado::Connection(acs).Execute(QStringLiteral("UPDATE TOVApplication SET WarnIfValidFromIsBeforeToday = 0, WarnIfValidFromIsBeforeApproved = 0"));
  const QString warnings = QStringLiteral("SELECT COUNT(*) FROM TOVApplication WHERE WarnIfValidFromIsBeforeToday <> 0 OR WarnIfValidFromIsBeforeApproved <> 0");
  schema::upgradeDatabase(Kind::Applications, acs);
  // Both ways in are tried, since either one could reset the choice.
  schema::ensureDatabase(Kind::Applications, acs);
  EXPECT_EQ(scalar(acs, warnings), 0);
  // Dropping one of the two columns separates the cases: the one that returns gets its shipped
  // value, while its neighbour, which was there all along, keeps the 0 that was chosen.
  adox::Catalog(acs).dropColumn(QStringLiteral("TOVApplication"), QStringLiteral("WarnIfValidFromIsBeforeToday"));  // an older release
  EXPECT_EQ(schema::upgradeDatabase(Kind::Applications, acs).columnsAdded, 1);
  EXPECT_EQ(scalar(acs, QStringLiteral("SELECT COUNT(*) FROM TOVApplication WHERE WarnIfValidFromIsBeforeToday <> 0")), 1);
  EXPECT_EQ(scalar(acs, QStringLiteral("SELECT COUNT(*) FROM TOVApplication WHERE WarnIfValidFromIsBeforeApproved <> 0")), 0);

  const QString cs = connectionString();
  schema::createDatabase(Kind::Data, cs);
  const QString fieldsRight = QStringLiteral("SELECT COUNT(*) FROM TOVUserRights WHERE Folder = 1 AND ModuleNo = 70 AND ObjectNo = 0");
  // If the right were not shipped at all, the zero expected after revoking it would prove nothing.
  ASSERT_EQ(scalar(cs, fieldsRight), 1);
  ado::Connection(cs).Execute(QStringLiteral("DELETE FROM TOVUserRights WHERE ModuleNo = 70"));  // revoked
  // The version table is still present and current, so the missing row counts as revoked and is
  // not put back.
  EXPECT_EQ(schema::upgradeDatabase(Kind::Data, cs).rowsAdded, 0);
  schema::ensureDatabase(Kind::Data, cs);
  EXPECT_EQ(scalar(cs, fieldsRight), 0);
  // The same missing row now has another meaning: with no version recorded, the module counts as
  // new to this database and its right is added once.
  adox::Catalog(cs).dropTable(QStringLiteral("TOVSchemaVersion"));  // a database of a release before the fields module
  EXPECT_EQ(schema::upgradeDatabase(Kind::Data, cs).rowsAdded, 1);
  EXPECT_EQ(scalar(cs, fieldsRight), 1);
}

TEST_P(Upgrade, AFailureToHashPasswordsReachesTheCallerAndWritesNoHash) {
  const QString cs = connectionString();
  schema::createDatabase(Kind::Data, cs);
  seed::data(cs);
  ado::Connection(cs).Execute(QStringLiteral("UPDATE TOVUser SET PassWord = 'geheim' WHERE SeqNumber = 2"));
  {
    // The switch is global to the process, so a guard object sets it and its destructor turns it
    // back, even when an exception leaves the block. Left on, it would break the successful
    // upgrade below and later tests that hash.
    struct FailingHashes {
      FailingHashes() { security::testhooks::setHashingFails(true); }
      ~FailingHashes() { security::testhooks::setHashingFails(false); }
    } failing;
    // The failure has to arrive as an error, not as a warning in an outcome that otherwise looks
    // successful.
    EXPECT_EQ(errorOf([&] { schema::upgradeDatabase(Kind::Data, cs); }).code(), 7);
  }
  const QString stored = QStringLiteral("SELECT PassWord FROM TOVUser WHERE SeqNumber = 2");
  // The old password is still there in full, so the user is not locked out and the next upgrade
  // can start from it.
  EXPECT_EQ(com::textOf(ado::Connection(cs).ExecuteScalar(stored)), QStringLiteral("geheim"));
  // Once hashing works again, the next upgrade hashes it.
  EXPECT_EQ(schema::upgradeDatabase(Kind::Data, cs).passwordsHashed, 1);
  EXPECT_TRUE(security::verifyPassword(com::textOf(ado::Connection(cs).ExecuteScalar(stored)), QStringLiteral("geheim")));
}

TEST_P(Upgrade, KeepsWhatTheSchemaDoesNotKnowAndReportsWhatItCannotChange) {
  const QString cs = connectionString();
  schema::createDatabase(Kind::Data, cs);
  ado::Connection c(cs);
  // A table the schema description does not list, with a row in it; the upgrade has to leave both
  // alone.
  c.Execute(QStringLiteral("CREATE TABLE TOVRegistrationX2Y31 (SeqNumber INTEGER, JXStatus INTEGER)"));
  c.Execute(QStringLiteral("INSERT INTO TOVRegistrationX2Y31 VALUES (1, 3)"));
  adox::Catalog cat(cs);
  cat.appendColumn(QStringLiteral("TOVUser"), adox::ColumnDef{QStringLiteral("Extra"), ado::adInteger, 4, true, false, {}});
  // The unique index must go first, or the next insert would be refused. The new name differs from
  // the shipped one only in case, and the index treats the two as equal, so it cannot be built
  // again.
  cat.dropIndex(QStringLiteral("TOVField"), QStringLiteral("UQ_Name"));
  c.Execute(QStringLiteral("INSERT INTO TOVField (Name, FieldType) VALUES ('jxapprovers', 1)"));  // a second JXApprovers
  const schema::Outcome o = schema::upgradeDatabase(Kind::Data, cs);
  // Exactly one warning: the unknown table and the extra column are kept silently, and only the
  // index is reported. The check is fatal because the next line reads the first warning.
  ASSERT_EQ(o.warnings.size(), 1) << text(o.warnings.join(u'\n'));
  EXPECT_TRUE(o.warnings[0].contains(QStringLiteral("UQ_Name"))) << text(o.warnings[0]);
  EXPECT_EQ(scalar(cs, QStringLiteral("SELECT JXStatus FROM TOVRegistrationX2Y31")), 3);
  EXPECT_TRUE(adox::Catalog(cs).tableOrThrow(QStringLiteral("TOVUser")).column(QStringLiteral("Extra")));
}

// An older favourite-folders table without its key gets it, one row of each key kept; a table
// with columns the schema does not know stays as it is.
TEST_P(Upgrade, GivesAKeylessTableItsPrimaryKeyKeepingOneRowOfEachKey) {
  const QString cs = connectionString();
  schema::createDatabase(Kind::Data, cs);
  {
    ado::Connection c(cs);
    c.Execute(QStringLiteral("DROP TABLE TOVMyFavoriteFolders"));
    c.Execute(QStringLiteral("CREATE TABLE TOVMyFavoriteFolders (TOVUser INTEGER, Folder INTEGER, ProgramId SMALLINT, Icon INTEGER)"));
    // Five rows with four different keys: (1, 5, 2) comes twice and one key has a null user. The
    // upgrade keeps three, because the second copy goes and a primary key cannot hold the null.
    c.Execute(QStringLiteral("INSERT INTO TOVMyFavoriteFolders VALUES (1, 5, 2, 7), (1, 5, 2, 8), (1, 5, 3, 9), (2, 5, 2, 1), (NULL, 6, 2, 1)"));
  }
  const schema::Outcome o = schema::upgradeDatabase(Kind::Data, cs);
  EXPECT_TRUE(o.warnings.join(u'\n').contains(QStringLiteral("TOVMyFavoriteFolders got its primary key"))) << text(o.warnings.join(u'\n'));
  const adox::TableDef t = adox::Catalog(cs).tableOrThrow(QStringLiteral("TOVMyFavoriteFolders"));
  ASSERT_TRUE(std::any_of(t.indexes.begin(), t.indexes.end(), [](const adox::IndexDef& ix) { return ix.primaryKey; }));
  EXPECT_EQ(scalar(cs, QStringLiteral("SELECT COUNT(*) FROM TOVMyFavoriteFolders")), 3);
  // Of the two rows with this key, the one inserted first, with icon 7, is the one that stays.
  EXPECT_EQ(scalar(cs, QStringLiteral("SELECT Icon FROM TOVMyFavoriteFolders WHERE TOVUser = 1 AND Folder = 5 AND ProgramId = 2")), 7);
  // Proves that the key works in the database, beyond being listed in the catalogue: a row with a
  // key already present is refused.
  EXPECT_TRUE(ado::err::is(errorOf([&] { ado::Connection(cs).Execute(QStringLiteral("INSERT INTO TOVMyFavoriteFolders VALUES (1, 5, 2, 1)")); }),
                          ado::err::IntegrityViolation));
  // Again: nothing more to do.
  EXPECT_TRUE(schema::upgradeDatabase(Kind::Data, cs).warnings.isEmpty());

  ado::Connection c(cs);
  c.Execute(QStringLiteral("DROP TABLE TOVMyFavoriteFolders"));
  // The same table with one column more, Note. The two rows share a key but differ in Note, so
  // dropping one would lose data; the upgrade reports the table and keeps both rows.
  c.Execute(QStringLiteral("CREATE TABLE TOVMyFavoriteFolders (TOVUser INTEGER, Folder INTEGER, ProgramId SMALLINT, Icon INTEGER, Note INTEGER)"));
  c.Execute(QStringLiteral("INSERT INTO TOVMyFavoriteFolders VALUES (1, 5, 2, 7, 1), (1, 5, 2, 8, 2)"));
  const schema::Outcome kept = schema::upgradeDatabase(Kind::Data, cs);
  EXPECT_TRUE(kept.warnings.join(u'\n').contains(QStringLiteral("columns the schema does not know"))) << text(kept.warnings.join(u'\n'));
  EXPECT_EQ(scalar(cs, QStringLiteral("SELECT COUNT(*) FROM TOVMyFavoriteFolders")), 2);
}

// An application database of the time before the word list and requirement components: their
// programs without entry classes and without template views.
TEST_P(Upgrade, GivesTheWordListAndRequirementProgramsTheirEntryClassesAndViews) {
  const QString cs = connectionString();
  schema::createDatabase(Kind::Appl, cs);
  ado::Connection c(cs);
  c.Execute(QStringLiteral("UPDATE TOVProgram SET Application = NULL WHERE Id IN (8, 14)"));
  // The fields are deleted before the views, because the subquery finds them through the view rows
  // and would find nothing afterwards.
  c.Execute(QStringLiteral("DELETE FROM TOVViewField WHERE TOVView IN (SELECT SeqNumber FROM TOVView WHERE ProgramFolder IN (8, 14))"));
  c.Execute(QStringLiteral("DELETE FROM TOVView WHERE ProgramFolder IN (8, 14)"));
  schema::upgradeDatabase(Kind::Appl, cs);
  // Follows the program's Application number to the object row; for these two programs the
  // object's Id equals the program's own.
  EXPECT_EQ(scalar(cs, QStringLiteral("SELECT o.Id FROM TOVProgram p JOIN TOVObject o ON o.SeqNumber = p.Application WHERE p.Id = 8")), 8);
  EXPECT_EQ(scalar(cs, QStringLiteral("SELECT o.Id FROM TOVProgram p JOIN TOVObject o ON o.SeqNumber = p.Application WHERE p.Id = 14")), 14);
  // One template view for each of the two programs, both belonging to user 1.
  EXPECT_EQ(scalar(cs, QStringLiteral("SELECT COUNT(*) FROM TOVView WHERE ProgramFolder IN (8, 14) AND TOVUser = 1")), 2);
  EXPECT_EQ(scalar(cs, QStringLiteral("SELECT COUNT(*) FROM TOVViewField f JOIN TOVView v ON v.SeqNumber = f.TOVView "
                                      "WHERE v.ProgramFolder IN (8, 14)")),
            14);  // four shown columns of each view and three hidden ones that Show fields offers
}

// Each reason for refusing has its own error number, so a caller can tell a missing, a foreign, an
// existing and a newer database apart.
TEST_P(Upgrade, RefusesWhatIsNotADatabaseOfThisKind) {
  const QString cs = connectionString();
  // Nothing has been created yet, so there is nothing to upgrade; upgrading does not create a
  // database on its own.
  EXPECT_EQ(errorOf([&] { schema::upgradeDatabase(Kind::Data, cs); }).number(), schema::kNoDatabase);
  schema::createDatabase(Kind::Appl, cs);
  // The plus signs turn the lambdas into plain function pointers. Each lambda has a type of its
  // own, and the braced list needs one common type.
  for (auto f : {+[](const QString& s) { schema::upgradeDatabase(Kind::Data, s); }, +[](const QString& s) { schema::createDatabase(Kind::Data, s); },
                 +[](const QString& s) { schema::ensureDatabase(Kind::Data, s); }}) {
    const com::Error e = errorOf([&] { f(cs); });
    EXPECT_EQ(e.number(), schema::kForeignDatabase) << text(e.description());
    // The message has to name the kind that was found, which helps someone who entered the wrong
    // database.
    EXPECT_TRUE(e.description().contains(QStringLiteral("tovappl"))) << text(e.description());
  }
  // The right kind this time, but creation never takes over a database that is already there.
  EXPECT_EQ(errorOf([&] { schema::createDatabase(Kind::Appl, cs); }).number(), schema::kDatabaseExists);
  // A version far above the current one stands for a database of a later release. It must be
  // refused and its number left in place, as the last check of this test shows.
  ado::Connection(cs).Execute(QStringLiteral("UPDATE TOVSchemaVersion SET Version = 99"));
  EXPECT_EQ(errorOf([&] { schema::upgradeDatabase(Kind::Appl, cs); }).number(), schema::kNewerDatabase);
  EXPECT_EQ(scalar(cs, QStringLiteral("SELECT Version FROM TOVSchemaVersion")), 99);
}

TEST_P(Upgrade, RefusesAnotherSystemsDatabaseWithoutTouchingIt) {
  const QString cs = connectionString();
  ado::Connection(cs).Execute(QStringLiteral("CREATE TABLE customers (id INTEGER, name VARCHAR(40))"));
  ado::Connection(cs).Execute(QStringLiteral("INSERT INTO customers VALUES (1, 'x')"));
  // Lets go of pooled connections, so that none still holds the file when its bytes are read for
  // the comparison.
  ado::pool::clear();
  const QString file = ado::ConnectionInfo::parse(cs).file;
  // A server has no file to compare, so there the list of tables at the end is the only evidence.
  const QByteArray before = isServer() ? QByteArray() : schematest::readFile(file);
  for (Kind k : {Kind::Data, Kind::Appl}) {
    const com::Error e = errorOf([&] { schema::ensureDatabase(k, cs); });
    EXPECT_EQ(e.number(), schema::kForeignDatabase) << text(e.description());
  }
  if (!isServer()) {
    EXPECT_EQ(schematest::readFile(file), before);
    // These side files of SQLite would show that the file had been opened for more than looking.
    // The checks come before the catalogue below is opened, since that is a connection of its own.
    EXPECT_FALSE(QFileInfo::exists(file + QStringLiteral("-wal")));
    EXPECT_FALSE(QFileInfo::exists(file + QStringLiteral("-shm")));
  }
  EXPECT_EQ(adox::Catalog(cs).tables(), QStringList{QStringLiteral("customers")});
}

// Creation has to fail after it has begun, and each engine needs its own way of causing that.
TEST_P(Upgrade, AFailedCreationLeavesNothing) {
  const QString cs = connectionString();
  if (isServer()) {
    // A name taken by another kind of object makes a table fail half-way through.
    ado::Connection(cs).Execute(QStringLiteral("CREATE TYPE tovlog AS (a integer)"));
  } else {
    // The journals of the file cannot be made: folders stand in their place.
    QDir().mkpath(ado::ConnectionInfo::parse(cs).file + QStringLiteral("-wal"));
    // SQLite cannot open a journal whose path is a folder, so the first write to the new file
    // fails.
    QDir().mkpath(ado::ConnectionInfo::parse(cs).file + QStringLiteral("-journal"));
  }
  const com::Error e = errorOf([&] { schema::createDatabase(Kind::Data, cs); });
  // The engines fail for different reasons, so only the fact that an error was raised is checked.
  EXPECT_NE(e.number(), 0);
  ado::pool::clear();
  if (isServer()) {
    // On a server the database itself was there before and stays; what must be gone are the tables
    // made before the failing one. With SQLite the file was made by the attempt, so the file
    // itself must be gone.
    EXPECT_TRUE(adox::Catalog(cs).tables().isEmpty());
    EXPECT_TRUE(adox::Catalog(cs).views().isEmpty());
  } else {
    EXPECT_FALSE(QFileInfo::exists(ado::ConnectionInfo::parse(cs).file));
  }
}

// The TEST_P bodies above run only through this instantiation; the tests after it are plain ones
// that choose their own target.
SORVANI_INSTANTIATE_ENGINES(Upgrade);

// --- Targets that cannot be used ---

TEST(BadTarget, AFileThatIsNoDatabaseIsLeftAsItIs) {
  fixture::TempDir dir;
  const QString file = dir.file(QStringLiteral("notes.db"));
  schematest::writeFile(file, "These are my notes, not a database.\n");
  const QString cs = fixture::sqliteConnectionString(file);
  // The refusal must not depend on the kind asked for, and each round meets the file as the
  // previous one left it.
  for (Kind k : schema::kAllKinds) {
    const com::Error e = errorOf([&] { schema::ensureDatabase(k, cs); });
    EXPECT_EQ(e.number(), schema::kForeignDatabase) << text(e.description());
    EXPECT_TRUE(e.description().contains(QStringLiteral("not an SQLite database"))) << text(e.description());
  }
  EXPECT_EQ(schematest::readFile(file), QByteArray("These are my notes, not a database.\n"));
  // The folder must hold nothing else either, such as a journal left over from an attempt to open
  // the file.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("notes.db")});
  // A path that leads to a folder is something else in the way, not a missing database that could
  // be created there.
  EXPECT_EQ(schema::inspect(Kind::Data, fixture::sqliteConnectionString(dir.path())).state, schema::DatabaseState::Foreign);
}

TEST(BadTarget, AFolderThatCannotBeWrittenMakesNothing) {
  fixture::TempDir dir;
  // A plain file where the path needs a folder stops every user, including root, so this part can
  // run anywhere.
  schematest::writeFile(dir.file(QStringLiteral("plain")), "a file where a folder should be");
  const QString cs = fixture::sqliteConnectionString(dir.file(QStringLiteral("plain/data/database/tovdata.db")));
  const com::Error e = errorOf([&] { schema::createDatabase(Kind::Data, cs); });
  EXPECT_TRUE(ado::err::is(e, ado::err::ConnectionFailed)) << e.number();
  EXPECT_TRUE(e.description().contains(QStringLiteral("cannot be made"))) << text(e.description());
  // Root passes over permission bits, so the locked folder would not stop it and the check would
  // fail.
  if (geteuid() != 0) {
    const QString locked = dir.file(QStringLiteral("locked"));
    QDir().mkpath(locked);
    // Reading and entering are allowed but writing is not, so the subfolder "a" cannot be made.
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const com::Error w = errorOf([&] { schema::createDatabase(Kind::Data, fixture::sqliteConnectionString(locked + QStringLiteral("/a/b.db"))); });
    EXPECT_TRUE(w.description().contains(QStringLiteral("cannot be"))) << text(w.description());
    // Write permission is given back before the temporary folder is cleaned up.
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_TRUE(QDir(locked).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
  }
  // Missing folders on the way to a new file are made.
  const QString deep = dir.file(QStringLiteral("new/deeper/tovdatabases.db"));
  // The counterpart to the refusals above: two folder levels that do not exist are no error by
  // themselves.
  EXPECT_TRUE(schema::createDatabase(Kind::Databases, fixture::sqliteConnectionString(deep)).created);
  EXPECT_EQ(schema::inspect(Kind::Databases, fixture::sqliteConnectionString(deep)).state, schema::DatabaseState::Ours);
}

TEST(BadTarget, AServerThatRefusesIsAClearErrorAndMakesNothing) {
  const auto pg = fixture::pgServer();
  // Without a test server the test is skipped and does not fail; the pointer must not be used
  // before this check.
  if (!pg) GTEST_SKIP() << "no PostgreSQL test server";
  // A copy of the working settings with only the user changed, so the refusal can only be about
  // the user.
  fixture::PgServer nobody = *pg;
  nobody.user = QStringLiteral("nobody_of_this_system");
  // The process number keeps test runs that share one server from using the same name.
  const QString name = QStringLiteral("sorvani_refused_%1").arg(getpid());
  const com::Error e = errorOf([&] { schema::createDatabase(Kind::Data, fixture::pgConnectionString(nobody, name)); });
  // How the server is set up decides whether an unknown user counts as a failed logon or a failed
  // connection, so both are accepted.
  EXPECT_TRUE(ado::err::is(e, ado::err::LogonFailed) || ado::err::is(e, ado::err::ConnectionFailed)) << e.number();
  EXPECT_FALSE(e.description().isEmpty());
  fixture::PgServer closed = *pg;
  // A port on which no PostgreSQL server is expected to listen, for the case where there is no
  // server to answer at all.
  closed.port = 1;
  const com::Error unreachable = errorOf([&] { schema::createDatabase(Kind::Data, fixture::pgConnectionString(closed, name)); });
  EXPECT_TRUE(ado::err::is(unreachable, ado::err::ConnectionFailed)) << unreachable.number();
  // The working account asks the server's own list of databases, since neither failed attempt
  // could look for itself.
  ado::Connection admin(fixture::pgConnectionString(*pg, QStringLiteral("postgres")));
  EXPECT_EQ(admin.ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM pg_database WHERE datname = ?"), {name}).toInt(), 0);
}

TEST(BadTarget, AMissingServerDatabaseIsCreatedAndDroppedAgainOnFailure) {
  const auto pg = fixture::pgServer();
  if (!pg) GTEST_SKIP() << "no PostgreSQL test server";
  const QString name = QStringLiteral("sorvani_new_%1").arg(getpid());
  const QString cs = fixture::pgConnectionString(*pg, name);
  // The server answers but has no database of this name, which counts as missing and not as an
  // error.
  EXPECT_EQ(schema::inspect(Kind::Databases, cs).state, schema::DatabaseState::Missing);
  EXPECT_TRUE(schema::createDatabase(Kind::Databases, cs).created);
  EXPECT_EQ(schema::inspect(Kind::Databases, cs).state, schema::DatabaseState::Ours);
  // PostgreSQL refuses to drop a database that still has connections, so the pooled ones have to
  // be closed first.
  ado::pool::clear();
  fixture::dropPgDatabase(*pg, name);
}

// --- An installation ---

TEST(Installation, IsLaidOutOnceAndKeptOnASecondRun) {
  fixture::TempDir dir;
  const QString prefix = dir.file(QStringLiteral("sorvani"));
  schema::InstallationOptions options;
  // Two data databases, so the test sees that each gets its own folder and its own row in the
  // catalogue.
  options.dataDatabases = {QStringLiteral("Standard"), QStringLiteral("Demo")};
  const QStringList lines = schema::layOutInstallation(prefix, options);
  EXPECT_FALSE(lines.isEmpty());
  for (const char* path : {"appl/tovappl.db", "appl/tovdatabases.db", "appl/tovapplications.db", "resources/templates/jx_template.db",
                           "data/Standard/database/tovdata.db", "data/Standard/documents", "data/Standard/attachments",
                           "data/Standard/temporary documents", "data/Demo/database/tovdata.db", "help", "logs",
                           "SQLScripts/TOVCreateData.sql", "SQLScripts/TOVCreateUserAccountSQLServer2005.sql"})
    EXPECT_TRUE(QFileInfo::exists(QDir(prefix).filePath(QLatin1String(path)))) << path;
  const QString catalogue = schema::systemConnectionString(prefix, Kind::Databases);
  EXPECT_EQ(scalar(catalogue, QStringLiteral("SELECT COUNT(*) FROM TOVDatabase")), 2);
  // A marker row: if the second run made the database anew, the row would be gone.
  ado::Connection(schema::dataConnectionString(prefix, QStringLiteral("Demo")))
      .Execute(QStringLiteral("INSERT INTO TOVNews (Folder, Headline) VALUES (0, 'Kept')"));
  schema::layOutInstallation(prefix, options);
  // Still two: the second run must find the entries by what they describe and not append them
  // again, which would give four.
  EXPECT_EQ(scalar(catalogue, QStringLiteral("SELECT COUNT(*) FROM TOVDatabase")), 2);
  EXPECT_EQ(scalar(schema::dataConnectionString(prefix, QStringLiteral("Demo")), QStringLiteral("SELECT COUNT(*) FROM TOVNews WHERE Headline = 'Kept'")), 1);
  // These names are refused as a bad argument: the empty one, and ones with a slash, a dot, a
  // hyphen or parentheses. The name becomes a folder under data, so "a/b" would otherwise lead one
  // level deeper.
  for (const char* bad : {"", "a/b", "x.y", "Dr. No", "a-b", "(x)"}) {
    options.dataDatabases = {QLatin1String(bad)};
    EXPECT_TRUE(ado::err::is(errorOf([&] { schema::layOutInstallation(prefix, options); }), ado::err::InvalidArgument)) << bad;
  }
}

}  // namespace
