// The template end to end on the fixture component over the roles' servers, both engines: saves
// and their refusals, lists, folders, the session's values and the bad input a caller can give.
#include <gtest/gtest.h>

#include "client/common/testing/clienttest.h"
#include "client/common/tests/fixture.h"
#include "platform/com/dispatch.h"
#include "platform/com/registry.h"

namespace {

using TOVCFixture::Application;
using TOVCFixture::Folders;
using TOVCFixture::Role;
using TOVCFixture::Roles;

class Template : public clienttest::ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    if (!db().available()) return;
    addFolderQuery(QStringLiteral("Test_Roles"), QStringLiteral("TOVRole"));
    addView(5, userNumber(), 1, QStringLiteral("All"), QStringLiteral("Test_Roles"));
    app = com::createAs<Application>(QStringLiteral("TOVCFixture.Application"), session());
    app->Views();
    roles = std::make_unique<Roles>(session());
  }
  std::unique_ptr<Role> saved(const QString& id, const QString& name) {
    auto r = roles->add(id, name);
    r->Save();
    return r;
  }
  std::unique_ptr<Application> app;
  std::unique_ptr<Roles> roles;
};

TEST_P(Template, SavingANewRoleWritesBackItsNumberAndTheSessionsStamps) {
  auto r = saved(QStringLiteral("R1"), QStringLiteral("Role one"));
  EXPECT_GT(r->SeqNumber(), 0);
  EXPECT_EQ(r->CreatedBy(), QStringLiteral("tu: Test User"));
  EXPECT_EQ(r->ModifiedBy(), QStringLiteral("tu: Test User"));
  EXPECT_EQ(r->Created(), r->Modified());
  EXPECT_EQ(servertest::scalar(cs(), QStringLiteral("SELECT CreatedBy FROM TOVRole WHERE SeqNumber = ?"),
                               {r->SeqNumber()})
                .toString(),
            QStringLiteral("tu: Test User"));
  EXPECT_NO_THROW(r->Save());  // the new stamp passes the check
}

TEST_P(Template, SaveRefusalsComeWithTheirTexts) {
  auto r = saved(QStringLiteral("R1"), QStringLiteral("Role one"));
  // an older stamp, so that the next save's stamp differs at whole seconds
  exec(cs(), QStringLiteral("UPDATE TOVRole SET Modified = ? WHERE SeqNumber = ?"),
       {QDateTime(QDate(2020, 1, 1), QTime(8, 0)), r->SeqNumber()});
  auto first = roles->findObject(r->SeqNumber());
  auto second = roles->findObject(r->SeqNumber());
  first->Save();
  try {
    second->Save();
    FAIL() << "a stale save went through";
  } catch (const com::Error& e) {
    EXPECT_EQ(e.number(), com::vbObjectError + 1006);
    EXPECT_EQ(e.description(),
              QStringLiteral("The Object was changed since you edited it! Your changes will not be saved."));
  }
  exec(cs(), QStringLiteral("DELETE FROM TOVRole WHERE SeqNumber = ?"), {r->SeqNumber()});
  EXPECT_EQ(servertest::codeOf([&] { first->Save(); }), 1005);
}

TEST_P(Template, AnEmptyIdOrNameIsRefusedBeforeAnyServerCall) {
  for (const auto& [id, name] : {std::pair{QString(), QStringLiteral("n")}, std::pair{QStringLiteral("i"), QString()}}) {
    auto r = roles->add(id, name);
    try {
      r->Save();
      FAIL();
    } catch (const com::Error& e) {
      EXPECT_EQ(e.number(), com::vbObjectError + 1002);
      EXPECT_EQ(e.description(), QStringLiteral("Invalid value"));
    }
  }
  EXPECT_EQ(servertest::count(cs(), QStringLiteral("TOVRole")), 0);
}

TEST_P(Template, ViewListsTheCurrentViewAndDropsDuplicateKeys) {
  auto r = saved(QStringLiteral("R1"), QStringLiteral("Role one"));
  servertest::addQuery(QStringLiteral("Test_Twice"),
                       QStringLiteral("SELECT * FROM TOVRole WHERE Folder = :Number UNION ALL "
                                      "SELECT * FROM TOVRole WHERE Folder = :Number"));
  auto rs = roles->view(app.get());
  ASSERT_TRUE(rs);
  EXPECT_TRUE(rs->Eof());  // after its last row once the objects are built
  EXPECT_EQ(roles->Count(), 1);
  EXPECT_EQ(roles->find(r->SeqNumber())->Name(), QStringLiteral("Role one"));
  EXPECT_EQ(servertest::codeOf([&] { roles->Find(r->SeqNumber() + 100); }), 5);

  exec(applCs(), QStringLiteral("UPDATE TOVView SET ObjectSQL = 'Test_Twice'"));
  app->Quit();
  roles->view(app.get());
  EXPECT_EQ(roles->Count(), 1);

  exec(applCs(), QStringLiteral("UPDATE TOVView SET ObjectSQL = ''"));
  app->Quit();
  EXPECT_FALSE(roles->view(app.get()));  // no query name: nothing, the held objects stay
  EXPECT_EQ(roles->Count(), 1);
}

TEST_P(Template, FindObjectLoadsBothValuesOrGivesNothing) {
  auto r = saved(QStringLiteral("R1"), QStringLiteral("Role one"));
  auto found = roles->findObject(r->SeqNumber());
  ASSERT_TRUE(found);
  EXPECT_EQ(found->TOVProperties().Item(QStringLiteral("Name"))->BeforeValue().toString(), QStringLiteral("Role one"));
  EXPECT_FALSE(roles->findObject(r->SeqNumber() + 100));
}

TEST_P(Template, NewFolderNamesLoopUntilTheNameIsFree) {
  auto root = std::make_unique<Folders>(session());
  for (const char* n : {"New", "New(2)"}) {
    auto f = root->add(*std::make_unique<QString>(QString::fromLatin1(n)));
    f->Save();
  }
  QString name = QStringLiteral("new");
  auto f = root->add(name);
  EXPECT_EQ(name, QStringLiteral("new(3)"));
  EXPECT_EQ(f->SeqNumber(), 0);
}

TEST_P(Template, AFolderWithAChildIsRefusedInThePlainForm) {
  auto root = std::make_unique<Folders>(session());
  QString name = QStringLiteral("Parent");
  auto parent = root->add(name);
  parent->Save();
  auto children = std::make_unique<Folders>(session());
  children->setFolder(parent->SeqNumber());
  name = QStringLiteral("Child");
  children->add(name)->Save();
  try {
    parent->Delete();
    FAIL();
  } catch (const com::Error& e) {
    EXPECT_EQ(e.number(), 1007);
    EXPECT_EQ(e.description(), QStringLiteral("Since the Folder contains subfolders it cannot be deleted"));
  }
  EXPECT_EQ(servertest::count(cs(), QStringLiteral("TOVRoleFolder")), 2);
  auto loaded = root->findFolder(parent->SeqNumber());
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->Name(), QStringLiteral("Parent"));
  EXPECT_FALSE(root->findFolder(parent->SeqNumber() + 100));
}

TEST_P(Template, EmptyFolderNameIsAnInvalidValue) {
  TOVCFixture::Folder f(session());
  EXPECT_EQ(servertest::codeOf([&] { f.Save(); }), 1002);
}

TEST_P(Template, ValuesAreSharedWithinASessionAndNowhereElse) {
  app->setViewer(true);
  app->setLanguageId(20000);
  auto second = com::createAs<Application>(QStringLiteral("TOVCFixture.Application"), session());
  EXPECT_TRUE(second->Viewer());  // creating an entry object leaves Viewer alone
  EXPECT_EQ(second->LanguageId(), 20000);
  EXPECT_TRUE(roles->add()->Viewer());

  com::Session other;
  other.setAll(logon());
  auto elsewhere = com::createAs<Application>(QStringLiteral("TOVCFixture.Application"), other);
  EXPECT_FALSE(elsewhere->Viewer());
  EXPECT_EQ(elsewhere->LanguageId(), 5000);
  // and no schema either: a bag of that session cannot be built before its Views
  Role r(other);
  EXPECT_EQ(servertest::codeOf([&] { r.Name(); }), 9);
}

TEST_P(Template, BadInputIsRefusedClearly) {
  try {
    com::create(QStringLiteral("TOVCFixture.Nothing"), session());
    FAIL();
  } catch (const com::Error& e) {
    EXPECT_EQ(e.number(), 429);
    EXPECT_TRUE(e.description().contains(QStringLiteral("TOVCFixture.Nothing")));
  }
  saved(QStringLiteral("R1"), QStringLiteral("Role one"));
  EXPECT_NE(servertest::codeOf([&] { roles->view(app.get(), true, QStringLiteral("NoSuchColumn")); }), 0);
  EXPECT_EQ(servertest::codeOf([&] { roles->Item(0); }), 9);

  exec(applCs(), QStringLiteral("UPDATE TOVView SET ObjectSQL = 'No_Such_Query'"));
  app->Quit();
  EXPECT_NE(servertest::codeOf([&] { roles->view(app.get()); }), 0);
}

SORVANI_INSTANTIATE_ENGINES(Template);

}  // namespace
