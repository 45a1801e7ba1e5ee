// TOVCUser.Application: the user module's entry object. It carries the component's log-in
// values in the session, builds the module's views, answers the counts and searches of users,
// looks single users up and performs the two log-on checks (Id with password, network account).
#pragma once

#include <memory>

#include "client/common/application.h"
#include "client/TOVCUser/policy.h"
#include "platform/ado/recordset.h"

namespace TOVCUser {

class Application : public client::Application<Policy> {
  Q_OBJECT
  Q_PROPERTY(QString CurrentDBName READ CurrentDBName WRITE setCurrentDBName)
  Q_PROPERTY(QString ToString READ ToString)
  Q_PROPERTY(std::int16_t ObjectId READ ObjectId)

 public:
  // A new entry object starts on the first view; the session's Viewer stays as its program set
  // it, so the web viewer's entries are never logged as the desktop's.
  explicit Application(com::Session& session, QObject* parent = nullptr);

  QString CurrentDBName() const;
  void setCurrentDBName(const QString& s);
  // The user id that the last AuthenticateUser tried; empty before.
  QString ToString() const { return toString_; }
  std::int16_t ObjectId() const { return 50; }

  Q_INVOKABLE std::int32_t GetNumberOfUsers();
  Q_INVOKABLE std::int32_t GetNumberOfEmployees();
  Q_INVOKABLE std::int32_t GetNumberOfFormerEmployees();
  // The users whose searched columns contain the text, each with FolderName. The date limit is
  // the find window's clause on Modified (" AND (Modified >= 'd1' AND Modified <= 'd2')" and its
  // halves), read as typed dates; any other text raises 5. iSearchContext is not used.
  Q_INVOKABLE ado::Recordset Search(const QString& sSearchText, const QString& sModifiedSearchClause, bool bMatchCase = true,
                        bool bSQLServer = true, bool bUserRelationSearch = false, std::int16_t iSearchContext = 0);
  // "Id - Name" of the user, or an empty text when there is none.
  Q_INVOKABLE QString GetUserNameAndId(std::int32_t lSeqNumber);
  // The Picture column of the users with this Id and Name.
  Q_INVOKABLE ado::Recordset FindUserByIdAndName(const QString& sId, const QString& sName);
  // Every user by name, former employees included; no password.
  Q_INVOKABLE ado::Recordset GetAllUsers();

  // The stored user as loaded (it reads the user schema itself, so ConnectionString suffices),
  // or nothing. Late-bound callers get it parented to this object.
  std::unique_ptr<User> findUser(std::int32_t lSeqNumber);
  Q_INVOKABLE QObject* FindUser(std::int32_t lSeqNumber);

  // The log-on by the whole network account ("DOMAIN\name" or "name@REALM") as the web front
  // end authenticated it: True, and the session's current user set from the server's answer,
  // when a current employee in a user group has that account.
  Q_INVOKABLE bool UserExists(const QString& sNetWorkAccount);
  // The log-on by Id and password. On success the session's CurrentUser, CurrentUserId and
  // CurrentUserName name the user; a refusal leaves them as they were and raises 1026 (former
  // employee), 1027 (wrong password) or 1028 (no such user in a user group) as vbObjectError +
  // code with the component's text. A database that cannot be reached raises 6, a log-on the
  // database server refused 326, each with the original description (logon.h).
  Q_INVOKABLE void AuthenticateUser(const QString& sUserId, const QString& sPassword);

 private:
  QString toString_;
};

}  // namespace TOVCUser
