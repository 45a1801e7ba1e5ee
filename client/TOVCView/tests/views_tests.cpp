// The list views client on both engines: own and default views merged by name, the limit, the
// filled fields with their defaults, keys kept once, and positions from 1.
#include <gtest/gtest.h>

#include "client/TOVCView/views.h"
#include "client/common/testing/clienttest.h"

namespace {

// Fills a list views collection from real rows and checks which views it holds, in which order and
// with which field values. The cases insert rows with addView, point a TOVCView::Views at the
// application database and call Populate, then compare both the collection and the position of the
// returned recordset.
class Views : public clienttest::ClientTest {
 protected:
  QStringList captions(const TOVCView::Views& v) {
    QStringList out;
    for (int i = 1; i <= v.Count(); ++i) out << v.Item(i)->Caption;
    return out;
  }
};

TEST_P(Views, OwnAndDefaultViewsMergedByNameWithTheLimitAndTheDefaults) {
  const int me = userNumber();
  addView(17, me, 1, QStringLiteral("Mine"), QStringLiteral("View_DraftDoc"));
  addView(17, me, 2, QStringLiteral("Common"), QStringLiteral("View_DraftDoc"));
  // Common exists under the user and under user 1, whose views are the defaults, so the merge must
  // list it once.
  addView(17, 1, 1, QStringLiteral("Common"), QStringLiteral("View_DraftDoc"));
  addView(17, 1, 2, QStringLiteral("All"), QStringLiteral("View_DraftDoc"));
  const int nulls = addView(17, 1, 3, QStringLiteral("Nulls"), QStringLiteral("X"));
  exec(applCs(), QStringLiteral("UPDATE TOVView SET ViewPosition = NULL, Caption = NULL WHERE SeqNumber = ?"),
       {nulls});
  const struct {
    // With a limit of 1 one own view and one default remain: Mine, and the Null row, which sorts
    // ahead of All.
    std::uint8_t maxViews;
    QStringList captions;
  } cases[] = {{0, {"Mine", "Common", "", "All"}}, {1, {"Mine", ""}}};  // a Null position sorts first
  for (const auto& c : cases) {
    TOVCView::Views views;
    views.setConnectionString(applCs());
    views.setProgramFolder(17);
    views.setCurrentUser(me);
    std::int32_t module = 0, user = 0;
    const ado::Recordset rs = views.Populate(module, user, true, false, c.maxViews);
    EXPECT_EQ(module, 17);  // the defaults written back
    EXPECT_EQ(user, me);
    EXPECT_TRUE(rs.Eof());
    EXPECT_EQ(captions(views), c.captions) << int(c.maxViews);
    // The rows come back with the same SeqNumber keys, which are already held.
    views.Populate(module, user, true, false, c.maxViews);  // a second call adds nothing
    EXPECT_EQ(views.Count(), c.captions.size());
    if (c.maxViews == 0) {
      EXPECT_EQ(views.Item(3)->Position, 0);
      EXPECT_EQ(views.Item(1)->Position, 1);
    }
    EXPECT_EQ(servertest::codeOf([&] { views.Item(0); }), 9);
  }
}

TEST_P(Views, WithoutBuildingTheCollectionStaysEmptyAndAddedViewsAreBlank) {
  addView(17, 1, 1, QStringLiteral("All"), QStringLiteral("View_DraftDoc"));
  TOVCView::Views views;
  views.setConnectionString(applCs());
  std::int32_t module = 17, user = userNumber();
  const ado::Recordset rs = views.Populate(module, user, false);
  EXPECT_EQ(views.Count(), 0);
  // Without building there is no row walk, so the recordset is still on its first row.
  EXPECT_FALSE(rs.Eof());
  TOVCView::View* v = views.Add(QStringLiteral("Key0"));
  EXPECT_EQ(v->Key, QStringLiteral("Key0"));
  EXPECT_TRUE(v->Caption.isEmpty());
  EXPECT_EQ(v->SeqNumber, 0);
  TOVCView::Views broken;
  // The database cannot be opened, so the error comes before there is a row to hold.
  broken.setConnectionString(QStringLiteral("Provider=SQLite;Data Source=/nonexistent/dir/x.db"));
  EXPECT_THROW(broken.Populate(module, user), com::Error);
  EXPECT_EQ(broken.Count(), 0);
}

SORVANI_INSTANTIATE_ENGINES(Views);

}  // namespace
