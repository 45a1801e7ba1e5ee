// Retiring a user instead of deleting the row: exactly the links that name the user go, in one
// transaction, table by table; the settings and views go too (never user 1's); and a retire
// that would empty the administrators' group or leave nobody who can log on is refused.
#include <gtest/gtest.h>

#include "platform/com/error.h"
#include "server/TOVSUser/folder.h"
#include "server/TOVSUser/tests/userworld.h"
#include "server/TOVSUser/user.h"

namespace {

class Retire : public usertest::UserWorld {
 protected:
  // ann and, to show what must stay, dan: each with one row in every table a retire touches.
  void links(std::int32_t who, std::int32_t other) {
    member(staff, who);
    servertest::link(cs(), "TOVQualificationUser", {{"Qualification", 7}, {"TOVUser", who}});
    servertest::link(cs(), "TOVRoleUser", {{"Role", 3}, {"TOVUser", who}, {"Substitute", 0}});
    servertest::link(cs(), "TOVRoleUser", {{"Role", 4}, {"TOVUser", other}, {"Substitute", who}});
    servertest::link(cs(), "TOVDocumentUser", {{"Document", 9}, {"TOVUser", who}});
    servertest::link(cs(), "TOVUserDocument", {{"Document", 9}, {"TOVUser", who}});
    servertest::insert(cs(), "TOVDocumentUserRole", {{"Document", 9}, {"TOVUser", who}});
    servertest::insert(cs(), "TOVHandbookCopy",
                       {{"Folder", 1}, {"Name", "copy"}, {"TOVUser", who}, {"UserSubstitute", who}});
    for (const char* table : {"TOVUserSetting", "TOVView", "TOVViewField"})
      servertest::insert(appCs, table, {{"TOVUser", who}});
  }
  int rows(const char* table, const char* where, std::int32_t who, const QString& base = {}) {
    return servertest::count(base.isEmpty() ? cs() : base, table, where, {who});
  }
  // Every link of `who`, in the order of the tables of a retire.
  std::vector<int> linksOf(std::int32_t who) {
    return {rows("TOVUserGroupUser", "TOVUser = ?", who),
            rows("TOVQualificationUser", "TOVUser = ?", who),
            rows("TOVRoleUser", "TOVUser = ?", who),
            rows("TOVRoleUser", "Substitute = ?", who),
            rows("TOVDocumentUser", "TOVUser = ?", who),
            rows("TOVUserDocument", "TOVUser = ?", who),
            rows("TOVHandbookCopy", "UserSubstitute = ?", who),
            rows("TOVUserSetting", "TOVUser = ?", who, appCs),
            rows("TOVView", "TOVUser = ?", who, appCs),
            rows("TOVViewField", "TOVUser = ?", who, appCs)};
  }
  std::unique_ptr<servertest::Object> userObject(std::int32_t n) {
    auto o = std::make_unique<servertest::Object>(cs(), 1);
    o->with("SeqNumber", n).with("LogOperations", true).with("toString", "retired");
    return o;
  }
  TOVSUser::User server;
};

TEST_P(Retire, RemovesExactlyTheListedLinksTableByTable) {
  const std::int32_t ann = user("ann", "a");
  const std::int32_t dan = user("dan", "d");
  links(ann, dan);
  links(dan, ann);
  const std::vector<int> dansBefore = linksOf(dan);

  server.Delete(userObject(ann).get(), cs(), appCs);

  EXPECT_EQ(servertest::scalar(cs(), "SELECT EmployeeOrNot FROM TOVUser WHERE SeqNumber = ?", {ann}).toInt(), 0);
  EXPECT_EQ(linksOf(ann), std::vector<int>(10, 0));
  // What stays: the row, its approver rows, the copies it holds, and every row of dan's but one:
  // dan was the substitute in ann's own role row, which goes with ann.
  EXPECT_EQ(rows("TOVUser", "SeqNumber = ?", ann), 1);
  EXPECT_EQ(rows("TOVDocumentUserRole", "TOVUser = ?", ann), 1);
  EXPECT_EQ(rows("TOVHandbookCopy", "TOVUser = ?", ann), 1);
  std::vector<int> expected = dansBefore;
  expected[3] -= 1;
  EXPECT_EQ(linksOf(dan), expected);
  EXPECT_EQ(servertest::count(cs(), "TOVRoleUser", "TOVUser = ? AND Role = 4 AND Substitute = 0", {dan}), 1);
  EXPECT_EQ(servertest::logRows(cs(), 2), 1);

  // User 1's settings and views are the templates: its retire keeps them.
  for (const char* table : {"TOVUserSetting", "TOVView", "TOVViewField"})
    servertest::insert(appCs, table, {{"TOVUser", 1}});
  const int before = rows("TOVView", "TOVUser = ?", 1, appCs);
  member(1, dan);
  server.Delete(userObject(1).get(), cs(), appCs);
  EXPECT_EQ(servertest::scalar(cs(), "SELECT EmployeeOrNot FROM TOVUser WHERE SeqNumber = 1").toInt(), 0);
  EXPECT_EQ(rows("TOVView", "TOVUser = ?", 1, appCs), before);
}

TEST_P(Retire, RefusesToEmptyTheAdministratorsOrToLeaveNobodyWhoCanLogOn) {
  const std::int32_t ann = user("ann", "a");
  member(staff, ann);
  // User 1 is the only member of the administrators' group.
  try {
    server.Delete(userObject(1).get(), cs(), appCs);
    FAIL() << "the last administrator was retired";
  } catch (const com::Error& e) {
    EXPECT_EQ(e.code(), 1025);
  }
  EXPECT_EQ(rows("TOVUserGroupUser", "TOVUser = ?", 1), 1);
  EXPECT_NE(servertest::scalar(cs(), "SELECT EmployeeOrNot FROM TOVUser WHERE SeqNumber = 1").toInt(), 0);

  // With ann an administrator too, user 1 may go; then ann is the last who can log on.
  member(1, ann);
  server.Delete(userObject(1).get(), cs(), appCs);
  try {
    server.Delete(userObject(ann).get(), cs(), appCs);
    FAIL() << "the last user who can log on was retired";
  } catch (const com::Error& e) {
    EXPECT_TRUE(e.code() == 1034 || e.code() == 1025) << e.code();
  }
  EXPECT_EQ(rows("TOVUserGroupUser", "TOVUser = ?", ann), 2);
  EXPECT_EQ(servertest::logRows(cs(), 2), 1);
}

TEST_P(Retire, FolderDeleteRetiresItsUsersWithTheirApproverRows) {
  const std::int32_t folder = servertest::insert(cs(), "TOVUserFolder", {{"Folder", 0}, {"Name", "Leavers"}});
  const std::int32_t ann = user("ann", "a");
  const std::int32_t dan = user("dan", "d");
  member(1, dan);
  links(ann, dan);
  servertest::scalar(cs(), "UPDATE TOVUser SET Folder = ? WHERE SeqNumber = ?", {folder, ann});
  servertest::insert(cs(), "TOVUserRights",
                     {{"Folder", 1}, {"FolderOrNot", 1}, {"ObjectNo", folder}, {"ModuleNo", 2}, {"RightsType", 1}});

  servertest::Object o(cs(), 3);
  o.with("SeqNumber", folder).with("LogOperations", true).with("toString", "Leavers");
  TOVSUser::Folder folders;
  folders.Delete(&o, cs(), 2);

  EXPECT_EQ(rows("TOVUserFolder", "SeqNumber = ?", folder), 0);
  EXPECT_EQ(rows("TOVUserRights", "ObjectNo = ? AND ModuleNo = 2", folder), 0);
  EXPECT_EQ(servertest::scalar(cs(), "SELECT EmployeeOrNot FROM TOVUser WHERE SeqNumber = ?", {ann}).toInt(), 0);
  EXPECT_EQ(rows("TOVDocumentUserRole", "TOVUser = ?", ann), 0);
  EXPECT_EQ(rows("TOVUserGroupUser", "TOVUser = ?", ann), 0);
  EXPECT_EQ(rows("TOVHandbookCopy", "TOVUser = ?", ann), 1);        // the copy ann holds stays recorded
  EXPECT_EQ(rows("TOVUserSetting", "TOVUser = ?", ann, appCs), 1);  // settings stay with a folder delete

  // The folder of the only administrators: refused, nothing changed.
  const std::int32_t admins = servertest::insert(cs(), "TOVUserFolder", {{"Folder", 0}, {"Name", "Admins"}});
  servertest::scalar(cs(), "UPDATE TOVUser SET Folder = ? WHERE SeqNumber IN (1, ?)", {admins, dan});
  o.with("SeqNumber", admins);
  EXPECT_THROW(folders.Delete(&o, cs(), 2), com::Error);
  EXPECT_EQ(rows("TOVUserFolder", "SeqNumber = ?", admins), 1);
  EXPECT_EQ(rows("TOVUserGroupUser", "TOVUser = ?", dan), 1);
}

SORVANI_INSTANTIATE_ENGINES(Retire);

}  // namespace
