// Document and registration folders: save with its checks and the registration settings, the
// refused cycle, delete with its refusals and the rows it takes along, and clearing read marks.
#include <gtest/gtest.h>

#include "docfixture.h"
#include "platform/ado/recordset.h"
#include "server/TOVSDocument/folder.h"
#include "server/TOVSDocument/folders.h"

namespace doctest {
namespace {

// Runs the folder classes against a real database: a test fills a client object's bag or loads it
// from a row, calls Save or Delete, and then reads the table and the log directly to see what was
// stored. Refusals are compared by error number through errorOf(). An object remembers the row as
// it was when loaded, so the tests on lost updates depend on changing the table only after the
// object has been made.
class FolderTest : public DocTest {
 protected:
  // Saves as one fixed user, whose two names reach the row joined as "ann: Ann Berg".
  void save(fake::Folder& f) { TOVSDocument::Folder().Save(&f, 7, QStringLiteral("ann"), QStringLiteral("Ann Berg")); }
  // A column name cannot be a bound parameter, so it is put into the SQL text; the folder number
  // is bound.
  QVariant at(int folder, const char* column) const {
    return value(QStringLiteral("SELECT %1 FROM TOVDocumentFolder WHERE SeqNumber = ?").arg(QLatin1String(column)), {folder});
  }
};

// One object is saved twice, first as an insert and then as an update, followed by two saves that
// must fail: one on a row changed by someone else, one on a row that is gone.
TEST_P(FolderTest, SaveInsertsAndUpdatesWithTheOptimisticCheck) {
  fake::Folder f(cs());
  f.setBagValue(QStringLiteral("Name"), QStringLiteral("Procedures"));
  f.setBagValue(QStringLiteral("Folder"), root_);
  f.setBagValue(QStringLiteral("FolderType"), 0);
  save(f);
  // The object was made without a number, so this one was given to it by the insert.
  const int seq = f.seqNumber().toInt();
  ASSERT_GT(seq, 0);
  EXPECT_EQ(at(seq, "Name").toString(), QStringLiteral("Procedures"));
  EXPECT_EQ(at(seq, "CreatedBy").toString(), QStringLiteral("ann: Ann Berg"));
  // Save must hand the stored times back to the object. The second save below goes through the
  // same object, and a time that differs from the row's would be refused as another user's change.
  EXPECT_EQ(f.created().toDateTime(), at(seq, "Created").toDateTime());
  EXPECT_EQ(f.modified().toDateTime(), at(seq, "Modified").toDateTime());
  EXPECT_EQ(f.bagValue(QStringLiteral("CreatedBy")).toString(), QStringLiteral("ann: Ann Berg"));
  EXPECT_EQ(logCount(0), 1);

  f.setBagValue(QStringLiteral("Name"), QStringLiteral("Procedures 2"));
  save(f);
  EXPECT_EQ(at(seq, "Name").toString(), QStringLiteral("Procedures 2"));
  EXPECT_EQ(logCount(1), 1);

  fake::Folder changed(cs(), seq);
  // The row is changed after the object was loaded. Done the other way round, the object would
  // read the new time and the save would succeed.
  exec(QStringLiteral("UPDATE TOVDocumentFolder SET Modified = ? WHERE SeqNumber = ?"), {QDateTime(QDate(2022, 1, 1), QTime(1, 0)), seq});
  changed.setBagValue(QStringLiteral("Name"), QStringLiteral("Lost"));
  EXPECT_EQ(errorOf([&] { save(changed); }), objectError(1006));
  fake::Folder gone(cs(), seq);
  exec(QStringLiteral("DELETE FROM TOVDocumentFolder WHERE SeqNumber = ?"), {seq});
  // A deleted row has its own number, 1005, and is not reported as the 1006 of a changed row.
  EXPECT_EQ(errorOf([&] { save(gone); }), objectError(1005));
  EXPECT_EQ(count(QStringLiteral("TOVDocumentFolder"), QStringLiteral("Name = 'Lost'")), 0);
}

TEST_P(FolderTest, ARegistrationFolderStoresItsSwitchesFromTheFirstSave) {
  fake::Folder f(cs());
  f.setBagValue(QStringLiteral("Name"), QStringLiteral("Forms"));
  f.setBagValue(QStringLiteral("Folder"), root_);
  f.setBagValue(QStringLiteral("FolderType"), 1);
  // ShowInViewer alone is false, so a save that ignored the bag and left the column's default
  // would be noticed.
  for (const char* n : {"Enabled", "ShowInViewer", "AllowGrouping", "AllowReorder", "AltColor"})
    f.setBagValue(QLatin1String(n), n == QLatin1String("ShowInViewer") ? false : true);
  save(f);
  const int seq = f.seqNumber().toInt();
  EXPECT_TRUE(at(seq, "Enabled").toBool());
  EXPECT_FALSE(at(seq, "ShowInViewer").toBool());  // not the column's default
  EXPECT_TRUE(at(seq, "AllowGrouping").toBool());
  EXPECT_TRUE(at(seq, "AllowReorder").toBool());
  EXPECT_TRUE(at(seq, "AltColor").toBool());
  EXPECT_TRUE(f.bagValue(QStringLiteral("AllowGrouping")).toBool());  // the stored value, back in the bag
  EXPECT_FALSE(f.bagValue(QStringLiteral("ShowInViewer")).toBool());

  // Saved again: the object's settings are stored.
  for (const char* n : {"Enabled", "AllowReorder", "AltColor"}) f.setBagValue(QLatin1String(n), false);
  // The switches checked below are now the reverse of the first save, so a value merely left over
  // from the insert cannot pass.
  f.setBagValue(QStringLiteral("ShowInViewer"), true);
  save(f);
  EXPECT_FALSE(at(seq, "Enabled").toBool());
  EXPECT_TRUE(at(seq, "ShowInViewer").toBool());
  EXPECT_FALSE(at(seq, "AllowReorder").toBool());
  EXPECT_FALSE(at(seq, "AltColor").toBool());
}

// The folders form a chain, A holding B and B holding C, so a cycle can be tried at more than one
// depth.
TEST_P(FolderTest, AFolderCannotMoveBelowItselfNorUnderAMissingFolder) {
  const int a = addFolder(QStringLiteral("A"), root_);
  const int b = addFolder(QStringLiteral("B"), a);
  const int c = addFolder(QStringLiteral("C"), b);
  // Folder A is moved into itself, into C two levels below it, and into a number with no row. C
  // shows that the check follows the chain of parents and does not stop at direct children.
  for (const int parent : {a, c, 9999}) {
    fake::Folder f(cs(), a);
    f.setBagValue(QStringLiteral("Folder"), parent);
    EXPECT_EQ(errorOf([&] { save(f); }), objectError(1002)) << parent;
  }
  // None of the three refused saves reached the row.
  EXPECT_EQ(at(a, "Folder").toInt(), root_);
  // C may move up to the root, since the root does not lie below C; a move as such is not refused.
  fake::Folder f(cs(), c);
  f.setBagValue(QStringLiteral("Folder"), root_);
  EXPECT_NO_THROW(save(f));
}

// Folder A starts with both a subfolder and a document, and the obstacles are removed one at a
// time to show which refusal comes first.
TEST_P(FolderTest, DeleteRefusesFoldersInUseAndTakesReferencesAndRights) {
  const int a = addFolder(QStringLiteral("A"), root_);
  const int sub = addFolder(QStringLiteral("Sub"), a);
  addRow(Row().folder(a));
  fake::Folder f(cs(), a);
  // With both obstacles present the subfolder is the one reported, as 1007; the document gives
  // 1009 only once the subfolder is gone.
  EXPECT_EQ(errorOf([&] { TOVSDocument::Folder().Delete(&f, cs()); }), objectError(1007));
  exec(QStringLiteral("DELETE FROM TOVDocumentFolder WHERE SeqNumber = ?"), {sub});
  EXPECT_EQ(errorOf([&] { TOVSDocument::Folder().Delete(&f, cs()); }), objectError(1009));
  exec(QStringLiteral("DELETE FROM TOVDocument"));

  // The reference points to the folder through FolderTo. It does not block the delete but is
  // removed with it.
  fake::insert(cs(), QStringLiteral("TOVDocumentReference"), {QStringLiteral("DocumentFrom"), QStringLiteral("DocumentTo"), QStringLiteral("FolderTo")}, {1, 2, a});
  // Five rights on the folder are added here and one module right with the same ObjectNo below,
  // six in all. The delete takes those of modules 17, 19, 20 and 21, which leaves two.
  for (const int module : {17, 19, 20, 21, 40})
    fake::insert(cs(), QStringLiteral("TOVUserRights"), {QStringLiteral("Folder"), QStringLiteral("FolderOrNot"), QStringLiteral("ObjectNo"), QStringLiteral("ModuleNo")},
                 {1, 1, a, module});
  fake::insert(cs(), QStringLiteral("TOVUserRights"), {QStringLiteral("Folder"), QStringLiteral("FolderOrNot"), QStringLiteral("ObjectNo"), QStringLiteral("ModuleNo")},
               {2, 0, a, 17});  // a module right, not the folder's
  // The refused calls left the object usable, so the same one now deletes the folder.
  TOVSDocument::Folder().Delete(&f, cs());
  EXPECT_EQ(count(QStringLiteral("TOVDocumentFolder"), QStringLiteral("SeqNumber = ?"), {a}), 0);
  EXPECT_EQ(count(QStringLiteral("TOVDocumentReference")), 0);
  EXPECT_EQ(count(QStringLiteral("TOVUserRights"), QStringLiteral("ObjectNo = ?"), {a}), 2);  // module 40 and the module right stay
  EXPECT_EQ(logCount(2), 1);
  EXPECT_EQ(errorOf([&] { TOVSDocument::Folder().Delete(&f, cs()); }), objectError(1005));  // gone already
}

TEST_P(FolderTest, ClearReadStatusAndTheReaders) {
  // Two users have read the same document; clearing must remove the marks of both, not only those
  // of the user who asks.
  for (const int u : {5, 6}) fake::insert(cs(), QStringLiteral("TOVDocumentUser"), {QStringLiteral("Document"), QStringLiteral("TOVUser")}, {1, u});
  fake::Object valid;
  valid.logIn(cs()).with("ObjectId", 50).with("ToString", QStringLiteral("ann - Ann Berg"));
  TOVSDocument::Folder().ClearReadStatus(&valid);
  EXPECT_EQ(count(QStringLiteral("TOVDocumentUser")), 0);
  EXPECT_EQ(logCount(26), 1);

  TOVSDocument::Folder folder;
  // The flag chooses between two folders that the test database already holds: false gives the
  // root, true the registration folder.
  EXPECT_EQ(folder.GetRegistrationFolder(cs(), false), root_);
  const int registrations = folder.GetRegistrationFolder(cs(), true);
  EXPECT_NE(registrations, 0);
  EXPECT_NE(registrations, root_);
  exec(QStringLiteral("DELETE FROM TOVDocumentFolder WHERE SeqNumber = ?"), {registrations});
  // Without a registration folder the answer is 0 and no error, so a caller has to test for 0.
  EXPECT_EQ(folder.GetRegistrationFolder(cs(), true), 0);
  const int top = addFolder(QStringLiteral("Top"), root_);
  // The folder beta is added before Alpha, yet Alpha has to come first below, so the view does not
  // simply return rows in the order they were added.
  addFolder(QStringLiteral("beta"), top);
  addFolder(QStringLiteral("Alpha"), top, 1);
  ado::Recordset subs = TOVSDocument::Folders().View(top, cs());
  ASSERT_EQ(subs.RecordCount(), 2);
  EXPECT_EQ(subs.value(QStringLiteral("Name")).toString(), QStringLiteral("Alpha"));
  // An unknown parent gives an empty recordset, not an error.
  EXPECT_TRUE(TOVSDocument::Folders().View(9999, cs()).Eof());
  EXPECT_EQ(TOVSDocument::Folders().FindFolder(top, cs()).value(QStringLiteral("Name")).toString(), QStringLiteral("Top"));
  // Number 0 matches no row, which gives an empty recordset that can still take a new one. AddNew
  // with lists of fields and values stores the row at once, so no Update follows.
  ado::Recordset add = folder.GetRecordset(0, cs(), false);
  EXPECT_TRUE(add.Eof());
  add.AddNew({QStringLiteral("Name"), QStringLiteral("Folder")}, {QStringLiteral("Added"), root_});
  EXPECT_EQ(count(QStringLiteral("TOVDocumentFolder"), QStringLiteral("Name = 'Added'")), 1);
}

// Tests written with TEST_P run only when instantiated; this runs each of them once per engine.
SORVANI_INSTANTIATE_ENGINES(FolderTest);

}  // namespace
}  // namespace doctest
