// The view store on an application database of each engine: the copy on a user's first change,
// its repair, restoring the defaults, shared registration views, and the view list that keeps
// positions and records in step.
#include <gtest/gtest.h>

#include "Source/Main/program/programstate.h"
#include "Source/Main/core/globals.h"
#include "Source/Main/lists/viewloader.h"
#include "Source/Main/lists/viewstore.h"
#include "client/TOVCView/views.h"
#include "platform/ado/connection.h"
#include "platform/testing/fixtures.h"
#include "server/common/template/testing/datafixture.h"

namespace {

class ViewStore : public fixture::EngineTest {
 protected:
  // The base class may skip the test, but that returns only from its own SetUp, so the check is
  // repeated here before a database is created. User 7 is an ordinary user; the template views
  // belong to user 1.
  void SetUp() override {
    EngineTest::SetUp();
    if (IsSkipped()) return;
    servertest::createDatabase(schema::Kind::Appl, connectionString());
    TOV::StateOwner::writer().installation().AppConnectionString = connectionString();
    TOV::StateOwner::writer().logOn().ConnectionString = connectionString();
    TOV::StateOwner::writer().logOn().CurrentUser = 7;
  }
  // The logon state is reached through static calls and outlives the fixture object, so it is
  // reset here and the next test does not start with this one's user and connection.
  void TearDown() override {
    TOV::StateOwner::reset();
    EngineTest::TearDown();
  }
  int count(const QString& table, const QString& where, const ado::Params& p = {}) {
    return servertest::count(connectionString(), table, where, p);
  }
  // Adds a view with a single field of the same owner and returns the view's SeqNumber. The field
  // matters because a user's view without fields is treated as incomplete and refilled.
  std::int32_t addView(int module, int owner, int position, const QString& name) {
    const std::int32_t seq = servertest::insert(connectionString(), QStringLiteral("TOVView"),
                                                {{"ProgramFolder", module}, {"TOVUser", owner}, {"ViewPosition", position},
                                                 {"Name", name}, {"Caption", name}, {"Viewer", false}, {"ObjectSQL", name}});
    servertest::insert(connectionString(), QStringLiteral("TOVViewField"),
                       {{"TOVView", seq}, {"TOVUser", owner}, {"Name", QStringLiteral("Id")}, {"FieldPosition", 1}});
    return seq;
  }
};

TEST_P(ViewStore, TheFirstChangeCopiesOneViewWithItsFieldsAndASecondCopiesNothing) {
  const int templateFields = count(QStringLiteral("TOVViewField"), QStringLiteral("TOVView = 1 AND TOVUser = 1"));
  // With no template fields the comparisons below would hold as 0 equals 0 and prove nothing.
  ASSERT_GT(templateFields, 0);
  // A view is asked for by module and position, or by name with position 0. The fourth argument is
  // a new position, 0 for no move; the last is the module of a registration view, 0 for a module
  // view.
  const std::int32_t copy = GPROC::gfuncGetUserViewNumber(17, 1, {}, 0, 0);
  EXPECT_GT(copy, 5);
  EXPECT_EQ(count(QStringLiteral("TOVView"), QStringLiteral("TOVUser = 7")), 1);
  EXPECT_EQ(count(QStringLiteral("TOVViewField"), QStringLiteral("TOVView = ? AND TOVUser = 7"), {copy}), templateFields);
  EXPECT_EQ(servertest::scalar(connectionString(), QStringLiteral("SELECT Name FROM TOVView WHERE SeqNumber = ?"), {copy}).toString(),
            QStringLiteral("DraftDocuments"));
  // Asking by name finds the copy just made by position, and the two counts after it show that no
  // rows were added.
  EXPECT_EQ(GPROC::gfuncGetUserViewNumber(17, 0, QStringLiteral("DraftDocuments"), 0, 0), copy);
  EXPECT_EQ(count(QStringLiteral("TOVView"), QStringLiteral("TOVUser = 7")), 1);
  EXPECT_EQ(count(QStringLiteral("TOVViewField"), QStringLiteral("TOVUser = 7")), templateFields);

  // An all-objects view stays one in the copy; the copy is never the web viewer's.
  const std::int32_t approved = GPROC::gfuncGetUserViewNumber(19, 1, {}, 0, 0);
  EXPECT_TRUE(servertest::scalar(connectionString(), QStringLiteral("SELECT AllObjects FROM TOVView WHERE SeqNumber = ?"), {approved}).toBool());
  EXPECT_FALSE(servertest::scalar(connectionString(), QStringLiteral("SELECT Viewer FROM TOVView WHERE SeqNumber = ?"), {approved}).toBool());
}

TEST_P(ViewStore, ACopyWithoutFieldsIsRepairedAndAMissingViewGivesNothing) {
  const std::int32_t copy = GPROC::gfuncGetUserViewNumber(17, 1, {}, 0, 0);
  // Only the fields go; the view row of the copy stays, which is the state the next call has to
  // repair.
  ado::Connection(connectionString()).Execute(QStringLiteral("DELETE FROM TOVViewField WHERE TOVUser = 7"));
  // The number must stay the same: the repair fills the existing copy from template view 1 and
  // does not make a second one.
  EXPECT_EQ(GPROC::gfuncGetUserViewNumber(17, 1, {}, 0, 0), copy);
  EXPECT_EQ(count(QStringLiteral("TOVViewField"), QStringLiteral("TOVView = ? AND TOVUser = 7"), {copy}),
            count(QStringLiteral("TOVViewField"), QStringLiteral("TOVView = 1 AND TOVUser = 1")));
  // No view stands at position 9, so the answer is 0 and nothing is copied.
  EXPECT_EQ(GPROC::gfuncGetUserViewNumber(17, 9, {}, 0, 0), 0);
  // The quotes must be compared as part of the name. Read as SQL, the condition would match any
  // view and the result would not be 0.
  EXPECT_EQ(GPROC::gfuncGetUserViewNumber(17, 0, QStringLiteral("x' OR '1'='1"), 0, 0), 0);
  EXPECT_EQ(count(QStringLiteral("TOVView"), QStringLiteral("TOVUser = 7")), 1);
}

TEST_P(ViewStore, TheTemplateUserAndRegistrationViewsEditTheSharedRows) {
  TOV::StateOwner::writer().logOn().CurrentUser = 1;
  // The template user gets template row 1 itself, so that user's changes go straight to the
  // defaults.
  EXPECT_EQ(GPROC::gfuncGetUserViewNumber(17, 1, {}, 0, 0), 1);
  TOV::StateOwner::writer().logOn().CurrentUser = 7;
  const std::int32_t reg = addView(55, 1, 1, QStringLiteral("Measurements"));
  // The view is stored under module 55, so it is found through the last argument and not through
  // module 60.
  EXPECT_EQ(GPROC::gfuncGetUserViewNumber(60, 1, {}, 0, 55), reg);
  EXPECT_EQ(GPROC::gfuncGetUserViewNumber(60, 0, QStringLiteral("Measurements"), 3, 55), reg);
  // The new position 3 is written to the shared row itself, and the count below confirms that user
  // 7 got no copy.
  EXPECT_EQ(servertest::scalar(connectionString(), QStringLiteral("SELECT ViewPosition FROM TOVView WHERE SeqNumber = ?"), {reg}).toInt(), 3);
  EXPECT_EQ(count(QStringLiteral("TOVView"), QStringLiteral("TOVUser = 7")), 0);
}

TEST_P(ViewStore, RestoreLeavesOnlyTheTemplateRowsOfTheModule) {
  GPROC::gfuncGetUserViewNumber(17, 1, {}, 0, 0);
  // A copy in a second module is the control: restoring module 17 must leave it and its fields
  // alone.
  const std::int32_t other = GPROC::gfuncGetUserViewNumber(21, 1, {}, 0, 0);
  const int templates = count(QStringLiteral("TOVView"), QStringLiteral("TOVUser = 1"));
  TOV::StateOwner::writer().logOn().CurrentUser = 1;
  // Run as the template user, the restore must not touch the copies of others, so both copies of
  // user 7 are still there.
  GPROC::restoreDefaultViews(17);
  EXPECT_EQ(count(QStringLiteral("TOVView"), QStringLiteral("TOVUser = 7")), 2);
  TOV::StateOwner::writer().logOn().CurrentUser = 7;
  GPROC::restoreDefaultViews(17);
  EXPECT_EQ(count(QStringLiteral("TOVView"), QStringLiteral("TOVUser = 7 AND ProgramFolder = 17")), 0);
  EXPECT_EQ(count(QStringLiteral("TOVViewField"), QStringLiteral("TOVView IN (SELECT SeqNumber FROM TOVView WHERE ProgramFolder = 17) AND TOVUser = 7")), 0);
  EXPECT_EQ(count(QStringLiteral("TOVView"), QStringLiteral("TOVUser = 7")), 1);
  EXPECT_GT(count(QStringLiteral("TOVViewField"), QStringLiteral("TOVView = ?"), {other}), 0);
  // Deleting a user's copies must not take template rows with them, since later copies are made
  // from those.
  EXPECT_EQ(count(QStringLiteral("TOVView"), QStringLiteral("TOVUser = 1")), templates);
}

// The list of a user who owns only position 2, then one who swapped positions 2 and 3.
TEST_P(ViewStore, TheViewListIsOrderedByPositionWithTheUsersRowInItsPlace) {
  addView(17, 1, 2, QStringLiteral("B"));
  const std::int32_t c = addView(17, 1, 3, QStringLiteral("C"));
  // Fills a new collection on each call, so the second list shows what the database holds after
  // the swap and not what an earlier collection had loaded.
  const auto list = [&] {
    TOVCView::Views views;
    views.setConnectionString(connectionString());
    views.setProgramFolder(17);
    views.setCurrentUser(7);
    views.Populate();
    const auto entries = lists::viewList(&views, 0, {});
    // Each entry's collection index leads to the entry's own record.
    for (const auto& e : entries) EXPECT_EQ(views.Item(e.collectionIndex)->SeqNumber, e.seqNumber);
    return entries;
  };
  // User 7 now owns B at position 2 only. Positions 1 and 3 must still come from the template, and
  // template B must give way to the copy, which makes three entries and not four.
  const std::int32_t own2 = GPROC::gfuncGetUserViewNumber(17, 2, {}, 0, 0);
  auto entries = list();
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].seqNumber, 1);
  EXPECT_EQ(entries[1].seqNumber, own2);
  EXPECT_EQ(entries[2].seqNumber, c);
  EXPECT_EQ(entries[1].position, 2);

  // C has no copy yet, so this call both makes one and puts it at position 2. The next call moves
  // the existing copy of B to 3, and until then both copies stand at position 2.
  const std::int32_t ownC = GPROC::gfuncGetUserViewNumber(17, 0, QStringLiteral("C"), 2, 0);
  GPROC::gfuncGetUserViewNumber(17, 0, QStringLiteral("B"), 3, 0);
  entries = list();
  ASSERT_EQ(entries.size(), 3u);
  // The user's rows have to replace their templates by view, not by position: the copy of C now
  // stands where template B is stored.
  EXPECT_EQ(entries[1].seqNumber, ownC);
  EXPECT_EQ(entries[2].seqNumber, own2);
  // A null collection gives an empty list.
  EXPECT_EQ(lists::viewList(nullptr, 0, {}).size(), 0u);
}

// Parameterized tests run only once instantiated; this line runs the tests above for the database
// engines.
SORVANI_INSTANTIATE_ENGINES(ViewStore);

}  // namespace
