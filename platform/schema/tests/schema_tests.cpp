// The schema description: its contracts, its faults, and the databases made from it on both
// engines, read back through the catalogue.
#include <QSet>

#include "helpers.h"
#include "platform/ado/connection.h"
#include "platform/ado/errors.h"
#include "platform/ado/recordset.h"
#include "platform/com/variant.h"
#include "platform/schema/database.h"
#include "platform/security/password.h"

namespace {

using schema::Kind;
using schematest::errorOf;
using schematest::text;

// Keeps the order of the description, so the tests can check columns by position as well as by
// name.
QStringList columnNames(const adox::TableDef& t) {
  QStringList out;
  for (const auto& c : t.columns) out << c.name;
  return out;
}

// The counts are exact: a table added to or dropped from the schema files fails here until the
// number is changed with it. The Databases list is compared in order too, since two QStringLists
// are equal only when their items match one by one.
TEST(Description, HoldsEveryTableOfEachDatabase) {
  EXPECT_EQ(schema::description(Kind::Data).tables.size(), 52u);  // 50, the change counters and the version table
  EXPECT_EQ(schema::description(Kind::Appl).tables.size(), 20u);
  EXPECT_EQ(schema::description(Kind::Databases).tableNames(),
            (QStringList{"TOVDatabase", "TOVDatabaseFolder", "TOVSchemaVersion"}));
  EXPECT_EQ(schema::description(Kind::Applications).table(QStringLiteral("TOVApplication"))->columns.size(), 72u);
  // The name is in lower case while the list above spells it TOVSchemaVersion, so this passes only
  // if table() finds names without regard to case. It also requires the version table in every
  // kind of database.
  for (Kind k : schema::kAllKinds) EXPECT_NE(schema::description(k).table(QStringLiteral("tovschemaversion")), nullptr);
}

// Rows copied by position put values in the wrong column as soon as one column moves, so a new
// column must not shift those checked here.
TEST(Description, KeepsTheColumnOrdersThatRowsAreCopiedBy) {
  const auto& data = schema::description(Kind::Data);
  const QStringList doc = columnNames(*data.table(QStringLiteral("TOVDocument")));
  EXPECT_EQ(doc.mid(0, 8), (QStringList{"SeqNumber", "Folder", "Id", "Name", "Modified", "Created", "ModifiedBy", "CreatedBy"}));
  EXPECT_EQ(doc.mid(23, 4), (QStringList{"Changes", "Description", "ChangesText", "DescriptionText"}));
  // Without a length, mid() runs to the end of the list. The line therefore fixes the total as
  // well: positions 29 and 30 are the last, which makes 31 columns.
  EXPECT_EQ(doc.mid(29), (QStringList{"RegistrationTable", "FileTemplate"}));
  EXPECT_EQ(columnNames(*data.table(QStringLiteral("TOVRegistrationField"))),
            (QStringList{"Registration", "Field", "ShowInViewer", "Pinned", "Width", "Position"}));
  EXPECT_EQ(columnNames(*data.table(QStringLiteral("TOVMyFavoriteFolders"))), (QStringList{"TOVUser", "Folder", "ProgramId", "Icon"}));
  const QStringList app = columnNames(*schema::description(Kind::Applications).table(QStringLiteral("TOVApplication")));
  // Positions count from 0. SecureDocuments at 52 is followed by the pair at 53 and 54, and with
  // the 72 columns checked in the test above the last two stand at 70 and 71.
  EXPECT_EQ(app.indexOf(QStringLiteral("SecureDocuments")), 52);
  EXPECT_EQ(app.mid(53, 2), (QStringList{"AllowClearRegistrations", "SendToHistoric"}));
  EXPECT_EQ(app.mid(app.size() - 2), (QStringList{"HideBirthdays", "LanguageName"}));
}

// The six tables of the loop and TOVImage account for seven of the eight tables; the size check
// notices one more or one less. The tables are compared whole, so a column changed in only one of
// the two descriptions fails here.
TEST(Description, ExportTemplateHasTheDataDatabasesDefinitions) {
  const auto& data = schema::description(Kind::Data);
  const auto& tmpl = schema::description(Kind::ExportTemplate);
  for (const char* name : {"TOVDocumentFolder", "TOVDocument", "TOVDocumentComment", "TOVRegistrationField", "TOVField", "TOVWorkflowStep"})
    schematest::expectSameTable(*data.table(QLatin1String(name)), *tmpl.table(QLatin1String(name)), "template");
  EXPECT_NE(tmpl.table(QStringLiteral("TOVImage")), nullptr);
  EXPECT_EQ(tmpl.tables.size(), 8u);
  // One definition of the views for both databases.
  for (const char* name : {"TOVView", "TOVViewField"})
    schematest::expectSameTable(*schema::description(Kind::Appl).table(QLatin1String(name)), *data.table(QLatin1String(name)), "views");
}

// A required column without a default would make every INSERT that leaves it out fail, and a
// nullable one would add a third state beside true and false. The loops visit all columns of all
// kinds, so a new boolean column is covered without a change here.
TEST(Description, BooleansAreRequiredWithADefault) {
  for (Kind k : schema::kAllKinds)
    for (const auto& t : schema::description(k).tables)
      for (const auto& c : t.columns)
        if (c.type == ado::adBoolean) {
          EXPECT_FALSE(c.nullable) << text(t.name) << "." << text(c.name);
          EXPECT_TRUE(c.defaultValue.isValid()) << text(t.name) << "." << text(c.name);
        }
}

// One edit of a schema file: in the named file the bytes of from become to, and fault is a piece
// of the message that loading must then give. The from text has to match the file exactly, blanks
// and line breaks included.
struct BrokenFile {
  const char* file;
  const char* from;
  const char* to;
  const char* fault;
};

class BrokenDescription : public ::testing::TestWithParam<BrokenFile> {};

// Each case works on its own copy of the schema files in a temporary directory, so the real ones
// stay as they are and the cases don't affect each other. The Data description is loaded in every
// case, also when the edit is in common.json.
TEST_P(BrokenDescription, IsRefusedNamingTheFault) {
  const BrokenFile& b = GetParam();
  fixture::TempDir dir;
  const QString schemaDir = schematest::copySchema(dir);
  const QString path = QDir(schemaDir).filePath(QLatin1String(b.file));
  QByteArray content = schematest::readFile(path);
  // Guards the edit itself. Were the text no longer in the file, replace() would change nothing
  // and the intact description would load, which would look like a missing check in the loader.
  ASSERT_TRUE(content.contains(b.from)) << b.from;
  // Replaces every occurrence, not just the first.
  content.replace(b.from, b.to);
  schematest::writeFile(path, content);
  const com::Error e = errorOf([&] { schema::loadDescription(Kind::Data, schemaDir); });
  EXPECT_TRUE(ado::err::is(e, ado::err::InvalidArgument)) << e.number();
  EXPECT_TRUE(e.description().contains(QLatin1String(b.fault))) << text(e.description());
}

// For example, renaming Master to Parent gives a table two columns called Parent, and the message
// must name that column. Dropping the colon after "tables" leaves text that is no longer JSON, so
// there the message gives an offset. The common.json case spans a line break and eight blanks, so
// it depends on the indentation of that file.
INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenDescription,
    ::testing::Values(
        BrokenFile{"data.json", "{\"name\": \"Changes\", \"type\": 203}", "{\"name\": \"Changes\", \"type\": 999}", "unknown type code 999"},
        BrokenFile{"data.json", "{\"name\": \"Id\", \"type\": 202, \"size\": 20},", "{\"name\": \"Id\", \"type\": 202},", "text without a size"},
        BrokenFile{"data.json", "{\"name\": \"Master\", \"type\": 3},", "{\"name\": \"Parent\", \"type\": 3},", "has the column Parent twice"},
        BrokenFile{"data.json", "\"columns\": [\"Parent\"]}", "\"columns\": [\"Father\"]}", "names the column Father"},
        BrokenFile{"data.json", "{\"name\": \"TOVView\", \"sameAs\": \"tovappl\"}", "{\"name\": \"TOVViews\", \"sameAs\": \"tovappl\"}",
                   "TOVViews is not a table of tovappl"},
        BrokenFile{"data.json", "\"markers\": [\"TOVDocument\", \"TOVUser\"]", "\"markers\": [\"TOVDocuments\"]", "marker TOVDocuments"},
        BrokenFile{"data.json", "\"tables\": [", "\"tables\" [", "at offset"},
        BrokenFile{"common.json", "\"null\": false},\n        {\"name\": \"Version\"", "\"null\": true},\n        {\"name\": \"Version\"",
                   "must not be nullable"}));

// --- Databases made from the description ---

class Creation : public fixture::EngineTest {};

// Makes each kind on the engine under test and checks it from three sides: the outcome that
// createDatabase reports, the tables the catalogue reads back, and what inspect concludes about
// kind and version.
TEST_P(Creation, EveryDatabaseReadsBackAsDescribed) {
  for (Kind k : schema::kAllKinds) {
    const std::string where = text(schema::kindName(k)) + (isServer() ? " on PostgreSQL" : " on SQLite");
    // A new database for each kind, apart from the fixture's own, because the list of tables must
    // match exactly and leftovers of another kind would show up in it.
    fixture::Database db(GetParam(), schema::kindName(k));
    ASSERT_TRUE(db.available());
    const schema::Outcome o = schema::createDatabase(k, db.connectionString());
    EXPECT_TRUE(o.created);
    EXPECT_TRUE(o.warnings.isEmpty()) << text(o.warnings.join(u'\n'));
    const auto& d = schema::description(k);
    EXPECT_EQ(o.tablesCreated, static_cast<int>(d.tables.size()));
    adox::Catalog cat(db.connectionString());
    QStringList have = cat.tables();
    QStringList want = d.tableNames();
    // The catalogue need not list tables in the order of the description, so both lists are sorted
    // the same way. The comparison after it still minds the case of the names, and joining them
    // prints both lists whole on a mismatch.
    have.sort(Qt::CaseInsensitive);
    want.sort(Qt::CaseInsensitive);
    EXPECT_EQ(text(have.join(u',')), text(want.join(u','))) << where;
    for (const auto& t : d.tables) schematest::expectSameTable(t, cat.tableOrThrow(t.name), where);
    const schema::Inspection in = schema::inspect(k, db.connectionString());
    EXPECT_EQ(in.state, schema::DatabaseState::Ours) << where;
    EXPECT_EQ(in.version, d.version) << where;
  }
}

TEST_P(Creation, BothEnginesGiveTheSameCatalogue) {
  // The suite runs once per engine, but this test uses both in one run: it makes the SQLite
  // database itself and takes the PostgreSQL one from the fixture.
  if (!isServer()) GTEST_SKIP() << "compared once, from the PostgreSQL run";
  fixture::Database lite(fixture::Engine::SQLite, QStringLiteral("data"));
  schema::createDatabase(Kind::Data, lite.connectionString());
  schema::createDatabase(Kind::Data, connectionString());
  adox::Catalog a(lite.connectionString()), b(connectionString());
  // Goes by the SQLite names, and tableOrThrow stops the test if PostgreSQL lacks one of them.
  // Views are compared by number only.
  for (const QString& name : a.tables()) schematest::expectSameTable(a.tableOrThrow(name), b.tableOrThrow(name), "SQLite against PostgreSQL");
  EXPECT_EQ(a.views().size(), b.views().size());
}

TEST_P(Creation, ShipsTheRowsOfANewDataDatabase) {
  schema::CreateOptions options;
  options.firstAdministratorPassword = QStringLiteral("Første-kodeord");
  schema::createDatabase(Kind::Data, connectionString(), options);
  ado::Connection c(connectionString());
  // Returns the first value of any query as an integer, so it also reads single values such as
  // FolderType or RightsType below, not just counts.
  const auto count = [&](const char* sql) { return c.ExecuteScalar(QLatin1String(sql)).toInt(); };
  EXPECT_EQ(count("SELECT COUNT(*) FROM TOVLogFolder WHERE SeqNumber BETWEEN 1 AND 4"), 4);
  EXPECT_EQ(count("SELECT COUNT(*) FROM TOVFieldFolder"), 6);
  EXPECT_EQ(count("SELECT COUNT(*) FROM TOVField WHERE SystemField <> 0 AND Folder = FieldType AND ArrayIndex = 1"), 18);
  EXPECT_EQ(count("SELECT FolderType FROM TOVDocumentFolder WHERE SeqNumber = 2"), 1);
  // Record number 1 ties the next checks together: group folder 1 has Admin set, and user 1, whose
  // row is read further down, is its member.
  EXPECT_EQ(count("SELECT COUNT(*) FROM TOVUserGroupFolder WHERE SeqNumber = 1 AND Admin <> 0"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM TOVUserGroupUser WHERE Folder = 1 AND TOVUser = 1"), 1);
  EXPECT_EQ(count("SELECT RightsType FROM TOVUserRights WHERE Folder = 1 AND ModuleNo = 70 AND ObjectNo = 0"), 5);
  EXPECT_EQ(count("SELECT COUNT(*) FROM TOVUserRights WHERE Folder = 1 AND RightsType = 5"), 16);
  EXPECT_EQ(count("SELECT ModuleCaption FROM TOVModules WHERE ModuleId = 70"), 478);
  ado::Recordset admin;
  // The values are read by position below: Id is 0, PassWord 2, PassWordDate 3 and EmployeeOrNot
  // 4. A change in this list has to be carried into those indexes.
  admin.Open(QStringLiteral("SELECT Id, Name, PassWord, PassWordDate, EmployeeOrNot FROM TOVUser WHERE SeqNumber = 1"), c);
  ASSERT_FALSE(admin.Eof());
  EXPECT_EQ(com::textOf(admin.value(0)), QStringLiteral("Admin"));
  // The stored text is checked through verifyPassword instead of being compared with the password.
  // The second check makes sure that the password from the options counts, and that the user's Id
  // does not work as one.
  EXPECT_TRUE(security::verifyPassword(com::textOf(admin.value(2)), QStringLiteral("Første-kodeord")));
  EXPECT_FALSE(security::verifyPassword(com::textOf(admin.value(2)), QStringLiteral("Admin")));
  EXPECT_TRUE(admin.value(3).toDateTime().isValid());
  EXPECT_TRUE(com::boolOf(admin.value(4)));
  // Rows made later continue above the shipped record numbers.
  c.Execute(QStringLiteral("INSERT INTO TOVLogFolder (Folder, Name) VALUES (0, 'Imported')"));
  // Folders 1 to 4 are shipped, so the new one must get 5. On PostgreSQL, rows inserted with
  // explicit numbers don't advance the sequence behind the column; unless it is moved on, the next
  // insert would start at 1 again.
  EXPECT_EQ(count("SELECT MAX(SeqNumber) FROM TOVLogFolder"), 5);
  c.Execute(QStringLiteral("INSERT INTO TOVUser (Id, Name) VALUES ('new', 'New')"));
  EXPECT_EQ(count("SELECT SeqNumber FROM TOVUser WHERE Id = 'new'"), 2);
  // A folder name is unique among its siblings without regard to case.
  EXPECT_TRUE(ado::err::is(errorOf([&] { c.Execute(QStringLiteral("INSERT INTO TOVLogFolder (Folder, Name) VALUES (0, 'ERRORS')")); }),
                           ado::err::IntegrityViolation));
}

// The file index comes with the data database in the engine's form, and an upgrade of one made
// without it puts it back; it is no table of the catalogue's plain tables.
TEST_P(Creation, MakesTheFullTextTableOfTheDataDatabase) {
  schema::createDatabase(Kind::Data, connectionString());
  adox::Catalog cat(connectionString());
  EXPECT_EQ(cat.fullTextTables(), QStringList{QStringLiteral("TOVDocumentFileIndex")});
  EXPECT_FALSE(cat.hasTable(QStringLiteral("TOVDocumentFileIndex")));
  ado::Connection c(connectionString());
  const bool pg = isServer();
  // The engines key and fill the index differently: PostgreSQL has a SeqNumber column and a
  // tsvector body, SQLite uses the rowid and plain text. Both rows get the key 7, which the search
  // for 'quarterly' must return. On PostgreSQL the row and the query both use the 'simple'
  // configuration, so words are not stemmed.
  c.Execute(pg ? QStringLiteral("INSERT INTO TOVDocumentFileIndex (SeqNumber, DocumentFile, Body) VALUES (7, 'TOV7.txt', to_tsvector('simple', 'quarterly report'))")
               : QStringLiteral("INSERT INTO TOVDocumentFileIndex (rowid, DocumentFile, Body) VALUES (7, 'TOV7.txt', 'quarterly report')"));
  EXPECT_EQ(c.ExecuteScalar(pg ? QStringLiteral("SELECT SeqNumber FROM TOVDocumentFileIndex WHERE Body @@ to_tsquery('simple', 'quarterly')")
                               : QStringLiteral("SELECT rowid FROM TOVDocumentFileIndex WHERE TOVDocumentFileIndex MATCH 'quarterly'"))
                .toInt(),
            7);
  c.Execute(QStringLiteral("DROP TABLE TOVDocumentFileIndex"));
  c.Close();
  // Exactly one table is reported as made, the one just dropped. The line after it asks a new
  // Catalog, so the answer can't come from anything the earlier one had already read.
  EXPECT_EQ(schema::upgradeDatabase(Kind::Data, connectionString()).fullTextTablesCreated, 1);
  EXPECT_EQ(adox::Catalog(connectionString()).fullTextTables().size(), 1);
}

// Three separate databases, since each kind has its own tables and its own shipped rows.
TEST_P(Creation, ShipsTheSystemDatabasesRows) {
  fixture::Database appl(GetParam(), QStringLiteral("tovappl")), cat(GetParam(), QStringLiteral("tovdatabases")),
      apps(GetParam(), QStringLiteral("tovapplications"));
  schema::createDatabase(Kind::Appl, appl.connectionString());
  schema::createDatabase(Kind::Databases, cat.connectionString());
  schema::createDatabase(Kind::Applications, apps.connectionString());
  ado::Connection a(appl.connectionString());
  EXPECT_EQ(a.ExecuteScalar(QStringLiteral("SELECT Id FROM TOVLanguage WHERE Name = 'est'")).toInt(), 10000);
  EXPECT_EQ(a.ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM TOVLanguage")).toInt(), 6);
  ado::Connection d(cat.connectionString());
  EXPECT_EQ(com::textOf(d.ExecuteScalar(QStringLiteral("SELECT Name FROM TOVDatabase WHERE SystemDB = 0"))), QStringLiteral("Standard"));
  ado::Recordset rs;
  rs.Open(QStringLiteral("SELECT * FROM TOVApplication"), apps.connectionString());
  // Has to stop the test when it fails: the checks below read the current row, and without one
  // there is nothing to read.
  ASSERT_EQ(rs.RecordCount(), 1);
  EXPECT_EQ(com::textOf(rs.value(QStringLiteral("Name"))), QStringLiteral("Sorvani"));
  EXPECT_TRUE(com::boolOf(rs.value(QStringLiteral("WarnIfValidFromIsBeforeToday"))));
  EXPECT_TRUE(com::boolOf(rs.value(QStringLiteral("WarnIfValidFromIsBeforeApproved"))));
  EXPECT_TRUE(com::boolOf(rs.value(QStringLiteral("LogOperations"))));
  EXPECT_EQ(com::longOf(rs.value(QStringLiteral("Port"))), 25);
  EXPECT_EQ(com::longOf(rs.value(QStringLiteral("MailSystem"))), 2);
  EXPECT_FALSE(com::boolOf(rs.value(QStringLiteral("SMTPUseSSL"))));
  EXPECT_EQ(com::longOf(rs.value(QStringLiteral("Icon"))), 14);
  EXPECT_EQ(com::longOf(rs.value(QStringLiteral("DaysAsNew"))), 14);
  EXPECT_EQ(com::longOf(rs.value(QStringLiteral("RecordsPerPage"))), 25);
  // A new row has no Nulls: loading the settings reads every column, and some refuse a Null.
  for (int i = 0; i < rs.Fields().Count(); ++i)
    EXPECT_FALSE(rs.Fields().Item(i).Value().isNull()) << text(rs.Fields().Item(i).Name());
}

// Runs every Creation test once for each engine, with the engine as GetParam(). The Description
// and BrokenDescription tests need no database and stay outside it.
SORVANI_INSTANTIATE_ENGINES(Creation);

}  // namespace
