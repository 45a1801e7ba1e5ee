// The notices that server members send to people: one mail or network message per recipient,
// through the mail system the application settings choose, and one operation-log row each.
// A notice that cannot be delivered is a log row with folder 2, never an error of the caller.
#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <vector>

#include "platform/mail/mail.h"

namespace server {

// The mail settings that every mailing member receives from its caller, as the application
// settings hold them. The two passwords go to the mail system only: never to a log or a text.
struct MailSettings {
  std::uint8_t bMailSystem = 2;  // 0 Outlook, 1 Simple MAPI (both: the local mail system), else SMTP
  QString sProfileName;          // kept for the callers; the local mail system needs no profile
  QString sProfilePassword;
  QString sIPAddress;            // SMTP server
  std::int32_t iPort = 25;       // 32-bit: a 16-bit signed port cannot name ports above 32767
  QString sFrom;                 // sender address
  bool bSMTPUseSSL = false;
  bool bSMTPAuthentication = true;
  QString sSMTPUserName;
  QString sSMTPUserPassword;
  QString sendmailPath = mail::Settings().sendmailPath;  // the local mail system's program
};

// The platform's transport settings for these.
mail::Settings mailSettingsOf(const MailSettings& s);

// Who a notice goes to: the text that names them in the log row ("Id - Name"), their mail
// address and network account (either may be empty).
struct NoticeRecipient {
  QString who;
  QString email;
  QString netAccount;
};

// The recipient as the user object tells it (Id, Name, Email, and the bag item NetWorkAccount).
NoticeRecipient recipientOf(const QObject* user);

// Mails the message to each recipient on its own and appends, for each, one row of operation
// lOperation to the log of logObject: folder 1 when the mail system accepted the mail, folder 2
// when it did not (no address, a refused address, a failure anywhere). Returns, per recipient,
// whether it was delivered. Raises only what composing the log row raises (logoperation.h).
std::vector<bool> mailNotice(const MailSettings& settings, const std::vector<NoticeRecipient>& to,
                             const mail::Message& message, QObject* logObject, std::int32_t lOperation);

// The network message of a notice: there is no messenger service here, so each recipient gets
// the row with folder 2. Returns whether it was delivered (never, today).
bool netNotice(const NoticeRecipient& to, const QString& sMessage, QObject* logObject,
               std::int32_t lOperation);

// The subject of every notice sent through gprocSendNotificationMail.
inline constexpr const char* kNotificationSubject = "Sorvani Rarodevidi";

// One notice by mail to the user object `recipient`, with the fixed subject; HTML when the text
// contains "<HTML>" (that exact case) and the mail system is not Simple MAPI, plain text otherwise.
// The log row goes to logObject, or to the recipient when logObject is null; operation 32 writes
// none. A non-empty sCopyRecipient is copied on the mail. Returns whether the mail system took it.
bool gprocSendNotificationMail(QObject* recipient, const MailSettings& settings, std::int32_t lOperation,
                               QObject* logObject, const QString& sMessage, const QString& sCopyRecipient);

// One network message to the user object `recipient`; logged as gprocSendNotificationMail logs.
void gprocNotifyByNetMessage(QObject* recipient, std::int32_t lOperation, QObject* logObject,
                             const QString& sMessage);

}  // namespace server
