// Log-on by Id and password and by account: the codes 1028, 1027 and 1026, the membership rule,
// the log row of a failed log-on, and the current user written only when the log-on succeeds.
#include <gtest/gtest.h>

#include "platform/com/error.h"
#include "platform/security/password.h"
#include "platform/security/testhooks.h"
#include "server/TOVSUser/application.h"
#include "server/TOVSUser/users.h"
#include "server/TOVSUser/tests/userworld.h"

namespace {

// Runs the log-ons, the look-ups and the searches against a prepared database and checks results,
// error codes and stored rows. The fixture supplies the connection, the helpers that add users and
// memberships, and the entry object a log-on writes to; user 1, Admin, is there from the start.
// Case tables drive the two tests of log-on rules, each case with a new entry object so that no
// current user carries over.
class LogOn : public usertest::UserWorld {};

TEST_P(LogOn, PasswordLogOnCases) {
  const std::int32_t ann = user("ann", "secret");
  member(staff, ann);
  user("bob", "b");  // no membership
  member(staff, user("carl", "pw", /*employee=*/false));
  const std::int32_t quote = user("o'hara", "q");
  member(staff, quote);
  const std::int32_t nopw = user("nopw", QVariant());
  member(staff, nopw);

  struct Case {
    const char* id;
    const char* password;
    int code;  // 0: logged on
    std::int32_t current;
  };
  // Ids match by exact letter case, so ADMIN is unknown although Admin logs on. The password given
  // for carl is the right one, so 1026 can only come from the employee rule.
  const Case cases[] = {
      {"ann", "secret", 0, ann}, {"ann", "Secret", 1027, -1},
      {"ann", "", 1027, -1},     {"nobody", "x", 1028, -1},
      {"bob", "b", 1028, -1},    {"carl", "pw", 1026, -1},
      {"o'hara", "q", 0, quote}, {"o'hara' OR '1'='1", "q", 1028, -1},
      {"nopw", "", 0, nopw},     {"nopw", "x", 1027, -1},
      {"Admin", "Admin", 0, 1},  {"ADMIN", "Admin", 1028, -1},
  };
  int failures = 0;
  for (const Case& c : cases) {
    auto o = entry(QString::fromUtf8(c.id));
    TOVSUser::Application app;
    try {
      app.AuthenticateUser(o.get(), QString::fromUtf8(c.id), QString::fromUtf8(c.password));
      EXPECT_EQ(c.code, 0) << c.id << " logged on";
    } catch (const com::Error& e) {
      // Counted here and compared with the log rows at the end: 8 of the 12 cases fail, so 8 rows
      // are expected.
      ++failures;
      EXPECT_EQ(e.number(), com::vbObjectError + c.code) << c.id;
      EXPECT_TRUE(e.description().isEmpty());
    }
    EXPECT_EQ(o->member("CurrentUser").toInt(), c.current) << c.id;
    if (c.code == 0) {
      EXPECT_EQ(o->member("CurrentUserId").toString(), QString::fromUtf8(c.id));
    }
  }
  // One log row per failure: operation 25 in folder 2, the typed Id as the acting user.
  EXPECT_EQ(servertest::logRows(cs(), 25), failures);
  EXPECT_EQ(servertest::count(cs(), "TOVLog", "Operation = 25 AND Folder = 2 AND Object = 0"), failures);
  EXPECT_EQ(servertest::count(cs(), "TOVLog", "Operation = 25 AND OperatedBy = 'carl'"), 1);
}

TEST_P(LogOn, ALogOnReplacesAHashMadeWithOlderLimits) {
  const std::int32_t ann = user("ann", "secret");
  member(staff, ann);
  const QString weak = security::testhooks::weakHash("secret");
  const QDateTime changed(QDate(2022, 5, 1), QTime(8, 0));
  // An old date is stored with the weak hash, so a renewal that also reset the date would show.
  servertest::scalar(cs(), "UPDATE TOVUser SET PassWord = ?, PassWordDate = ? WHERE SeqNumber = ?", {weak, changed, ann});
  const auto stored = [&](const char* column) {
    return servertest::scalar(cs(), QStringLiteral("SELECT %1 FROM TOVUser WHERE SeqNumber = ?").arg(column), {ann});
  };
  TOVSUser::Application app;
  EXPECT_THROW(app.AuthenticateUser(entry("ann").get(), "ann", "wrong"), com::Error);
  EXPECT_EQ(stored("PassWord").toString(), weak);  // a failed log-on changes nothing

  app.AuthenticateUser(entry("ann").get(), "ann", "secret");
  const QString renewed = stored("PassWord").toString();
  EXPECT_NE(renewed, weak);
  EXPECT_FALSE(security::needsRehash(renewed));
  EXPECT_TRUE(security::verifyPassword(renewed, "secret"));
  EXPECT_EQ(stored("PassWordDate").toDateTime(), changed);
  // A current hash is kept as it is.
  app.AuthenticateUser(entry("ann").get(), "ann", "secret");
  // A new hash of the same password would normally differ by its salt, so equal text shows that
  // nothing was rewritten.
  EXPECT_EQ(stored("PassWord").toString(), renewed);
}

TEST_P(LogOn, AccountLogOnComparesTheWholeAccountAndNeedsAMembership) {
  member(staff, user("ann", "a", true, "CORP\\ann"));
  member(staff, user("kim", "k", true, "kim@EXAMPLE.ORG"));
  user("bob", "b", true, "CORP\\bob");
  member(staff, user("carl", "c", false, "CORP\\carl"));
  // This user is an employee with a membership, so only the rule for empty accounts keeps the
  // empty case below from matching.
  member(staff, user("blank", "x", true, ""));
  struct Case {
    const char* account;
    const char* who;  // nullptr: no match
  };
  // The account of bob fails for want of a membership and that of carl because he is a former
  // employee; a name without its domain or realm matches nobody.
  const Case cases[] = {
      {"CORP\\ann", "ann"},       {"corp\\ANN", "ann"}, {"ann", nullptr},           {"OTHER\\ann", nullptr},
      {"kim@example.org", "kim"}, {"kim", nullptr},     {"kim@OTHER.ORG", nullptr}, {"CORP\\bob", nullptr},
      {"CORP\\carl", nullptr},    {"", nullptr},        {"' OR ''='", nullptr}};
  for (const Case& c : cases) {
    auto o = entry();
    TOVSUser::Application app;
    const bool found = app.UserExists(o.get(), QString::fromUtf8(c.account));
    EXPECT_EQ(found, c.who != nullptr) << c.account;
    EXPECT_EQ(o->member("CurrentUserId").toString(), c.who ? QString::fromUtf8(c.who) : QString()) << c.account;
  }
  // An account without a match returns false and writes no failure row, unlike the log-on by
  // password.
  EXPECT_EQ(servertest::logRows(cs(), 25), 0);
}

TEST_P(LogOn, DirectoryCountsAndListsNeverHandOutPasswords) {
  member(staff, user("ann", "secret"));
  user("carl", "pw", false);
  TOVSUser::Application app;
  auto o = entry();
  // Admin, ann and carl make 3 users; carl is the former employee, which leaves 2.
  EXPECT_EQ(app.GetNumberOfUsers(o.get()), 3);
  EXPECT_EQ(app.GetNumberOfEmployees(o.get()), 2);
  EXPECT_EQ(app.GetNumberOfFormerEmployees(o.get()), 1);
  EXPECT_EQ(app.GetUserNameAndId(cs(), 1), "Admin - Admin");
  EXPECT_EQ(app.GetUserNameAndId(cs(), 999), "");

  for (ado::Recordset rs : {app.GetAllUsers(o.get()), app.Search(cs(), "ann", {}, false, isServer(), false)}) {
    // Without rows the loop below would pass with nothing checked.
    ASSERT_GT(rs.RecordCount(), 0);
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
      EXPECT_TRUE(rs.value("PassWord").isNull());
      // A field keeps an original value beside the current one, so blanking only the current one
      // would still hand out the stored password.
      EXPECT_TRUE(rs.Fields().Item("PassWord").OriginalValue().isNull());
    }
  }
  EXPECT_EQ(app.Search(cs(), "ann", {}, false, isServer(), false).RecordCount(), 1);
  EXPECT_EQ(app.Search(cs(), "Admin: Admin", {}, false, isServer(), true).RecordCount(), 1);
}

TEST_P(LogOn, CollectionSearchMatchesTextsLiterallyAndBirthDatesAsDates) {
  const std::int32_t quote = user("o'hara", "q");
  servertest::scalar(cs(), "UPDATE TOVUser SET BirthDate = ?, Address = 'Main St. 1' WHERE SeqNumber = ?",
                     {QDateTime(QDate(1980, 2, 29), QTime(0, 0)), quote});
  TOVSUser::Users users;
  // The apostrophe has to reach the query as text, and letter case is ignored: O'Hara finds
  // o'hara.
  ado::Recordset rs = users.Search(0, "View_Users", cs(), {}, "O'Hara");
  ASSERT_EQ(rs.RecordCount(), 1);
  EXPECT_EQ(rs.value("SeqNumber").toInt(), quote);
  EXPECT_TRUE(rs.value("PassWord").isNull());
  EXPECT_EQ(users.Search(0, "View_Users", cs(), {}, "1980-02-29").RecordCount(), 1);
  EXPECT_EQ(users.Search(0, "View_Users", cs(), {}, "main st").RecordCount(), 1);
  // Read as SQL, this text could make the condition true for every user; as a literal it matches
  // none.
  EXPECT_EQ(users.Search(0, "View_Users", cs(), {}, "' OR ''='").RecordCount(), 0);
  // The users' list falls back to the query without its parameter, then to the view itself.
  EXPECT_EQ(users.View(1, "View_AllUsers", cs()).RecordCount(), 2);
}

// A TEST_P body runs only for the parameters of an instantiation.
SORVANI_INSTANTIATE_ENGINES(LogOn);

}  // namespace
