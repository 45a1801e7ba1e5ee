// The permission client: the four lookup values shared within a session and the server's answers
// for an administrator and a member in the draft, an administrators-only and another module.
#include <gtest/gtest.h>

#include "client/TOVCPermission/permission.h"
#include "client/common/testing/clienttest.h"

namespace {

// The test below is a TEST_P, so its body runs once for each parameter that the instantiation at
// the end supplies.
class Permissions : public clienttest::ClientTest {};

TEST_P(Permissions, AdminAndMemberAcrossModules) {
  // The number returned by the insert identifies the group and serves as Folder in its membership
  // and rights rows.
  const int staff = servertest::insert(cs(), QStringLiteral("TOVUserGroupFolder"),
                                       {{"Folder", 0}, {"Name", QStringLiteral("Editors")}, {"Admin", false}});
  servertest::insert(cs(), QStringLiteral("TOVUserGroupUser"), {{"Folder", staff}, {"TOVUser", userNumber()}});
  const int admins = servertest::insert(cs(), QStringLiteral("TOVUserGroupFolder"),
                                        {{"Folder", 0}, {"Name", QStringLiteral("Admins")}, {"Admin", true}});
  const int admin = servertest::insert(cs(), QStringLiteral("TOVUser"), {{"Id", "adm"}, {"Name", "Admin"}});
  servertest::insert(cs(), QStringLiteral("TOVUserGroupUser"), {{"Folder", admins}, {"TOVUser", admin}});
  // Only the Editors group gets rights rows; whatever the administrator is granted below comes
  // without one.
  for (const auto& [module, level] : {std::pair{17, 4}, std::pair{19, 3}, std::pair{26, 2}})
    servertest::insert(cs(), QStringLiteral("TOVUserRights"),
                       {{"Folder", staff}, {"FolderOrNot", 1}, {"ObjectNo", 0}, {"ModuleNo", module},
                        {"RightsType", level}});
  // The member's rows give 4 in module 17 and 3 in 19, yet 0 is expected in 26 despite its row of
  // level 2. The administrator gets 5 in 26 and 0 in the other two.
  const struct {
    int user;
    int module;
    int permission;
  } cases[] = {{userNumber(), 17, 4}, {admin, 17, 0}, {userNumber(), 26, 0},
               {admin, 26, 5},        {userNumber(), 19, 3}, {admin, 19, 0}};
  TOVCPermission::Permission p(session());
  p.setConnectionString(cs());
  p.setFolder(0);
  for (const auto& c : cases) {
    p.setCurrentUser(c.user);
    p.setProgramFolder(c.module);
    EXPECT_EQ(p.GetPermission(0), c.permission) << c.user << " " << c.module;
    EXPECT_EQ(p.IsAdmin(), c.user == admin);
    // The folder question ignores that split: an administrator gets 5 in all three modules, even
    // where GetPermission has just given 0.
    if (c.user == admin) EXPECT_EQ(p.GetPermissionForFolder(), 5);
  }
  // Set through p and read through a second object of the same session; an object of another
  // session still reads 0.
  p.setFolder(42);
  TOVCPermission::Permission later(session());
  EXPECT_EQ(later.Folder(), 42);
  com::Session other;
  EXPECT_EQ(TOVCPermission::Permission(other).Folder(), 0);
}

SORVANI_INSTANTIATE_ENGINES(Permissions);

}  // namespace
