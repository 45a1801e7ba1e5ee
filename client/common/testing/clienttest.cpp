// The client tests' fixture.
#include "client/common/testing/clienttest.h"

#include "platform/com/dispatch.h"
#include "platform/com/registry.h"
#include "server/common/template/testing/datafixture.h"

namespace clienttest {

void ClientTest::SetUp() {
  DataTest::SetUp();
  // On this early return user_ stays 0 and the session gets no log-on values.
  if (IsSkipped() || !db().available()) return;
  // The settings database is an SQLite file in the data database's directory, whichever engine is
  // under test.
  applCs_ = fixture::sqliteConnectionString(db().dir().file(QStringLiteral("tovappl.db")));
  servertest::createDatabase(schema::Kind::Appl, applCs_);
  // Each test sets up the views it lists: the shipped template views are taken away.
  exec(applCs_, QStringLiteral("DELETE FROM TOVViewField"));
  exec(applCs_, QStringLiteral("DELETE FROM TOVView"));
  const auto group = servertest::insert(cs(), QStringLiteral("TOVUserGroupFolder"),
                                        {{"Folder", 0}, {"Name", QStringLiteral("Staff")}, {"Admin", false}});
  // The numbers returned for the group and the user are what the membership row below links, so
  // both must be inserted first.
  user_ = servertest::insert(cs(), QStringLiteral("TOVUser"),
                             {{"Folder", 0}, {"Id", userId()}, {"Name", userName()}, {"EmployeeOrNot", true}});
  servertest::insert(cs(), QStringLiteral("TOVUserGroupUser"), {{"Folder", group}, {"TOVUser", user_}});
  // Comes last because logon() reads applCs_ and user_, which the steps above fill.
  session_.setAll(logon());
}

com::LogonValues ClientTest::logon() const {
  com::LogonValues v;
  v.connectionString = cs();
  v.applConnectionString = applCs_;
  v.currentUserNumber = user_;
  v.currentUserId = userId();
  v.currentUserName = userName();
  v.languageId = 5000;
  v.logOperations = true;
  v.sqlServer = isServer();
  return v;
}

// The name serves as the caption too. objectSql may be the name of a query registered with
// addFolderQuery.
std::int32_t ClientTest::addView(int module, int owner, int position, const QString& name, const QString& objectSql) {
  return servertest::insert(applCs_, QStringLiteral("TOVView"),
                            {{"ProgramFolder", module},
                             {"TOVUser", owner},
                             {"ViewPosition", position},
                             {"Name", name},
                             {"Caption", name},
                             {"Viewer", false},
                             {"ObjectSQL", objectSql}});
}

// The table name is put into the text as it stands, while :Number remains a parameter for each
// run. The table needs the columns Folder and Name.
void ClientTest::addFolderQuery(const QString& name, const QString& table) {
  servertest::addQuery(name, QStringLiteral("SELECT * FROM %1 WHERE Folder = :Number ORDER BY Name").arg(table));
}

void ClientTest::exec(const QString& cs, const QString& sql, const ado::Params& p) {
  ado::Connection(cs).Execute(sql, p);
}

std::unique_ptr<QObject> ClientTest::entry(const QString& progId) {
  auto o = com::create(progId, session_);
  // Read for its effect, the result is dropped: schema lists may be loaded by it, and Schemas::get
  // raises for a list that was never loaded.
  com::get(o.get(), u"Views");
  return o;
}

}  // namespace clienttest
