// The acting user of the template's save on both engines: the stamps and the log row name the
// session's user, whatever the object's own members or a caller's arguments say; a caller that
// names another user, or no user at all, is refused with nothing written.
#include <gtest/gtest.h>

#include <memory>

#include "platform/com/error.h"
#include "server/common/template/testing/clientobjects.h"
#include "server/common/template/testing/datatest.h"
#include "server/common/template/tests/requirementpolicy.h"

namespace {

using templatetest::RequirementPolicy;

class ActingUser : public servertest::DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    if (!db().available()) return;
    folder_ = servertest::insert(cs(), "TOVRequirementFolder", {{"Folder", 0}, {"Name", "A"}});
  }
  // A new requirement, its members saying that "bo" is the user: a server that trusts them
  // would stamp bo.
  template <class O>
  void fill(O& o) {
    o.with("LogOperations", true).with("toString", "R1");
    o.with("CurrentUser", 9).with("CurrentUserId", "bo").with("CurrentUserName", "Bo Ek");
    o.columns({"SeqNumber", "Folder", "Id", "Name", "Created", "CreatedBy", "Modified", "ModifiedBy"});
    o.bag().set("Folder", folder_);
    o.bag().set("Id", "R1");
    o.bag().set("Name", "First");
  }
  std::int32_t rows() { return servertest::count(cs(), "TOVRequirement"); }
  QString operatedBy() {
    return servertest::scalar(cs(), "SELECT OperatedBy FROM TOVLog ORDER BY SeqNumber DESC").toString();
  }

  std::int32_t folder_ = 0;
  server::Entity<RequirementPolicy> entity;
};

TEST_P(ActingUser, StampAndLogFollowTheSessionAndOtherUsersAreRefused) {
  struct Case {
    const char* why;
    bool session;          // the object lives in a session whose user is ann (7)
    bool sessionUser;      // the session has a logged-on user
    std::int32_t lCUser;   // what the caller passes
    const char* sCUserId;
    const char* stamp;     // the stamp written, or null: refused with 1002 and nothing written
  };
  const Case cases[] = {
      {"the session's user, no arguments", true, true, 0, "", "ann: Ann Berg"},
      {"the session's user, named again", true, true, 7, "ANN", "ann: Ann Berg"},
      {"another user's number", true, true, 9, "", nullptr},
      {"another user's Id", true, true, 0, "bo", nullptr},
      {"a session nobody has logged on to", true, false, 0, "ann", nullptr},
      {"no session, no user", false, false, 0, "", nullptr},
      {"no session: the arguments", false, false, 3, "cy", "cy: Cy"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    com::Session s;
    if (c.sessionUser) servertest::logOn(s, cs(), 7, "ann", "Ann Berg");
    const auto save = [&](auto& o) {
      fill(o);
      const int before = rows(), logs = servertest::count(cs(), "TOVLog");
      const int code = servertest::codeOf([&] { entity.Save(&o, c.lCUser, c.sCUserId, "Cy"); });
      if (!c.stamp) {
        EXPECT_EQ(code, 1002);
        EXPECT_EQ(rows(), before);
        EXPECT_EQ(servertest::count(cs(), "TOVLog"), logs);
        return;
      }
      ASSERT_EQ(code, 0);
      const QString who = QString::fromLatin1(c.stamp);
      EXPECT_EQ(o.bag().value("CreatedBy").toString(), who);
      EXPECT_EQ(servertest::scalar(cs(), "SELECT ModifiedBy FROM TOVRequirement WHERE SeqNumber = ?",
                                   {o.member("SeqNumber")})
                    .toString(),
                who);
      if (c.session) {
        EXPECT_EQ(operatedBy(), QString(who).replace(QStringLiteral(": "), QStringLiteral(" - ")));
      }
      servertest::scalar(cs(), "DELETE FROM TOVRequirement");
    };
    if (c.session) {
      servertest::SessionObject o(s, cs(), 13);
      save(o);
    } else {
      servertest::Object o(cs(), 13);
      save(o);
    }
  }
}

SORVANI_INSTANTIATE_ENGINES(ActingUser);

}  // namespace
