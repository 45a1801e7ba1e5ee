// The permission server on both engines: the best level of a user's groups, the walk up the
// draft-document folder tree (with a cycle in it), and the administrator and tester tests.
#include <gtest/gtest.h>

#include "platform/testing/fixtures.h"
#include "server/TOVSPermission/permission.h"
#include "server/common/template/testing/datafixture.h"

namespace {

// Checks the permission levels against a small database that is built anew before each test. SetUp
// creates groups, users in those groups, a tree of document folders and the levels the groups
// hold; the tests only ask for results, apart from one extra folder. Most cases stand in tables
// whose first text names the case in a failure message.
constexpr int kDrafts = 17;
constexpr int kApproved = 19;
// One of the administrators-only modules, where stored levels play no part.
constexpr int kRights = 26;

class Permissions : public fixture::EngineTest {
 protected:
  void SetUp() override {
    fixture::EngineTest::SetUp();
    // A return from the base SetUp does not end this one, so a skipped engine must be caught here
    // before the database is created.
    if (IsSkipped()) return;
    servertest::createDatabase(schema::Kind::Data, connectionString());
    admins_ = group(QStringLiteral("Our administrators"), true);
    readers_ = group(QStringLiteral("Readers"));
    editors_ = group(QStringLiteral("Editors"));
    strangers_ = group(QStringLiteral("Strangers"));
    testers_ = group(QStringLiteral("Testers"), false, true);
    admin_ = user(QStringLiteral("adm"), {admins_});
    member_ = user(QStringLiteral("mem"), {readers_, editors_});
    stranger_ = user(QStringLiteral("str"), {strangers_});
    loner_ = user(QStringLiteral("lon"), {});
    tester_ = user(QStringLiteral("tst"), {testers_});

    top_ = folder(QStringLiteral("Top"), 0);
    child_ = folder(QStringLiteral("Child"), top_);
    grandchild_ = folder(QStringLiteral("Grandchild"), child_);
    closed_ = folder(QStringLiteral("Closed"), top_);
    cycleA_ = folder(QStringLiteral("Cycle A"), 0);
    cycleB_ = folder(QStringLiteral("Cycle B"), cycleA_);
    // Cycle A had to be inserted before B could name it as parent. Pointing A at B afterwards
    // closes the loop, A to B to A, which never reaches folder 0.
    servertest::scalar(connectionString(), QStringLiteral("UPDATE TOVDocumentFolder SET Folder = ? WHERE SeqNumber = ?"),
                       {cycleB_, cycleA_});

    // The levels are chosen so that a wrong folder or group shows in the result: on the drafts the
    // readers have 1 on the module, 5 on Top, 3 on Child and 1 on Grandchild, where the editors
    // have 4. Strangers, administrators and the cycle get none.
    right(readers_, kDrafts, 0, 1);
    right(readers_, kDrafts, top_, 5);
    right(readers_, kDrafts, child_, 3);
    right(readers_, kDrafts, grandchild_, 1);
    right(editors_, kDrafts, grandchild_, 4);
    // A stored 0 is a level of its own and differs from having no row.
    right(readers_, kDrafts, closed_, 0);
    right(readers_, kApproved, 0, 2);
    right(editors_, kApproved, 7, 3);
  }

  int group(const QString& name, bool admin = false, bool testers = false) {
    return servertest::insert(connectionString(), QStringLiteral("TOVUserGroupFolder"),
                              {{"Folder", 0}, {"Name", name}, {"Admin", admin}, {"RegistrationTesters", testers}});
  }
  int user(const QString& id, const std::vector<int>& groups) {
    const int u = servertest::insert(connectionString(), QStringLiteral("TOVUser"), {{"Id", id}, {"Name", id}});
    for (const int g : groups)
      servertest::insert(connectionString(), QStringLiteral("TOVUserGroupUser"), {{"Folder", g}, {"TOVUser", u}});
    return u;
  }
  int folder(const QString& name, int parent) {
    return servertest::insert(connectionString(), QStringLiteral("TOVDocumentFolder"), {{"Folder", parent}, {"Name", name}});
  }
  // Folder 0 stands for the module itself. The walk reads only rows with FolderOrNot set, hence
  // the 1.
  void right(int group, int module, int folder, int level) {
    servertest::insert(connectionString(), QStringLiteral("TOVUserRights"),
                       {{"Folder", group}, {"FolderOrNot", 1}, {"ObjectNo", folder}, {"ModuleNo", module},
                        {"RightsType", level}});
  }

  // Shared by all cases of a test, although it keeps the walk level between calls;
  // GetPermissionForFolder sets that level anew before each walk, so the order of the cases does
  // not matter.
  TOVSPermission::Permission p_;
  int admins_ = 0, readers_ = 0, editors_ = 0, strangers_ = 0, testers_ = 0;
  int admin_ = 0, member_ = 0, stranger_ = 0, loner_ = 0, tester_ = 0;
  int top_ = 0, child_ = 0, grandchild_ = 0, closed_ = 0, cycleA_ = 0, cycleB_ = 0;
};

// New has no level, so the walk takes the 3 of its parent Child and never reaches the 5 on Top.
// Closed has 0, which is not below zero, so no walk starts. In the cycle the walk goes from A to B
// and back to A, which it has already seen, and ends with -1.
TEST_P(Permissions, TheFolderWalkStopsAtTheFirstFolderWithALevel) {
  const int unknownFolder = 99999;
  const int newFolder = folder(QStringLiteral("New"), child_);
  struct Case {
    const char* what;
    int user;
    int folder;
    int level;
  };
  for (const Case& c : {Case{"the best of two groups on the folder", member_, grandchild_, 4},
                        Case{"none on the folder: its parent's, not the top's", member_, newFolder, 3},
                        Case{"level 0 on the folder ends the walk", member_, closed_, 0},
                        Case{"a top folder", member_, top_, 5},
                        Case{"the module's level, asked for folder 0", member_, 0, 1},
                        Case{"no level anywhere", stranger_, grandchild_, -1},
                        Case{"a folder that does not exist", stranger_, unknownFolder, -1},
                        Case{"a cycle of folders", stranger_, cycleA_, -1},
                        Case{"a user in no group", loner_, child_, -1},
                        Case{"an administrator", admin_, grandchild_, 5}}) {
    EXPECT_EQ(p_.GetPermissionForFolder(connectionString(), c.user, kDrafts, c.folder), c.level) << c.what;
  }
}

// The parent's level stands in for each group without one, and the best wins: on the approved
// module the readers have 2 and the editors none, so parent rights of 3 give 3 and of 1 give 2.
// The result starts at 0, so a parent level of -1 cannot pull it lower, and a user without groups
// gets 0 even with parent rights of 3.
TEST_P(Permissions, TheBestLevelOfTheGroupsWithTheParentsForAGroupWithout) {
  struct Case {
    const char* what;
    int user;
    int module;
    int folder;
    int parentRights;
    int level;
  };
  for (const Case& c : {Case{"two groups on one folder", member_, kDrafts, grandchild_, 0, 4},
                        Case{"a group without a level counts as the parent's", member_, kApproved, 0, 3, 3},
                        Case{"the parent's level below the best", member_, kApproved, 0, 1, 2},
                        Case{"only groups without a level", stranger_, kDrafts, child_, -1, 0},
                        Case{"a user in no group", loner_, kDrafts, child_, 3, 0},
                        Case{"administrators get no short cut in the document modules", admin_, kDrafts, child_, 0, 0},
                        Case{"the rights module: an administrator", admin_, kRights, 0, 0, 5},
                        Case{"the rights module: anyone else", member_, kRights, 0, 5, 0}}) {
    EXPECT_EQ(p_.GetPermission(connectionString(), c.user, c.module, c.folder, c.parentRights), c.level) << c.what;
  }
}

// Outside the draft documents a folder's level is what the groups hold on it, or on the module.
TEST_P(Permissions, OtherModulesGiveTheStoredLevelsNotABlanketFive) {
  // Readers have 2 on the module and editors 3 on folder 7, so the best there is 3.
  EXPECT_EQ(p_.GetPermissionForFolder(connectionString(), member_, kApproved, 7), 3);
  // No group has a level on folder 8, so the 2 from the module counts.
  EXPECT_EQ(p_.GetPermissionForFolder(connectionString(), member_, kApproved, 8), 2);
  // Here a missing level ends as 0, not as the -1 of the draft documents.
  EXPECT_EQ(p_.GetPermissionForFolder(connectionString(), stranger_, kApproved, 8), 0);
  EXPECT_EQ(p_.GetPermissionForFolder(connectionString(), member_, kRights, 0), 0);
  EXPECT_EQ(p_.GetPermissionForFolder(connectionString(), admin_, kRights, 0), 5);
}

// The two flags belong to groups and are independent: an administrator is no tester by that alone,
// and a user without groups is neither.
TEST_P(Permissions, AdministratorsAndRegistrationTesters) {
  EXPECT_TRUE(p_.IsAdmin(connectionString(), admin_));
  EXPECT_FALSE(p_.IsAdmin(connectionString(), member_));
  EXPECT_FALSE(p_.IsAdmin(connectionString(), loner_));
  EXPECT_TRUE(p_.IsMemberOfRegistrationTest(connectionString(), tester_));
  EXPECT_FALSE(p_.IsMemberOfRegistrationTest(connectionString(), admin_));
  EXPECT_FALSE(p_.IsMemberOfRegistrationTest(connectionString(), loner_));
}

SORVANI_INSTANTIATE_ENGINES(Permissions);

}  // namespace
