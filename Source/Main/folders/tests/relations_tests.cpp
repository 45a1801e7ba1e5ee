// The relationship editor on a new installation, logged in as Admin: a user group's members,
// a draft document's relation kinds, its approvers and fields, the folder trees, and the
// relation kinds whose lists cannot be read.
#include <QApplication>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include "Source/Main/core/gfunc.h"
#include "Source/Main/core/globals.h"
#include "Source/Main/core/gobjects.h"
#include "Source/Main/core/obj.h"
#include "Source/Main/core/tov.h"
#include "Source/Main/folders/frmrelations.h"
#include "Source/Main/folders/navtree.h"
#include "Source/Main/folders/tests/relationlists.h"
#include "Source/Main/grid/listloader.h"
#include "Source/Main/mainwindow/frmmain.h"
#include "Source/Main/testing/desktoptest.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/com/dispatch.h"
#include "platform/com/variant.h"
#include "platform/schema/namedquery.h"

using desktoptest::Installation;

namespace {

// The numbers here are fixed because the tests compare keys and stored numbers with them. Users 2
// to 4 and documents 100 to 108 and 110 are taken by seed(), and its fields run from 201 to 208,
// so a new row needs a number outside these.
constexpr std::int32_t kTesters = 2;  // the shipped group "Registration testers"
constexpr std::int32_t kEmployees = 1;  // the shipped user folder
// The approved documents A to D take kFirstApproved and the three numbers after it, 101 to 104,
// and so get the keys OKEY101 to OKEY104.
constexpr std::int32_t kHiddenFolder = 11, kOpenFolder = 12, kDraft = 100, kFirstApproved = 101, kStructure = 110, kHandbook = 1;

using namespace relationlists;

// Looks at direct children only and returns the first whose text matches. A null node ends the
// loop at once and gives nullptr, so lookups can be chained without a check in between.
QTreeWidgetItem* childNamed(QTreeWidgetItem* node, const QString& name) {
  for (int i = 0; node && i < node->childCount(); ++i)
    if (node->child(i)->text(0) == name) return node->child(i);
  return nullptr;
}

// The scroll comes first because visualItemRect gives viewport coordinates: a row outside the
// visible part would have its centre where no click can reach it.
void clickNode(QTreeWidget* tree, QTreeWidgetItem* node) {
  tree->scrollToItem(node);
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
}

// The five buttons that exist once per tab. The index counts from 1, as in the dialog's other
// accessors, while ssRelations() counts its pages from 0. OK and Show in viewer belong to no tab
// and are not in the list.
QList<QAbstractButton*> tabButtons(frmRelations& d, int i) {
  return {d.cmdRelate(i), d.cmdRemove(i), d.cmdMoveUp(i), d.cmdMoveDown(i), d.cmdSystemApprover(i)};
}

// Each test gets its own installation, the rows of seed() and a login through the real window.
// Dialogs are locals of the test bodies, so they are destroyed before TearDown and before inst_.
class Relations : public ::testing::Test {
 protected:
  // The order matters. seed() reads its connection string from TOV::logOn(), so the logon comes
  // first; the window's login comes last, so that it finds the rights and rows already stored.
  // seed() is virtual, and a derived fixture's changes are therefore in place before that login
  // too.
  void SetUp() override {
    inst_.logOnAsAdmin();
    seed();
    Installation::resetProgram();
    w_ = desktoptest::logInThroughTheWindow(inst_);
    ASSERT_NE(w_, nullptr);
  }
  // GoogleTest runs this even after a fatal failure in SetUp or in the test, so handlers still
  // waiting for a modal window do not reach into the next test.
  void TearDown() override { desktoptest::cancelModalHandlers(); }

  // Users of the shipped folder Employees, Bob a member of the testers' group; approved
  // documents A to D in the shipped folder Documents and one in a folder the user may not see;
  // a draft with two approvers; a handbook of A to D; a data structure with fields of each type.
  virtual void seed() {
    ado::Connection data(TOV::logOn().ConnectionString);
    // The first element spells out the pair type, from which the braces of the others are built.
    // The ids follow the numbers: Bob is u2, Carl u3 and Dora u4.
    for (const auto& [seq, name] : {std::pair{2, "Bob"}, {3, "Carl"}, {4, "Dora"}}) addUser(data, seq, QLatin1String(name), kEmployees);
    data.Execute(QStringLiteral("INSERT INTO TOVUserGroupUser (Folder, TOVUser, Created, CreatedBy, Modified, ModifiedBy)"
                                " VALUES (?, 2, '2024-04-02 10:00:00', 'Admin: Admin', '2024-04-02 10:00:00', 'Admin: Admin')"),
                 {kTesters});
    // The two folders are inserted with the same values except number and name, both below folder
    // 1. What sets them apart for the user is only the rights rows written next.
    data.Execute(QStringLiteral(
                     "INSERT INTO TOVDocumentFolder (SeqNumber, Folder, Name, FolderType, Enabled, ShowInViewer, AllowGrouping,"
                     " AllowReorder, AltColor, Created, CreatedBy, Modified, ModifiedBy) VALUES (?, 1, ?, 0, 0, 1,"
                     " 0, 0, 0, '2024-04-02 10:00:00', 'Admin: Admin', '2024-04-02 10:00:00', 'Admin: Admin')"),
                 {kHiddenFolder, QStringLiteral("Hidden folder")});
    data.Execute(QStringLiteral(
                     "INSERT INTO TOVDocumentFolder (SeqNumber, Folder, Name, FolderType, Enabled, ShowInViewer, AllowGrouping,"
                     " AllowReorder, AltColor, Created, CreatedBy, Modified, ModifiedBy) VALUES (?, 1, ?, 0, 0, 1,"
                     " 0, 0, 0, '2024-04-02 10:00:00', 'Admin: Admin', '2024-04-02 10:00:00', 'Admin: Admin')"),
                 {kOpenFolder, QStringLiteral("Open folder")});
    // One row with RightsType 0 for each of the four module numbers, all for the hidden folder and
    // held by group 1. The open folder gets no such row, and the draft document's tree then shows
    // it while the hidden one is missing.
    for (int module : {17, 19, 20, 21})
      data.Execute(QStringLiteral("INSERT INTO TOVUserRights (Folder, FolderOrNot, ObjectNo, RightsType, ModuleNo)"
                                  " VALUES (1, 1, ?, 0, ?)"),
                   {kHiddenFolder, module});
    // The fourth argument is the stage, 1 for the draft and 2 for the approved documents, the
    // fifth the document type and the last the parent. Most documents are their own parent.
    addDocument(data, kDraft, 1, "Cleaning", 1, 0, kDraft);
    for (int k = 0; k < 4; ++k) addDocument(data, kFirstApproved + k, 1, QByteArray(1, char('A' + k)), 2, 0, kFirstApproved + k);
    // These two are approved and lie in the same folder as A to D, but one has a null parent and
    // the other parent 0. The draft's test expects exactly A, B, C and D there, so neither kind of
    // missing parent may be offered.
    addDocument(data, 105, 1, "No parent", 2, 0, QVariant());
    addDocument(data, 106, 1, "Zero parent", 2, 0, 0);
    // One approved document in each sub-folder: "Secret" must never appear in a list, "Open"
    // appears when its folder is clicked.
    addDocument(data, 107, kHiddenFolder, "Secret", 2, 0, 107);
    addDocument(data, 108, kOpenFolder, "Open", 2, 0, 108);
    addDocument(data, kStructure, 2, "Structure", 1, 2, kStructure);
    const QString approver = QStringLiteral("INSERT INTO TOVDocumentUserRole (Document, TOVUser, SystemApprover) VALUES (?, ?, ?)");
    // Bob is the system approver and Carl an ordinary one; the approvers' tests start from the
    // marks true, false.
    data.Execute(approver, {kDraft, 2, true});
    data.Execute(approver, {kDraft, 3, false});
    data.Execute(QStringLiteral("INSERT INTO TOVHandbookFolder (SeqNumber, Folder, Name, Master) VALUES (?, 0, 'Manual', 0)"),
                 {kHandbook});
    for (int k = 0; k < 4; ++k)
      data.Execute(QStringLiteral("INSERT INTO TOVHandbookDocument (Folder, Document, Position) VALUES (?, ?, ?)"),
                   {kHandbook, kFirstApproved + k, k + 1});
    // Dora is stored before Carl on purpose for the check: the dialog is expected to show Carl
    // first and to keep the numbers as 3, 4, so the order of insertion must not show through.
    data.Execute(QStringLiteral("INSERT INTO TOVHandbookUser (Folder, TOVUser) VALUES (?, 4)"), {kHandbook});
    data.Execute(QStringLiteral("INSERT INTO TOVHandbookUser (Folder, TOVUser) VALUES (?, 3)"), {kHandbook});
    // Name, type, system field, array, shown in the viewer.
    const struct { const char* name; int type; bool system, array, shown; } fields[] = {
        {"Title", 1, false, false, true}, {"Count", 2, false, true, false}, {"Price", 3, false, false, false},
        {"Due", 4, false, false, false}, {"Kind", 5, false, false, false}, {"Done", 6, false, false, true},
        {"JXDone", 6, true, false, false}, {"Odd", 9, false, false, false}};
    // Raised before each insert, so Title becomes 201 and Odd 208. The fields are expected in the
    // dialog in the order of this table.
    int seq = 200;
    for (const auto& f : fields) {
      ++seq;
      data.Execute(QStringLiteral("INSERT INTO TOVField (SeqNumber, Folder, Name, Caption, Description, FieldType, SystemField,"
                                  " Array, ArrayIndex) VALUES (?, 0, ?, ?, '', ?, ?, ?, 1)"),
                   {seq, QLatin1String(f.name), QLatin1String(f.name), f.type, f.system, f.array});
      data.Execute(QStringLiteral("INSERT INTO TOVRegistrationField (Registration, Field, ShowInViewer) VALUES (?, ?, ?)"),
                   {kStructure, seq, f.shown});
    }
  }
  // The parent is a QVariant so that a caller can store a null as well as 0 or a number. The id is
  // made from the number: 101 becomes D101.
  static void addDocument(ado::Connection& data, int seq, int folder, const QByteArray& name, int stage, int type,
                          const QVariant& parent) {
    data.Execute(QStringLiteral("INSERT INTO TOVDocument (SeqNumber, Folder, Id, Name, Version, Issue, Stage, Status,"
                                " DocumentType, Master, Parent) VALUES (?, ?, ?, ?, 1, 1, ?, 0, ?, 0, ?)"),
                 {seq, folder, QStringLiteral("D%1").arg(seq), QString::fromLatin1(name), stage, type, parent});
  }
  // The name is a QVariant so that a user without a name can be stored as null. Every user added
  // here has EmployeeOrNot 1; a former employee needs an INSERT of its own.
  static void addUser(ado::Connection& data, int seq, const QVariant& name, int folder) {
    data.Execute(QStringLiteral("INSERT INTO TOVUser (SeqNumber, Folder, Id, Name, EmployeeOrNot, Created, CreatedBy, Modified,"
                                " ModifiedBy) VALUES (?, ?, ?, ?, 1, '2024-04-02 10:00:00', 'Admin: Admin',"
                                " '2024-04-02 10:00:00', 'Admin: Admin')"),
                 {seq, folder, QStringLiteral("u%1").arg(seq), name});
  }

  TOV::Obj userGroup(std::int32_t seq) {
    TOV::Obj groups = TOV::Obj::create(QStringLiteral("TOVCRight.Folders"));
    return groups.owned(groups.call(QStringLiteral("FindFolder"), {seq}));
  }

  // Static, so that the lambdas without a capture in the read-only test's table can call it;
  // userGroup() is not, and its lambda there has to capture this.
  static TOV::Obj document(std::int32_t seq) {
    TOV::Obj docs = TOV::Obj::create(QStringLiteral("TOVCDocument.Documents"));
    return docs.owned(docs.call(QStringLiteral("FindObject"), {seq}));
  }
  // A handbook folder, its module's component set up as the main window does when it shows it.
  static TOV::Obj handbook(std::int32_t seq, const QString& component = QStringLiteral("TOVCHandbookDocument")) {
    // Only these two components are known. Any other name would make value() return 0 and the
    // application would be created for module 0, so a new component must be added here first.
    static const QMap<QString, int> modules{{QStringLiteral("TOVCHandbookDocument"), 22}, {QStringLiteral("TOVCHandbookUser"), 50}};
    TOV::gfuncCreateProgramApplication(component + QStringLiteral(".Application"),
                                       static_cast<std::uint8_t>(modules.value(component)));
    TOV::Obj folders = TOV::Obj::create(component + QStringLiteral(".Folders"));
    return folders.owned(folders.call(QStringLiteral("FindFolder"), {seq}));
  }

  // The dialog, set up as a caller does and painted; the caller keeps the object while it is open.
  void open(frmRelations& d, const TOV::Obj& o, std::function<void(frmRelations&)> mode, bool enabled = true) {
    // The mode and the enabled flag are set before the object is handed over, and all tests rely
    // on this order. The events are run after show() so that the widgets have their real positions
    // when a test computes where to click.
    mode(d);
    d.mprocEnabled(enabled);
    d.mprocSetObject(o.get());
    d.show();
    QApplication::processEvents();
  }

  Installation inst_;
  frmMain* w_ = nullptr;
};

// Follows one relation kind through its whole course: the opening, the choice of a folder,
// sorting, relating and removing. Each step starts from the order the one before it left, so steps
// cannot be swapped without changing the expected lists.
TEST_F(Relations, AUserGroupsMembersAreChosenFromTheUsersFolders) {
  const TOV::Obj group = userGroup(kTesters);
  frmRelations d;
  open(d, group, [](frmRelations& r) { r.mprocAddUsers(true); });
  ASSERT_EQ(d.tabCount(), 1);
  EXPECT_EQ(d.windowTitle(), TOV::applicationTitle() + QStringLiteral("   Registration testers - Users"));
  // The key starts with the tab's number; the second tab of a document has "2,TreeView".
  EXPECT_EQ(d.tabKey(1), QStringLiteral("1,TreeView"));
  // A number and a class name joined by a comma. The kind inserted in the test of the unreadable
  // list has the same two values in its Image and ProgId columns.
  EXPECT_EQ(d.tabTag(1), QStringLiteral("5,TOVCUser.Folder"));
  EXPECT_EQ(headers(d.lvwRelatedObjects(1)), (QStringList{"Name", "Id", "Folder"}));
  EXPECT_EQ(headers(d.lvwAvailableObjects(1)), (QStringList{"Name", "Id", "Folder"}));
  EXPECT_EQ(texts(d.lvwRelatedObjects(1)), QStringList{"Bob"});
  // Row keys are "OKEY" and the SeqNumber, so Bob, user 2, is OKEY2. Tree nodes use "FKEY" and the
  // folder's number instead.
  EXPECT_EQ(keyAt(d.lvwRelatedObjects(1), 1), QStringLiteral("OKEY2"));
  EXPECT_EQ(d.ssAvailableObjects(1)->text(), QStringLiteral("Available"));
  EXPECT_EQ(d.ssRelatedObjects(1)->text(), QStringLiteral("Related"));
  EXPECT_TRUE(d.cmdOK()->isEnabled());

  // The left side is empty until a folder is clicked; then the folder's users but the members.
  QTreeWidget* tree = d.tvwAvailableObjects(1);
  EXPECT_EQ(d.lvwAvailableObjects(1)->rowCount(), 0);
  ASSERT_EQ(tree->topLevelItemCount(), 1);
  EXPECT_EQ(tree->topLevelItem(0)->text(0), QStringLiteral("Users"));
  QTreeWidgetItem* employees = childNamed(tree->topLevelItem(0), QStringLiteral("Employees"));
  ASSERT_NE(employees, nullptr);
  clickNode(tree, employees);
  // Bob lies in this folder too but is already related, so he is missing here. Admin comes with
  // the installation.
  EXPECT_EQ(texts(d.lvwAvailableObjects(1)), (QStringList{"Admin", "Carl", "Dora"}));
  EXPECT_EQ(texts(d.lvwAvailableObjects(1), 2), (QStringList{"Employees", "Employees", "Employees"}));
  // A click on the Id header sorts by it, the order turned on each click.
  clickHeader(d.lvwAvailableObjects(1), 1);
  // For these three the order by name and by id is the same, so the first click leaves the rows
  // where they were. Only the reversed order after the second click shows that the header sorts.
  const QStringList once = texts(d.lvwAvailableObjects(1));
  clickHeader(d.lvwAvailableObjects(1), 1);
  const QStringList twice = texts(d.lvwAvailableObjects(1));
  const QStringList up{"Admin", "Carl", "Dora"}, down{"Dora", "Carl", "Admin"};
  EXPECT_EQ(once, up);
  EXPECT_EQ(twice, down);

  // Related after the members, in the order of the left side; a removed one goes to the end.
  select(d.lvwAvailableObjects(1), {"Dora", "Carl"});
  // The left side now reads Dora, Carl, Admin. The two selected rows are added after Bob in that
  // order, giving Bob, Dora, Carl with the ids u2, u4, u3. The order of the names passed to
  // select() plays no part, as it walks the shown rows.
  QTest::mouseClick(d.cmdRelate(1), Qt::LeftButton);
  EXPECT_EQ(texts(d.lvwRelatedObjects(1)), (QStringList{"Bob", "Dora", "Carl"}));
  EXPECT_EQ(texts(d.lvwRelatedObjects(1), 1), (QStringList{"u2", "u4", "u3"}));
  EXPECT_EQ(texts(d.lvwAvailableObjects(1)), QStringList{"Admin"});
  EXPECT_TRUE(d.mbChanged);
  select(d.lvwRelatedObjects(1), {"Bob"});
  // Bob comes back below Admin although the list was last sorted downwards by id, which would put
  // him above. A returned row is appended, not sorted in.
  QTest::mouseClick(d.cmdRemove(1), Qt::LeftButton);
  EXPECT_EQ(texts(d.lvwRelatedObjects(1)), (QStringList{"Dora", "Carl"}));
  EXPECT_EQ(texts(d.lvwAvailableObjects(1)), (QStringList{"Admin", "Bob"}));
  desktoptest::saveScreenshot(&d, QStringLiteral("relations-users"));
}

// Read without waiting, the available objects are counted in the status bar until they come;
// Esc stops the reading and leaves the dialog open, and the same folder clicked again is read.
// A former employee is no longer offered as a member of a group, a role or a qualification
// (retiring a user removes those memberships), wherever he stands in the users' folders.
TEST_F(Relations, AFormerEmployeeIsNotOfferedAsAMember) {
  // Eve differs from the seeded employees in EmployeeOrNot, which is 0, and lies in the same
  // folder, so her absence from the list cannot come from the folder.
  ado::Connection(TOV::logOn().ConnectionString)
      .Execute(QStringLiteral("INSERT INTO TOVUser (SeqNumber, Folder, Id, Name, EmployeeOrNot, Created, CreatedBy, Modified,"
                              " ModifiedBy) VALUES (6, ?, 'u6', 'Eve', 0, '2024-04-02 10:00:00', 'Admin: Admin',"
                              " '2024-04-02 10:00:00', 'Admin: Admin')"),
               {kEmployees});
  const TOV::Obj group = userGroup(kTesters);
  frmRelations d;
  open(d, group, [](frmRelations& r) { r.mprocAddUsers(true); });
  QTreeWidget* tree = d.tvwAvailableObjects(1);
  clickNode(tree, childNamed(tree->topLevelItem(0), QStringLiteral("Employees")));
  EXPECT_EQ(texts(d.lvwAvailableObjects(1)), (QStringList{"Admin", "Carl", "Dora"}));
  desktoptest::saveScreenshot(&d, QStringLiteral("relations-no-former-employee"));
  // The same rule in the users' kinds of roles and qualifications.
  ado::Recordset kinds;
  // Object 32 is the user group, as for the kind added in the test of the unreadable list. Each
  // row names two queries, and both must apply the rule.
  kinds.Open(QStringLiteral("SELECT Object, ViewOthersSQL, FolderViewRelationsSQL FROM TOVRelationship WHERE Object IN (4, 10, 32)"
                            " AND Caption = 17"),
             ado::Connection(inst_.appConnectionString()));
  // Counts the kinds read. Without the check at the end, a table with no matching row would skip
  // the loop and the test would pass without having run a query.
  int seen = 0;
  for (; !kinds.Eof(); kinds.MoveNext(), ++seen)
    for (int column : {1, 2}) {
      // Both queries take the folder's number as their parameter and return the name in their
      // first column. Carl is looked for as well as Eve: an empty result would satisfy the check
      // for Eve and prove nothing.
      const QString query = com::textOf(kinds.value(column));
      ado::Recordset rs = schema::runNamedQuery(ado::Connection(TOV::logOn().ConnectionString), query, {kEmployees});
      QStringList names;
      for (; !rs.Eof(); rs.MoveNext()) names << com::textOf(rs.value(0));
      EXPECT_FALSE(names.contains(QStringLiteral("Eve"))) << com::longOf(kinds.value(0)) << ' ' << query.toStdString();
      EXPECT_TRUE(names.contains(QStringLiteral("Carl"))) << query.toStdString();
    }
  EXPECT_EQ(seen, 3);
}

TEST_F(Relations, EscStopsTheReadingOfTheAvailableObjects) {
  const TOV::Obj group = userGroup(kTesters);
  frmRelations d;
  open(d, group, [](frmRelations& r) { r.mprocAddUsers(true); });
  // With a wait of 0 the click returns while the rows are still to come, which makes the message
  // and Esc testable. The setting is static and outlives the test, so the guard puts back -1 on
  // every way out, a failed assertion included; the other tests read their lists straight after
  // the click.
  grid::ListLoader::setWait(0);
  const auto restore = qScopeGuard([] { grid::ListLoader::setWait(-1); });
  QTreeWidget* tree = d.tvwAvailableObjects(1);
  QTreeWidgetItem* employees = childNamed(tree->topLevelItem(0), QStringLiteral("Employees"));
  clickNode(tree, employees);
  EXPECT_TRUE(d.statusBar()->isVisible());
  EXPECT_EQ(d.statusBar()->currentMessage(), QStringLiteral("Available: reading, 0 rows (Esc cancels)"));
  QTest::keyClick(d.lvwAvailableObjects(1)->table(), Qt::Key_Escape);
  EXPECT_TRUE(d.isVisible());
  EXPECT_EQ(d.statusBar()->currentMessage(), QStringLiteral("Available: the list was not read (cancelled)."));
  // Runs the event loop for a while, so that rows of the cancelled reading would have time to
  // arrive. The list must still be empty afterwards.
  QTest::qWait(100);
  EXPECT_EQ(d.lvwAvailableObjects(1)->rowCount(), 0);
  // The node is already the current one, so this click must start a reading although the selection
  // does not change. The three rows are Admin, Carl and Dora, and they may take up to five
  // seconds.
  clickNode(tree, employees);
  EXPECT_TRUE(QTest::qWaitFor([&] { return d.lvwAvailableObjects(1)->rowCount() == 3; }, 5000));
  EXPECT_FALSE(d.statusBar()->isVisible());
}

// Covers the tabs of a document and when they are built, the folders and documents offered by the
// user's rights, and that a tab keeps its lists while another is shown.
TEST_F(Relations, ADraftDocumentHasOneTabPerRelationKindEachBuiltWhenFirstShown) {
  const TOV::Obj doc = document(kDraft);
  ASSERT_FALSE(doc.isNothing());
  frmRelations d;
  open(d, doc, [](frmRelations& r) { r.mprocSetProgramId(17); });
  EXPECT_EQ(d.windowTitle(), TOV::applicationTitle() + QStringLiteral("   Cleaning - Relationships"));
  ASSERT_EQ(d.tabCount(), 3);
  QStringList captions;
  for (int i = 0; i < 3; ++i) captions << d.ssRelations()->tabText(i);
  EXPECT_EQ(captions, (QStringList{"Documents", "Wordlist", "Requirements"}));
  EXPECT_EQ(d.tabTag(1), QStringLiteral("109,TOVCDocument.Folder"));
  EXPECT_EQ(d.tabKey(2), QStringLiteral("2,TreeView"));
  // This vector counts from 0 and the tabs from 1: its first element belongs to tab 1, the only
  // one shown so far.
  EXPECT_EQ(d.mbTabInitialized, (std::vector<bool>{true, false, false}));
  for (int i = 1; i <= 3; ++i) EXPECT_TRUE(d.cmdRelate(i)->isEnabled()) << i;
  // isHidden() is asked and not isVisible(), because it tells that the button itself was hidden
  // and not merely that something around it is not shown.
  EXPECT_TRUE(d.cmdSystemApprover(1)->isHidden());
  EXPECT_TRUE(d.cmdMoveUp(1)->isHidden());

  // The tree shows the folders the user may see; a folder's approved documents with a number.
  QTreeWidget* tree = d.tvwAvailableObjects(1);
  QTreeWidgetItem* root = tree->topLevelItem(0);
  EXPECT_EQ(GFUNC::nodeKey(root), QStringLiteral("FKEY0"));
  QStringList folders;
  for (int c = 0; c < root->childCount(); ++c) folders << root->child(c)->text(0);
  EXPECT_EQ(folders, (QStringList{"Documents", "Registrations"}));
  QTreeWidgetItem* documents = childNamed(root, QStringLiteral("Documents"));
  EXPECT_EQ(GFUNC::nodeKey(documents), QStringLiteral("FKEY1"));
  clickNode(tree, documents);
  // The folder also holds the draft itself and the documents 105 and 106. The draft is not
  // approved and the other two have no usable parent, so four of the seven remain.
  EXPECT_EQ(texts(d.lvwAvailableObjects(1)), (QStringList{"A", "B", "C", "D"}));
  EXPECT_EQ(headers(d.lvwAvailableObjects(1)), (QStringList{"Name", "Id", "Version", "Issue", "Folder"}));
  // Below it, only the sub-folder the user may see, and nothing of the other.
  documents->setExpanded(true);
  // Two sub-folders were stored below Documents; the one with the rights rows of type 0 is left
  // out, and the open one is all that remains.
  ASSERT_EQ(documents->childCount(), 1);
  EXPECT_EQ(documents->child(0)->text(0), QStringLiteral("Open folder"));
  clickNode(tree, documents->child(0));
  EXPECT_EQ(texts(d.lvwAvailableObjects(1)), QStringList{"Open"});
  // The root must empty the list, not leave the rows of the folder clicked before.
  clickNode(tree, root);
  EXPECT_EQ(d.lvwAvailableObjects(1)->rowCount(), 0);
  clickNode(tree, documents);
  select(d.lvwAvailableObjects(1), {"B"});
  QTest::mouseClick(d.cmdRelate(1), Qt::LeftButton);
  EXPECT_EQ(texts(d.lvwRelatedObjects(1)), QStringList{"B"});
  EXPECT_EQ(keyAt(d.lvwRelatedObjects(1), 1), QStringLiteral("OKEY102"));

  // Another tab is built when shown; coming back finds the first as it was left.
  d.ssRelations()->setCurrentIndex(1);
  // The page index 1 is tab 2 in the dialog's own count. The third tab stays unbuilt, since it was
  // never shown.
  EXPECT_EQ(d.mnCurrentTab, 2);
  EXPECT_EQ(d.mbTabInitialized, (std::vector<bool>{true, true, false}));
  EXPECT_EQ(d.tvwAvailableObjects(2)->topLevelItem(0)->text(0), QStringLiteral("Wordlist"));
  d.ssRelations()->setCurrentIndex(0);
  EXPECT_EQ(texts(d.lvwRelatedObjects(1)), QStringList{"B"});
  EXPECT_EQ(texts(d.lvwAvailableObjects(1)), (QStringList{"A", "C", "D"}));
  desktoptest::saveScreenshot(&d, QStringLiteral("relations-document"));
}

TEST_F(Relations, AReadOnlyOpeningDisablesEveryButtonInEveryMode) {
  // Documents, handbook users and users are edited only when the caller allows it as well.
  const struct { const char* what; std::function<void(frmRelations&)> mode; std::function<TOV::Obj()> object; const char* caption; }
  cases[] = {
      {"general", [](frmRelations& r) { r.mprocSetProgramId(17); }, [] { return document(kDraft); },
       "Cleaning - Relationships (Read only)"},
      {"approvers", [](frmRelations& r) { r.mprocSetProgramId(17), r.mprocAddApprovers(true); },
       [] { TOV::Obj doc = document(kDraft); doc.put(QStringLiteral("AddApproversMode"), true); return doc; },
       "Cleaning - Relationships (Read only)"},
      {"users", [](frmRelations& r) { r.mprocAddUsers(true); }, [this] { return userGroup(kTesters); },
       "Registration testers - Users"},
      {"documents", [](frmRelations& r) { r.mprocAddDocuments(true); }, [] { return handbook(kHandbook); },
       "Manual - Documents"},
      {"handbook users", [](frmRelations& r) { r.mprocAddHandbookUsers(true); },
       [] { return handbook(kHandbook, QStringLiteral("TOVCHandbookUser")); }, "Manual - Users"},
  };
  // The object is declared before the dialog and so outlives it, as open() requires. Each case
  // makes its own object, because the approvers' mode also sets a property on the document.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const TOV::Obj o = c.object();
    frmRelations d;
    open(d, o, c.mode, false);
    // Only the two modes opened with mprocSetProgramId(17) add "(Read only)" to the title; the
    // other three show the same title as when they can be edited.
    EXPECT_EQ(d.windowTitle(), TOV::applicationTitle() + QStringLiteral("   ") + QLatin1String(c.caption));
    ASSERT_GE(d.tabCount(), 1);
    for (int i = 1; i <= d.tabCount(); ++i)
      for (QAbstractButton* b : tabButtons(d, i)) EXPECT_FALSE(b->isEnabled()) << i << " " << b->objectName().toStdString();
    // Double-click and Enter move nothing either.
    grid::ObjectGrid* related = d.lvwRelatedObjects(1);
    const int before = related->rowCount();
    // The draft has no related documents, so its general mode has no row to select. The other
    // cases have one to four rows, and on these both ways of removing a row are tried.
    if (before > 0) {
      related->selectRow(1);
      d.lvwRelatedObjects_DblClick();
      QTest::keyClick(related->table(), Qt::Key_Return);
    }
    EXPECT_EQ(related->rowCount(), before);
    EXPECT_FALSE(d.mbChanged);
  }
}

TEST_F(Relations, TheApproversTabKeepsOneSystemApprover) {
  TOV::Obj doc = document(kDraft);
  // The mode is set in two places, on the document here and on the dialog in open(). The fields'
  // test does the same with its own property.
  doc.put(QStringLiteral("AddApproversMode"), true);
  frmRelations d;
  open(d, doc, [](frmRelations& r) { r.mprocSetProgramId(17), r.mprocAddApprovers(true); });
  ASSERT_EQ(d.tabCount(), 1);
  EXPECT_EQ(d.ssRelations()->tabText(0), QStringLiteral("Approvers"));
  EXPECT_TRUE(d.mbfuncIsApproverTab(1));
  EXPECT_TRUE(d.cmdSystemApprover(1)->isVisible());
  EXPECT_EQ(d.cmdSystemApprover(1)->text(), QStringLiteral("System approver"));
  grid::ObjectGrid* list = d.lvwRelatedObjects(1);
  ASSERT_EQ(texts(list), (QStringList{"Bob", "Carl"}));
  EXPECT_EQ(marks(list), (QList<bool>{true, false}));
  // The click sets Carl's mark, takes Bob's away and selects Carl's row: there is never more than
  // one mark, but there may be none, as the steps below show.
  clickMark(list, 2);
  EXPECT_EQ(marks(list), (QList<bool>{false, true}));
  EXPECT_EQ(selectedTexts(list), QStringList{"Carl"});
  EXPECT_TRUE(d.mbChanged);
  select(list, {"Bob", "Carl"});
  // With two rows selected only the first in the list gets the mark, so it goes back from Carl to
  // Bob.
  QTest::mouseClick(d.cmdSystemApprover(1), Qt::LeftButton);
  EXPECT_EQ(marks(list), (QList<bool>{true, false}));
  list->table()->clearSelection();
  // With nothing selected the button clears the mark and leaves the document without a system
  // approver.
  QTest::mouseClick(d.cmdSystemApprover(1), Qt::LeftButton);
  EXPECT_EQ(marks(list), (QList<bool>{false, false}));
  // A related approver arrives without a mark.
  clickNode(d.tvwAvailableObjects(1), childNamed(d.tvwAvailableObjects(1)->topLevelItem(0), QStringLiteral("Employees")));
  select(d.lvwAvailableObjects(1), {"Dora"});
  d.lvwAvailableObjects_DblClick();
  EXPECT_EQ(texts(list), (QStringList{"Bob", "Carl", "Dora"}));
  EXPECT_EQ(marks(list), (QList<bool>{false, false, false}));
  desktoptest::saveScreenshot(&d, QStringLiteral("relations-approvers"));

  // Read-only, a tick is undone.
  frmRelations r;
  // The first dialog is still open with its changes. This one shows the stored state, Bob marked
  // and Carl not, and no Dora, so nothing was written by editing alone.
  open(r, doc, [](frmRelations& x) { x.mprocSetProgramId(17), x.mprocAddApprovers(true); }, false);
  clickMark(r.lvwRelatedObjects(1), 2);
  EXPECT_EQ(marks(r.lvwRelatedObjects(1)), (QList<bool>{true, false}));
  EXPECT_FALSE(r.mbChanged);
}

TEST_F(Relations, FieldsShowTheirTypeArrayAndShowInViewerMarks) {
  TOV::Obj structure = document(kStructure);
  structure.put(QStringLiteral("AddFieldsMode"), true);
  frmRelations d;
  open(d, structure, [](frmRelations& r) { r.mprocSetProgramId(17), r.mprocAddFields(true); });
  EXPECT_EQ(d.windowTitle(), TOV::applicationTitle() + QStringLiteral("   Structure - Fields"));
  ASSERT_EQ(d.tabCount(), 1);
  grid::ObjectGrid* list = d.lvwRelatedObjects(1);
  // The type and the system mark show as the row's picture.
  EXPECT_EQ(headers(list), (QStringList{"Name", "Caption", "Description", "Array"}));
  const struct { const char* name; int image; const char* array; bool shown; } rows[] = {
      {"Title", 103, "No", true}, {"Count", 104, "Yes", false}, {"Price", 106, "No", false}, {"Due", 105, "No", false},
      {"Kind", 107, "No", false}, {"Done", 117, "No", true}, {"JXDone", 118, "No", false}, {"Odd", 103, "No", false}};
  // Checked before the loop, which reads eight rows by index. The picture follows the type, and
  // for a boolean field also the system mark: Done has 117 and JXDone 118. The unknown type 9 gets
  // 103, the same as a text field.
  ASSERT_EQ(list->rowCount(), 8);
  for (int r = 0; r < 8; ++r) {
    SCOPED_TRACE(rows[r].name);
    EXPECT_EQ(texts(list)[r], QLatin1String(rows[r].name));
    // imageAt() counts rows from 1, while the lists returned by texts() and marks() count from 0;
    // hence r + 1 here and r in the other checks.
    EXPECT_EQ(imageAt(list, r + 1), rows[r].image);
    EXPECT_EQ(texts(list, 3)[r], QLatin1String(rows[r].array));
    EXPECT_EQ(marks(list)[r], rows[r].shown);
  }
  // Show in viewer marks the selected fields and keeps the other marks.
  EXPECT_TRUE(d.cmdShowInViewer()->isVisible());
  EXPECT_TRUE(d.cmdShowInViewer()->isEnabled());
  EXPECT_EQ(d.cmdShowInViewer()->text(), QStringLiteral("Show in Sorvani Web Access"));
  // Title and Done are marked at the start. Adding Count and Price gives marks on rows 1, 2, 3 and
  // 6, so the button sets marks and does not replace or toggle them.
  select(list, {"Count", "Price"});
  QTest::mouseClick(d.cmdShowInViewer(), Qt::LeftButton);
  EXPECT_EQ(marks(list), (QList<bool>{true, true, true, false, false, true, false, false}));
  EXPECT_TRUE(d.mbChanged);
  desktoptest::saveScreenshot(&d, QStringLiteral("relations-fields"));
}

TEST_F(Relations, AHandbooksUsersKeepTheNumbersTheyHadWhenShown) {
  const TOV::Obj manual = handbook(kHandbook, QStringLiteral("TOVCHandbookUser"));
  frmRelations d;
  open(d, manual, [](frmRelations& r) { r.mprocAddHandbookUsers(true); });
  EXPECT_EQ(d.windowTitle(), TOV::applicationTitle() + QStringLiteral("   Manual - Users"));
  EXPECT_EQ(texts(d.lvwRelatedObjects(1)), (QStringList{"Carl", "Dora"}));
  // These are the users' numbers as they stood when the list was filled. Removing every row with
  // Enter must not touch them, since they are the record of what was related before the editing.
  EXPECT_EQ(d.mlOldHandbookUsers, (std::vector<std::int32_t>{3, 4}));
  EXPECT_TRUE(d.cmdMoveUp(1)->isHidden());
  selectAll(d.lvwRelatedObjects(1));
  QTest::keyClick(d.lvwRelatedObjects(1)->table(), Qt::Key_Return);
  EXPECT_EQ(d.lvwRelatedObjects(1)->rowCount(), 0);
  EXPECT_EQ(d.mlOldHandbookUsers, (std::vector<std::int32_t>{3, 4}));
  EXPECT_TRUE(d.mlOldDocuments.empty());
}

TEST_F(Relations, MovingHandbookDocumentsUpAndDown) {
  const TOV::Obj manual = handbook(kHandbook);
  // Selected rows, the direction, the order after the move.
  const struct { QStringList selected; bool up; QStringList order; } cases[] = {
      {{"A"}, true, {"A", "B", "C", "D"}},      {{"D"}, false, {"A", "B", "C", "D"}},
      {{"B", "C"}, true, {"B", "C", "A", "D"}}, {{"B", "C"}, false, {"A", "D", "B", "C"}},
      {{"A", "B"}, true, {"A", "B", "C", "D"}}, {{"A", "C"}, false, {"B", "A", "D", "C"}},
  };
  // Every case opens its own dialog on the same handbook and expects A to D again, so a move
  // without OK is not stored.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.selected.join(u',').toStdString() + (c.up ? " up" : " down"));
    frmRelations d;
    open(d, manual, [](frmRelations& r) { r.mprocAddDocuments(true); });
    EXPECT_TRUE(d.cmdMoveUp(1)->isVisible());
    EXPECT_EQ(d.cmdMoveUp(1)->text(), QStringLiteral("Move &up"));
    grid::ObjectGrid* list = d.lvwRelatedObjects(1);
    ASSERT_EQ(texts(list), (QStringList{"A", "B", "C", "D"}));
    EXPECT_EQ(d.mlOldDocuments, (std::vector<std::int32_t>{101, 102, 103, 104}));
    select(list, c.selected);
    // Each selected row moves one place and never past another selected one. A and C down: C
    // passes D, then A passes B, giving B, A, D, C. A and B up: A is already at the top and B does
    // not jump over it, so nothing changes.
    QTest::mouseClick(c.up ? d.cmdMoveUp(1) : d.cmdMoveDown(1), Qt::LeftButton);
    EXPECT_EQ(texts(list), c.order);
    QStringList selected = selectedTexts(list);
    // Only the set of selected rows counts here, that is, that the selection moved along with
    // them. The names in the table are in alphabetical order, so sorting makes the two comparable.
    selected.sort();
    EXPECT_EQ(selected, c.selected);
    EXPECT_EQ(d.mlOldDocuments, (std::vector<std::int32_t>{101, 102, 103, 104}));
  }
}

TEST_F(Relations, AKindThatCannotBeReadLeavesTheOtherTabsUsable) {
  // A second kind for user groups whose relation query does not exist; a user without a name;
  // a folder of 5,000 users.
  ado::Connection(inst_.appConnectionString())
      .Execute(QStringLiteral("INSERT INTO TOVRelationship (SeqNumber, Object, RelationPosition, Caption, Modified,"
                              " ViewRelationsSQL, ViewOthersSQL, FolderViewRelationsSQL, ClearRelationsSQL, ViewRelationsTable,"
                              " TreeView, Image, ProgId) VALUES (90, 32, 6, 139, '2024-04-02 10:00:00', 'Relation_NoSuchQuery',"
                              " 'Relation_FolderUsers', 'Relation_FolderUsers', 'Clear_UserGroupUser_Relations',"
                              " 'View_UserGroupUser_Relations', 1, 5, 'TOVCUser.Folder')"));
  {
    ado::Connection data(TOV::logOn().ConnectionString);
    addUser(data, 5, QVariant(), kEmployees);
    data.Execute(QStringLiteral("INSERT INTO TOVUserFolder (SeqNumber, Folder, Name, Created, CreatedBy, Modified, ModifiedBy)"
                                " VALUES (5, 0, 'Many', '2024-04-02 10:00:00', 'Admin: Admin', '2024-04-02 10:00:00', 'Admin: Admin')"));
    // Counts i from 1 to 5000 for the users 1001 to 6000. Adding 10000 gives every name five
    // digits, Member 10001 to Member 15000, so sorting them as text gives the same order as by
    // number and the last row is known.
    data.Execute(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000)"
        " INSERT INTO TOVUser (SeqNumber, Folder, Id, Name, EmployeeOrNot, Created, CreatedBy, Modified, ModifiedBy)"
        " SELECT 1000 + i, 5, 'm' || i, 'Member ' || (10000 + i), 1, '2024-04-02 10:00:00', 'Admin: Admin',"
        " '2024-04-02 10:00:00', 'Admin: Admin' FROM n"));
  }
  const TOV::Obj group = userGroup(kTesters);
  frmRelations d;
  open(d, group, [](frmRelations& r) { r.mprocAddUsers(true); });
  ASSERT_EQ(d.tabCount(), 2);
  // A tab's lists are read when it is first shown, so the failure appears only after this switch.
  d.ssRelations()->setCurrentIndex(1);
  EXPECT_EQ(d.ssRelations()->tabText(1), QStringLiteral("User groups"));
  EXPECT_TRUE(d.tabMessage(2).contains(QStringLiteral("could not be read"))) << d.tabMessage(2).toStdString();
  EXPECT_TRUE(d.tabMessage(2).contains(QStringLiteral("Relation_NoSuchQuery"))) << d.tabMessage(2).toStdString();
  // The message stands in a label inside the tab itself. No message box is expected, and the
  // dialog stays open with its first tab working.
  auto* label = d.frContainer(2)->findChild<QLabel*>(QStringLiteral("lblMessage"));
  ASSERT_NE(label, nullptr);
  EXPECT_TRUE(label->isVisible());
  for (QAbstractButton* b : tabButtons(d, 2)) EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
  // Not filled, so never written back as an empty list.
  EXPECT_EQ(d.mbTabInitialized, (std::vector<bool>{true, false}));
  desktoptest::saveScreenshot(&d, QStringLiteral("relations-unreadable-kind"));

  d.ssRelations()->setCurrentIndex(0);
  EXPECT_TRUE(d.tabMessage(1).isEmpty());
  QTreeWidget* tree = d.tvwAvailableObjects(1);
  clickNode(tree, childNamed(tree->topLevelItem(0), QStringLiteral("Employees")));
  // The null name shows as an empty text and sorts first. The row can still be told apart by its
  // key, which is made from the number 5 and not from the name.
  EXPECT_EQ(texts(d.lvwAvailableObjects(1)), (QStringList{"", "Admin", "Carl", "Dora"}));
  EXPECT_EQ(keyAt(d.lvwAvailableObjects(1), 1), QStringLiteral("OKEY5"));
  clickNode(tree, childNamed(tree->topLevelItem(0), QStringLiteral("Many")));
  grid::ObjectGrid* many = d.lvwAvailableObjects(1);
  ASSERT_EQ(many->rowCount(), 5000);
  EXPECT_EQ(texts(many)[4999], QStringLiteral("Member 15000"));
  selectAll(many);
  QTest::mouseClick(d.cmdRelate(1), Qt::LeftButton);
  // Bob and the 5,000 from the folder. All rows must move in one step and leave the left side
  // empty.
  EXPECT_EQ(d.lvwRelatedObjects(1)->rowCount(), 5001);
  EXPECT_EQ(many->rowCount(), 0);
}

TEST_F(Relations, EveryObjectTypeWithRelationKindsOffersThemByName) {
  const char* classes[] = {"TOVCUser.User", "TOVCRole.Role", "TOVCQualification.Qualification", "TOVCWordlist.Wordlist",
                           "TOVCRequirement.Requirement", "TOVCDocument.Document", "TOVCDocument.WorkflowStep",
                           "TOVCRight.Folder", "TOVCHandbookDocument.Folder", "TOVCHandbookUser.Folder"};
  QSet<int> offered;
  for (const char* progId : classes) {
    SCOPED_TRACE(progId);
    const TOV::Obj o = TOV::Obj::create(QLatin1String(progId));
    // Asks each object for the member by its name, as late-bound callers do, without calling it.
    EXPECT_TRUE(com::has(o.get(), QStringLiteral("Relationships")));
    offered.insert(com::longOf(o.get(QStringLiteral("ObjectId"))));
  }
  offered.unite({55, 56});  // a document's type follows its kind: forms and data structures
  ado::Recordset rs;
  rs.Open(QStringLiteral("SELECT DISTINCT Object FROM TOVRelationship"), ado::Connection(inst_.appConnectionString()));
  int types = 0;
  // DISTINCT gives every object type once, so types counts different numbers.
  for (; !rs.Eof(); rs.MoveNext(), ++types) EXPECT_TRUE(offered.contains(com::longOf(rs.value(0)))) << com::longOf(rs.value(0));
  // The set holds at most the ten classes' ids and the two added ones. Twelve different types that
  // are all in it therefore fill it completely: no class is without a relation kind and no two
  // share an id.
  EXPECT_EQ(types, 12);
}

// The same installation with a user in the users module's root, the administrators' group
// without its right to that module.
class RelationsWithoutTheUsersModule : public Relations {
 protected:
  void seed() override {
    // The base rows come first, so that the dialog has the same group with Bob in it. The right is
    // deleted before the login of SetUp, which then starts without it.
    Relations::seed();
    ado::Connection data(TOV::logOn().ConnectionString);
    data.Execute(QStringLiteral("DELETE FROM TOVUserRights WHERE Folder = 1 AND ModuleNo = 2"));
    addUser(data, 6, QStringLiteral("Eve"), 0);  // in the module's root
  }
};

TEST_F(RelationsWithoutTheUsersModule, NoUserIsOfferedFromAModuleTheUserMayNotSee) {
  const TOV::Obj group = userGroup(kTesters);
  frmRelations d;
  open(d, group, [](frmRelations& r) { r.mprocAddUsers(true); });
  // The missing right limits what is offered, not what is shown as related: Bob stays in the list.
  EXPECT_EQ(texts(d.lvwRelatedObjects(1)), QStringList{"Bob"});
  QTreeWidget* tree = d.tvwAvailableObjects(1);
  ASSERT_EQ(tree->topLevelItemCount(), 1);
  EXPECT_EQ(tree->topLevelItem(0)->childCount(), 0);
  // Eve is an employee in folder 0, the very folder of this node, so only the missing right can
  // keep her out.
  clickNode(tree, tree->topLevelItem(0));
  EXPECT_EQ(d.lvwAvailableObjects(1)->rowCount(), 0);
}

// One relation row per case, in a recordset built in memory as a relation query returns it.
TEST(RelationRows, TheRowsOfARelationQueryBecomeListRows) {
  // Each case gives the column values and what is expected of them. A row is dropped when its
  // number is null, 0 or negative, or its key is to be left out. The picture comes from the field
  // type, or from the document type for a form (121); with neither, as for type 7 or null, it is
  // the default 5.
  const struct {
    const char* what;
    QVariant text, seq, array, fieldType, systemField, documentType, approver;
    bool shown;
    int image;
    const char* arrayText;
  } cases[] = {
      {"text field", "Title", 1, false, 1, false, 0, false, true, 103, "No"},
      {"system date", "JXDate", 2, false, 4, true, 0, false, true, 112, "No"},
      {"boolean", "Done", 3, true, 6, false, 0, false, true, 117, "Yes"},
      {"system boolean", "JXDone", 4, false, 6, true, 0, false, true, 118, "No"},
      {"other type", "Odd", 5, QVariant(), 7, false, 0, false, true, 5, "No"},
      {"no type", "Plain", 6, false, QVariant(), false, 0, false, true, 5, "No"},
      {"registration form", "Form", 7, false, QVariant(), false, 1, false, true, 121, "No"},
      {"null text", QVariant(), 8, false, QVariant(), false, 0, true, true, 5, "No"},
      {"number 0", "Zero", 0, false, 1, false, 0, false, false, 0, ""},
      {"no number", "None", QVariant(), false, 1, false, 0, false, false, 0, ""},
      {"negative", "Minus", -3, false, 1, false, 0, false, false, 0, ""},
      {"left out", "Related", 9, false, 1, false, 0, false, false, 0, ""},
  };
  ado::Recordset rs;
  const QStringList names{"Name", "SeqNumber", "Array", "FieldType", "SystemField", "DocumentType", "SystemApprover"};
  const int types[] = {ado::adVarWChar, ado::adInteger, ado::adBoolean, ado::adInteger, ado::adBoolean, ado::adInteger,
                       ado::adBoolean};
  // Only the text column needs a size; the others have types of fixed length. The names, the types
  // and the values below go together by position, so a new column must be added at the same place
  // in all three.
  for (int f = 0; f < names.size(); ++f) rs.Fields().Append(names[f], types[f], f == 0 ? 50 : 0);
  rs.Open();
  for (const auto& c : cases) {
    rs.AddNew();
    const QVariant values[] = {c.text, c.seq, c.array, c.fieldType, c.systemField, c.documentType, c.approver};
    // An invalid QVariant stands for a database null and is turned into one here, so that the
    // function meets nulls as a query would return them.
    for (int f = 0; f < names.size(); ++f) rs.setValue(names[f], values[f].isValid() ? com::Variant(values[f]) : com::Null());
    rs.Update();
  }
  // After the last Update the recordset stands on the row just added, so it is set back to the
  // first before it is read.
  rs.MoveFirst();
  frmRelations::RelationRows how;
  how.image = 5;
  // SeqNumber is not counted, since it becomes the key. That is why the texts below are Name at 0,
  // Array at 1 and FieldType at 2.
  how.columns = 4;  // the text, Array, FieldType and SystemField
  how.markField = QStringLiteral("SystemApprover");
  // The key of the case "left out". It has a valid number, so this list is the only reason for its
  // absence.
  how.leaveOut = {QStringLiteral("OKEY9")};
  how.yes = QStringLiteral("Yes");
  how.no = QStringLiteral("No");
  const std::vector<RelationRow> rows = frmRelations::mfuncRelationRows(rs, how);
  // Moves on only for the cases that are shown, so the rows must come in the order of the table:
  // eight of the twelve. The comparison after the loop catches a row too many, the assertion
  // inside it a row too few.
  std::size_t at = 0;
  for (const auto& c : cases) {
    if (!c.shown) continue;
    SCOPED_TRACE(c.what);
    ASSERT_LT(at, rows.size());
    const RelationRow& row = rows[at++];
    ASSERT_EQ(row.texts.size(), 4);
    EXPECT_EQ(row.texts[0], c.text.toString());
    EXPECT_EQ(row.key, QStringLiteral("OKEY") + c.seq.toString());
    EXPECT_EQ(row.image, c.image);
    EXPECT_EQ(row.texts[1], QLatin1String(c.arrayText));
    EXPECT_EQ(row.texts[2], c.fieldType.isValid() ? c.fieldType.toString() : QString());
    // The mark is set even when it is false: naming a mark field gives every row a value, never an
    // empty optional.
    EXPECT_EQ(row.mark, std::optional<bool>(c.approver.toBool()));
  }
  EXPECT_EQ(at, rows.size());
}

}  // namespace
