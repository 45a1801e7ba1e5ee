// The qualification server, where it differs from the role server: its delete leaves approver
// rows alone; its one reference member lists users or roles as asked; a user without
// qualifications gets an empty list.
#include <gtest/gtest.h>

#include "platform/com/error.h"
#include "platform/com/variant.h"
#include "platform/testing/fixtures.h"
#include "server/TOVSQualification/application.h"
#include "server/TOVSQualification/folder.h"
#include "server/TOVSQualification/qualification.h"
#include "server/TOVSQualification/qualifications.h"
#include "server/common/template/testing/clientobjects.h"
#include "server/common/template/testing/datatest.h"

namespace {

// Runs the qualification classes against a test database. SetUp builds one folder with one
// qualification, linked to user 1 and to a new role, and each test reads, lists or deletes from
// there. The record numbers kept in the fixture tie the rows together, and object() builds the
// client object that the deletes are given.
class Qualifications : public servertest::DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    // Without a database nothing is inserted and the three numbers stay 0.
    if (!db().available()) return;
    folder = servertest::insert(cs(), "TOVQualificationFolder", {{"Folder", 0}, {"Name", "Courses"}});
    iso = servertest::insert(cs(), "TOVQualification", {{"Folder", folder}, {"Id", "ISO"}, {"Name", "ISO 9001"}});
    role = servertest::insert(cs(), "TOVRole", {{"Folder", 0}, {"Id", "QM"}, {"Name", "Quality manager"}});
    servertest::link(cs(), "TOVQualificationUser", {{"Qualification", iso}, {"TOVUser", 1}});
    servertest::link(cs(), "TOVQualificationRole", {{"Qualification", iso}, {"Role", role}});
    // An approver row that names the role but no qualification; the delete test expects it to
    // survive.
    servertest::insert(cs(), "TOVDocumentUserRole", {{"Document", 3}, {"Role", role}});
  }
  std::unique_ptr<servertest::Object> object(std::int32_t seq, int objectId) {
    // Carries what the delete tests supply for an object: its number, the wish to have the
    // operation logged, and a text for it.
    auto o = std::make_unique<servertest::Object>(cs(), objectId);
    o->with("SeqNumber", seq).with("LogOperations", true).with("toString", "qualification");
    return o;
  }
  std::int32_t folder = 0, iso = 0, role = 0;
};

TEST_P(Qualifications, ReferencesListUsersOrRoles) {
  using TOVSQualification::References;
  TOVSQualification::Qualification q;
  ado::Recordset users = q.QualificationReferences(iso, References::Users, cs());
  ASSERT_EQ(users.RecordCount(), 1);
  EXPECT_EQ(users.value("Id").toString(), "Admin");
  // The password column is present in the user rows, but its value must not come out.
  EXPECT_TRUE(users.value("PassWord").isNull());
  ado::Recordset roles = q.QualificationReferences(iso, References::Roles, cs());
  ASSERT_EQ(roles.RecordCount(), 1);
  EXPECT_EQ(roles.value("Id").toString(), "QM");
  TOVSQualification::Application app;
  EXPECT_EQ(app.SearchUserRelations(cs(), "1", {}, false).RecordCount(), 1);
  // User 2 has no link row, so the result is an empty recordset and not an error.
  EXPECT_EQ(app.SearchUserRelations(cs(), "2", {}, false).RecordCount(), 0);
}

TEST_P(Qualifications, DeletesLeaveApproverRowsAlone) {
  // A second qualification in the same folder, left in place by the first delete so that the
  // folder's delete has something to cascade to.
  const std::int32_t second =
      servertest::insert(cs(), "TOVQualification", {{"Folder", folder}, {"Id", "GMP"}, {"Name", "GMP"}});
  TOVSQualification::Qualification().Delete(object(iso, 10).get(), cs());
  // Counts cannot be negative, so a sum of 0 proves that both link tables are empty.
  EXPECT_EQ(servertest::count(cs(), "TOVQualificationUser") + servertest::count(cs(), "TOVQualificationRole"), 0);
  EXPECT_EQ(servertest::count(cs(), "TOVDocumentUserRole", "Role = ?", {role}), 1);
  // A right on the folder itself: ObjectNo is the folder's number and ModuleNo 11 equals
  // ModuleNumber. The folder's delete must take it along.
  servertest::insert(cs(), "TOVUserRights",
                     {{"Folder", 1}, {"FolderOrNot", 1}, {"ObjectNo", folder}, {"ModuleNo", 11}, {"RightsType", 1}});
  TOVSQualification::Folder().Delete(object(folder, 12).get(), cs(), 11);
  EXPECT_EQ(servertest::count(cs(), "TOVQualification", "SeqNumber = ?", {second}), 0);
  EXPECT_EQ(servertest::count(cs(), "TOVUserRights", "ObjectNo = ? AND ModuleNo = 11", {folder}), 0);
  // Two deletes ran, both with LogOperations set, and two log rows are expected.
  EXPECT_EQ(servertest::logRows(cs(), 2), 2);
}

TEST_P(Qualifications, TheShippedListCarriesTheMarkersOfUsersAndRoles) {
  // This one gets no links, so that its markers can be compared with those of the linked
  // qualification.
  const std::int32_t bare = servertest::insert(cs(), "TOVQualification", {{"Folder", folder}, {"Id", "GMP"}, {"Name", "GMP"}});
  TOVSQualification::Qualifications list;
  ado::Recordset rs = list.View(folder, "View_Qualifications", cs(), "Id");
  ASSERT_EQ(rs.RecordCount(), 2);
  EXPECT_EQ(rs.value("SeqNumber").toInt(), bare);  // sorted by Id: GMP, ISO
  EXPECT_TRUE(com::isNull(rs.value("QualUsers")));
  EXPECT_TRUE(com::isNull(rs.value("QualRoles")));
  rs.MoveNext();
  EXPECT_EQ(rs.value("FolderName").toString(), "Courses");
  // A set marker holds the qualification's number, not the number of the linked user or role.
  EXPECT_EQ(rs.value("QualUsers").toInt(), iso);
  EXPECT_EQ(rs.value("QualRoles").toInt(), iso);
  // The lower-case text must find "ISO", so the search ignores case; GMP in the same folder stays
  // out.
  ado::Recordset found = list.Search(folder, "View_Qualifications", cs(), {}, "iso");
  ASSERT_EQ(found.RecordCount(), 1);
  EXPECT_EQ(found.value("SeqNumber").toInt(), iso);
}

// Value-parameterized tests run only once instantiated; this supplies their parameters.
SORVANI_INSTANTIATE_ENGINES(Qualifications);

}  // namespace
