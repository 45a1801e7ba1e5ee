// The role server: a role's delete takes its user, qualification and approver links with it in
// one transaction; a role folder goes with its roles unless it has subfolders; the references
// and a user's roles are built here from record numbers; searches take quotes literally.
#include <gtest/gtest.h>

#include "platform/com/error.h"
#include "platform/com/variant.h"
#include "platform/testing/fixtures.h"
#include "server/TOVSRole/application.h"
#include "server/TOVSRole/folder.h"
#include "server/TOVSRole/role.h"
#include "server/TOVSRole/roles.h"
#include "server/common/template/testing/clientobjects.h"
#include "server/common/template/testing/datatest.h"

namespace {

// The roles module's list query, as the installation ships it.
const QString kList = QStringLiteral("View_Roles");

// Each test starts from one folder with two roles, and each role has one user link, one
// qualification link and one approver link. The tests then act on one role or on the folder and
// check both what went and what stayed.
class Roles : public servertest::DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    // Without a database nothing can be inserted, and the record numbers stay 0.
    if (!db().available()) return;
    folder = servertest::insert(cs(), "TOVRoleFolder", {{"Folder", 0}, {"Name", "Quality"}});
    quality = role("QM", "Quality manager");
    // The apostrophe in this name is what the quote test searches for.
    other = role("AU", "Auditor's aide");
    qualification = servertest::insert(cs(), "TOVQualification", {{"Folder", 0}, {"Id", "ISO"}, {"Name", "ISO 9001"}});
    // Both roles share user 1 and the one qualification, so a delete that reached too far would
    // show in the other role's links.
    for (std::int32_t r : {quality, other}) {
      servertest::link(cs(), "TOVRoleUser", {{"Role", r}, {"TOVUser", 1}});
      servertest::link(cs(), "TOVQualificationRole", {{"Qualification", qualification}, {"Role", r}});
      servertest::insert(cs(), "TOVDocumentUserRole", {{"Document", 3}, {"Role", r}});
    }
  }
  std::int32_t role(const QString& id, const QString& name) {
    return servertest::insert(cs(), "TOVRole", {{"Folder", folder}, {"Id", id}, {"Name", name}});
  }
  // Adds up the three link tables; counts can't be negative, so 0 means that none of them holds
  // the role.
  int linksOf(std::int32_t r) {
    return servertest::count(cs(), "TOVRoleUser", "Role = ?", {r}) +
           servertest::count(cs(), "TOVQualificationRole", "Role = ?", {r}) +
           servertest::count(cs(), "TOVDocumentUserRole", "Role = ?", {r});
  }
  // The caller owns the object. In a call such as Delete(object(x).get(), ...) the temporary lives
  // until the whole statement ends, so the pointer stays valid during the delete.
  std::unique_ptr<servertest::Object> object(std::int32_t seq, int objectId = 4) {
    auto o = std::make_unique<servertest::Object>(cs(), objectId);
    o->with("SeqNumber", seq).with("LogOperations", true).with("toString", "role");
    return o;
  }
  std::int32_t folder = 0, quality = 0, other = 0, qualification = 0;
};

TEST_P(Roles, DeleteTakesTheRolesLinksWithIt) {
  TOVSRole::Role().Delete(object(quality).get(), cs());
  EXPECT_EQ(servertest::count(cs(), "TOVRole", "SeqNumber = ?", {quality}), 0);
  EXPECT_EQ(linksOf(quality), 0);
  // The other role keeps 1 + 1 + 1 = 3 links.
  EXPECT_EQ(linksOf(other), 3);
  EXPECT_EQ(servertest::logRows(cs(), 2), 1);
}

TEST_P(Roles, FolderGoesWithItsRolesUnlessItHasSubfolders) {
  const std::int32_t sub = servertest::insert(cs(), "TOVRoleFolder", {{"Folder", folder}, {"Name", "Sub"}});
  TOVSRole::Folder folders;
  try {
    folders.Delete(object(folder, 6).get(), cs(), 5);
    // FAIL leaves the test at once, so the checks below never run against a folder that is already
    // gone.
    FAIL() << "a folder with a subfolder was deleted";
  } catch (const com::Error& e) {
    EXPECT_EQ(e.code(), 1007);
  }
  // The refused delete must leave both roles in place.
  EXPECT_EQ(servertest::count(cs(), "TOVRole"), 2);
  // With the subfolder removed directly, the same delete that was refused above has to succeed.
  servertest::scalar(cs(), "DELETE FROM TOVRoleFolder WHERE SeqNumber = ?", {sub});
  // A group's right on this folder, which must go with the folder.
  servertest::insert(cs(), "TOVUserRights",
                     {{"Folder", 1}, {"FolderOrNot", 1}, {"ObjectNo", folder}, {"ModuleNo", 5}, {"RightsType", 1}});
  folders.Delete(object(folder, 6).get(), cs(), 5);
  EXPECT_EQ(servertest::count(cs(), "TOVRole"), 0);
  EXPECT_EQ(linksOf(quality) + linksOf(other), 0);
  EXPECT_EQ(servertest::count(cs(), "TOVUserRights", "ObjectNo = ? AND ModuleNo = 5", {folder}), 0);
  // Only the links to the qualification are deleted, not the qualification itself.
  EXPECT_EQ(servertest::count(cs(), "TOVQualification"), 1);
}

TEST_P(Roles, ReferencesAndUserRelationsAreBuiltFromRecordNumbers) {
  TOVSRole::Role r;
  ado::Recordset quals = r.RoleQualificationReferences(quality, cs());
  ASSERT_EQ(quals.RecordCount(), 1);
  EXPECT_EQ(quals.value("Id").toString(), "ISO");
  ado::Recordset users = r.RoleUserReferences(quality, cs(), "Name DESC", "Id = 'Admin'");
  ASSERT_EQ(users.RecordCount(), 1);
  // The column is still in the rows, but its value is held back.
  EXPECT_TRUE(users.value("PassWord").isNull());
  EXPECT_EQ(users.value("FolderName").toString(), "Employees");
  // The sort is checked against the columns, so a second statement behind a valid name raises an
  // error.
  EXPECT_THROW(r.RoleUserReferences(quality, cs(), "Name; DROP TABLE TOVUser"), com::Error);

  TOVSRole::Application app;
  // User 1 is linked to both roles in SetUp, user 2 to none.
  EXPECT_EQ(app.SearchUserRelations(cs(), "1", {}, false).RecordCount(), 2);
  EXPECT_EQ(app.SearchUserRelations(cs(), "2", {}, false).RecordCount(), 0);
  // The user number arrives as text, and text that is more than a number is refused.
  EXPECT_THROW(app.SearchUserRelations(cs(), "1 OR 1=1", {}, false), com::Error);
}

TEST_P(Roles, SearchesTakeQuotesLiterallyAndViewHasNoFallback) {
  TOVSRole::Roles list;
  ado::Recordset found = list.Search(folder, kList, cs(), {}, "Auditor's");
  ASSERT_EQ(found.RecordCount(), 1);
  EXPECT_EQ(found.value("Id").toString(), "AU");
  // The markers carry what the list query delivers: set for a role with users and qualifications,
  // Null for one without.
  EXPECT_EQ(found.value("RoleUsers").toInt(), other);
  // A set marker holds the role's own record number, not a count of its links.
  EXPECT_EQ(found.value("RoleQualifications").toInt(), other);
  // The lower-case text must still find "Auditor's aide", so this search ignores case.
  EXPECT_EQ(TOVSRole::Application().Search(cs(), "auditor's", {}, false, isServer(), false).RecordCount(), 1);
  // Added after SetUp linked the others, so this role has no links and its markers stay Null.
  const std::int32_t bare = role("CL", "Clerk");
  ado::Recordset all = list.View(folder, kList, cs(), "Id");
  ASSERT_EQ(all.RecordCount(), 3);
  EXPECT_EQ(all.value("SeqNumber").toInt(), other);  // sorted by Id: AU, CL, QM
  all.MoveNext();
  EXPECT_EQ(all.value("SeqNumber").toInt(), bare);
  EXPECT_TRUE(com::isNull(all.value("RoleUsers")));
  EXPECT_TRUE(com::isNull(all.value("RoleQualifications")));
  // An unknown stored query raises an error; no other query is run in its place.
  EXPECT_THROW(list.View(folder, "View_NoSuchList", cs()), com::Error);
}

// TEST_P bodies run only through an instantiation such as this one.
SORVANI_INSTANTIATE_ENGINES(Roles);

}  // namespace
