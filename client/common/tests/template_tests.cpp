// The template end to end on the fixture component over the roles' servers, both engines: saves
// and their refusals, lists, folders, the session's values and the bad input a caller can give.
#include <gtest/gtest.h>

#include "client/common/testing/clienttest.h"
#include "client/common/tests/fixture.h"
#include "platform/com/dispatch.h"
#include "platform/com/listed.h"
#include "platform/com/registry.h"

namespace {

using TOVCFixture::Application;
using TOVCFixture::Folders;
using TOVCFixture::Role;
using TOVCFixture::Roles;

Role* second(const std::unique_ptr<Roles>& roles) { return static_cast<Role*>(roles->Item(2)); }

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
  // A saved folder of that name below `parent` (0: at the top).
  std::unique_ptr<TOVCFixture::Folder> savedFolder(QString name, std::int32_t parent = 0) {
    Folders in(session());
    in.setFolder(parent);
    auto f = in.add(name);
    f->Save();
    return f;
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

// A listed object keeps its row until a caller asks for its bag: what the typed reads, the
// late-bound bag and the list's seam give must agree before, across and after that moment.
TEST_P(Template, ListedObjectsReadTheSameWithAndWithoutTheirPropertyObjects) {
  auto r = saved(QStringLiteral("R1"), QStringLiteral("Role one"));
  saved(QStringLiteral("R2"), QStringLiteral("Role two"));
  ASSERT_TRUE(roles->view(app.get()));
  ASSERT_EQ(roles->Count(), 2);
  auto* listed = qobject_cast<com::ListedValues*>(static_cast<QObject*>(roles.get()));
  ASSERT_TRUE(listed);
  const QStringList keys{QStringLiteral("Name"), QStringLiteral("name"), QStringLiteral("Nothing"),
                         QStringLiteral("Description")};
  const auto row = listed->listedValues(1, keys);
  ASSERT_EQ(row.size(), 4u);
  EXPECT_EQ(row[0], QVariant(QStringLiteral("Role one")));
  EXPECT_FALSE(row[1]);  // a column names its key exactly, as the grid reads it
  EXPECT_FALSE(row[2]);
  ASSERT_TRUE(row[3]);
  EXPECT_EQ(row[3]->typeId(), QMetaType::QString);  // a Null text reads "", as the property reads it
  EXPECT_TRUE(listed->listedValues(0, keys)[0] == std::nullopt);
  EXPECT_TRUE(listed->listedValues(3, keys)[0] == std::nullopt);

  Role* first = roles->find(r->SeqNumber());
  EXPECT_EQ(first->text("name"), QStringLiteral("Role one"));  // a by-name read ignores letter case
  first->setName(QStringLiteral("Edited"));
  EXPECT_EQ(servertest::codeOf([&] { first->bag().value(QStringLiteral("Nothing")); }), 91);
  // The property objects made now carry the edit and the value as loaded, and the flags.
  TOVCProperty::TOVProperty* name = first->TOVProperties().Item(QStringLiteral("Name"));
  ASSERT_TRUE(name);
  EXPECT_EQ(name->Value().toString(), QStringLiteral("Edited"));
  EXPECT_EQ(name->BeforeValue().toString(), QStringLiteral("Role one"));
  EXPECT_TRUE(first->TOVProperties().Item(QStringLiteral("SeqNumber"))->ReadOnly());
  EXPECT_EQ(first->TOVProperties().Count(), second(roles)->TOVProperties().Count());
  // From now on the objects hold the values: a late-bound write shows in the typed reads and the seam.
  com::put(name, u"Value", QStringLiteral("Late"));
  EXPECT_EQ(first->Name(), QStringLiteral("Late"));
  EXPECT_EQ(listed->listedValues(1, keys)[0], QVariant(QStringLiteral("Late")));
  first->Save();
  EXPECT_EQ(roles->findObject(r->SeqNumber())->Name(), QStringLiteral("Late"));
}

// Bags made after a list is loaded again take its new entries; a bag made before keeps its own.
TEST_P(Template, ABagFollowsTheSchemaListItWasMadeFrom) {
  auto before = roles->add(QStringLiteral("R1"), QStringLiteral("Role one"));
  client::SchemaList rows = client::schemas(session(), QStringLiteral("TOVCFixture")).get(QStringLiteral("entity"));
  rows.push_back({QStringLiteral("Extra"), 3, 0, 2});
  client::schemas(session(), QStringLiteral("TOVCFixture")).set(QStringLiteral("entity"), rows);
  auto after = roles->add(QStringLiteral("R2"), QStringLiteral("Role two"));
  after->set("Extra", 7);
  EXPECT_EQ(after->number("Extra"), 7);
  EXPECT_EQ(servertest::codeOf([&] { before->set("Extra", 7); }), 91);
  EXPECT_EQ(after->TOVProperties().Count(), before->TOVProperties().Count() + 1);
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
  auto parent = savedFolder(QStringLiteral("Parent"));
  savedFolder(QStringLiteral("Child"), parent->SeqNumber());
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

TEST_P(Template, SearchWalksTheFolderAndItsSubfoldersWithTheTextAsAValue) {
  const auto parent = savedFolder(QStringLiteral("Parent"));
  const auto child = savedFolder(QStringLiteral("Child"), parent->SeqNumber());
  const struct {
    std::int32_t folder;
    const char* name;
  } rows[] = {{0, "Alpha one"}, {parent->SeqNumber(), "Alpha two"}, {child->SeqNumber(), "Alpha three"},
              {child->SeqNumber(), "Gamma"}, {parent->SeqNumber(), "O'Brien"}};
  int i = 0;
  for (const auto& row : rows) {
    Roles in(session());
    in.setFolder(row.folder);
    in.add(QStringLiteral("R%1").arg(++i), QString::fromUtf8(row.name))->Save();
  }
  // From a folder: it and every folder below it; from the top: the folders below it only.
  const struct {
    std::int32_t folder;
    const char* text;
    bool subFolders;
    int rows;
  } cases[] = {{parent->SeqNumber(), "Alpha", true, 2}, {0, "Alpha", true, 2}, {0, "Alpha", false, 1},
               {parent->SeqNumber(), "Alpha", false, 1}, {parent->SeqNumber(), "O'B", true, 1},
               {parent->SeqNumber(), "x') OR ('1'='1", true, 0}};
  for (const auto& c : cases) {
    roles->setFolder(c.folder);
    const auto rs = roles->search(app.get(), QString::fromUtf8(c.text), {}, c.subFolders);
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->RecordCount(), c.rows) << c.folder << c.text << c.subFolders;
  }
  exec(applCs(), QStringLiteral("UPDATE TOVView SET ObjectSQL = ''"));
  app->Quit();
  EXPECT_FALSE(roles->search(app.get(), QStringLiteral("Alpha")));  // no query name: nothing
}

TEST_P(Template, GetRecordsetGivesTheStoredRowOrOneBlankRowOfTheSchema) {
  auto r = saved(QStringLiteral("R1"), QStringLiteral("Role one"));
  const ado::Recordset stored = r->getRecordset();
  ASSERT_EQ(stored.RecordCount(), 1);
  EXPECT_EQ(stored.value(QStringLiteral("Name")).toString(), QStringLiteral("Role one"));
  const ado::Recordset blank = roles->add()->getRecordset();
  ASSERT_EQ(blank.RecordCount(), 1);
  EXPECT_EQ(blank.Fields().Count(), stored.Fields().Count());
  EXPECT_TRUE(com::isNull(blank.value(QStringLiteral("Name"))) || com::isEmpty(blank.value(QStringLiteral("Name"))));
}

SORVANI_INSTANTIATE_ENGINES(Template);

}  // namespace
