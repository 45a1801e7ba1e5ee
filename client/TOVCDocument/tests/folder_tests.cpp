// Document and registration folders: the command rules and which of them ask the server, the
// icons, the switches of roots and new registration folders, names apart from the siblings, the
// error codes of save and delete, and the registration folder's look-ups, checks, export and
// import into a second database.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "client/TOVCDocument/folder.h"
#include "client/TOVCDocument/folders.h"
#include "client/TOVCDocument/tests/docfixture.h"
#include "platform/ado/stream.h"
#include "platform/com/dispatch.h"
#include "platform/com/registry.h"
#include "platform/adox/catalog.h"
#include "platform/testing/fixtures.h"
#include "server/common/template/testing/datafixture.h"

namespace {

using doctest::DocumentTest;
using TOVCDocument::Folder;
using TOVCDocument::Folders;

// Runs folders and their sibling collections against a database and checks each answer against
// rows that the tests insert, change or count with direct SQL. A folder is loaded through a
// collection, and its documents must be listed before several of its registration methods work.
// The connection string and document path belong to the session, so changing them redirects every
// object already loaded; the tests use this to cut off the server and to import into another
// database. Whoever redirects the session must point it back before using the first database
// again.
constexpr std::int32_t kDocumentRoot = 1, kRegistrationRoot = 2;

// The document root and registration root of the database; a document folder; a registration
// folder with a draft form and data structure and a valid data structure with a data table; a
// dynamic registration folder and a plain folder under the registration root; a typed folder
// that strayed into the document tree.
class FolderTest : public DocumentTest {
 protected:
  // Parents are inserted before their children because each new number is the Folder value of the
  // next row. Without a database the numbers all stay 0.
  void SetUp() override {
    DocumentTest::SetUp();
    if (!db().available()) return;
    manuals = addFolder(QStringLiteral("Manuals"), kDocumentRoot, 0);
    complaints = addFolder(QStringLiteral("Complaints"), kRegistrationRoot, 1);
    dynamic = addFolder(QStringLiteral("Dynamic"), kRegistrationRoot, 2);
    grouping = addFolder(QStringLiteral("Grouping"), kRegistrationRoot, 0);
    stray = addFolder(QStringLiteral("Stray"), manuals, 1);
    draftForm = addRow(complaints, QStringLiteral("CF"), 2, 1, 1, 1, 0, {});
    draftStructure = addRow(complaints, QStringLiteral("CS"), 2, 1, 1, 2, 0, {});
    validStructure = addRow(complaints, QStringLiteral("CV"), 1, 1, 2, 2);
    // The table name joins the folder and the data structure: folder 3 with structure 7 would give
    // TOVRegistrationX3Y7. The look-ups for registrations find the table by this name, so both
    // numbers must be the stored ones.
    adox::TableDef t{QStringLiteral("TOVRegistrationX%1Y%2").arg(complaints).arg(validStructure), {}, {}};
    t.columns.push_back({QStringLiteral("SeqNumber"), ado::adInteger, 0, false, true, {}});
    for (const char* c : {"JXParent", "JXStatus"}) t.columns.push_back({QLatin1String(c), ado::adInteger, 0, true, false, {}});
    adox::Catalog(cs()).createTable(t);
  }

  // Created and Modified share one fixed stamp, so a test can move Modified away from it and make
  // a loaded folder out of date. Returns the number of the new row.
  std::int32_t addFolder(const QString& name, std::int32_t parent, int type) {
    const QDateTime stamp(QDate(2024, 1, 1), QTime(8, 0));
    return servertest::insert(cs(), QStringLiteral("TOVDocumentFolder"),
                              {{"Folder", parent}, {"Name", name}, {"FolderType", type}, {"Created", stamp}, {"Modified", stamp}});
  }
  std::int32_t addField(const QString& name) {
    return servertest::insert(cs(), QStringLiteral("TOVField"),
                              {{"Folder", complaints}, {"Name", name}, {"Caption", name}, {"FieldType", 1}, {"ArrayIndex", 1}});
  }
  void link(std::int32_t structure, std::int32_t field) {
    servertest::link(cs(), QStringLiteral("TOVRegistrationField"), {{"Registration", structure}, {"Field", field}});
  }
  // The collection used for the look-up ends with this function, while the folder lives on in the
  // caller's pointer.
  std::unique_ptr<Folder> load(std::int32_t seq) {
    Folders lookup(session());
    auto f = lookup.findFolder(seq);
    EXPECT_TRUE(f) << seq;
    return f;
  }
  // The registration folder with its documents read, as the main client holds it.
  std::unique_ptr<Folder> withDocuments(std::int32_t seq) {
    // Listing the documents here is what lets GetForm, FieldsRemoved and ExportReg work; without
    // it they end in error 91.
    auto f = load(seq);
    f->objects()->View(draft.get());
    return f;
  }
  // Runs f with a connection string that reaches no database: a call that asks the server fails.
  template <class F>
  void offline(F&& f) {
    // The string is stored for the session, so folders loaded earlier see the replacement too. It
    // is put back on both ways out, after a normal return and before an exception is passed on, or
    // every later call in the test would fail.
    const client::ClientValues v(session(), QStringLiteral("TOVCDocument"));
    const QString saved = v.connectionString();
    // SQLite can create a missing file but not a missing directory, so opening this path fails
    // whichever engine the test runs on.
    v.setConnectionString(fixture::sqliteConnectionString(QStringLiteral("/nonexistent-folder/none.db")));
    try {
      f();
    } catch (...) {
      v.setConnectionString(saved);
      throw;
    }
    v.setConnectionString(saved);
  }
  // The tail starts with the table name, as in TOVLog, and may go on with a WHERE clause and its
  // parameters.
  std::int32_t rows(const QString& sqlTail, const ado::Params& p = {}) { return count(sqlTail, p); }

  std::int32_t manuals = 0, complaints = 0, dynamic = 0, grouping = 0, stray = 0;
  std::int32_t draftForm = 0, draftStructure = 0, validStructure = 0;
};

TEST_P(FolderTest, CommandRulesAndWhichOfThemAskTheServer) {
  using Rule = bool (Folder::*)();
  // The position in this table is the position in the two strings of each case below, so a rule
  // added or moved here needs the same change in every string.
  const struct {
    const char* name;
    Rule rule;
  } rules[] = {{"NewDocumentFolderEnabled", &Folder::NewDocumentFolderEnabled},
               {"NewDocumentEnabled", &Folder::NewDocumentEnabled},
               {"SendToHistoricFolderEnabled", &Folder::SendToHistoricFolderEnabled},
               {"NewRegistrationFolderEnabled", &Folder::NewRegistrationFolderEnabled},
               {"NewRegistrationEnabled", &Folder::NewRegistrationEnabled},
               {"RegistrationApprovalEnabled", &Folder::RegistrationApprovalEnabled}};
  // Per rule in that order: the answer (T/F) and whether it comes without the server (-) or not (s).
  const struct {
    // Reading one row: manuals has TTFFFF and ssss--, so NewDocumentFolderEnabled is true but
    // needs the server, while the last two rules are false without asking it.
    const char* what;
    std::int32_t folder;
    const char* answers;
    const char* asks;
    bool inTree;
  } cases[] = {
      {"document root", kDocumentRoot, "TTFFFF", "ssss--", false},
      {"registration root (typed root)", kRegistrationRoot, "TFFTFF", "------", true},
      {"untyped, out of the tree", manuals, "TTFFFF", "ssss--", false},
      {"typed, out of the tree", stray, "TFFFFF", "s-ssss", false},
      {"registration folder", complaints, "FFTFTT", "s-ssss", true},
      {"dynamic registration folder", dynamic, "FFTFTT", "s-ssss", true},
      {"untyped, in the tree", grouping, "TFFTFF", "ssss--", true},
  };
  int serverless = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto f = load(c.folder);
    EXPECT_EQ(f->IsInRegistrationFolderRoot(), c.inTree);
    for (int i = 0; i < 6; ++i) {
      SCOPED_TRACE(rules[i].name);
      EXPECT_EQ((f.get()->*rules[i].rule)(), c.answers[i] == 'T');
      // Set only once the rule has returned, so it stays false when the call fails for want of a
      // server. The same object answered the same rule a moment ago with the server present; an s
      // therefore also means that the earlier answer is not kept for the next call.
      bool answered = false;
      offline([&] {
        try {
          EXPECT_EQ((f.get()->*rules[i].rule)(), c.answers[i] == 'T');
          answered = true;
        } catch (const com::Error&) {
        }
      });
      EXPECT_EQ(answered, c.asks[i] == '-');
      serverless += answered;
    }
  }
  // The number of dashes in each case, in table order: 2 for the document root, 6 for the
  // registration root, then 2, 1, 1, 1 and 2, which makes 15. It guards the table against an edit
  // that changes which rules ask the server.
  EXPECT_EQ(serverless, 2 + 6 + 2 + 1 + 1 + 1 + 2);
  // Below an untyped folder of the registration tree is still in the tree.
  auto below = load(addFolder(QStringLiteral("Below"), grouping, 0));
  EXPECT_TRUE(below->IsInRegistrationFolderRoot());
}

TEST_P(FolderTest, IconsByTypeModuleAndSwitches) {
  // Type 0 has icon 1 whatever the rest. For types 1 and 2 the switches matter only in module 21
  // and below a parent: shown but not enabled gives 111 or 127, both give 100 or 123, enabled but
  // not shown gives 124 or 126. A root in module 21 has icon 100 for either type, and in module 17
  // type 1 gives 100 and type 2 gives 123 with both switches off.
  const struct {
    int type, module;
    bool root, enabled, shown;
    std::int16_t icon;
  } cases[] = {
      {0, 21, false, false, false, 1},  {0, 17, true, true, true, 1},     {1, 17, false, false, false, 100},
      {2, 17, false, false, false, 123}, {1, 0, false, true, true, 100},   {1, 21, true, false, false, 100},
      {2, 21, true, false, false, 100}, {1, 21, false, false, true, 111}, {2, 21, false, false, true, 127},
      {1, 21, false, true, true, 100},  {2, 21, false, true, true, 123},  {1, 21, false, true, false, 124},
      {2, 21, false, true, false, 126},
  };
  for (const auto& c : cases) {
    Folder f(session());
    f.setFolderType(static_cast<std::uint8_t>(c.type));
    // Parent 0 is what makes the folder a root here. The complaints folder serves only as some
    // parent other than 0, since nothing is saved.
    f.setParentFolder(c.root ? 0 : complaints);
    f.setRegistrationEnabled(c.enabled);
    f.setShowInViewer(c.shown);
    f.setProgramFolder(static_cast<std::uint8_t>(c.module));
    EXPECT_EQ(f.Image(), c.icon) << c.type << " " << c.module << " " << c.root << c.enabled << c.shown;
  }
}

TEST_P(FolderTest, SwitchesOfRootsAndTheFolderItsValues) {
  // The switches are turned on in both rows, so when the root answers false below, that comes from
  // the object and not from the stored data.
  exec(cs(), QStringLiteral("UPDATE TOVDocumentFolder SET Enabled = 1, ShowInViewer = 1, AllowGrouping = 1, "
                            "AllowReorder = 1, AltColor = 1 WHERE SeqNumber IN (?, ?)"),
       {kRegistrationRoot, complaints});
  auto root = load(kRegistrationRoot);
  auto folder = load(complaints);
  for (const char* name : {"ShowInViewer", "AllowGrouping", "AllowReorder", "AltColor", "RegistrationEnabled"}) {
    EXPECT_FALSE(com::toBool(com::get(root.get(), QString::fromLatin1(name)))) << name;
    EXPECT_TRUE(com::toBool(com::get(folder.get(), QString::fromLatin1(name)))) << name;
  }
  // RegistrationEnabled and Enabled are apart on the object: turning the first off leaves the
  // second true.
  folder->setRegistrationEnabled(false);
  EXPECT_TRUE(folder->Enabled());
  EXPECT_EQ(Folder(session()).FolderType(), 0);  // never set
  EXPECT_EQ(folder->ToString(), QStringLiteral("Complaints"));
  EXPECT_EQ(folder->ObjectId(), 18);

  // The lets of the log-in values are the component's, for every object of the session.
  auto other = com::create(QStringLiteral("TOVCDocument.Folder"), session());
  // Another folder object of the same session sets the values, and the folder loaded before reads
  // them back at once.
  com::put(other.get(), u"DebugMode", true);
  com::put(other.get(), u"Viewer", true);
  EXPECT_TRUE(folder->DebugMode());
  EXPECT_TRUE(folder->Viewer());
  com::put(other.get(), u"ConnectionString", QStringLiteral("elsewhere"));
  EXPECT_EQ(folder->ConnectionString(), QStringLiteral("elsewhere"));
  // Put back because the whole session would otherwise go on with a connection string that names
  // no database.
  com::put(other.get(), u"ConnectionString", cs());
}

TEST_P(FolderTest, NamesApartFromTheSiblingsAsTheDatabaseCompares) {
  // The plain name is tried first, then (2), (3) and so on until one is free. A lone X(2)
  // therefore leaves X itself free, and a lone x takes X because case does not count. The last
  // case goes past 10 to show that the suffix counts as a number: after X(10) comes X(11).
  const struct {
    const char* what;
    QStringList siblings;
    const char* expected;
  } cases[] = {
      {"none", {}, "X"},
      {"X", {"X"}, "X(2)"},
      {"X and X(2)", {"X", "X(2)"}, "X(3)"},
      {"only x", {"x"}, "X(2)"},
      {"only X(2)", {"X(2)"}, "X"},
      {"X to X(10)", {"X", "X(2)", "X(3)", "X(4)", "X(5)", "X(6)", "X(7)", "X(8)", "X(9)", "X(10)"}, "X(11)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case has a parent of its own, so the siblings of one case cannot take names in the
    // next.
    const std::int32_t parent = addFolder(QString::fromLatin1(c.what), manuals, 0);
    for (const QString& s : c.siblings) addFolder(s, parent, 0);
    Folders children(session());
    children.setFolder(parent);
    EXPECT_EQ(children.GetNewFolderName(QStringLiteral("X")), QString::fromLatin1(c.expected));
  }

  Folders children(session());
  children.setFolder(complaints);
  addFolder(QStringLiteral("New folder"), complaints, 0);
  // The name is passed as a variable because add writes the free name back into it. The caller and
  // the new folder then hold the same text.
  QString name = QStringLiteral("New folder");
  auto added = children.add(name);
  EXPECT_EQ(name, QStringLiteral("New folder(2)"));
  EXPECT_EQ(added->Name(), name);
  EXPECT_EQ(added->SeqNumber(), 0);
  EXPECT_EQ(added->parentFolder(), complaints);
  // The new folder belongs to the caller and is not in the collection's list; it also has number 0
  // until it is saved.
  EXPECT_EQ(children.Count(), 0);
  // An empty name passes add unchanged in effect and is refused only when the folder is saved.
  QString none;
  auto unnamed = children.add(none);
  EXPECT_EQ(servertest::codeOf([&] { unnamed->Save(); }), 1002);
}

TEST_P(FolderTest, ANewRegistrationFolderIsStoredWithItsSwitchesAsSet) {
  Folders children(session());
  children.setFolder(kRegistrationRoot);
  QString name = QStringLiteral("Audits");
  auto f = children.add(name);
  f->setFolderType(1);
  // The switch is set to false on purpose and must be stored as 0. AllowReorder is never set and
  // must be 0 as well.
  f->setShowInViewer(false);
  f->setRegistrationEnabled(true);
  f->setAllowGrouping(true);
  f->setAltColor(true);
  f->Save();
  ASSERT_GT(f->SeqNumber(), 0);
  // True is tested as unequal to 0, so the check does not depend on which nonzero value an engine
  // stores for it.
  EXPECT_EQ(rows(QStringLiteral("TOVDocumentFolder WHERE SeqNumber = ? AND ShowInViewer = 0 AND Enabled <> 0 AND "
                                "AllowGrouping <> 0 AND AllowReorder = 0 AND AltColor <> 0"),
                 {f->SeqNumber()}),
            1);
  EXPECT_FALSE(f->ShowInViewer());
  // Save refuses a folder whose Modified differs from the stored one, with code 1006. The second
  // save works only if the first one left the new Modified in the object.
  f->setShowInViewer(true);
  f->Save();  // saved again under the stored Modified
  EXPECT_TRUE(load(f->SeqNumber())->ShowInViewer());
}

TEST_P(FolderTest, ErrorCodesOfSaveAndDelete) {
  // The log is counted before and after all the refusals, because a refused save or delete must
  // not leave a log row either.
  const auto log = [&] { return rows(QStringLiteral("TOVLog")); };
  const std::int32_t logBefore = log();
  // Loads the folder afresh for each case, so the name or parent set in a refused case does not
  // reach the next one.
  const auto renamed = [&](const QString& n) {
    auto f = load(manuals);
    f->setName(n);
    return f;
  };
  const auto movedTo = [&](std::int32_t parent) {
    auto f = load(manuals);
    f->setParentFolder(parent);
    return f;
  };
  // Stray is deleted below, so this child is the subfolder that keeps manuals from being deleted.
  // It also serves as the parent in the case that would close a loop.
  const std::int32_t child = addFolder(QStringLiteral("Child"), manuals, 0);
  addFolder(QStringLiteral("Taken"), kDocumentRoot, 0);
  // Loaded before its row is deleted, so the object still has a number that no longer matches a
  // row when it is saved.
  auto gone = load(stray);
  exec(cs(), QStringLiteral("DELETE FROM TOVDocumentFolder WHERE SeqNumber = ?"), {stray});
  // The object holds the Modified of 2024 while the row now says 2021, so the save finds a
  // mismatch. Loading after the update would make the two agree.
  auto changed = load(grouping);
  exec(cs(), QStringLiteral("UPDATE TOVDocumentFolder SET Modified = ? WHERE SeqNumber = ?"),
       {QDateTime(QDate(2021, 1, 1), QTime(1, 0)), grouping});
  // The full error number is compared, and it is not uniform: 1007 and 1009 for folders that are
  // not empty come plain, the others with vbObjectError added. The name taken collides with Taken
  // because case does not count. Moving manuals below its child or itself would cut both off from
  // the root, so it gets the same number as a parent that does not exist.
  const struct {
    const char* what;
    std::function<void()> call;
    std::int32_t number;
  } cases[] = {
      {"empty name", [&] { renamed(QString())->Save(); }, com::vbObjectError + 1002},
      {"delete a root", [&] { load(kRegistrationRoot)->Delete(); }, com::vbObjectError + 1035},
      {"delete with a subfolder", [&] { load(manuals)->Delete(); }, 1007},
      {"delete with documents", [&] { load(complaints)->Delete(); }, 1009},
      {"a sibling's name", [&] { renamed(QStringLiteral("taken"))->Save(); }, com::vbObjectError + 1029},
      {"deleted meanwhile", [&] { gone->Save(); }, com::vbObjectError + 1005},
      {"changed meanwhile", [&] { changed->Save(); }, com::vbObjectError + 1006},
      {"under its own child", [&] { movedTo(child)->Save(); }, com::vbObjectError + 1002},
      {"under itself", [&] { movedTo(manuals)->Save(); }, com::vbObjectError + 1002},
      {"under no folder", [&] { movedTo(99999)->Save(); }, com::vbObjectError + 1002},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      c.call();
      ADD_FAILURE() << "no error";
    } catch (const com::Error& e) {
      EXPECT_EQ(e.number(), c.number);
      EXPECT_FALSE(e.description().isEmpty());
    }
  }
  EXPECT_EQ(log(), logBefore);
  // Most of the cases act on manuals, so its row must still have the old name and the old parent.
  EXPECT_EQ(rows(QStringLiteral("TOVDocumentFolder WHERE SeqNumber = ? AND Folder = ? AND Name = 'Manuals'"),
                 {manuals, kDocumentRoot}),
            1);
  // The refusals before the server do not need it.
  auto unnamed = renamed(QString());
  // Both folders are loaded while the database can be reached, since loading needs it. codeOf
  // gives the number without vbObjectError, hence 1002 and 1035 here against the longer numbers in
  // the table.
  auto root = load(kDocumentRoot);
  offline([&] {
    EXPECT_EQ(servertest::codeOf([&] { unnamed->Save(); }), 1002);
    EXPECT_EQ(servertest::codeOf([&] { root->Delete(); }), 1035);
  });
  // A folder that was never saved has no row, and deleting it does nothing instead of failing.
  Folder unsaved(session());
  EXPECT_NO_THROW(unsaved.Delete());
  auto empty = load(child);
  empty->Delete();
  EXPECT_EQ(rows(QStringLiteral("TOVDocumentFolder WHERE SeqNumber = ?"), {child}), 0);
  EXPECT_EQ(empty->Name(), QStringLiteral("Child"));  // the object keeps its values
  auto blank = renamed(QStringLiteral(" "));
  blank->Save();  // a blank is a name
  EXPECT_EQ(rows(QStringLiteral("TOVDocumentFolder WHERE SeqNumber = ? AND Name = ' '"), {manuals}), 1);
}

TEST_P(FolderTest, ListsAndLookUps) {
  Folders roots(session());
  roots.setFolder(kRegistrationRoot);
  // Fills the collection with the three folders directly below the registration root: complaints,
  // dynamic and grouping. Below is not among them, nor is stray, which sits under manuals.
  ado::Recordset rs = roots.View();
  EXPECT_EQ(roots.Count(), 3);
  EXPECT_EQ(com::textOf(rs.value(QStringLiteral("Name"))), QStringLiteral("Complaints"));
  // The pointer refers to a folder in the collection's list, so it is used before View(false)
  // empties that list.
  auto* held = roots.find(complaints);
  EXPECT_EQ(held->TOVProperties().Item(QStringLiteral("Name"))->BeforeValue(), QVariant(QStringLiteral("Complaints")));
  roots.View(false);
  EXPECT_EQ(roots.Count(), 0);
  EXPECT_EQ(roots.GetRegistrationFolder(true), kRegistrationRoot);
  EXPECT_EQ(roots.GetRegistrationFolder(false), kDocumentRoot);
  // Stray is not below the registration root, so the look-up goes by number alone and ignores the
  // collection's own parent. A folder found this way has no before value for its name, unlike the
  // listed one above.
  auto found = roots.findFolder(stray);
  EXPECT_EQ(found->Name(), QStringLiteral("Stray"));
  EXPECT_TRUE(com::isEmpty(found->TOVProperties().Item(QStringLiteral("Name"))->BeforeValue()));
  EXPECT_EQ(roots.FindFolder(99999), nullptr);
  // Both collections of a found folder start out with that folder's number as their parent.
  EXPECT_EQ(com::toLong(com::get(found->folders(), u"Folder")), stray);
  EXPECT_EQ(found->objects()->Folder(), stray);
}

TEST_P(FolderTest, TheRegistrationFoldersDocumentsAndChecks) {
  auto f = load(complaints);
  // None of these calls fetches the document list by itself; each ends in error 91 while the
  // folder has no document collection.
  for (const auto& call : std::initializer_list<std::function<void()>>{
           [&] { f->GetForm(); }, [&] { f->DataStructureExists(); }, [&] { f->GetRegistrationVersion(); },
           [&] { f->FieldsRemoved(validStructure); }, [&] { f->ExportReg(QStringLiteral("x")); }})
    EXPECT_EQ(servertest::codeOf(call), 91);
  // Creates the collection without reading any documents. GetRegistrationVersion then gives 1, and
  // 2 once the documents are listed, while ExportReg still needs the list.
  f->objects();
  EXPECT_EQ(f->GetRegistrationVersion().toInt(), 1);  // read, never listed
  EXPECT_EQ(servertest::codeOf([&] { f->ExportReg(QStringLiteral("x")); }), 91);
  f->objects()->View(draft.get());
  EXPECT_TRUE(f->RegistrationFormExists());
  EXPECT_TRUE(f->DataStructureExists());
  EXPECT_EQ(static_cast<TOVCDocument::Document*>(f->GetForm())->SeqNumber(), draftForm);
  EXPECT_EQ(f->GetRegistrationVersion().toInt(), 2);

  EXPECT_TRUE(f->CheckRegistrationFolder());
  // The folder keeps the list it read earlier, so the changed answer shows that the check reads
  // the stage from the database and not from the list.
  exec(cs(), QStringLiteral("UPDATE TOVDocument SET Stage = 4 WHERE SeqNumber = ?"), {draftForm});
  EXPECT_FALSE(f->CheckRegistrationFolder());
  exec(cs(), QStringLiteral("UPDATE TOVDocument SET Stage = 1 WHERE SeqNumber = ?"), {draftForm});
  auto documentFolder = load(manuals);
  // An untyped folder passes the check without asking the server.
  offline([&] { EXPECT_TRUE(documentFolder->CheckRegistrationFolder()); });

  EXPECT_EQ(f->GetValidDataStructure(), validStructure);
  // The dynamic folder has no valid data structure and gets 0, which also means it has no data
  // table to look in.
  EXPECT_EQ(load(dynamic)->GetValidDataStructure(), 0);
  // Here the data table exists but is empty, and the dynamic folder has none at all; both count as
  // no registrations.
  EXPECT_FALSE(f->RegistrationsExist());
  EXPECT_FALSE(load(dynamic)->RegistrationsExist());
  const QString table = QStringLiteral("TOVRegistrationX%1Y%2").arg(complaints).arg(validStructure);
  // The three rows have status 3, 1 and 2. Registrations with a status other than 3 count as open,
  // so the answer turns false once the update sets all of them to 3.
  for (const auto& [parent, status] : {std::pair{1, 3}, {2, 1}, {2, 2}})
    servertest::insert(cs(), table, {{"JXParent", parent}, {"JXStatus", status}});
  EXPECT_TRUE(f->RegistrationsExist());
  EXPECT_TRUE(f->OpenRegistrationsExist());
  exec(cs(), QStringLiteral("UPDATE %1 SET JXStatus = 3").arg(table));
  EXPECT_FALSE(f->OpenRegistrationsExist());
}

TEST_P(FolderTest, FieldsRemovedComparesFieldIdentities) {
  const std::int32_t a = addField(QStringLiteral("a")), b = addField(QStringLiteral("b")), c = addField(QStringLiteral("c"));
  // Removed means that a field of the valid structure is missing from the current one. From a b to
  // a c the count stays 2, but b is gone, so the answer is true. Added fields and a changed order
  // do not count, and with no valid fields nothing can be missing.
  const struct {
    const char* what;
    std::vector<std::int32_t> valid, current;
    bool removed;
  } cases[] = {
      {"a b to a b c", {a, b}, {a, b, c}, false},
      {"a b c to a b", {a, b, c}, {a, b}, true},
      {"a b to a c", {a, b}, {a, c}, true},
      {"a b to b a", {a, b}, {b, a}, false},
      {"no valid fields", {}, {a}, false},
  };
  auto f = withDocuments(complaints);
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    // The links of the case before are cleared first, or its fields would count again. The folder
    // is loaded only once, so the differing answers show that the links are read at each call.
    exec(cs(), QStringLiteral("DELETE FROM TOVRegistrationField"));
    for (const auto n : k.valid) link(validStructure, n);
    for (const auto n : k.current) link(draftStructure, n);
    EXPECT_EQ(f->FieldsRemoved(validStructure), k.removed);
  }
  // Grouping has its documents listed but contains none, so there is no current structure to
  // compare and the call ends in error 91.
  EXPECT_EQ(servertest::codeOf([&] { withDocuments(grouping)->FieldsRemoved(validStructure); }), 91);
}

// The folder exported from this database and imported below the registration root of another.
class ExportTest : public FolderTest {
 protected:
  void SetUp() override {
    FolderTest::SetUp();
    // The return in the base SetUp leaves only that function, so the test for a database is needed
    // again before the second one is created.
    if (!db().available()) return;
    second_ = std::make_unique<fixture::Database>(GetParam(), QStringLiteral("second"));
    servertest::createDatabase(schema::Kind::Data, second_->connectionString());
    // Each database has its own document folder, so a file found in docs2 can only have come
    // through the import.
    for (const char* d : {"docs", "docs2", "exports"}) QDir(dir_.path()).mkdir(QLatin1String(d));
    setDocumentPath(dir_.file(QStringLiteral("docs")));
    exportFile_ = dir_.file(QStringLiteral("exports/Complaints.xpo"));

    // The form's file is named after its document number, and the row is updated to match. The
    // page refers to logo.png, so the export has to carry that picture along with the form.
    const QString formFile = QStringLiteral("TOV%1.htm").arg(draftForm);
    write(dir_.file(QStringLiteral("docs/") + formFile), "<html><body><img src=\"logo.png\"><input name=\"a\"></body></html>");
    write(dir_.file(QStringLiteral("docs/logo.png")), "PNG");
    exec(cs(), QStringLiteral("UPDATE TOVDocument SET DocumentFile = ? WHERE SeqNumber = ?"), {formFile, draftForm});
    // The second database gets the field as severity, in lower case, which tests that the import
    // matches field names without regard to case.
    const std::int32_t a = addField(QStringLiteral("a")), b = addField(QStringLiteral("Severity"));
    link(draftStructure, a);
    link(draftStructure, b);
    servertest::insert(cs(), QStringLiteral("TOVWorkflowStep"), {{"Document", draftForm}, {"Name", QStringLiteral("Review")}});
    // The other database knows a field of that name already.
    servertest::insert(second_->connectionString(), QStringLiteral("TOVField"),
                       {{"Folder", 0}, {"Name", QStringLiteral("severity")}, {"ArrayIndex", 1}});
  }
  void setDocumentPath(const QString& p) { client::ClientValues(session(), QStringLiteral("TOVCDocument")).setDocumentPath(p); }
  static void write(const QString& path, const QByteArray& bytes) { ado::Stream::writeFile(path, bytes); }
  static QString connection(const QString& file) { return fixture::sqliteConnectionString(file); }
  // Into the second database, under its registration root.
  void importInto(const QString& file) {
    // The connection is switched before the load, so the registration root comes from the second
    // database. The switch stays in force afterwards; a test that goes back to the first database
    // must set both values again.
    client::ClientValues(session(), QStringLiteral("TOVCDocument")).setConnectionString(second_->connectionString());
    setDocumentPath(dir_.file(QStringLiteral("docs2")));
    load(kRegistrationRoot)->ImportReg(connection(file));
  }
  std::int32_t secondRows(const QString& tail, const ado::Params& p = {}) {
    return servertest::scalar(second_->connectionString(), QStringLiteral("SELECT COUNT(*) FROM ") + tail, p).toInt();
  }

  std::unique_ptr<fixture::Database> second_;
  fixture::TempDir dir_;
  QString exportFile_;
};

TEST_P(ExportTest, ExportThenImportMakesOneNewSubfolder) {
  withDocuments(complaints)->ExportReg(connection(exportFile_));
  // Stops the test here, since everything below reads what the import took from this file.
  ASSERT_TRUE(QFileInfo(exportFile_).isFile());
  // Kept to show that adding a subfolder by import leaves the root's own Modified alone.
  const QString rootBefore = servertest::scalar(second_->connectionString(),
                                                QStringLiteral("SELECT Modified FROM TOVDocumentFolder WHERE SeqNumber = 2")).toString();
  importInto(exportFile_);

  EXPECT_EQ(secondRows(QStringLiteral("TOVDocumentFolder WHERE Folder = 2")), 1);
  const std::int32_t made = servertest::scalar(second_->connectionString(),
                                               QStringLiteral("SELECT SeqNumber FROM TOVDocumentFolder WHERE Folder = 2")).toInt();
  EXPECT_EQ(secondRows(QStringLiteral("TOVDocumentFolder WHERE SeqNumber = ? AND Name = 'Complaints' AND FolderType = 1"), {made}), 1);
  EXPECT_EQ(servertest::scalar(second_->connectionString(), QStringLiteral("SELECT Modified FROM TOVDocumentFolder WHERE SeqNumber = 2")).toString(),
            rootBefore);
  // The source folder has three documents, but only the draft form and the draft data structure
  // arrive; the valid structure stays behind.
  EXPECT_EQ(secondRows(QStringLiteral("TOVDocument WHERE Folder = ? AND Stage = 1 AND DocumentType IN (1, 2)"), {made}), 2);
  EXPECT_EQ(secondRows(QStringLiteral("TOVField WHERE Name = 'a'")), 1);
  EXPECT_EQ(secondRows(QStringLiteral("TOVField WHERE Name IN ('Severity', 'severity')")), 1);  // reused by name
  // Both fields of the draft structure are linked again, one to the newly made field a and one to
  // the severity field that was there already.
  EXPECT_EQ(secondRows(QStringLiteral("TOVRegistrationField")), 2);
  EXPECT_EQ(secondRows(QStringLiteral("TOVWorkflowStep WHERE Name = 'Review'")), 1);
  // The imported form has a number of its own in this database, and its file in docs2 must be
  // named after that number, not the exported one.
  const std::int32_t form = servertest::scalar(second_->connectionString(),
                                               QStringLiteral("SELECT SeqNumber FROM TOVDocument WHERE Folder = ? AND DocumentType = 1"), {made}).toInt();
  EXPECT_TRUE(QFileInfo(dir_.file(QStringLiteral("docs2/TOV%1.htm").arg(form))).isFile());
  EXPECT_EQ(ado::Stream::readFile(dir_.file(QStringLiteral("docs2/logo.png"))), QByteArray("PNG"));

  // Imported again below the same folder: the name is taken.
  try {
    importInto(exportFile_);
    ADD_FAILURE() << "imported twice";
  } catch (const com::Error& e) {
    EXPECT_EQ(e.number(), com::vbObjectError + 1029);
    EXPECT_EQ(e.description(), QStringLiteral("A Folder by that name already exists"));
  }
  // The counts are the same as after the first import, so the refused one left no folder and no
  // documents behind.
  EXPECT_EQ(secondRows(QStringLiteral("TOVDocumentFolder WHERE Folder = 2")), 1);
  EXPECT_EQ(secondRows(QStringLiteral("TOVDocument")), 2);
}

TEST_P(ExportTest, BadExportAndImportFilesAreRefusedAndWriteNothing) {
  auto f = withDocuments(complaints);
  // A folder as the export file, then an import file that is no export file.
  const auto refusal = [](const std::function<void()>& call) {
    try {
      call();
    } catch (const com::Error& e) {
      return QStringLiteral("%1 %2").arg(e.number()).arg(e.description());
    }
    return QString();
  };
  EXPECT_TRUE(refusal([&] { f->ExportReg(connection(dir_.file(QStringLiteral("exports")))); })
                  .startsWith(QStringLiteral("3343 The file is not a registration export file of this system: it is a folder")));
  write(dir_.file(QStringLiteral("exports/notes.xpo")), "just text");
  EXPECT_TRUE(refusal([&] { importInto(dir_.file(QStringLiteral("exports/notes.xpo"))); })
                  .startsWith(QStringLiteral("3343 The file is not a registration export file of this system")));
  // Only the two roots are there, so the refused file made no folder.
  EXPECT_EQ(secondRows(QStringLiteral("TOVDocumentFolder")), 2);

  // importInto left the session on the second database and on docs2. Both are set back because the
  // folder was loaded from the first database and its files are in docs.
  client::ClientValues(session(), QStringLiteral("TOVCDocument")).setConnectionString(cs());
  setDocumentPath(dir_.file(QStringLiteral("docs")));
  f->ExportReg(connection(exportFile_));
  // A folder never stored takes no import: its new subfolder would be a third root.
  Folder unsaved(session());
  try {
    unsaved.ImportReg(connection(exportFile_));
    ADD_FAILURE() << "imported below nothing";
  } catch (const com::Error& e) {
    EXPECT_EQ(e.number(), com::vbObjectError + 1002);
    EXPECT_EQ(e.description(), QStringLiteral("Invalid value"));
  }
  // An export file whose picture names a file outside the document folder.
  exec(connection(exportFile_), QStringLiteral("UPDATE TOVImage SET Name = '../x.png'"));
  // From docs2 the name ../x.png would lead to x.png one level up, which is why that place is
  // checked below. The import must leave neither rows nor files, although the rest of the export
  // file is in order.
  EXPECT_EQ(servertest::codeOf([&] { importInto(exportFile_); }), 52);
  EXPECT_EQ(secondRows(QStringLiteral("TOVDocumentFolder")), 2);
  EXPECT_EQ(secondRows(QStringLiteral("TOVDocument")), 0);
  EXPECT_FALSE(QFileInfo::exists(dir_.file(QStringLiteral("x.png"))));
  EXPECT_TRUE(QDir(dir_.file(QStringLiteral("docs2"))).isEmpty());
}

SORVANI_INSTANTIATE_ENGINES(FolderTest);
// The derived fixture is a suite of its own for the test framework, so its tests run only when it
// is instantiated as well.
SORVANI_INSTANTIATE_ENGINES(ExportTest);

}  // namespace
