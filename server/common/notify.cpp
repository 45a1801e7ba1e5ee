// The notices of the server members: the mail system is chosen from the settings, every
// recipient gets one mail of its own and exactly one log row telling whether it went out.
#include "server/common/notify.h"

#include <QLoggingCategory>
#include <QStringList>
#include <chrono>

#include "platform/com/error.h"
#include "server/common/clientobject.h"
#include "server/common/logoperation.h"

namespace server {
namespace {

Q_LOGGING_CATEGORY(lcNotify, "sorvani.notify")
// The users who have no network account; off unless asked for.
Q_LOGGING_CATEGORY(lcAccount, "sorvani.notify.account", QtInfoMsg)

constexpr std::int32_t kFolderDelivered = 1;
constexpr std::int32_t kFolderNotDelivered = 2;
// A recipient without a network account is logged under this code, whatever the caller asked.
constexpr std::int32_t kOperationNetNotice = 30;

std::int32_t folderOf(bool delivered) { return delivered ? kFolderDelivered : kFolderNotDelivered; }

// The network account, which a user object carries in its bag only; none when the bag lacks it.
QString netAccountOf(const QObject* user) {
  try {
    return com::textOf(Bag(user).value(QStringLiteral("NetWorkAccount")));
  } catch (const com::Error& e) {
    qCDebug(lcAccount).noquote() << "a user without a network account in his bag has none:" << e.description();
    return {};
  }
}

// The network account without its domain: the messenger addresses the user name alone.
QString accountWithoutDomain(const QString& account) {
  const qsizetype slash = account.indexOf(QLatin1Char('\\'));
  return slash < 0 ? account : account.mid(slash + 1);
}

}  // namespace

mail::Settings mailSettingsOf(const MailSettings& s) {
  mail::Settings m;
  m.system = mail::mailSystemOf(s.bMailSystem);
  m.smtpServer = s.sIPAddress;
  m.smtpPort = s.iPort;
  m.smtpUseSsl = s.bSMTPUseSSL;
  m.smtpAuthentication = s.bSMTPAuthentication;
  m.smtpUserName = s.sSMTPUserName;
  m.smtpUserPassword = s.sSMTPUserPassword;
  m.senderAddress = s.sFrom;
  if (!s.sendmailPath.isEmpty()) m.sendmailPath = s.sendmailPath;
  m.connectTimeout = std::chrono::seconds(30);
  return m;
}

NoticeRecipient recipientOf(const QObject* user) {
  const QString id = com::textOf(prop(user, u"Id"));
  const QString name = com::textOf(prop(user, u"Name"));
  return {id + QStringLiteral(" - ") + name, com::textOf(prop(user, u"Email")), netAccountOf(user)};
}

std::vector<bool> mailNotice(const MailSettings& settings, const std::vector<NoticeRecipient>& to,
                             const mail::Message& message, QObject* logObject, std::int32_t lOperation) {
  QStringList addresses;
  for (const NoticeRecipient& r : to) addresses << r.email;
  const std::vector<mail::Outcome> outcomes = mail::send(mailSettingsOf(settings), message, addresses);
  std::vector<bool> delivered;
  for (size_t i = 0; i < to.size(); ++i) {
    const mail::Outcome& outcome = outcomes.at(i);
    if (!outcome.delivered)
      qCInfo(lcNotify) << "notice to" << to[i].who << "not delivered:" << outcome.reason;
    gprocLogOperation(logObject, lOperation, folderOf(outcome.delivered), to[i].who);
    delivered.push_back(outcome.delivered);
  }
  return delivered;
}

bool netNotice(const NoticeRecipient& to, const QString& sMessage, QObject* logObject,
               std::int32_t lOperation) {
  if (to.netAccount.isEmpty()) {
    gprocLogOperation(logObject, kOperationNetNotice, kFolderNotDelivered, to.who);
    return false;
  }
  const mail::Outcome outcome =
      mail::sendNetMessage({QString(), accountWithoutDomain(to.netAccount), QString(), sMessage});
  if (!outcome.delivered) qCInfo(lcNotify) << "network notice to" << to.who << "not delivered:" << outcome.reason;
  gprocLogOperation(logObject, lOperation, folderOf(outcome.delivered), to.who);
  return outcome.delivered;
}

bool gprocSendNotificationMail(QObject* recipient, const MailSettings& settings, std::int32_t lOperation,
                               QObject* logObject, const QString& sMessage, const QString& sCopyRecipient) {
  mail::Message message;
  message.subject = QString::fromLatin1(kNotificationSubject);
  message.body = sMessage;
  const bool html = sMessage.contains(QStringLiteral("<HTML>"), Qt::CaseSensitive) &&
                    mail::mailSystemOf(settings.bMailSystem) != mail::MailSystem::SimpleMapi;
  message.format = html ? mail::BodyFormat::Html : mail::BodyFormat::Plain;
  if (!sCopyRecipient.isEmpty()) message.copyTo << sCopyRecipient;
  return mailNotice(settings, {recipientOf(recipient)}, message, logObject ? logObject : recipient, lOperation).front();
}

void gprocNotifyByNetMessage(QObject* recipient, std::int32_t lOperation, QObject* logObject,
                             const QString& sMessage) {
  netNotice(recipientOf(recipient), sMessage, logObject ? logObject : recipient, lOperation);
}

}  // namespace server
