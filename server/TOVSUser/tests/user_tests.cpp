// The user save: a new user's first password is its Id (hashed), a changed password is hashed
// and dated, a blank one leaves the stored one alone, user 1 stays an employee, the last user
// who can log on is not made a former employee; pictures only from and to the picture folder.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/com/error.h"
#include "platform/schema/installation.h"
#include "platform/settings/machine.h"
#include "platform/testing/smtp_listener.h"
#include "server/TOVSUser/application.h"
#include "server/TOVSUser/picturefiles.h"
#include "server/TOVSUser/tests/userworld.h"
#include "server/TOVSUser/user.h"

namespace {

class UserSave : public usertest::UserWorld {
 protected:
  QVariant stored(std::int32_t n, const char* column) {
    return servertest::scalar(cs(), QStringLiteral("SELECT %1 FROM TOVUser WHERE SeqNumber = ?").arg(column), {n});
  }
  bool logsOn(const QString& id, const QString& password) {
    auto o = entry(id);
    try {
      TOVSUser::Application().AuthenticateUser(o.get(), id, password);
      return true;
    } catch (const com::Error&) {
      return false;
    }
  }
  TOVSUser::User server;
};

TEST_P(UserSave, NewUsersFirstPasswordIsItsIdStoredAsAHash) {
  servertest::Object o(cs(), 1);
  o.with("LogOperations", true).with("toString", "eve").with("PictureChanged", false).with("EmployeeOrNot", true);
  o.load(servertest::rowOf(cs(), "SELECT * FROM TOVUser WHERE SeqNumber = 1"));
  for (auto* p : {"SeqNumber", "Created", "CreatedBy", "Modified", "ModifiedBy"}) o.bag().find(p)->setValue(QVariant());
  o.with("SeqNumber", 0).with("Modified", QVariant());
  o.bag().set("Id", "eve");
  o.bag().set("Name", "Eve");
  o.bag().set("PassWord", "whatever the bag held");
  server.Save(&o, 1, "Admin", "Admin");

  const std::int32_t eve = o.member("SeqNumber").toInt();
  ASSERT_GT(eve, 1);
  EXPECT_TRUE(security::isPasswordHash(stored(eve, "PassWord").toString()));
  EXPECT_EQ(servertest::logRows(cs(), 0), 1);
  member(staff, eve);
  EXPECT_TRUE(logsOn("eve", "eve"));
  EXPECT_FALSE(logsOn("eve", "whatever the bag held"));
}

TEST_P(UserSave, PasswordIsHashedAndDatedOnlyWhenItChanges) {
  const std::int32_t ann = user("ann", "old");
  member(staff, ann);
  servertest::scalar(cs(), "UPDATE TOVUser SET PassWordDate = ? WHERE SeqNumber = ?",
                     {QDateTime(QDate(2020, 1, 1), QTime()), ann});

  auto o = loaded(ann);  // PassWord comes blank
  o->bag().set("Phone", "555");
  server.Save(o.get(), 1, "Admin", "Admin");
  EXPECT_EQ(stored(ann, "PassWordDate").toDateTime().date(), QDate(2020, 1, 1));
  EXPECT_TRUE(logsOn("ann", "old"));

  o = loaded(ann);
  o->bag().set("PassWord", "old");  // the same password again: no change
  server.Save(o.get(), 1, "Admin", "Admin");
  EXPECT_EQ(stored(ann, "PassWordDate").toDateTime().date(), QDate(2020, 1, 1));

  o = loaded(ann);
  o->bag().set("PassWord", "n3w");
  server.Save(o.get(), 1, "Admin", "Admin");
  EXPECT_GT(stored(ann, "PassWordDate").toDateTime().date(), QDate(2020, 1, 1));
  EXPECT_EQ(o->bag().value("PasswordDate").toDateTime(), stored(ann, "PassWordDate").toDateTime());
  EXPECT_FALSE(logsOn("ann", "old"));
  EXPECT_TRUE(logsOn("ann", "n3w"));
  EXPECT_NE(stored(ann, "PassWord").toString(), "n3w");
  // The log row of the change masks the password.
  EXPECT_EQ(servertest::count(cs(), "TOVLog", "Changes LIKE '%n3w%'"), 0);
  // What a client reads back carries no password.
  EXPECT_TRUE(server.GetRecordset2(ann, cs()).value("PassWord").isNull());
  servertest::Object byName(cs(), 1);
  byName.with("SeqNumber", 0).with("Id", "ann").with("Name", "ann Name");
  ado::Recordset rs = server.GetRecordset(&byName);
  EXPECT_EQ(rs.value("SeqNumber").toInt(), ann);
  EXPECT_TRUE(rs.value("PassWord").isNull());
}

TEST_P(UserSave, UserOneStaysAnEmployeeAndTheLastOneWhoCanLogOnIsNotRetired) {
  auto admin = loaded(1);
  admin->bag().set("EmployeeOrNot", false);
  admin->with("EmployeeOrNot", false);
  server.Save(admin.get(), 1, "Admin", "Admin");
  EXPECT_NE(stored(1, "EmployeeOrNot").toInt(), 0);

  // Another user, alone able to log on once user 1 is retired, cannot be made a former employee.
  const std::int32_t ann = user("ann", "a");
  member(staff, ann);
  servertest::scalar(cs(), "UPDATE TOVUser SET EmployeeOrNot = 0 WHERE SeqNumber = 1");
  auto o = loaded(ann);
  o->bag().set("EmployeeOrNot", false);
  o->with("EmployeeOrNot", false);
  try {
    server.Save(o.get(), 1, "Admin", "Admin");
    FAIL() << "the last user who can log on was retired";
  } catch (const com::Error& e) {
    EXPECT_EQ(e.code(), 1034);
  }
  EXPECT_NE(stored(ann, "EmployeeOrNot").toInt(), 0);
  servertest::scalar(cs(), "UPDATE TOVUser SET EmployeeOrNot = 1 WHERE SeqNumber = 1");
  server.Save(o.get(), 1, "Admin", "Admin");
  EXPECT_EQ(stored(ann, "EmployeeOrNot").toInt(), 0);
}

// A fresh installation knows its folder: a picture is saved into its pictures folder.
TEST_P(UserSave, AFreshInstallationSavesPictures) {
  const QString prefix = db().dir().file("sorvani");
  schema::layOutInstallation(prefix);
  settings::setDirectory(prefix + "/settings");  // as the programs of the installation read it
  const std::int32_t ann = user("ann", "a");
  auto o = loaded(ann);
  servertest::scalar(cs(), "UPDATE TOVUser SET Picture = ? WHERE SeqNumber = ?", {QByteArray("JPEGBYTES"), ann});
  server.SavePicture(o.get(), "portrait.jpg");
  QFile written(QDir(prefix).filePath("pictures/portrait.jpg"));
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  EXPECT_EQ(written.readAll(), QByteArray("JPEGBYTES"));
}

TEST_P(UserSave, PicturesLiveInThePictureFolderUnderBareNames) {
  const std::int32_t ann = user("ann", "a");
  const auto errorOfSave = [&](const QString& name) {
    auto o = loaded(ann);
    o->with("PictureChanged", true).with("PictureFileName", name);
    try {
      server.Save(o.get(), 1, "Admin", "Admin");
    } catch (const com::Error& e) {
      return e.code();
    }
    return 0;
  };
  // Without the installation's folder there is no picture folder.
  EXPECT_EQ(errorOfSave("portrait.jpg"), 76);

  settings::Machine().setValue("InstallDir", db().dir().file("install"));
  const QString pictures = TOVSUser::pictureFolder();  // made on first use
  EXPECT_EQ(pictures, QDir(db().dir().file("install")).filePath("pictures"));
  ASSERT_TRUE(QFileInfo(pictures).isDir());
  const auto write = [](const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  };
  write(QDir(pictures).filePath("portrait.jpg"), "JPEGBYTES");
  EXPECT_EQ(errorOfSave("portrait.jpg"), 0);
  EXPECT_EQ(stored(ann, "Picture").toByteArray(), QByteArray("JPEGBYTES"));

  auto o = loaded(ann);
  const QString out = QDir(pictures).filePath("portrait5.jpg");
  server.SavePicture(o.get(), "portrait5.jpg");
  QFile written(out);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  EXPECT_EQ(written.readAll(), QByteArray("JPEGBYTES"));
  EXPECT_FALSE(QFileInfo(out).permission(QFile::WriteOwner));
  server.SavePicture(o.get(), "portrait5.jpg");  // a read-only file of that name is replaced

  // Paths, names with a folder and links out of the folder: refused, nothing read or written.
  const QString outside = db().dir().file("settings.ini");
  write(outside, "SETTINGS");
  ASSERT_TRUE(QFile::link(outside, QDir(pictures).filePath("link.jpg")));
  struct Refused {
    QString name;
    int code;
  };
  const Refused refused[] = {{outside, 1002},           {"/etc/hostname", 1002}, {"../settings.ini", 1002},
                             {"..\\settings.ini", 1002}, {".", 1002},            {"link.jpg", 52}};
  for (const Refused& r : refused) {
    SCOPED_TRACE(r.name.toStdString());
    EXPECT_EQ(errorOfSave(r.name), r.code);
    try {
      server.SavePicture(o.get(), r.name);
      ADD_FAILURE() << "wrote " << r.name.toStdString();
    } catch (const com::Error& e) {
      EXPECT_EQ(e.code(), r.code);
    }
  }
  EXPECT_EQ(stored(ann, "Picture").toByteArray(), QByteArray("JPEGBYTES"));
  QFile kept(outside);
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), QByteArray("SETTINGS"));

  EXPECT_EQ(errorOfSave(""), 0);
  EXPECT_TRUE(stored(ann, "Picture").isNull());
  QFile::setPermissions(out, QFile::WriteOwner | QFile::ReadOwner);
  QFile::remove(out);
  server.SavePicture(loaded(ann).get(), "portrait5.jpg");  // no picture: no file
  EXPECT_FALSE(QFileInfo::exists(out));
}

TEST_P(UserSave, FolderPathsAndTheLastUserTest) {
  const std::int32_t staffFolder = servertest::insert(cs(), "TOVUserFolder", {{"Folder", 1}, {"Name", "Production"}});
  EXPECT_EQ(server.FolderPath(cs(), staffFolder), "Employees\\Production");
  EXPECT_TRUE(server.mbfuncIsLastUser(cs()));
  user("ann", "a");
  EXPECT_FALSE(server.mbfuncIsLastUser(cs()));
}

TEST_P(UserSave, MailToAUserGoesToItsAddressAndIsNotLogged) {
  // The listener takes a free port of the system's dynamic range (above 32767 on Linux), which a
  // 16-bit port number could not name.
  auto listener = std::make_unique<fixture::SmtpListener>();
  ASSERT_TRUE(listener->running());
  fixture::SmtpListener& smtp = *listener;
  const std::int32_t ann = user("ann", "a");
  servertest::scalar(cs(), "UPDATE TOVUser SET Email = 'ann@example.org' WHERE SeqNumber = ?", {ann});
  auto o = loaded(ann);
  o->with("Email", "ann@example.org");
  server.MailRegistrationUser(o.get(), 2, {}, {}, smtp.host(), smtp.port(), false, false, {},
                              {}, "qms@example.org", "<HTML>A registration for you</HTML>", "boss@example.org");
  const auto mails = smtp.messages();
  ASSERT_EQ(mails.size(), 1);
  EXPECT_EQ(mails[0].subject, "Sorvani Rarodevidi");
  EXPECT_TRUE(mails[0].recipients.contains("ann@example.org"));
  EXPECT_TRUE(mails[0].recipients.contains("boss@example.org"));
  EXPECT_EQ(servertest::logRows(cs(), 32), 0);
}

SORVANI_INSTANTIATE_ENGINES(UserSave);

}  // namespace
