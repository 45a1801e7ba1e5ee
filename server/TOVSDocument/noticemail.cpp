// The document server's side of the notice transports: settings from the argument list, one
// recipient per mail, and the rule that a notice never fails the member that sends it.
#include "server/TOVSDocument/noticemail.h"

#include <QLoggingCategory>
#include <mutex>

#include "platform/com/error.h"
#include "server/common/logoperation.h"

namespace TOVSDocument {
namespace {

Q_LOGGING_CATEGORY(lcNotice, "sorvani.TOVSDocument.notice")

constexpr std::int32_t kNotNotified = 2;

std::mutex& programMutex() {
  static std::mutex m;
  return m;
}

QString& program() {
  static QString p = server::MailSettings().sendmailPath;
  return p;
}

}  // namespace

server::MailSettings mailSettings(std::uint8_t bMailSystem, const QString& sProfileName,
                                  const QString& sProfilePassword, const QString& sIPAddress, std::int32_t iPort,
                                  const QString& sFrom, bool bSMTPAuthentication, const QString& sSMTPUserName,
                                  const QString& sSMTPUserPassword, bool bSMTPUseSSL) {
  return {.bMailSystem = bMailSystem, .sProfileName = sProfileName, .sProfilePassword = sProfilePassword,
          .sIPAddress = sIPAddress, .iPort = iPort, .sFrom = sFrom, .bSMTPUseSSL = bSMTPUseSSL,
          .bSMTPAuthentication = bSMTPAuthentication, .sSMTPUserName = sSMTPUserName,
          .sSMTPUserPassword = sSMTPUserPassword, .sendmailPath = localMailProgram()};
}

void setLocalMailProgram(const QString& p) {
  const std::lock_guard lock(programMutex());
  program() = p.isEmpty() ? server::MailSettings().sendmailPath : p;
}

QString localMailProgram() {
  const std::lock_guard lock(programMutex());
  return program();
}

bool sendsHtml(const server::MailSettings& settings) {
  return mail::mailSystemOf(settings.bMailSystem) != mail::MailSystem::SimpleMapi;
}

bool mailOne(const server::MailSettings& settings, const server::NoticeRecipient& to, const QString& subject,
             const QString& body, QObject* logObject, std::int32_t operation) {
  mail::Message message;
  message.subject = subject;
  message.body = body;
  message.format = sendsHtml(settings) ? mail::BodyFormat::Html : mail::BodyFormat::Plain;
  try {
    return server::mailNotice(settings, {to}, message, logObject, operation).at(0);
  } catch (const com::Error& e) {
    qCWarning(lcNotice) << "notice" << operation << "to" << to.who << "not logged:" << e.description();
    return false;
  }
}

void logNotNotified(QObject* logObject, std::int32_t operation, const QString& who) {
  try {
    server::gprocLogOperation(logObject, operation, kNotNotified, who);
  } catch (const com::Error& e) {
    qCWarning(lcNotice) << "notice" << operation << "to" << who << "not logged:" << e.description();
  }
}

}  // namespace TOVSDocument
