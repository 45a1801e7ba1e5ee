// User groups, both engines: saves that never write the protected flags, the deletes and their
// refusals, the group tree, the level a group holds, and the employees that can become members.
#include <gtest/gtest.h>

#include "client/TOVCRight/tests/rightfixture.h"
#include "platform/com/dispatch.h"
#include "platform/com/registry.h"

namespace {

using righttest::RightTest;

// Runs each case on the group tree that the fixture inserts. A case acts through the client
// objects, late-bound in one of them, and then reads the tables directly, so that what was stored
// is checked apart from what the objects say. Refusals are compared as error numbers through
// numberOf, where 0 stands for no error. The cases change the fixture's rows freely, and the order
// of steps inside a case matters.
class Groups : public RightTest {};

TEST_P(Groups, SaveStoresNameAndDescriptionButNeverTheProtectedFlags) {
  TOVCRight::Folders top(session());
  QString name = QStringLiteral("Buyers");
  auto g = top.add(name);
  // Set on the object only; the stored flag read below must still be 0.
  g->setAdmin(true);
  g->setDescription(QStringLiteral("Purchasing"));
  g->Save();
  ASSERT_GT(g->SeqNumber(), 0);
  EXPECT_EQ(g->ModifiedBy(), QStringLiteral("tu: Test User"));
  EXPECT_EQ(servertest::scalar(cs(), QStringLiteral("SELECT Admin FROM TOVUserGroupFolder WHERE SeqNumber = ?"),
                               {g->SeqNumber()}).toInt(),
            0);
  // The other direction: the fixture stored this group with Admin on, and clearing it on the
  // object must not clear the row. The check is for non-zero, not for 1, so it does not depend on
  // how an engine represents true.
  auto a = group(admins);
  a->setName(QStringLiteral("Admins renamed"));
  a->setAdmin(false);
  a->Save();
  EXPECT_NE(servertest::scalar(cs(), QStringLiteral("SELECT Admin FROM TOVUserGroupFolder WHERE SeqNumber = ?"), {admins}).toInt(), 0);

  // An empty name, or a parent that is no group, is refused and nothing is written.
  const std::int32_t before = servertest::count(cs(), QStringLiteral("TOVUserGroupFolder"));
  // add takes the name by reference and can rewrite it, as the tree case shows with Audit(3), so a
  // variable is passed here.
  QString empty;
  EXPECT_EQ(numberOf([&] { top.add(empty)->Save(); }), com::vbObjectError + 1002);
  auto orphan = top.add(name);
  orphan->setParentFolder(docChild + 1000);
  EXPECT_EQ(numberOf([&] { orphan->Save(); }), com::vbObjectError + 1002);
  EXPECT_EQ(servertest::count(cs(), QStringLiteral("TOVUserGroupFolder")), before);

  // Two editors of one group: the second is told the group changed.
  auto first = group(quality), second = group(quality);
  // Both objects were read with the fixture's 2020 stamp. This save puts a new one in the row, so
  // the stamp that second holds no longer matches.
  first->Save();
  EXPECT_EQ(numberOf([&] { second->Save(); }), com::vbObjectError + 1006);
}

// Rows of an older release carry no stamps: a Null Modified is no difference, and the save
// stamps the row.
TEST_P(Groups, AGroupAndAMembershipWithoutStampsAreSaved) {
  exec(cs(), QStringLiteral("UPDATE TOVUserGroupFolder SET Modified = NULL, Created = NULL WHERE SeqNumber = ?"), {quality});
  exec(cs(), QStringLiteral("UPDATE TOVUserGroupUser SET Modified = NULL, Created = NULL WHERE Folder = ?"), {quality});
  auto g = group(quality);
  g->setDescription(QStringLiteral("Older row"));
  EXPECT_EQ(numberOf([&] { g->Save(); }), 0);
  TOVCRight::Users members(session());
  members.setFolder(quality);
  members.View(app.get());
  // Stops the case here when the list is empty, because at(1) below needs a first member;
  // positions count from 1.
  ASSERT_EQ(members.Count(), 1);
  EXPECT_EQ(numberOf([&] { members.at(1)->Save(); }), 0);
  EXPECT_EQ(servertest::count(cs(), QStringLiteral("TOVUserGroupFolder"), QStringLiteral("Modified IS NULL AND SeqNumber = ?"), {quality}), 0);
  EXPECT_EQ(servertest::count(cs(), QStringLiteral("TOVUserGroupUser"), QStringLiteral("Modified IS NULL AND Folder = ?"), {quality}), 0);
}

TEST_P(Groups, DeleteRefusalsAndWhatAnOrdinaryDeleteTakesAlong) {
  // With a subgroup, admins meets two grounds for refusal. The expected 1024 shows that the
  // administrators' check comes before the subgroup check, which would give 1007.
  addGroup(QStringLiteral("Sub of admins"), admins);
  exec(cs(), QStringLiteral("INSERT INTO TOVWorkflowStepUserGroup (WorkflowStep, UserGroup) VALUES (?, ?)"), {1, lead});
  addMember(lead, member);
  addRight(lead, kDrafts, 0, 3);
  addRight(quality, 26, lead, 2);  // a right held on the group as a folder of the rights module
  TOVCRight::Folders top(session());
  QString name = QStringLiteral("New");
  auto unsaved = top.add(name);
  // The cases run in this order on the same rows: audit is refused because lead still lies below
  // it, so lead has to be deleted after that case.
  const struct {
    const char* what;
    TOVCRight::Folder* g;
    std::int32_t number;
  } cases[] = {
      {"never stored", unsaved.get(), 0},
      {"administrators, with a subgroup", group(admins).release(), com::vbObjectError + 1024},
      {"registration testers", group(testers).release(), com::vbObjectError + 1059},
      {"with subgroups", group(audit).release(), 1007},
      {"ordinary", group(lead).release(), 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(numberOf([&] { c.g->Delete(); }), c.number) << c.what;
    // release() left these groups without an owner, so the loop frees them. The unsaved one still
    // belongs to its unique_ptr and would be freed twice.
    if (c.g != unsaved.get()) delete c.g;
  }
  for (std::int32_t kept : {admins, testers, audit})
    EXPECT_EQ(servertest::count(cs(), QStringLiteral("TOVUserGroupFolder"), QStringLiteral("SeqNumber = ?"), {kept}), 1);
  EXPECT_EQ(servertest::count(cs(), QStringLiteral("TOVUserGroupFolder"), QStringLiteral("SeqNumber = ?"), {lead}), 0);
  EXPECT_EQ(servertest::count(cs(), QStringLiteral("TOVUserGroupUser"), QStringLiteral("Folder = ?"), {lead}), 0);
  // Covers both kinds of right: the one lead holds itself (Folder) and the one quality holds on
  // lead (ObjectNo).
  EXPECT_EQ(servertest::count(cs(), QStringLiteral("TOVUserRights"), QStringLiteral("Folder = ? OR ObjectNo = ?"), {lead, lead}), 0);
  EXPECT_EQ(servertest::count(cs(), QStringLiteral("TOVWorkflowStepUserGroup"), QStringLiteral("UserGroup = ?"), {lead}), 0);
  // The same user is a member of quality too; deleting lead must leave that membership alone.
  EXPECT_EQ(servertest::count(cs(), QStringLiteral("TOVUserGroupUser"), QStringLiteral("Folder = ?"), {quality}), 1);
}

TEST_P(Groups, TheTreeItsNamesAndItsIcons) {
  TOVCRight::Folders below(session());
  below.setFolder(quality);
  below.view();
  ASSERT_EQ(below.Count(), 1);
  auto* a = below.find(audit);
  EXPECT_EQ(a->ToString(), QStringLiteral("Audit"));
  EXPECT_EQ(a->ObjectId(), 32);
  EXPECT_EQ(a->Image(), 1);
  // The registration testers' group has an icon of its own, 100 against the 1 of an ordinary
  // group.
  EXPECT_EQ(group(testers)->Image(), 100);
  // The lists reached from a group carry that group's number, here audit, and not quality, the
  // folder it was found in.
  EXPECT_EQ(static_cast<client::CollectionBase*>(a->folders())->Folder(), audit);
  EXPECT_EQ(a->objects()->Folder(), audit);
  EXPECT_EQ(a->rights().Folder(), audit);
  EXPECT_EQ(below.findFolder(-1), nullptr);

  // Inserted after below was read, so the loaded list does not show it. Audit and Audit(2) are
  // both taken, and add must come to Audit(3) and write that back into name.
  addGroup(QStringLiteral("Audit(2)"), quality);
  QString name = QStringLiteral("Audit");
  EXPECT_EQ(below.add(name)->Name(), QStringLiteral("Audit(3)"));
  EXPECT_EQ(name, QStringLiteral("Audit(3)"));

  // Two reads of the relation list give two lists.
  std::unique_ptr<QObject> r1(a->relationshipsObject()), r2(a->relationshipsObject());
  // Each unique_ptr frees its own list; one shared list would be freed twice.
  EXPECT_NE(r1.get(), r2.get());
}

// The road of the form designer and the document component to the members of a group, by name.
TEST_P(Groups, LateBoundCallersReachTheMembersOfAGroup) {
  auto folders = com::create(QStringLiteral("TOVCRight.Folders"), session());
  // The member is called in lower case here and as FindFolder at the end: late-bound names are
  // found whatever their case.
  QObject* g = com::toObject(com::call(folders.get(), u"findfolder", {quality}));
  ASSERT_TRUE(g);
  EXPECT_EQ(com::get(g, u"tostring").toString(), QStringLiteral("Quality"));
  auto* members = qobject_cast<TOVCRight::Users*>(com::toObject(com::get(g, u"Objects")));
  ASSERT_TRUE(members);
  members->View(app.get());
  ASSERT_EQ(members->Count(), 1);
  EXPECT_EQ(com::get(members->at(1), u"TOVUser").toInt(), member);
  EXPECT_EQ(com::toObject(com::call(folders.get(), u"FindFolder", {-1})), nullptr);
}

TEST_P(Groups, FindGivesTheStoredLevelOrMinusOne) {
  // Level 0 is stored on purpose: a right of level 0 must come back as 0 and stay distinct from
  // -1, which means no row.
  addRight(quality, kDrafts, 0, 0);
  auto g = group(quality);
  std::int32_t parentRights = 4;
  EXPECT_EQ(g->Find(kDrafts, 0, parentRights), 0);
  // A level that is found leaves the third argument at 4; the miss on docTop below sets it to -1.
  EXPECT_EQ(parentRights, 4);
  EXPECT_EQ(g->Find(kDrafts, docTop, parentRights), -1);
  EXPECT_EQ(parentRights, -1);
  EXPECT_EQ(g->Find(5, 0), -1);
}

TEST_P(Groups, EmployeesOrOneBlankRow) {
  ado::Recordset rs = group(quality)->GetUserRecordset();
  EXPECT_EQ(rs.RecordCount(), servertest::count(cs(), QStringLiteral("TOVUser"), QStringLiteral("EmployeeOrNot <> 0")));
  // With no employee left, the recordset must still have one row with its columns, not zero rows.
  exec(cs(), QStringLiteral("UPDATE TOVUser SET EmployeeOrNot = 0"));
  rs = group(quality)->GetUserRecordset();
  EXPECT_EQ(rs.RecordCount(), 1);
  for (const char* column : {"SeqNumber", "Id", "Name"}) EXPECT_TRUE(rs.Fields().contains(QString::fromLatin1(column))) << column;
}

// TEST_P cases run only for the parameters instantiated here.
SORVANI_INSTANTIATE_ENGINES(Groups);

}  // namespace
