// Approving and rejecting a document's approver rows, the check that follows and who may act,
// both engines.
#include <gtest/gtest.h>

#include "client/TOVCDocument/tests/rowsfixture.h"
#include "platform/com/dispatch.h"
#include "platform/testing/smtp_listener.h"
#include "server/common/template/testing/datafixture.h"

namespace {

using doctest::RowsTest;

// Approves and rejects rows by record number and reads the outcome from the database. A nonzero
// code is not always a failure here: 1052, 1053 and 1058 are raised after the document's state has
// changed, to tell the caller so, and 0 means that the action was stored while another approver is
// still open.
class Approvals : public RowsTest {
 protected:
  // Lists the approvers anew on each call, so the object shows what is stored now. Find raises 5
  // when the number is not a row of this document.
  TOVCDocument::Approval* row(std::int32_t seq) {
    doc->Approvals().view();
    return static_cast<TOVCDocument::Approval*>(doc->Approvals().Find(seq));
  }
  int status(std::int32_t seq) {
    return servertest::scalar(cs(), QStringLiteral("SELECT Status FROM TOVDocument WHERE SeqNumber = ?"), {seq}).toInt();
  }
  // A column name cannot be bound as a parameter, so it is written into the statement and must be
  // a literal of the test; the record number is bound.
  QVariant stored(std::int32_t seq, const char* column) {
    return servertest::scalar(cs(), QStringLiteral("SELECT %1 FROM TOVDocumentUserRole WHERE SeqNumber = ?").arg(QLatin1String(column)),
                              {seq});
  }
  // The row is looked up inside the measured call, so an error of the listing or of Find is
  // returned as a code too. The document is optional; without it no mail goes out.
  int approve(std::int32_t seq, QObject* document = nullptr) {
    return servertest::codeOf([&] { row(seq)->ApproveDoc(document); });
  }
  int reject(std::int32_t seq) {
    return servertest::codeOf([&] { row(seq)->RejectDoc(); });
  }
};

TEST_P(Approvals, TheLastApprovalMakesTheDocumentReadyAndTellsSo) {
  // With the other row gone, the user's own is the last open one and its approval completes the
  // document.
  exec(cs(), QStringLiteral("DELETE FROM TOVDocumentUserRole WHERE SeqNumber = ?"), {otherRow});
  EXPECT_EQ(approve(ownRow), 1052);
  EXPECT_EQ(status(v2i2), 4);
  EXPECT_EQ(stored(ownRow, "ApproveStatus").toInt(), 2);
  // A data structure's notice names its registration folder.
  servertest::insert(cs(), QStringLiteral("TOVDocumentUserRole"),
                     {{"Document", structure}, {"TOVUser", userNumber()}, {"ApproveStatus", 0}, {"SystemApprover", false}});
  auto s = load(structure);
  s->Approvals().view();
  // The state reached is the same 4 as for an ordinary document; only the notice differs, 1058 in
  // place of 1052.
  EXPECT_EQ(servertest::codeOf([&] { s->Approvals().at(1)->ApproveDoc(s.get()); }), 1058);
  EXPECT_EQ(status(structure), 4);
}

TEST_P(Approvals, ARejectionStopsTheApprovalWhenTheLastApproverHasActed) {
  // Starting from 3 makes the later 0 a visible change, and shows that the first rejection alone
  // leaves the state untouched.
  exec(cs(), QStringLiteral("UPDATE TOVDocument SET Status = 3 WHERE SeqNumber = ?"), {v2i2});
  EXPECT_EQ(reject(ownRow), 0);  // the other approver is still open
  EXPECT_EQ(stored(ownRow, "ApproveStatus").toInt(), 1);
  EXPECT_EQ(status(v2i2), 3);
  actAsOther();
  // The second approver approves, yet the one rejection decides: the document goes back to 0 with
  // 1053, and both rows are cleared of status and signer, so they stand open again.
  EXPECT_EQ(approve(otherRow), 1053);
  EXPECT_EQ(status(v2i2), 0);
  for (const std::int32_t r : {ownRow, otherRow}) {
    EXPECT_EQ(stored(r, "ApproveStatus").toInt(), 0);
    EXPECT_TRUE(stored(r, "DoneBy").isNull());
  }
}

TEST_P(Approvals, OnlyTheRowsApproverOrAnAdministratorWhomTheCallerNamesMayAct) {
  // asAdmin is who is signed in, userIsAdmin what the caller claims. Neither is enough alone; only
  // the last case, with both, may act on another's row.
  struct Case {
    const char* who;
    bool asAdmin;
    bool userIsAdmin;
    int code;
  } cases[] = {
      {"not the approver", false, false, 1051},
      {"not the approver, called an administrator", false, true, 1051},
      {"administrator not named so by the caller", true, false, 1051},
      {"administrator", true, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.who);
    // Opens every row again, so no case inherits an approval. It also keeps the user's own row
    // open, which is why the successful case gives 0 and not 1052.
    exec(cs(), QStringLiteral("UPDATE TOVDocumentUserRole SET DoneBy = NULL, ApproveStatus = 0"));
    if (c.asAdmin) actAsAdmin(); else actAs(userNumber(), userId(), userName());
    TOVCDocument::Approval* a = row(otherRow);
    // Follows the signed-in user alone and is read before the claim is set. In the third case it
    // is therefore true although ApproveDoc then raises 1051.
    EXPECT_EQ(a->ApprovalEnabled(), c.asAdmin);
    a->setUserIsAdmin(c.userIsAdmin);
    EXPECT_EQ(servertest::codeOf([&] { a->ApproveDoc(); }), c.code);
    // The row is signed by the person who acted, not by the approver it names. A Null reads as an
    // empty string, so a refused call must have left it unsigned.
    EXPECT_EQ(stored(otherRow, "DoneBy").toString(), c.code ? QString() : QStringLiteral("ad - Admin User"));
  }
  // A row that names no user is nobody's own: only an administrator acts on it.
  exec(cs(), QStringLiteral("UPDATE TOVDocumentUserRole SET TOVUser = NULL WHERE SeqNumber = ?"), {otherRow});
  actAs(userNumber(), userId(), userName());
  auto added = doc->Approvals().add(v2i2);
  // Points a new object, which already carries the signed-in user as approver, at the stored row
  // that names nobody.
  added->setSeqNumber(otherRow);
  added->setUserIsAdmin(true);
  EXPECT_EQ(added->TOVUser(), userNumber());  // the bag's approver does not decide
  EXPECT_EQ(servertest::codeOf([&] { added->ApproveDoc(); }), 1051);
}

TEST_P(Approvals, TheSignedCommentStandsOnTopOfTheHistory) {
  TOVCDocument::Approval* a = row(ownRow);
  a->setComment(QStringLiteral("ok"));
  EXPECT_EQ(servertest::codeOf([&] { a->ApproveDoc(); }), 0);
  const QStringList lines = stored(ownRow, "Comment").toString().split(QStringLiteral("\r\n"));
  // The new entry is a heading, a line of dashes as long as the heading, the comment "ok" and a
  // blank line; the earlier text "first" follows as the fifth line.
  ASSERT_EQ(lines.size(), 5);
  EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Approved, tu - Test User, "))) << lines[0].toStdString();
  EXPECT_TRUE(lines[0].endsWith(u':'));
  EXPECT_EQ(lines[1], QString(lines[0].size(), u'-'));
  EXPECT_EQ(lines.mid(2), (QStringList{QStringLiteral("ok"), QString(), QStringLiteral("first")}));
  EXPECT_EQ(a->Comment(), stored(ownRow, "Comment").toString());
  EXPECT_EQ(row(ownRow)->TOVProperties().Item(QStringLiteral("ApproveStatusText"))->Value().toString(),
            QStringLiteral("Approved"));
}

TEST_P(Approvals, ADocumentWithoutApproversIsReadyAtTheCheck) {
  exec(cs(), QStringLiteral("DELETE FROM TOVDocumentUserRole"));
  doc->Approvals().view();
  auto a = doc->Approvals().add(v2i2, {});
  EXPECT_EQ(a->Comment(), QStringLiteral("Comment"));
  EXPECT_EQ(doc->Approvals().Count(), 0);
  // With no row to approve, the check is called directly. No open approver counts as all approved,
  // so the document becomes ready.
  EXPECT_EQ(servertest::codeOf([&] { a->LastCheck(); }), 1052);
  EXPECT_EQ(status(v2i2), 4);
}

TEST_P(Approvals, AFailedWriteRaisesAndLeavesTheRowAsItWas) {
  // Leaves one approver, so a success would raise 1052; that is why the code must be neither 0 nor
  // 1052.
  exec(cs(), QStringLiteral("DELETE FROM TOVDocumentUserRole WHERE SeqNumber = ?"), {otherRow});
  actAs(userNumber(), userId(), QString(200, u'x'));  // too long for DoneBy
  TOVCDocument::Approval* a = row(ownRow);
  a->setComment(QStringLiteral("ok"));
  const int code = servertest::codeOf([&] { a->ApproveDoc(); });
  EXPECT_NE(code, 0);
  EXPECT_NE(code, 1052);
  // The object has to be put back along with the row: comment unsigned, no signer, status 0.
  EXPECT_EQ(a->Comment(), QStringLiteral("ok"));
  EXPECT_EQ(a->DoneBy(), QString());
  EXPECT_EQ(a->ApproveStatus(), 0);
  EXPECT_EQ(stored(ownRow, "Comment").toString(), QStringLiteral("first"));
  EXPECT_EQ(status(v2i2), 0);
}

TEST_P(Approvals, NoNoticeFollowsAStateChangeThatFailed) {
  exec(cs(), QStringLiteral("UPDATE TOVDocument SET Status = 3 WHERE SeqNumber = ?"), {v2i2});
  exec(cs(), QStringLiteral("UPDATE TOVDocumentUserRole SET DoneBy = 'ou - O', ApproveStatus = 2 WHERE SeqNumber = ?"), {otherRow});
  // Lets the approver rows be written but not the document's state, so the failure comes after the
  // approval itself has begun.
  refuse(QStringLiteral("TOVDocument"), "UPDATE");
  const int ready = approve(ownRow);
  EXPECT_NE(ready, 0);
  EXPECT_NE(ready, 1052);
  // With the other row rejected, the same call now leads to the stop, which would raise 1053 and
  // reset the rows.
  exec(cs(), QStringLiteral("UPDATE TOVDocumentUserRole SET ApproveStatus = 1 WHERE SeqNumber = ?"), {otherRow});
  const int stopped = approve(ownRow);
  EXPECT_NE(stopped, 0);
  EXPECT_NE(stopped, 1053);
  EXPECT_EQ(status(v2i2), 3);
  EXPECT_EQ(stored(otherRow, "ApproveStatus").toInt(), 1);  // the stop was rolled back as a whole
}

TEST_P(Approvals, ApproversAreMailedWhenTheDocumentIsReadyOnlyWhenAsked) {
  fixture::SmtpListener smtp;
  ASSERT_TRUE(smtp.running()) << smtp.error().toStdString();
  // The name holds characters that have a meaning in markup, so that the last check can tell
  // whether it reached the mail's body in raw form.
  exec(cs(), QStringLiteral("UPDATE TOVUser SET Email = ?, Name = ? WHERE SeqNumber = ?"),
       {QStringLiteral("ou@example.org"), QStringLiteral("O&<ther"), otherUser});
  draft->setMailSystem(2);
  draft->setIPAddress(smtp.host());
  ASSERT_GT(smtp.port(), 32767);  // a port of the ephemeral range, set as the desktop sets it
  com::put(draft.get(), QStringLiteral("Port"), smtp.port());
  draft->setFrom(QStringLiteral("sorvani@example.org"));
  exec(cs(), QStringLiteral("UPDATE TOVDocumentUserRole SET DoneBy = 'ou - O', ApproveStatus = 2 WHERE SeqNumber = ?"), {otherRow});
  EXPECT_EQ(approve(ownRow, doc.get()), 1052);
  EXPECT_EQ(smtp.messages().size(), 0);  // not asked for

  TOVCDocument::Settings(session()).setFlag("MailApproversWhenReadyForSystemApproval", true);
  // Approving a row that is already approved runs the check again and raises 1052 each time, so
  // one row serves all three calls. Mail needs both the setting and the document passed in.
  EXPECT_EQ(approve(ownRow), 1052);  // no document passed
  EXPECT_EQ(smtp.messages().size(), 0);
  EXPECT_EQ(approve(ownRow, doc.get()), 1052);
  ASSERT_EQ(smtp.messages().size(), 1);
  EXPECT_EQ(smtp.messages()[0].recipients, QStringList{QStringLiteral("ou@example.org")});
  EXPECT_FALSE(smtp.messages()[0].body.contains(QStringLiteral("O&<ther")));
}

TEST_P(Approvals, ARowOfAnotherDocumentIsNotThisDocumentsRow) {
  // The row names the signed-in user, so only its document is wrong and the refusal cannot be due
  // to the approver.
  const std::int32_t foreign = servertest::insert(
      cs(), QStringLiteral("TOVDocumentUserRole"),
      {{"Document", v1}, {"TOVUser", userNumber()}, {"ApproveStatus", 0}, {"SystemApprover", false}});
  doc->Approvals().view();
  EXPECT_EQ(servertest::codeOf([&] { doc->Approvals().Find(foreign); }), 5);
  auto a = doc->Approvals().add(v2i2);
  // Setting the number by hand goes round the list and its error 5; ApproveDoc must then refuse
  // the row itself, and the row stays unsigned.
  a->setSeqNumber(foreign);
  EXPECT_EQ(servertest::codeOf([&] { a->ApproveDoc(); }), 1051);
  EXPECT_TRUE(stored(foreign, "DoneBy").isNull());
}

SORVANI_INSTANTIATE_ENGINES(Approvals);

}  // namespace
