// The rights of a user group: a folder's level never above the level over it (1032), no level
// below a subfolder's (1033), both bounds read from the stored rights whatever the caller says;
// the first save adds the row unlogged, later ones log operation 19; Find reports -1 for none.
#include <gtest/gtest.h>

#include "platform/com/error.h"
#include "platform/testing/fixtures.h"
#include "server/TOVSRight/right.h"
#include "server/TOVSRight/rights.h"
#include "server/common/template/testing/clientobjects.h"
#include "server/common/template/testing/datatest.h"

namespace {

class Rights : public servertest::DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    if (!db().available()) return;
    group = servertest::insert(cs(), "TOVUserGroupFolder", {{"Folder", 0}, {"Name", "Staff"}});
    top = servertest::insert(cs(), "TOVRoleFolder", {{"Folder", 0}, {"Name", "Top"}});
    child = servertest::insert(cs(), "TOVRoleFolder", {{"Folder", top}, {"Name", "Child"}});
  }
  // The right object of a save of level `level` on folder objectNo of module 5 for the group,
  // with the bounds the caller claims (the server reads its own).
  template <class O>
  static void describe(O& o, std::int32_t objectNo, int level, int claimedParent, int claimedMaxChild, int module,
                       bool flag, std::int32_t g) {
    o.with("LogOperations", true)
        .with("toString", "right")
        .with("ObjectNo", objectNo)
        .with("RightsType", level)
        .with("ParentRightsType", claimedParent)
        .with("MaxChildRightsType", claimedMaxChild)
        .with("ModuleNo", module)
        .with("Folder", g)
        .with("FolderName", "Staff")
        .with("ModuleFolderName", "node")
        .with("ModuleName", "Roles")
        .with("RightsTypeNameOld", "old")
        .with("RightsTypeName", "new");
    auto& bag = o.bag();
    bag.add("Folder", g);
    bag.add("FolderOrNot", flag);
    bag.add("ObjectNo", objectNo);
    bag.add("ModuleNo", module);
    bag.add("RightsType", QVariant()).setValue(level);
    for (const char* display : {"ImageId", "ModuleCaption", "ModuleName"}) bag.add(display, 1);
    bag.add("ParentRightsType", claimedParent);
    bag.add("MaxChildRightsType", claimedMaxChild);
  }
  // Saves as `acting` (the shipped administrator, user 1, unless a test says otherwise);
  // returns 0 or the code raised.
  int save(std::int32_t objectNo, int level, int claimedParent = 5, int claimedMaxChild = 0, int module = 5,
           bool flag = true, std::int32_t onGroup = 0) {
    servertest::Object o(cs(), 30);
    o.with("CurrentUser", acting);
    describe(o, objectNo, level, claimedParent, claimedMaxChild, module, flag, onGroup ? onGroup : group);
    return servertest::codeOf([&] { TOVSRight::Right().Save(&o); });
  }
  int stored(std::int32_t objectNo, int module = 5) {
    const QVariant v = servertest::scalar(
        cs(), "SELECT RightsType FROM TOVUserRights WHERE Folder = ? AND ModuleNo = ? AND ObjectNo = ?",
        {group, module, objectNo});
    return v.isValid() && !v.isNull() ? v.toInt() : -1;
  }

  std::int32_t group = 0, top = 0, child = 0;
  std::int32_t acting = 1;
};

TEST_P(Rights, BoundsComeFromTheStoredRights) {
  struct Case {
    const char* what;
    std::int32_t* node;  // nullptr: the module
    int level, claimedParent, claimedMaxChild;
    int code;
  };
  std::int32_t module = 0;
  const Case cases[] = {
      {"a folder under a module without a level", &top, 1, 5, 0, 1032},
      {"the module", &module, 3, 3, 0, 0},
      {"a folder above its module, whatever the caller claims", &top, 4, 5, 0, 1032},
      {"a folder at its module's level", &top, 3, 0, 0, 0},
      {"the module below a folder, whatever the caller claims", &module, 2, 2, 0, 1033},
      {"a subfolder at its parent's level", &child, 3, 0, 0, 0},
      {"a subfolder above its parent folder", &child, 4, 5, 0, 1032},
      {"a folder below its subfolder", &top, 2, 2, 0, 1033},
      {"a folder at its subfolder's level", &top, 3, 3, 9, 0},
      {"the module above everything, the parent rule being for folders", &module, 4, 1, 0, 0},
  };
  for (const Case& c : cases) {
    const int before = stored(*c.node);
    EXPECT_EQ(save(*c.node, c.level, c.claimedParent, c.claimedMaxChild), c.code) << c.what;
    EXPECT_EQ(stored(*c.node), c.code == 0 ? c.level : before) << c.what;
  }
}

TEST_P(Rights, FirstSaveAddsUnloggedLaterSavesChangeTheRowAndLog) {
  EXPECT_EQ(save(0, 4, 4), 0);
  EXPECT_EQ(servertest::logRows(cs(), 19), 0);
  EXPECT_EQ(save(0, 5, 5), 0);
  EXPECT_EQ(servertest::logRows(cs(), 19), 1);
  EXPECT_EQ(servertest::count(cs(), "TOVUserRights", "Folder = ? AND ModuleNo = 5", {group}), 1);
  // A module whose folders live outside the data database: its level bounds its folders.
  EXPECT_EQ(save(0, 2, 2, 0, 40), 0);
  EXPECT_EQ(save(7, 3, 5, 0, 40), 1032);
  EXPECT_EQ(save(7, 2, 5, 0, 40), 0);
  EXPECT_EQ(save(0, 1, 1, 0, 40), 1033);
}

// A right names a folder of its module's own folder table: a number that is no role folder
// (a folder of another module, or none) is refused, and nothing is written.
TEST_P(Rights, AFolderRightNamesAFolderOfItsModule) {
  ASSERT_EQ(save(0, 5, 5), 0);
  const std::int32_t roleFolders = servertest::scalar(cs(), "SELECT MAX(SeqNumber) FROM TOVRoleFolder").toInt();
  std::int32_t wordlistFolder = 0;
  while (wordlistFolder <= roleFolders)
    wordlistFolder = servertest::insert(cs(), "TOVWordlistFolder", {{"Folder", 0}, {"Name", QString::number(wordlistFolder + 1)}});
  for (const std::int32_t bad : {wordlistFolder, -1}) {
    EXPECT_EQ(save(bad, 1, 5), 1002) << bad;
    EXPECT_EQ(stored(bad), -1) << bad;
  }
  EXPECT_EQ(save(top, 1, 5), 0);
}

// The server works out what it stores: the flag is true whatever the caller sends, a row
// stored with the flag off is the same right and is mended by the next save, and what no right
// can hold is refused with nothing written or logged.
TEST_P(Rights, TheServerStoresTheFlagItselfAndRefusesWhatNoRightHolds) {
  const auto flagOf = [&](std::int32_t objectNo) {
    return servertest::scalar(cs(), "SELECT FolderOrNot FROM TOVUserRights WHERE Folder = ? AND ModuleNo = 5 AND ObjectNo = ?",
                              {group, objectNo}).toInt();
  };
  ASSERT_EQ(save(0, 4, 4, 0, 5, false), 0);
  EXPECT_EQ(flagOf(0), 1);
  EXPECT_EQ(stored(0), 4);
  // A right stored hidden (flag off) by an earlier release: saved again, it is that row.
  servertest::insert(cs(), "TOVUserRights",
                     {{"Folder", group}, {"FolderOrNot", 0}, {"ObjectNo", top}, {"ModuleNo", 5}, {"RightsType", 1}});
  EXPECT_EQ(save(top, 2, 2, 0, 5, false), 0);
  EXPECT_EQ(servertest::count(cs(), "TOVUserRights", "Folder = ? AND ModuleNo = 5 AND ObjectNo = ?", {group, top}), 1);
  EXPECT_EQ(flagOf(top), 1);
  EXPECT_EQ(stored(top), 2);
  servertest::scalar(cs(), "DELETE FROM TOVLog");

  const std::int32_t noGroup = group + 1000;
  const struct {
    const char* what;
    std::int32_t objectNo;
    int level, module;
    std::int32_t onGroup;
  } refused[] = {{"a level above 5", 0, 9, 5, 0},       {"a level below 0", 0, -1, 5, 0},
                 {"a module without rights", 0, 3, 999, 0}, {"a folder number below 0", -4, 1, 5, 0},
                 {"a folder of another module", top, 1, 8, 0}, {"a group that does not exist", 0, 3, 5, noGroup}};
  const int rows = servertest::count(cs(), "TOVUserRights");
  for (const auto& c : refused)
    EXPECT_EQ(save(c.objectNo, c.level, 5, 0, c.module, true, c.onGroup), 1002) << c.what;
  EXPECT_EQ(servertest::count(cs(), "TOVUserRights"), rows);
  EXPECT_EQ(stored(0), 4);
  EXPECT_EQ(servertest::count(cs(), "TOVLog"), 0);
}

// Only an administrator stores a right, whoever calls the server: a user of a group with every
// level on the module, who would raise his own group's right, is refused as the client refuses
// him (70), and so is a call that names no user; nothing is stored or logged.
TEST_P(Rights, OnlyAnAdministratorStoresARight) {
  ASSERT_EQ(save(0, 3, 3), 0);
  ASSERT_EQ(save(0, 4, 4), 0);
  const std::int32_t bo = servertest::insert(cs(), "TOVUser", {{"Folder", 1}, {"Id", "bo"}, {"Name", "Bo"}, {"EmployeeOrNot", 1}});
  servertest::insert(cs(), "TOVUserGroupUser", {{"Folder", group}, {"TOVUser", bo}});
  const int logged = servertest::count(cs(), "TOVLog");
  for (const std::int32_t user : {bo, 0}) {
    acting = user;
    EXPECT_EQ(save(0, 5, 5), 70) << user;
    EXPECT_EQ(save(top, 1, 5), 70) << user;
  }
  EXPECT_EQ(stored(0), 4);
  EXPECT_EQ(stored(top), -1);
  EXPECT_EQ(servertest::count(cs(), "TOVLog"), logged);

  // A client object of Bo's session that names the administrator as its user is still Bo's.
  com::Session session;
  servertest::logOn(session, cs(), bo, QStringLiteral("bo"), QStringLiteral("Bo"));
  servertest::SessionObject o(session, cs(), 30);
  o.with("CurrentUser", 1).with("CurrentUserId", "Admin");
  describe(o, 0, 5, 5, 0, 5, true, group);
  EXPECT_EQ(servertest::codeOf([&] { TOVSRight::Right().Save(&o); }), 70);
  EXPECT_EQ(stored(0), 4);
  // The administrator's own session stores it.
  com::Session admin;
  servertest::logOn(admin, cs(), 1, QStringLiteral("Admin"), QStringLiteral("Administrator"));
  servertest::SessionObject mine(admin, cs(), 30);
  describe(mine, 0, 5, 5, 0, 5, true, group);
  EXPECT_EQ(servertest::codeOf([&] { TOVSRight::Right().Save(&mine); }), 0);
  EXPECT_EQ(stored(0), 5);
}

TEST_P(Rights, FindAndView) {
  servertest::Object g(cs(), 32);
  g.with("SeqNumber", group);
  TOVSRight::Rights rights;
  EXPECT_EQ(rights.View(group, cs()).RecordCount(), 0);
  std::int32_t parentRights = 7;
  EXPECT_EQ(rights.Find(&g, 5, top, parentRights), -1);
  EXPECT_EQ(parentRights, -1);
  save(0, 0, 0);
  save(top, 0, 0);
  parentRights = 7;
  EXPECT_EQ(rights.Find(&g, 5, top, parentRights), 0);
  EXPECT_EQ(parentRights, 7);
  EXPECT_EQ(rights.View(group, cs()).RecordCount(), 2);
}

SORVANI_INSTANTIATE_ENGINES(Rights);

}  // namespace
