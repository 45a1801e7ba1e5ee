// The user module's entry object.
#include "client/TOVCUser/application.h"

#include "client/TOVCUser/logon.h"
#include "client/TOVCUser/user.h"
#include "platform/com/registry.h"
#include "server/TOVSUser/application.h"
#include "server/common/template/modifiedrange.h"

namespace TOVCUser {

// Answers the user module's callers by passing each count, search, look-up and log-on to a
// TOVSUser object made for that one call, so no server object outlives it. Between calls the
// object's own state is toString_; the connection string and other log-in values are reached
// through values(). Database errors pass through unchanged except in Search, which rewrites a bad
// date clause, and AuthenticateUser, which renumbers failures through logOnError.
COM_REGISTER_CLASS("TOVCUser.Application", TOVCUser::Application);

Application::Application(com::Session& session, QObject* parent) : client::Application<Policy>(session, parent) {
  values().setViewer(false);
}

QString Application::CurrentDBName() const { return values().extra(QStringLiteral("CurrentDBName")).toString(); }
void Application::setCurrentDBName(const QString& s) { values().setExtra(QStringLiteral("CurrentDBName"), s); }

std::int32_t Application::GetNumberOfUsers() { return TOVSUser::Application().GetNumberOfUsers(this); }
std::int32_t Application::GetNumberOfEmployees() { return TOVSUser::Application().GetNumberOfEmployees(this); }
std::int32_t Application::GetNumberOfFormerEmployees() {
  return TOVSUser::Application().GetNumberOfFormerEmployees(this);
}

ado::Recordset Application::Search(const QString& sSearchText, const QString& sModifiedSearchClause, bool bMatchCase,
                                   bool bSQLServer, bool bUserRelationSearch, std::int16_t /*iSearchContext*/) {
  // The clause becomes typed dates here, at the edge; no SQL text goes to the server.
  server::ModifiedRange modified;
  try {
    modified = server::ModifiedRange::fromClause(sModifiedSearchClause);
  } catch (const com::Error& e) {
    // The parse error keeps its description but gets number 5 and this component as source; the
    // server has not been called yet.
    throw com::Error(com::vb::InvalidProcedureCall, e.description(), values().component());
  }
  ado::Recordset rs = TOVSUser::Application().Search(ConnectionString(), sSearchText, modified, bMatchCase,
                                                     bSQLServer, bUserRelationSearch);
  // ADO raises an error on MoveFirst in an empty recordset, so an empty result is returned as it
  // came.
  if (rs.RecordCount() > 0) rs.MoveFirst();
  return rs;
}

QString Application::GetUserNameAndId(std::int32_t lSeqNumber) {
  return TOVSUser::Application().GetUserNameAndId(ConnectionString(), lSeqNumber);
}

ado::Recordset Application::FindUserByIdAndName(const QString& sId, const QString& sName) {
  return TOVSUser::Application().FindUserByIdAndName(this, sId, sName);
}

ado::Recordset Application::GetAllUsers() { return TOVSUser::Application().GetAllUsers(this); }

std::unique_ptr<User> Application::findUser(std::int32_t lSeqNumber) {
  const QString cs = ConnectionString();
  // The schema goes into the session before the User is made and loaded, so a session that has
  // opened no view can still look a user up. It is read again on each call.
  client::schemas(session(), values().component()).set(QStringLiteral("entity"), client::load(cs, Policy::entitySchema()));
  const ado::Recordset rs = TOVSUser::User().GetRecordset2(lSeqNumber, cs, true);
  if (rs.RecordCount() == 0) return nullptr;
  auto u = std::make_unique<User>(session());
  u->bag().load(rs);
  return u;
}

QObject* Application::FindUser(std::int32_t lSeqNumber) {
  auto u = findUser(lSeqNumber);
  if (!u) return nullptr;
  // The parent is set before the unique_ptr lets go, so this object then owns the user and deletes
  // it at the latest with itself.
  u->setParent(this);
  return u.release();
}

bool Application::UserExists(const QString& sNetWorkAccount) {
  return TOVSUser::Application().UserExists(this, sNetWorkAccount);
}

void Application::AuthenticateUser(const QString& sUserId, const QString& sPassword) {
  toString_ = sUserId;  // the operation log names a failed log-on by it
  try {
    TOVSUser::Application().AuthenticateUser(this, sUserId, sPassword);
  } catch (const com::Error& e) {
    throw logOnError(values(), e);
  }
}

}  // namespace TOVCUser
