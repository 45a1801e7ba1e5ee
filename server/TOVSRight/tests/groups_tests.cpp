// User groups and memberships: an administrators' group keeps a member (1025, judged on the
// stored row), a user is never twice in a group (1008), the administrators' and testers' groups
// are never deleted (1024, 1059), a group with subgroups neither (1007), and a deleted group
// takes its memberships, rights and workflow links with it; only an administrator changes any
// of them (70).
#include <gtest/gtest.h>

#include "platform/com/error.h"
#include "platform/testing/fixtures.h"
#include "server/TOVSRight/application.h"
#include "server/TOVSRight/folder.h"
#include "server/TOVSRight/user.h"
#include "server/common/template/testing/clientobjects.h"
#include "server/common/template/testing/datatest.h"

namespace {

class Groups : public servertest::DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    if (!db().available()) return;
    staff = servertest::insert(cs(), "TOVUserGroupFolder", {{"Folder", 0}, {"Name", "Staff"}});
    ann = servertest::insert(cs(), "TOVUser", {{"Folder", 1}, {"Id", "ann"}, {"Name", "Ann"}, {"EmployeeOrNot", 1}});
  }
  std::int32_t member(std::int32_t group, std::int32_t user) {
    return servertest::insert(cs(), "TOVUserGroupUser", {{"Folder", group}, {"TOVUser", user}});
  }
  static int code(const std::function<void()>& f) { return servertest::codeOf(f); }
  std::unique_ptr<servertest::Object> membership(std::int32_t seq) {
    auto o = std::make_unique<servertest::Object>(cs(), 103);
    o->with("LogOperations", true).with("toString", "member").with("CurrentUser", acting);
    if (seq) {
      o->load(servertest::rowOf(cs(), "SELECT * FROM TOVUserGroupUser WHERE SeqNumber = ?", {seq}));
    } else {
      o->columns({"SeqNumber", "Folder", "TOVUser", "Created", "CreatedBy", "Modified", "ModifiedBy"});
    }
    o->bag().add("Id", "shown only");
    o->bag().add("Name", "shown only");
    return o;
  }
  std::unique_ptr<servertest::Object> group(std::int32_t seq) {
    auto o = std::make_unique<servertest::Object>(cs(), 32);
    o->with("SeqNumber", seq).with("LogOperations", true).with("toString", "group").with("CurrentUser", acting);
    return o;
  }

  std::int32_t staff = 0, ann = 0;
  std::int32_t acting = 1;  // the acting user: the shipped administrator unless a test says otherwise
  TOVSRight::User users;
  TOVSRight::Folder folders;
};

TEST_P(Groups, AnAdministratorsGroupKeepsItsLastMember) {
  const std::int32_t adminRow = 1;  // the shipped membership of user 1 in group 1
  // The caller's group number does not decide: the stored row's group does.
  EXPECT_EQ(code([&] { users.Delete(membership(adminRow).get(), staff, cs()); }), 1025);
  EXPECT_EQ(servertest::count(cs(), "TOVUserGroupUser", "Folder = 1"), 1);
  const std::int32_t second = member(1, ann);
  EXPECT_EQ(code([&] { users.Delete(membership(second).get(), 1, cs()); }), 0);
  EXPECT_EQ(servertest::logRows(cs(), 2), 1);
  // The last member of another group may go.
  const std::int32_t only = member(staff, ann);
  EXPECT_EQ(code([&] { users.Delete(membership(only).get(), staff, cs()); }), 0);
  // Nor can the last administrator be moved out by a save.
  auto moved = membership(adminRow);
  moved->bag().set("Folder", staff);
  EXPECT_EQ(code([&] { users.Save(moved.get(), 1, "Admin", "Admin"); }), 1025);
  EXPECT_EQ(servertest::count(cs(), "TOVUserGroupUser", "Folder = 1"), 1);
}

TEST_P(Groups, MembershipSaveStoresNeitherIdNorNameAndNeverAUserTwice) {
  auto o = membership(0);
  o->bag().set("Folder", staff);
  o->bag().set("TOVUser", ann);
  EXPECT_EQ(code([&] { users.Save(o.get(), 1, "Admin", "Admin"); }), 0);
  EXPECT_GT(o->member("SeqNumber").toInt(), 0);
  auto again = membership(0);
  again->bag().set("Folder", staff);
  again->bag().set("TOVUser", ann);
  EXPECT_EQ(code([&] { users.Save(again.get(), 1, "Admin", "Admin"); }), 1008);
  EXPECT_EQ(servertest::count(cs(), "TOVUserGroupUser", "Folder = ?", {staff}), 1);
}

TEST_P(Groups, ProtectedGroupsAndGroupsWithSubgroupsAreNotDeleted) {
  EXPECT_EQ(code([&] { folders.Delete(group(1).get(), cs(), 26); }), 1024);
  EXPECT_EQ(code([&] { folders.Delete(group(2).get(), cs(), 26); }), 1059);
  const std::int32_t sub = servertest::insert(cs(), "TOVUserGroupFolder", {{"Folder", staff}, {"Name", "Sub"}});
  EXPECT_EQ(code([&] { folders.Delete(group(staff).get(), cs(), 26); }), 1007);
  EXPECT_EQ(servertest::count(cs(), "TOVUserGroupFolder"), 4);

  member(sub, ann);
  servertest::insert(cs(), "TOVUserRights",
                     {{"Folder", sub}, {"FolderOrNot", 1}, {"ObjectNo", 0}, {"ModuleNo", 5}, {"RightsType", 2}});
  servertest::insert(cs(), "TOVUserRights",
                     {{"Folder", 1}, {"FolderOrNot", 1}, {"ObjectNo", sub}, {"ModuleNo", 26}, {"RightsType", 2}});
  servertest::link(cs(), "TOVWorkflowStepUserGroup", {{"WorkflowStep", 4}, {"UserGroup", sub}});
  EXPECT_EQ(code([&] { folders.Delete(group(sub).get(), cs(), 26); }), 0);
  EXPECT_EQ(servertest::count(cs(), "TOVUserGroupFolder", "SeqNumber = ?", {sub}), 0);
  EXPECT_EQ(servertest::count(cs(), "TOVUserGroupUser", "Folder = ?", {sub}), 0);
  EXPECT_EQ(servertest::count(cs(), "TOVUserRights", "Folder = ? OR (ObjectNo = ? AND ModuleNo = 26)", {sub, sub}), 0);
  EXPECT_EQ(servertest::count(cs(), "TOVWorkflowStepUserGroup"), 0);
  EXPECT_EQ(servertest::count(cs(), "TOVUser", "SeqNumber = ?", {ann}), 1);
  EXPECT_EQ(servertest::logRows(cs(), 2), 1);
}

TEST_P(Groups, GroupSaveNeverWritesTheFlags) {
  servertest::Object o(cs(), 32);
  o.load(servertest::rowOf(cs(), "SELECT * FROM TOVUserGroupFolder WHERE SeqNumber = 1"));
  o.with("Name", "Renamed").with("Folder", 0).with("Description", "d");
  o.bag().set("Admin", 0);  // even a bag that says otherwise
  o.with("CurrentUser", 1);
  folders.Save(&o, 1, "Admin", "Admin");
  EXPECT_EQ(servertest::scalar(cs(), "SELECT Name FROM TOVUserGroupFolder WHERE SeqNumber = 1").toString(), "Renamed");
  EXPECT_NE(servertest::scalar(cs(), "SELECT Admin FROM TOVUserGroupFolder WHERE SeqNumber = 1").toInt(), 0);
}

// Whoever calls the server, a user who is no administrator changes no group, no membership
// (not even his own way into the administrators' group) and nothing is stored or logged; nor
// does a call that names no user.
TEST_P(Groups, OnlyAnAdministratorChangesGroupsAndMembers) {
  const std::int32_t mine = member(staff, ann);
  const std::int32_t sub = servertest::insert(cs(), "TOVUserGroupFolder", {{"Folder", staff}, {"Name", "Sub"}});
  const int logged = servertest::count(cs(), "TOVLog");
  for (const std::int32_t user : {ann, 0}) {
    acting = user;
    auto joining = membership(0);
    joining->bag().set("Folder", 1);
    joining->bag().set("TOVUser", ann);
    auto renamed = group(staff);
    renamed->with("Name", "Renamed").with("Folder", 0);
    const struct {
      const char* what;
      std::function<void()> change;
    } cases[] = {
        {"group save", [&] { folders.Save(renamed.get(), user, "ann", "Ann"); }},
        {"group delete", [&] { folders.Delete(group(sub).get(), cs(), 26); }},
        {"membership save", [&] { users.Save(joining.get(), user, "ann", "Ann"); }},
        {"membership delete", [&] { users.Delete(membership(mine).get(), staff, cs()); }},
    };
    for (const auto& c : cases) EXPECT_EQ(code(c.change), 70) << c.what << " by user " << user;
  }
  EXPECT_EQ(servertest::count(cs(), "TOVUserGroupUser", "Folder = 1 AND TOVUser = ?", {ann}), 0);
  EXPECT_EQ(servertest::count(cs(), "TOVUserGroupUser", "SeqNumber = ?", {mine}), 1);
  EXPECT_EQ(servertest::count(cs(), "TOVUserGroupFolder", "SeqNumber = ?", {sub}), 1);
  EXPECT_EQ(servertest::scalar(cs(), "SELECT Name FROM TOVUserGroupFolder WHERE SeqNumber = ?", {staff}).toString(), "Staff");
  EXPECT_EQ(servertest::count(cs(), "TOVLog"), logged);
}

TEST_P(Groups, GroupsOfAUserAndTheUsersThatCanBeMembers) {
  member(staff, ann);
  servertest::insert(cs(), "TOVUser", {{"Folder", 1}, {"Id", "zed"}, {"Name", "Zed"}, {"EmployeeOrNot", 0}});
  TOVSRight::Application app;
  EXPECT_EQ(app.Search(cs(), QString::number(ann), {}, false, false, true, 7).RecordCount(), 1);
  EXPECT_EQ(app.Search(cs(), "99", {}, false, false, true, 7).RecordCount(), 0);
  EXPECT_EQ(code([&] { app.Search(cs(), "1 OR 1=1", {}, false, false, true, 7); }), 13);
  EXPECT_EQ(app.GetAllGroups(cs()).RecordCount(), 3);
  ado::Recordset candidates = folders.GetUserRecordset(cs());
  EXPECT_EQ(candidates.RecordCount(), 2);  // Admin and ann, not the former employee
}

SORVANI_INSTANTIATE_ENGINES(Groups);

}  // namespace
