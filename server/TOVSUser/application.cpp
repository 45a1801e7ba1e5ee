// TOVSUser.Application.
#include "server/TOVSUser/application.h"

#include "platform/ado/connection.h"
#include "platform/com/object.h"
#include "platform/com/registry.h"
#include "server/TOVSUser/password.h"
#include "server/common/clientobject.h"
#include "server/common/codes.h"
#include "server/common/logoperation.h"
#include "server/common/recordsetkinds.h"
#include "server/common/stamps.h"
#include "server/common/template/rows.h"

namespace TOVSUser {

// Counts and looks up users, and settles who is logged on. There are two ways in, a password in
// AuthenticateUser and a network account in UserExists; both accept only members of a user group
// and end in setCurrentUser, which writes the user to the client object and its session. A refused
// password logon goes through refuseLogOn, which logs before it raises.
COM_REGISTER_CLASS("TOVSUser.Application", Application);

namespace {

QString connectionOf(QObject* o) { return server::textProp(o, u"ConnectionString"); }

// The text in where is joined directly to the table name, so it must start with a space; it takes
// no parameters, and the callers here pass fixed text only.
std::int32_t count(QObject* o, const QString& where) {
  return com::longOf(server::scalar(connectionOf(o), QStringLiteral("SELECT COUNT(SeqNumber) FROM TOVUser") + where));
}

// A user who belongs to at least one user group.
const QString kMember = QStringLiteral(
    " AND EXISTS (SELECT 1 FROM TOVUserGroupUser WHERE TOVUserGroupUser.TOVUser = TOVUser.SeqNumber)"
    " ORDER BY SeqNumber");

// The user who has logged on becomes the acting user of o's whole session (server::actor).
void setCurrentUser(QObject* o, const ado::Recordset& user) {
  server::setProp(o, u"CurrentUser", user.value(QStringLiteral("SeqNumber")));
  server::setProp(o, u"CurrentUserName", com::textOf(user.value(QStringLiteral("Name"))));
  server::setProp(o, u"CurrentUserId", com::textOf(user.value(QStringLiteral("Id"))));
  // An object without a session gets the three properties only.
  if (com::Session* s = com::sessionOf(o))
    s->setUser(com::longOf(user.value(QStringLiteral("SeqNumber"))), com::textOf(user.value(QStringLiteral("Id"))),
               com::textOf(user.value(QStringLiteral("Name"))));
}

// The log entry must come first, because raise doesn't return. AuthenticateUser relies on that
// too: it reads the row right after its checks, with no else.
[[noreturn]] void refuseLogOn(QObject* o, std::int32_t code) {
  server::gprocLogOperation(o, 25, 2, QString());
  server::code::raise(code);
}

}  // namespace

std::int32_t Application::GetNumberOfUsers(QObject* o) { return count(o, {}); }

std::int32_t Application::GetNumberOfFormerEmployees(QObject* o) {
  // A Null EmployeeOrNot matches neither this condition nor the one for employees, so the two
  // counts can add up to less than GetNumberOfUsers.
  return count(o, QStringLiteral(" WHERE EmployeeOrNot = 0"));
}

std::int32_t Application::GetNumberOfEmployees(QObject* o) {
  return count(o, QStringLiteral(" WHERE EmployeeOrNot <> 0"));
}

QString Application::GetUserNameAndId(const QString& sConnectionString, std::int32_t lSeqNumber) {
  const ado::Recordset row =
      server::open(server::Kind::ReadRow, QStringLiteral("SELECT SeqNumber, Id, Name FROM TOVUser WHERE SeqNumber = ?"),
                   {lSeqNumber}, sConnectionString);
  // An unknown number gives an empty string, not an error.
  if (row.Eof()) return {};
  return server::userText(com::textOf(row.value(QStringLiteral("Id"))), com::textOf(row.value(QStringLiteral("Name"))));
}

ado::Recordset Application::FindUserByIdAndName(QObject* o, const QString& sId, const QString& sName) {
  // The values follow the statement, Name before Id, which is the reverse of the method's
  // arguments.
  return server::openList(QStringLiteral("SELECT Picture FROM TOVUser WHERE Name = ? AND Id = ?"), {sName, sId},
                          connectionOf(o));
}

ado::Recordset Application::GetAllUsers(QObject* o) {
  // SELECT * also fetches the secret columns, so they are blanked before the rows leave the
  // server.
  return server::blankSecrets(
      server::openList(QStringLiteral("SELECT * FROM TOVUser ORDER BY Name"), {}, connectionOf(o)),
      server::userSecretColumns());
}

void Application::AuthenticateUser(QObject* o, const QString& sUserId, const QString& sPassword) {
  const ado::Recordset user = server::open(
      server::Kind::ReadRow,
      QStringLiteral("SELECT SeqNumber, Id, Name, PassWord, EmployeeOrNot FROM TOVUser WHERE Id = ?") + kMember,
      {sUserId}, connectionOf(o));
  // kMember is part of the query, so a user in no group gets the same answer as an unknown Id.
  if (user.Eof()) refuseLogOn(o, server::code::NoSuchUser);
  if (!passwordMatches(user.value(QStringLiteral("PassWord")), sPassword)) refuseLogOn(o, server::code::WrongPassword);
  const com::Variant employee = user.value(QStringLiteral("EmployeeOrNot"));
  // Checked after the password, so a former employee with a wrong password is told only
  // WrongPassword. A Null flag counts as employed.
  if (!com::isNull(employee) && !com::toBool(employee)) refuseLogOn(o, server::code::FormerEmployee);
  // The plain password is at hand and has just been proved right, which the stored value alone
  // could not offer.
  rehashIfOld(connectionOf(o), user.value(QStringLiteral("SeqNumber")), user.value(QStringLiteral("PassWord")), sPassword);
  setCurrentUser(o, user);
}

// More than a query: when a user is found, he also becomes the acting user.
bool Application::UserExists(QObject* o, const QString& sNetWorkAccount) {
  // A blank account must not match users who are stored without one.
  if (sNetWorkAccount.trimmed().isEmpty()) return false;
  // Opened before the statement is built, because the comparison that ignores case depends on the
  // connection's dialect.
  ado::Connection c(connectionOf(o));
  const QString sql = QStringLiteral("SELECT SeqNumber, Id, Name FROM TOVUser WHERE ") +
                      c.dialect().equalsNoCase(QStringLiteral("NetWorkAccount"), QStringLiteral("?")) +
                      QStringLiteral(" AND EmployeeOrNot <> 0") + kMember;
  const ado::Recordset user = server::open(server::Kind::ReadRow, sql, {sNetWorkAccount}, {}, c);
  c.Close();
  if (user.Eof()) return false;
  // Should several users share the account, the lowest SeqNumber wins, through the ORDER BY in
  // kMember. The row is read after c.Close(), so it must not need the connection any more.
  setCurrentUser(o, user);
  return true;
}

}  // namespace TOVSUser
