// The activity client: the month with two activities on one day, the switches that skip the day
// lists without a server call, and the values shared within the session.
#include <gtest/gtest.h>

#include "client/TOVCActivity/application.h"
#include "client/common/testing/clienttest.h"

namespace {

class Activity : public clienttest::ClientTest {};

QDateTime at(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(0, 0)); }

TEST_P(Activity, TheMonthMarksADayOnceAndTheSwitchesSkipTheLists) {
  servertest::insert(cs(), QStringLiteral("TOVUser"), {{"Id", "b"}, {"Name", "b"}, {"BirthDate", at(1970, 2, 10)}});
  servertest::insert(cs(), QStringLiteral("TOVDocumentAction"),
                     {{"Action", QStringLiteral("Check")}, {"ActionDate", at(2024, 2, 10)}, {"ActionResp", userNumber()}});
  TOVCActivity::Application a(session());
  const struct {
    bool hideBirthdays;
    TOVSActivity::DayList days;
    bool birthdays;
  } cases[] = {{false, {12}, true}, {true, {12}, false}};
  for (const auto& c : cases) {
    a.setHideBirthdays(c.hideBirthdays);
    EXPECT_EQ(a.GetMonthActivities(at(2024, 1, 29), at(2024, 3, 11)), c.days);
    EXPECT_EQ(a.GetBirthDays(at(2024, 2, 10)).has_value(), c.birthdays);
  }
  EXPECT_EQ(a.GetMonthActivities(at(2024, 5, 27), at(2024, 7, 8)), TOVSActivity::DayList{-1});
  a.setHideAnniversaries(true);
  EXPECT_FALSE(TOVCActivity::Application(session()).GetWorkAnniversaries(at(2024, 2, 10)));
  EXPECT_EQ(a.GetNumberOfUsers(), servertest::count(cs(), QStringLiteral("TOVUser")));
  a.setViewer(true);
  EXPECT_TRUE(TOVCActivity::Application(session()).Viewer());  // a new object leaves Viewer alone
  EXPECT_EQ(a.ToString(), QStringLiteral("tu - Test User"));
  EXPECT_EQ(a.ObjectId(), 76);
}

SORVANI_INSTANTIATE_ENGINES(Activity);

}  // namespace
