// The user collection on both engines: listing through the current view, its failures, the
// search of a folder subtree, new and fetched users.
#include <gtest/gtest.h>

#include "client/TOVCUser/users.h"
#include "client/TOVCUser/tests/userfixture.h"
#include "platform/com/dispatch.h"

namespace {

using TOVCUser::Users;

// The listing under test depends on three things set up in order: a registered query, a view of
// the session's entry object that names it, and a collection standing on the Staff folder. Tests
// change the view to reach the other outcomes, then compare the recordset that View or Search
// returns with the members the collection holds, which need not agree.
class UserList : public usertest::UserTest {
 protected:
  void SetUp() override {
    UserTest::SetUp();
    if (!db().available()) return;
    // :Number receives the number of the collection's folder, so only users directly in that
    // folder are listed.
    servertest::addQuery(QStringLiteral("Test_UsersOfFolder"),
                         QStringLiteral("SELECT TOVUser.*, TOVUserFolder.Name AS FolderName FROM TOVUser LEFT JOIN "
                                        "TOVUserFolder ON TOVUser.Folder = TOVUserFolder.SeqNumber "
                                        "WHERE TOVUser.Folder = :Number ORDER BY TOVUser.Name"));
    view(QStringLiteral("Test_UsersOfFolder"));
    users = std::make_unique<Users>(session());
    users->setFolder(staff);
  }
  // The entry object's only view names `query`, read afresh.
  void view(const QString& query) {
    exec(applCs(), QStringLiteral("DELETE FROM TOVView"));
    addView(2, userNumber(), 1, QStringLiteral("All"), query);
    // The entry object has already read its views in the base SetUp. Quit comes first so that the
    // next Views reads the changed table and not what it holds.
    app->Quit();
    app->Views();
  }
  std::unique_ptr<Users> users;
};

TEST_P(UserList, ViewHoldsTheFoldersUsersWithTheirPortraits) {
  // bob gets a picture while dora has none, to give both values of Portrait, a flag worked out for
  // each listed row from its Picture column.
  servertest::scalar(cs(), QStringLiteral("UPDATE TOVUser SET Picture = ? WHERE SeqNumber = ?"),
                     {QByteArray("JPEG"), bob});
  auto rs = users->View(app.get());
  ASSERT_TRUE(rs);
  EXPECT_EQ(rs->RecordCount(), 2);  // bob and the former employee dora
  ASSERT_EQ(users->Count(), 2);
  EXPECT_EQ(users->find(bob)->Name(), QStringLiteral("bob Name"));
  EXPECT_TRUE(com::toBool(users->find(bob)->bag().value(QStringLiteral("Portrait"))));
  EXPECT_FALSE(com::toBool(users->find(dora)->bag().value(QStringLiteral("Portrait"))));
  EXPECT_EQ(users->find(bob)->TOVProperties().Item(QStringLiteral("Name"))->BeforeValue().toString(),
            QStringLiteral("bob Name"));
  // The query selects every column of TOVUser, the password included, so the hash has to be
  // blanked on the way out.
  for (; !rs->Eof(); rs->MoveNext()) EXPECT_TRUE(com::textOf(rs->value(QStringLiteral("PassWord"))).isEmpty());

  // With false the rows are returned but no members are made, and those of the earlier View are
  // dropped.
  EXPECT_FALSE(users->View(app.get(), false)->Eof());  // the rows without members
  EXPECT_EQ(users->Count(), 0);
}

TEST_P(UserList, WhatViewDoesWithoutAQueryOrWithAFailingOne) {
  // The members are filled first, so the checks below can tell "left alone" from "never filled".
  users->View(app.get());
  ASSERT_EQ(users->Count(), 2);
  view(QString());
  EXPECT_FALSE(users->View(app.get()));  // no query: nothing, the members stay
  EXPECT_FALSE(users->Search(app.get(), QStringLiteral("bob")));
  EXPECT_EQ(users->Count(), 2);

  view(QStringLiteral("No_Such_Query"));
  EXPECT_THROW(users->View(app.get()), com::Error);  // a failure is raised, not an empty folder
  // The working query is put back, so the two errors that follow can only come from the third
  // argument.
  view(QStringLiteral("Test_UsersOfFolder"));
  EXPECT_THROW(users->View(app.get(), true, QStringLiteral("NoColumn")), com::Error);
  EXPECT_THROW(users->View(app.get(), true, QStringLiteral("Name; DROP TABLE TOVUser")), com::Error);
  // The table is still there with its rows: the test user, the administrator, ann, bob, carl and
  // dora.
  EXPECT_EQ(app->GetNumberOfUsers(), 6);
}

TEST_P(UserList, ARowThatRepeatsAKeyIsHeldOnce) {
  // UNION ALL keeps duplicates where UNION would drop them: the two users of Staff give four rows,
  // but only two members, since members are held by their number.
  servertest::addQuery(QStringLiteral("Test_Twice"),
                       QStringLiteral("SELECT * FROM TOVUser WHERE Folder = :Number UNION ALL "
                                      "SELECT * FROM TOVUser WHERE Folder = :Number"));
  view(QStringLiteral("Test_Twice"));
  auto rs = users->View(app.get());
  EXPECT_EQ(rs->RecordCount(), 4);
  EXPECT_EQ(users->Count(), 2);
}

TEST_P(UserList, SearchWalksTheSubfoldersAndFindsABirthday) {
  servertest::scalar(cs(), QStringLiteral("UPDATE TOVUser SET BirthDate = ? WHERE SeqNumber = ?"),
                     {QDateTime(QDate(1980, 5, 17), QTime(0, 0)), carl});
  auto byName = users->Search(app.get(), QStringLiteral("carl"));
  ASSERT_TRUE(byName);
  EXPECT_EQ(byName->RecordCount(), 1);  // carl is two folders below Staff
  // The last argument confines the search to the folder itself, and carl is not directly in Staff.
  EXPECT_EQ(users->Search(app.get(), QStringLiteral("carl"), {}, false)->RecordCount(), 0);
  // A text that reads as a date is also compared with the birth date.
  auto born = users->Search(app.get(), QStringLiteral("1980-05-17"));
  ASSERT_EQ(born->RecordCount(), 1);
  EXPECT_EQ(com::longOf(born->value(QStringLiteral("SeqNumber"))), carl);
  EXPECT_EQ(users->Count(), 0);  // the members are not touched
}

TEST_P(UserList, AddAndFindObject) {
  QObject* made = com::toObject(com::call(users.get(), u"Add", {QStringLiteral("A1"), QStringLiteral("Ann Berg")}));
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(com::get(made, u"SeqNumber").toInt(), 0);
  EXPECT_TRUE(com::get(made, u"EmployeeOrNot").toBool());
  EXPECT_EQ(com::get(made, u"Folder").toInt(), staff);
  EXPECT_EQ(com::get(made, u"ToString").toString(), QStringLiteral("A1 - Ann Berg"));
  EXPECT_EQ(users->Count(), 0);

  auto found = users->findObject(ann);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->Folder(), production);
  // An unknown number gives a null pointer and no error, so callers have to test the result.
  EXPECT_EQ(users->findObject(99999), nullptr);
  EXPECT_EQ(users->Count(), 0);
}

SORVANI_INSTANTIATE_ENGINES(UserList);

}  // namespace
