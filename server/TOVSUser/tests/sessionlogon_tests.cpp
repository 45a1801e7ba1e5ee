// A log-on makes the user the acting user of the whole session: every component's values name
// them afterwards, and a failed log-on leaves the session as it was.
#include <gtest/gtest.h>

#include "platform/com/error.h"
#include "server/TOVSUser/application.h"
#include "server/TOVSUser/tests/userworld.h"
#include "server/common/actor.h"

namespace {

class SessionLogOn : public usertest::UserWorld {};

TEST_P(SessionLogOn, TheLoggedOnUserActsForEveryComponentOfTheSession) {
  const std::int32_t ann = user("ann", "secret");
  member(staff, ann);
  com::Session s;
  s.values(QStringLiteral("TOVCDocument")).connectionString = cs();  // a component made before
  servertest::SessionObject o(s, cs(), 50);
  o.with("LogOperations", true).with("toString", "ann").with("CurrentDBName", "Standard");
  o.with("CurrentUser", -1).with("CurrentUserId", "").with("CurrentUserName", "");

  EXPECT_THROW(TOVSUser::Application().AuthenticateUser(&o, QStringLiteral("ann"), QStringLiteral("wrong")),
               com::Error);
  EXPECT_EQ(s.values(QStringLiteral("TOVCDocument")).currentUserNumber, 0);

  TOVSUser::Application().AuthenticateUser(&o, QStringLiteral("ann"), QStringLiteral("secret"));
  for (const char* component : {"TOVCDocument", "TOVCRole"}) {
    const com::LogonValues& v = s.values(QLatin1String(component));
    EXPECT_EQ(v.currentUserNumber, ann) << component;
    EXPECT_EQ(v.currentUserId, QStringLiteral("ann")) << component;
    EXPECT_EQ(v.connectionString, QLatin1String(component) == u"TOVCDocument" ? cs() : QString()) << component;
  }
  EXPECT_EQ(server::actor(&o, 0, {}, {}).who(), QStringLiteral("ann: ") + s.values(QStringLiteral("x")).currentUserName);
}

SORVANI_INSTANTIATE_ENGINES(SessionLogOn);

}  // namespace
