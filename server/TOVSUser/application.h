// TOVSUser.Application: the log-on by Id and password and by account, the counts of users, the
// user directory's look-ups and the users' part of the global search. `o` is the client's entry
// object; only a successful log-on or account match writes the current user into it.
#pragma once

#include <QObject>
#include <QString>
#include <cstdint>

#include "platform/ado/recordset.h"
#include "server/TOVSUser/policy.h"

namespace TOVSUser {

class Application : public QObject, public server::GlobalSearch<Policy> {
  Q_OBJECT
 public:
  Application() = default;

  std::int32_t GetNumberOfUsers(QObject* o);
  std::int32_t GetNumberOfFormerEmployees(QObject* o);
  std::int32_t GetNumberOfEmployees(QObject* o);
  // "Id - Name" of user lSeqNumber, or an empty text when there is none.
  QString GetUserNameAndId(const QString& sConnectionString, std::int32_t lSeqNumber);
  // The Picture column of the users with this Id and Name.
  ado::Recordset FindUserByIdAndName(QObject* o, const QString& sId, const QString& sName);
  // Every user by name, former employees included; the password column blank.
  ado::Recordset GetAllUsers(QObject* o);
  // The log-on of a user who belongs to a user group: 1028 when there is none with this Id,
  // 1027 when the password does not open the stored one, 1026 for a former employee. A failure
  // writes the log row of operation 25 (folder 2) and raises 0x80040000 + code; a success sets
  // o.CurrentUser, CurrentUserName and CurrentUserId.
  void AuthenticateUser(QObject* o, const QString& sUserId, const QString& sPassword);
  // The log-on by account: the current employee who belongs to a user group and whose
  // NetWorkAccount is the whole account given ("DOMAIN\name" or "name@REALM", letter case
  // ignored) becomes o's current user. False (o unchanged) when there is none or the account
  // is empty.
  bool UserExists(QObject* o, const QString& sNetWorkAccount);
};

}  // namespace TOVSUser
