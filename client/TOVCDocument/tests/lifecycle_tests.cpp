// A document's life cycle: the refusals that run before any server call, with their codes and
// sources, the rules read from the stored rows, and one document from draft to deleted.
#include <gtest/gtest.h>

#include <QDir>
#include <functional>

#include "client/TOVCDocument/tests/docfixture.h"
#include "platform/testing/fixtures.h"
#include "server/common/template/testing/datafixture.h"

namespace {

using doctest::DocumentTest;
using TOVCDocument::Document;

// Takes documents through sending, approving, versioning and deleting, and compares the stored
// rows with what the objects report. A test loads an object by row number or adds a new one,
// changes the object or the table behind it, calls an operation and queries the table again. Where
// a refusal must leave no trace, state() is taken before the call and compared after it, so a
// partial write shows up.
class Lifecycle : public DocumentTest {
 protected:
  // What a refused call must leave alone: the rows and the log.
  QString state() {
    // The stage counts in tens and the status in ones: a row at stage 1 and status 3 adds 13 to
    // the sum, and at stage 2 it would add 23. The row count alone would miss such a change.
    return servertest::scalar(cs(), QStringLiteral("SELECT COUNT(*) FROM TOVDocument")).toString() + u'/' +
           servertest::scalar(cs(), QStringLiteral("SELECT SUM(Stage * 10 + Status) FROM TOVDocument")).toString() +
           u'/' + servertest::scalar(cs(), QStringLiteral("SELECT COUNT(*) FROM TOVLog")).toString();
  }
};

// Table-driven: each case prepares a loaded object, makes one call and expects a com::Error with
// the client's number, text and source, and an unchanged state().
TEST_P(Lifecycle, RefusalsComeInOrderWithTheirSourcesAndCallNoServer) {
  // a second document: versions 1 and 2 approved, 3 and 4 drafts
  const std::int32_t e1 = addRow(folder, QStringLiteral("E1"), 1, 0, 2);
  // The later rows name e1 as their parent and so belong to one document; lone has parent 0 and
  // stays a document of a single row.
  const std::int32_t e2 = addRow(folder, QStringLiteral("E1"), 2, 0, 2, 0, e1);
  addRow(folder, QStringLiteral("E1"), 3, 1, 1, 0, e1, {});
  const std::int32_t e4 = addRow(folder, QStringLiteral("E1"), 4, 1, 1, 0, e1, {});
  const std::int32_t lone = addRow(folder, QStringLiteral("L1"), 1, 1, 1, 0, 0, {});
  // a third: version 1 historic, version 2 approved and the latest
  const std::int32_t f1 = addRow(folder, QStringLiteral("F1"), 1, 0, 4);
  const std::int32_t f2 = addRow(folder, QStringLiteral("F1"), 2, 0, 2, 0, f1);
  const std::function<void(Document&)> inApproval = [](Document& d) { d.setStatus(3); };
  const std::function<void(Document&)> none = [](Document&) {};
  const std::function<void(Document&)> approve = [](Document& d) { d.Approve(); };
  // With an approval date but no valid-from date the call gets past 1054 or 1022 and reaches the
  // next refusal, 1055 or 1023.
  const std::function<void(Document&)> approvedOnly = [](Document& d) { d.setApproved(QDateTime::currentDateTime()); };
  // A null source stands for "TOVCDocument"; the other sources name the method that refuses. The
  // flag decides along with the status: at status 3, AddIssue gives 1056 with advanced approval
  // on, while SendToApproval gives 1049 with it off.
  const struct {
    const char* what;
    std::int32_t row;
    std::function<void(Document&)> setup;
    bool advanced;
    std::function<void(Document&)> call;
    std::int32_t code;
    const char* source;
  } cases[] = {
      {"sent again, no dates", v2i1, inApproval, false, std::mem_fn(&Document::SendToApproval), 1049, nullptr},
      {"send without approval date", v2i1, none, false, std::mem_fn(&Document::SendToApproval), 1054, nullptr},
      {"send without valid-from", v2i1, approvedOnly, false, std::mem_fn(&Document::SendToApproval), 1055, nullptr},
      {"approve an approved row", e2, none, false, approve, 1066, nullptr},
      {"approve over a lower draft", e4, none, false, approve, 1021, nullptr},
      {"approve without approval date", v2i1, none, false, approve, 1022, nullptr},
      {"approve without valid-from", v2i1, approvedOnly, false, approve, 1023, nullptr},
      {"the last version", lone, none, false, std::mem_fn(&Document::DeleteVersion), 1012, nullptr},
      {"not the latest version", v1, none, false, std::mem_fn(&Document::DeleteVersion), 1013, nullptr},
      {"the last issue", lone, none, false, std::mem_fn(&Document::DeleteIssue), 1014, "DeleteIssue"},
      {"not the latest issue", v2i1, none, false, std::mem_fn(&Document::DeleteIssue), 1015, "DeleteIssue"},
      {"file of an approved row", v1, none, false, std::mem_fn(&Document::DocDelete), 1016, nullptr},
      {"an issue of an approved row", e1, none, false, std::mem_fn(&Document::AddIssue), 1065, "AddIssue"},
      {"an issue of a historic row", f1, none, false, std::mem_fn(&Document::AddIssue), 1065, "AddIssue"},
      {"an approved latest version", f2, none, false, std::mem_fn(&Document::DeleteVersion), 1010, "DeleteVersion"},
      {"a draft to historic", v2i1, none, false, std::mem_fn(&Document::SendToHist), 1017, nullptr},
      {"a newer approved version first", e2, none, false, std::mem_fn(&Document::SendToHist), 1018, nullptr},
      {"issue while in approval", v2i1, inApproval, true, std::mem_fn(&Document::AddIssue), 1056, "AddIssue"},
      {"version while in approval", e4, inApproval, true, std::mem_fn(&Document::DeleteVersion), 1056, "DeleteVersion"},
      {"issue delete in approval", v2i2, inApproval, true, std::mem_fn(&Document::DeleteIssue), 1056, "DeleteIssue"},
      {"file delete in approval", v2i1, inApproval, true, std::mem_fn(&Document::DocDelete), 1056, "DocDelete"},
      {"delete in approval", v2i1, inApproval, true, std::mem_fn(&Document::Delete), 1056, "Delete"},
  };
  const QString before = state();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Written in every pass because draft outlives the loop; otherwise the setting of one case
    // would carry over to the next.
    draft->setAdvancedApproval(c.advanced);
    // A fresh object per case keeps the status or date set by one setup out of the following case.
    auto d = load(c.row);
    c.setup(*d);
    try {
      c.call(*d);
      ADD_FAILURE() << "not refused";
    } catch (const com::Error& e) {
      // The code is raised with an offset, so 1049 arrives as vbObjectError + 1049.
      EXPECT_EQ(e.number(), com::vbObjectError + c.code);
      EXPECT_EQ(e.description(), client::errorText(d->values(), c.code));
      EXPECT_EQ(e.source(), c.source ? QString::fromLatin1(c.source) : QStringLiteral("TOVCDocument"));
    }
    EXPECT_EQ(state(), before);
  }
  EXPECT_EQ(load(e1)->CheckDocumentEditable(), QString());
}

TEST_P(Lifecycle, AFailedApprovalNamesTheServersError) {
  auto d = load(v2i2);
  d->setApproved(past());
  d->setValidFrom(past());
  // The table changes after the load, so the object still goes by the older Modified time and its
  // approval is stale. With the update placed before load() the object would read the new time and
  // the conflict would not arise.
  exec(cs(), QStringLiteral("UPDATE TOVDocument SET Modified = ? WHERE SeqNumber = ?"),
       {QDateTime(QDate(2025, 2, 2), QTime(9, 0)), v2i2});
  try {
    d->Approve();
    FAIL() << "a stale approval went through";
  } catch (const com::Error& e) {
    EXPECT_EQ(e.number(), com::vbObjectError + 1006);
    // The known message is followed by further detail in parentheses, so only the start and the
    // closing bracket are compared.
    EXPECT_TRUE(e.description().startsWith(
        QStringLiteral("The Object was changed since you edited it! Your changes will not be saved. (")));
    EXPECT_TRUE(e.description().endsWith(u')'));
  }
  EXPECT_EQ(servertest::scalar(cs(), QStringLiteral("SELECT Stage FROM TOVDocument WHERE SeqNumber = ?"), {v2i2}).toInt(), 1);
}

// Two approvers, one of them signed: under advanced approval the client refuses a row still in
// approval, the server one stored as ready while an approver is open; both signed, it is approved.
TEST_P(Lifecycle, UnderAdvancedApprovalEveryApproverApprovesFirst) {
  draft->setAdvancedApproval(true);
  servertest::insert(cs(), QStringLiteral("TOVDocumentUserRole"), {{"Document", v2i2}, {"TOVUser", otherUser}, {"ApproveStatus", 2}});
  servertest::insert(cs(), QStringLiteral("TOVDocumentUserRole"), {{"Document", v2i2}, {"TOVUser", otherUser + 1}, {"ApproveStatus", 0}});
  const auto approve = [&] {
    auto d = load(v2i2);
    d->setApproved(past());
    d->setValidFrom(past());
    d->Approve();
  };
  for (const int status : {3, 4}) {
    SCOPED_TRACE(status);
    exec(cs(), QStringLiteral("UPDATE TOVDocument SET Status = ? WHERE SeqNumber = ?"), {status, v2i2});
    // Taken after the update, because the status is part of the sum: going from 3 to 4 raises it
    // by 1.
    const QString before = state();
    try {
      approve();
      ADD_FAILURE() << "approved before every approver";
    } catch (const com::Error& e) {
      EXPECT_EQ(e.number(), com::vbObjectError + 1063);
      EXPECT_TRUE(e.description().startsWith(QStringLiteral("The document cannot be approved before every approver has approved it.")));
    }
    EXPECT_EQ(state(), before);
  }
  // The row still has status 4 from the last pass. With both approvers at 2 the same call now goes
  // through.
  exec(cs(), QStringLiteral("UPDATE TOVDocumentUserRole SET ApproveStatus = 2 WHERE Document = ?"), {v2i2});
  approve();
  EXPECT_EQ(servertest::scalar(cs(), QStringLiteral("SELECT Stage FROM TOVDocument WHERE SeqNumber = ?"), {v2i2}).toInt(), 2);
}

// A step after the commit that fails (here the removal of the other issue's file, in whose
// place stands a folder with content) leaves the approval done and reaches the caller as an
// error that says so and names the step.
TEST_P(Lifecycle, WhatFailsAfterTheApprovalReachesTheCallerAndTheApprovalStays) {
  fixture::TempDir folderOfFiles;
  auto d = load(v2i2);
  d->values().setDocumentPath(folderOfFiles.path());
  d->setApproved(past());
  d->setValidFrom(past());
  // This touches the row of the other issue, not the loaded one, so the approval is not refused as
  // stale.
  exec(cs(), QStringLiteral("UPDATE TOVDocument SET DocumentFile = 'TOV1.doc' WHERE SeqNumber = ?"), {v2i1});
  // mkpath creates TOV1.doc as a folder with a subfolder, and a folder with content cannot be
  // removed the way a file is.
  QDir().mkpath(folderOfFiles.file(QStringLiteral("TOV1.doc/inner")));
  try {
    d->Approve();
    ADD_FAILURE() << "a file left behind was shown as a clean approval";
  } catch (const com::Error& e) {
    EXPECT_EQ(e.number(), com::vbObjectError + 1064);
    EXPECT_TRUE(e.description().startsWith(client::errorText(d->values(), 1064) + QStringLiteral(" ("))) << e.description().toStdString();
    EXPECT_TRUE(e.description().contains(QStringLiteral("TOV1.doc"))) << e.description().toStdString();
  }
  // Despite the error the whole approval is stored: v2i2 is approved, the row of the other issue
  // is gone and a draft of version 3 exists.
  EXPECT_EQ(servertest::scalar(cs(), QStringLiteral("SELECT Stage FROM TOVDocument WHERE SeqNumber = ?"), {v2i2}).toInt(), 2);
  EXPECT_EQ(count(QStringLiteral("TOVDocument WHERE SeqNumber = ?"), {v2i1}), 0);
  EXPECT_EQ(count(QStringLiteral("TOVDocument WHERE Parent = ? AND Version = 3 AND Stage = 1"), {v1}), 1);
  // The table holds stage 2 for the same row; the object reports 3 once the approved row is valid.
  EXPECT_EQ(d->Stage(), 3);
}

// One row goes from draft through approval and history to deletion. Both dates are set before
// SendToApproval, which refuses without them (1054 and 1055).
TEST_P(Lifecycle, ADocumentFromDraftToDeleted) {
  auto d = docs->add(QStringLiteral("R1"), QStringLiteral("Run"));
  d->setApproved(past());
  d->setValidFrom(past());
  d->Save();
  d->SendToApproval();
  EXPECT_EQ(d->Status(), 3);
  // Status 3 does not stop the approval here, since this test does not switch on advanced
  // approval.
  d->Approve();
  EXPECT_EQ(d->Stage(), 3);
  // Approving also adds the next draft, version 2, with the approved row as its parent.
  EXPECT_EQ(count(QStringLiteral("TOVDocument WHERE Parent = ? AND Version = 2 AND Stage = 1"), {d->SeqNumber()}), 1);
  auto valid = load(d->SeqNumber());
  valid->SendToHist();
  EXPECT_EQ(valid->Stage(), 4);
  valid->Delete();
  EXPECT_EQ(count(QStringLiteral("TOVDocument WHERE SeqNumber = ?"), {d->SeqNumber()}), 0);
  // Exactly one log row per operation number is expected, so a step that logs twice fails as well
  // as one that does not log. The number is printed on failure.
  for (const int operation : {22, 3, 13, 9}) EXPECT_EQ(servertest::logRows(cs(), operation), 1) << operation;
}

TEST_P(Lifecycle, VersionsAndIssuesAreAddedAndRemoved) {
  auto issue = load(v2i2);
  issue->AddIssue();
  // The two issues of version 2 from the fixture and the new one make three.
  EXPECT_EQ(count(QStringLiteral("TOVDocument WHERE Parent = ? AND Version = 2"), {v1}), 3);
  load(v2i2)->AddVersion();
  EXPECT_EQ(count(QStringLiteral("TOVDocument WHERE Parent = ? AND Version = 3"), {v1}), 1);
  // The number of the new row is looked up in the table by parent and version, so that the row can
  // be loaded and deleted.
  const std::int32_t v3 = servertest::scalar(cs(), QStringLiteral("SELECT SeqNumber FROM TOVDocument WHERE Parent = ? AND Version = 3"), {v1}).toInt();
  load(v3)->DeleteVersion();
  EXPECT_EQ(count(QStringLiteral("TOVDocument WHERE Parent = ? AND Version = 3"), {v1}), 0);
  // Issue 3 is the latest one; DeleteIssue refuses an older issue with 1015.
  const std::int32_t i3 = servertest::scalar(cs(), QStringLiteral("SELECT SeqNumber FROM TOVDocument WHERE Parent = ? AND Issue = 3"), {v1}).toInt();
  load(i3)->DeleteIssue();
  EXPECT_EQ(count(QStringLiteral("TOVDocument WHERE Parent = ? AND Version = 2"), {v1}), 2);
}

// TEST_P only defines the test pattern; without an instantiation none of the tests above would
// run.
SORVANI_INSTANTIATE_ENGINES(Lifecycle);

}  // namespace
