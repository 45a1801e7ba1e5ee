// TOVSUser.User: one user — read, saved (password hash and date, first password, picture, user 1
// always an employee), retired instead of deleted — its picture as a file, its folder path, its
// handbooks, and a mail to the user.
#pragma once

#include <QObject>
#include <QString>
#include <cstdint>

#include "platform/ado/recordset.h"
#include "server/TOVSUser/policy.h"
#include "server/common/notify.h"

namespace TOVSUser {

class User : public QObject, public server::Entity<Policy> {
  Q_OBJECT
 public:
  User() = default;

  // Writes the stored picture of o's row into the file sFileName, a bare name in the picture
  // folder (picturefiles.h), read-only; nothing when the user has none. o.PictureFileName, which
  // Save reads, is such a name too.
  void SavePicture(QObject* o, const QString& sFileName);
  // The folder's path, top folder first, names joined by "\" (a text shown to users).
  QString FolderPath(const QString& sConnectionString, std::int32_t lSeqNumber);
  // Retires the user: the row stays as a former employee; memberships, read marks, role and
  // qualification links go and the user stops being a substitute, in one transaction; then the
  // user's settings and views go (never user 1's). Refused with 1025 or 1034 (retire.h).
  void Delete(QObject* o, const QString& sConnectionString, const QString& sAppConnectionString);
  ado::Recordset GetRecordset2(std::int32_t lSeqNumber, const QString& sConnectionString, bool bDisconnect = true);
  // The handbook copies of a user through the stored query sSQL ("View_User_Handbooks").
  ado::Recordset ViewUserHandbooks(std::int32_t lUserNumber, const QString& sSQL, const QString& sConnectionString);
  // The row of o: by SeqNumber, or for a user not stored yet by Id and Name. The password column
  // comes back blank.
  ado::Recordset GetRecordset(QObject* o, bool bDisconnect = true);
  // Whether the table holds exactly one user (former employees count).
  bool mbfuncIsLastUser(const QString& sConnectionString);
  // Mails sMessage to the user's Email (operation 32, never logged), copied to sCCUsers, by the
  // mail system bMailSystem (0 and 1 the local mail system, any other value SMTP). iPort is
  // 32-bit, so that every TCP port can be named.
  void MailRegistrationUser(QObject* o, std::uint8_t bMailSystem, const QString& sProfileName,
                            const QString& sProfilePassword, const QString& sIPAddress, std::int32_t iPort,
                            bool bSMTPUseSSL, bool bSMTPAuthentication, const QString& sSMTPUserName,
                            const QString& sSMTPUserPassword, const QString& sFrom, const QString& sMessage,
                            const QString& sCCUsers = {});

 private:
  using server::Entity<Policy>::Delete;  // users are retired, never deleted
};

}  // namespace TOVSUser
