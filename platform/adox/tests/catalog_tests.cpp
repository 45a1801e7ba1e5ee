// The catalogue on both engines: type codes and sizes round-trip, keys, defaults and indexes;
// appending, altering (rows kept) and dropping; bad definitions.
#include <gtest/gtest.h>

#include <functional>

#include "platform/ado/errors.h"
#include "platform/ado/internal.h"
#include "platform/ado/recordset.h"
#include "platform/adox/catalog.h"
#include "platform/testing/fixtures.h"

namespace {

// These tests build table definitions in memory, have a Catalog create them in a live database,
// then compare what is read back and how the engine treats rows. Small helpers make the columns
// and turn a raised error into its code, and the fixture hands each test an open connection on
// which it builds its own Catalog. The bodies run once for each engine given at the end. Inside a
// test the steps build on each other: later counts of columns, indexes and rows depend on earlier
// steps, so a step put in the middle can shift them.
adox::ColumnDef col(const QString& name, int type, int size = 0, bool nullable = true, QVariant dflt = {}, bool ai = false) {
  adox::ColumnDef c;
  c.name = name;
  c.type = type;
  c.size = size;
  c.nullable = nullable;
  c.defaultValue = dflt;
  c.autoIncrement = ai;
  return c;
}

// Returns the code of the com::Error that fn raises, or 0 when fn finishes, so a test that expects
// a code also fails if nothing is raised. Other exception types are not caught here and end the
// test. `text` is written only on an error and otherwise keeps what it held.
int errorOf(const std::function<void()>& fn, QString* text = nullptr) {
  try {
    fn();
  } catch (const com::Error& e) {
    if (text) *text = e.description();
    return e.code();
  }
  return 0;
}

// A table of a whole number Id and a text Name, created.
adox::TableDef createIdAndName(adox::Catalog& cat, const QString& name) {
  adox::TableDef t;
  t.name = name;
  t.columns = {col("Id", ado::adInteger, 0, false), col("Name", ado::adVarWChar, 20)};
  cat.createTable(t);
  // What is returned is the definition as asked for, not as the engine reports it. Id is not an
  // auto-increment column, so inserts have to supply it.
  return t;
}

class Catalogs : public fixture::EngineTest {
 protected:
  void SetUp() override {
    fixture::EngineTest::SetUp();
    // A skip or a fatal failure in the base's SetUp returns from that function only, so it has to
    // be asked about here; otherwise a connection would be opened for an engine that is not there.
    if (IsSkipped() || HasFailure()) return;
    c_.Open(connectionString());
  }
  // GoogleTest makes a new fixture object for each test, so no test inherits this connection's
  // state from another.
  ado::Connection c_;
};

// Asked and expected values are kept apart because they may differ: adInteger is defined with size
// 0 and read back with 4, and adVarChar 30 comes back as adVarWChar 30. The name serves as both
// column name and trace label.
struct TypeCase {
  const char* name;
  int type;
  int size;       // as defined
  int readType;   // as read back
  int readSize;
};

// Every type the schema uses, created and read back as the same code and size.
const TypeCase kTypes[] = {
    {"Txt50", ado::adVarWChar, 50, ado::adVarWChar, 50},
    {"Txt255", ado::adVarWChar, 255, ado::adVarWChar, 255},
    {"Int", ado::adInteger, 0, ado::adInteger, 4},
    {"Bool", ado::adBoolean, 0, ado::adBoolean, 2},
    {"Dt", ado::adDate, 0, ado::adDate, 8},
    {"Memo", ado::adLongVarWChar, 0, ado::adLongVarWChar, 2147483647},
    {"Ole", ado::adLongVarBinary, 0, ado::adLongVarBinary, 2147483647},
    {"Money", ado::adCurrency, 0, ado::adCurrency, 8},
    {"Dbl", ado::adDouble, 0, ado::adDouble, 8},
    {"Small", ado::adSmallInt, 0, ado::adSmallInt, 2},
    {"Byte", ado::adUnsignedTinyInt, 0, ado::adUnsignedTinyInt, 1},
    {"Sgl", ado::adSingle, 0, ado::adSingle, 4},
    {"Guid", ado::adGUID, 0, ado::adGUID, 16},
    {"Big", ado::adBigInt, 0, ado::adBigInt, 8},
    {"Fixed", ado::adWChar, 10, ado::adWChar, 10},
    {"Stamp", ado::adDBTimeStamp, 0, ado::adDate, 8},   // SQL Server's 135 is 7 here
    {"Ansi", ado::adVarChar, 30, ado::adVarWChar, 30},  // every text is Unicode
};

TEST_P(Catalogs, TypeCodesAndSizesRoundTrip) {
  adox::TableDef t;
  t.name = QStringLiteral("AllTypes");
  // This column comes before the ones from kTypes, so kTypes[i] is found at back.columns[i + 1]:
  // Txt50, at index 0, is column 1.
  t.columns.push_back(col("SeqNumber", ado::adInteger, 0, false, {}, true));
  for (const TypeCase& tc : kTypes) t.columns.push_back(col(tc.name, tc.type, tc.size));
  adox::Catalog cat(c_);
  cat.createTable(t);
  // Asked for in lower case although it was created as AllTypes: the look-up ignores case, while
  // the name that comes back keeps the spelling it was created with.
  const adox::TableDef back = cat.tableOrThrow("alltypes");
  EXPECT_EQ(back.name, QStringLiteral("AllTypes"));
  // An ASSERT, because the loops below index up to this size and would run past the end of a
  // shorter list.
  ASSERT_EQ(back.columns.size(), t.columns.size());
  EXPECT_EQ(back.columns[0].name, QStringLiteral("SeqNumber"));
  EXPECT_TRUE(back.columns[0].autoIncrement);
  EXPECT_FALSE(back.columns[0].nullable);
  for (std::size_t i = 0; i < std::size(kTypes); ++i) {
    const TypeCase& tc = kTypes[i];
    const adox::ColumnDef& c = back.columns[i + 1];
    SCOPED_TRACE(tc.name);
    EXPECT_EQ(c.name, QString::fromLatin1(tc.name));  // spelling kept, order kept
    EXPECT_EQ(c.type, tc.readType);
    EXPECT_EQ(c.size, tc.readSize);
    EXPECT_TRUE(c.nullable);
    EXPECT_FALSE(c.autoIncrement);
  }
  // A recordset over the table reports the same codes and sizes.
  ado::Recordset rs;
  rs.Open("SELECT * FROM AllTypes", c_);
  for (std::size_t i = 0; i < std::size(kTypes); ++i) {
    SCOPED_TRACE(kTypes[i].name);
    // Field positions count from 0 here, so the + 1 steps over SeqNumber just as it does in the
    // catalogue's list.
    EXPECT_EQ(rs.Fields().Item(static_cast<int>(i) + 1).Type(), kTypes[i].readType);
    EXPECT_EQ(rs.Fields().Item(static_cast<int>(i) + 1).DefinedSize(), kTypes[i].readSize);
    EXPECT_EQ(rs.Fields().Item(static_cast<int>(i) + 1).Name(), QString::fromLatin1(kTypes[i].name));
  }
  // Reading the catalogue again gives the same definition (it round-trips into itself).
  adox::TableDef again = back;
  // Only the name changes. The definition now carries sizes that the first one left at 0, such as
  // 4 for adInteger and 2147483647 for Memo, and createTable has to accept those too.
  again.name = QStringLiteral("AllTypesAgain");
  cat.createTable(again);
  const adox::TableDef back2 = cat.tableOrThrow("AllTypesAgain");
  for (std::size_t i = 0; i < back.columns.size(); ++i) {
    EXPECT_EQ(back2.columns[i].type, back.columns[i].type);
    EXPECT_EQ(back2.columns[i].size, back.columns[i].size);
  }
}

// The first half compares the definition read back; the second inserts rows, to show that the
// engine applies the defaults and constraints and does not merely record them.
TEST_P(Catalogs, KeysDefaultsAndIndexesAsTheSchemaGeneratorMakesThem) {
  adox::Catalog cat(c_);
  // TOVFieldFolder: an auto-increment SeqNumber and the key on (Name, Folder).
  adox::TableDef t;
  t.name = QStringLiteral("TOVFieldFolder");
  t.columns = {col("SeqNumber", ado::adInteger, 0, false, {}, true),
               col("Name", ado::adVarWChar, 100),
               col("Folder", ado::adInteger),
               col("ShowAll", ado::adBoolean, 0, false, true),
               col("Kind", ado::adUnsignedTinyInt, 0, false, 3),
               col("Label", ado::adVarWChar, 20, true, QStringLiteral("it's")),
               col("Rate", ado::adDouble, 0, true, -1.5),
               col("Modified", ado::adDate, 0, true, QStringLiteral("Now()"))};
  // The key lies on two ordinary columns while SeqNumber counts by itself, so an auto-increment
  // column need not be the primary key. The order Name, Folder is part of the definition and is
  // compared below.
  adox::IndexDef pk;
  pk.name = QStringLiteral("PrimaryKey");
  pk.primaryKey = true;
  pk.unique = true;
  pk.columns = {QStringLiteral("Name"), QStringLiteral("Folder")};
  adox::IndexDef ix;
  ix.name = QStringLiteral("IX_Folder");
  ix.columns = {QStringLiteral("Folder")};
  adox::IndexDef ux;
  ux.name = QStringLiteral("UX_Label");
  ux.unique = true;
  ux.columns = {QStringLiteral("Label"), QStringLiteral("Kind")};
  t.indexes = {pk, ix, ux};
  cat.createTable(t);
  EXPECT_TRUE(cat.hasTable("tovfieldfolder"));
  EXPECT_TRUE(cat.tables().contains(QStringLiteral("TOVFieldFolder")));
  const adox::TableDef back = cat.tableOrThrow("TOVFieldFolder");
  ASSERT_EQ(back.columns.size(), 8u);
  EXPECT_EQ(back.column("ShowAll")->defaultValue, QVariant(true));
  EXPECT_FALSE(back.column("ShowAll")->nullable);
  EXPECT_EQ(back.column("Kind")->defaultValue.toInt(), 3);
  EXPECT_EQ(back.column("Label")->defaultValue.toString(), QStringLiteral("it's"));
  EXPECT_DOUBLE_EQ(back.column("Rate")->defaultValue.toDouble(), -1.5);
  // The catalogue gives this default back as the text of the expression, yet a row inserted
  // without the column receives a moment in time, as checked further down.
  EXPECT_EQ(back.column("Modified")->defaultValue.toString(), QStringLiteral("Now()"));
  EXPECT_FALSE(back.column("Name")->defaultValue.isValid());
  ASSERT_EQ(back.indexes.size(), 3u);
  EXPECT_EQ(back.indexes[0].name, QStringLiteral("PrimaryKey"));
  EXPECT_TRUE(back.indexes[0].primaryKey);
  EXPECT_EQ(back.indexes[0].columns, (QStringList{"Name", "Folder"}));
  // Only the primary key is expected at a fixed place, the first. The order of the other indexes
  // is left open, so they are looked up by their exact name.
  auto find = [&](const QString& n) -> const adox::IndexDef* {
    for (const auto& i : back.indexes)
      if (i.name == n) return &i;
    return nullptr;
  };
  ASSERT_TRUE(find("IX_Folder"));
  EXPECT_FALSE(find("IX_Folder")->unique);
  ASSERT_TRUE(find("UX_Label"));
  EXPECT_TRUE(find("UX_Label")->unique);
  EXPECT_EQ(find("UX_Label")->columns, (QStringList{"Label", "Kind"}));
  // Defaults apply, numbers count up, the key refuses a duplicate without regard to case.
  c_.Execute("INSERT INTO TOVFieldFolder (Name, Folder) VALUES ('Æble', 1)");
  // The label has to be given here: the first row took the defaults "it's" and 3, and a second row
  // with the same pair would break UX_Label on (Label, Kind).
  c_.Execute("INSERT INTO TOVFieldFolder (Name, Folder, Label) VALUES ('Pære', 1, 'b')");
  ado::Recordset rs;
  rs.Open("SELECT * FROM TOVFieldFolder ORDER BY SeqNumber", c_);
  EXPECT_EQ(rs.value("SeqNumber").toInt(), 1);
  EXPECT_EQ(rs.value("ShowAll").toBool(), true);
  EXPECT_EQ(rs.value("Kind").toInt(), 3);
  EXPECT_EQ(rs.value("Label").toString(), QStringLiteral("it's"));
  EXPECT_TRUE(rs.value("Modified").toDateTime().isValid());
  // The difference may have either sign, hence qAbs. Two minutes leave room for a slow run, but a
  // default taken in a time zone an hour away would be off by 3600 seconds and fail.
  EXPECT_LT(qAbs(rs.value("Modified").toDateTime().secsTo(QDateTime::currentDateTime())), 120);
  rs.MoveNext();
  EXPECT_EQ(rs.value("SeqNumber").toInt(), 2);
  EXPECT_EQ(errorOf([&] { c_.Execute("INSERT INTO TOVFieldFolder (Name, Folder) VALUES ('ÆBLE', 1)"); }),
            ado::err::IntegrityViolation);
  // The same name is accepted in folder 2, because only the pair (Name, Folder) has to be unique.
  // It again brings a label of its own to stay clear of UX_Label.
  c_.Execute("INSERT INTO TOVFieldFolder (Name, Folder, Label) VALUES ('ÆBLE', 2, 'c')");
  // The pair ('d', 2) is new to the key, so only UX_Label can refuse this row: IT'S with the
  // default Kind 3 equals the first row's "it's" and 3 once case is ignored.
  EXPECT_EQ(errorOf([&] { c_.Execute("INSERT INTO TOVFieldFolder (Name, Folder, Label) VALUES ('d', 2, 'IT''S')"); }),
            ado::err::IntegrityViolation);  // the unique index folds text too
  // An unsigned byte ends at 255, so 256 is the first value too large; it has to be refused, not
  // wrapped round to 0.
  EXPECT_EQ(errorOf([&] { c_.Execute("INSERT INTO TOVFieldFolder (Name, Folder, Kind) VALUES ('x', 1, 256)"); }),
            ado::err::ValueDoesNotFit);
  // This row would also repeat the defaults "it's" and 3 in UX_Label, yet the value that does not
  // fit is what gets reported.
  EXPECT_EQ(errorOf([&] { c_.Execute("INSERT INTO TOVFieldFolder (Name, Folder, ShowAll) VALUES ('y', 1, 2)"); }),
            ado::err::ValueDoesNotFit);
  // A link table without SeqNumber (TOVMyFavoriteFolders) with a three-column key.
  adox::TableDef fav;
  fav.name = QStringLiteral("TOVMyFavoriteFolders");
  fav.columns = {col("TOVUser", ado::adInteger, 0, false), col("Folder", ado::adInteger, 0, false),
                 col("ProgramId", ado::adUnsignedTinyInt, 0, false), col("Icon", ado::adInteger)};
  // The copy keeps the name PrimaryKey and both flags, so two tables now have an index of that
  // name: index names need to be unique only within their table.
  adox::IndexDef fpk = pk;
  fpk.columns = {QStringLiteral("TOVUser"), QStringLiteral("Folder"), QStringLiteral("ProgramId")};
  fav.indexes = {fpk};
  cat.createTable(fav);
  const adox::TableDef favBack = cat.tableOrThrow("TOVMyFavoriteFolders");
  ASSERT_EQ(favBack.indexes.size(), 1u);
  EXPECT_EQ(favBack.indexes[0].columns, fpk.columns);
  EXPECT_FALSE(favBack.columns[0].autoIncrement);
  // For a table that is already there, createTableIfMissing answers false, whereas createTable
  // raises an error.
  EXPECT_FALSE(cat.createTableIfMissing(fav));
  EXPECT_EQ(errorOf([&] { cat.createTable(fav); }), ado::err::ObjectInCollection);
}

TEST_P(Catalogs, AppendAlterAndDropKeepTheRows) {
  adox::Catalog cat(c_);
  adox::TableDef t;
  t.name = QStringLiteral("TOVRegistrationField");
  t.columns = {col("SeqNumber", ado::adInteger, 0, false, {}, true), col("Name", ado::adVarWChar, 20),
               col("Width", ado::adVarWChar, 10)};
  adox::IndexDef ix;
  ix.name = QStringLiteral("IX_Name");
  ix.columns = {QStringLiteral("Name")};
  t.indexes = {ix};
  cat.createTable(t);
  // Makes the rows f1, f2 and f3 with widths 10, 20 and 30. Width is still a text column here, so
  // the later change to an integer has real values to convert.
  for (int i = 1; i <= 3; ++i)
    c_.Execute("INSERT INTO TOVRegistrationField (Name, Width) VALUES (?, ?)", {QStringLiteral("f%1").arg(i), QString::number(i * 10)});
  c_.Execute("DELETE FROM TOVRegistrationField WHERE SeqNumber = 3");  // the highest number is never given again
  // Append: at the end, with its default.
  cat.appendColumn("TOVRegistrationField", col("ShowInViewer", ado::adBoolean, 0, false, false));
  // Nullable and without a default, so the rows already present read Null in it, unlike
  // ShowInViewer, which they get as false.
  cat.appendColumn("TOVRegistrationField", col("Position", ado::adInteger));
  // The name differs from the existing Position only in case and therefore counts as the same
  // column.
  EXPECT_EQ(errorOf([&] { cat.appendColumn("TOVRegistrationField", col("position", ado::adInteger)); }),
            ado::err::ObjectInCollection);
  // Alter: the text column Width becomes a long integer (as the upgrade may need), values kept.
  cat.alterColumn("TOVRegistrationField", col("Width", ado::adInteger));
  // Size and nullability change in one step. This works because no row holds Null in Name.
  cat.alterColumn("TOVRegistrationField", col("Name", ado::adVarWChar, 50, false));
  const adox::TableDef back = cat.tableOrThrow("TOVRegistrationField");
  ASSERT_EQ(back.columns.size(), 5u);
  const QStringList order = {"SeqNumber", "Name", "Width", "ShowInViewer", "Position"};
  // An altered column keeps its place: Width stays third and does not move behind the appended
  // ones.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(back.columns[i].name, order[i]);
  EXPECT_EQ(back.column("Width")->type, ado::adInteger);
  EXPECT_EQ(back.column("Name")->size, 50);
  EXPECT_FALSE(back.column("Name")->nullable);
  EXPECT_TRUE(back.columns[0].autoIncrement);
  // The definition listed only IX_Name. The key on SeqNumber came with the auto-increment column,
  // as no other primary key was given.
  ASSERT_EQ(back.indexes.size(), 2u);
  EXPECT_EQ(back.indexes[0].name, QStringLiteral("PrimaryKey"));
  EXPECT_EQ(back.indexes[0].columns, QStringList{"SeqNumber"});
  EXPECT_EQ(back.indexes[1].name, QStringLiteral("IX_Name"));
  ado::Recordset rs;
  rs.Open("SELECT * FROM TOVRegistrationField ORDER BY SeqNumber", c_);
  ASSERT_EQ(rs.RecordCount(), 2);
  EXPECT_EQ(rs.value("Width").toInt(), 10);
  // The value's type is checked as well, since toInt() would also give 10 from the text "10" of an
  // unconverted column.
  EXPECT_EQ(rs.value("Width").metaType().id(), QMetaType::Int);
  EXPECT_EQ(rs.value("ShowInViewer").toBool(), false);
  EXPECT_TRUE(com::isNull(rs.value("Position")));
  c_.Execute("INSERT INTO TOVRegistrationField (Name, Width) VALUES ('f4', 40)");
  // Rows 1 and 2 were left when the columns were altered. A counter worked out again from them
  // would give 3; the 4 shows that the deleted number is still remembered.
  EXPECT_EQ(c_.ExecuteScalar("SELECT MAX(SeqNumber) FROM TOVRegistrationField").toInt(), 4);
  // A change that the rows do not fit changes nothing.
  EXPECT_EQ(errorOf([&] { cat.alterColumn("TOVRegistrationField", col("Name", ado::adVarWChar, 1)); }), ado::err::ValueDoesNotFit);
  // The names f1, f2 and f4 have two characters and do not fit size 1. The size still being 50
  // shows that the refused change left the definition as it was.
  EXPECT_EQ(cat.tableOrThrow("TOVRegistrationField").column("Name")->size, 50);
  EXPECT_EQ(errorOf([&] { cat.alterColumn("TOVRegistrationField", col("Nope", ado::adInteger)); }), ado::err::ItemNotFound);
  adox::IndexDef extra;
  extra.name = QStringLiteral("IX_Width");
  extra.columns = {QStringLiteral("Width"), QStringLiteral("ShowInViewer")};
  cat.createIndex("TOVRegistrationField", extra);
  EXPECT_EQ(cat.tableOrThrow("TOVRegistrationField").indexes.size(), 3u);
  cat.dropIndex("TOVRegistrationField", "IX_Width");
  EXPECT_EQ(cat.tableOrThrow("TOVRegistrationField").indexes.size(), 2u);
  EXPECT_EQ(errorOf([&] { cat.dropIndex("TOVRegistrationField", "IX_Width"); }), ado::err::ItemNotFound);
  cat.dropColumn("TOVRegistrationField", "Position");
  EXPECT_EQ(cat.tableOrThrow("TOVRegistrationField").columns.size(), 4u);
  // Drop.
  cat.dropTable("TOVRegistrationField");
  EXPECT_FALSE(cat.hasTable("TOVRegistrationField"));
  // For a missing table, table() gives an empty optional and dropTableIfExists gives false, while
  // dropTable raises ItemNotFound.
  EXPECT_FALSE(cat.table("TOVRegistrationField").has_value());
  EXPECT_EQ(errorOf([&] { cat.dropTable("TOVRegistrationField"); }), ado::err::ItemNotFound);
  EXPECT_FALSE(cat.dropTableIfExists("TOVRegistrationField"));
}

// Reading a table's definition shows what the engine has now, and leaves what every connection
// keeps of the catalogue alone unless the table has changed.
TEST_P(Catalogs, TableReadsTheEngineAndDropsTheKeptCatalogueOnlyOnAChange) {
  adox::Catalog cat(c_);
  createIdAndName(cat, QStringLiteral("TOVShape"));
  ado::Connection other(connectionString());
  ado::Recordset rs;
  rs.Open("SELECT * FROM TOVShape", other);  // the other connection keeps the table's shape
  rs.Close();
  // Read after the creation and the other connection's first use of the table, so whatever those
  // did to the counter is not part of the comparison.
  const std::uint64_t before = ado::detail::schemaGeneration();
  for (int i = 0; i < 3; ++i) ASSERT_EQ(cat.tableOrThrow("TOVShape").columns.size(), 2u);
  EXPECT_EQ(ado::detail::schemaGeneration(), before) << "nothing changed, yet the kept catalogue was dropped";

  // This change does not go through `cat`, so the new column can only be noticed by asking the
  // engine.
  fixture::runElsewhere(connectionString(), QStringLiteral("ALTER TABLE TOVShape ADD COLUMN Extra INTEGER"));
  const adox::TableDef now = cat.tableOrThrow("TOVShape");
  ASSERT_EQ(now.columns.size(), 3u);
  // PostgreSQL folds an unquoted name to lower case and SQLite keeps its spelling, so the
  // comparison ignores case.
  EXPECT_EQ(now.columns[2].name.toLower(), QStringLiteral("extra"));
  EXPECT_NE(ado::detail::schemaGeneration(), before) << "the other connections keep the old shape";
  // A new starting point: the read that noticed the change moved the counter, and the next read
  // must leave it alone.
  const std::uint64_t after = ado::detail::schemaGeneration();
  EXPECT_EQ(cat.tableOrThrow("TOVShape").columns.size(), 3u);
  EXPECT_EQ(ado::detail::schemaGeneration(), after);

  fixture::runElsewhere(connectionString(), QStringLiteral("DROP TABLE TOVShape"));
  EXPECT_FALSE(cat.table("TOVShape").has_value());
}

// A table's stamp stays while its columns do, and moves with each change of them, made here or
// by another program.
TEST_P(Catalogs, TheStampMovesWithEachChangeOfTheColumns) {
  adox::Catalog cat(c_);
  const adox::TableDef t = createIdAndName(cat, QStringLiteral("TOVStamped"));
  // Collects every stamp so far, so that going back to an earlier one fails too. Adding More and
  // dropping it again leaves the same columns as after the rename, yet the stamp must be a new
  // one.
  QStringList seen{cat.tableStamp(t.name)};
  ASSERT_FALSE(seen.front().isEmpty());
  c_.Execute("INSERT INTO TOVStamped (Id, Name) VALUES (1, 'a')");
  EXPECT_EQ(cat.tableStamp(QStringLiteral("tovstamped")), seen.front()) << "rows are no change of the columns";
  // The order of these changes matters: the rename needs the Extra that the first one appends, and
  // the last drops the More added just before it.
  const struct {
    const char* what;
    std::function<void()> change;
  } kChanges[] = {
      {"appended", [&] { cat.appendColumn(t.name, col("Extra", ado::adInteger)); }},
      {"altered", [&] { cat.alterColumn(t.name, col("Name", ado::adVarWChar, 40)); }},
      {"renamed elsewhere", [&] { fixture::runElsewhere(connectionString(), QStringLiteral("ALTER TABLE TOVStamped RENAME COLUMN Extra TO Other")); }},
      {"appended elsewhere", [&] { fixture::runElsewhere(connectionString(), QStringLiteral("ALTER TABLE TOVStamped ADD COLUMN More INTEGER")); }},
      {"dropped", [&] { cat.dropColumn(t.name, QStringLiteral("More")); }},
  };
  for (const auto& c : kChanges) {
    c.change();
    const QString now = cat.tableStamp(t.name);
    EXPECT_FALSE(seen.contains(now)) << c.what;
    // A second reading with no change between must give the same stamp, so reading alone does not
    // move it.
    EXPECT_EQ(cat.tableStamp(t.name), now) << c.what;
    seen << now;
  }
  cat.dropTable(t.name);
  // An empty stamp for a missing table is expected on the server engine only; for the other one
  // the result is left open.
  if (c_.isServer()) EXPECT_TRUE(cat.tableStamp(t.name).isEmpty());
}

TEST_P(Catalogs, ViewsAndBadDefinitions) {
  adox::Catalog cat(c_);
  adox::TableDef t;
  t.name = QStringLiteral("T1");
  t.columns = {col("A", ado::adInteger)};
  cat.createTable(t);
  cat.createView("View_T1", "SELECT A FROM T1");
  cat.createView("View_T1", "SELECT A, A + 1 AS B FROM T1");  // replaced
  EXPECT_TRUE(cat.views().contains(QStringLiteral("View_T1")));
  EXPECT_FALSE(cat.tables().contains(QStringLiteral("View_T1")));
  ado::Recordset rs;
  rs.Open("View_T1", c_);
  // The first definition had the single column A, so a count of 2 shows that the second createView
  // replaced it.
  EXPECT_EQ(rs.Fields().Count(), 2);
  cat.dropViewIfExists("View_T1");
  EXPECT_FALSE(cat.views().contains(QStringLiteral("View_T1")));

  struct Bad {
    const char* what;
    adox::TableDef def;
    int error;
  };
  auto def = [](const char* name, std::vector<adox::ColumnDef> cols) {
    adox::TableDef d;
    d.name = QString::fromUtf8(name);
    d.columns = std::move(cols);
    return d;
  };
  // Each entry has one thing wrong. The last one needs T1 to exist, under another case, so it also
  // shows that the first entry's name did not drop that table.
  std::vector<Bad> bad = {
      {"bad table name", def("x; DROP TABLE T1", {col("A", ado::adInteger)}), ado::err::InvalidArgument},
      {"bad column name", def("T2", {col("A B", ado::adInteger)}), ado::err::InvalidArgument},
      {"no columns", def("T2", {}), ado::err::InvalidArgument},
      {"two columns of one name", def("T2", {col("A", ado::adInteger), col("a", ado::adInteger)}), ado::err::ObjectInCollection},
      {"two auto-increments", def("T2", {col("A", ado::adInteger, 0, false, {}, true), col("B", ado::adInteger, 0, false, {}, true)}),
       ado::err::InvalidArgument},
      {"text auto-increment", def("T2", {col("A", ado::adVarWChar, 5, false, {}, true)}), ado::err::InvalidArgument},
      {"unknown type", def("T2", {col("A", 9999)}), ado::err::InvalidArgument},
      {"exists", def("t1", {col("A", ado::adInteger)}), ado::err::ObjectInCollection},
  };
  adox::TableDef withIndex = def("T3", {col("A", ado::adInteger)});
  adox::IndexDef ix;
  ix.name = QStringLiteral("IX");
  ix.columns = {QStringLiteral("Nope")};
  withIndex.indexes = {ix};
  // The column name Nope is well formed but not in the table, which gives ItemNotFound and not the
  // InvalidArgument of a malformed name.
  bad.push_back({"index on a missing column", withIndex, ado::err::ItemNotFound});
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.what);
    QString text;
    EXPECT_EQ(errorOf([&] { cat.createTable(b.def); }, &text), b.error) << text.toStdString();
    // The error has to carry a description as well as a code; if nothing was raised, the text
    // stays empty and this fails too.
    EXPECT_FALSE(text.isEmpty());
  }
  EXPECT_FALSE(cat.hasTable("T2"));
  EXPECT_FALSE(cat.hasTable("T3"));  // nothing left of a failed creation
  EXPECT_EQ(errorOf([&] { cat.tableOrThrow("Nope"); }), ado::err::ItemNotFound);
  EXPECT_EQ(errorOf([&] { cat.appendColumn("Nope", col("A", ado::adInteger)); }), ado::err::ItemNotFound);
}

}  // namespace

// Supplies the engines as the suite's parameter. The bodies above are parameterised, and
// GoogleTest runs none of them without an instantiation.
SORVANI_INSTANTIATE_ENGINES(Catalogs);
