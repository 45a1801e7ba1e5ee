// The document row and its save: the save pattern's cases, the copy rule, the stamps, the folder
// move of all rows of a document, refused input, and the file kept in the row.
#include <gtest/gtest.h>

#include <QThread>
#include <QTime>
#include <functional>

#include "docfixture.h"
#include "platform/ado/recordset.h"
#include "server/TOVSDocument/document.h"

namespace doctest {
namespace {

// The case functions below reach cs(), root_ and other members through a SaveTest reference, so
// the base class has to keep them public.
class SaveTest : public DocTest {};

// Each case starts from one stored row, D1, and an empty log. Its prepare function sets up the
// conflict, then one save runs and the error, the row count and the log are compared.
TEST_P(SaveTest, SavePatternCases) {
  struct Case {
    const char* name;
    // Prepares the database and the object; returns the object to save.
    std::function<std::unique_ptr<fake::Document>(SaveTest&)> prepare;
    // 0 stands for a save that succeeds.
    std::int32_t error;
    // The count includes the stored D1, so a successful new document gives 2 and a refused one
    // leaves 1.
    int rowsAfter;
    int logged;  // the operation logged, -1 none
  };
  const Case cases[] = {
      {"new", [](SaveTest& t) {
         auto o = std::make_unique<fake::Document>(t.cs(), t.docs());
         o->setBagValue(QStringLiteral("Id"), QStringLiteral("D9"));
         o->setBagValue(QStringLiteral("Name"), QStringLiteral("New"));
         o->setBagValue(QStringLiteral("Folder"), t.root_);
         return o;
       }, 0, 2, 0},
      {"changed", [](SaveTest& t) {
         // The function is not told the number of the stored row, but that row is the only one, so
         // the lowest number finds it.
         auto o = std::make_unique<fake::Document>(t.cs(), t.docs(), t.value(QStringLiteral("SELECT MIN(SeqNumber) FROM TOVDocument")).toInt());
         o->setBagValue(QStringLiteral("Name"), QStringLiteral("Renamed"));
         return o;
       }, 0, 1, 1},
      {"deleted by another", [](SaveTest& t) {
         // The object has to be loaded before the row is deleted; the save then finds its row gone
         // and must not insert it again.
         auto o = std::make_unique<fake::Document>(t.cs(), t.docs(), t.value(QStringLiteral("SELECT MIN(SeqNumber) FROM TOVDocument")).toInt());
         t.exec(QStringLiteral("DELETE FROM TOVDocument"));
         o->setBagValue(QStringLiteral("Name"), QStringLiteral("Renamed"));
         return o;
       }, objectError(1005), 0, -1},
      {"changed by another", [](SaveTest& t) {
         // Loaded first, the object keeps the old stamp while the row gets a new one, and this
         // difference is what the save refuses.
         auto o = std::make_unique<fake::Document>(t.cs(), t.docs(), t.value(QStringLiteral("SELECT MIN(SeqNumber) FROM TOVDocument")).toInt());
         t.exec(QStringLiteral("UPDATE TOVDocument SET Modified = ?"), {QDateTime(QDate(2021, 5, 5), QTime(9, 0))});
         o->setBagValue(QStringLiteral("Name"), QStringLiteral("Renamed"));
         return o;
       }, objectError(1006), 1, -1},
      {"stored Modified is Null", [](SaveTest& t) {
         t.exec(QStringLiteral("UPDATE TOVDocument SET Modified = NULL"));
         auto o = std::make_unique<fake::Document>(t.cs(), t.docs(), t.value(QStringLiteral("SELECT MIN(SeqNumber) FROM TOVDocument")).toInt());
         // The object's stamp is set to a value that cannot match. The save still passes, because
         // a Null stamp in the row leaves nothing to compare with.
         o->setModified(QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
         o->setBagValue(QStringLiteral("Name"), QStringLiteral("Renamed"));
         return o;
       }, 0, 1, 1},
      {"duplicate Id in the folder", [](SaveTest& t) {
         auto o = std::make_unique<fake::Document>(t.cs(), t.docs());
         o->setBagValue(QStringLiteral("Id"), QStringLiteral("d1"));  // the stored D1, in another letter case
         o->setBagValue(QStringLiteral("Folder"), t.root_);
         return o;
       }, objectError(1003), 1, -1},
      {"same Id in another folder", [](SaveTest& t) {
         // An Id has to be unique within its folder only, so the second D1 is accepted and makes
         // two rows.
         auto o = std::make_unique<fake::Document>(t.cs(), t.docs());
         o->setBagValue(QStringLiteral("Id"), QStringLiteral("D1"));
         o->setBagValue(QStringLiteral("Folder"), t.addFolder(QStringLiteral("Other"), t.root_));
         return o;
       }, 0, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Rows and log entries of the previous case would falsify the counts, and a leftover D1 would
    // make the next insert a duplicate.
    exec(QStringLiteral("DELETE FROM TOVDocument"));
    exec(QStringLiteral("DELETE FROM TOVLog"));
    const int stored = addRow(Row().id(QStringLiteral("D1")).stage(4));
    auto o = c.prepare(*this);
    // The name is read after prepare has run, so a change made there by the other writer is not
    // blamed on the save.
    const QString nameBefore = value(QStringLiteral("SELECT Name FROM TOVDocument WHERE SeqNumber = ?"), {stored}).toString();
    EXPECT_EQ(errorOf([&] { TOVSDocument::Document().Save(o.get(), 7, QStringLiteral("ann"), QStringLiteral("Ann Berg")); }),
              c.error);
    EXPECT_EQ(count(QStringLiteral("TOVDocument")), c.rowsAfter);
    // The whole log is counted as well as the expected operation, so an extra entry under another
    // code is caught.
    EXPECT_EQ(count(QStringLiteral("TOVLog")), c.logged < 0 ? 0 : 1);
    if (c.logged >= 0) {
      EXPECT_EQ(logCount(c.logged), 1);
    }
    // The row count keeps out the case in which the row was deleted, where there is no name left
    // to compare.
    if (c.error != 0 && c.rowsAfter == 1) {  // refused: the stored row is as it was
      EXPECT_EQ(value(QStringLiteral("SELECT Name FROM TOVDocument WHERE SeqNumber = ?"), {stored}).toString(), nameBefore);
    }
  }
}

// Stamps are whole seconds: a save made in the second in which another writer loaded the row
// still changes the stamp, so that writer's stale copy is refused; each save's stamp is later
// than the one it replaces, and the saver's copy carries the stamp stored.
TEST_P(SaveTest, ASaveInTheSecondOfAnotherWritersLoadMakesThatCopyStale) {
  const int row = addRow(Row().id(QStringLiteral("D1")));
  // Start early in a second, so that the loads and the first save share it.
  while (QTime::currentTime().msec() > 300) QThread::msleep(10);
  const QDateTime stored = com::now();
  exec(QStringLiteral("UPDATE TOVDocument SET Modified = ? WHERE SeqNumber = ?"), {stored, row});
  // Both copies are loaded before either is saved, so they start with the same stamp.
  fake::Document mine(cs(), docs(), row), theirs(cs(), docs(), row);
  mine.setBagValue(QStringLiteral("Name"), QStringLiteral("Mine"));
  TOVSDocument::Document().Save(&mine, 7, QStringLiteral("ann"), QStringLiteral("Ann Berg"));
  const QDateTime first = value(QStringLiteral("SELECT Modified FROM TOVDocument WHERE SeqNumber = ?"), {row}).toDateTime();
  // The current time alone is not enough here. With 12:00:05 stored, a save in that same second
  // has to store 12:00:06 or later, or the other copy would still look current.
  EXPECT_GT(first, stored);
  EXPECT_EQ(mine.modified().toDateTime(), first);
  // This copy still holds the stamp from its load, so its save is refused with 1006 and the name
  // written first stays.
  theirs.setBagValue(QStringLiteral("Name"), QStringLiteral("Theirs"));
  EXPECT_EQ(errorOf([&] { TOVSDocument::Document().Save(&theirs, 8, QStringLiteral("bo"), QStringLiteral("Bo")); }),
            objectError(1006));
  EXPECT_EQ(value(QStringLiteral("SELECT Name FROM TOVDocument WHERE SeqNumber = ?"), {row}).toString(), QStringLiteral("Mine"));
  // The saver's own copy saves again at once, and the stamp moves on.
  mine.setBagValue(QStringLiteral("Name"), QStringLiteral("Mine again"));
  TOVSDocument::Document().Save(&mine, 7, QStringLiteral("ann"), QStringLiteral("Ann Berg"));
  // The second save follows at once, possibly while the clock is still behind the stored stamp,
  // and the new stamp must be later all the same.
  EXPECT_GT(value(QStringLiteral("SELECT Modified FROM TOVDocument WHERE SeqNumber = ?"), {row}).toDateTime(), first);
}

TEST_P(SaveTest, ANewDocumentIsItsOwnParentAndCarriesItsStamps) {
  fake::Document o(cs(), docs());
  // The apostrophe shows that the Id is handled as a value and not as SQL text, both in the save
  // and in FindDocument below.
  o.setBagValue(QStringLiteral("Id"), QStringLiteral("O'Brien"));
  o.setBagValue(QStringLiteral("Name"), QStringLiteral("Plan"));
  o.setBagValue(QStringLiteral("Folder"), root_);
  TOVSDocument::Document().Save(&o, 7, QStringLiteral("ann"), QStringLiteral("Ann Berg"));

  const int seq = o.seqNumber().toInt();
  ASSERT_GT(seq, 0);
  // The number exists only once the row is inserted. The save has to write it to Parent in the row
  // and also back to the object.
  EXPECT_EQ(o.parent().toInt(), seq);
  ado::Recordset rs;
  rs.Open(QStringLiteral("SELECT * FROM TOVDocument WHERE SeqNumber = ?"), cs(), -1, -1, {seq});
  EXPECT_EQ(rs.value(QStringLiteral("Parent")).toInt(), seq);
  EXPECT_EQ(rs.value(QStringLiteral("Id")).toString(), QStringLiteral("O'Brien"));
  EXPECT_EQ(rs.value(QStringLiteral("Master")).toInt(), -1);  // what the client starts a new bag with
  const QDateTime modified = rs.value(QStringLiteral("Modified")).toDateTime();
  // Created and Modified have to be equal on a new row, so the save must use one time for both and
  // not read the clock twice.
  EXPECT_EQ(rs.value(QStringLiteral("Created")).toDateTime(), modified);
  EXPECT_EQ(rs.value(QStringLiteral("CreatedBy")).toString(), QStringLiteral("ann: Ann Berg"));
  EXPECT_EQ(rs.value(QStringLiteral("ModifiedBy")).toString(), QStringLiteral("ann: Ann Berg"));
  EXPECT_EQ(o.modified().toDateTime(), modified);
  EXPECT_EQ(o.created().toDateTime(), modified);
  EXPECT_EQ(o.createdBy().toString(), QStringLiteral("ann: Ann Berg"));
  EXPECT_TRUE(TOVSDocument::Document().FindDocument(QStringLiteral("O'Brien"), root_, cs()));

  // Saved again from the same object: the optimistic check passes with the stamps written back.
  o.setBagValue(QStringLiteral("Name"), QStringLiteral("Plan 2"));
  // Had the first save not given its stamp back to the object, this one would be refused as
  // changed by another.
  EXPECT_NO_THROW(TOVSDocument::Document().Save(&o, 7, QStringLiteral("ann"), QStringLiteral("Ann Berg")));
  EXPECT_EQ(logCount(0), 1);
  EXPECT_EQ(logCount(1), 1);
}

TEST_P(SaveTest, TheCopyRuleWritesNeitherReadOnlyNorDisplayOnlyItems) {
  const int seq = addRow(Row());
  // The bag is put together by hand here, because the test needs items that are display only or
  // read-only next to an ordinary one.
  fake::Object o;
  // The stamp is read from the row, so the check for changes by another writer passes and the copy
  // rule is what gets tested.
  o.logIn(cs()).with("SeqNumber", seq).with("Folder", root_).with("Id", QStringLiteral("D1"))
      .with("ObjectId", 16).with("ToString", QStringLiteral("D1"))
      .with("Modified", value(QStringLiteral("SELECT Modified FROM TOVDocument WHERE SeqNumber = ?"), {seq}));
  auto& bag = o.bag();
  bag.add(QStringLiteral("Name"), QStringLiteral("Plan"), 202).setValue(QStringLiteral("Copied"));
  bag.add(QStringLiteral("Description"), QStringLiteral("shown"), 203, true);          // display only
  bag.add(QStringLiteral("CreatedBy"), QStringLiteral("zed: Zed"), 202).setValue(QStringLiteral("x"));  // read-only
  bag.add(QStringLiteral("ModifiedBy"), {}, 202);
  bag.add(QStringLiteral("Modified"), {}, 7);
  bag.add(QStringLiteral("ChangesText"), com::Null(), 203);                             // a Null text writes ""
  TOVSDocument::Document().Save(&o, 0, QStringLiteral("ann"), QStringLiteral("Ann"));
  ado::Recordset rs;
  rs.Open(QStringLiteral("SELECT * FROM TOVDocument WHERE SeqNumber = ?"), cs(), -1, -1, {seq});
  EXPECT_EQ(rs.value(QStringLiteral("Name")).toString(), QStringLiteral("Copied"));
  EXPECT_TRUE(com::isNull(rs.value(QStringLiteral("Description"))));
  // CreatedBy was given a value in the bag, yet the column stays Null: the read-only rule wins
  // over a changed value.
  EXPECT_TRUE(com::isNull(rs.value(QStringLiteral("CreatedBy"))));
  EXPECT_EQ(rs.value(QStringLiteral("ChangesText")).toString(), QString());
  // A null QString equals an empty one, so the line above cannot tell an empty text from Null;
  // this one can.
  EXPECT_FALSE(com::isNull(rs.value(QStringLiteral("ChangesText"))));
}

TEST_P(SaveTest, MovingOneRowMovesEveryRowOfTheDocument) {
  const int first = addRow(Row().stage(4));
  // Both later rows name the first as parent, and that link is what makes the three rows one
  // document.
  const int approved = addRow(Row().version(2).issue(0).stage(2).parent(first));
  const int draft = addRow(Row().version(3).stage(1).parent(first));
  const int other = addRow(Row().id(QStringLiteral("D2")));
  const int target = addFolder(QStringLiteral("Target"), root_);
  // The save goes through the draft and not the first row, so the move has to reach the other rows
  // by way of the shared parent.
  fake::Document o(cs(), docs(), draft);
  o.setBagValue(QStringLiteral("Folder"), target);
  TOVSDocument::Document().Save(&o, 0, QStringLiteral("ann"), QStringLiteral("Ann"));
  for (const int r : {first, approved, draft})
    EXPECT_EQ(value(QStringLiteral("SELECT Folder FROM TOVDocument WHERE SeqNumber = ?"), {r}).toInt(), target) << r;
  // D2 was in the same folder but belongs to another document, so it must stay behind.
  EXPECT_EQ(value(QStringLiteral("SELECT Folder FROM TOVDocument WHERE SeqNumber = ?"), {other}).toInt(), root_);
}

TEST_P(SaveTest, BadInputIsRefusedBeforeAnythingIsWritten) {
  const int seq = addRow(Row());
  struct Case {
    const char* column;
    QVariant value;
  };
  // A file name may not contain a path: going up, absolute and with a backslash are each refused.
  // The last case names a folder that does not exist.
  const Case cases[] = {{"DocumentFile", QStringLiteral("../../etc/passwd")},
                        {"DocumentFile", QStringLiteral("/tmp/TOV1.doc")},
                        {"DocumentFile", QStringLiteral("sub\\TOV1.doc")},
                        {"Folder", 9999}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value.toString().toStdString());
    fake::Document o(cs(), docs(), seq);
    o.setBagValue(QString::fromLatin1(c.column), c.value);
    // The valid change of name goes along with the bad value. If the save wrote anything before
    // refusing, the stored name would no longer be Plan.
    o.setBagValue(QStringLiteral("Name"), QStringLiteral("Changed"));
    EXPECT_EQ(errorOf([&] { TOVSDocument::Document().Save(&o, 0, QStringLiteral("ann"), QStringLiteral("Ann")); }),
              objectError(1002));
    EXPECT_EQ(value(QStringLiteral("SELECT Name FROM TOVDocument WHERE SeqNumber = ?"), {seq}).toString(), QStringLiteral("Plan"));
  }
  fake::Document link(cs(), docs(), seq);
  // A web address has slashes too but is accepted, so the file name check must tell a link from a
  // path.
  link.setBagValue(QStringLiteral("DocumentFile"), QStringLiteral("http://intranet/plan.doc"));
  EXPECT_NO_THROW(TOVSDocument::Document().Save(&link, 0, QStringLiteral("ann"), QStringLiteral("Ann")));
}

TEST_P(SaveTest, SecureDocumentsKeepTheApprovedFileInTheRow) {
  const int seq = addRow(Row().issue(0).stage(2).file(QStringLiteral("*")));
  const QString file = QStringLiteral("TOV%1.txt").arg(seq);
  fake::Document o(cs(), docs(), seq);
  // The last argument asks the save to keep the file's bytes in the row; since the row is
  // approved, they are taken from disk now.
  TOVSDocument::Document().Save(&o, 0, QStringLiteral("ann"), QStringLiteral("Ann"), true);
  EXPECT_EQ(value(QStringLiteral("SELECT DocumentObject FROM TOVDocument WHERE SeqNumber = ?"), {seq}).toByteArray(),
            readDoc(file));

  // The file is restored from the row, read-only.
  QFile::remove(docFile(file));
  writeDoc(file, "tampered");
  // The changed file is made read-only, so the restore has to replace a file that it cannot simply
  // write over.
  QFile::setPermissions(docFile(file), QFileDevice::ReadOwner);
  TOVSDocument::Document().UpdateAttachment(&o);
  // The file's first text was "file of " and the row number, so this shows that the bytes came
  // from the row and not from the disk.
  EXPECT_EQ(readDoc(file), QByteArray("file of ") + QByteArray::number(seq));
  EXPECT_FALSE(QFileInfo(docFile(file)).permissions() & QFileDevice::WriteOwner);

  // The bytes are taken once: a later save of the approved row keeps them, whatever the disk or
  // the object holds now, and needs no file.
  const auto stored = [&](int row) {
    return value(QStringLiteral("SELECT DocumentObject FROM TOVDocument WHERE SeqNumber = ?"), {row});
  };
  // The restored file is read-only, so it has to be removed before other text can be written under
  // its name.
  QFile::remove(docFile(file));
  writeDoc(file, "changed on disk");
  fake::Document again(cs(), docs(), seq);
  again.setBagValue(QStringLiteral("Name"), QStringLiteral("Renamed"));
  // Disk and object now hold two different contents, neither equal to the stored bytes, so
  // whichever was wrongly taken would show.
  again.setBagValue(QStringLiteral("DocumentObject"), QByteArray("changed in the object"));
  TOVSDocument::Document().Save(&again, 0, QStringLiteral("ann"), QStringLiteral("Ann"), true);
  EXPECT_EQ(stored(seq).toByteArray(), QByteArray("file of ") + QByteArray::number(seq));
  fake::Document unsecured(cs(), docs(), seq);
  unsecured.setBagValue(QStringLiteral("DocumentObject"), QByteArray("changed in the object"));
  QFile::remove(docFile(file));
  // Saving without the secure option must not clear or replace the stored bytes either, and it
  // must not look for the file, which is gone.
  TOVSDocument::Document().Save(&unsecured, 0, QStringLiteral("ann"), QStringLiteral("Ann"), false);
  EXPECT_EQ(stored(seq).toByteArray(), QByteArray("file of ") + QByteArray::number(seq));
  // The new name was stored, so the bytes stayed the same through a save that did write and not
  // because nothing was saved.
  EXPECT_EQ(value(QStringLiteral("SELECT Name FROM TOVDocument WHERE SeqNumber = ?"), {seq}).toString(), QStringLiteral("Renamed"));

  // A draft keeps nothing; a missing file makes the save that would take it fail and leaves the row.
  const int draft = addRow(Row().id(QStringLiteral("D2")).file(QStringLiteral("*")));
  fake::Document d(cs(), docs(), draft);
  TOVSDocument::Document().Save(&d, 0, QStringLiteral("ann"), QStringLiteral("Ann"), true);
  // The file exists and the option is on, but the row is a draft, so the column stays Null.
  EXPECT_TRUE(com::isNull(stored(draft)));
  const int approved = addRow(Row().id(QStringLiteral("A2")).issue(0).stage(2).file(QStringLiteral("*")));
  fake::Document gone(cs(), docs(), approved);
  QFile::remove(docFile(QStringLiteral("TOV%1.txt").arg(approved)));
  gone.setBagValue(QStringLiteral("Name"), QStringLiteral("Changed"));
  // The test asks only that the save fails, not with which number; the two checks below show that
  // neither the name nor the bytes were written.
  EXPECT_NE(errorOf([&] { TOVSDocument::Document().Save(&gone, 0, QStringLiteral("ann"), QStringLiteral("Ann"), true); }), 0);
  EXPECT_EQ(value(QStringLiteral("SELECT Name FROM TOVDocument WHERE SeqNumber = ?"), {approved}).toString(), QStringLiteral("Plan"));
  EXPECT_TRUE(com::isNull(stored(approved)));
}

TEST_P(SaveTest, OnTheCallersConnectionTheSaveJoinsItsTransaction) {
  // The rollback comes first and must leave no row. Otherwise the second round would fail, because
  // T1 would already be in the folder.
  for (const bool commit : {false, true}) {
    SCOPED_TRACE(commit);
    fake::Document o(cs(), docs());
    o.setBagValue(QStringLiteral("Id"), QStringLiteral("T1"));
    o.setBagValue(QStringLiteral("Folder"), root_);
    ado::Connection c(cs());
    c.BeginTrans();
    // With a connection passed in, the save must leave commit and rollback to the caller. If it
    // committed by itself, the rollback round would still find a row.
    TOVSDocument::Document().Save(&o, 7, QStringLiteral("ann"), QStringLiteral("Ann"), false, c);
    commit ? c.CommitTrans() : c.RollbackTrans();
    const int seq = o.seqNumber().toInt();
    // Parent is part of the condition, so after the commit the row must also hold its own number
    // as parent.
    EXPECT_EQ(count(QStringLiteral("TOVDocument"), QStringLiteral("SeqNumber = ? AND Parent = ?"), {seq, seq}), commit ? 1 : 0);
  }
  EXPECT_EQ(logCount(0), 1);  // the log entry follows the caller's commit and goes with its rollback
}

TEST_P(SaveTest, AnErrorAfterTheChecksReachesTheCallerAsItsPlainNumber) {
  const int seq = addRow(Row());
  fake::Document o(cs(), docs(), seq);
  // The length is not checked beforehand, so the error comes up during the write. Both engines
  // must give the same number, and the old Id must remain.
  o.setBagValue(QStringLiteral("Id"), QString(30, u'x'));  // longer than the column
  EXPECT_EQ(errorOf([&] { TOVSDocument::Document().Save(&o, 0, QStringLiteral("ann"), QStringLiteral("Ann")); }), 3617);
  EXPECT_EQ(value(QStringLiteral("SELECT Id FROM TOVDocument WHERE SeqNumber = ?"), {seq}).toString(), QStringLiteral("D1"));
}

TEST_P(SaveTest, SmallReaders) {
  TOVSDocument::Document d;
  fake::Object o;
  o.logIn(cs());
  // The table is empty at this point, and the numbering then starts at 1.
  EXPECT_EQ(d.GetNextSeqNumber(&o), 1);
  const int seq = addRow(Row());
  EXPECT_EQ(d.GetNextSeqNumber(&o), seq + 1);
  EXPECT_EQ(d.GetParent(&o, seq), seq);
  // An unknown row number gives 0 instead of an error.
  EXPECT_EQ(d.GetParent(&o, 9999), 0);
  EXPECT_EQ(d.UpdateDocumentLinks(&o), QString());
  // Asking for row 0 gives an empty recordset; the next call passes false to get one that also
  // accepts new rows.
  EXPECT_TRUE(d.GetRecordset(0, cs()).Eof());
  ado::Recordset empty = d.GetRecordset(0, cs(), false);  // a row can be added to it
  // AddNew with fields and values stores the row straight away, so no Update call is needed before
  // FindDocument looks for it.
  empty.AddNew({QStringLiteral("Id"), QStringLiteral("Folder")}, {QStringLiteral("D7"), root_});
  EXPECT_TRUE(d.FindDocument(QStringLiteral("D7"), root_, cs()));
  // The extension is passed without its dot, which the function adds.
  EXPECT_EQ(d.GenerateFileName(1234, QStringLiteral("doc")), QStringLiteral("TOV1234.doc"));
}

// As in the registration tests, this line is what makes the tests above run, once for each engine.
SORVANI_INSTANTIATE_ENGINES(SaveTest);

}  // namespace
}  // namespace doctest
