// The word lists and the requirements, the two policies of the reference-data template, through
// one set of cases on both engines and under the installation's own list queries: adding, saving
// and its refusals (nothing written), lists, searches with text taken literally, deletes with the
// documents' links, relation lists, folders, and every member reached by ProgID and name.
#include <gtest/gtest.h>

#include "client/TOVCRequirement/requirement.h"
#include "client/TOVCWordlist/wordlist.h"
#include "client/common/testing/clienttest.h"
#include "platform/com/dispatch.h"
#include "platform/com/registry.h"

namespace {

// What a case needs to know of one module.
struct Words {
  using App = TOVCWordlist::Application;
  using Entity = TOVCWordlist::Wordlist;
  using List = TOVCWordlist::Wordlists;
  using Folders = TOVCWordlist::Folders;
  // Serves as the first half of the ProgIDs, as in TOVCWordlist.Application, and as the name under
  // which the component's schemas are looked up.
  static constexpr const char* component = "TOVCWordlist";
  static constexpr const char* table = "TOVWordlist";
  static constexpr const char* folderTable = "TOVWordlistFolder";
  // refusalsWriteNothing takes a folder number from this table that the module itself must not
  // accept.
  static constexpr const char* otherFolderTable = "TOVRequirementFolder";
  static constexpr const char* query = "View_Wordlists";
  static constexpr const char* link = "TOVDocumentWordlist";
  static constexpr const char* linkColumn = "Word";
  static constexpr const char* searched = "DescriptionText";  // the text column the list search reads
  static constexpr const char* own = "AppConnectionString";   // the member beyond the pattern
  // The member that this module's entity must not have. The two structs mirror each other here:
  // the own of one is the other of the second.
  static constexpr const char* other = "Requirement";
  // The numbers are compared with ProgramFolder of the entry object, ObjectId of an entity and
  // ObjectId of a folder, in that order.
  static constexpr int module = 8, objectId = 7, folderObjectId = 9;
  // Tells whether the entity schema ends with a FolderName field, which viewsAndRelations expects
  // to be filled by the list query.
  static constexpr bool hasFolderName = false;
};

// Mirrors Words name for name, which is what lets every check template compile for both. A
// constant or type that a template starts to use has to be added to both structs.
struct Requirements {
  using App = TOVCRequirement::Application;
  using Entity = TOVCRequirement::Requirement;
  using List = TOVCRequirement::Requirements;
  using Folders = TOVCRequirement::Folders;
  static constexpr const char* component = "TOVCRequirement";
  static constexpr const char* table = "TOVRequirement";
  static constexpr const char* folderTable = "TOVRequirementFolder";
  static constexpr const char* otherFolderTable = "TOVWordlistFolder";
  static constexpr const char* query = "View_Requirements";
  static constexpr const char* link = "TOVDocumentRequirement";
  static constexpr const char* linkColumn = "Requirement";
  static constexpr const char* searched = "Description";
  static constexpr const char* own = "Requirement";
  static constexpr const char* other = "AppConnectionString";
  static constexpr int module = 14, objectId = 13, folderObjectId = 15;
  static constexpr bool hasFolderName = true;
};

QString latin(const char* s) { return QString::fromLatin1(s); }

// Holds the helpers and the check templates for both modules. Records, folders, links and the log
// are reached through cs(), the list view definitions through applCs(), so a statement sent to the
// wrong one misses its table.
class Reference : public clienttest::ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    // With no database available there is nothing to insert the views into.
    if (!db().available()) return;
    // The views as the installation ships them: the module's own list query.
    addView(Words::module, 1, 1, QStringLiteral("Words"), latin(Words::query));
    // The view is stored for user 1, whose views are the defaults, so the test user gets it
    // without having one of their own.
    addView(Requirements::module, 1, 1, QStringLiteral("Requirements"), latin(Requirements::query));
  }

  template <class M>
  std::unique_ptr<typename M::App> app() {
    auto a = com::createAs<typename M::App>(latin(M::component) + QStringLiteral(".Application"), session());
    a->Views();
    return a;
  }
  template <class M>
  std::unique_ptr<typename M::Entity> saved(const QString& id, const QString& name, std::int32_t folder = 0) {
    // The list lives only inside this call. That works because add gives the entity to the caller
    // and does not hold it, so the returned object outlasts the list. A refused save throws out of
    // here, which the callers use to check error codes.
    typename M::List list(session());
    list.setFolder(folder);
    auto e = list.add(id, name);
    e->Save();
    return e;
  }
  template <class M>
  std::int32_t folder(const QString& name, std::int32_t parent = 0) {
    // Writes the row straight into the table, so the checks on records do not depend on the folder
    // classes. A parent of 0 puts the folder at the top level; the result is the new row's number.
    return servertest::insert(cs(), latin(M::folderTable), {{"Folder", parent}, {"Name", name}});
  }
  template <class M>
  std::int32_t rows() {
    return servertest::count(cs(), latin(M::table));
  }

  template <class M>
  void addSaveAndFind();
  template <class M>
  void refusalsWriteNothing();
  template <class M>
  void viewsAndRelations();
  template <class M>
  void searchesTakeTheTextLiterally();
  template <class M>
  void deletesTakeTheLinks();
  template <class M>
  void foldersByName();
  template <class M>
  void everyMemberByName();
};

// Follows one record through its life: new and unsaved with number 0, stored by the first save,
// changed by the second, then read back by number into a separate object. The read-back shows that
// the values came from the table and not from the object in memory.
template <class M>
void Reference::addSaveAndFind() {
  auto a = app<M>();
  EXPECT_EQ(a->ProgramFolder(), M::module);
  EXPECT_EQ(a->Version(), QStringLiteral("1.0"));
  const std::int32_t f = folder<M>(QStringLiteral("Letters"));
  typename M::List list(session());
  list.setFolder(f);
  auto e = list.add(QStringLiteral("A1"), QStringLiteral("Alpha"));
  EXPECT_EQ(e->Id(), QStringLiteral("A1"));
  EXPECT_EQ(e->Folder(), f);
  EXPECT_EQ(e->SeqNumber(), 0);
  // add leaves the list empty: a new record is held only once a view has listed it.
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(e->ToString(), QStringLiteral("A1 - Alpha"));
  EXPECT_EQ(e->ObjectId(), M::objectId);
  EXPECT_EQ(e->Image(), 2);
  EXPECT_TRUE(e->Enabled());

  // The schema is the table's columns, and the folder's name for requirements.
  const client::SchemaSnapshot schema = client::schemas(session(), latin(M::component)).get(QStringLiteral("entity"));
  // Compares two truth values, so the check covers both modules: the last schema row must be
  // FolderName for requirements and must not be for word lists.
  EXPECT_EQ(schema.rows().back().Name == QStringLiteral("FolderName"), M::hasFolderName);
  if (M::hasFolderName) {
    EXPECT_EQ(schema.rows().back().DefinedSize, 100);
  }

  e->setDescription(QStringLiteral("First letter"));
  // Taken before the save, since the log may already have rows and only the difference counts. The
  // second argument picks the kind of entry: 0 for a first save, 1 for a later one, and 2 for a
  // delete in deletesTakeTheLinks.
  const std::int32_t added = servertest::logRows(cs(), 0), edited = servertest::logRows(cs(), 1);
  e->Save();
  EXPECT_GT(e->SeqNumber(), 0);
  EXPECT_EQ(e->CreatedBy(), QStringLiteral("tu: Test User"));
  EXPECT_EQ(e->ModifiedBy(), QStringLiteral("tu: Test User"));
  EXPECT_EQ(e->Created(), e->Modified());
  EXPECT_EQ(servertest::logRows(cs(), 0), added + 1);
  e->setName(QStringLiteral("Alpha, changed"));
  EXPECT_NO_THROW(e->Save());  // its own new stamp passes the check
  EXPECT_EQ(servertest::logRows(cs(), 1), edited + 1);

  auto found = list.findObject(e->SeqNumber());
  ASSERT_TRUE(found);
  EXPECT_EQ(found->Name(), QStringLiteral("Alpha, changed"));
  EXPECT_EQ(found->Description(), QStringLiteral("First letter"));
  EXPECT_EQ(found->Folder(), f);
  EXPECT_FALSE(list.findObject(e->SeqNumber() + 100));
  EXPECT_EQ(found->getRecordset().value(QStringLiteral("Id")).toString(), QStringLiteral("A1"));
  // A record that is not there: one blank row with a field per schema row.
  typename M::Entity missing(session());
  missing.setSeqNumber(e->SeqNumber() + 100);
  const ado::Recordset blank = missing.getRecordset();
  EXPECT_EQ(blank.RecordCount(), 1);
  EXPECT_EQ(blank.Fields().Count(), static_cast<int>(schema.size()));
}

// Goes through the ways a save can fail, each with its own code: 1002 for an invalid value, 1008
// for an Id already used in the folder, 1006 for a stale copy and 1005 for a row that is gone. The
// invalid values come first, while the table is still empty, so that a count of 0 rows proves that
// nothing was written.
template <class M>
void Reference::refusalsWriteNothing() {
  app<M>();
  const std::int32_t f = folder<M>(QStringLiteral("Mine"));
  // Folder numbers of the other module's tree that this module's tree does not have.
  std::int32_t foreign = 0;
  // Each folder table numbers its own rows, so a number from the other tree may exist here too.
  // The loop inserts until the number passes f, the only folder of this module. With f at 1 and
  // the other table starting at 1, the second insert gives 2 and ends it.
  for (int i = 0; foreign <= f; ++i)
    foreign = servertest::insert(cs(), latin(M::otherFolderTable), {{"Folder", 0}, {"Name", QStringLiteral("x%1").arg(i)}});
  // Each case breaks one rule and keeps its other values valid, so a refusal points to that rule.
  const struct {
    const char* what;
    QString id, name;
    std::int32_t folder;
  } refused[] = {{"no Id", {}, QStringLiteral("n"), f},
                 {"no Name", QStringLiteral("i"), {}, f},
                 {"an Id longer than its column", QString(300, QLatin1Char('x')), QStringLiteral("n"), f},
                 {"a Name longer than its column", QStringLiteral("i"), QString(101, QChar(0x00E6)), f},
                 {"a folder that does not exist", QStringLiteral("i"), QStringLiteral("n"), f + 1000},
                 {"a folder of the other module", QStringLiteral("i"), QStringLiteral("n"), foreign}};
  // Counted after the folders are in place and before the first attempt, so any log row written by
  // a refused save shows up as a difference.
  const std::int32_t logged = servertest::count(cs(), QStringLiteral("TOVLog"));
  for (const auto& c : refused) {
    SCOPED_TRACE(c.what);
    typename M::List list(session());
    list.setFolder(c.folder);
    auto e = list.add(c.id, c.name);
    try {
      e->Save();
      // Records the failure without throwing, so the remaining cases still run.
      ADD_FAILURE() << "saved";
    } catch (const com::Error& err) {
      // Caught directly, the number carries vbObjectError; the checks through servertest::codeOf
      // compare with the bare code, such as 1008.
      EXPECT_EQ(err.number(), com::vbObjectError + 1002);
      EXPECT_TRUE(err.description().startsWith(QStringLiteral("Invalid value"))) << err.description().toStdString();
    }
    // The object must not take a number from a save that was refused; 0 still marks it as unsaved.
    EXPECT_EQ(e->SeqNumber(), 0);
  }
  EXPECT_EQ(rows<M>(), 0);
  EXPECT_EQ(servertest::count(cs(), QStringLiteral("TOVLog")), logged);
  // Exactly as long as the column is allowed.
  EXPECT_NO_THROW(saved<M>(QString(50, QChar(0x00C6)), QStringLiteral("n"), f));

  // Ids that differ only in letter case are one Id in a folder, in every language.
  auto apple = saved<M>(QStringLiteral("Æble"), QStringLiteral("Apple"), f);
  // The two Ids differ in the case of every letter, including Æ, so a comparison that folds only A
  // to Z would let the second one in.
  EXPECT_EQ(servertest::codeOf([&] { saved<M>(QStringLiteral("æBLE"), QStringLiteral("Other"), f); }), 1008);
  // The same Id is accepted in folder 0, because Ids are unique per folder and not per table.
  EXPECT_NO_THROW(saved<M>(QStringLiteral("æBLE"), QStringLiteral("Elsewhere"), 0));

  // A stale copy, then a deleted row.
  exec(cs(), QStringLiteral("UPDATE %1 SET Modified = ? WHERE SeqNumber = ?").arg(latin(M::table)),
       {QDateTime(QDate(2020, 1, 1), QTime(8, 0)), apple->SeqNumber()});
  typename M::List list(session());
  // Both copies load the Modified time of 2020 set above. The save of first moves the row to the
  // present, so second is certain to hold an outdated time; with two fresh times close together
  // the difference could be too small to see.
  auto first = list.findObject(apple->SeqNumber());
  auto second = list.findObject(apple->SeqNumber());
  first->Save();
  second->setName(QStringLiteral("Lost change"));
  try {
    second->Save();
    ADD_FAILURE() << "a stale copy was saved";
  } catch (const com::Error& err) {
    EXPECT_EQ(err.number(), com::vbObjectError + 1006);
    EXPECT_EQ(err.description(),
              QStringLiteral("The Object was changed since you edited it! Your changes will not be saved."));
  }
  EXPECT_EQ(second->Name(), QStringLiteral("Lost change"));  // the user's values stay
  // Reads the row itself: first saved the name unchanged, so Apple shows that nothing of second
  // was written.
  EXPECT_EQ(servertest::scalar(cs(), QStringLiteral("SELECT Name FROM %1 WHERE SeqNumber = ?").arg(latin(M::table)),
                               {apple->SeqNumber()})
                .toString(),
            QStringLiteral("Apple"));
  exec(cs(), QStringLiteral("DELETE FROM %1 WHERE SeqNumber = ?").arg(latin(M::table)), {apple->SeqNumber()});
  // first holds the time of its own last save, so the missing row is the only thing left to refuse
  // it.
  EXPECT_EQ(servertest::codeOf([&] { first->Save(); }), 1005);
}

// Checks what a list view leaves behind in three situations: built, not built, and with no usable
// query. The same list object is used throughout, so each step also shows what the call did to the
// objects held from the step before.
template <class M>
void Reference::viewsAndRelations() {
  auto a = app<M>();
  const std::int32_t f = folder<M>(QStringLiteral("Nouns"));
  const auto b = saved<M>(QStringLiteral("B"), QStringLiteral("Bee"), f);
  const auto c = saved<M>(QStringLiteral("C"), QStringLiteral("Sea"), f);
  saved<M>(QStringLiteral("D"), QStringLiteral("Elsewhere"), 0);
  typename M::List list(session());
  list.setFolder(f);
  const auto rs = list.view(a.get());
  ASSERT_TRUE(rs);
  EXPECT_TRUE(rs->Eof());  // after its last row
  // Only B and C are in folder f; D was saved in folder 0 and must not be listed.
  ASSERT_EQ(list.Count(), 2);
  auto* listed = list.find(c->SeqNumber());
  EXPECT_EQ(listed->Name(), QStringLiteral("Sea"));
  // A listed object has its loaded value as BeforeValue as well, so it starts out unchanged.
  EXPECT_EQ(listed->TOVProperties().Item(QStringLiteral("Name"))->BeforeValue().toString(), QStringLiteral("Sea"));
  // The list query gives the folder's name; only the requirements keep it, and never write it.
  auto* name = listed->TOVProperties().Item(QStringLiteral("FolderName"));
  EXPECT_EQ(name != nullptr, M::hasFolderName);
  if (name) {
    EXPECT_EQ(name->Value().toString(), QStringLiteral("Nouns"));
    EXPECT_TRUE(name->ReadOnly());
    EXPECT_NO_THROW(listed->Save());
  }
  // Asking for a number that is not held raises 5, whereas findObject returns nothing for a number
  // that is not stored.
  EXPECT_EQ(servertest::codeOf([&] { list.Find(b->SeqNumber() + 100); }), 5);

  // Without building, the rows come on their first row and nothing is held.
  const auto unbuilt = list.view(a.get(), false);
  ASSERT_TRUE(unbuilt);
  EXPECT_EQ(unbuilt->RecordCount(), 2);
  EXPECT_FALSE(unbuilt->Eof());
  // The count falls from 2 to 0: a view without building still empties the list. The pointers
  // listed and name belong to the objects held before it and must not be used from here on.
  EXPECT_EQ(list.Count(), 0);

  // Every read of Relationships is a new list of the object type's relation kinds.
  auto e = list.findObject(b->SeqNumber());
  QObject* one = com::toObject(com::get(e.get(), u"Relationships"));
  QObject* two = com::toObject(com::get(e.get(), u"Relationships"));
  ASSERT_TRUE(one && two);
  EXPECT_NE(one, two);
  EXPECT_EQ(com::longOf(com::get(one, u"Count")), 1);
  EXPECT_EQ(com::longOf(com::get(two, u"Count")), 1);

  // No query name: nothing, the held objects kept; a query that fails: raised.
  list.view(a.get());
  exec(applCs(), QStringLiteral("UPDATE TOVView SET ObjectSQL = '' WHERE ProgramFolder = ?"), {M::module});
  // Comes between the changed view row and the next view call, so that the entry object works from
  // the new ObjectSQL and not from what it has already read.
  a->Quit();
  EXPECT_FALSE(list.view(a.get()));
  // The two objects come from the view call made just before the query name was emptied.
  EXPECT_EQ(list.Count(), 2);
  exec(applCs(), QStringLiteral("UPDATE TOVView SET ObjectSQL = 'No_Such_Query' WHERE ProgramFolder = ?"), {M::module});
  a->Quit();
  // Any error will do here, as the number for a missing query depends on the engine.
  EXPECT_NE(servertest::codeOf([&] { list.view(a.get()); }), 0);
  EXPECT_NE(servertest::codeOf([&] { list.search(a.get(), QStringLiteral("Bee")); }), 0);
}

// Spreads six records over the top level, a parent folder and its child, then compares the number
// of hits for each text. The letters, quotes and wildcards are chosen so that a search that treats
// the text as a pattern or as SQL gives a different count.
template <class M>
void Reference::searchesTakeTheTextLiterally() {
  auto a = app<M>();
  const std::int32_t parent = folder<M>(QStringLiteral("Parent"));
  const std::int32_t child = folder<M>(QStringLiteral("Child"), parent);
  const struct {
    std::int32_t folder;
    const char* id;
    const char* name;
    const char* text;
  } records[] = {{0, "R0", "Æble in the top", ""},
                 {parent, "R1", "Æble", "fruit"},
                 {child, "R2", "ÆBLEGRØD", "porridge"},
                 {child, "R3", "100% sure", "under_score"},
                 {parent, "R4", "O'Brien", "[bracket]"},
                 {parent, "R5", "Plain", "only in the text"}};
  for (const auto& r : records) {
    typename M::List in(session());
    in.setFolder(r.folder);
    auto e = in.add(QString::fromUtf8(r.id), QString::fromUtf8(r.name));
    e->Save();
    // The text goes in by SQL because the searched column differs by module: DescriptionText for
    // word lists, Description for requirements. Both modules can then share one table of expected
    // hits.
    exec(cs(), QStringLiteral("UPDATE %1 SET %2 = ? WHERE SeqNumber = ?").arg(latin(M::table), latin(M::searched)),
         {QString::fromUtf8(r.text), e->SeqNumber()});
  }
  // From parent, æble finds R1 and, below it, R2; without subfolders only R1. The text % must find
  // only R3 with its 100%, where a wildcard would match every record, and %b% must find nothing
  // although several names contain a b. The quote finds O'Brien, and the bracket finds R4 by its
  // text column.
  const struct {
    std::int32_t folder;
    const char* text;
    bool subFolders;
    int rows;
  } cases[] = {{parent, "æble", true, 2},       {parent, "æble", false, 1},  {0, "æble", true, 2},
               {0, "æble", false, 1},           {child, "GRØD", true, 1},    {parent, "%", true, 1},
               {parent, "_", true, 1},          {parent, "'", true, 1},      {parent, "[", true, 1},
               {parent, "only in the", true, 1}, {parent, "x') OR ('1'='1", true, 0}, {parent, "%b%", true, 0}};
  typename M::List list(session());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // One list serves all cases, so the folder has to be set before each search.
    list.setFolder(c.folder);
    const auto rs = list.search(a.get(), QString::fromUtf8(c.text), {}, c.subFolders);
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->RecordCount(), c.rows) << c.folder << " " << c.subFolders;
  }
  EXPECT_EQ(list.Count(), 0);  // a search holds nothing
  // The module's part of the global search, reached by name as the find window reaches it.
  const ado::Recordset found =
      com::call(a.get(), u"Search", {QStringLiteral("æble"), QString(), false}).template value<ado::Recordset>();
  // This search is not tied to a folder: it finds R0, R1 and R2, one on each level.
  EXPECT_EQ(found.RecordCount(), 3);
  EXPECT_FALSE(found.Eof());
  // The percent sign is taken literally here too and finds only R3.
  EXPECT_EQ(a->Search(QStringLiteral("%"), QString(), false).RecordCount(), 1);
}

// Checks that deleting a record removes its own links and log it once, while another record linked
// to the same document keeps its link.
template <class M>
void Reference::deletesTakeTheLinks() {
  app<M>();
  const auto kept = saved<M>(QStringLiteral("K"), QStringLiteral("Kept"));
  const auto gone = saved<M>(QStringLiteral("G"), QStringLiteral("Gone"));
  // Document 11 is linked to both records and 12 only to gone. Three links go in, and after the
  // delete one is left, which must be that of kept.
  for (const auto& [document, record] : {std::pair{11, gone->SeqNumber()}, {12, gone->SeqNumber()}, {11, kept->SeqNumber()}})
    servertest::link(cs(), latin(M::link), {{"Document", document}, {M::linkColumn, record}});
  typename M::List list(session());
  EXPECT_NO_THROW(list.add(QStringLiteral("U"), QStringLiteral("Unsaved"))->Delete());  // nothing stored: no call
  // Counted after the unsaved object's Delete, so the difference of one belongs to gone alone.
  const std::int32_t logged = servertest::logRows(cs(), 2);
  gone->Delete();
  EXPECT_EQ(rows<M>(), 1);
  EXPECT_EQ(servertest::count(cs(), latin(M::link)), 1);
  EXPECT_EQ(servertest::count(cs(), latin(M::link), latin(M::linkColumn) + QStringLiteral(" = ?"), {kept->SeqNumber()}), 1);
  EXPECT_EQ(gone->Name(), QStringLiteral("Gone"));  // the object keeps its values
  EXPECT_EQ(servertest::logRows(cs(), 2), logged + 1);
}

// Uses the folder classes only through ProgID and member names, as a caller without their headers
// does. The order matters: New must be saved before a child can name it as parent, and the child
// must still exist when the delete of New is tried.
template <class M>
void Reference::foldersByName() {
  app<M>();
  auto root = com::create(latin(M::component) + QStringLiteral(".Folder"), session());
  QObject* top = com::toObject(com::get(root.get(), u"Folders"));
  QObject* made = com::toObject(com::call(top, u"Add", {QStringLiteral("New")}));
  com::call(made, u"Save");
  // New is already stored when this Add runs, which is why the second name has to give way. The
  // folder again is never saved, so it adds no row.
  QObject* again = com::toObject(com::call(top, u"Add", {QStringLiteral("new")}));
  EXPECT_EQ(com::textOf(com::get(again, u"Name")), QStringLiteral("new(2)"));  // named apart without regard to case
  const std::int32_t parent = com::longOf(com::get(made, u"SeqNumber"));
  EXPECT_EQ(com::longOf(com::get(made, u"ObjectId")), M::folderObjectId);
  EXPECT_EQ(com::longOf(com::get(made, u"Image")), 1);
  EXPECT_EQ(com::textOf(com::get(made, u"ToString")), QStringLiteral("New"));
  EXPECT_EQ(com::textOf(com::get(made, u"CreatedBy")), QStringLiteral("tu: Test User"));

  QObject* below = com::toObject(com::get(made, u"Folders"));
  QObject* child = com::toObject(com::call(below, u"Add", {QStringLiteral("Child")}));
  com::call(child, u"Save");
  // Folders of a saved folder hands its own number to what it adds, so the caller does not set the
  // parent.
  EXPECT_EQ(com::longOf(com::get(child, u"Folder")), parent);
  // A folder name longer than its column, and a parent that is not there, are refused first.
  QObject* tooLong = com::toObject(com::call(below, u"Add", {QString(101, QLatin1Char('n'))}));
  EXPECT_EQ(servertest::codeOf([&] { com::call(tooLong, u"Save"); }), 1002);
  QObject* orphan = com::toObject(com::call(below, u"Add", {QStringLiteral("Orphan")}));
  // Add had filled in the number of made; this replaces it with one that no folder has.
  com::put(orphan, u"Folder", parent + 1000);
  EXPECT_EQ(servertest::codeOf([&] { com::call(orphan, u"Save"); }), 1002);
  // The two rows are New and Child: new(2) was never saved, and the long name and the orphan were
  // refused.
  EXPECT_EQ(servertest::count(cs(), latin(M::folderTable)), 2);

  const ado::Recordset listed = com::call(top, u"View").template value<ado::Recordset>();
  // The view lists one level only, so Child, which lies under New, is not in it.
  ASSERT_EQ(listed.RecordCount(), 1);
  // Find looks among the folders held since View; FindFolder reaches a stored folder at any depth,
  // which is how Child is found from the top.
  QObject* held = com::toObject(com::call(top, u"Find", {parent}));
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(com::textOf(com::get(held, u"Name")), QStringLiteral("New"));
  QObject* far = com::toObject(com::call(top, u"FindFolder", {com::get(child, u"SeqNumber")}));
  ASSERT_NE(far, nullptr);
  EXPECT_EQ(com::textOf(com::get(far, u"Name")), QStringLiteral("Child"));
  EXPECT_EQ(com::toObject(com::call(top, u"FindFolder", {parent + 1000})), nullptr);

  // A folder with a child is refused in the plain form; without one it goes with its records.
  try {
    com::call(held, u"Delete");
    ADD_FAILURE() << "a folder with a child was deleted";
  } catch (const com::Error& e) {
    // The number is compared without vbObjectError, which the refused saves of records do carry
    // when caught.
    EXPECT_EQ(e.number(), 1007);
    EXPECT_EQ(e.description(), QStringLiteral("Since the Folder contains subfolders it cannot be deleted"));
  }
  const std::int32_t childNumber = com::longOf(com::get(child, u"SeqNumber"));
  const auto inside = saved<M>(QStringLiteral("I"), QStringLiteral("Inside"), childNumber);
  servertest::link(cs(), latin(M::link), {{"Document", 11}, {M::linkColumn, inside->SeqNumber()}});
  // Inside is the only record and has the only link, so deleting Child must leave no records, no
  // links and one folder, New.
  com::call(far, u"Delete");
  EXPECT_EQ(servertest::count(cs(), latin(M::folderTable)), 1);
  EXPECT_EQ(rows<M>(), 0);
  EXPECT_EQ(servertest::count(cs(), latin(M::link)), 0);
}

// Works in two parts. The first walks by name from the entry object and a root folder to a stored
// record; the second takes the objects made on the way and asks each for a list of member names.
// The first part therefore has to leave its objects alive until the end.
template <class M>
void Reference::everyMemberByName() {
  const QString prefix = latin(M::component) + QLatin1Char('.');
  auto a = com::create(prefix + QStringLiteral("Application"), session());
  com::put(a.get(), u"CurrentView", 1);
  com::put(a.get(), u"LanguageId", 5000);
  com::put(a.get(), u"LogOperations", true);
  QObject* views = com::toObject(com::get(a.get(), u"Views"));
  // Item takes the position as an argument of the property read. Position 1 is the view stored by
  // SetUp, so its query must be the module's own.
  EXPECT_EQ(com::textOf(com::get(com::toObject(com::get(views, u"Item", {1})), u"ObjectSQL")), latin(M::query));
  EXPECT_EQ(com::longOf(com::get(a.get(), u"ProgramFolder")), M::module);

  // The program's road to a list: the folder, its objects, View with the entry object, Add, Save.
  auto root = com::create(prefix + QStringLiteral("Folder"), session());
  QObject* objects = com::toObject(com::get(root.get(), u"Objects"));
  QObject* added = com::toObject(com::call(objects, u"Add", {QStringLiteral("W1"), QStringLiteral("Word")}));
  com::call(added, u"Save");
  com::call(objects, u"View", {com::fromObject(a.get())});
  // The one object held comes from View, which reads back the row that Save wrote.
  ASSERT_EQ(com::longOf(com::get(objects, u"Count")), 1);
  QObject* item = com::toObject(com::call(objects, u"Item", {1}));
  EXPECT_EQ(com::textOf(com::get(item, u"ToString")), QStringLiteral("W1 - Word"));
  EXPECT_EQ(com::call(objects, u"NewEnum").toList().size(), 1);
  QObject* stored = com::toObject(com::call(objects, u"FindObject", {com::get(item, u"SeqNumber")}));
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(com::textOf(com::get(stored, u"CurrentUserName")), QStringLiteral("Test User"));
  // The top folder's own records, without its subfolders.
  const auto hits = com::call(objects, u"Search", {com::fromObject(a.get()), QStringLiteral("wor"), QString(), false});
  // The text wor matches Word without regard to case. The list's Search gives an optional
  // recordset, unlike Search of the entry object, so the value has to be taken out of the variant
  // as exactly that type.
  EXPECT_EQ(hits.template value<std::optional<ado::Recordset>>()->RecordCount(), 1);

  // Viewer set on one object is the component's, in this session only.
  com::put(item, u"Viewer", true);
  EXPECT_TRUE(com::toBool(com::get(a.get(), u"Viewer")));
  com::Session other;
  // The second session has the same logon values, so only its being a separate session can explain
  // a Viewer of false.
  other.setAll(logon());
  EXPECT_FALSE(com::toBool(com::get(com::create(prefix + QStringLiteral("Application"), other).get(), u"Viewer")));

  // progClass only labels a failure; the objects are the ones made above. M::own adds the one
  // entity member in which the modules differ.
  const struct {
    const char* progClass;
    QObject* object;
    std::vector<const char*> members;
  } classes[] = {
      {"Application", a.get(),
       {"ConnectionString", "AppConnectionString", "DatabasesConnectionString", "ApplicationsConnectionString",
        "DocumentPath", "CurrentUser", "CurrentUserId", "CurrentUserName", "LanguageId", "LogOperations", "SQLServer",
        "Viewer", "Views", "CurrentView", "ProgramFolder", "Version", "Quit", "Search"}},
      {"entity", item,
       {"CurrentUserId", "CurrentUserName", "Viewer", "LanguageId", "Enabled", "LogOperations", "ToString",
        "Relationships", "ObjectId", "SeqNumber", "Folder", "Id", "Name", "Modified", "Created", "ModifiedBy",
        "CreatedBy", "Description", "Save", "TOVProperties", "Delete", "GetRecordset", "ConnectionString", "Image",
        M::own}},
      {"collection", objects,
       {"FindObject", "Search", "Folder", "Add", "Item", "Find", "Count", "Remove", "NewEnum", "View", "Refresh",
        "Clear"}},
      {"Folder", root.get(),
       {"ProgramFolder", "CurrentUserId", "CurrentUserName", "Viewer", "LanguageId", "ObjectId", "LogOperations",
        "ToString", "TOVProperties", "Save", "SeqNumber", "Name", "Folder", "Modified", "Created", "ModifiedBy",
        "CreatedBy", "Description", "Image", "Delete", "ConnectionString", "Objects", "Folders"}},
      {"Folders", com::toObject(com::get(root.get(), u"Folders")),
       {"View", "Refresh", "Find", "FindFolder", "Add", "GetNewFolderName", "Item", "Count", "Remove", "NewEnum",
        "Clear", "Folder"}}};
  for (const auto& c : classes) {
    SCOPED_TRACE(c.progClass);
    for (const char* member : c.members) EXPECT_TRUE(com::has(c.object, latin(member))) << member;
  }
  // The counterpart of M::own in the table: a requirement has no AppConnectionString, and a word
  // has no Requirement.
  EXPECT_FALSE(com::has(item, latin(M::other)));
  // Each class by its ProgID, of this component.
  for (const char* name : {"Application", "Folder", "Folders"})
    EXPECT_EQ(com::componentOf(com::create(prefix + latin(name), session()).get()), latin(M::component));
  // Dropping the first three characters of the table name gives the class: TOVWordlist becomes
  // Wordlist, and with an s added the collection Wordlists.
  EXPECT_NE(com::create(prefix + latin(M::table).mid(3), session()), nullptr);
  EXPECT_NE(com::create(prefix + latin(M::table).mid(3) + QLatin1Char('s'), session()), nullptr);
}

// Runs a check for both modules inside one test, so they share a database and its log; the checks
// therefore count rows of their own tables and only differences in the log. The braces end each
// trace before the next begins. A failed ASSERT leaves only the check it is in, so the second
// module still runs.
#define BOTH_MODULES(check)          \
  {                                  \
    SCOPED_TRACE("word lists");      \
    check<Words>();                  \
  }                                  \
  {                                  \
    SCOPED_TRACE("requirements");    \
    check<Requirements>();           \
  }

// A TEST_P body cannot be a template, so each check is a template method of the fixture and the
// test merely names it.
TEST_P(Reference, AddSaveAndFindObjectUnderTheSessionsUser) { BOTH_MODULES(addSaveAndFind) }
TEST_P(Reference, RefusedSavesWriteNothing) { BOTH_MODULES(refusalsWriteNothing) }
TEST_P(Reference, ViewsBuildTheFoldersObjectsAndRelationsComeAnew) { BOTH_MODULES(viewsAndRelations) }
TEST_P(Reference, SearchesTakeTheTextLiterallyWithoutRegardToCase) { BOTH_MODULES(searchesTakeTheTextLiterally) }
TEST_P(Reference, DeletesTakeTheDocumentsLinks) { BOTH_MODULES(deletesTakeTheLinks) }
TEST_P(Reference, FoldersByName) { BOTH_MODULES(foldersByName) }
TEST_P(Reference, EveryMemberByProgIdAndName) { BOTH_MODULES(everyMemberByName) }

// The TEST_P cases above run only through an instantiation, which supplies the engines as their
// parameter.
SORVANI_INSTANTIATE_ENGINES(Reference);

}  // namespace
