// TOVSUser.User.
#include "server/TOVSUser/user.h"

#include "platform/ado/errors.h"
#include "platform/com/registry.h"
#include "server/TOVSUser/picturefiles.h"
#include "server/TOVSUser/retire.h"
#include "server/common/clientobject.h"
#include "server/common/logoperation.h"
#include "server/common/notify.h"
#include "server/common/recordsetkinds.h"
#include "server/common/template/collection.h"
#include "server/common/template/deletes.h"
#include "server/common/template/rows.h"
#include "server/common/transaction.h"

namespace TOVSUser {

namespace {
// A mail that the mail system did not take (CDO's transport failure, as the mail member raised it).
constexpr std::int32_t kMailNotSent = std::int32_t(0x80040213u);
}  // namespace

// Serves one user's record to clients under its COM name: folder path, reads, retirement, picture
// export and mail. Most methods take either a connection string or the client object o, whose
// properties supply the user number and connection. Saving is inherited from
// server::Entity<Policy>. The class adds no fields, so no method depends on an earlier call;
// failures reach the caller as raised errors.
COM_REGISTER_CLASS("TOVSUser.User", User);

// The name is checked before the row is read, so a refused name raises its error even for a user
// without a picture.
void User::SavePicture(QObject* o, const QString& sFileName) {
  picturePath(sFileName);  // a name that is refused touches nothing
  const ado::Recordset row =
      server::open(server::Kind::ReadRow, QStringLiteral("SELECT Picture FROM TOVUser WHERE SeqNumber = ?"),
                   {server::longProp(o, u"SeqNumber")}, server::textProp(o, u"ConnectionString"));
  // A missing row is an error, unlike a stored user whose picture is Null, which simply yields no
  // file.
  if (row.Eof())
    ado::err::raise(ado::err::NoCurrentRecord, QStringLiteral("No user %1").arg(server::longProp(o, u"SeqNumber")));
  const com::Variant picture = row.value(QStringLiteral("Picture"));
  // With no picture nothing is written, and a file already there under that name stays as it is.
  if (!com::isNull(picture) && !com::isEmpty(picture)) writePicture(sFileName, picture.toByteArray());
}

QString User::FolderPath(const QString& sConnectionString, std::int32_t lSeqNumber) {
  return server::folder::folderPath(QStringLiteral("TOVUserFolder"), sConnectionString, lSeqNumber,
                                    QStringLiteral("\\"));
}

// Works in three steps over two databases: retire, log, then clear the settings. A refusal ends
// the call at the first step, so it is neither logged nor followed by the loss of settings.
void User::Delete(QObject* o, const QString& sConnectionString, const QString& sAppConnectionString) {
  const std::int32_t n = server::longProp(o, u"SeqNumber");
  server::inTransaction(sConnectionString, [n](ado::Connection& c) {
    // The check shares the transaction with the statements it guards and must come before them.
    refuseRetire(c, {n});
    server::executeFor(c, retireStatements(), n);
  });
  // The retire is done and logged; the settings are another database, not atomic with it.
  server::gprocLogOperation(o, 2, 1, QString());
  // User 1 keeps its settings. A failure from here on does not undo the retire, which is already
  // finished.
  if (n > 1)
    server::inTransaction(sAppConnectionString,
                          [n](ado::Connection& c) { server::executeFor(c, settingsStatements(), n); });
}

// The base class must be named here: User's own GetRecordset hides the inherited overloads, and a
// number does not convert to QObject*.
ado::Recordset User::GetRecordset2(std::int32_t lSeqNumber, const QString& sConnectionString, bool bDisconnect) {
  return server::Entity<Policy>::GetRecordset(lSeqNumber, sConnectionString, bDisconnect);
}

ado::Recordset User::ViewUserHandbooks(std::int32_t lUserNumber, const QString& sSQL,
                                       const QString& sConnectionString) {
  return server::collection::runStoredQuery(lUserNumber, sSQL, sConnectionString, {}, {}, true);
}

ado::Recordset User::GetRecordset(QObject* o, bool bDisconnect) {
  const std::int32_t n = server::longProp(o, u"SeqNumber");
  const QString cs = server::textProp(o, u"ConnectionString");
  // A positive number decides alone; otherwise Id and Name must both match, as with SeqNumber 0,
  // Id "ann" and Name "ann Name".
  if (n > 0) return GetRecordset2(n, cs, bDisconnect);
  const ado::Recordset rs = server::openRow(QStringLiteral("SELECT * FROM TOVUser WHERE Id = ? AND Name = ?"),
                                            {server::prop(o, u"Id"), server::prop(o, u"Name")}, cs, bDisconnect);
  // Only the disconnected result is blanked here; a connected one is returned as opened.
  return bDisconnect ? server::blankSecrets(rs, server::userSecretColumns()) : rs;
}

bool User::mbfuncIsLastUser(const QString& sConnectionString) {
  // An empty table counts 0 and so gives false.
  return com::longOf(server::scalar(sConnectionString, QStringLiteral("SELECT COUNT(SeqNumber) FROM TOVUser"))) == 1;
}

// The recipient comes from o, the transport from the parameters. A false result from the send
// becomes a com::Error, so a normal return means the mail was taken.
void User::MailRegistrationUser(QObject* o, std::uint8_t bMailSystem, const QString& sProfileName,
                                const QString& sProfilePassword, const QString& sIPAddress, std::int32_t iPort,
                                bool bSMTPUseSSL, bool bSMTPAuthentication, const QString& sSMTPUserName,
                                const QString& sSMTPUserPassword, const QString& sFrom, const QString& sMessage,
                                const QString& sCCUsers) {
  // Designated initializers must follow the member order of MailSettings, so keep this sequence.
  const server::MailSettings mail{.bMailSystem = bMailSystem, .sProfileName = sProfileName,
                                  .sProfilePassword = sProfilePassword, .sIPAddress = sIPAddress, .iPort = iPort,
                                  .sFrom = sFrom, .bSMTPUseSSL = bSMTPUseSSL,
                                  .bSMTPAuthentication = bSMTPAuthentication, .sSMTPUserName = sSMTPUserName,
                                  .sSMTPUserPassword = sSMTPUserPassword};
  // The caller learns of a mail the mail system did not take (the reason is in the process log).
  if (!server::gprocSendNotificationMail(o, mail, 32, nullptr, sMessage, sCCUsers))
    throw com::Error(kMailNotSent,
                     QStringLiteral("The mail to %1 was not sent").arg(server::recipientOf(o).who),
                     QStringLiteral("TOVSUser.User"));
}

}  // namespace TOVSUser
