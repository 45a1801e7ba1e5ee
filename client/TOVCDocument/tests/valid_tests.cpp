// The valid module: required reading around a row's date, clearing the read marks, the search
// of the documents in force, favourites and the statistics over every row.
#include <gtest/gtest.h>

#include <QSet>

#include "client/TOVCDocument/tests/docfixture.h"
#include "platform/com/registry.h"
#include "server/common/template/testing/datafixture.h"

namespace {

using doctest::DocumentTest;

// Checks the module for documents in force with three documents in one handbook that the test user
// has to read. They differ only in their sign-off: v1 has none, R1 has a dated one, and R2 has a
// row whose date is NULL. R2 is also stamped `at`, so that the lists and counts can be asked
// exactly at its date and one second beside it. The other tests use the same rows for clearing
// read marks, for the search and favourites, and for the statistics.
class Valid : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    if (!db().available()) return;
    valid = com::createAs<TOVCDocument::ApplicationValid>(QStringLiteral("TOVCDocument.ApplicationValid"), session());
    const std::int32_t handbook = servertest::insert(cs(), QStringLiteral("TOVHandbookFolder"),
                                                     {{"Folder", 0}, {"Name", QStringLiteral("Quality")}});
    // This row ties the user to the handbook, and through it to the three documents added below.
    servertest::insert(cs(), QStringLiteral("TOVHandbookUser"), {{"Folder", handbook}, {"TOVUser", userNumber()}});
    signedOff = addRow(folder, QStringLiteral("R1"), 1, 0, 2);
    nullSignOff = addRow(folder, QStringLiteral("R2"), 1, 0, 2);
    for (const std::int32_t d : {v1, signedOff, nullSignOff})
      servertest::insert(cs(), QStringLiteral("TOVHandbookDocument"), {{"Folder", handbook}, {"Document", d}});
    exec(cs(), QStringLiteral("UPDATE TOVDocument SET Modified = ? WHERE SeqNumber = ?"), {at, nullSignOff});
    exec(cs(), QStringLiteral("INSERT INTO TOVHandbookDocumentUser (Document, TOVUser, ReadDate) VALUES (?, ?, ?)"),
         {signedOff, userNumber(), past()});
    // The row exists but has no date, so a query that only looks for a row would wrongly take R2
    // as read.
    exec(cs(), QStringLiteral("INSERT INTO TOVHandbookDocumentUser (Document, TOVUser, ReadDate) VALUES (?, ?, NULL)"),
         {nullSignOff, userNumber()});
  }
  static QSet<std::int32_t> rowsOf(ado::Recordset rs) {
    QSet<std::int32_t> out;
    for (; !rs.Eof(); rs.MoveNext()) out.insert(com::toLong(rs.value(QStringLiteral("SeqNumber"))));
    return out;
  }
  std::unique_ptr<TOVCDocument::ApplicationValid> valid;
  std::int32_t signedOff = 0, nullSignOff = 0;
  const QDateTime at = QDateTime(QDate(2024, 6, 1), QTime(12, 0));
};

TEST_P(Valid, RequiredReadingLeavesOutOnlyDatedSignOffs) {
  EXPECT_EQ(valid->NumberOfUnreadDocuments(), 2);
  EXPECT_EQ(rowsOf(valid->MyUnreadDocuments()), (QSet<std::int32_t>{v1, nullSignOff}));
  // R2 was changed exactly at `at` and counts as After; the Before list holds v1 alone.
  EXPECT_EQ(rowsOf(valid->MyUnreadDocumentsAfter(at, 6)), (QSet<std::int32_t>{nullSignOff}));
  EXPECT_EQ(rowsOf(valid->MyUnreadDocumentsBefore(at, 6)), (QSet<std::int32_t>{v1}));
  EXPECT_EQ(valid->GetMyUnreadDocumentBeforeDateFrom(at).RecordCount(), 0);
  EXPECT_EQ(valid->GetNumberOfUnreadDocumentsBefore(at), 1);
  // One second later R2 lies before the limit too, so the count rises from 1 to 2.
  EXPECT_EQ(valid->GetNumberOfUnreadDocumentsBefore(at.addSecs(1)), 2);
}

TEST_P(Valid, OnlyAnAdministratorClearsTheReadMarksAndSignOffsStay) {
  exec(cs(), QStringLiteral("INSERT INTO TOVDocumentUser (Document, TOVUser, ReadDate) VALUES (?, ?, ?)"),
       {v1, otherUser, past()});
  // The refused call must leave the read mark in place, which the count of 1 shows.
  EXPECT_EQ(servertest::codeOf([&] { valid->ClearReadStatus(); }), 70);
  EXPECT_EQ(count(QStringLiteral("TOVDocumentUser")), 1);
  // Makes every group an administrators' group. The existing `valid` object then succeeds, so the
  // right is looked up at the call and not kept from before.
  exec(cs(), QStringLiteral("UPDATE TOVUserGroupFolder SET Admin = ?"), {true});
  valid->ClearReadStatus();
  EXPECT_EQ(count(QStringLiteral("TOVDocumentUser")), 0);
  // Sign-offs live in a table of their own, and both rows stay, the undated one included.
  EXPECT_EQ(count(QStringLiteral("TOVHandbookDocumentUser")), 2);
  EXPECT_EQ(servertest::logRows(cs(), 26), 1);
  EXPECT_EQ(valid->ToString(), QStringLiteral("tu - Test User"));
}

TEST_P(Valid, TheSearchFindsOnlyDocumentsInForceWithinTheDates) {
  bool attachments = false;
  EXPECT_EQ(rowsOf(valid->Search(QStringLiteral("D1"), {}, false, attachments, false)), (QSet<std::int32_t>{v1}));
  EXPECT_EQ(rowsOf(valid->Search(QStringLiteral("R"), {}, false, attachments, false)),
            (QSet<std::int32_t>{signedOff, nullSignOff}));
  const QSet<std::int32_t> sinceJune =
      rowsOf(valid->Search(QStringLiteral("R"), QStringLiteral(" AND (Modified >= '06-01-2024 00:00:00')"), false,
                           attachments, false));
  // R1 still has its January stamp, so only R2 passes the clause.
  EXPECT_EQ(sinceJune, (QSet<std::int32_t>{nullSignOff}));
  // The favourite is added from the draft v2i2, but this module lists it as v1, the row of the
  // same document that is in force.
  load(v2i2)->AddToFavorites();
  EXPECT_EQ(valid->GetNumberOfMyFavorites(), 1);
  EXPECT_EQ(com::toLong(valid->MyFavorites().value(QStringLiteral("SeqNumber"))), v1);
}

TEST_P(Valid, StatisticsCountEveryRow) {
  const QDateTime stamp(QDate(2024, 1, 1), QTime(8, 0));  // the fixture's Created of every row
  const std::int32_t all = valid->GetDocumentsCount();
  EXPECT_EQ(all, 8);
  // Stages 1, 2 and 4 together cover all 8 rows, and stage 3 has none.
  EXPECT_EQ(valid->GetDocumentsStageCount(1) + valid->GetDocumentsStageCount(2) + valid->GetDocumentsStageCount(4), all);
  EXPECT_EQ(valid->GetDocumentsStageCount(3), 0);
  ado::Recordset created = valid->GetDocumentsCreated(stamp.addSecs(-1));
  ASSERT_EQ(created.RecordCount(), 1);
  // The 8 rows share one Created stamp, so they form one record; D1 counts once instead of three
  // times, and 8 - 2 = 6.
  EXPECT_EQ(com::toLong(created.value(QStringLiteral("Total"))), 6);  // D1's three rows count once
  EXPECT_EQ(valid->GetDocumentsCreated(stamp).RecordCount(), 0);     // exactly at D is not after D
  ado::Recordset activities = valid->GetDocumentsActivities(stamp.addSecs(-1));
  std::int32_t drafts = 0, approved = 0, historicRows = 0;
  // The activities can come as several records, so the columns are summed before they are compared
  // with the stage counts.
  for (; !activities.Eof(); activities.MoveNext()) {
    drafts += com::toLong(activities.value(QStringLiteral("Drafts")));
    approved += com::toLong(activities.value(QStringLiteral("Approved")));
    historicRows += com::toLong(activities.value(QStringLiteral("Historic")));
  }
  EXPECT_EQ(drafts, valid->GetDocumentsStageCount(1));
  EXPECT_EQ(approved, valid->GetDocumentsStageCount(2));
  EXPECT_EQ(historicRows, 1);
  EXPECT_EQ(valid->GetDocumentsApproved(stamp.addSecs(-1)).RecordCount(), 2);  // two days of approved rows
  // R2 is the latest approved row and lies exactly at `at`, so nothing comes after it.
  EXPECT_EQ(valid->GetDocumentsApproved(at).RecordCount(), 0);
}

SORVANI_INSTANTIATE_ENGINES(Valid);

}  // namespace
