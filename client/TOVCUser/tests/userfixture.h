// The user component's test world, on both engines: beside the fixture's test user and the
// shipped administrator (user 1, password "Admin"), three folders (Staff > Production > Line 1),
// a user group "Users", members with and without a stored password, a user in no group and a
// former employee; and an entry object of the session with its Views read.
#pragma once

#include <QDate>
#include <memory>

#include "client/TOVCUser/application.h"
#include "client/common/testing/clienttest.h"
#include "platform/com/registry.h"
#include "platform/security/password.h"
#include "server/common/template/testing/datafixture.h"

namespace usertest {

class UserTest : public clienttest::ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    if (!db().available()) return;
    staff = folder(QStringLiteral("Staff"), 0);
    production = folder(QStringLiteral("Production"), staff);
    line1 = folder(QStringLiteral("Line 1"), production);
    group = servertest::insert(cs(), QStringLiteral("TOVUserGroupFolder"),
                               {{"Folder", 0}, {"Name", QStringLiteral("Users")}, {"Admin", false}});
    ann = user(QStringLiteral("ann"), QStringLiteral("Secret"), production, true, QStringLiteral("CORP\\ann"));
    bob = user(QStringLiteral("bob"), QVariant(), staff, true, QStringLiteral("bob@CORP.EXAMPLE"));
    carl = user(QStringLiteral("carl"), QStringLiteral("c"), line1);
    dora = user(QStringLiteral("dora"), QStringLiteral("d"), staff, false);
    for (const std::int32_t n : {ann, bob, dora}) member(n);
    app = com::createAs<TOVCUser::Application>(QStringLiteral("TOVCUser.Application"), session());
    app->Views();
  }

  std::int32_t folder(const QString& name, std::int32_t parent) {
    return servertest::insert(cs(), QStringLiteral("TOVUserFolder"),
                              {{"Folder", parent}, {"Name", name}, {"Modified", QDateTime(QDate(2023, 1, 1), QTime(0, 0))}});
  }
  // A user "<id> Name" with a hashed password (none when `password` is Null).
  std::int32_t user(const QString& id, const QVariant& password, std::int32_t inFolder, bool employee = true,
                    const QString& account = {}) {
    return servertest::insert(
        cs(), QStringLiteral("TOVUser"),
        {{"Folder", inFolder},
         {"Id", id},
         {"Name", id + QStringLiteral(" Name")},
         {"PassWord", password.isNull() ? QVariant() : QVariant(security::hashPassword(password.toString()))},
         {"EmployeeOrNot", employee ? 1 : 0},
         {"NetWorkAccount", account.isEmpty() ? QVariant() : QVariant(account)},
         {"HireDate", QDateTime(QDate(2020, 2, 1), QTime(0, 0))},
         {"Modified", QDateTime(QDate(2023, 1, 1), QTime(0, 0))}});
  }
  void member(std::int32_t n) {
    servertest::insert(cs(), QStringLiteral("TOVUserGroupUser"), {{"Folder", group}, {"TOVUser", n}});
  }
  QVariant stored(std::int32_t n, const char* column) {
    return servertest::scalar(cs(), QStringLiteral("SELECT %1 FROM TOVUser WHERE SeqNumber = ?").arg(column), {n});
  }

  std::int32_t staff = 0, production = 0, line1 = 0, group = 0;
  std::int32_t ann = 0, bob = 0, carl = 0, dora = 0;
  std::unique_ptr<TOVCUser::Application> app;
};

}  // namespace usertest
