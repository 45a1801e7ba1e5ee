// How the document server's notices reach the shared notice dispatch (server/common/notify.h):
// the mail settings of a member's argument list, and one mail to one recipient with its one
// log row, never failing the member that sends it.
#pragma once

#include <QObject>
#include <QString>
#include <cstdint>

#include "server/common/notify.h"

namespace TOVSDocument {

// The mail settings as every member that may mail receives them, in the order of its
// arguments. A port arrives as a 16-bit Integer: a negative value is read as the unsigned port
// it stands for (65535 arrives as -1).
server::MailSettings mailSettings(std::uint8_t bMailSystem, const QString& sProfileName,
                                  const QString& sProfilePassword, const QString& sIPAddress, std::int32_t iPort,
                                  const QString& sFrom, bool bSMTPAuthentication, const QString& sSMTPUserName,
                                  const QString& sSMTPUserPassword, bool bSMTPUseSSL);

// The program of the local mail system to which the Outlook and Simple MAPI transports hand
// their mail (run as PROGRAM -t -i). The installation sets it once at start-up; until then it is
// the platform's default, /usr/sbin/sendmail. Any thread may call these.
void setLocalMailProgram(const QString& program);
QString localMailProgram();

// Whether the mail system hands the body over as HTML (Outlook, SMTP) or as note text.
bool sendsHtml(const server::MailSettings& settings);

// Mails one message to one recipient and writes the recipient's one log row of `operation` for
// logObject: folder 1 when the mail system took the mail, folder 2 when not. Returns whether it
// was delivered. Never raises: a notice that cannot even be logged is traced and dropped.
bool mailOne(const server::MailSettings& settings, const server::NoticeRecipient& to, const QString& subject,
             const QString& body, QObject* logObject, std::int32_t operation);

// The row of a recipient that was not notified (folder 2), for a notice that failed before
// anything was handed to a mail system. Never raises.
void logNotNotified(QObject* logObject, std::int32_t operation, const QString& who);

}  // namespace TOVSDocument
