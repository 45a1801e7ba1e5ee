// The approval life cycle of a document row on both engines: its states from draft to historic,
// the new draft that an approval opens (its version, child rows and own file), the leftover
// drafts that go with their files, and approvals that fail and leave everything as it was.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "approvalclient.h"
#include "docfixture.h"
#include "platform/ado/recordset.h"
#include "server/TOVSDocument/document.h"

namespace doctest {
namespace {

const QDateTime kOld(QDate(2020, 1, 1), QTime(8, 0));

class LifecycleTest : public DocTest {
 protected:
  // Document D1: version 1 approved; version 2 with three draft issues, each with its own file.
  // Issue 3 has a signed approver, a reference, a requirement and a word; issue 1 has an approver
  // and a comment.
  void SetUp() override {
    DocTest::SetUp();
    if (IsSkipped()) return;
    v1_ = addRow(Row().version(1).issue(0).stage(2).file(QStringLiteral("*")));
    i1_ = addRow(Row().version(2).issue(1).parent(v1_).file(QStringLiteral("*")));
    i2_ = addRow(Row().version(2).issue(2).parent(v1_).file(QStringLiteral("*")));
    i3_ = addRow(Row().version(2).issue(3).parent(v1_).file(QStringLiteral("*")));
    fake::insert(cs(), QStringLiteral("TOVDocumentUserRole"), {"Document", "TOVUser", "ApproveStatus", "DoneDate", "DoneBy"},
                 {i3_, 5, 2, kOld, QStringLiteral("bo - Bo")});
    fake::insert(cs(), QStringLiteral("TOVDocumentReference"), {"DocumentFrom", "DocumentTo", "FolderTo"}, {i3_, 77, 3});
    fake::insert(cs(), QStringLiteral("TOVDocumentRequirement"), {"Document", "Requirement"}, {i3_, 11});
    fake::insert(cs(), QStringLiteral("TOVDocumentWordlist"), {"Document", "Word"}, {i3_, 21});
    fake::insert(cs(), QStringLiteral("TOVDocumentUserRole"), {"Document", "TOVUser"}, {i1_, 6});
    fake::insert(cs(), QStringLiteral("TOVDocumentComment"), {"Document", "Comment"}, {i1_, QStringLiteral("Hm")});
  }

  QVariant at(int row, const char* column) const {
    return value(QStringLiteral("SELECT %1 FROM TOVDocument WHERE SeqNumber = ?").arg(QLatin1String(column)), {row});
  }
  int newest() const { return value(QStringLiteral("SELECT MAX(SeqNumber) FROM TOVDocument")).toInt(); }
  static QString file(int row) { return QStringLiteral("TOV%1.txt").arg(row); }
  void approve(QObject* o) {
    TOVSDocument::Document().Approve(o, 7, QStringLiteral("ann"), QStringLiteral("Ann Berg"), false, false);
  }
  void expectState(int row, int stage, int status, int version, int issue) const {
    EXPECT_EQ(at(row, "Stage").toInt(), stage) << "row " << row;
    EXPECT_EQ(at(row, "Status").toInt(), status) << "row " << row;
    EXPECT_EQ(at(row, "Version").toInt(), version) << "row " << row;
    EXPECT_EQ(at(row, "Issue").toInt(), issue) << "row " << row;
  }
  bool isValid(int row) {
    fake::ApprovalDocument o(cs(), docs(), row);
    return TOVSDocument::Document().IsValid(&o);
  }

  // What an approval may touch: the rows of the tables it writes, and the files of the document
  // folder (but the trace file) with their content and whether they can be written.
  QStringList snapshot() const {
    QStringList out;
    const std::pair<const char*, const char*> tables[] = {
        {"TOVDocument", "SeqNumber"}, {"TOVDocumentUserRole", "SeqNumber"}, {"TOVDocumentReference", "DocumentFrom, DocumentTo"},
        {"TOVDocumentRequirement", "Document"}, {"TOVDocumentWordlist", "Document"}, {"TOVDocumentComment", "SeqNumber"},
        {"TOVLog", "SeqNumber"}, {"TOVFileHistory", "SeqNumber"}};
    for (const auto& [table, order] : tables) {
      ado::Recordset rs;
      rs.Open(QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(QLatin1String(table), QLatin1String(order)), cs());
      for (; !rs.Eof(); rs.MoveNext()) {
        QStringList row{QLatin1String(table)};
        for (int i = 0; i < rs.Fields().Count(); ++i) row << com::format(rs.value(i));
        out << row.join(u'|');
      }
    }
    for (const QFileInfo& f : QDir(docs()).entryInfoList(QDir::Files, QDir::Name)) {
      if (f.fileName() == QLatin1String("jxdump.log")) continue;
      out << f.fileName() + u'|' + QString::fromUtf8(readDoc(f.fileName())) + u'|' + (f.permissions() & QFileDevice::WriteOwner ? u'w' : u'r');
    }
    return out;
  }
  QString trace() const { return QString::fromUtf8(readDoc(QStringLiteral("jxdump.log"))); }

  int v1_ = 0, i1_ = 0, i2_ = 0, i3_ = 0;
};

TEST_P(LifecycleTest, ADraftGoesToApprovalBackToDraftIsApprovedBecomesValidAndHistoric) {
  exec(QStringLiteral("UPDATE TOVDocument SET Status = 0 WHERE SeqNumber = ?"), {i3_});
  fake::ApprovalDocument o(cs(), docs(), i3_);
  TOVSDocument::Document d;
  expectState(i3_, 1, 0, 2, 3);
  EXPECT_FALSE(d.IsValid(&o));

  // Sent with the dates the user gave.
  const QDateTime yesterday = com::now().addDays(-1), planned = com::wholeSeconds(com::now().addDays(-2));
  o.setBagValue(QStringLiteral("Approved"), planned);
  o.setBagValue(QStringLiteral("ValidFrom"), com::wholeSeconds(yesterday));
  d.SendToApproval(&o, false, false, 7, QStringLiteral("ann"), QStringLiteral("Ann Berg"));
  expectState(i3_, 1, 3, 2, 3);
  EXPECT_EQ(at(i3_, "Approved").toDateTime(), planned);
  EXPECT_EQ(at(i3_, "ModifiedBy").toString(), QStringLiteral("ann: Ann Berg"));
  EXPECT_EQ(o.status().toInt(), 3);
  EXPECT_EQ(o.modified().toDateTime(), at(i3_, "Modified").toDateTime());
  EXPECT_EQ(logCount(22), 1);

  // Stopped: the approvers' signatures are open again.
  d.StopApproval(&o, cs(), false);
  expectState(i3_, 1, 0, 2, 3);
  EXPECT_EQ(count(QStringLiteral("TOVDocumentUserRole"),
                  QStringLiteral("Document = ? AND ApproveStatus = 0 AND DoneBy IS NULL AND DoneDate IS NULL"), {i3_}),
            1);
  EXPECT_EQ(logCount(39), 1);

  d.SendToApproval(&o, false, false, 7, QStringLiteral("ann"), QStringLiteral("Ann Berg"));
  const QByteArray content = readDoc(file(i3_));
  d.Approve(&o, 7, QStringLiteral("ann"), QStringLiteral("Ann Berg"), true, false);

  // The row is the approved row of version 2.
  expectState(i3_, 2, 0, 2, 0);
  EXPECT_EQ(at(i3_, "ValidFrom").toDateTime(), com::wholeSeconds(yesterday));
  EXPECT_EQ(at(i3_, "DocumentObject").toByteArray(), content);  // secure documents keep the file's bytes
  EXPECT_EQ(o.seqNumber().toInt(), i3_);
  EXPECT_EQ(o.stage().toInt(), 2);
  // The new draft: version 3, issue 1, its own read-only copy of the file, the child rows.
  const int n = newest();
  ASSERT_GT(n, i3_);
  expectState(n, 1, 0, 3, 1);
  for (const char* empty : {"Approved", "ValidFrom", "DocumentObject", "RegistrationTable"})
    EXPECT_TRUE(com::isNull(at(n, empty))) << empty;
  EXPECT_EQ(at(n, "Parent").toInt(), v1_);
  EXPECT_EQ(at(n, "CreatedBy").toString(), QStringLiteral("ann: Ann Berg"));
  EXPECT_EQ(at(n, "DocumentFile").toString(), file(n));
  EXPECT_EQ(readDoc(file(n)), content);
  EXPECT_FALSE(QFileInfo(docFile(file(n))).permissions() & QFileDevice::WriteOwner);
  EXPECT_EQ(count(QStringLiteral("TOVDocumentUserRole"), QStringLiteral("Document = ? AND TOVUser = 5 AND ApproveStatus = 0 AND DoneBy IS NULL"), {n}), 1);
  EXPECT_EQ(count(QStringLiteral("TOVDocumentReference"), QStringLiteral("DocumentFrom = ? AND DocumentTo = 77"), {n}), 1);
  EXPECT_EQ(count(QStringLiteral("TOVDocumentRequirement"), QStringLiteral("Document = ? AND Requirement = 11"), {n}), 1);
  EXPECT_EQ(count(QStringLiteral("TOVDocumentWordlist"), QStringLiteral("Document = ? AND Word = 21"), {n}), 1);
  EXPECT_EQ(count(QStringLiteral("TOVFileHistory"), QStringLiteral("Document = ? AND Operation = 4 AND FileSize = ?"),
                  {n, content.size()}),
            1);
  // The leftover drafts of version 2 are gone with their child rows and files; version 1 stays.
  for (const int gone : {i1_, i2_}) {
    EXPECT_EQ(count(QStringLiteral("TOVDocument"), QStringLiteral("SeqNumber = ?"), {gone}), 0);
    EXPECT_FALSE(QFileInfo::exists(docFile(file(gone)))) << gone;
  }
  EXPECT_EQ(count(QStringLiteral("TOVDocumentUserRole"), QStringLiteral("Document = ?"), {i1_}), 0);
  EXPECT_EQ(count(QStringLiteral("TOVDocumentComment"), QStringLiteral("Document = ?"), {i1_}), 0);
  expectState(v1_, 2, 3, 1, 0);
  // The save's entry with the changed values, then the approval's; the trace is off.
  ado::Recordset log;
  log.Open(QStringLiteral("SELECT Operation, Changes FROM TOVLog WHERE Object = ? AND Operation IN (1, 3) ORDER BY SeqNumber"),
           cs(), -1, -1, {i3_});
  ASSERT_EQ(log.RecordCount(), 2);
  EXPECT_EQ(log.value(0).toInt(), 1);
  EXPECT_TRUE(log.value(1).toString().contains(QStringLiteral("<td>Stage</td><td>1&nbsp;</td><td>2&nbsp;</td>")));
  log.MoveNext();
  EXPECT_EQ(log.value(0).toInt(), 3);
  EXPECT_FALSE(QFileInfo::exists(docFile(QStringLiteral("jxdump.log"))));

  // Valid: the newest approved row whose date has come.
  EXPECT_TRUE(isValid(i3_));
  EXPECT_FALSE(isValid(v1_));
  EXPECT_FALSE(isValid(n));
  exec(QStringLiteral("UPDATE TOVDocument SET ValidFrom = ? WHERE SeqNumber = ?"), {com::now().addDays(1), i3_});
  EXPECT_FALSE(isValid(i3_));
  EXPECT_TRUE(isValid(v1_));

  // Retired.
  fake::ApprovalDocument first(cs(), docs(), v1_);
  d.SendToHist(&first, 7, QStringLiteral("ann"), QStringLiteral("Ann Berg"));
  expectState(v1_, 4, 3, 1, 0);
  EXPECT_EQ(first.stage().toInt(), 4);
  EXPECT_EQ(first.modifiedBy().toString(), QStringLiteral("ann: Ann Berg"));
  EXPECT_FALSE(isValid(v1_));
  EXPECT_EQ(logCount(13), 1);
}

// A failure at any step leaves every row, file and log entry as it was, and the client's object
// too; with the debug switch on, the failure is traced.
TEST_P(LifecycleTest, AFailedApprovalLeavesRowsFilesLogAndObjectAsTheyWere) {
  struct Case {
    const char* why;
    std::function<void()> arrange;
    std::int32_t error;
    const char* trace;
  };
  const Case cases[] = {
      // The trace of the leftover drafts cannot be written: the draft and its copy exist by then.
      {"failure after the copy", [&] { QDir(docs()).mkdir(QStringLiteral("jxdump.log")); }, 75, ""},
      // The approved row's file is missing: nothing can be copied for the draft.
      {"missing source file", [&] { QFile::remove(docFile(file(i3_))); }, 53, "Err.Number = 53\nlErr = 53\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    c.arrange();
    fake::ApprovalDocument o(cs(), docs(), i3_, true);
    const QStringList before = snapshot();
    EXPECT_EQ(errorOf([&] { approve(&o); }), c.error);
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(o.stage().toInt(), 1);
    EXPECT_EQ(o.issue().toInt(), 3);
    EXPECT_EQ(o.status().toInt(), 3);
    EXPECT_EQ(o.modified().toDateTime(), kOld);
    EXPECT_EQ(trace(), QLatin1String(c.trace));
    QDir(docs()).rmdir(QStringLiteral("jxdump.log"));
    QFile::remove(docFile(QStringLiteral("jxdump.log")));
  }
}

// Issue 3 has two approvers, one of them signed: under advanced approval it is approved only once
// both have approved and it is ready (Status 4); a refusal changes nothing.
TEST_P(LifecycleTest, UnderAdvancedApprovalOnlyARowEveryApproverHasApprovedIsApproved) {
  fake::insert(cs(), QStringLiteral("TOVDocumentUserRole"), {"Document", "TOVUser"}, {i3_, 6});
  const struct {
    const char* why;
    int status;
    bool bothSigned;
  } refused[] = {{"one approver open, stored as ready", 4, false},
                 {"one approver open", 3, false},
                 {"both signed, not yet ready", 3, true}};
  for (const auto& r : refused) {
    SCOPED_TRACE(r.why);
    exec(QStringLiteral("UPDATE TOVDocument SET Status = ? WHERE SeqNumber = ?"), {r.status, i3_});
    if (r.bothSigned) exec(QStringLiteral("UPDATE TOVDocumentUserRole SET ApproveStatus = 2 WHERE Document = ?"), {i3_});
    fake::ApprovalDocument o(cs(), docs(), i3_);
    o.with("AdvancedApproval", true);
    const QStringList before = snapshot();
    EXPECT_EQ(errorOf([&] { approve(&o); }), objectError(1063));
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(o.stage().toInt(), 1);
  }
  exec(QStringLiteral("UPDATE TOVDocument SET Status = 4 WHERE SeqNumber = ?"), {i3_});
  fake::ApprovalDocument o(cs(), docs(), i3_);
  o.with("AdvancedApproval", true);
  approve(&o);
  expectState(i3_, 2, 0, 2, 0);
  // Without the setting the state of the approvers is the caller's business, as before.
  const int next = newest();
  fake::ApprovalDocument draft(cs(), docs(), next);
  approve(&draft);
  expectState(next, 2, 0, 3, 0);
}

TEST_P(LifecycleTest, WhatFailsAfterTheCommitIsAWarningOfTheDoneApproval) {
  struct Case {
    const char* why;
    std::function<void()> arrange, undo;
  };
  const QString leftover = docFile(file(i1_));
  const Case cases[] = {
      // In place of a leftover draft's file, a folder with content, which no removal can take.
      {"a leftover draft's file cannot be removed",
       [&] {
         QFile::remove(leftover);
         QDir().mkpath(leftover + QStringLiteral("/inner"));
       },
       [&] { QDir(leftover).removeRecursively(); }},
      {"the file history cannot be written",
       [&] { exec(QStringLiteral("ALTER TABLE TOVFileHistory RENAME TO TOVFileHistoryAway")); },
       [&] { exec(QStringLiteral("ALTER TABLE TOVFileHistoryAway RENAME TO TOVFileHistory")); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const int row = addRow(Row().version(2).issue(4).parent(v1_).file(QStringLiteral("*")));
    if (c.arrange) c.arrange();
    fake::ApprovalDocument o(cs(), docs(), row);
    const int logsBefore = logCount(3);
    server::Warnings warnings;
    EXPECT_EQ(errorOf([&] { warnings = TOVSDocument::Document().Approve(&o, 7, QStringLiteral("ann"),
                                                                         QStringLiteral("Ann Berg"), false, false); }),
              0);
    EXPECT_EQ(warnings.size(), 1u);
    // The approval is done: the row approved, the next draft open, the log written.
    expectState(row, 2, 0, 2, 0);
    EXPECT_EQ(o.stage().toInt(), 2);
    expectState(newest(), 1, 0, 3, 1);
    EXPECT_EQ(logCount(3), logsBefore + 1);
    c.undo();
    for (const int r : {row, newest()}) exec(QStringLiteral("DELETE FROM TOVDocument WHERE SeqNumber = ?"), {r});
  }
}

TEST_P(LifecycleTest, ARowApprovedByAnotherUserIsNotApprovedAgain) {
  fake::ApprovalDocument mine(cs(), docs(), i3_), theirs(cs(), docs(), i3_);
  approve(&theirs);
  const QStringList before = snapshot();
  EXPECT_EQ(errorOf([&] { approve(&mine); }), objectError(1006));
  EXPECT_EQ(snapshot(), before);
}

// A caller below the client cannot approve a row that is no draft: an approved row, the valid
// one and a historic one are refused as the client refuses them, with nothing written, logged
// or copied and the caller's object as it was.
TEST_P(LifecycleTest, OnlyADraftIsApproved) {
  exec(QStringLiteral("UPDATE TOVDocument SET ValidFrom = ? WHERE SeqNumber = ?"), {kOld, v1_});
  const int historic = addRow(Row().id(QStringLiteral("H")).version(1).issue(0).stage(4).file(QStringLiteral("*")));
  const int later = addRow(Row().id(QStringLiteral("F")).version(1).issue(0).stage(2));
  exec(QStringLiteral("UPDATE TOVDocument SET ValidFrom = ? WHERE SeqNumber = ?"), {com::now().addDays(30), later});
  ASSERT_TRUE(isValid(v1_));
  struct Case {
    const char* what;
    int row;
  };
  for (const Case& c : {Case{"the valid row", v1_}, Case{"an approved row not yet valid", later},
                        Case{"a historic row", historic}}) {
    SCOPED_TRACE(c.what);
    fake::ApprovalDocument o(cs(), docs(), c.row);
    const QVariant stage = o.stage(), issue = o.issue(), modified = o.modified();
    const QStringList before = snapshot();
    EXPECT_EQ(errorOf([&] { approve(&o); }), objectError(1066));
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(o.stage(), stage);
    EXPECT_EQ(o.issue(), issue);
    EXPECT_EQ(o.modified(), modified);
  }
  // A draft sent to approval is still a draft.
  exec(QStringLiteral("UPDATE TOVDocument SET Status = 3 WHERE SeqNumber = ?"), {i3_});
  fake::ApprovalDocument sent(cs(), docs(), i3_);
  approve(&sent);
  expectState(i3_, 2, 0, 2, 0);
}

TEST_P(LifecycleTest, TheNewDraftIsTheNextVersionOfTheDocumentAndSharesOnlyALink) {
  struct Case {
    const char* documentFile;  // "*": the row's own file
    bool copied;
  };
  for (const Case& c : {Case{"http://intra/plan.pdf", false}, Case{"", false}, Case{"*", true}}) {
    SCOPED_TRACE(c.documentFile);
    // Version 3 already has a draft, so the new one is version 4.
    const int row = addRow(Row().id(QStringLiteral("L")).version(2).issue(1).file(QStringLiteral("*")));
    addRow(Row().id(QStringLiteral("L")).version(3).issue(1).parent(row));
    const QString link = c.copied ? file(row) : QString::fromLatin1(c.documentFile);
    exec(QStringLiteral("UPDATE TOVDocument SET DocumentFile = ? WHERE SeqNumber = ?"),
         {link.isEmpty() ? QVariant() : QVariant(link), row});
    fake::ApprovalDocument o(cs(), docs(), row);
    approve(&o);
    const int n = newest();
    expectState(n, 1, 0, 4, 1);
    EXPECT_EQ(at(n, "DocumentFile").toString(), c.copied ? file(n) : link);
    EXPECT_EQ(QFileInfo::exists(docFile(file(n))), c.copied);
    EXPECT_EQ(count(QStringLiteral("TOVFileHistory"), QStringLiteral("Document = ?"), {n}), c.copied ? 1 : 0);
    EXPECT_EQ(count(QStringLiteral("TOVDocument"), QStringLiteral("Parent = ? AND Version = 3"), {row}), 1);
  }
}

TEST_P(LifecycleTest, WithTheDebugSwitchOnTheLeftoverDraftsAreTraced) {
  fake::ApprovalDocument o(cs(), docs(), i3_, true);
  approve(&o);
  EXPECT_EQ(trace(), QStringLiteral("Recordset is not empty\n"));
  // No drafts are left over from the new draft's approval: nothing more is traced.
  fake::ApprovalDocument draft(cs(), docs(), newest(), true);
  approve(&draft);
  EXPECT_EQ(trace(), QStringLiteral("Recordset is not empty\n"));
}

// A registration form and its data structure move together through stop and retirement, and
// each approval copies what belongs to its kind, without a file history.
class RegistrationLifecycleTest : public LifecycleTest {
 protected:
  void SetUp() override {
    LifecycleTest::SetUp();
    if (IsSkipped()) return;
    folder_ = addFolder(QStringLiteral("Complaints"), 2, 1);
    form_ = addRow(Row().folder(folder_).id(QStringLiteral("F")).documentType(1).file(QStringLiteral("*")));
    structure_ = addRow(Row().folder(folder_).id(QStringLiteral("S")).documentType(2).file(QStringLiteral("*")));
    other_ = addRow(Row().folder(folder_).id(QStringLiteral("O")));
    for (const int r : {form_, structure_, other_, i3_})
      fake::insert(cs(), QStringLiteral("TOVDocumentUserRole"), {"Document", "TOVUser", "ApproveStatus", "DoneBy"},
                   {r, 5, 1, QStringLiteral("bo - Bo")});
    step_ = fake::insert(cs(), QStringLiteral("TOVWorkflowStep"), {"Document", "Name", "Step"}, {form_, QStringLiteral("Check"), 2});
    fake::insert(cs(), QStringLiteral("TOVWorkflowStepUser"), {"WorkflowStep", "TOVUser"}, {step_, 5});
    fake::insert(cs(), QStringLiteral("TOVWorkflowStepUserGroup"), {"WorkflowStep", "UserGroup"}, {step_, 2});
    fake::insert(cs(), QStringLiteral("TOVRegistrationField"), {"Registration", "Field", "ShowInViewer", "Width"},
                 {structure_, 2, true, 40});
    exec(QStringLiteral("UPDATE TOVDocument SET RegistrationTable = 'TOVRegistrationX9Y9' WHERE SeqNumber = ?"), {structure_});
  }
  int reopened(int row) const {
    return count(QStringLiteral("TOVDocumentUserRole"), QStringLiteral("Document = ? AND ApproveStatus = 0 AND DoneBy IS NULL"), {row});
  }
  int folder_ = 0, form_ = 0, structure_ = 0, other_ = 0, step_ = 0;
};

TEST_P(RegistrationLifecycleTest, StoppingAFormReopensEveryDraftOfItsFolderAndADocumentOnlyItself) {
  fake::ApprovalDocument form(cs(), docs(), form_);
  TOVSDocument::Document().StopApproval(&form, cs(), false);
  for (const int r : {form_, structure_, other_}) {
    EXPECT_EQ(at(r, "Status").toInt(), 0) << r;
    EXPECT_EQ(reopened(r), 1) << r;
  }
  EXPECT_EQ(at(i3_, "Status").toInt(), 3);
  EXPECT_EQ(reopened(i3_), 0);

  fake::ApprovalDocument plain(cs(), docs(), i3_);
  TOVSDocument::Document().StopApproval(&plain, cs(), false);
  EXPECT_EQ(reopened(i3_), 2);
  EXPECT_EQ(logCount(39), 2);
}

TEST_P(RegistrationLifecycleTest, ApprovingAFormCopiesItsStepsAndADataStructureItsFields) {
  fake::ApprovalDocument form(cs(), docs(), form_), structure(cs(), docs(), structure_);
  approve(&form);
  const int newForm = newest();
  approve(&structure);
  const int newStructure = newest();

  const auto newStep = value(QStringLiteral("SELECT SeqNumber FROM TOVWorkflowStep WHERE Document = ? AND Name = 'Check' AND Step = 2"),
                             {newForm});
  ASSERT_TRUE(newStep.isValid());
  EXPECT_EQ(count(QStringLiteral("TOVWorkflowStepUser"), QStringLiteral("WorkflowStep = ? AND TOVUser = 5"), {newStep}), 1);
  EXPECT_EQ(count(QStringLiteral("TOVWorkflowStepUserGroup"), QStringLiteral("WorkflowStep = ? AND UserGroup = 2"), {newStep}), 1);
  EXPECT_EQ(count(QStringLiteral("TOVRegistrationField"), QStringLiteral("Registration = ? AND Field = 2 AND Width = 40"), {newStructure}), 1);
  EXPECT_EQ(count(QStringLiteral("TOVRegistrationField"), QStringLiteral("Registration = ?"), {newForm}), 0);
  // The new data structure gets a data table of its own when it is approved.
  EXPECT_TRUE(com::isNull(at(newStructure, "RegistrationTable")));
  for (const int n : {newForm, newStructure}) {
    EXPECT_EQ(at(n, "DocumentFile").toString(), file(n));
    EXPECT_EQ(count(QStringLiteral("TOVFileHistory"), QStringLiteral("Document = ?"), {n}), 0);
  }
}

TEST_P(RegistrationLifecycleTest, ADataStructureGoesToHistoricWithItsForm) {
  exec(QStringLiteral("UPDATE TOVDocument SET Stage = 2 WHERE SeqNumber IN (?, ?)"), {form_, structure_});
  fake::ApprovalDocument structure(cs(), docs(), structure_);
  TOVSDocument::Document().SendToHist(&structure, 7, QStringLiteral("ann"), QStringLiteral("Ann Berg"));
  EXPECT_EQ(at(form_, "Stage").toInt(), 4);
  EXPECT_EQ(at(structure_, "Stage").toInt(), 4);
  EXPECT_EQ(at(other_, "Stage").toInt(), 1);
  EXPECT_EQ(logCount(13), 2);
}

SORVANI_INSTANTIATE_ENGINES(LifecycleTest);
SORVANI_INSTANTIATE_ENGINES(RegistrationLifecycleTest);

}  // namespace
}  // namespace doctest
