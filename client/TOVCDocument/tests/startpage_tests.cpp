// The draft module's start page and the module search: limits at exactly a row's date, the
// user contexts of the search, and the bad input a caller can give.
#include <gtest/gtest.h>

#include <QSet>

#include "client/TOVCDocument/tests/docfixture.h"
#include "platform/com/registry.h"
#include "server/common/template/testing/datafixture.h"

namespace {

using doctest::DocumentTest;

// Checks the draft module's lists, counts and search against rows placed exactly on a date. Two
// documents, v2i1 and v2i2, wait for the test user's approval; v2i2 is stamped `at`, while v2i1
// keeps the fixture's earlier stamp. The tests then ask with that date or one second beside it,
// which shows on which side of a limit a row falls. Lists are compared as sets of row numbers, so
// their order is not checked.
class StartPage : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    if (!db().available()) return;
    exec(cs(), QStringLiteral("UPDATE TOVDocument SET Status = 3, Modified = ? WHERE SeqNumber = ?"), {at, v2i2});
    exec(cs(), QStringLiteral("UPDATE TOVDocument SET Status = 3 WHERE SeqNumber = ?"), {v2i1});
    servertest::insert(cs(), QStringLiteral("TOVDocumentUserRole"),
                       {{"Document", v2i2}, {"TOVUser", userNumber()}, {"ApproveStatus", 0}});
    // ApproveStatus is left out here, which gives the Null answer beside the 0 of v2i2.
    servertest::insert(cs(), QStringLiteral("TOVDocumentUserRole"), {{"Document", v2i1}, {"TOVUser", userNumber()}});
    // Another user's open approval, which must not raise the test user's count above 2.
    servertest::insert(cs(), QStringLiteral("TOVDocumentUserRole"),
                       {{"Document", structure}, {"TOVUser", otherUser}, {"ApproveStatus", 0}});
  }
  // Reads the recordset to its end, so it can be used once. Duplicate rows vanish in the set.
  static QSet<std::int32_t> rowsOf(ado::Recordset rs) {
    QSet<std::int32_t> out;
    for (; !rs.Eof(); rs.MoveNext()) out.insert(com::toLong(rs.value(QStringLiteral("SeqNumber"))));
    return out;
  }
  const QDateTime at = QDateTime(QDate(2024, 6, 1), QTime(12, 0));
};

TEST_P(StartPage, ApprovalsAwaitingTheUserAroundARowsDate) {
  EXPECT_EQ(draft->GetNumberOfMissingApprovals(), 2);  // a Null answer counts as none
  EXPECT_EQ(rowsOf(draft->MyMissingApprovalBefore(at, 6)), (QSet<std::int32_t>{v2i1}));
  // A row changed exactly at the date belongs to the After list, so the two lists share no row and
  // lose none.
  EXPECT_EQ(rowsOf(draft->MyMissingApprovalAfter(at, 6)), (QSet<std::int32_t>{v2i2}));
  // This limit works forwards: at `at` the older v2i1 does not appear, and one second earlier v2i2
  // does.
  EXPECT_EQ(draft->GetMyMissingApprovalBeforeDateFrom(at).RecordCount(), 0);
  EXPECT_EQ(draft->GetMyMissingApprovalBeforeDateFrom(at.addSecs(-1)).RecordCount(), 1);
  EXPECT_EQ(servertest::codeOf([&] { draft->MyMissingApprovalAfter(at, 0); }), 5);
}

TEST_P(StartPage, CountsTakeRowsChangedStrictlyAfterTheDate) {
  const QDateTime approvedAt(QDate(2024, 1, 1), QTime(8, 0));  // the fixture's stamp
  EXPECT_EQ(draft->GetNumberOfDocumentsApproved(approvedAt), 0);
  EXPECT_EQ(draft->GetNumberOfDocumentsApproved(approvedAt.addSecs(-1)), 1);
  // Both documents have status 3, but only v2i2 was changed after this moment.
  EXPECT_EQ(draft->GetNumberOfDocumentsSentToApproval(at.addSecs(-1)), 1);
  EXPECT_EQ(draft->GetNumberOfDocumentsCreated(approvedAt.addSecs(-1)), 4);  // first rows only
  EXPECT_EQ(draft->GetNumberOfDrafts(), 4);
  EXPECT_EQ(draft->GetNumberOfDocuments(), 4);
}

TEST_P(StartPage, SignOffsCountEveryUserStrictlyAfterTheDate) {
  const QDateTime day(QDate(2024, 3, 1), QTime(9, 0));
  servertest::link(cs(), QStringLiteral("TOVHandbookDocumentUser"), {{"Document", v2i1}, {"TOVUser", userNumber()}, {"ReadDate", day}});
  servertest::link(cs(), QStringLiteral("TOVHandbookDocumentUser"),
                   {{"Document", v2i1}, {"TOVUser", otherUser}, {"ReadDate", day.addDays(1)}});
  // A link without a ReadDate is no sign-off, so the first count below is 2 and not 3.
  servertest::link(cs(), QStringLiteral("TOVHandbookDocumentUser"), {{"Document", v2i2}, {"TOVUser", otherUser}});
  EXPECT_EQ(draft->GetNumberOfSignOffsForReading(day.addSecs(-1)), 2);
  EXPECT_EQ(draft->GetNumberOfSignOffsForReading(day), 1);  // a sign-off exactly at the date is not after it
  EXPECT_EQ(draft->GetNumberOfSignOffsForReading(day.addDays(2)), 0);
}

TEST_P(StartPage, TheSearchByContext) {
  const std::int32_t step1 = servertest::insert(cs(), QStringLiteral("TOVWorkflowStep"), {{"Document", form}, {"Step", 1}});
  const std::int32_t step2 = servertest::insert(cs(), QStringLiteral("TOVWorkflowStep"), {{"Document", form}, {"Step", 2}});
  for (const std::int32_t s : {step1, step2})
    servertest::link(cs(), QStringLiteral("TOVWorkflowStepUser"), {{"WorkflowStep", s}, {"TOVUser", userNumber()}});
  servertest::insert(cs(), QStringLiteral("TOVDocumentAction"), {{"Document", v2i1}, {"ActionResp", userNumber()}});
  servertest::insert(cs(), QStringLiteral("TOVDocumentComment"), {{"Document", v2i2}, {"TOVUser", otherUser}});
  const QString me = QString::number(userNumber());
  const struct {
    std::int16_t context;
    QString text;
    QSet<std::int32_t> rows;
  } cases[] = {{1, me, {v2i1, v2i2}}, {2, me, {form}}, {4, me, {v2i1}}, {5, QString::number(otherUser), {v2i2}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.context);
    // Starts as true so that the false expected afterwards proves that Search wrote it.
    bool attachments = true;
    EXPECT_EQ(rowsOf(draft->Search(c.text, {}, false, attachments, false, true, c.context)), c.rows);
    EXPECT_FALSE(attachments);
  }
  bool attachments = false;
  auto historicApp = com::createAs<TOVCDocument::ApplicationHistoric>(QStringLiteral("TOVCDocument.ApplicationHistoric"), session());
  EXPECT_EQ(rowsOf(historicApp->Search(QStringLiteral("H1"), {}, false, attachments, false)), (QSet<std::int32_t>{historic}));
  auto approved = com::createAs<TOVCDocument::ApplicationApproved>(QStringLiteral("TOVCDocument.ApplicationApproved"), session());
  EXPECT_EQ(rowsOf(approved->Search(QStringLiteral("D1"), {}, false, attachments, false)), (QSet<std::int32_t>{v1}));
  // v1 carries the stamp of 1 January 2024, 08:00, so the clause leaves it out whether its date is
  // read day first or month first.
  EXPECT_EQ(rowsOf(approved->Search(QStringLiteral("D1"), QStringLiteral(" AND (Modified >= '01-02-2024 00:00:00')"), false,
                                    attachments, false)),
            QSet<std::int32_t>{});
}

TEST_P(StartPage, BadSearchInputIsRefusedBeforeAnyServerCall) {
  bool attachments = true;
  // Contexts 1 and 4 take a user's number, so text that is not a whole number gives 5, as does
  // context 3. The clause may only be a comparison of dates: an added OR, a second condition after
  // the bracket and a comparison of Name each give 1002.
  const struct {
    const char* text;
    const char* clause;
    std::int16_t context;
    int code;  // the date clause's refusal is the server's invalid value
  } cases[] = {{"1 OR 1=1", "", 1, 5},
               {"2.5", "", 4, 5},
               {"D1", " AND (Modified >= '01-01-2020 00:00:00' OR 1=1)", 0, 1002},
               {"D1", " AND (Modified >= '01-01-2020 00:00:00') AND Stage = 2", 0, 1002},
               {"D1", " AND (Name >= 'a')", 0, 1002},
               {"D1", "", 3, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(servertest::codeOf([&] {
                draft->Search(QString::fromLatin1(c.text), QString::fromLatin1(c.clause), false, attachments, false, true,
                              c.context);
              }),
              c.code);
  }
}

SORVANI_INSTANTIATE_ENGINES(StartPage);

}  // namespace
