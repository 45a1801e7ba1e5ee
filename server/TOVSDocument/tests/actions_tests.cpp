// Document actions: save, recurring series and their deletion, the open-actions list, the
// possible responsible users, and a series copied to a new document row.
#include <gtest/gtest.h>

#include "server/TOVSDocument/action.h"
#include "server/TOVSDocument/actions.h"
#include "server/TOVSDocument/childrows.h"
#include "signfixture.h"
#include "signingclients.h"

namespace {

using doctest::errorOf;
using doctest::objectError;
using doctest::Row;
using signtest::Action;

// Drives the server's action members through client objects, then reads TOVDocumentAction and the
// log back to see what was stored. SetUp gives every test one document row, doc_, and most tests
// plant their actions straight into the table with addAction instead of saving them. The series
// tests rest on the Parent column: a repetition holds the SeqNumber of the series' first action
// there, while the first holds Null.
constexpr int kActionDeleted = 15;

class Actions : public signtest::SignTest {
 protected:
  void SetUp() override {
    SignTest::SetUp();
    // A skip in the base SetUp returns only from that function, so without this check the insert
    // below would still run.
    if (IsSkipped()) return;
    doc_ = addRow(Row());
  }

  // An omitted parent is stored as Null, which differs from 0, and document 0 means doc_.
  // ActionResp takes ann_ as it stands at the time of the call.
  int addAction(const QString& text, const QVariant& parent = {}, bool completed = false, int document = 0) {
    return fake::insert(cs(), QStringLiteral("TOVDocumentAction"),
                        {QStringLiteral("Document"), QStringLiteral("Action"), QStringLiteral("Parent"),
                         QStringLiteral("Completed"), QStringLiteral("ActionResp")},
                        {document ? document : doc_, text, parent, completed ? 1 : 0, ann_});
  }
  bool exists(int seq) const { return count(QStringLiteral("TOVDocumentAction"), QStringLiteral("SeqNumber = ?"), {seq}) == 1; }
  bool isRecurring(int seq) {
    Action a(cs(), seq);
    return TOVSDocument::Action().IsRecurring(&a);
  }
  void remove(int seq) {
    Action a(cs(), seq);
    TOVSDocument::Action().Delete(&a, cs());
  }

  int doc_ = 0;
  // Stays 0 until a test adds the user, so a test that needs a real responsible user must set it
  // before calling addAction.
  int ann_ = 0;
};

TEST_P(Actions, SavingAddsOnceThenEditsAndRefusesADeletedAction) {
  Action a(cs(), 0, doc_);
  a.setBagValue(QStringLiteral("ActionDate"), QDateTime(QDate(2024, 7, 1), QTime(9, 0)));
  a.setBagValue(QStringLiteral("ActionRespNameId"), QStringLiteral("ann - Ann"));  // computed, never stored
  TOVSDocument::Action().SaveAction(&a, 0, {}, {});
  const int seq = a.seqNumber().toInt();
  ASSERT_GT(seq, 0);
  EXPECT_EQ(logCount(0), 1);

  // The apostrophe would end the literal early in a statement that pasted the text between quotes.
  a.setBagValue(QStringLiteral("Action"), QStringLiteral("Check it's done"));
  TOVSDocument::Action().SaveAction(&a, 0, {}, {});
  EXPECT_EQ(count(QStringLiteral("TOVDocumentAction")), 1);
  EXPECT_EQ(value(QStringLiteral("SELECT Action FROM TOVDocumentAction WHERE SeqNumber = ?"), {seq}).toString(),
            QStringLiteral("Check it's done"));
  EXPECT_EQ(logCount(1), 1);

  // The object still carries its old SeqNumber, so the save must fail with 1005 rather than add
  // the row again; the table stays empty and the edit count stays at 1.
  exec(QStringLiteral("DELETE FROM TOVDocumentAction"));
  EXPECT_EQ(errorOf([&] { TOVSDocument::Action().SaveAction(&a, 0, {}, {}); }), objectError(1005));
  EXPECT_EQ(count(QStringLiteral("TOVDocumentAction")), 0);
  EXPECT_EQ(logCount(1), 1);
}

TEST_P(Actions, DeletingTheFirstActionRemovesTheSeriesAndARepetitionOnlyItself) {
  const int single = addAction(QStringLiteral("single"), 0);
  const int first = addAction(QStringLiteral("first"));
  const int second = addAction(QStringLiteral("second"), first);
  const int third = addAction(QStringLiteral("third"), first);
  EXPECT_TRUE(isRecurring(first));
  EXPECT_FALSE(isRecurring(single));
  EXPECT_FALSE(isRecurring(second));
  EXPECT_FALSE(isRecurring(0));  // not yet stored, though single actions carry Parent 0

  remove(second);
  EXPECT_TRUE(exists(first) && exists(third) && !exists(second));
  remove(first);
  EXPECT_FALSE(exists(first) || exists(third));
  remove(0);  // an action never stored takes no single action with it
  EXPECT_TRUE(exists(single));
  EXPECT_EQ(logCount(kActionDeleted), 3);
}

TEST_P(Actions, ACopiedSeriesHasItsOwnFirstAction) {
  const int first = addAction(QStringLiteral("first"));
  // Its Parent is the old first action's number, so the copy has to point it at the copied first
  // action instead.
  addAction(QStringLiteral("again"), first);
  const int next = addRow(Row().version(2).parent(doc_));
  ado::Connection c(cs());
  c.BeginTrans();
  TOVSDocument::mprocCopyChildRows(doc_, next, c, TOVSDocument::CopyMode::Plain, true);
  // Committed before the checks, which do not go through c.
  c.CommitTrans();
  const int copiedFirst =
      value(QStringLiteral("SELECT SeqNumber FROM TOVDocumentAction WHERE Document = ? AND Action = 'first'"), {next}).toInt();

  EXPECT_TRUE(isRecurring(copiedFirst));
  remove(first);  // the old row's series goes; the copy stays whole
  EXPECT_EQ(count(QStringLiteral("TOVDocumentAction"), QStringLiteral("Document = ?"), {doc_}), 0);
  // The copies of "first" and "again". Had "again" kept its old Parent, deleting the old series
  // could have taken it along and left 1.
  EXPECT_EQ(count(QStringLiteral("TOVDocumentAction"), QStringLiteral("Document = ?"), {next}), 2);
}

TEST_P(Actions, TheListHoldsTheOpenActionsOldestFirst) {
  // Must come before the addAction calls, or the rows would name user 0 and ActionRespNameId could
  // not read "ann - Ann".
  ann_ = addUser(QStringLiteral("ann"), QStringLiteral("Ann"));
  const int open = addAction(QStringLiteral("open"));
  addAction(QStringLiteral("done"), {}, true);
  const int orphan = addAction(QStringLiteral("orphan"));
  addAction(QStringLiteral("elsewhere"), {}, false, addRow(Row().id(QStringLiteral("D2"))));
  // No user has this number, yet the action must stay in the list: of the four actions only the
  // completed one and the one on D2 drop out, which leaves 2.
  exec(QStringLiteral("UPDATE TOVDocumentAction SET ActionResp = 999999 WHERE SeqNumber = ?"), {orphan});

  ado::Recordset rs = TOVSDocument::Actions().View(doc_, cs(), isServer());
  ASSERT_EQ(rs.RecordCount(), 2);
  QStringList names;
  for (int i = 0; i < rs.Fields().Count(); ++i) names << rs.Fields().Item(i).Name();
  EXPECT_EQ(names, (QStringList{"Action", "ActionRespNameId", "ActionDate", "Description", "DescriptionText",
                                "ActionPosition", "ActionResp", "Document", "RemindDate", "Parent", "SeqNumber",
                                "HighImportance"}));
  EXPECT_EQ(rs.value(QStringLiteral("SeqNumber")).toInt(), open);
  EXPECT_EQ(rs.value(QStringLiteral("ActionRespNameId")).toString(), QStringLiteral("ann - Ann"));
  rs.MoveNext();
  EXPECT_EQ(com::textOf(rs.value(QStringLiteral("ActionRespNameId"))), QString());  // its user is gone

  EXPECT_EQ(TOVSDocument::Action().GetRecordset(open, cs()).value(QStringLiteral("Action")).toString(), QStringLiteral("open"));
  // An unknown number gives an empty recordset, not an error.
  EXPECT_EQ(TOVSDocument::Action().GetRecordset(999999, cs(), false).RecordCount(), 0);
}

TEST_P(Actions, ResponsibleUsersAreTheEmployeesById) {
  // Users already in the table would otherwise show up in the exact list compared below.
  exec(QStringLiteral("DELETE FROM TOVUser"));
  addUser(QStringLiteral("zoe"), QStringLiteral("Zoe"));
  addUser(QStringLiteral("adam"), QStringLiteral("Adam"));
  // Added with false as the last argument, Max must be missing from the result. Zoe goes in before
  // Adam, so insertion order alone would not give the expected list.
  addUser(QStringLiteral("max"), QStringLiteral("Max"), {}, {}, 0, false);
  for (const bool disconnect : {true, false}) {
    ado::Recordset rs = TOVSDocument::Action().GetUserRecordset(cs(), disconnect);
    QStringList users;
    for (; !rs.Eof(); rs.MoveNext()) users << rs.value(QStringLiteral("UserNameId")).toString();
    EXPECT_EQ(users, (QStringList{"adam - Adam", "zoe - Zoe"}));
    EXPECT_EQ(rs.isConnected(), !disconnect);
  }
}

// TEST_P only defines the tests; without this line they would have no parameters to run with.
SORVANI_INSTANTIATE_ENGINES(Actions);

}  // namespace
