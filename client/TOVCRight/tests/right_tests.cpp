// Rights, both engines: the bounds that the stored rights set whatever the editor passes, the
// first save and the logged change, the level names, the values every right of a session
// shares, the rights of a group, and levels, modules and groups that do not exist.
#include <gtest/gtest.h>

#include "client/TOVCRight/tests/rightfixture.h"

namespace {

using righttest::RightTest;
using TOVCRight::Right;

class Rights : public RightTest {
 protected:
  void SetUp() override {
    RightTest::SetUp();
    if (!db().available()) return;
    group(quality)->rights().View();  // as the editor does when it opens
  }
  // The editor's change of one node: returns 0 or the error number. The bounds it passes are
  // wrong on purpose; the server reads its own.
  std::int32_t change(std::int32_t objectNo, std::int32_t level, std::int32_t module = kDrafts,
                      std::int32_t onGroup = 0, bool flag = true) {
    Right r(session());
    r.setConnectionString(cs());
    r.setCurrentUser(userNumber());
    r.setFolderOrNot(flag);
    r.setFolder(onGroup ? onGroup : quality);
    r.setFolderName(QStringLiteral("Quality"));
    r.setModuleName(QStringLiteral("Drafts"));
    r.setModuleFolderName(QStringLiteral("node"));
    r.setModuleNo(module);
    r.setRightsTypeOld(storedLevel(quality, module, objectNo));
    r.setMaxChildRightsType(0);
    r.setObjectNo(objectNo);
    r.setParentRightsType(objectNo == 0 ? level : 5);
    r.setRightsType(level);
    return numberOf([&] { r.Save(); });
  }
};

TEST_P(Rights, BoundsComeFromTheStoredRights) {
  const struct {
    const char* what;
    std::int32_t* node;
    std::int32_t level, number;
  } cases[] = {
      {"the module, at any level", nullptr, 3, 0},
      {"a folder at its parent's level", &docTop, 3, 0},
      {"a folder above its parent", &docChild, 4, com::vbObjectError + 1032},
      {"a folder at its parent's level, below it", &docChild, 3, 0},
      {"a folder at its subfolder's level", &docTop, 3, 0},
      {"a folder below its subfolder", &docTop, 2, com::vbObjectError + 1033},
      {"the module below a folder", nullptr, 2, com::vbObjectError + 1033},
      {"the module above every folder, never bounded from above", nullptr, 5, 0},
  };
  std::int32_t module = 0;
  for (const auto& c : cases) {
    const std::int32_t node = c.node ? *c.node : module;
    const std::int32_t before = storedLevel(quality, kDrafts, node);
    EXPECT_EQ(change(node, c.level), c.number) << c.what;
    EXPECT_EQ(storedLevel(quality, kDrafts, node), c.number == 0 ? c.level : before) << c.what;
  }
  // Above its parent and below a subfolder (stored out of order): the parent bound comes first.
  addRight(quality, kDrafts, docGrandChild, 5);
  EXPECT_EQ(change(docChild, 4), com::vbObjectError + 1032);
  EXPECT_EQ(storedLevel(quality, kDrafts, docChild), 3);
  Right text(session());
  EXPECT_EQ(numberOf([&] {
              try {
                text.setFolder(quality);
                text.setFolderOrNot(true);
                text.setModuleNo(kDrafts);
                text.setObjectNo(docChild);
                text.setRightsType(5);
                text.Save();
              } catch (const com::Error& e) {
                EXPECT_EQ(e.description(), QStringLiteral("Right for the folder is higher than for the parent"));
                throw;
              }
            }),
            com::vbObjectError + 1032);
}

TEST_P(Rights, TheFirstSaveAddsTheRowAndTheSecondChangesItAndIsLogged) {
  EXPECT_EQ(change(0, 1), 0);
  EXPECT_EQ(servertest::logRows(cs(), 19), 0);
  EXPECT_EQ(change(0, 4), 0);
  EXPECT_EQ(servertest::count(cs(), QStringLiteral("TOVUserRights"), QStringLiteral("Folder = ? AND ModuleNo = ?"),
                              {quality, kDrafts}),
            1);
  ASSERT_EQ(servertest::logRows(cs(), 19), 1);
  const QString changes =
      servertest::scalar(cs(), QStringLiteral("SELECT Changes FROM TOVLog WHERE Operation = 19")).toString() +
      servertest::scalar(cs(), QStringLiteral("SELECT ObjectString FROM TOVLog WHERE Operation = 19")).toString();
  EXPECT_TRUE(changes.contains(QStringLiteral("Read"))) << changes.toStdString();
  EXPECT_TRUE(changes.contains(QStringLiteral("Approve"))) << changes.toStdString();
}

// The window's flag is not what is stored: a right sent with FolderOrNot False is every reader's
// right all the same, and the next save of that node still finds its row.
TEST_P(Rights, ARightSentWithItsFlagOffIsStoredForEveryReader) {
  EXPECT_EQ(change(0, 3, kDrafts, 0, false), 0);
  EXPECT_EQ(change(docTop, 2, kDrafts, 0, false), 0);
  EXPECT_EQ(change(docTop, 3, kDrafts, 0, false), 0);
  EXPECT_EQ(servertest::count(cs(), QStringLiteral("TOVUserRights"), QStringLiteral("Folder = ? AND FolderOrNot = 0"),
                              {quality}),
            0);
  EXPECT_EQ(group(quality)->Find(kDrafts, docTop), 3);
}

TEST_P(Rights, LevelNamesAndTheValuesEveryRightShares) {
  Right r(session());
  EXPECT_EQ(r.RightsTypeName(), QStringLiteral("None"));  // never set
  const char* names[] = {"None", "Read", "Add", "Edit", "Approve", "Delete"};
  for (int level = 0; level <= 5; ++level) {
    r.setRightsType(level);
    EXPECT_EQ(r.RightsTypeName(), QString::fromLatin1(names[level])) << level;
  }
  r.setRightsType(-1);
  EXPECT_EQ(r.RightsTypeName(), QString());
  r.set("RightsType", com::Null());
  EXPECT_EQ(r.RightsTypeName(), QString());
  r.setRightsTypeOld(-1);
  EXPECT_EQ(r.RightsTypeNameOld(), QString());
  r.setRightsTypeOld(2);
  EXPECT_EQ(r.RightsTypeOld(), 2);
  EXPECT_EQ(r.RightsTypeNameOld(), QStringLiteral("Add"));

  Right other(session());
  r.setFolderName(QStringLiteral("Quality"));
  r.setModuleName(QStringLiteral("Drafts"));
  other.set("ModuleName", QStringLiteral("bag column"));
  EXPECT_EQ(other.ToString(), QStringLiteral("Quality"));
  EXPECT_EQ(other.ModuleName(), QStringLiteral("Drafts"));
  EXPECT_EQ(other.ObjectId(), 30);
  EXPECT_EQ(other.ModifiedBy(), QStringLiteral("tu: Test User"));
}

TEST_P(Rights, ViewAndAdd) {
  auto g = group(quality);
  TOVCRight::Rights& rights = g->rights();
  EXPECT_EQ(rights.View().RecordCount(), 0);
  EXPECT_EQ(rights.Count(), 0);
  rights.setModule(kDrafts);
  auto fresh = rights.add(3);
  EXPECT_EQ(fresh->ModuleNo(), kDrafts);
  EXPECT_EQ(fresh->ObjectNo(), 0);
  EXPECT_EQ(fresh->Folder(), quality);
  EXPECT_EQ(fresh->SeqNumber(), 0);

  addRight(quality, kDrafts, 0, 3);
  addRight(quality, 5, 0, 1);
  EXPECT_EQ(rights.View().RecordCount(), 2);
  ASSERT_EQ(rights.Count(), 2);
  EXPECT_EQ(rights.at(1)->RightsTypeOld(), rights.at(1)->RightsType());
  EXPECT_EQ(numberOf([&] { rights.add(3); }), com::vbObjectError + 1008);
}

TEST_P(Rights, LevelsModulesAndGroupsThatDoNotExistChangeNothing) {
  const std::int32_t invalid = com::vbObjectError + 1002;
  EXPECT_EQ(change(0, 9), invalid);
  EXPECT_EQ(change(0, -5), invalid);
  EXPECT_EQ(change(0, 3, 999), invalid);
  EXPECT_EQ(change(0, 3, kDrafts, lead + 1000), invalid);
  EXPECT_EQ(servertest::count(cs(), QStringLiteral("TOVUserRights"), QStringLiteral("Folder <> 1")), 0);
}

SORVANI_INSTANTIATE_ENGINES(Rights);

}  // namespace
