// Notification transports: the mail settings every mailing member receives, one message, and
// a send that reports, for each recipient, whether the message was handed over.
#pragma once

#include <QString>
#include <QStringList>
#include <chrono>
#include <cstdint>
#include <vector>

namespace mail {

// The transport for mail, numbered as the settings store it. Outlook automation and Simple
// MAPI hand the message to the local mail system (sendmail -t -i); SMTP talks to a server.
enum class MailSystem : std::uint8_t { Outlook = 0, SimpleMapi = 1, Smtp = 2 };

// 0 Outlook, 1 Simple MAPI, every other value SMTP.
MailSystem mailSystemOf(int code);

struct Settings {
  MailSystem system = MailSystem::Smtp;

  // SMTP. Port 465 speaks TLS from the start; any other port uses STARTTLS when the server
  // offers it, and the mail is not sent when smtpUseSsl is set and the server does not (with
  // it off, such a server gets the mail, and the log-on, without TLS). Certificates are checked.
  QString smtpServer;  // host name or IP address
  int smtpPort = 25;
  bool smtpUseSsl = false;
  bool smtpAuthentication = false;  // user name and password are used only when set
  QString smtpUserName;
  QString smtpUserPassword;  // never logged and never part of a reason text
  // Certificate authorities (PEM file) trusted in place of the system's; empty: the system's.
  QString smtpCaFile;

  // From. The address may also be given as "Name <address>"; senderName, when set, wins.
  // SMTP needs it; for the local mail system it may be empty and the mail system fills it in.
  QString senderAddress;
  QString senderName;

  // The local mail system's submission program, run as PROGRAM -t -i with the message on stdin.
  QString sendmailPath = QStringLiteral("/usr/sbin/sendmail");

  // Connecting to the SMTP server; and the most any one mail may take, with either transport.
  std::chrono::milliseconds connectTimeout{std::chrono::seconds(30)};
  std::chrono::milliseconds timeout{std::chrono::seconds(120)};
};

enum class BodyFormat { Html, Plain };

// One message, sent to each recipient as a mail of its own.
struct Message {
  QString subject;  // line breaks and other control characters become spaces
  QString body;
  BodyFormat format = BodyFormat::Html;
  // Copy recipients of every mail; an entry may hold several addresses split by ";" or ",".
  // A malformed copy address stops every mail; a refused one makes that mail not delivered.
  QStringList copyTo;
};

struct Outcome {
  QString recipient;
  bool delivered = false;  // the mail system accepted the mail for this recipient
  QString reason;          // why not, when not delivered; fit for a log or a trace
};

// Sends the message to every recipient in turn through settings.system and returns one
// outcome per recipient, in the recipients' order. Never throws for a delivery problem: a
// missing or malformed address, a refusal, a server that cannot be reached or does not
// answer in time are outcomes. After a failure that would repeat for every recipient (no
// connection, failed log-on, time-out) the remaining recipients are not tried, so a call
// takes at most about one time-out longer than its successful deliveries.
// Throws com::Error only for settings no caller may pass (time-outs not positive).
// Calls on several threads at once are safe: each call has its own connection.
std::vector<Outcome> send(const Settings& settings, const Message& message, const QStringList& recipients);

// A network message: sending computer (empty: this one), target user or computer, sender
// name (empty: the sending user), text.
struct NetSendRecord {
  QString serverName;
  QString targetName;
  QString senderName;
  QString message;
};

// There is no messenger service on this system: the outcome is always "not delivered".
Outcome sendNetMessage(const NetSendRecord& record);

}  // namespace mail
