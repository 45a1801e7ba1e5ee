// The users fixture: a data database with the shipped administrator (user 1, password "Admin",
// member of the administrators' group 1), a staff group, and helpers that add users and
// memberships; an application settings database beside it.
#pragma once

#include <QDir>
#include <QString>

#include "platform/security/password.h"
#include "platform/settings/location.h"
#include "platform/testing/fixtures.h"
#include "server/common/template/testing/clientobjects.h"
#include "server/common/template/testing/datatest.h"

namespace usertest {

class UserWorld : public servertest::DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    if (!db().available()) return;
    settings::setDirectory(db().dir().file("settings"));  // no InstallDir, so no picture folder
    appCs = fixture::sqliteConnectionString(db().dir().file("tovappl.db"));
    servertest::createDatabase(schema::Kind::Appl, appCs);
    staff = servertest::insert(cs(), "TOVUserGroupFolder", {{"Folder", 0}, {"Name", "Staff"}});
  }
  void TearDown() override {
    settings::setDirectory({});
    DataTest::TearDown();
  }

  // A user with a hashed password (Null when `password` is Null), a current employee unless
  // said otherwise, in folder 1.
  std::int32_t user(const QString& id, const QVariant& password, bool employee = true, const QString& account = {}) {
    return servertest::insert(
        cs(), "TOVUser",
        {{"Folder", 1},
         {"Id", id},
         {"Name", id + " Name"},
         {"PassWord", password.isNull() ? QVariant() : QVariant(security::hashPassword(password.toString()))},
         {"EmployeeOrNot", employee ? 1 : 0},
         {"NetWorkAccount", account.isEmpty() ? QVariant() : QVariant(account)},
         {"Modified", QDateTime(QDate(2023, 1, 1), QTime(0, 0))}});
  }
  std::int32_t member(std::int32_t group, std::int32_t userNumber) {
    return servertest::insert(cs(), "TOVUserGroupUser", {{"Folder", group}, {"TOVUser", userNumber}});
  }
  // The client's entry object of the user component.
  std::unique_ptr<servertest::Object> entry(const QString& typedId = {}) {
    auto o = std::make_unique<servertest::Object>(cs(), 50);
    o->with("LogOperations", true)
        .with("toString", typedId)
        .with("CurrentDBName", "Standard")
        .with("SQLServer", isServer())
        .with("CurrentUser", -1)
        .with("CurrentUserId", "")
        .with("CurrentUserName", "");
    return o;
  }
  // The client object of a stored user, as the client loads it.
  std::unique_ptr<servertest::Object> loaded(std::int32_t n) {
    auto o = std::make_unique<servertest::Object>(cs(), 1);
    o->with("LogOperations", true).with("PictureChanged", false).with("PictureFileName", "");
    o->load(servertest::rowOf(cs(), "SELECT * FROM TOVUser WHERE SeqNumber = ?", {n}));
    o->bag().find("PassWord")->setValue(QVariant());  // lists hand the column out blank
    o->bag().find("PassWord")->setBeforeValue(QVariant());
    o->with("EmployeeOrNot", o->bag().value("EmployeeOrNot"))
        .with("Id", o->bag().value("Id"))
        .with("Name", o->bag().value("Name"));
    return o;
  }

  QString appCs;
  std::int32_t staff = 0;
};

}  // namespace usertest
