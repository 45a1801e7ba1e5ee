// Group memberships, both engines: the members as the current view lists them, a user once per
// group, an administrators' group that keeps its last member, and edits that crossed.
#include <gtest/gtest.h>

#include "client/TOVCRight/tests/rightfixture.h"
#include "platform/com/registry.h"

namespace {

using righttest::RightTest;
using TOVCRight::Users;

class Memberships : public RightTest {
 protected:
  std::unique_ptr<Users> membersOf(std::int32_t g) {
    auto u = std::make_unique<Users>(session());
    u->setFolder(g);
    u->View(app.get());
    return u;
  }
};

TEST_P(Memberships, ViewListsTheMembersAsTheCurrentViewListsThem) {
  auto members = membersOf(quality);
  ASSERT_EQ(members->Count(), 1);
  TOVCRight::User* m = members->at(1);
  EXPECT_EQ(m->ToString(), QStringLiteral("Member User"));
  EXPECT_EQ(m->Id(), QStringLiteral("mu"));
  EXPECT_EQ(m->TOVUser(), member);
  EXPECT_EQ(m->ObjectId(), 103);
  EXPECT_FALSE(m->TOVProperties().Item(QStringLiteral("TOVUser"))->BeforeValue().isValid());
  EXPECT_EQ(membersOf(lead)->Count(), 0);

  // A view without a query, or no view at that position: nothing, and the members stay.
  app->setCurrentView(2);
  EXPECT_FALSE(members->View(app.get()));
  EXPECT_EQ(members->Count(), 1);
  // A view whose query does not exist is a failure, not an empty group.
  addView(26, userNumber(), 2, QStringLiteral("Broken"), QStringLiteral("View_NoSuchQuery"));
  auto other = com::createAs<TOVCRight::Application>(QStringLiteral("TOVCRight.Application"), session());
  other->setCurrentView(2);
  EXPECT_THROW(members->View(other.get()), com::Error);
}

TEST_P(Memberships, AddSaveAndDeleteWithTheirRefusals) {
  auto members = membersOf(quality);
  EXPECT_EQ(numberOf([&] { members->add(member); }), com::vbObjectError + 1008);
  const std::int32_t newcomer = addUser(QStringLiteral("nu"), QStringLiteral("New User"));
  auto m = members->add(newcomer);
  EXPECT_EQ(m->SeqNumber(), 0);
  m->Save();
  EXPECT_GT(m->SeqNumber(), 0);
  EXPECT_EQ(m->CreatedBy(), QStringLiteral("tu: Test User"));
  // A duplicate that the loaded list does not show is still refused by the server.
  EXPECT_EQ(numberOf([&] { members->add(newcomer)->Save(); }), com::vbObjectError + 1008);
  members->Clear();
  EXPECT_NO_THROW(members->add(member));

  // The last member of an administrators' group stays; the last of another group goes.
  auto adminMembers = membersOf(admins);
  ASSERT_EQ(adminMembers->Count(), 1);
  EXPECT_EQ(numberOf([&] { adminMembers->at(1)->Delete(); }), com::vbObjectError + 1025);
  EXPECT_EQ(servertest::count(cs(), QStringLiteral("TOVUserGroupUser"), QStringLiteral("Folder = ?"), {admins}), 1);
  const std::int32_t loner = addGroup(QStringLiteral("Loner"));
  addMember(loner, member);
  auto lonely = membersOf(loner);
  lonely->at(1)->Delete();
  EXPECT_EQ(servertest::count(cs(), QStringLiteral("TOVUserGroupUser"), QStringLiteral("Folder = ?"), {loner}), 0);
  TOVCRight::User unsaved(session());
  unsaved.setSeqNumber(0);
  EXPECT_NO_THROW(unsaved.Delete());

  // A membership of a group that does not exist is refused before the server.
  auto stray = members->add(addUser(QStringLiteral("su"), QStringLiteral("Stray")));
  stray->setFolder(lead + 1000);
  EXPECT_EQ(numberOf([&] { stray->Save(); }), com::vbObjectError + 1002);
}

TEST_P(Memberships, EditsThatCrossAreRefused) {
  auto first = membersOf(quality), second = membersOf(quality);
  first->at(1)->Save();
  EXPECT_EQ(numberOf([&] { second->at(1)->Save(); }), com::vbObjectError + 1006);
  exec(cs(), QStringLiteral("DELETE FROM TOVUserGroupUser WHERE Folder = ?"), {quality});
  EXPECT_EQ(numberOf([&] { first->at(1)->Save(); }), com::vbObjectError + 1005);
}

TEST_P(Memberships, GetRecordsetOfNoRowGivesOneBlankRowOfTheSchema) {
  TOVCRight::User none(session());
  none.setSeqNumber(0);
  ado::Recordset rs = none.GetRecordset();
  EXPECT_EQ(rs.RecordCount(), 1);
  EXPECT_TRUE(rs.Fields().contains(QStringLiteral("Name")));
  EXPECT_EQ(membersOf(quality)->at(1)->GetRecordset().value(QStringLiteral("TOVUser")).toInt(), member);
}

SORVANI_INSTANTIATE_ENGINES(Memberships);

}  // namespace
