// The registration data table and its list views, made at the approval of a data structure:
// the column of each kind of field as the catalogue reads it back, the fixed views, transfer,
// the refusals that leave everything as it was, and one transaction for table and views.
#include <gtest/gtest.h>

#include <functional>

#include <QMap>

#include "client/TOVCDocument/tests/docfixture.h"
#include "client/common/errortext.h"
#include "platform/adox/catalog.h"
#include "platform/com/variant.h"
#include "server/common/registration.h"
#include "server/common/registrationviewsql.h"
#include "server/common/template/testing/datafixture.h"

namespace {

using doctest::DocumentTest;
using server::registration::ViewKind;
using TOVCDocument::Document;

// The order matters: names are compared as lists, so these 21 must stand in the order in which the
// catalogue returns them. Fields linked to the structure follow after them.
const QStringList kSystemColumns = {
    QStringLiteral("SeqNumber"),        QStringLiteral("JXFormSeqNumber"),   QStringLiteral("JXFormId"),
    QStringLiteral("JXFormName"),       QStringLiteral("JXFormVersion"),     QStringLiteral("JXSubmittedBy"),
    QStringLiteral("JXSubmittedDate"),  QStringLiteral("JXSubmittedBySeqNumber"), QStringLiteral("JXApproverList"),
    QStringLiteral("JXCreatedBy"),      QStringLiteral("JXCreatedDate"),     QStringLiteral("JXCreatedBySeqNumber"),
    QStringLiteral("JXActive"),         QStringLiteral("JXDraft"),           QStringLiteral("JXParent"),
    QStringLiteral("JXStep"),           QStringLiteral("JXResponsible"),     QStringLiteral("JXStatus"),
    QStringLiteral("JXWorkflowNumber"), QStringLiteral("JXDynamicApproved"), QStringLiteral("JXDynamicParent")};

// A stored value as text: numbers of any width and money as digits, yes/no as 1 or 0.
std::string str(const QVariant& v) {
  // A Boolean is settled before textOf is asked, so the expected strings can write yes/no as a
  // digit whatever an engine returns.
  if (v.typeId() == QMetaType::Bool) return v.toBool() ? "1" : "0";
  return com::textOf(v).toStdString();
}
// Joins the values of a row in the order of its SELECT list and drops the column names, so an
// expected string has to follow that list. The pipe goes in only once some text is there.
std::string joined(const servertest::Row& row) {
  std::string out;
  for (const auto& [k, v] : row) out += (out.empty() ? "" : "|") + str(v);
  return out;
}
// Lets an expected list that holds looked-up texts be written out and compared in one step with a
// joined row.
std::string joined(const QStringList& l) { return l.join(u'|').toStdString(); }

// A field of the fixture: what it is and the column it must give.
struct FieldCase {
  const char* name;
  int fieldType;
  bool memo;
  // A variant and not an int, because a size of Null is a case of its own: TextNull stores Null
  // and expects a column of 250.
  QVariant size;
  int columnType;
  int columnSize;  // 0: not compared
};

// Adds to the document fixture a structure with a field of each kind, and helpers that read the
// result back from the database rather than from the Document object. SetUp leaves the structure
// unapproved, so each test chooses how its approval goes.
class RegistrationTable : public DocumentTest {
 protected:
  // A return inside the base SetUp ends only that call, so availability is asked again here before
  // the first insert.
  void SetUp() override {
    DocumentTest::SetUp();
    if (!db().available()) return;
    const QVariant null;
    // FieldType x Memo x Size: text capped at 250, list of values uncapped, Null giving 250.
    cases = {
        {"TextNull", 1, false, null, 202, 250},   {"Text20", 1, false, 20, 202, 20},
        {"Text400", 1, false, 400, 202, 250},     {"Text500", 1, false, 500, 202, 250},
        {"MemoNull", 1, true, null, 203, 0},      {"Memo400", 1, true, 400, 203, 0},
        {"ListNull", 5, false, null, 202, 250},   {"List20", 5, false, 20, 202, 20},
        {"List400", 5, false, 400, 202, 400},     {"List500", 5, false, 500, 202, 500},
        {"Whole", 2, false, 20, 3, 0},            {"Decimal", 3, false, null, 5, 0},
        {"When", 4, false, null, 7, 0},           {"YesNo", 6, false, null, 11, 0},
    };
    // The fields are inserted in the order of `cases`, and the tests walk the same vector to build
    // the expected column order. A new case put into the vector therefore needs no change there,
    // but the counts 20 and 28 and the position range 1 to 29 do.
    for (const FieldCase& c : cases) linkField(structure, field(c.name, c.fieldType, c.memo, c.size));
    // A file field of a new text field's size, too small for the stored file's name.
    report = field(QStringLiteral("Report"), 1, false, 20, {{"FileUpload", true}});
    linkField(structure, report);
    // Only this head of the array gets linked. Items2 and Items3 name it as Parent and have no
    // link row, yet a column is expected for each of them.
    list = field(QStringLiteral("Items"), 1, false, 30, {{"ArrayIndex", 1}});
    // ARRAY is a keyword in SQL, so the column name is quoted by the dialect of the connection.
    // That is done in an UPDATE of its own after the insert.
    exec(cs(), QStringLiteral("UPDATE TOVField SET %1 = 1 WHERE SeqNumber = ?").arg(ado::Connection(cs()).dialect().quote(QStringLiteral("Array"))),
         {list});
    linkField(structure, list);
    field(QStringLiteral("Items2"), 1, false, 30, {{"Parent", list}, {"ArrayIndex", 2}});
    field(QStringLiteral("Items3"), 1, false, 30, {{"Parent", list}, {"ArrayIndex", 3}});
    // installed system fields, linked first: one that is a system column already and is listed
    // whatever Enabled says, one that is not listed; and a link row whose field is gone
    for (const char* system : {"JXWorkflowNumber", "JXUser"})
      linkField(structure, servertest::scalar(cs(), QStringLiteral("SELECT SeqNumber FROM TOVField WHERE Name = ?"),
                                              {QString::fromLatin1(system)})
                               .toInt());
    servertest::link(cs(), QStringLiteral("TOVRegistrationField"), {{"Registration", structure}, {"Field", 999999}});
  }

  // Id and Name get the same text, and Folder the same number as the type. The pairs in `extra`
  // are appended to the row, so they should not repeat a column already set here. Returns the key
  // that link rows and Parent refer to.
  std::int32_t field(const QString& name, int type, bool memo, const QVariant& size, const servertest::Row& extra = {}) {
    servertest::Row row = {{"Folder", type}, {"Id", name}, {"Name", name}, {"FieldType", type}, {"Memo", memo},
                           {"Size", size}};
    for (const auto& e : extra) row.push_back(e);
    return servertest::insert(cs(), QStringLiteral("TOVField"), row);
  }
  void linkField(std::int32_t ds, std::int32_t f) {
    servertest::link(cs(), QStringLiteral("TOVRegistrationField"), {{"Registration", ds}, {"Field", f}});
  }
  // Loads the row and sets what its approval needs.
  std::unique_ptr<Document> ready(std::int32_t seq) {
    // Every call loads the row anew, so the object holds what was stored at that moment. Tests
    // that change the row behind the object's back depend on calling this first.
    auto d = load(seq);
    d->setApproved(past());
    d->setValidFrom(past());
    return d;
  }
  // The row as loaded after its stored RegistrationTable was set to `name` (Null when empty).
  std::unique_ptr<Document> carrying(std::int32_t seq, const QString& name) {
    // The UPDATE comes before the load, as the object must read the name from its row and not have
    // it set directly.
    exec(cs(), QStringLiteral("UPDATE TOVDocument SET RegistrationTable = ? WHERE SeqNumber = ?"),
         {name.isEmpty() ? QVariant() : QVariant(name), seq});
    return ready(seq);
  }
  // Opens a new connection and catalogue on each call, so the answer is the stored schema and not
  // something kept from before an approval. Empty when there is no such table.
  std::optional<adox::TableDef> table(const QString& name) { return adox::Catalog(ado::Connection(cs())).table(name); }
  // Holds only for structures in regFolder, since the folder is part of what the name is made
  // from. For a structure elsewhere the tests call tableName with that folder.
  QString ownTable(std::int32_t ds) { return server::registration::tableName(regFolder, ds); }
  std::int32_t stage(std::int32_t seq) {
    return servertest::scalar(cs(), QStringLiteral("SELECT Stage FROM TOVDocument WHERE SeqNumber = ?"), {seq}).toInt();
  }
  // A view's ProgramFolder holds the SeqNumber of the data structure it belongs to, so two
  // versions that share one table still have separate views.
  std::int32_t views(std::int32_t ds) { return count(QStringLiteral("TOVView WHERE ProgramFolder = ?"), {ds}); }
  // Gives 0 when the structure has no view at that position, which the kept-settings test uses as
  // its sign of a missing view.
  std::int32_t viewOf(std::int32_t ds, int position) {
    return servertest::scalar(cs(), QStringLiteral("SELECT SeqNumber FROM TOVView WHERE ProgramFolder = ? AND ViewPosition = ?"),
                              {ds, position})
        .toInt();
  }
  // Takes the short number and adds 1000: text(254) looks up 1254. The wording comes from the
  // program's own texts, so the tests do not repeat it.
  QString text(int n) { return client::errorText(load(structure)->values(), 1000 + n); }
  // The table name is put into the statement because a name cannot be a bound parameter. Only
  // JXParent and JXStatus are given, so each other column must accept Null or have a default.
  void addRegistration(const QString& table, int parent, int status) {
    exec(cs(), QStringLiteral("INSERT INTO %1 (JXParent, JXStatus) VALUES (?, ?)").arg(table), {parent, status});
  }
  // count takes whatever follows FROM, so a bare table name counts all its rows.
  std::int32_t rows(const QString& table) { return count(table); }
  // The code of the error f raises, and its description in `description`.
  int refusal(const std::function<void()>& f, QString* description = nullptr) {
    // Returns 0 when nothing is raised, and then `description` keeps its earlier text. Only
    // com::Error is caught; an exception of another type goes on to the test framework and fails
    // the test.
    try {
      f();
    } catch (const com::Error& e) {
      if (description) *description = e.description();
      return e.code();
    }
    return 0;
  }
  // Another registration folder with an approved, valid data structure and its table.
  std::int32_t otherStructure(std::int32_t& otherFolder) {
    // The key of the new folder is handed back through the parameter, because the caller needs it
    // to work out the table name.
    otherFolder = servertest::insert(cs(), QStringLiteral("TOVDocumentFolder"),
                                     {{"Folder", 0}, {"Name", QStringLiteral("Audits")}, {"FolderType", 1}});
    const std::int32_t ds = addRow(otherFolder, QStringLiteral("S9"), 1, 1, 1, 2, 0, {});
    ready(ds)->Approve();
    return ds;
  }

  std::vector<FieldCase> cases;
  std::int32_t report = 0, list = 0;
};

// Approves the structure once and checks the table through the catalogue, then the columns of the
// first list view.
TEST_P(RegistrationTable, ApprovalMakesTheColumnOfEachFieldAndListsThem) {
  // The two updates show which text the view takes as a description. Text20 has both and gives
  // 'Desc', TextNull has only a caption and gives 'Caption only', and Whole has neither and falls
  // back to its name.
  exec(cs(), QStringLiteral("UPDATE TOVField SET Caption = 'Caption only' WHERE Name = 'TextNull'"));
  exec(cs(), QStringLiteral("UPDATE TOVField SET Caption = 'Cap', Description = 'Desc' WHERE Name = 'Text20'"));
  auto d = ready(structure);
  d->Approve();
  const QString name = ownTable(structure);
  EXPECT_EQ(d->RegistrationTable(), name);
  EXPECT_EQ(stage(structure), 2);
  const auto def = table(name);
  ASSERT_TRUE(def);
  QStringList names, expected = kSystemColumns;
  for (const adox::ColumnDef& c : def->columns) names << c.name;
  // JXUser comes first among the linked fields although SetUp links it after the others, so the
  // order of the linkField calls is not the column order. JXWorkflowNumber is not added here,
  // being among the system columns already.
  expected << QStringLiteral("JXUser");
  for (const FieldCase& c : cases) expected << QString::fromLatin1(c.name);
  expected << QStringLiteral("Report") << QStringLiteral("ReportORG") << QStringLiteral("Items")
           << QStringLiteral("Items2") << QStringLiteral("Items3");
  EXPECT_EQ(names, expected);
  EXPECT_TRUE(def->columns.front().autoIncrement);
  // Two kinds of column must refuse Null: the yes/no columns and the key SeqNumber.
  for (const adox::ColumnDef& c : def->columns)
    EXPECT_EQ(c.nullable, c.type != ado::adBoolean && c.name != QLatin1String("SeqNumber")) << c.name.toStdString();
  for (const FieldCase& c : cases) {
    const adox::ColumnDef* col = def->column(QString::fromLatin1(c.name));
    ASSERT_TRUE(col) << c.name;
    EXPECT_EQ(col->type, c.columnType) << c.name;
    if (c.columnSize) EXPECT_EQ(col->size, c.columnSize) << c.name;
  }
  EXPECT_EQ(def->column(QStringLiteral("Report"))->size, 250);
  EXPECT_EQ(def->column(QStringLiteral("ReportORG"))->size, 250);
  // The linked field of this name adds no second column, and the system column keeps its own type.
  EXPECT_EQ(def->column(QStringLiteral("JXWorkflowNumber"))->type, ado::adInteger);
  // yes/no columns start as 0, as the registration server tests them
  addRegistration(name, 1, 0);
  // addRegistration names none of the three yes/no columns and they refuse Null, so the row can be
  // stored only if the table gives them a default.
  EXPECT_EQ(count(name + QStringLiteral(" WHERE JXDraft = 0 AND JXActive = 0 AND YesNo = 0")), 1);

  // the list view: nine fixed columns, then one per listed field from position 10, gaps kept
  ASSERT_EQ(views(structure), 3);
  const std::int32_t view = viewOf(structure, 1);
  ado::Recordset rs;
  rs.Open(QStringLiteral("SELECT * FROM TOVViewField WHERE TOVView = ? ORDER BY FieldPosition"), cs(), ado::adOpenStatic,
          ado::adLockReadOnly, {view});
  // Positions and contents are gathered apart: the list shows gaps and order, the map lets a
  // column be looked up by name.
  QList<int> positions;
  QMap<QString, std::string> columns;
  for (; !rs.Eof(); rs.MoveNext()) {
    positions << rs.value(QStringLiteral("FieldPosition")).toInt();
    std::string v;
    for (const char* f : {"Caption", "Description", "ColumnType", "EditType", "SortType", "Type"})
      v += (v.empty() ? "" : "|") + str(rs.value(QString::fromLatin1(f)));
    columns.insert(rs.value(QStringLiteral("Name")).toString(), v);
  }
  QList<int> expectedPositions;
  // After the nine fixed columns, JXWorkflowNumber has 10, the fourteen cases 12 to 25, Report 26
  // and the three Items 27 to 29. A field that is left out still uses up its position, which makes
  // 28 columns in all.
  for (int p = 1; p <= 29; ++p)
    if (p != 11) expectedPositions << p;  // JXUser (11) is not listed, the lost field (30) neither
  EXPECT_EQ(positions, expectedPositions);
  EXPECT_EQ(columns.value(QStringLiteral("TextNull")), "TextNull|Caption only|0|1|1|129");
  EXPECT_EQ(columns.value(QStringLiteral("Text20")), "Text20|Desc|0|1|1|129");
  EXPECT_EQ(columns.value(QStringLiteral("Whole")), "Whole|Whole|0|0|2|3");
  EXPECT_EQ(columns.value(QStringLiteral("When")), "When|When|0|4|3|134");
  EXPECT_EQ(columns.value(QStringLiteral("YesNo")), "YesNo|YesNo|3|2|2|11");
  EXPECT_TRUE(columns.contains(QStringLiteral("JXWorkflowNumber")));
  // The column for the uploaded file's name is in the table but is not offered in the view.
  EXPECT_FALSE(columns.contains(QStringLiteral("ReportORG")));
}

// With no linked fields, what remains is exactly what every structure gets: the system columns and
// nine columns in each of the three views.
TEST_P(RegistrationTable, AStructureWithoutFieldsHasTheSystemColumnsAndThreeFixedViews) {
  const std::int32_t f = servertest::insert(cs(), QStringLiteral("TOVDocumentFolder"),
                                            {{"Folder", 0}, {"Name", QStringLiteral("Empty")}, {"FolderType", 1}});
  const std::int32_t ds = addRow(f, QStringLiteral("S2"), 1, 1, 1, 2, 0, {});
  ready(ds)->Approve();
  const QString name = server::registration::tableName(f, ds);
  const auto def = table(name);
  ASSERT_TRUE(def);
  QStringList names;
  for (const adox::ColumnDef& c : def->columns) names << c.name;
  EXPECT_EQ(names, kSystemColumns);
  // Each entry ties a view position to the number of its caption text and to the kind of rows it
  // lists.
  const struct {
    int position, text;
    ViewKind kind;
  } expected[] = {{1, 254, ViewKind::AllRegistrations},
                  {2, 265, ViewKind::CompletedRegistrations},
                  {3, 266, ViewKind::CompletedWorkflows}};
  ASSERT_EQ(views(ds), 3);
  for (const auto& e : expected) {
    const servertest::Row row = servertest::rowOf(
        cs(), QStringLiteral("SELECT Caption, Description, ObjectSQL, TOVUser, BackColor, FontName, FontSize, "
                             "ShowGroupByBox, FilterApplied FROM TOVView WHERE ProgramFolder = ? AND ViewPosition = ?"),
        {ds, e.position});
    EXPECT_EQ(joined(row), joined({text(e.text), text(e.text), server::registration::viewObjectSql(e.kind, name), "1",
                                   "16777215", "Arial", "8", "1", "0"}))
        << e.position;
    const std::int32_t view = viewOf(ds, e.position);
    // Two counts are needed. The first finds nine columns within positions 1 to 9, and the second,
    // without that range, shows there is no tenth elsewhere.
    EXPECT_EQ(count(QStringLiteral("TOVViewField WHERE TOVView = ? AND TOVUser = 1 AND FieldPosition BETWEEN 1 AND 9"),
                    {view}),
              9);
    EXPECT_EQ(count(QStringLiteral("TOVViewField WHERE TOVView = ?"), {view}), 9);
  }
  const std::int32_t view = viewOf(ds, 1);
  const servertest::Row image = servertest::rowOf(
      cs(), QStringLiteral("SELECT Name, ColumnType, EditType, SortType, Type, ColHeaderImageId, ImageId, DisplayWidth, "
                           "Alignment, AllowSizing, SystemField FROM TOVViewField WHERE TOVView = ? AND FieldPosition = 1"),
      {view});
  EXPECT_EQ(joined(image), "Image|1|0|1|2|48|13|4|2|0|0");
  const servertest::Row submitted = servertest::rowOf(
      cs(), QStringLiteral("SELECT Name, Caption, Description, ColumnType, EditType, SortType, Type, ColHeaderImageId, "
                           "SystemField FROM TOVViewField WHERE TOVView = ? AND FieldPosition = 5"),
      {view});
  EXPECT_EQ(joined(submitted), joined({"JXSubmittedDate", text(253), text(253), "2", "1", "4", "129", "110", "1"}));
}

// The approved first version and the draft of its second version, which holds the same fields
// and one more (a text of size 400).
class Transfer : public RegistrationTable {
 protected:
  // The order counts: approving the first version makes both the table and the draft, so the draft
  // can be looked up only afterwards. 'Added' is linked to the draft alone, so the shared table
  // lacks that column until a transfer.
  void SetUp() override {
    RegistrationTable::SetUp();
    if (!db().available()) return;
    ready(structure)->Approve();
    first = ownTable(structure);
    // One row in the table, so that a transfer which made the table afresh would show as a lost
    // row.
    addRegistration(first, 1, 3);
    second = servertest::scalar(cs(), QStringLiteral("SELECT SeqNumber FROM TOVDocument WHERE Parent = ? AND Version = 2"),
                                {structure})
                 .toInt();
    // the approval gave the new draft the fields of the first version
    linkField(second, field(QStringLiteral("Added"), 1, false, 400));
  }
  QString first;
  // Stays 0 when no draft is found; each test asserts it is above 0 before using it.
  std::int32_t second = 0;
};

TEST_P(Transfer, TheNewVersionSharesTheTableWithItsRowsAndAddsItsNewColumn) {
  ASSERT_GT(second, 0);
  auto d = ready(second);
  // The argument asks for transfer: the version takes over the valid version's table and gets none
  // of its own.
  d->Approve(true);
  EXPECT_EQ(d->RegistrationTable(), first);
  EXPECT_EQ(stage(second), 2);
  EXPECT_FALSE(table(ownTable(second)));
  const auto def = table(first);
  ASSERT_TRUE(def);
  EXPECT_EQ(def->columns.back().name, QStringLiteral("Added"));
  EXPECT_EQ(def->columns.back().size, 250);
  // 21 system columns, then 20 from the first version (JXUser, fourteen cases, Report with
  // ReportORG, three Items), then 'Added'.
  EXPECT_EQ(def->columns.size(), 21u + 20u + 1u);
  EXPECT_EQ(rows(first), 1);
  // The object of the view of all registrations is the bare table name, so it can be compared
  // directly with the shared table.
  EXPECT_EQ(servertest::scalar(cs(), QStringLiteral("SELECT ObjectSQL FROM TOVView WHERE SeqNumber = ?"),
                               {viewOf(second, 1)})
                .toString(),
            first);
  EXPECT_EQ(d->GetRegistrationTableName(), first);
  EXPECT_EQ(d->GetNumberOfRegistrationsInWorkflow(1), 1);
}

// An approval that fails after the table (the approved row changed by another user, the child
// rows that cannot be copied) takes back its own table and views, and with transfer the new
// column of the valid version's table: tried again, it is approved.
TEST_P(Transfer, AFailedApprovalLeavesTheSchemaAsItWas) {
  ASSERT_GT(second, 0);
  // Used as the minute of the stamp: 9:01 in the first round, 9:02 in the second. With the same
  // stamp twice, the second round would load 9:01 and write 9:01 again, and there would be no
  // change to notice.
  int writes = 0;  // each change by the other user is a stamp of its own
  const struct {
    const char* why;
    std::function<void()> arrange, undo;
  } cases[] = {
      {"the approved row changed by another user",
       [&] {
         exec(cs(), QStringLiteral("UPDATE TOVDocument SET Modified = ? WHERE SeqNumber = ?"),
              {QDateTime(QDate(2025, 2, 2), QTime(9, ++writes)), second});
       },
       [] {}},
      {"the child rows cannot be copied",
       [&] { exec(cs(), QStringLiteral("ALTER TABLE TOVDocumentWordlist RENAME TO TOVDocumentWordlistAway")); },
       [&] { exec(cs(), QStringLiteral("ALTER TABLE TOVDocumentWordlistAway RENAME TO TOVDocumentWordlist")); }},
  };
  // Taken before the first attempt and compared after each of the four rounds, so leftovers cannot
  // add up unseen.
  const std::size_t columns = table(first)->columns.size();
  const std::int32_t viewRows = count(QStringLiteral("TOVView")), viewFields = count(QStringLiteral("TOVViewField"));
  for (const bool transfer : {false, true})
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.why) + (transfer ? ", with transfer" : ""));
      // Loaded before arrange(), so the object still holds the earlier stamp when the row changes
      // under it, and the wordlist table is still in place during the load.
      auto d = ready(second);
      c.arrange();
      EXPECT_NE(refusal([&] { d->Approve(transfer); }), 0);
      // Undone before the checks and before the next load. The stamp case has nothing to undo, as
      // the next load reads the new stamp.
      c.undo();
      EXPECT_EQ(stage(second), 1);
      EXPECT_FALSE(table(ownTable(second)));
      EXPECT_EQ(table(first)->columns.size(), columns);
      EXPECT_EQ(rows(first), 1);
      EXPECT_EQ(count(QStringLiteral("TOVView")), viewRows);
      EXPECT_EQ(count(QStringLiteral("TOVViewField")), viewFields);
      // The object must be put back as well as the database, or it would go on naming a table that
      // is not its own.
      EXPECT_EQ(d->RegistrationTable(), QString());
    }
  // Approval with transfer now succeeds and adds exactly one column, which shows that no failed
  // round left something in its way.
  ready(second)->Approve(true);
  EXPECT_EQ(stage(second), 2);
  EXPECT_EQ(table(first)->columns.size(), columns + 1);
  EXPECT_EQ(views(second), 3);
}

// The second argument keeps the settings: views are copied from the valid version instead of being
// made from the field list. The old views are altered first so that a copy can be told from a new
// set.
TEST_P(Transfer, KeptSettingsCopyTheOldViewsAndNoViewWhereThereWasNone) {
  ASSERT_GT(second, 0);
  const std::int32_t old1 = viewOf(structure, 1), old2 = viewOf(structure, 2);
  exec(cs(), QStringLiteral("DELETE FROM TOVViewField WHERE TOVView = ?"), {old2});
  exec(cs(), QStringLiteral("DELETE FROM TOVView WHERE SeqNumber = ?"), {old2});
  exec(cs(), QStringLiteral("UPDATE TOVView SET Caption = 'Mine', FontSize = 10 WHERE SeqNumber = ?"), {old1});
  // No field of the structure is called 'Custom' and position 40 lies past the generated ones, so
  // this column can reach the new view only by being copied.
  servertest::insert(cs(), QStringLiteral("TOVViewField"),
                     {{"TOVView", old1}, {"Name", QStringLiteral("Custom")}, {"FieldPosition", 40}, {"TOVUser", 1},
                      {"DisplayWidth", 77}, {"Visible", false}, {"FormatCondition", QStringLiteral("x")}});
  ready(second)->Approve(true, true);
  EXPECT_EQ(viewOf(second, 2), 0);
  ASSERT_EQ(views(second), 2);
  // Renders each column row of a view as one string, so that two views can be compared over every
  // stored setting without naming them.
  const auto columnsOf = [&](std::int32_t view) {
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM TOVViewField WHERE TOVView = ? ORDER BY FieldPosition, Name"), cs(),
            ado::adOpenStatic, ado::adLockReadOnly, {view});
    QStringList out;
    for (; !rs.Eof(); rs.MoveNext()) {
      QStringList v;
      for (int i = 0; i < rs.Fields().Count(); ++i) {
        const QString n = rs.Fields().Item(i).Name();
        // compare returns 0 for equal names, so a value is kept only when the column is neither of
        // the two. These are the row's own key and its view, which must differ between an original
        // and its copy. Letter case is ignored in the names.
        if (n.compare(QLatin1String("SeqNumber"), Qt::CaseInsensitive) && n.compare(QLatin1String("TOVView"), Qt::CaseInsensitive))
          v << QString::fromStdString(str(rs.value(i)));
      }
      out << v.join(u'|');
    }
    return out;
  };
  const std::int32_t new1 = viewOf(second, 1);
  EXPECT_EQ(joined(columnsOf(new1)), joined(columnsOf(old1)));
  // The table did get this column from the transfer, but a copied view does not list it.
  EXPECT_EQ(count(QStringLiteral("TOVViewField WHERE TOVView = ? AND Name = 'Added'"), {new1}), 0);
  const servertest::Row row = servertest::rowOf(
      cs(), QStringLiteral("SELECT Caption, ObjectSQL, FontSize, TOVUser FROM TOVView WHERE SeqNumber = ?"), {new1});
  EXPECT_EQ(row[0].second.toString(), QStringLiteral("Mine"));
  EXPECT_EQ(row[1].second.toString(), first);
  EXPECT_EQ(str(row[2].second), "10");
  EXPECT_EQ(joined(columnsOf(viewOf(second, 3))), joined(columnsOf(viewOf(structure, 3))));
}

// Here the structure has no approved version before it, so there is no table to take over and the
// message carries an empty name.
TEST_P(RegistrationTable, TransferWithoutAValidStructureCreatesAndApprovesNothing) {
  auto d = ready(structure);
  QString description;
  EXPECT_EQ(refusal([&] { d->Approve(true); }, &description), 1002);
  EXPECT_TRUE(description.contains(QStringLiteral("Table '' does not exist"))) << description.toStdString();
  EXPECT_EQ(stage(structure), 1);
  EXPECT_FALSE(table(ownTable(structure)));
  EXPECT_EQ(views(structure), 0);
  EXPECT_EQ(d->RegistrationTable(), QString());
}

TEST_P(RegistrationTable, AnOwnTableIsReplacedOnlyWhenEmptyAndNamedByNoOtherDocument) {
  auto d = ready(structure);
  const QString name = ownTable(structure);
  // Makes the table without approving, so the own name is already taken when Approve runs.
  d->CreateRegistrationTable(false, name);  // left from an earlier attempt
  addRegistration(name, 1, 3);
  EXPECT_EQ(refusal([&] { d->Approve(); }), 1002);
  EXPECT_EQ(rows(name), 1);
  EXPECT_EQ(stage(structure), 1);

  // The table is empty now, but another document's row names it, and that alone is enough for a
  // refusal.
  exec(cs(), QStringLiteral("DELETE FROM ") + name);
  exec(cs(), QStringLiteral("UPDATE TOVDocument SET RegistrationTable = ? WHERE SeqNumber = ?"), {name, form});
  EXPECT_EQ(refusal([&] { d->Approve(); }), 1002);
  EXPECT_TRUE(table(name));
  EXPECT_EQ(stage(structure), 1);

  // empty and named by no other row: made afresh, and its views replace the earlier ones
  exec(cs(), QStringLiteral("UPDATE TOVDocument SET RegistrationTable = NULL WHERE SeqNumber = ?"), {form});
  // The same object serves all three attempts, so a refused approval must leave it fit for another
  // try.
  d->Approve();
  EXPECT_EQ(stage(structure), 2);
  EXPECT_EQ(views(structure), 3);
  // Each view has 28 columns, nine fixed and 19 from fields, so 84 in all. Earlier columns left
  // beside the new ones would raise the count.
  EXPECT_EQ(count(QStringLiteral("TOVViewField WHERE TOVView IN (SELECT SeqNumber FROM TOVView WHERE ProgramFolder = ?)"),
                  {structure}),
            3 * 28);
}

TEST_P(RegistrationTable, AFailureAfterTheTableLeavesNothingAndApprovesNothing) {
  // The table can still be made, but the columns of its views have nowhere to go, so the approval
  // fails midway and must take the table back.
  exec(cs(), QStringLiteral("DROP TABLE TOVViewField"));
  auto d = ready(structure);
  EXPECT_NE(refusal([&] { d->Approve(); }), 0);
  EXPECT_FALSE(table(ownTable(structure)));
  EXPECT_EQ(views(structure), 0);
  EXPECT_EQ(stage(structure), 1);
  EXPECT_EQ(d->RegistrationTable(), QString());
}

// Field names are unique in any letter case, but a field may be named as a file field's
// column of the uploaded name, in either order: refused by name before any change, as the two
// would share one column. An array's member linked as a field of its own is one field.
TEST_P(RegistrationTable, AFieldThatWouldShareAColumnIsRefusedBeforeAnyChange) {
  // The first case clashes with the fixture's own file field Report, so it needs no second field.
  // Scan would give ScanORG and meets SCANORG in other letters. In the last case the plain field
  // exists before the file field.
  const struct {
    const char* first;
    bool firstUpload;
    const char* second;
    bool secondUpload;
  } cases[] = {{"ReportORG", false, nullptr, false}, {"Scan", true, "SCANORG", false}, {"ProofORG", false, "Proof", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    std::vector<std::int32_t> extra{field(QString::fromLatin1(c.first), 1, false, 20, {{"FileUpload", c.firstUpload}})};
    if (c.second) extra.push_back(field(QString::fromLatin1(c.second), 1, false, 20, {{"FileUpload", c.secondUpload}}));
    for (std::int32_t f : extra) linkField(structure, f);
    QString description;
    EXPECT_EQ(refusal([&] { ready(structure)->Approve(); }, &description), 1002);
    EXPECT_TRUE(description.contains(QStringLiteral("two fields of the data structure have the name '"))) << description.toStdString();
    EXPECT_EQ(stage(structure), 1);
    EXPECT_FALSE(table(ownTable(structure)));
    EXPECT_EQ(views(structure), 0);
    // Only the links are removed. The fields stay in TOVField, but unlinked they no longer belong
    // to the structure, so the next case starts from the fixture's set.
    for (std::int32_t f : extra) exec(cs(), QStringLiteral("DELETE FROM TOVRegistrationField WHERE Field = ?"), {f});
  }
  // Items2 now comes in twice, through its array and through a link of its own.
  linkField(structure, servertest::scalar(cs(), QStringLiteral("SELECT SeqNumber FROM TOVField WHERE Name = 'Items2'")).toInt());
  ready(structure)->Approve();
  EXPECT_EQ(stage(structure), 2);
  int items = 0;
  const auto made = table(ownTable(structure));
  ASSERT_TRUE(made);
  for (const adox::ColumnDef& col : made->columns) items += col.name == QLatin1String("Items2");
  EXPECT_EQ(items, 1);
}

TEST_P(RegistrationTable, TheCompletedViewsListEachRowOnce) {
  ready(structure)->Approve();
  const QString name = ownTable(structure);
  // workflow 1: two closed rows and an open one; workflow 2 open; workflow 3 closed
  for (const auto& [parent, status] : std::vector<std::pair<int, int>>{{1, 3}, {1, 3}, {1, 1}, {2, 1}, {3, 3}})
    addRegistration(name, parent, status);
  // Follows the path from a stored view to its rows: reads ObjectSQL, parses it into kind and
  // table, builds the statement for this connection and returns the JXParent of each row in key
  // order.
  const auto listed = [&](int position) {
    const QString objectSql =
        servertest::scalar(cs(), QStringLiteral("SELECT ObjectSQL FROM TOVView WHERE SeqNumber = ?"),
                           {viewOf(structure, position)})
            .toString();
    const auto parsed = server::registration::parseViewObjectSql(objectSql);
    EXPECT_TRUE(parsed) << objectSql.toStdString();
    // A plain return, because the ASSERT macros work only in functions that return void and this
    // lambda returns a list.
    if (!parsed) return QList<int>();
    // The numeric values of ViewKind equal the view positions 1 to 3.
    EXPECT_EQ(static_cast<int>(parsed->kind), position);
    ado::Connection c(cs());
    ado::Recordset rs;
    rs.Open(server::registration::viewStatement(c, *parsed) + QStringLiteral(" ORDER BY SeqNumber"), c);
    QList<int> parents;
    for (; !rs.Eof(); rs.MoveNext()) parents << rs.value(QStringLiteral("JXParent")).toInt();
    return parents;
  };
  // View 2 lists the rows with status 3. View 3 lists every row of a workflow that has at least
  // one such row, so the open row of workflow 1 is in and workflow 2 is out. A plain join on
  // JXParent would give workflow 1 six times, its three rows against two closed ones.
  EXPECT_EQ(listed(1), QList<int>({1, 1, 1, 2, 3}));
  EXPECT_EQ(listed(2), QList<int>({1, 1, 3}));
  EXPECT_EQ(listed(3), QList<int>({1, 1, 1, 3}));
  auto d = load(structure);
  EXPECT_EQ(d->GetNumberOfRegistrationsInWorkflow(1), 3);
  EXPECT_EQ(d->GetNumberOfWorkflows(), 0);

  // the older join form reads as the same view; other texts and other tables are no view
  const auto old = server::registration::parseViewObjectSql(
      QStringLiteral("SELECT [%1].* FROM [%1] INNER JOIN [%1] AS a ON [%1].JXParent = a.JXParent WHERE (((a.JXStatus)=3));")
          .arg(name));
  ASSERT_TRUE(old);
  EXPECT_EQ(old->kind, ViewKind::CompletedWorkflows);
  EXPECT_EQ(old->table, name);
  EXPECT_FALSE(server::registration::parseViewObjectSql(
      QStringLiteral("SELECT * FROM [%1] WHERE JXParent IN (SELECT JXParent FROM [TOVUser] WHERE JXStatus=3)").arg(name)));
  EXPECT_FALSE(server::registration::parseViewObjectSql(QStringLiteral("SELECT * FROM [TOVUser] WHERE 1=1")));
  // A bare name does parse, as that is the form of the view of all rows. The refusal of a table
  // that is no registration table comes later, in viewStatement.
  const auto user = server::registration::parseViewObjectSql(QStringLiteral("TOVUser"));
  ASSERT_TRUE(user);
  EXPECT_EQ(servertest::codeOf([&] { server::registration::viewStatement(ado::Connection(cs()), *user); }), 1002);
}

TEST_P(Transfer, BadNamesAreRefusedBeforeAnyChange) {
  ASSERT_GT(second, 0);
  std::int32_t otherFolder = 0;
  const std::int32_t other = otherStructure(otherFolder);
  const QString otherTable = server::registration::tableName(otherFolder, other);
  addRegistration(otherTable, 7, 3);
  const std::size_t otherColumns = table(otherTable)->columns.size();
  // Counted after the other structure was approved, so its three views are included and any
  // further view would show.
  const std::int32_t viewRows = count(QStringLiteral("TOVView"));

  // a RegistrationTable of another folder: refused with transfer
  auto d = carrying(second, otherTable);
  QString description;
  EXPECT_EQ(refusal([&] { d->Approve(true); }, &description), 1002);
  EXPECT_TRUE(description.contains(otherTable)) << description.toStdString();
  // table names that are no registration table's
  const QString names[] = {QString(200, u'T'), QStringLiteral("TOVRegistrationX1Y2]"), first + QStringLiteral("x"),
                           otherTable};
  for (const QString& n : names) {
    EXPECT_EQ(refusal([&] { d->CreateRegistrationTable(false, n); }), 1002) << n.toStdString();
    EXPECT_EQ(refusal([&] { d->CreateRegistrationTable(true, n); }), 1002) << n.toStdString();
  }
  // a field name that cannot be a column
  const std::int32_t bad = field(QStringLiteral("a\"b; DROP"), 1, false, 20);
  linkField(second, bad);
  EXPECT_EQ(refusal([&] { d->Approve(true); }, &description), 1002);
  // Stores Null, so the table name is no longer a reason for refusal and the message must name the
  // field. The attempt just before still carried the other folder's table.
  d = carrying(second, {});
  EXPECT_EQ(refusal([&] { d->Approve(true); }, &description), 1002);
  EXPECT_TRUE(description.contains(QStringLiteral("a\"b; DROP"))) << description.toStdString();
  EXPECT_EQ(refusal([&] { d->Approve(); }), 1002);

  EXPECT_EQ(stage(second), 1);
  EXPECT_EQ(table(first)->columns.size(), 21u + 20u);
  EXPECT_FALSE(table(ownTable(second)));
  EXPECT_EQ(table(otherTable)->columns.size(), otherColumns);
  EXPECT_EQ(rows(otherTable), 1);
  EXPECT_EQ(count(QStringLiteral("TOVView")), viewRows);

  // without transfer a carried name is not used: the version gets its own table
  exec(cs(), QStringLiteral("DELETE FROM TOVRegistrationField WHERE Field = ?"), {bad});
  d = carrying(second, otherTable);
  d->Approve();
  EXPECT_EQ(d->RegistrationTable(), ownTable(second));
  EXPECT_TRUE(table(ownTable(second)));
  EXPECT_EQ(rows(otherTable), 1);
  EXPECT_EQ(rows(first), 1);
}

// Tests written with TEST_P run only for a suite that is instantiated. Transfer is a suite of its
// own and does not run the tests of its base class, so each of the two needs its line.
SORVANI_INSTANTIATE_ENGINES(Transfer);

SORVANI_INSTANTIATE_ENGINES(RegistrationTable);

}  // namespace
