// A document's bag and typed reads, and its save and delete with their refusals, both engines.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "client/TOVCDocument/tests/docfixture.h"
#include "platform/adox/catalog.h"
#include "platform/com/dispatch.h"

namespace {

using doctest::DocumentTest;

// Takes one document at a time through reading, saving, deleting and importing, and checks the
// refusals of each. A document comes either from docs->add(), not yet stored, or from load(), read
// from its row; direct UPDATE statements bring a row into the state a case needs. errorOf() serves
// where the text or source of an error matters, servertest::codeOf() where the number is enough.
// After a refusal the tests mostly read the table again, to show that the row is still as it was.
class DocumentCase : public DocumentTest {
 protected:
  // The error a call raises (number, description, source); fails when it raises none.
  static com::Error errorOf(const std::function<void()>& f) {
    try {
      f();
    } catch (const com::Error& e) {
      return e;
    }
    // A non-fatal failure, since gtest's ASSERT macros cannot be used in a function that returns a
    // value. The error numbered 0 then goes back to the caller, whose own checks go on.
    ADD_FAILURE() << "no error";
    return com::Error(0, {});
  }
  std::int32_t documentRows() { return count(QStringLiteral("TOVDocument")); }
};

TEST_P(DocumentCase, TheBagHoldsTheSchemaRowsThenTheDisplayEntriesInOrder) {
  auto d = docs->add(QStringLiteral("N1"));
  const auto& schema = client::schemas(session(), QStringLiteral("TOVCDocument")).get(QStringLiteral("entity"));
  TOVCProperty::TOVProperties& bag = d->TOVProperties();
  // Asserted because the loop below reads by position up to this count. A new display entry
  // changes the number here, the list and the loop bound together.
  ASSERT_EQ(bag.Count(), static_cast<int>(schema.size()) + 17);
  EXPECT_EQ(schema.rows().back().Name, QStringLiteral("FolderName"));
  const char* display[] = {"AttachmentImage", "ReadStatusImage", "ReadDate", "TOVUser", "Document",
                           "DocumentActions", "DocumentComments", "DocumentApprovers", "DocumentReferences",
                           "DocumentWords", "DocumentActionsExist", "DocumentCommentsExist",
                           "DocumentApproversExist", "DocumentReferencesExist", "StatusReady", "Image", "StageText"};
  for (int i = 0; i < 17; ++i) {
    // Positions start at 1: with a schema of 40 rows the display entries stand at 41 to 57.
    TOVCProperty::TOVProperty* p = bag.Item(static_cast<int>(schema.size()) + 1 + i);
    EXPECT_EQ(p->name(), QString::fromLatin1(display[i]));
    EXPECT_TRUE(p->UserDefined());
  }
}

TEST_P(DocumentCase, NullsReadByTheirTypesRules) {
  // Approved needs no update here, as v2i1 was added without a date and already holds NULL there.
  // A NULL Status reads as 0, while a NULL StatusFolder or Approved raises 94.
  exec(cs(), QStringLiteral("UPDATE TOVDocument SET Status = NULL, StatusFolder = NULL WHERE SeqNumber = ?"), {v2i1});
  auto d = load(v2i1);
  EXPECT_EQ(d->Status(), 0);
  EXPECT_EQ(com::toLong(com::get(d.get(), u"StatusReady")), 0);
  EXPECT_FALSE(d->DocumentReferences());
  EXPECT_FALSE(d->DocumentActions());
  EXPECT_EQ(d->Image(), 0);
  EXPECT_EQ(servertest::codeOf([&] { d->StatusFolder(); }), 94);
  EXPECT_EQ(servertest::codeOf([&] { d->Approved(); }), 94);
  // The value is 2 and not 1, so the flag has to read true for more than a stored 1.
  d->bag().setValue(QStringLiteral("DocumentReferences"), 2);
  EXPECT_TRUE(d->DocumentReferences());
}

TEST_P(DocumentCase, StageReadsThreeForTheValidRowOnly) {
  const std::int32_t future = addRow(folder, QStringLiteral("D2"), 1, 1, 2, 0, 0, QDateTime::currentDateTime().addDays(3));
  const std::int32_t older = addRow(folder, QStringLiteral("D3"), 1, 1, 2);
  // Shares its Parent with the row before it and is in force as well, so it takes the place of
  // version 1.
  addRow(folder, QStringLiteral("D3"), 2, 1, 2, 0, older);
  // A stored 2 reads as 3 only while the row is the one in force. v1 is, since the later versions
  // of D1 are drafts; future starts in three days and older has been followed by a valid version
  // 2, so both stay at 2. Stages 1 and 4 read as stored.
  const std::pair<std::int32_t, int> cases[] = {{v1, 3}, {v2i1, 1}, {historic, 4}, {future, 2}, {older, 2}};
  for (const auto& [seq, stage] : cases) EXPECT_EQ(load(seq)->Stage(), stage) << seq;
  EXPECT_EQ(docs->add(QStringLiteral("X"))->Stage(), 1);
}

TEST_P(DocumentCase, TextAndObjectTypeOfARow) {
  auto d = docs->add(QStringLiteral("A1"), QStringLiteral("Test"), 2);
  // Id, name, version and issue; the issue was not given and starts at 1.
  EXPECT_EQ(d->ToString(), QStringLiteral("A1 - Test - 2 - 1"));
  // Type 3 has no number of its own and gives the same one as type 0.
  for (const auto& [type, objectId] : {std::pair{0, 16}, {1, 55}, {2, 56}, {3, 16}}) {
    d->setDocumentType(type);
    EXPECT_EQ(d->ObjectId(), objectId);
  }
}

TEST_P(DocumentCase, ANewDocumentIsSavedWithTheSessionsStamps) {
  auto d = docs->add(QStringLiteral("N1"), QStringLiteral("New one"));
  d->Save();
  EXPECT_GT(d->SeqNumber(), 0);
  // No parent was given, so the save makes the document its own parent, the same shape addRow()
  // gives a first version.
  EXPECT_EQ(d->Parent(), d->SeqNumber());
  EXPECT_EQ(d->CreatedBy(), QStringLiteral("tu: Test User"));
  // Read from the row and not from the object, to show that the stamp was really stored.
  EXPECT_EQ(servertest::scalar(cs(), QStringLiteral("SELECT ModifiedBy FROM TOVDocument WHERE SeqNumber = ?"),
                               {d->SeqNumber()}).toString(),
            QStringLiteral("tu: Test User"));
  EXPECT_EQ(load(d->SeqNumber())->Folder(), folder);
}

TEST_P(DocumentCase, SaveRefusalsComeWithTheirCodesAndTexts) {
  const struct {
    const char* id;
    const char* name;
    std::int32_t version;
    std::int32_t code;
    const char* text;
  } cases[] = {{"", "n", 1, 1002, "Invalid value"},
               {"i", "", 1, 1002, "Invalid value"},
               {"i", "n", -1, 1061, "Version number cannot be less than zero"}};
  const std::int32_t before = documentRows();
  for (const auto& c : cases) {
    // The Id under test goes in through the setter afterwards, because add() with an empty Id
    // would fill in a number and the empty case would never reach Save().
    auto d = docs->add(QStringLiteral("tmp"), QString::fromLatin1(c.name), c.version);
    d->setId(QString::fromLatin1(c.id));
    const com::Error e = errorOf([&] { d->Save(); });
    EXPECT_EQ(e.number(), com::vbObjectError + c.code);
    EXPECT_EQ(e.description(), QString::fromLatin1(c.text));
  }
  EXPECT_EQ(documentRows(), before);
  // Marks the edges of the rules: two spaces count as an Id, and version 0 is allowed where -1 is
  // refused.
  auto blanks = docs->add(QStringLiteral("  "), QStringLiteral("Blank id"), 0);
  EXPECT_NO_THROW(blanks->Save());
}

TEST_P(DocumentCase, AStaleOrDuplicateSaveIsRefused) {
  // Both objects must be loaded before the first save. Loaded after it, the second would hold the
  // changed row and its save would not be stale.
  auto first = load(v2i2);
  auto second = load(v2i2);
  first->setName(QStringLiteral("Changed"));
  first->Save();
  const com::Error stale = errorOf([&] { second->Save(); });
  EXPECT_EQ(stale.number(), com::vbObjectError + 1006);
  EXPECT_EQ(stale.description(),
            QStringLiteral("The Object was changed since you edited it! Your changes will not be saved."));
  // docs has listed nothing yet, so add() does not know that H1 is taken; the clash comes up only
  // at the save, with 1003. In a loaded list add() itself refuses a held Id with 1008.
  auto duplicate = docs->add(QStringLiteral("H1"), QStringLiteral("Same Id"));
  const com::Error dup = errorOf([&] { duplicate->Save(); });
  EXPECT_EQ(dup.number(), com::vbObjectError + 1003);
  EXPECT_EQ(dup.description(), QStringLiteral("Invalid key"));
}

TEST_P(DocumentCase, DeleteRefusalsRunBeforeAnyServerCall) {
  // a new document: nothing to delete, no error
  EXPECT_NO_THROW(docs->add(QStringLiteral("N"))->Delete());

  draft->setAdvancedApproval(true);
  // The refusal is tested with both conditions in place, the advanced approval switched on and the
  // row's status at 3.
  exec(cs(), QStringLiteral("UPDATE TOVDocument SET Status = 3 WHERE SeqNumber = ?"), {v2i2});
  const com::Error inApproval = errorOf([&] { load(v2i2)->Delete(); });
  EXPECT_EQ(inApproval.number(), com::vbObjectError + 1056);
  EXPECT_EQ(inApproval.source(), QStringLiteral("Delete"));
  // Switched off again so that the next refusal is tested without the approval setting.
  draft->setAdvancedApproval(false);

  // The fixture's form F1 lies in the same folder as this data structure, and addRow() stores no
  // other link between the two.
  const com::Error used = errorOf([&] { load(structure)->Delete(); });
  EXPECT_EQ(used.number(), com::vbObjectError + 1057);
  EXPECT_EQ(used.source(), QStringLiteral("Delete"));
  EXPECT_EQ(used.description(),
            QStringLiteral("The data structure cannot be deleted since one or more registration forms use(s) its fields"));
  EXPECT_EQ(count(QStringLiteral("TOVDocument WHERE SeqNumber IN (?, ?)"), {v2i2, structure}), 2);
}

TEST_P(DocumentCase, TheServersRefusalOfADeleteIsTheBareCode) {
  const com::Error e = errorOf([&] { load(v2i1)->Delete(); });
  // The server's number arrives without vbObjectError added, unlike the refusals the client raises
  // itself. Code that compares error numbers has to know which side refused.
  EXPECT_EQ(e.number(), 1010);
  EXPECT_EQ(e.description(), QStringLiteral("Since there are approved versions of the document it cannot be deleted"));
  // The three are v1, which is its own parent, and the two draft issues below it.
  EXPECT_EQ(count(QStringLiteral("TOVDocument WHERE Parent = ?"), {v1}), 3);
}

TEST_P(DocumentCase, AHistoricRowIsDeletedFromTheHistory) {
  load(historic)->Delete();
  EXPECT_EQ(count(QStringLiteral("TOVDocument WHERE SeqNumber = ?"), {historic}), 0);
  EXPECT_EQ(servertest::logRows(cs(), 9), 1);
}

TEST_P(DocumentCase, AHistoricDataStructureDropsOnlyAnUnsharedTableWithAProperName) {
  adox::Catalog catalog(cs());
  // The name is built from the folder's and the data structure's numbers: folder 2 and structure 9
  // give TOVRegistrationX2Y9.
  const QString shared = QStringLiteral("TOVRegistrationX%1Y%2").arg(regFolder).arg(structure);
  ado::Connection(cs()).Execute(QStringLiteral("CREATE TABLE %1 (SeqNumber INTEGER)").arg(shared));
  // Both historic rows belong to the fixture's S1. The first shares the table with the valid data
  // structure, the second gets a name that is not of the proper form.
  const std::int32_t old = addRow(regFolder, QStringLiteral("S1"), 1, 1, 4, 2, structure);
  const std::int32_t bad = addRow(regFolder, QStringLiteral("S1"), 1, 2, 4, 2, structure);
  exec(cs(), QStringLiteral("UPDATE TOVDocument SET RegistrationTable = ? WHERE SeqNumber IN (?, ?)"),
       {shared, structure, old});
  exec(cs(), QStringLiteral("UPDATE TOVDocument SET RegistrationTable = ? WHERE SeqNumber = ?"),
       {QStringLiteral("x]; DROP TABLE TOVUser"), bad});

  // The name is refused with 5 and the document row stays too, so a bad table name stops the whole
  // delete and not only the dropping of the table.
  EXPECT_EQ(servertest::codeOf([&] { load(bad)->Delete(); }), 5);
  EXPECT_EQ(count(QStringLiteral("TOVDocument WHERE SeqNumber = ?"), {bad}), 1);
  load(old)->Delete();  // the valid data structure still keeps its records there
  EXPECT_TRUE(catalog.hasTable(shared));
  // Takes the table away from the valid data structure. With old already deleted, the row added
  // next is the only one that names it, and its delete may drop the table.
  exec(cs(), QStringLiteral("UPDATE TOVDocument SET RegistrationTable = NULL WHERE SeqNumber = ?"), {structure});
  const std::int32_t last = addRow(regFolder, QStringLiteral("S1"), 1, 3, 4, 2, structure);
  exec(cs(), QStringLiteral("UPDATE TOVDocument SET RegistrationTable = ? WHERE SeqNumber = ?"), {shared, last});
  load(last)->Delete();
  // A new catalog is opened so that the answer cannot come from anything the first one had already
  // read.
  EXPECT_FALSE(adox::Catalog(cs()).hasTable(shared));
}

TEST_P(DocumentCase, AFileNameLeavingTheDocumentFolderTouchesNoFile) {
  const QString documents = db().dir().file(QStringLiteral("docs"));
  QDir().mkpath(documents);
  draft->setDocumentPath(documents);
  const QString outside = db().dir().file(QStringLiteral("x"));
  QFile f(outside);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  const std::int32_t lone = addRow(folder, QStringLiteral("L1"), 1, 1, 1);
  // Seen from the docs folder, "../x" is the file x beside it, the one created above.
  exec(cs(), QStringLiteral("UPDATE TOVDocument SET DocumentFile = ? WHERE SeqNumber = ?"), {QStringLiteral("../x"), lone});
  auto d = load(lone);
  // Whether the delete goes through or is refused is left open; the check is only that the file
  // outside is still there.
  try {
    d->Delete();
  } catch (const com::Error&) {
  }
  EXPECT_TRUE(QFile::exists(outside));
}

TEST_P(DocumentCase, ARowNeverStoredReadsAsANewDraft) {
  auto d = load(v1);
  // No row has this number. The object was loaded from v1, stored with stage 2, so the stage of 1
  // below shows that the recordset holds a new draft's values and not those of v1; version 1 would
  // fit both.
  d->setSeqNumber(999999);
  ado::Recordset rs = d->GetRecordset();
  EXPECT_EQ(rs.RecordCount(), 1);
  EXPECT_EQ(com::toLong(rs.value(QStringLiteral("Version"))), 1);
  EXPECT_EQ(com::toLong(rs.value(QStringLiteral("Stage"))), 1);
  std::int32_t f = 0;
  // The name is the return value and the folder's number comes back through f, which starts at 0
  // so that the check proves it was set.
  EXPECT_EQ(load(v1)->folderPath(f), QStringLiteral("Procedures"));
  EXPECT_EQ(f, folder);
  EXPECT_FALSE(load(v1)->Enabled());
  EXPECT_TRUE(load(v2i1)->Enabled());
}

// An approved, valid or historic row keeps its file: Import is refused with 1065 and its text
// before the server is asked, and the file commands' check gives that text; a draft is free.
TEST_P(DocumentCase, OnlyADraftTakesANewFile) {
  const QString documents = db().dir().file(QStringLiteral("files"));
  QDir().mkpath(documents);
  draft->setDocumentPath(documents);
  const QString incoming = db().dir().file(QStringLiteral("incoming.txt"));
  QFile f(incoming);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("new text");
  f.close();
  const QString text = QStringLiteral("The file of an approved document cannot be changed. Add a version to change it.");
  const struct {
    const char* what;
    std::int32_t* row;
    bool refused;
  } cases[] = {{"the valid row", &v1, true}, {"a historic row", &historic, true}, {"a draft", &v2i1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto d = load(*c.row);
    EXPECT_EQ(d->CheckFileChangeable(), c.refused ? text : QString());
    EXPECT_TRUE(d->CheckDocumentEditable().isEmpty());  // its other changes are not refused by it
    // Taken before the import, so the refused cases can show that the row's stamp has not moved.
    const QVariant modified = servertest::scalar(cs(), QStringLiteral("SELECT Modified FROM TOVDocument WHERE SeqNumber = ?"), {*c.row});
    if (!c.refused) {
      d->Import(incoming);
      EXPECT_FALSE(d->DocumentFile().isEmpty());
      continue;
    }
    const com::Error e = errorOf([&] { d->Import(incoming); });
    EXPECT_EQ(e.number(), com::vbObjectError + 1065);
    EXPECT_EQ(e.description(), text);
    EXPECT_EQ(e.source(), QStringLiteral("Import"));
    EXPECT_EQ(servertest::scalar(cs(), QStringLiteral("SELECT Modified FROM TOVDocument WHERE SeqNumber = ?"), {*c.row}), modified);
    // addRow() never fills DocumentFile, so NULL here means the refused import has written
    // nothing.
    EXPECT_TRUE(servertest::scalar(cs(), QStringLiteral("SELECT DocumentFile FROM TOVDocument WHERE SeqNumber = ?"), {*c.row}).isNull());
  }
}

// Through the bag a caller lets only what the document lets: an item whose member is offered to
// read only refuses with 438 and keeps its value; the server still writes the row's values back.
TEST_P(DocumentCase, ItemsOfGetOnlyMembersRefuseALetThroughTheBag) {
  auto d = load(v2i1);
  QObject* bag = com::toObject(com::get(d.get(), u"TOVProperties"));
  const struct {
    const char* item;
    int error;
  } cases[] = {{"RegistrationTable", 438}, {"Image", 438}, {"ReadStatusImage", 438}, {"DocumentReferences", 438},
               {"Name", 0}, {"Status", 0}, {"DocumentFile", 0}};
  for (const auto& c : cases) {
    // Goes through the dispatch calls and not the C++ setters, because the refusal under test
    // belongs to a let that arrives by name.
    QObject* item = com::toObject(com::call(bag, u"Item", {QString::fromLatin1(c.item)}));
    ASSERT_NE(item, nullptr) << c.item;
    const QVariant before = com::get(item, u"Value");
    EXPECT_EQ(servertest::codeOf([&] { com::put(item, u"Value", 7); }), c.error) << c.item;
    if (c.error) {
      EXPECT_EQ(com::get(item, u"Value"), before) << c.item;
    }
  }
  // The loop has put 7 into Status and Name as well, so both get proper values before the save.
  d->setStatus(0);
  d->setName(QStringLiteral("Renamed"));
  d->Save();  // the stamps come back into the bag
  EXPECT_EQ(load(v2i1)->Name(), QStringLiteral("Renamed"));
  EXPECT_EQ(d->ModifiedBy(), load(v2i1)->ModifiedBy());
}

SORVANI_INSTANTIATE_ENGINES(DocumentCase);

}  // namespace
