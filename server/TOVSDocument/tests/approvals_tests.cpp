// Approver rows: signing with the growing comment history, who may sign, the approval list and
// the moves of a whole approval (reopened, ready for system approval).
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "server/TOVSDocument/approval.h"
#include "server/TOVSDocument/approvals.h"
#include "server/TOVSDocument/document.h"
#include "signfixture.h"
#include "server/common/template/testing/clientobjects.h"
#include "signingclients.h"

namespace {

using doctest::errorOf;
using doctest::objectError;
using doctest::Row;
using signtest::Approval;

constexpr int kApproved = 24;
constexpr int kRejected = 23;

class Approvals : public signtest::SignTest {
 protected:
  void SetUp() override {
    SignTest::SetUp();
    if (IsSkipped()) return;
    ann_ = addUser(QStringLiteral("ann"), QStringLiteral("Ann O'Berg"));
    bob_ = addUser(QStringLiteral("bob"), QStringLiteral("Bob Lund"));
    doc_ = addRow(Row());
  }

  // Signs approver row `seq` of `document` as `user` (whose Id and name go into DoneBy) with the
  // typed text.
  void sign(bool approve, int document, int seq, int user, const QString& typed) {
    Approval a(cs(), document, seq);
    a.type(typed);
    const QString id = user == ann_ ? QStringLiteral("ann") : QStringLiteral("bob");
    const QString name = user == ann_ ? QStringLiteral("Ann O'Berg") : QStringLiteral("Bob Lund");
    TOVSDocument::Approval server;
    if (approve)
      server.ApproveDoc(&a, cs(), isServer(), user, id, name);
    else
      server.RejectDoc(&a, cs(), isServer(), user, id, name);
    bag_ = a.bagValue(QStringLiteral("Comment")).toString();
  }

  QVariant approverValue(const char* column, int seq) const {
    return value(QStringLiteral("SELECT %1 FROM TOVDocumentUserRole WHERE SeqNumber = ?").arg(QLatin1String(column)), {seq});
  }

  int ann_ = 0, bob_ = 0, doc_ = 0;
  QString bag_;  // the signed object's comment after the last signing
};

// The header the server writes: word, signer, the signing time, ":".
QRegularExpression entryPattern(const QString& word, const QString& signer, const QString& typed) {
  const QString header = word + QStringLiteral(", ") + signer + QStringLiteral(", \\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d:");
  return QRegularExpression(QStringLiteral("^(%1)\r\n(-+)\r\n%2\r\n\r\n").arg(header, QRegularExpression::escape(typed)));
}

TEST_P(Approvals, SigningTwicePutsTheNewEntryOnTopOfTheHistory) {
  const int row = addApprover(doc_, ann_);
  sign(true, doc_, row, ann_, QStringLiteral("ok, it's fine"));
  const QString first = approverValue("Comment", row).toString();
  auto m = entryPattern(QStringLiteral("Approved"), QStringLiteral("ann - Ann O'Berg"), QStringLiteral("ok, it's fine"))
               .match(first);
  ASSERT_TRUE(m.hasMatch()) << first.toStdString();
  EXPECT_EQ(m.captured(2).size(), m.captured(1).size());  // dashes exactly as long as the header
  EXPECT_EQ(m.capturedEnd(0), first.size());               // the earlier history was empty
  EXPECT_EQ(bag_, first);
  EXPECT_EQ(approverValue("ApproveStatus", row).toInt(), 2);

  sign(false, doc_, row, ann_, QStringLiteral("on second thought, no"));
  const QString second = approverValue("Comment", row).toString();
  m = entryPattern(QStringLiteral("Rejected"), QStringLiteral("ann - Ann O'Berg"), QStringLiteral("on second thought, no"))
          .match(second);
  ASSERT_TRUE(m.hasMatch()) << second.toStdString();
  EXPECT_EQ(second.mid(m.capturedEnd(0)), first);
  EXPECT_EQ(approverValue("ApproveStatus", row).toInt(), 1);
  EXPECT_EQ(approverValue("DoneBy", row).toString(), QStringLiteral("ann - Ann O'Berg"));
  EXPECT_TRUE(approverValue("DoneDate", row).toDateTime().isValid());
  EXPECT_EQ(logCount(kApproved), 1);
  EXPECT_EQ(logCount(kRejected), 1);
}

TEST_P(Approvals, SigningRightsFollowTheSessionsUserNeverAPassedNumber) {
  const int annsRow = addApprover(doc_, ann_);
  const int bobsRow = addApprover(doc_, bob_);
  // Bob's session; the object's own members claim Ann.
  com::Session session;
  servertest::logOn(session, cs(), bob_, QStringLiteral("bob"), QStringLiteral("Bob Lund"));
  const auto rowObject = [&](int row) {
    auto o = std::make_unique<servertest::SessionObject>(session, cs(), 47);
    for (const char* item : {"Comment", "DoneBy"}) o->bag().add(QLatin1String(item), QString(), 202);
    o->bag().add(QStringLiteral("DoneDate"), {}, 7);
    o->bag().add(QStringLiteral("ApproveStatus"), 0, 3);
    o->with("SeqNumber", row).with("ApprovedString", "Approved").with("ToString", "D1");
    o->with("DoneDate", com::Null()).with("DoneBy", "").with("Comment", "");
    o->with("CurrentUser", ann_).with("CurrentUserId", "ann").with("CurrentUserName", "Ann O'Berg");
    return o;
  };
  // Another user's number passed: refused, whatever row.
  for (const int row : {annsRow, bobsRow}) {
    auto o = rowObject(row);
    EXPECT_EQ(errorOf([&] { TOVSDocument::Approval().ApproveDoc(o.get(), cs(), isServer(), ann_, {}, {}); }),
              objectError(1002));
  }
  // Ann's row, signed in Bob's session without a number: Bob is no administrator.
  {
    auto o = rowObject(annsRow);
    EXPECT_EQ(errorOf([&] { TOVSDocument::Approval().ApproveDoc(o.get(), cs(), isServer(), 0, {}, {}); }),
              objectError(1051));
  }
  for (const int row : {annsRow, bobsRow}) EXPECT_TRUE(com::isNull(approverValue("DoneBy", row)));
  EXPECT_EQ(logCount(kApproved), 0);
  // Bob signs his own row, named by the session, not by the object's members.
  {
    auto o = rowObject(bobsRow);
    TOVSDocument::Approval().ApproveDoc(o.get(), cs(), isServer(), bob_, {}, {});
    EXPECT_EQ(approverValue("DoneBy", bobsRow).toString(), QStringLiteral("bob - Bob Lund"));
    EXPECT_EQ(value(QStringLiteral("SELECT OperatedBy FROM TOVLog WHERE Operation = ?"), {kApproved}).toString(),
              QStringLiteral("bob - Bob Lund"));
  }
  // As an administrator he signs Ann's row, and is named as the one who did.
  makeAdministrator(bob_);
  auto o = rowObject(annsRow);
  TOVSDocument::Approval().ApproveDoc(o.get(), cs(), isServer(), 0, {}, {});
  EXPECT_EQ(approverValue("DoneBy", annsRow).toString(), QStringLiteral("bob - Bob Lund"));
}

TEST_P(Approvals, OnlyTheApproverOrAnAdministratorSignsARow) {
  const int annsRow = addApprover(doc_, ann_);
  const int bobsRow = addApprover(doc_, bob_);
  const int nobodysRow = addApprover(doc_, QVariant());

  // Bob may not sign Ann's row: refused before anything is written or logged.
  Approval annsApproval(cs(), doc_, annsRow);
  annsApproval.type(QStringLiteral("forged"));
  EXPECT_EQ(errorOf([&] { TOVSDocument::Approval().ApproveDoc(&annsApproval, cs(), isServer(), bob_, "bob", "Bob Lund"); }),
            objectError(1051));
  EXPECT_TRUE(com::isNull(approverValue("DoneBy", annsRow)));
  EXPECT_EQ(annsApproval.bagValue(QStringLiteral("Comment")).toString(), QStringLiteral("forged"));
  EXPECT_EQ(logCount(kApproved), 0);

  // A row that names no user may be signed by anyone; Bob signs his own.
  sign(true, doc_, bobsRow, bob_, QStringLiteral("mine"));
  EXPECT_EQ(approverValue("ApproveStatus", bobsRow).toInt(), 2);
  // The nobody row is not in the list (no user), so it is signed through a bag of its own.
  fake::Object nobody;
  nobody.bag().add(QStringLiteral("Comment"));
  nobody.bag().add(QStringLiteral("DoneDate"), {}, 7);
  nobody.bag().add(QStringLiteral("DoneBy"));
  nobody.bag().add(QStringLiteral("ApproveStatus"), {}, 3);
  nobody.logIn(cs()).with("SeqNumber", nobodysRow).with("ApprovedString", "Approved").with("ObjectId", 47)
      .with("ToString", "D1").with("DoneDate", com::Null()).with("DoneBy", "").with("Comment", "");
  TOVSDocument::Approval().ApproveDoc(&nobody, cs(), isServer(), bob_, "bob", "Bob Lund");
  EXPECT_EQ(approverValue("ApproveStatus", nobodysRow).toInt(), 2);

  // An administrator signs for Ann, and is named as the one who did.
  makeAdministrator(bob_);
  sign(true, doc_, annsRow, bob_, QStringLiteral("for Ann"));
  EXPECT_EQ(approverValue("DoneBy", annsRow).toString(), QStringLiteral("bob - Bob Lund"));

  // A row deleted meanwhile: 1005, nothing logged.
  exec(QStringLiteral("DELETE FROM TOVDocumentUserRole WHERE SeqNumber = ?"), {bobsRow});
  const int logged = logCount(kApproved);
  Approval gone(cs(), doc_, annsRow);
  gone.setBagValue(QStringLiteral("SeqNumber"), bobsRow);
  EXPECT_EQ(errorOf([&] { TOVSDocument::Approval().ApproveDoc(&gone, cs(), isServer(), bob_, "bob", "Bob Lund"); }),
            objectError(1005));
  EXPECT_EQ(logCount(kApproved), logged);
}

TEST_P(Approvals, TheListJoinsTheUsersAndTheirFolders) {
  const int staff = fake::insert(cs(), QStringLiteral("TOVUserFolder"), {QStringLiteral("Folder"), QStringLiteral("Name")},
                                 {0, QStringLiteral("Staff")});
  const int cid = addUser(QStringLiteral("cid"), QStringLiteral("Cid"), QStringLiteral("cid@example.org"),
                          QStringLiteral("OFFICE\\cid"), staff);
  const int gone = addUser(QStringLiteral("gone"), QStringLiteral("Gone"));
  const int cidsRow = addApprover(doc_, cid, true);
  const int annsRow = addApprover(doc_, ann_);  // Ann has no user folder
  addApprover(doc_, gone);
  exec(QStringLiteral("DELETE FROM TOVUser WHERE SeqNumber = ?"), {gone});

  ado::Recordset rs = TOVSDocument::Approvals().View(doc_, cs(), QStringLiteral("ApprovalUserId DESC"));
  ASSERT_EQ(rs.RecordCount(), 2);  // the row of the deleted user is left out
  QStringList names;
  for (int i = 0; i < rs.Fields().Count(); ++i) names << rs.Fields().Item(i).Name();
  EXPECT_EQ(names, (QStringList{"ApprovalUserId", "ApprovalUserName", "ApprovalUserNetWorkAccount", "ApprovalUserEmail",
                                "FolderName", "ApproveStatus", "DoneDate", "DoneBy", "Comment", "SeqNumber", "Document",
                                "RespType", "TOVUser", "Role", "SystemApprover"}));
  EXPECT_EQ(rs.value(QStringLiteral("ApprovalUserId")).toString(), QStringLiteral("cid"));
  EXPECT_EQ(rs.value(QStringLiteral("FolderName")).toString(), QStringLiteral("Staff"));
  EXPECT_EQ(rs.value(QStringLiteral("ApprovalUserEmail")).toString(), QStringLiteral("cid@example.org"));
  EXPECT_TRUE(com::boolOf(rs.value(QStringLiteral("SystemApprover"))));
  rs.MoveNext();
  EXPECT_EQ(rs.value(QStringLiteral("ApprovalUserId")).toString(), QStringLiteral("ann"));
  EXPECT_TRUE(com::isNull(rs.value(QStringLiteral("FolderName"))));

  // One row reads back as the list shows it: also an approver without a user folder.
  EXPECT_EQ(TOVSDocument::Approval().GetRecordset(cidsRow, cs()).RecordCount(), 1);
  ado::Recordset ann = TOVSDocument::Approval().GetRecordset(annsRow, cs());
  ASSERT_EQ(ann.RecordCount(), 1);
  EXPECT_EQ(ann.value(QStringLiteral("ApprovalUserId")).toString(), QStringLiteral("ann"));
  EXPECT_TRUE(com::isNull(ann.value(QStringLiteral("FolderName"))));
  EXPECT_EQ(TOVSDocument::Approval().GetRecordset(cidsRow, cs(), false).value(QStringLiteral("ApprovalUserName")).toString(),
            QStringLiteral("Cid"));
}

TEST_P(Approvals, ApproverExistsLooksAtTheRowItself) {
  const int version2 = addRow(Row().version(2).parent(doc_));
  addApprover(doc_, ann_);
  fake::Object withApprovers, without;
  withApprovers.with("connectionstring", cs()).with("SeqNumber", doc_);
  without.with("connectionstring", cs()).with("SeqNumber", version2);
  EXPECT_TRUE(TOVSDocument::Document().ApproverExists(&withApprovers));
  EXPECT_FALSE(TOVSDocument::Document().ApproverExists(&without));
}

TEST_P(Approvals, StopAndSystemApprovalMoveTheWholeApproval) {
  struct Case {
    int documentType;
    int movedRows;  // of the three drafts in the folder
  };
  for (const Case c : {Case{0, 1}, Case{1, 3}}) {
    SCOPED_TRACE(c.documentType);
    const int folder = addFolder(QStringLiteral("Forms %1").arg(c.documentType), 0, c.documentType ? 1 : 0);
    const int form = addRow(Row().folder(folder).id("F").documentType(c.documentType));
    const int structure = addRow(Row().folder(folder).id("S").documentType(c.documentType ? 2 : 0));
    const int other = addRow(Row().folder(folder).id("O"));
    const int approved = addRow(Row().folder(folder).id("A").stage(2));
    const int formsRow = addApprover(form, ann_);
    const int structuresRow = addApprover(structure, bob_);
    sign(true, form, formsRow, ann_, QStringLiteral("fine"));
    sign(true, structure, structuresRow, bob_, QStringLiteral("fine too"));

    Approval a(cs(), form, formsRow);
    TOVSDocument::Approval().SystemApprovalDoc(&a, cs());
    const auto status = [&](int row) { return value(QStringLiteral("SELECT Status FROM TOVDocument WHERE SeqNumber = ?"), {row}).toInt(); };
    EXPECT_EQ(status(form), 4);
    const int moved = (status(structure) == 4) + (status(other) == 4) + 1;
    EXPECT_EQ(moved, c.movedRows);
    EXPECT_EQ(status(approved), 3);  // not a draft

    TOVSDocument::Approval().StopApproval(&a, cs());
    EXPECT_EQ(status(form), 0);
    EXPECT_EQ(status(approved), 3);
    EXPECT_TRUE(com::isNull(approverValue("DoneBy", formsRow)));
    EXPECT_EQ(approverValue("ApproveStatus", formsRow).toInt(), 0);
    EXPECT_FALSE(approverValue("Comment", formsRow).toString().isEmpty());  // the history stays
    // The data structure of a registration folder is reopened with the form; a plain document
    // beside another is not.
    EXPECT_EQ(com::isNull(approverValue("DoneBy", structuresRow)), c.documentType > 0);
  }
  // Neither member writes to the log.
  EXPECT_EQ(count(QStringLiteral("TOVLog"), QStringLiteral("Operation NOT IN (23, 24)")), 0);
}

SORVANI_INSTANTIATE_ENGINES(Approvals);

}  // namespace
