// Deleting document rows: each member over a document whose rows carry every kind of dependent
// row, checked row by row and file by file; the refusals; the handbook placement that goes only
// with the document's last row; files outside the document folder never touched.
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "docfixture.h"
#include "server/TOVSDocument/document.h"
#include "server/common/transaction.h"

namespace doctest {
namespace {

// The dependent rows of one document row, by table ("WorkflowStepUser" and "...Group" through
// the row's steps).
const char* const kKinds[] = {"TOVDocumentReference", "TOVDocumentAction", "TOVDocumentComment",
                              "TOVDocumentUser", "TOVDocumentUserRole", "TOVDocumentWordlist",
                              "TOVDocumentRequirement", "TOVHandbookDocumentUser", "TOVRegistrationField",
                              "TOVWorkflowStep", "TOVWorkflowStepUser", "TOVWorkflowStepUserGroup"};
const QStringList kRowKinds = {"TOVDocumentReference", "TOVDocumentAction", "TOVDocumentComment", "TOVDocumentUser",
                               "TOVDocumentUserRole", "TOVDocumentWordlist", "TOVDocumentRequirement",
                               "TOVHandbookDocumentUser"};  // what every delete of a row removes

class DeleteTest : public DocTest {
 protected:
  // One document: its first row historic (v1), drafts v2 i1, v2 i2 and v3 i1, each with a file
  // and every kind of dependent row; placed in a handbook; a draft of another document refers to
  // it and names its v3 draft as Master.
  void SetUp() override {
    DocTest::SetUp();
    if (IsSkipped()) return;
    first_ = addRow(Row().version(1).stage(4).documentType(1).file(QStringLiteral("*")));
    v2i1_ = addRow(Row().version(2).issue(1).parent(first_).documentType(1).file(QStringLiteral("*")));
    v2i2_ = addRow(Row().version(2).issue(2).parent(first_).documentType(1).file(QStringLiteral("*")));
    v3_ = addRow(Row().version(3).issue(1).parent(first_).documentType(1).file(QStringLiteral("*")));
    for (const int r : {first_, v2i1_, v2i2_, v3_}) addDependents(r);
    fake::insert(cs(), QStringLiteral("TOVHandbookDocument"), {QStringLiteral("Folder"), QStringLiteral("Document")}, {1, first_});
    other_ = addRow(Row().id(QStringLiteral("X1")).file(QStringLiteral("*")));
    fake::insert(cs(), QStringLiteral("TOVDocumentReference"),
                 {QStringLiteral("DocumentFrom"), QStringLiteral("DocumentTo"), QStringLiteral("FolderTo")}, {other_, first_, 0});
    exec(QStringLiteral("UPDATE TOVDocument SET Master = ? WHERE SeqNumber = ?"), {v3_, other_});
  }

  void addDependents(int r) {
    auto add = [&](const char* table, const QStringList& cols, const QVariantList& vals) {
      fake::insert(cs(), QLatin1String(table), cols, vals);
    };
    add("TOVDocumentReference", {"DocumentFrom", "DocumentTo", "FolderTo"}, {r, 900, 0});
    add("TOVDocumentAction", {"Document", "Action"}, {r, QStringLiteral("Do")});
    add("TOVDocumentComment", {"Document", "Comment"}, {r, QStringLiteral("Hm")});
    add("TOVDocumentUser", {"Document", "TOVUser"}, {r, 5});
    add("TOVDocumentUserRole", {"Document", "TOVUser"}, {r, 5});
    add("TOVDocumentWordlist", {"Document", "Word"}, {r, 1});
    add("TOVDocumentRequirement", {"Document", "Requirement"}, {r, 1});
    add("TOVHandbookDocumentUser", {"Document", "TOVUser"}, {r, 5});
    add("TOVRegistrationField", {"Registration", "Field"}, {r, 31});
    const int step = fake::insert(cs(), QStringLiteral("TOVWorkflowStep"), {"Document", "Name"}, {r, QStringLiteral("S")});
    add("TOVWorkflowStepUser", {"WorkflowStep", "TOVUser"}, {step, 5});
    add("TOVWorkflowStepUserGroup", {"WorkflowStep", "UserGroup"}, {step, 2});
  }

  // The tables in which row r still has its dependent row.
  QStringList left(int r) const {
    QStringList found;
    for (const char* t : kKinds) {
      const QString table = QLatin1String(t);
      int n = 0;
      if (table == QLatin1String("TOVDocumentReference"))
        n = count(table, QStringLiteral("DocumentFrom = ?"), {r});
      else if (table == QLatin1String("TOVRegistrationField"))
        n = count(table, QStringLiteral("Registration = ?"), {r});
      else if (table.startsWith(QLatin1String("TOVWorkflowStepUser")))
        n = count(table, QStringLiteral("WorkflowStep IN (SELECT SeqNumber FROM TOVWorkflowStep WHERE Document = ?)"), {r});
      else
        n = count(table, QStringLiteral("Document = ?"), {r});
      if (n > 0) found.append(table);
    }
    return found;
  }
  QStringList all() const {
    QStringList a;
    for (const char* t : kKinds) a.append(QLatin1String(t));
    return a;
  }
  QStringList except(const QStringList& gone) const {
    QStringList a = all();
    for (const QString& g : gone) a.removeAll(g);
    return a;
  }
  // The rows are there with every dependent row and their files.
  void expectKept(std::initializer_list<int> rows) const {
    for (const int r : rows) {
      EXPECT_TRUE(rowExists(r)) << r;
      EXPECT_EQ(left(r), all()) << r;
      EXPECT_TRUE(fileExists(r)) << r;
    }
  }
  // The rows and their files are gone, and of their dependent rows only `kept` are left.
  void expectGone(std::initializer_list<int> rows, const QStringList& kept = {}) const {
    for (const int r : rows) {
      EXPECT_FALSE(rowExists(r)) << r;
      EXPECT_EQ(left(r), kept) << r;
      EXPECT_FALSE(fileExists(r)) << r;
    }
  }
  bool rowExists(int r) const { return count(QStringLiteral("TOVDocument"), QStringLiteral("SeqNumber = ?"), {r}) == 1; }
  bool fileExists(int r) const { return QFile::exists(docFile(QStringLiteral("TOV%1.txt").arg(r))); }
  int handbookRows() const { return count(QStringLiteral("TOVHandbookDocument"), QStringLiteral("Document = ?"), {first_}); }
  QString path(int r) const { return docFile(QStringLiteral("TOV%1.txt").arg(r)); }

  int first_ = 0, v2i1_ = 0, v2i2_ = 0, v3_ = 0, other_ = 0;
};

TEST_P(DeleteTest, DeleteRemovesTheDraftsAndKeepsTheHistoricRows) {
  fake::Document o(cs(), docs(), v3_);
  TOVSDocument::Document().Delete(&o, first_, path(v3_), cs());
  // Every dependent row (workflow steps too: a registration form) and every deleted row's file,
  // not only the object's.
  expectGone({v2i1_, v2i2_, v3_});
  expectKept({first_});
  EXPECT_EQ(handbookRows(), 1);  // a row of the document is left
  EXPECT_EQ(count(QStringLiteral("TOVDocumentReference"), QStringLiteral("DocumentTo = ?"), {first_}), 0);
  EXPECT_TRUE(com::isNull(value(QStringLiteral("SELECT Master FROM TOVDocument WHERE SeqNumber = ?"), {other_})));
  EXPECT_TRUE(fileExists(other_));
  EXPECT_EQ(logCount(2), 1);
}

TEST_P(DeleteTest, DeleteOfADocumentThatIsNotARegistrationFormLeavesWorkflowSteps) {
  exec(QStringLiteral("UPDATE TOVDocument SET DocumentType = 0"));
  fake::Document o(cs(), docs(), v3_);
  TOVSDocument::Document().Delete(&o, first_, path(v3_), cs());
  EXPECT_EQ(left(v3_), QStringList({"TOVWorkflowStep", "TOVWorkflowStepUser", "TOVWorkflowStepUserGroup"}));
}

TEST_P(DeleteTest, DeleteRefusesApprovedRowsAndReferencesFromApprovedDocuments) {
  const int approved = addRow(Row().version(4).issue(0).stage(2).parent(first_));
  fake::Document o(cs(), docs(), v3_);
  EXPECT_EQ(errorOf([&] { TOVSDocument::Document().Delete(&o, first_, path(v3_), cs()); }), objectError(1010));
  exec(QStringLiteral("DELETE FROM TOVDocument WHERE SeqNumber = ?"), {approved});
  // A historic row of another document refers to this one (by its identity), and the object is
  // not the document's first row.
  const int referrer = addRow(Row().id(QStringLiteral("Y1")).stage(4));
  fake::insert(cs(), QStringLiteral("TOVDocumentReference"), {QStringLiteral("DocumentFrom"), QStringLiteral("DocumentTo")},
               {referrer, first_});
  EXPECT_EQ(errorOf([&] { TOVSDocument::Document().Delete(&o, first_, path(v3_), cs()); }), objectError(1011));
  expectKept({v2i1_, v2i2_, v3_});
  EXPECT_EQ(logCount(2), 0);
}

TEST_P(DeleteTest, DeleteVersionRemovesTheDraftsOfThatVersion) {
  fake::Document o(cs(), docs(), v2i2_);
  TOVSDocument::Document().DeleteVersion(&o, first_, 2, path(v2i2_), cs());
  expectGone({v2i1_, v2i2_}, except(kRowKinds));  // registration fields and steps stay
  expectKept({first_, v3_});
  EXPECT_EQ(logCount(8), 1);
}

// An approved or valid version goes to historic before it can go: its rows, its file and its
// drafts stay. A historic version goes.
TEST_P(DeleteTest, DeleteVersionRefusesAnApprovedVersion) {
  const int approved = addRow(Row().version(4).issue(0).stage(2).parent(first_).file(QStringLiteral("*")));
  const int draft = addRow(Row().version(4).issue(1).parent(first_).file(QStringLiteral("*")));
  for (const int r : {approved, draft}) addDependents(r);
  fake::Document o(cs(), docs(), approved);
  EXPECT_EQ(errorOf([&] { TOVSDocument::Document().DeleteVersion(&o, first_, 4, path(approved), cs()); }),
            objectError(1010));
  expectKept({approved, draft});
  EXPECT_EQ(logCount(8), 0);
  fake::Document historic(cs(), docs(), first_);
  TOVSDocument::Document().DeleteVersion(&historic, first_, 1, path(first_), cs());
  EXPECT_FALSE(rowExists(first_));
  EXPECT_EQ(logCount(8), 1);
}

TEST_P(DeleteTest, DeleteIssueRemovesOneRow) {
  fake::Document o(cs(), docs(), v2i1_);
  TOVSDocument::Document().DeleteIssue(&o, path(v2i1_), cs());
  expectGone({v2i1_}, except(kRowKinds));
  expectKept({first_, v2i2_, v3_});

  // The first row goes while others are left: the document stays in its handbooks.
  fake::Document firstRow(cs(), docs(), first_);
  TOVSDocument::Document().DeleteIssue(&firstRow, path(first_), cs());
  EXPECT_FALSE(rowExists(first_));
  EXPECT_EQ(handbookRows(), 1);
  EXPECT_EQ(logCount(6), 2);
}

TEST_P(DeleteTest, DeleteFromHistKeepsHandbooksUntilTheLastRowGoes) {
  fake::Document o(cs(), docs(), first_);
  TOVSDocument::Document().DeleteFromHist(&o, path(first_), cs());
  expectGone({first_});  // a registration form: its steps go too
  EXPECT_EQ(handbookRows(), 1);

  // The last row of a document that is not its first: the placement (by identity) goes.
  for (const int r : {v2i1_, v2i2_}) exec(QStringLiteral("DELETE FROM TOVDocument WHERE SeqNumber = ?"), {r});
  exec(QStringLiteral("UPDATE TOVDocument SET Stage = 4 WHERE SeqNumber = ?"), {v3_});
  fake::Document last(cs(), docs(), v3_);
  TOVSDocument::Document().DeleteFromHist(&last, path(v3_), cs());
  EXPECT_EQ(handbookRows(), 0);
  EXPECT_EQ(logCount(9), 2);
}

TEST_P(DeleteTest, DeleteIssue2RemovesTheFileOnlyAfterTheCallersCommit) {
  // Whoever holds the transaction: a server transaction or the caller's own on the connection.
  struct Case {
    const char* name;
    bool serverTransaction;
    bool commit;
  };
  for (const Case k : {Case{"caller, rollback", false, false}, Case{"server, rollback", true, false},
                       Case{"caller, commit", false, true}}) {
    SCOPED_TRACE(k.name);
    ado::Connection c(cs());
    std::optional<server::Transaction> t;
    if (k.serverTransaction) t.emplace(c);
    else c.BeginTrans();
    TOVSDocument::Document().DeleteIssue2(v2i1_, path(v2i1_), c);
    EXPECT_TRUE(fileExists(v2i1_));  // not before the commit
    if (k.serverTransaction) {
      t.reset();
    } else if (k.commit) {
      c.CommitTrans();
    } else {
      c.RollbackTrans();
    }
    EXPECT_EQ(rowExists(v2i1_), !k.commit);
    EXPECT_EQ(fileExists(v2i1_), !k.commit);
    if (!k.commit) EXPECT_EQ(left(v2i1_), all());
  }
  // Inside a server transaction that commits, the file goes with the commit.
  {
    ado::Connection c(cs());
    server::Transaction t(c);
    TOVSDocument::Document().DeleteIssue2(v2i2_, path(v2i2_), c);
    EXPECT_TRUE(fileExists(v2i2_));
    EXPECT_TRUE(t.commit().empty());
    EXPECT_FALSE(fileExists(v2i2_));
  }
  // Without a transaction the file goes at once; without a file name no file is touched.
  TOVSDocument::Document().DeleteIssue2(v3_, QString(), ado::Connection(cs()));
  EXPECT_FALSE(rowExists(v3_));
  EXPECT_TRUE(fileExists(v3_));
  EXPECT_EQ(count(QStringLiteral("TOVLog")), 0);
}

TEST_P(DeleteTest, DocDeleteClearsTheAttachmentAndKeepsTheRow) {
  fake::Document o(cs(), docs(), v3_);
  TOVSDocument::Document().DocDelete(&o, 7, QStringLiteral("ann"), QStringLiteral("Ann"));
  EXPECT_TRUE(rowExists(v3_));
  EXPECT_FALSE(fileExists(v3_));
  for (const char* col : {"DocumentFile", "DocumentOldFile", "DocumentIcon", "FileTemplate"}) {
    EXPECT_TRUE(com::isNull(value(QStringLiteral("SELECT %1 FROM TOVDocument WHERE SeqNumber = ?").arg(QLatin1String(col)), {v3_}))) << col;
    EXPECT_TRUE(o.bag().find(QLatin1String(col))->Value().toString().isEmpty()) << col;  // Null reads as ""
  }
  EXPECT_EQ(o.modifiedBy().toString(), QStringLiteral("ann: Ann"));
  // The object can be saved again: it carries the row's new Modified.
  EXPECT_NO_THROW(TOVSDocument::Document().Save(&o, 7, QStringLiteral("ann"), QStringLiteral("Ann")));
  EXPECT_EQ(logCount(14), 1);

  exec(QStringLiteral("UPDATE TOVDocument SET DocumentFile = 'http://intranet/x' WHERE SeqNumber = ?"), {v2i1_});
  fake::Document link(cs(), docs(), v2i1_);
  EXPECT_NO_THROW(TOVSDocument::Document().DocDelete(&link, 7, QStringLiteral("ann"), QStringLiteral("Ann")));
  EXPECT_TRUE(com::isNull(value(QStringLiteral("SELECT DocumentFile FROM TOVDocument WHERE SeqNumber = ?"), {v2i1_})));
}

TEST_P(DeleteTest, NoFileOutsideTheDocumentFolderIsTouched) {
  QFile outside(QFileInfo(docs()).absolutePath() + QStringLiteral("/outside.txt"));
  ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
  outside.close();
  exec(QStringLiteral("UPDATE TOVDocument SET DocumentFile = '../outside.txt' WHERE SeqNumber = ?"), {v2i1_});
  // The caller names the outside file: the path comes from the row instead.
  fake::Document o(cs(), docs(), v2i2_);
  TOVSDocument::Document().DeleteIssue(&o, outside.fileName(), cs());
  fake::Document bad(cs(), docs(), v2i1_);
  TOVSDocument::Document().DeleteIssue(&bad, outside.fileName(), cs());
  EXPECT_FALSE(rowExists(v2i1_));
  EXPECT_TRUE(outside.exists());
  EXPECT_FALSE(fileExists(v2i2_));
}

TEST_P(DeleteTest, FailuresInsideTheTransactionChangeNothingAndAreReported) {
  // A table that the delete needs is not there.
  exec(QStringLiteral("ALTER TABLE TOVDocumentComment RENAME TO TOVDocumentCommentAway"));
  fake::Document o(cs(), docs(), v3_);
  EXPECT_NE(errorOf([&] { TOVSDocument::Document().Delete(&o, first_, path(v3_), cs()); }), 0);
  for (const int r : {v2i1_, v2i2_, v3_}) {
    EXPECT_TRUE(rowExists(r));
    EXPECT_TRUE(fileExists(r));
  }
  exec(QStringLiteral("ALTER TABLE TOVDocumentCommentAway RENAME TO TOVDocumentComment"));
  EXPECT_EQ(left(v3_), all());
  EXPECT_EQ(logCount(2), 0);
}

TEST_P(DeleteTest, AFileThatCannotBeRemovedFailsTheCallAfterTheRowsAreGone) {
  // In place of the file, a folder with content, which no file removal can take away.
  QFile::remove(path(v2i1_));
  QDir(docs()).mkpath(QStringLiteral("TOV%1.txt/inner").arg(v2i1_));
  fake::Document o(cs(), docs(), v2i1_);
  EXPECT_EQ(errorOf([&] { TOVSDocument::Document().DeleteIssue(&o, path(v2i1_), cs()); }), 75);
  EXPECT_FALSE(rowExists(v2i1_));
  EXPECT_EQ(logCount(6), 0);
}

TEST_P(DeleteTest, ARowDeletedUnderTheCaller) {
  fake::Document o(cs(), docs(), v2i1_);
  exec(QStringLiteral("DELETE FROM TOVDocument WHERE SeqNumber = ?"), {v2i1_});
  TOVSDocument::Document d;
  EXPECT_EQ(errorOf([&] { d.DeleteIssue(&o, path(v2i1_), cs()); }), objectError(1005));
  EXPECT_EQ(errorOf([&] { d.DeleteFromHist(&o, path(v2i1_), cs()); }), objectError(1005));
  EXPECT_NE(errorOf([&] { d.DocDelete(&o, 7, QStringLiteral("ann"), QStringLiteral("Ann")); }), 0);
  EXPECT_TRUE(fileExists(v2i1_));
}

SORVANI_INSTANTIATE_ENGINES(DeleteTest);

}  // namespace
}  // namespace doctest
