// The rights component's entry object, both engines: the schemas it reads and re-reads, every
// group and the groups of one user, and who may change groups, memberships and rights at all.
#include <gtest/gtest.h>

#include "client/TOVCRight/tests/rightfixture.h"
#include "platform/com/dispatch.h"
#include "platform/com/registry.h"

namespace {

using righttest::RightTest;
using TOVCRight::Folder;
using TOVCRight::Right;

class Entry : public RightTest {};

TEST_P(Entry, ViewsReadTheGroupAndMembershipSchemasAndANewEntryObjectReadsThemAgain) {
  auto g = group(admins);
  ASSERT_TRUE(g);
  EXPECT_TRUE(g->TOVProperties().PropertyExists(QStringLiteral("RegistrationTesters")));
  TOVCRight::User m(session());
  for (const char* name : {"SeqNumber", "Folder", "TOVUser", "Id", "Name", "Modified"})
    EXPECT_TRUE(m.TOVProperties().PropertyExists(QString::fromLatin1(name))) << name;
  EXPECT_EQ(app->ProgramFolder(), 26);
  EXPECT_EQ(app->CurrentView(), 1);

  // A second read of Views on the same object reads nothing again; a new object does.
  g->rights().View();
  auto& lists = client::schemas(session(), QStringLiteral("TOVCRight"));
  lists.set(QStringLiteral("entity"), {});
  lists.set(QStringLiteral("rights"), {});
  app->Views();
  EXPECT_TRUE(lists.get(QStringLiteral("entity")).empty());
  g->rights().View();  // read once since the entry object was made: kept
  EXPECT_TRUE(lists.get(QStringLiteral("rights")).empty());

  app->setViewer(true);
  auto second = com::createAs<TOVCRight::Application>(QStringLiteral("TOVCRight.Application"), session());
  second->Views();
  EXPECT_FALSE(lists.get(QStringLiteral("entity")).empty());
  g->rights().View();
  const client::SchemaSnapshot rights = lists.get(QStringLiteral("rights"));
  ASSERT_FALSE(rights.empty());
  EXPECT_EQ(rights.rows().back().Name, QStringLiteral("MaxChildRightsType"));
  EXPECT_EQ(rights.rows().back().Type, 201);
  EXPECT_EQ(rights.rows().back().DefinedSize, client::kLongSize);
  // The session's web flag stays as the viewer set it.
  EXPECT_TRUE(second->Viewer());
}

TEST_P(Entry, AllGroupsAndTheGroupsOfOneUser) {
  ado::Recordset all = app->GetAllGroups();
  EXPECT_EQ(all.RecordCount(), servertest::count(cs(), QStringLiteral("TOVUserGroupFolder")));
  EXPECT_EQ(all.value(QStringLiteral("Name")).toString(), QStringLiteral("Administrators"));

  addMember(audit, member);
  addMember(lead, member);
  EXPECT_EQ(app->Search(QString::number(member)).RecordCount(), 3);
  EXPECT_EQ(app->Search(QString::number(addUser(QStringLiteral("nobody"), QStringLiteral("No One")))).RecordCount(), 0);
  EXPECT_EQ(app->Search(QString::number(member), QStringLiteral(" AND (Modified >= '2000-01-01')")).RecordCount(), 3);

  // A text that is no user number, or a date clause of another form, changes no query.
  EXPECT_EQ(numberOf([&] { app->Search(QStringLiteral("1 OR 1=1")); }), 13);
  EXPECT_EQ(numberOf([&] { app->Search(QString::number(member), QStringLiteral(" OR 1=1")); }), com::vbObjectError + 1002);
}

TEST_P(Entry, OnlyAnAdministratorChangesGroupsMembershipsAndRights) {
  auto g = group(quality);
  auto membership = g->objects()->add(addUser(QStringLiteral("x"), QStringLiteral("X")));
  g->rights().View();
  auto right = g->rights().add(1);
  right->setModuleNo(kDrafts);
  exec(cs(), QStringLiteral("DELETE FROM TOVUserGroupUser WHERE Folder = ?"), {admins});
  TOVCRight::Users listed(session());
  listed.setFolder(quality);
  listed.View(app.get());
  ASSERT_EQ(listed.Count(), 1);

  const struct {
    const char* what;
    std::function<void()> change;
  } cases[] = {
      {"group save", [&] { g->Save(); }},
      {"group delete", [&] { g->Delete(); }},
      {"membership save", [&] { membership->Save(); }},
      {"membership delete", [&] { listed.at(1)->Delete(); }},
      {"right save", [&] { right->Save(); }},
  };
  for (const auto& c : cases) EXPECT_EQ(numberOf(c.change), 70) << c.what;
  EXPECT_EQ(servertest::count(cs(), QStringLiteral("TOVUserGroupUser"), QStringLiteral("Folder = ?"), {quality}), 1);
  EXPECT_EQ(servertest::count(cs(), QStringLiteral("TOVUserGroupFolder"), QStringLiteral("SeqNumber = ?"), {quality}), 1);
  EXPECT_EQ(storedLevel(quality, kDrafts, 0), -1);
}

SORVANI_INSTANTIATE_ENGINES(Entry);

}  // namespace
