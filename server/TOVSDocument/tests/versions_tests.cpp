// New versions and issues: numbering, the reset values, the copied child rows of every table,
// the new row's own read-only file, and failures that store nothing.
#include <gtest/gtest.h>

#include "docfixture.h"
#include "platform/ado/recordset.h"
#include "server/TOVSDocument/childrows.h"
#include "server/TOVSDocument/document.h"

namespace doctest {
namespace {

// Builds one document with several versions, issues and child rows, has the server copy the source
// row, and reads the outcome back with SQL. SetUp keeps the row numbers the tests start from; a
// test then wraps source_ in a fake::Document, calls AddVersion or AddIssue, and finds the new row
// through newest and its columns through at. copyChildRows bypasses both calls and copies only
// child rows, onto a row the test has added itself. SetUp must add source_ as its last document
// row, because a test tells a new row from it by the highest number.
class VersionTest : public DocTest {
 protected:
  // Versions 1 to 5 of one document; the source row is version 3, issue 2, with a file and one
  // row of every child table (two approvers, a series of two actions).
  void SetUp() override {
    DocTest::SetUp();
    // A skip in the base SetUp returns only from that function, so without this check the inserts
    // below would still run.
    if (IsSkipped()) return;
    parent_ = addRow(Row().version(1).stage(4));
    for (int v = 2; v <= 5; ++v) addRow(Row().version(v).stage(v == 5 ? 1 : 4).parent(parent_));
    // Puts issue 4 beside the source's issue 2, so the next issue must be 5; counting on from the
    // source alone would give 3.
    addRow(Row().version(3).issue(4).parent(parent_));
    source_ = addRow(Row().version(3).issue(2).parent(parent_).file(QStringLiteral("*")));
    const QDateTime done(QDate(2020, 4, 1), QTime(10, 0));
    // User 5 gets a value other than 0 or Null in each column that a copy resets, so a column
    // carried over by mistake shows up in the checks.
    fake::insert(cs(), QStringLiteral("TOVDocumentUserRole"),
                 {QStringLiteral("Document"), QStringLiteral("TOVUser"), QStringLiteral("RespType"), QStringLiteral("Role"),
                  QStringLiteral("ApproveStatus"), QStringLiteral("DoneDate"), QStringLiteral("DoneBy"),
                  QStringLiteral("Comment"), QStringLiteral("SystemApprover")},
                 {source_, 5, 2, 9, 2, done, QStringLiteral("bo - Bo"), QStringLiteral("ok"), true});
    // User 6 gets nothing but the two keys, so its SystemApprover is the unset case beside user
    // 5's true.
    fake::insert(cs(), QStringLiteral("TOVDocumentUserRole"), {QStringLiteral("Document"), QStringLiteral("TOVUser")},
                 {source_, 6});
    fake::insert(cs(), QStringLiteral("TOVDocumentReference"),
                 {QStringLiteral("DocumentFrom"), QStringLiteral("DocumentTo"), QStringLiteral("FolderTo")}, {source_, 77, 3});
    fake::insert(cs(), QStringLiteral("TOVDocumentRequirement"), {QStringLiteral("Document"), QStringLiteral("Requirement")}, {source_, 11});
    fake::insert(cs(), QStringLiteral("TOVDocumentWordlist"), {QStringLiteral("Document"), QStringLiteral("Word")}, {source_, 21});
    // The number is kept because the second action names this one as its Parent. Description is
    // left out on purpose: the copy is expected to hold an empty text there.
    first_ = fake::insert(cs(), QStringLiteral("TOVDocumentAction"),
                          {QStringLiteral("Document"), QStringLiteral("Action"), QStringLiteral("ActionResp"), QStringLiteral("Completed")},
                          {source_, QStringLiteral("Check"), 5, true});
    fake::insert(cs(), QStringLiteral("TOVDocumentAction"),
                 {QStringLiteral("Document"), QStringLiteral("Action"), QStringLiteral("Parent"), QStringLiteral("Description")},
                 {source_, QStringLiteral("Check again"), first_, QStringLiteral("<p>again</p>")});
  }
  // Gives the new row only after a call that added one; before that it is the highest row already
  // there, which after SetUp is source_.
  int newest() const { return value(QStringLiteral("SELECT MAX(SeqNumber) FROM TOVDocument")).toInt(); }
  // The column name is pasted into the SQL, as a parameter can stand only for a value; the row
  // number is bound.
  QVariant at(int row, const char* column) const {
    return value(QStringLiteral("SELECT %1 FROM TOVDocument WHERE SeqNumber = ?").arg(QLatin1String(column)), {row});
  }

  // The copy of the source's child rows in a committed transaction, as the approval runs it.
  void copyChildRows(int target, TOVSDocument::CopyMode mode) {
    // The copy has to run on the connection that opened the transaction. If it throws, CommitTrans
    // is not reached.
    ado::Connection c(cs());
    c.BeginTrans();
    TOVSDocument::mprocCopyChildRows(source_, target, c, mode, false);
    c.CommitTrans();
  }

  int parent_ = 0, source_ = 0, first_ = 0;
};

TEST_P(VersionTest, ANewVersionCopiesTheRowItsChildRowsAndItsFile) {
  fake::Document o(cs(), docs(), source_);
  TOVSDocument::Document().AddVersion(&o, 7, QStringLiteral("ann"), QStringLiteral("Ann Berg"), true);
  const int n = newest();
  // If nothing was added, newest returns source_ and the checks below would compare the source
  // with itself, so the test stops here.
  ASSERT_NE(n, source_);
  // Counted from the highest version of the document, 5 + 1 = 6, not from the source's 3. The
  // issue starts again at 1.
  EXPECT_EQ(at(n, "Version").toInt(), 6);
  EXPECT_EQ(at(n, "Issue").toInt(), 1);
  EXPECT_EQ(at(n, "Status").toInt(), 0);
  EXPECT_TRUE(com::isNull(at(n, "Approved")));
  EXPECT_TRUE(com::isNull(at(n, "ValidFrom")));
  for (const char* same : {"Stage", "Folder", "Parent", "Id", "Name", "DocumentType"})
    EXPECT_EQ(at(n, same), at(source_, same)) << same;
  EXPECT_EQ(at(n, "CreatedBy").toString(), QStringLiteral("ann: Ann Berg"));

  // The object still stands for its row, with the new row's stamps.
  EXPECT_EQ(o.seqNumber().toInt(), source_);
  EXPECT_EQ(o.modified().toDateTime(), at(n, "Modified").toDateTime());
  EXPECT_EQ(o.created().toDateTime(), at(n, "Created").toDateTime());
  EXPECT_EQ(o.createdBy().toString(), QStringLiteral("ann: Ann Berg"));

  // Approvers with their approval reset.
  ado::Recordset a;
  a.Open(QStringLiteral("SELECT * FROM TOVDocumentUserRole WHERE Document = ? ORDER BY TOVUser"), cs(), -1, -1, {n});
  ASSERT_EQ(a.RecordCount(), 2);
  // Ordered by TOVUser, user 5 with the flag set comes first and user 6 second, hence 1 then 0.
  // SystemApprover is the column that survives the reset.
  for (const int sys : {1, 0}) {
    EXPECT_EQ(a.value(QStringLiteral("ApproveStatus")).toInt(), 0);
    EXPECT_EQ(a.value(QStringLiteral("RespType")).toInt(), 0);
    EXPECT_EQ(a.value(QStringLiteral("Role")).toInt(), 0);
    for (const char* empty : {"DoneDate", "DoneBy", "Comment"}) EXPECT_TRUE(com::isNull(a.value(QLatin1String(empty)))) << empty;
    EXPECT_EQ(a.value(QStringLiteral("SystemApprover")).toBool(), sys == 1);
    a.MoveNext();
  }
  EXPECT_EQ(count(QStringLiteral("TOVDocumentReference"), QStringLiteral("DocumentFrom = ? AND DocumentTo = 77 AND FolderTo = 3"), {n}), 1);
  EXPECT_EQ(count(QStringLiteral("TOVDocumentRequirement"), QStringLiteral("Document = ? AND Requirement = 11"), {n}), 1);
  EXPECT_EQ(count(QStringLiteral("TOVDocumentWordlist"), QStringLiteral("Document = ? AND Word = 21"), {n}), 1);

  // Actions: not the completed flag; the repetition points to the copied first action.
  ado::Recordset act;
  act.Open(QStringLiteral("SELECT * FROM TOVDocumentAction WHERE Document = ? ORDER BY SeqNumber"), cs(), -1, -1, {n});
  ASSERT_EQ(act.RecordCount(), 2);
  // Read before MoveNext, since the second action's Parent is compared with it.
  const int newFirst = act.value(QStringLiteral("SeqNumber")).toInt();
  EXPECT_FALSE(act.value(QStringLiteral("Completed")).toBool());
  EXPECT_EQ(act.value(QStringLiteral("ActionResp")).toInt(), 5);
  EXPECT_EQ(act.value(QStringLiteral("Description")).toString(), QString());
  // A Null can also read as an empty string, so the check above does not tell the two apart; this
  // one does.
  EXPECT_FALSE(com::isNull(act.value(QStringLiteral("Description"))));
  act.MoveNext();
  // Parent has to be translated to the new number. Copied as it stands, it would be first_ and tie
  // the new series to the source's action.
  EXPECT_EQ(act.value(QStringLiteral("Parent")).toInt(), newFirst);
  EXPECT_EQ(act.value(QStringLiteral("Description")).toString(), QStringLiteral("<p>again</p>"));
  // The source keeps both its actions: they are copied, not moved.
  EXPECT_EQ(count(QStringLiteral("TOVDocumentAction"), QStringLiteral("Document = ?"), {source_}), 2);

  // Its own read-only file.
  const QString file = QStringLiteral("TOV%1.txt").arg(n);
  EXPECT_EQ(at(n, "DocumentFile").toString(), file);
  EXPECT_EQ(readDoc(file), readDoc(QStringLiteral("TOV%1.txt").arg(source_)));
  EXPECT_FALSE(QFileInfo(docFile(file)).permissions() & QFileDevice::WriteOwner);
  // A new version is counted under 7 and a new issue under 5. This 7 is unrelated to the 7 passed
  // to AddVersion, which AddIssue is given as well.
  EXPECT_EQ(logCount(7), 1);
}

TEST_P(VersionTest, ANewIssueTakesTheNextIssueOfItsVersion) {
  fake::Document o(cs(), docs(), source_);
  TOVSDocument::Document().AddIssue(&o, 7, QStringLiteral("ann"), QStringLiteral("Ann"), false);
  const int n = newest();
  EXPECT_EQ(at(n, "Version").toInt(), 3);
  // Version 3 already has issue 4, so the result is 5 although the source is issue 2.
  EXPECT_EQ(at(n, "Issue").toInt(), 5);
  EXPECT_EQ(count(QStringLiteral("TOVDocumentAction"), QStringLiteral("Document = ?"), {n}), 0);  // not transferred
  // The false passed to AddIssue holds back the actions only; both approvers are still copied.
  EXPECT_EQ(count(QStringLiteral("TOVDocumentUserRole"), QStringLiteral("Document = ?"), {n}), 2);
  EXPECT_EQ(logCount(5), 1);
}

// An issue is a draft's: an approved, valid or historic row gets none (1065), and nothing is
// stored; a new version of it is still made.
TEST_P(VersionTest, OnlyADraftGetsAFurtherIssue) {
  const int rows = count(QStringLiteral("TOVDocument"));
  // entryList sorts by name unless told otherwise, so two listings of an unchanged folder compare
  // equal.
  const QStringList files = QDir(docs()).entryList(QDir::Files);
  for (const int stage : {2, 4}) {
    // The row is changed before the object is built, so the object cannot hold the earlier stage.
    exec(QStringLiteral("UPDATE TOVDocument SET Stage = ?, Issue = 0 WHERE SeqNumber = ?"), {stage, source_});
    fake::Document o(cs(), docs(), source_);
    EXPECT_EQ(errorOf([&] { TOVSDocument::Document().AddIssue(&o, 7, QStringLiteral("ann"), QStringLiteral("Ann")); }),
              objectError(1065)) << stage;
  }
  EXPECT_EQ(count(QStringLiteral("TOVDocument")), rows);
  EXPECT_EQ(QDir(docs()).entryList(QDir::Files), files);
  EXPECT_EQ(logCount(5), 0);
  // The loop leaves the source at stage 4, so this version is made from a row that was just
  // refused an issue.
  fake::Document o(cs(), docs(), source_);
  TOVSDocument::Document().AddVersion(&o, 7, QStringLiteral("ann"), QStringLiteral("Ann"));
  EXPECT_EQ(count(QStringLiteral("TOVDocument")), rows + 1);
}

TEST_P(VersionTest, AHyperlinkIsSharedAndNoFileIsCopied) {
  exec(QStringLiteral("UPDATE TOVDocument SET DocumentFile = 'http://intranet/plan' WHERE SeqNumber = ?"), {source_});
  fake::Document o(cs(), docs(), source_);
  const int filesBefore = static_cast<int>(QDir(docs()).entryList(QDir::Files).size());
  TOVSDocument::Document().AddVersion(&o, 7, QStringLiteral("ann"), QStringLiteral("Ann"));
  EXPECT_EQ(at(newest(), "DocumentFile").toString(), QStringLiteral("http://intranet/plan"));
  EXPECT_EQ(QDir(docs()).entryList(QDir::Files).size(), filesBefore);
}

TEST_P(VersionTest, FailuresStoreNothing) {
  const int rows = count(QStringLiteral("TOVDocument"));
  const int approvers = count(QStringLiteral("TOVDocumentUserRole"));
  const QStringList files = QDir(docs()).entryList(QDir::Files);
  // The source's file is missing.
  QFile::remove(docFile(QStringLiteral("TOV%1.txt").arg(source_)));
  fake::Document o(cs(), docs(), source_);
  EXPECT_EQ(errorOf([&] { TOVSDocument::Document().AddVersion(&o, 7, QStringLiteral("ann"), QStringLiteral("Ann")); }), 53);
  // The source's file names a place outside the document folder.
  exec(QStringLiteral("UPDATE TOVDocument SET DocumentFile = '../outside.txt' WHERE SeqNumber = ?"), {source_});
  fake::Document outside(cs(), docs(), source_);
  EXPECT_NE(errorOf([&] { TOVSDocument::Document().AddIssue(&outside, 7, QStringLiteral("ann"), QStringLiteral("Ann")); }), 0);
  // The row was deleted under the caller.
  fake::Document gone(cs(), docs(), source_);
  // Comes last because the two cases before it need the row. The object is built first, so it
  // outlives its row.
  exec(QStringLiteral("DELETE FROM TOVDocument WHERE SeqNumber = ?"), {source_});
  EXPECT_EQ(errorOf([&] { TOVSDocument::Document().AddIssue(&gone, 7, QStringLiteral("ann"), QStringLiteral("Ann")); }),
            objectError(1005));
  // The one row less is the source deleted by the test itself; its approver rows stay, as that
  // DELETE touches TOVDocument alone.
  EXPECT_EQ(count(QStringLiteral("TOVDocument")), rows - 1);
  EXPECT_EQ(count(QStringLiteral("TOVDocumentUserRole")), approvers);
  QStringList left = files;
  left.removeAll(QStringLiteral("TOV%1.txt").arg(source_));
  EXPECT_EQ(QDir(docs()).entryList(QDir::Files), left);
  EXPECT_EQ(logCount(7) + logCount(5), 0);
}

TEST_P(VersionTest, MaximaOfADocumentWithoutRowsAreNoNumber) {
  TOVSDocument::Document d;
  EXPECT_EQ(d.GetMaxVersion(parent_, cs()), 5);
  EXPECT_EQ(d.GetMaxIssue(3, parent_, cs()), 4);
  // No row belongs to 4242, and the call must raise an error instead of returning a number such as
  // 0.
  EXPECT_NE(errorOf([&] { d.GetMaxVersion(4242, cs()); }), 0);
}

TEST_P(VersionTest, FormsCopyTheirWorkflowStepsAndDataStructuresTheirFields) {
  const int target = addRow(Row().id(QStringLiteral("F2")));
  const int step = fake::insert(cs(), QStringLiteral("TOVWorkflowStep"),
                                {QStringLiteral("Document"), QStringLiteral("Name"), QStringLiteral("Step"), QStringLiteral("ShowAll")},
                                {source_, QStringLiteral("Submit"), 1, true});
  fake::insert(cs(), QStringLiteral("TOVWorkflowStepUser"), {QStringLiteral("WorkflowStep"), QStringLiteral("TOVUser")}, {step, 5});
  fake::insert(cs(), QStringLiteral("TOVWorkflowStepUserGroup"), {QStringLiteral("WorkflowStep"), QStringLiteral("UserGroup")}, {step, 2});
  // The source now has both workflow steps and a field, so the mode alone decides which of them a
  // copy takes.
  fake::insert(cs(), QStringLiteral("TOVRegistrationField"),
               {QStringLiteral("Registration"), QStringLiteral("Field"), QStringLiteral("ShowInViewer")}, {source_, 31, true});
  copyChildRows(target, TOVSDocument::CopyMode::Form);
  ado::Recordset s;
  s.Open(QStringLiteral("SELECT * FROM TOVWorkflowStep WHERE Document = ?"), cs(), -1, -1, {target});
  ASSERT_EQ(s.RecordCount(), 1);
  // Users and groups refer to a step by its number, so their copies must carry the new step's
  // number, not the source's.
  const int newStep = s.value(QStringLiteral("SeqNumber")).toInt();
  EXPECT_EQ(s.value(QStringLiteral("Name")).toString(), QStringLiteral("Submit"));
  EXPECT_EQ(s.value(QStringLiteral("ApproveText")).toString(), QString());
  EXPECT_TRUE(s.value(QStringLiteral("ShowAll")).toBool());
  EXPECT_EQ(count(QStringLiteral("TOVWorkflowStepUser"), QStringLiteral("WorkflowStep = ? AND TOVUser = 5"), {newStep}), 1);
  EXPECT_EQ(count(QStringLiteral("TOVWorkflowStepUserGroup"), QStringLiteral("WorkflowStep = ? AND UserGroup = 2"), {newStep}), 1);
  EXPECT_EQ(count(QStringLiteral("TOVRegistrationField"), QStringLiteral("Registration = ?"), {target}), 0);

  const int structure = addRow(Row().id(QStringLiteral("S2")));
  copyChildRows(structure, TOVSDocument::CopyMode::DataStructure);
  ado::Recordset f;
  f.Open(QStringLiteral("SELECT * FROM TOVRegistrationField WHERE Registration = ?"), cs(), -1, -1, {structure});
  ASSERT_EQ(f.RecordCount(), 1);
  EXPECT_EQ(f.value(QStringLiteral("Field")).toInt(), 31);
  EXPECT_TRUE(f.value(QStringLiteral("ShowInViewer")).toBool());
  // The source's insert named neither Width nor Position; the copied row is expected to hold 5 and
  // 0.
  EXPECT_EQ(f.value(QStringLiteral("Width")).toInt(), 5);
  EXPECT_EQ(f.value(QStringLiteral("Position")).toInt(), 0);
  EXPECT_EQ(count(QStringLiteral("TOVWorkflowStep"), QStringLiteral("Document = ?"), {structure}), 0);
}

// TEST_P only defines the tests; without this instantiation none of them would run.
SORVANI_INSTANTIATE_ENGINES(VersionTest);

}  // namespace
}  // namespace doctest
