// Registration fields, data structures and the rows of a registration data table on both
// engines, over a registration folder with an approved and a draft data structure, a few fields
// (one extending a system field, one array field) and a data table made by the catalogue.
#include <gtest/gtest.h>

#include "docfixture.h"
#include "platform/ado/errors.h"
#include "platform/adox/catalog.h"
#include "server/TOVSDocument/document.h"
#include "server/TOVSDocument/folder.h"

namespace doctest {
namespace {

// Each test gets a fresh fixture with the same five data rows. Severity is 10 * parent + status,
// so workflow 1 holds 11 and 13 and workflow 2 holds 20, 21 and 21. A check on Severity therefore
// shows which workflow and status a row came from.
class RegistrationTest : public DocTest {
 protected:
  void SetUp() override {
    DocTest::SetUp();
    // A skip in the base SetUp only returns from that function, so without this check the inserts
    // below would run against a database that was not set up.
    if (IsSkipped()) return;
    folder_ = addFolder(QStringLiteral("Complaints"), 2, 1);
    approved_ = addRow(Row().folder(folder_).id(QStringLiteral("S")).documentType(2).stage(2));
    // The draft has the same Id and folder as the approved row and names it as parent. Lookups
    // must therefore choose between the two by more than folder and Id.
    draft_ = addRow(Row().folder(folder_).id(QStringLiteral("S")).documentType(2).version(2).parent(approved_));
    severity_ = field(QStringLiteral("Severity"), 1, 0, QStringLiteral("JXWorkflowNumber"));
    parts_ = field(QStringLiteral("Parts"), 1);
    // An array is a head field with index 1 and no parent, plus elements from index 2 on that name
    // the head as parent.
    element2_ = field(QStringLiteral("Parts2"), 2, parts_);
    element3_ = field(QStringLiteral("Parts3"), 3, parts_);
    // This system field already exists in the database, so its number is looked up and not
    // inserted.
    notify_ = value(QStringLiteral("SELECT SeqNumber FROM TOVField WHERE Name = 'JXUserToNotify'")).toInt();
    // Parts2 is linked to the approved data structure but Parts3 is not. Field lists must leave
    // out an element even when it is linked, and GetArrayFields must find one that is not.
    for (const auto& [f, position] : {std::pair{parts_, 1}, {severity_, 2}, {element2_, 3}, {notify_, 4}})
      fake::insert(cs(), QStringLiteral("TOVRegistrationField"), {"Registration", "Field", "Position"}, {approved_, f, position});
    // Only Severity is linked to the draft, so a field list that wrongly read the approved data
    // structure would show up by its extra fields.
    fake::insert(cs(), QStringLiteral("TOVRegistrationField"), {"Registration", "Field"}, {draft_, severity_});
    // The name is built by hand from the folder number and then the number of the approved row.
    // The first test checks GetRegistrationTableName and GetValidRegistrationTable against the
    // same pattern.
    table_ = QStringLiteral("TOVRegistrationX%1Y%2").arg(folder_).arg(approved_);
    createDataTable(table_);
    // Workflow 1 is closed, workflow 2 awaits approval, with its approved row.
    for (const auto& [parent, status, number, approved] :
         {std::tuple{1, 1, 1, false}, {1, 3, 1, true}, {2, 0, 2, false}, {2, 1, 2, true}, {2, 1, 2, false}})
      fake::insert(cs(), table_, {"JXParent", "JXStatus", "JXWorkflowNumber", "JXDynamicApproved", "Severity"},
                   {parent, status, number, approved, 10 * parent + status});
  }

  // A parent of 0 and an empty system field name are stored as Null, not as 0 or "", so a plain
  // field has no parent and extends nothing.
  int field(const QString& name, int arrayIndex, int parent = 0, const QString& extends = {}) {
    return fake::insert(cs(), QStringLiteral("TOVField"), {"Folder", "Name", "FieldType", "ArrayIndex", "Parent", "ExtendSystemField"},
                        {1, name, 1, arrayIndex, parent ? QVariant(parent) : QVariant(), extends.isEmpty() ? QVariant() : QVariant(extends)});
  }
  void createDataTable(const QString& name) {
    adox::TableDef t{name, {}, {}};
    // SetUp inserts its rows without a SeqNumber, so the table has to number them itself.
    t.columns.push_back({QStringLiteral("SeqNumber"), ado::adInteger, 0, false, true, {}});
    for (const char* c : {"JXParent", "JXStatus", "JXWorkflowNumber", "Severity"})
      t.columns.push_back({QLatin1String(c), ado::adInteger, 0, true, false, {}});
    t.columns.push_back({QStringLiteral("JXDynamicApproved"), ado::adBoolean, 0, false, false, false});
    adox::Catalog(cs()).createTable(t);
  }
  // The values of one column over all rows of a recordset, from its current row on.
  static QStringList column(ado::Recordset rs, const QString& name) {
    QStringList out;
    // The loop leaves the recordset past its last row, so callers take a new recordset for each
    // column they compare.
    for (; !rs.Eof(); rs.MoveNext()) out << com::format(rs.value(name));
    return out;
  }

  // SetUp fills in these row numbers; until then 0 means no row.
  int folder_ = 0, approved_ = 0, draft_ = 0, severity_ = 0, parts_ = 0, element2_ = 0, element3_ = 0, notify_ = 0;
  QString table_;
  TOVSDocument::Document d_;
};

TEST_P(RegistrationTest, TheValidDataStructureAndItsTable) {
  TOVSDocument::Folder f;
  // The folder number goes after X and the data structure number after Y. Swapping the arguments
  // would name another table.
  EXPECT_EQ(f.GetRegistrationTableName(12, 345), QStringLiteral("TOVRegistrationX12Y345"));
  EXPECT_EQ(d_.GetValidDataStructure(cs(), folder_), approved_);
  EXPECT_EQ(f.GetValidDataStructure(cs(), folder_), approved_);
  EXPECT_EQ(d_.GetValidRegistrationTable(cs(), folder_), table_);
  // A folder without a data structure gives 0 and an empty name, not an error, so callers have to
  // test for these before using the result.
  EXPECT_EQ(d_.GetValidDataStructure(cs(), root_), 0);
  EXPECT_EQ(d_.GetValidRegistrationTable(cs(), root_), QString());
  // A data table kept from an earlier data structure wins over the built name.
  exec(QStringLiteral("UPDATE TOVDocument SET RegistrationTable = 'TOVRegistrationX1Y1' WHERE SeqNumber = ?"), {approved_});
  // No table of this name exists in this test, so the getter returns the stored name without
  // opening the table.
  EXPECT_EQ(d_.GetValidRegistrationTable(cs(), folder_), QStringLiteral("TOVRegistrationX1Y1"));
  // A data structure whose date has not come is not valid yet.
  exec(QStringLiteral("UPDATE TOVDocument SET ValidFrom = ? WHERE SeqNumber = ?"), {com::now().addDays(1), approved_});
  // The draft is still there, yet the result is 0: a draft does not stand in for an approved data
  // structure that is not valid yet.
  EXPECT_EQ(d_.GetValidDataStructure(cs(), folder_), 0);
}

TEST_P(RegistrationTest, FieldLookups) {
  EXPECT_EQ(d_.GetUserNameAndId(cs(), 1), QStringLiteral("Admin - Admin"));
  EXPECT_EQ(d_.GetUserNameAndId(cs(), 999), QString());
  struct Case {
    const char* field;
    const char* system;
    bool extends;
  };
  // The system name must match in letter case on both engines. A field that extends nothing does
  // not match an empty name, and an unknown field gives false instead of an error.
  for (const Case& c : {Case{"Severity", "JXWorkflowNumber", true}, Case{"Severity", "jxworkflownumber", false},
                        Case{"Parts", "", false}, Case{"Nothing", "JXWorkflowNumber", false}})
    EXPECT_EQ(d_.ExtendsSystemField(cs(), QLatin1String(c.field), QLatin1String(c.system)), c.extends) << c.field << c.system;
  EXPECT_EQ(column(d_.SystemFieldExtensions(cs(), QStringLiteral("JXWorkflowNumber")), QStringLiteral("Name")),
            QStringList{QStringLiteral("Severity")});
  ado::Recordset found = d_.FindField(cs(), parts_);
  EXPECT_EQ(column(found, QStringLiteral("Name")), QStringList{QStringLiteral("Parts")});
  fake::Document o(cs(), docs(), draft_);
  // The object is the draft, to which neither element is linked, so the elements are found through
  // their parent. The list is not sorted here, so their order is checked too.
  EXPECT_EQ(column(d_.GetArrayFields(&o, parts_), QStringLiteral("Name")), (QStringList{"Parts2", "Parts3"}));
}

TEST_P(RegistrationTest, FieldListsLeaveOutThreeSystemFieldsUnlessAllAreAsked) {
  fake::Document o(cs(), docs(), draft_);
  const QStringList all = column(d_.GetSystemFields(&o, true), QStringLiteral("Name"));
  const QStringList some = column(d_.GetSystemFields(&o, false), QStringLiteral("Name"));
  // The counts depend on the system fields the test database comes with: 18 less the three named
  // below gives 15. Adding a system field there changes both numbers.
  EXPECT_EQ(all.size(), 18);
  EXPECT_EQ(some.size(), 15);
  for (const char* n : {"JXUserToNotify", "JXCurrentUser", "JXRegistrationLink"}) {
    EXPECT_TRUE(all.contains(QLatin1String(n)));
    EXPECT_FALSE(some.contains(QLatin1String(n)));
  }
  // The draft data structure of the object's folder, then a data structure by number; array
  // elements come from GetArrayFields only.
  EXPECT_EQ(column(d_.GetFields(&o, true), QStringLiteral("Name")), QStringList{QStringLiteral("Severity")});
  // Four fields are linked to the approved data structure, but Parts2 is an array element and
  // drops out, which leaves three. The lists are sorted because their order is not part of this
  // check.
  QStringList fields = column(d_.GetFields2(&o, approved_, true), QStringLiteral("Name"));
  fields.sort();
  EXPECT_EQ(fields, (QStringList{"JXUserToNotify", "Parts", "Severity"}));
  // With false the system field JXUserToNotify goes as well, and only the two fields made in SetUp
  // remain.
  fields = column(d_.GetFields2(&o, approved_, false), QStringLiteral("Name"));
  fields.sort();
  EXPECT_EQ(fields, (QStringList{"Parts", "Severity"}));
  // Once the draft leaves its stage the folder has no draft. GetFields then gives an empty
  // recordset and does not fall back to the approved data structure.
  exec(QStringLiteral("UPDATE TOVDocument SET Stage = 4 WHERE SeqNumber = ?"), {draft_});
  EXPECT_TRUE(d_.GetFields(&o, true).Eof());
}

TEST_P(RegistrationTest, ViewerColumnsAreChosenAnewAsAWhole) {
  fake::Document o(cs(), docs(), approved_);
  // All four linked fields start as shown and pinned, so the checks below can tell what the update
  // clears from what it leaves alone.
  exec(QStringLiteral("UPDATE TOVRegistrationField SET ShowInViewer = 1, Pinned = 1 WHERE Registration = ?"), {approved_});
  // Severity is listed twice: its last entry holds.
  d_.UpdateFieldsToShowInViewer(&o, {severity_, parts_, severity_}, {30, 40, 50});
  ado::Recordset rs = d_.GetFieldsToShowInViewer(&o);
  QStringList got;
  for (; !rs.Eof(); rs.MoveNext())
    got << QStringLiteral("%1 %2 %3 %4").arg(rs.value(QStringLiteral("Name")).toString(), com::format(rs.value(QStringLiteral("ShowInViewer"))),
                                              com::format(rs.value(QStringLiteral("Width"))), com::format(rs.value(QStringLiteral("Position"))));
  // Severity takes width 50 from its last entry, not 30. JXUserToNotify was not listed, so it is
  // no longer shown; its width is unset and formats as empty text, hence the two spaces, and it
  // keeps position 4. The array element Parts2 is not returned.
  EXPECT_EQ(got, (QStringList{"Parts True 40 1", "Severity True 50 2", "JXUserToNotify False  4"}));
  // Only the listed fields lose their pin.
  EXPECT_EQ(count(QStringLiteral("TOVRegistrationField"), QStringLiteral("Registration = ? AND Pinned <> 0"), {approved_}), 2);

  // Fewer widths than fields: refused before anything changes.
  EXPECT_EQ(errorOf([&] { d_.UpdateFieldsToShowInViewer(&o, {parts_}, {}); }), objectError(1002));
  // The two fields shown by the first update are still shown. Had the old choice been cleared
  // before the lengths were compared, this would be 0.
  EXPECT_EQ(count(QStringLiteral("TOVRegistrationField"), QStringLiteral("ShowInViewer <> 0")), 2);
  // Empty lists are valid input and mean that no field is shown; they are not treated as nothing
  // to do.
  d_.UpdateFieldsToShowInViewer(&o, {}, {});
  EXPECT_EQ(count(QStringLiteral("TOVRegistrationField"), QStringLiteral("ShowInViewer <> 0")), 0);
}

TEST_P(RegistrationTest, RowsAndWorkflowNumbersOfADataTable) {
  fake::Document o(cs(), docs(), approved_);
  // The result is the highest number in the column, not a count of rows. Severity shows this: its
  // highest value is 21, while the table has five rows and four different values. The column name
  // is accepted in another letter case.
  EXPECT_EQ(d_.GetNumberOfWorkflows(&o, table_), 2);
  EXPECT_EQ(d_.GetNumberOfWorkflows(&o, table_, QStringLiteral("severity")), 21);
  EXPECT_EQ(d_.GetNumberOfRegistrationsInWorkflow(&o, table_, 2), 3);
  EXPECT_EQ(d_.GetNumberOfRegistrationsInWorkflow(&o, table_, 9), 0);

  // The approved row of a registration's workflow, to be updated by the caller.
  const int third = value(QStringLiteral("SELECT MIN(SeqNumber) FROM %1 WHERE JXParent = 2").arg(table_)).toInt();
  ado::Recordset approved = d_.GetApprovedRegistrationRecordset(&o, table_, third);
  ASSERT_FALSE(approved.Eof());
  EXPECT_EQ(approved.value(QStringLiteral("Severity")).toInt(), 21);
  // Clearing the flag through the recordset must reach the database: the same lookup then finds no
  // approved row and gives an empty recordset, not some other row of the workflow.
  approved.setValue(QStringLiteral("JXDynamicApproved"), false);
  approved.Update();
  EXPECT_TRUE(d_.GetApprovedRegistrationRecordset(&o, table_, third).Eof());

  // This lookup returns the row with the given number itself, whether approved or not, and its
  // recordset can be updated too.
  ado::Recordset row = d_.GetRegistrationRecordset(&o, table_, third);
  row.setValue(QStringLiteral("JXStatus"), 3);
  row.Update();
  EXPECT_EQ(value(QStringLiteral("SELECT JXStatus FROM %1 WHERE SeqNumber = ?").arg(table_), {third}).toInt(), 3);

  // An empty table has no highest number, and the result must then be 0.
  exec(QStringLiteral("DELETE FROM %1").arg(table_));
  EXPECT_EQ(d_.GetNumberOfWorkflows(&o, table_), 0);
}

// A table or column name cannot be bound as a parameter and has to become part of the SQL text.
// These functions must therefore check it first and refuse it with error 1002.
TEST_P(RegistrationTest, NamesThatAreNotARegistrationTableOrItsColumnNeverReachTheDatabase) {
  fake::Document o(cs(), docs(), approved_);
  // The list has existing tables of another kind, a valid name with more text after it, a name
  // with a quote, and an empty name. The third entry shows that the whole name has to fit the
  // rule, not just its start.
  for (const char* table : {"TOVDocument", "TOVUser", "TOVRegistrationX1Y2; DELETE FROM TOVUser", "x\"y", ""}) {
    SCOPED_TRACE(table);
    EXPECT_EQ(errorOf([&] { d_.GetNumberOfWorkflows(&o, QLatin1String(table)); }), objectError(1002));
    EXPECT_EQ(errorOf([&] { d_.GetRegistrationRecordset(&o, QLatin1String(table), 1); }), objectError(1002));
    EXPECT_EQ(errorOf([&] { d_.GetApprovedRegistrationRecordset(&o, QLatin1String(table), 1); }), objectError(1002));
    EXPECT_EQ(errorOf([&] { d_.GetNumberOfRegistrationsInWorkflow(&o, QLatin1String(table), 1); }), objectError(1002));
  }
  // The table is valid here, so the refusal is due to the column alone. Both text that is no
  // column name and plain names that are not columns of this table are refused.
  for (const char* column : {"SeqNumber) FROM TOVUser --", "Password", "Name"})
    EXPECT_EQ(errorOf([&] { d_.GetNumberOfWorkflows(&o, table_, QLatin1String(column)); }), objectError(1002)) << column;
  // The user row is still there after the names above that carry SQL text.
  EXPECT_EQ(count(QStringLiteral("TOVUser")), 1);
  // A name that a data structure stores is no registration table for it: only the name rule's.
  for (const char* stored : {"ComplaintsData", "TOVUser"}) {
    // TOVUser exists and is now also the stored name, and it is still refused. Being stored in the
    // data structure does not exempt a name from the rule.
    exec(QStringLiteral("UPDATE TOVDocument SET RegistrationTable = ? WHERE SeqNumber = ?"), {QString::fromLatin1(stored), approved_});
    EXPECT_EQ(errorOf([&] { d_.GetNumberOfWorkflows(&o, QLatin1String(stored)); }), objectError(1002)) << stored;
    EXPECT_EQ(errorOf([&] { d_.GetRegistrationRecordset(&o, QLatin1String(stored), 1); }), objectError(1002)) << stored;
  }
}

TEST_P(RegistrationTest, TheRegistrationTreeAndWhetherAFolderHoldsRegistrations) {
  TOVSDocument::Folder f;
  const int sub = addFolder(QStringLiteral("Sub"), folder_, 0);
  const int plain = addFolder(QStringLiteral("Plain"), root_, 0);
  // Two folders that name each other as parent end the walk.
  const int a = addFolder(QStringLiteral("A"), 0, 0);
  const int b = addFolder(QStringLiteral("B"), a, 0);
  exec(QStringLiteral("UPDATE TOVDocumentFolder SET Folder = ? WHERE SeqNumber = ?"), {b, a});
  // Folder 0 and the looping pair give false, and the call has to return at all for the pair. The
  // subfolder counts because the walk goes up through its parents.
  for (const auto& [folder, inTree] : {std::pair{0, false}, {folder_, true}, {sub, true}, {plain, false}, {a, false}})
    EXPECT_EQ(f.IsInRegistrationFolderRoot(folder, cs()), inTree) << folder;

  fake::Folder registrations(cs(), folder_), none(cs(), plain);
  EXPECT_TRUE(f.RegistrationsExist(&registrations));
  EXPECT_TRUE(f.OpenRegistrationsExist(&registrations));
  EXPECT_FALSE(f.RegistrationsExist(&none));
  EXPECT_FALSE(f.OpenRegistrationsExist(&none));
  // A workflow is closed once its highest status is closed, whatever its other rows say.
  exec(QStringLiteral("UPDATE %1 SET JXStatus = 3 WHERE JXParent = 2 AND JXStatus = 1").arg(table_));
  // Workflow 2 now has the statuses 0, 3 and 3 and workflow 1 has 1 and 3. The highest is 3 in
  // both, so neither is open although rows with 0 and 1 remain.
  EXPECT_FALSE(f.OpenRegistrationsExist(&registrations));
  // Workflow 1 now has 1 and 2. Its highest status is below 3, so it is open again.
  exec(QStringLiteral("UPDATE %1 SET JXStatus = 2 WHERE JXParent = 1 AND JXStatus = 3").arg(table_));
  EXPECT_TRUE(f.OpenRegistrationsExist(&registrations));
  // The data table the valid data structure names: here an empty one; a table that cannot be
  // read may hold registrations.
  exec(QStringLiteral("UPDATE TOVDocument SET RegistrationTable = 'TOVRegistrationX1Y1' WHERE SeqNumber = ?"), {approved_});
  // The table has to exist for the answer to be false; the next step names a table that was never
  // made and gets true.
  createDataTable(QStringLiteral("TOVRegistrationX1Y1"));
  EXPECT_FALSE(f.RegistrationsExist(&registrations));
  exec(QStringLiteral("UPDATE TOVDocument SET RegistrationTable = 'TOVRegistrationX7Y7' WHERE SeqNumber = ?"), {approved_});
  EXPECT_TRUE(f.RegistrationsExist(&registrations));
  EXPECT_TRUE(f.OpenRegistrationsExist(&registrations));
}

TEST_P(RegistrationTest, ADatabaseThatCannotBeReachedIsAnErrorNotAnAnswer) {
  TOVSDocument::Folder f;
  fixture::TempDir dir;
  ado::ConnectionInfo lost = ado::ConnectionInfo::parse(cs());
  // Both the file and the database name are replaced, so the connection fails whether the engine
  // opens a file or asks a server for a database.
  lost.file = dir.file(QStringLiteral("no/such/folder/tovdata.db"));
  lost.database = QStringLiteral("sorvani_no_such_database");
  fake::Folder registrations(cs(), folder_);
  registrations.setProperty("ConnectionString", lost.toString());
  // A table that cannot be read gives true, but a failed connection must raise an error, because
  // then nothing at all is known about the folder.
  EXPECT_EQ(errorOf([&] { f.RegistrationsExist(&registrations); }), ado::err::ConnectionFailed);
  EXPECT_EQ(errorOf([&] { f.OpenRegistrationsExist(&registrations); }), ado::err::ConnectionFailed);
  // A data table without the status column may hold open workflows.
  exec(QStringLiteral("UPDATE TOVDocument SET RegistrationTable = 'TOVRegistrationX1Y1' WHERE SeqNumber = ?"), {approved_});
  exec(QStringLiteral("CREATE TABLE TOVRegistrationX1Y1 (SeqNumber INTEGER, JXParent INTEGER)"));
  // A new folder object is needed because the first one still carries the broken connection
  // string.
  fake::Folder withoutStatus(cs(), folder_);
  EXPECT_TRUE(f.OpenRegistrationsExist(&withoutStatus));
}

TEST_P(RegistrationTest, ASubmittedApprovedOrRejectedRegistrationIsLogged) {
  fake::Document form(cs(), docs(), approved_);
  // Actions 1, 2 and 3 are logged as operations 33, 34 and 35. Each count is 1, so an action
  // writes one entry under its own code.
  for (const auto& [action, code] : {std::pair{1, 33}, {2, 34}, {3, 35}}) {
    d_.SubmitRegistration(&form, static_cast<std::uint8_t>(action), QStringLiteral("bo - Bo"));
    EXPECT_EQ(logCount(code), 1) << action;
  }
  EXPECT_TRUE(value(QStringLiteral("SELECT Changes FROM TOVLog WHERE Operation = 34")).toString().contains(QStringLiteral("bo - Bo")));
  // Any other action is an addition, logged only when the form's values changed.
  d_.SubmitRegistration(&form, 0, QStringLiteral("bo - Bo"));
  // The form was loaded and left unchanged, so action 0 writes no entry.
  EXPECT_EQ(logCount(0), 0);
}

// Value-parameterized tests run only when instantiated; without this line none of the tests above
// would run on either engine.
SORVANI_INSTANTIATE_ENGINES(RegistrationTest);

}  // namespace
}  // namespace doctest
