// The relationships client on both engines: which definitions Populate keeps, counted before
// filtering; the shipped kinds of a document; and the texts of the component, which follow the
// session's language.
#include <QObject>
#include <gtest/gtest.h>

#include "client/TOVCRelationship/relationships.h"
#include "platform/com/dispatch.h"
#include "client/common/testing/clienttest.h"

namespace {

using TOVCRelationship::Relationships;

class RelationshipsTest : public clienttest::ClientTest {
 protected:
  // Five definitions of an object type of the test's own, captions 101 to 105.
  void SetUp() override {
    ClientTest::SetUp();
    if (IsSkipped() || !db().available()) return;
    for (int position = 1; position <= 5; ++position)
      servertest::insert(applCs(), QStringLiteral("TOVRelationship"),
                         {{"Object", kObject}, {"RelationPosition", position}, {"Caption", 100 + position},
                          {"ViewRelationsSQL", QStringLiteral("Relation_RoleUser")}, {"TreeView", position % 2},
                          {"Image", position}});
  }
  static QStringList captions(const Relationships& r) {
    QStringList out;
    for (int i = 1; i <= r.Count(); ++i) out << r.Item(i)->Caption;
    return out;
  }
  static constexpr std::int32_t kObject = 99;
};

TEST_P(RelationshipsTest, PopulateKeepsTheRowsItsFiltersName) {
  const struct {
    std::int16_t showOnly, exclude, exclude2;
    QStringList captions;
  } cases[] = {
      {0, 0, 0, {"101", "102", "103", "104", "105"}},
      {4, 0, 0, {"104"}},
      {0, 4, 5, {"101", "102", "103"}},
      {4, 2, 0, {"101", "103", "104", "105"}},  // a positive exclusion overrides the choice
  };
  for (const auto& c : cases) {
    Relationships r(session());
    r.setObjectId(kObject);
    r.Enabled = false;
    std::int32_t object = 0;
    r.Populate(object, 0, c.showOnly, c.exclude, c.exclude2);
    EXPECT_EQ(object, kObject);  // the collection's ObjectId, written back
    EXPECT_EQ(captions(r), c.captions) << c.showOnly << c.exclude << c.exclude2;
    EXPECT_FALSE(r.Item(1)->Enabled);
    EXPECT_FALSE(r.Item(1)->Visible);
    // The collection is not emptied: a kind held already is a duplicate key.
    EXPECT_EQ(servertest::codeOf([&] { r.Populate(object, 0, c.showOnly, c.exclude, c.exclude2); }), 457);
  }
}

// Called by name as the relations editor calls them: the object type comes back through the
// ByRef argument, and an update takes its record numbers as a VB array.
TEST_P(RelationshipsTest, LateBoundCallsWriteBackByRefAndTakeArrays) {
  Relationships r(session());
  r.setObjectId(kObject);
  QVariantList args{0, 0, 2};
  com::call(&r, u"Populate", args);
  EXPECT_EQ(args.at(0).toInt(), kObject);
  ASSERT_EQ(captions(r), QStringList{QStringLiteral("102")});
  QObject* kind = com::toObject(com::call(&r, u"Item", {1}));
  com::put(kind, u"ClearRelationsSQL", QStringLiteral("Clear_UserGroupUser_Relations"));
  com::put(kind, u"ViewRelationsTable", QStringLiteral("View_UserGroupUser_Relations"));
  QObject group;
  group.setProperty("SeqNumber", servertest::scalar(cs(), QStringLiteral("SELECT MIN(SeqNumber) FROM TOVUserGroupFolder WHERE Admin <> 0")).toInt());
  EXPECT_EQ(servertest::codeOf([&] {
              com::call(kind, u"UpdateUserRelations", {com::fromObject(&group), QVariant(QVariantList{0})});
            }),
            1025);
}

// The handbook users' update by name takes its mail settings as separate values, fifteen
// arguments in all: the users listed become the handbook's readers.
TEST_P(RelationshipsTest, TheHandbookUsersUpdateTakesItsMailSettingsByName) {
  servertest::insert(cs(), QStringLiteral("TOVHandbookFolder"),
                     {{"SeqNumber", 70}, {"Folder", 0}, {"Name", QStringLiteral("Quality handbook")}});
  Relationships r(session());
  std::int32_t handbook = 51;
  r.Populate(handbook);
  ASSERT_EQ(r.Count(), 1);
  QObject folder;
  folder.setProperty("SeqNumber", 70);
  folder.setProperty("LogOperations", false);
  const QVariantList args{com::fromObject(&folder), QVariant(QVariantList{1}), QVariant(QVariantList{0}),
                          false, false, 2, QString(), QString(), QStringLiteral("127.0.0.1"), 25,
                          QStringLiteral("qa@example.com"), false, true, QStringLiteral("mailer"), QStringLiteral("pw")};
  com::call(r.Item(1), u"UpdateHandbookUserRelations", args);
  EXPECT_EQ(servertest::scalar(cs(), QStringLiteral("SELECT COUNT(*) FROM TOVHandbookUser WHERE Folder = 70 AND TOVUser = 1")).toInt(), 1);
  // Without its mail settings the call names no member that takes it.
  EXPECT_EQ(servertest::codeOf([&] { com::call(r.Item(1), u"UpdateHandbookUserRelations", args.mid(0, 5)); }),
            com::vb::WrongArguments);
}

TEST_P(RelationshipsTest, ADraftDocumentsFourthKindIsItsApprovers) {
  // The shipped definitions of a document in the draft module, counted after the stage filter.
  Relationships r(session());
  std::int32_t document = 16;
  r.Populate(document, 17, 4);
  ASSERT_EQ(r.Count(), 1);
  EXPECT_EQ(r.Item(1)->ViewRelationsSQL, QStringLiteral("Relation_DocumentApproval"));
  EXPECT_EQ(r.Item(1)->ProgId, QStringLiteral("TOVCUser.Folder"));
  EXPECT_TRUE(r.Item(1)->TreeView);
}

TEST_P(RelationshipsTest, CaptionsStayTextNumbersAndErrorTextsFollowTheLanguage) {
  // A caption is a text number of the relationship editor, whatever the language; the
  // component's own texts are those of the session's language.
  const auto admins =
      servertest::scalar(cs(), QStringLiteral("SELECT MIN(SeqNumber) FROM TOVUserGroupFolder WHERE Admin <> 0")).toInt();
  ASSERT_GT(admins, 0);
  const auto member = servertest::count(cs(), QStringLiteral("TOVUserGroupUser"));
  QObject group;
  group.setProperty("SeqNumber", admins);
  const struct {
    std::int32_t languageId;
    QString text;
  } cases[] = {{0, QStringLiteral("Administrator mappen skal indeholde mindst een bruger")},
               {5000, QStringLiteral("The Administrator folder must contain at least 1 user")},
               {20000, QStringLiteral("Der Administrator-Ordner muss mindestens 1 Benutzer enthalten")}};
  for (const auto& c : cases) {
    client::ClientValues(session(), QString::fromLatin1(TOVCRelationship::kComponent)).setLanguageId(c.languageId);
    Relationships r(session());
    std::int32_t object = kObject;
    r.Populate(object, 0, 2);
    EXPECT_EQ(captions(r), QStringList{QStringLiteral("102")});
    r.Item(1)->ClearRelationsSQL = QStringLiteral("Clear_UserGroupUser_Relations");
    r.Item(1)->ViewRelationsTable = QStringLiteral("View_UserGroupUser_Relations");
    try {
      r.Item(1)->UpdateUserRelations(&group, TOVCRelationship::Relationship::NumberList{0});
      FAIL() << "an administrators' group without a user was saved";
    } catch (const com::Error& e) {
      EXPECT_EQ(e.number(), com::vbObjectError + 1025);
      EXPECT_EQ(e.description(), c.text);
    }
  }
  EXPECT_EQ(servertest::count(cs(), QStringLiteral("TOVUserGroupUser")), member);
}

SORVANI_INSTANTIATE_ENGINES(RelationshipsTest);

}  // namespace
