// The user object on both engines: the save's checks and its password rule, the typed values,
// retiring, the stored row, the folder path, the picture file and the handbooks.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "client/TOVCUser/user.h"
#include "client/TOVCUser/users.h"
#include "client/TOVCUser/tests/userfixture.h"
#include "platform/com/dispatch.h"
#include "platform/settings/location.h"
#include "platform/settings/machine.h"

namespace {

using TOVCUser::User;

class UserObject : public usertest::UserTest {
 protected:
  void SetUp() override {
    UserTest::SetUp();
    // The base SetUp returns early when the engine is not there, but that does not end this
    // override, so the test is repeated before the session is used.
    if (!db().available()) return;
    users = std::make_unique<TOVCUser::Users>(session());
    users->setFolder(staff);
  }
  std::unique_ptr<User> loaded(std::int32_t n) { return users->findObject(n); }
  // The number of the error f raises, 0 when it passes.
  template <typename F>
  static std::int32_t errorOf(F&& f) {
    try {
      f();
    } catch (const com::Error& e) {
      return e.number();
    }
    return 0;
  }
  // A log-on is the only way to test a password here, since the object never shows it: 0 means it
  // opened, 1027 a wrong password and 1028 a former employee, both on top of vbObjectError.
  std::int32_t logOn(const QString& id, const QString& password) {
    return errorOf([&] { app->AuthenticateUser(id, password); });
  }
  std::unique_ptr<TOVCUser::Users> users;
};

TEST_P(UserObject, SaveRefusesMissingValuesBeforeTheServer) {
  struct Case {
    const char* what;
    QString id, name;
    std::int32_t seqNumber;
    bool employee;
    bool hired;
    std::int32_t number;  // 0: reaches the server
  };
  const std::int32_t required = com::vbObjectError + 1004;
  // In seqNumber, 0 stands for a new user, 1 for user 1, and 7 is only a mark for ann, whose real
  // number is known at run time. The hire date is demanded of ann as an employee, but not of a new
  // user, of user 1 or of ann once she is no employee.
  const Case cases[] = {
      {"no Id", "", "Name", 0, true, true, required},
      {"no Name", "x1", "", 0, true, true, required},
      {"a new user without a hire date", "x2", "X two", 0, true, false, 0},
      {"user 1 without a hire date", "Admin", "Admin", 1, true, false, 0},
      {"a stored employee without a hire date", "ann", "ann Name", 7, true, false, required},
      {"a stored former employee without a hire date", "ann", "ann Name", 7, false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto u = users->add(c.id, c.name);
    if (c.seqNumber != 0) {
      // The user made by add is dropped here and replaced by the stored one, so the id and name of
      // these rows are not used.
      u = loaded(c.seqNumber == 7 ? ann : 1);
      u->setEmployeeOrNot(c.employee);
    }
    // Written to the bag directly, because the typed setter takes a QDateTime and cannot store
    // Null.
    if (!c.hired) u->bag().setValue(QStringLiteral("HireDate"), com::Null());
    const std::int32_t before = app->GetNumberOfUsers();
    const std::int32_t n = errorOf([&] { u->Save(); });
    EXPECT_EQ(n, c.number);
    if (c.number != 0) {
      EXPECT_EQ(app->GetNumberOfUsers(), before);
      // A second try has to be refused in the same way: the first refusal must not leave the
      // object looking saved.
      EXPECT_EQ(errorOf([&] { u->Save(); }), c.number);
    }
  }
  try {
    users->add(QStringLiteral("x3"), QString())->Save();
  } catch (const com::Error& e) {
    EXPECT_EQ(e.description(), QStringLiteral("One or more fields are required and must be filled out"));
  }
}

TEST_P(UserObject, PasswordsAreWrittenNeverRead) {
  auto u = users->add(QStringLiteral("eve"), QStringLiteral("Eve Berg"));
  u->Save();
  EXPECT_GT(u->SeqNumber(), 0);
  servertest::insert(cs(), QStringLiteral("TOVUserGroupUser"), {{"Folder", group}, {"TOVUser", u->SeqNumber()}});
  EXPECT_EQ(logOn(QStringLiteral("eve"), QStringLiteral("eve")), 0);  // a new user's first password is its Id
  EXPECT_NE(stored(u->SeqNumber(), "PassWord").toString(), QStringLiteral("eve"));  // stored as a hash

  // Read again from the database, so an empty PassWord shows that the hash is not loaded, not
  // merely that this object was never given one.
  auto again = loaded(u->SeqNumber());
  EXPECT_TRUE(again->PassWord().isEmpty());
  again->setHireDate(QDateTime(QDate(2024, 3, 1), QTime(0, 0)));  // a stored employee needs one
  again->setPhone(QStringLiteral("555"));
  again->Save();  // an empty PassWord leaves the stored one
  EXPECT_EQ(logOn(QStringLiteral("eve"), QStringLiteral("eve")), 0);
  // Calling the setter is what marks the password as changed. The save before this one did not
  // call it, and so the old password still opened.
  again->setPassWord(QStringLiteral("N3w"));
  again->Save();
  EXPECT_TRUE(again->PassWord().isEmpty());
  // Both directions are needed: the old password has to stop working as well as the new one start.
  EXPECT_EQ(logOn(QStringLiteral("eve"), QStringLiteral("eve")), com::vbObjectError + 1027);
  EXPECT_EQ(logOn(QStringLiteral("eve"), QStringLiteral("N3w")), 0);
  // An empty text clears it (the administrator's Clear password): only the empty password opens.
  auto cleared = loaded(u->SeqNumber());
  // An empty value still counts as a change, which is how clearing a password differs from leaving
  // it alone.
  cleared->setPassWord(QString());
  cleared->Save();
  // Null and not the hash of an empty text.
  EXPECT_TRUE(stored(u->SeqNumber(), "PassWord").isNull());
  EXPECT_EQ(logOn(QStringLiteral("eve"), QStringLiteral("N3w")), com::vbObjectError + 1027);
  EXPECT_EQ(logOn(QStringLiteral("eve"), QString()), 0);

  // No recordset of the component hands the hash out.
  const ado::Recordset row = loaded(ann)->GetRecordset();
  ASSERT_EQ(row.RecordCount(), 1);
  EXPECT_TRUE(com::textOf(row.value(QStringLiteral("PassWord"))).isEmpty());
  // This Id and Name match no row and the user is never saved, so GetRecordset falls back on the
  // blank row, in which EmployeeOrNot is set to true.
  auto unknown = users->add(QStringLiteral("nobody"), QStringLiteral("No Body"));
  const ado::Recordset blank = unknown->GetRecordset();
  ASSERT_EQ(blank.RecordCount(), 1);
  EXPECT_TRUE(com::toBool(blank.value(QStringLiteral("EmployeeOrNot"))));
  EXPECT_TRUE(com::textOf(blank.value(QStringLiteral("PassWord"))).isEmpty());
}

TEST_P(UserObject, TypedValuesFollowTheBagsRules) {
  auto u = loaded(bob);
  // One column of each kind is set to Null, because Null reads differently by type: a day gives 31
  // December 1899, a text is empty, a flag is false, and Status and PassWordDate raise an error.
  for (const char* column : {"BirthDate", "EndDate", "Status", "PassWordDate", "CPR", "MaleOrNot"})
    u->bag().setValue(QString::fromLatin1(column), com::Null());
  // Date serial 0 is 30 December 1899, so serial 1 is the day after.
  EXPECT_EQ(u->BirthDate(), com::fromOleDate(1));
  EXPECT_EQ(u->BirthDate().date(), QDate(1899, 12, 31));
  EXPECT_EQ(u->EndDate().date(), QDate(1899, 12, 31));
  // HireDate was left out of the loop and shows that a real date comes through the same getter
  // unchanged.
  EXPECT_EQ(u->HireDate().date(), QDate(2020, 2, 1));
  EXPECT_EQ(u->CPR(), QString());
  EXPECT_FALSE(u->MaleOrNot());
  EXPECT_EQ(errorOf([&] { u->Status(); }), com::vb::InvalidUseOfNull);
  EXPECT_EQ(errorOf([&] { u->PassWordDate(); }), com::vb::InvalidUseOfNull);
  u->bag().setValue(QStringLiteral("Modified"), com::Null());
  EXPECT_EQ(errorOf([&] { u->Modified(); }), com::vb::InvalidUseOfNull);
  EXPECT_EQ(u->ToString(), QStringLiteral("bob - bob Name"));
  EXPECT_EQ(com::get(u.get(), u"ObjectId").toInt(), 1);
  EXPECT_EQ(com::get(u.get(), u"Image").toInt(), 2);
  EXPECT_TRUE(com::get(u.get(), u"Enabled").toBool());
  // The user is the parent of this object and deletes it, so the test must not.
  QObject* relations = com::toObject(com::get(u.get(), u"Relationships"));
  ASSERT_NE(relations, nullptr);
  EXPECT_EQ(com::get(relations, u"ObjectId").toInt(), 1);
}

TEST_P(UserObject, DeleteRetiresAndKeepsAnAdministrator) {
  auto fresh = users->add(QStringLiteral("new"), QStringLiteral("New"));
  // SeqNumber is 0, so Delete returns before any call to the server.
  EXPECT_NO_THROW(fresh->Delete());  // never stored: nothing happens

  loaded(ann)->Delete();
  EXPECT_EQ(stored(ann, "EmployeeOrNot").toInt(), 0);
  // Retiring keeps the user's row but removes its group memberships; the fixture had put ann in
  // the group Users.
  EXPECT_EQ(servertest::scalar(cs(), QStringLiteral("SELECT COUNT(*) FROM TOVUserGroupUser WHERE TOVUser = ?"), {ann})
                .toInt(),
            0);
  // The password is the right one, so the refusal comes from the retirement: a wrong password
  // would give 1027.
  EXPECT_EQ(logOn(QStringLiteral("ann"), QStringLiteral("Secret")), com::vbObjectError + 1028);

  // User 1 is the only member of the administrators' group: the plain code with its text.
  try {
    loaded(1)->Delete();
    FAIL() << "the last administrator was retired";
  } catch (const com::Error& e) {
    // The bare number, without vbObjectError, since Delete asks for the plain form of a business
    // error.
    EXPECT_EQ(e.number(), 1025);
    EXPECT_EQ(e.description(), QStringLiteral("The Administrator folder must contain at least 1 user"));
  }
  EXPECT_NE(stored(1, "EmployeeOrNot").toInt(), 0);
}

TEST_P(UserObject, FolderPathJoinsTheNamesWithBackslashes) {
  auto u = loaded(carl);
  EXPECT_EQ(u->FolderPath(), QStringLiteral("Staff\\Production\\Line 1"));
  // A folder number given here replaces the user's own folder, so carl's path can be asked for
  // Staff, where he does not live. An unknown number gives an empty path, not an error.
  EXPECT_EQ(u->FolderPath(staff), QStringLiteral("Staff"));
  EXPECT_EQ(u->FolderPath(99999), QString());
}

TEST_P(UserObject, PicturesAreWrittenOnlyUnderANameOfOursInThePictureFolder) {
  // The settings directory has to be moved before InstallDir is written, so that the value lands
  // in the test's own directory.
  settings::setDirectory(db().dir().file(QStringLiteral("settings")));
  settings::Machine().setValue(QStringLiteral("InstallDir"), db().dir().file(QStringLiteral("install")));
  const QString pictures = QDir(db().dir().file(QStringLiteral("install"))).filePath(QStringLiteral("pictures"));
  QDir().mkpath(pictures);
  {
    // The inner block closes the file, and so flushes it, before Save has to read its bytes.
    QFile chosen(QDir(pictures).filePath(QStringLiteral("chosen.png")));
    ASSERT_TRUE(chosen.open(QIODevice::WriteOnly));
    chosen.write("PNGBYTES");
  }
  auto u = loaded(ann);
  u->setPictureChanged(true);
  u->setPictureFileName(QStringLiteral("chosen.png"));
  u->Save();
  EXPECT_EQ(stored(ann, "Picture").toByteArray(), QByteArray("PNGBYTES"));

  // The names fail for different reasons: x.php has a type that is not allowed, the next three
  // carry a path, and the last has no extension, so PictureExt is asked and gives no accepted type
  // for ann either.
  for (const QString& bad : {QStringLiteral("x.php"), QStringLiteral("../x.png"), QStringLiteral("a/b.png"),
                             QStringLiteral("C:\\x.png"), QStringLiteral("portrait")}) {
    SCOPED_TRACE(bad.toStdString());
    EXPECT_EQ(errorOf([&] { loaded(ann)->SavePicture(bad); }), com::vbObjectError + 1002);
  }
  // This name is refused by the setter already, without waiting for Save.
  EXPECT_EQ(errorOf([&] { u->setPictureFileName(QStringLiteral("/etc/passwd")); }), com::vbObjectError + 1002);
  // Checked before the first accepted SavePicture, so a file left behind by a refused name would
  // show up here.
  EXPECT_EQ(QDir(pictures).entryList(QDir::Files), QStringList{QStringLiteral("chosen.png")});

  // Of the caller's name only the extension survives, in lower case; the rest is replaced by
  // "portrait" and the user's number.
  const QString name = loaded(ann)->SavePicture(QStringLiteral("whatever.PNG"));
  EXPECT_EQ(name, QStringLiteral("portrait%1.png").arg(ann));
  QFile written(QDir(pictures).filePath(name));
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  EXPECT_EQ(written.readAll(), QByteArray("PNGBYTES"));

  // A user without a picture writes nothing; the web viewer takes no picture from a file.
  EXPECT_EQ(loaded(bob)->SavePicture(QStringLiteral("x.jpg")), QStringLiteral("portrait%1.jpg").arg(bob));
  EXPECT_FALSE(QFileInfo::exists(QDir(pictures).filePath(QStringLiteral("portrait%1.jpg").arg(bob))));
  // From here on the session counts as the web viewer. The file name is still accepted by its
  // setter, as it is a bare name, and it is Save that refuses it.
  app->setViewer(true);
  auto web = loaded(bob);
  web->setPictureChanged(true);
  web->setPictureFileName(QStringLiteral("chosen.png"));
  EXPECT_EQ(errorOf([&] { web->Save(); }), com::vbObjectError + 1002);
  EXPECT_TRUE(stored(bob, "Picture").isNull());
  // The redirection would outlive this test, so it is taken back for the tests that run after it.
  settings::setDirectory({});
}

TEST_P(UserObject, HandbooksNeedTheHandbookComponent) {
  auto u = loaded(ann);
  // With the component registered the property would return a collection and the error expected
  // below would not come.
  if (com::isRegistered(QStringLiteral("TOVCHandbook.Folders"))) GTEST_SKIP() << "the handbook component is here";
  try {
    com::get(u.get(), u"Handbooks");
    FAIL() << "no error";
  } catch (const com::Error& e) {
    EXPECT_EQ(e.number(), com::vb::CannotCreateObject);
    EXPECT_TRUE(e.description().contains(QStringLiteral("handbook component is not available")));
  }
  // This way asks the server through a stored query and needs no handbook component, so it answers
  // with an empty recordset where the property raises.
  EXPECT_EQ(u->GetHandbooks().RecordCount(), 0);
}

SORVANI_INSTANTIATE_ENGINES(UserObject);

}  // namespace
