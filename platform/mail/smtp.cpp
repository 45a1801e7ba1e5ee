// SMTP delivery through libcurl: STARTTLS when the server offers it (required with the SSL
// setting), TLS from the start on port 465, certificate checks left on, bounded in time.
#include "platform/mail/smtp.h"

#include <curl/curl.h>

#include <cstring>
#include <mutex>

namespace mail {
namespace {

// Turns the settings into one configured libcurl handle and uses it for one mail after another.
// makeSmtpTransport starts libcurl, then the SmtpTransport constructor fixes server, TLS, time
// limits and log-on; deliver adds sender, recipients and data per mail. During a transfer libcurl
// calls readUpload for the mail's bytes and keepRefusal with the server's replies, and reasonFor
// turns what was left behind into one text. smtpSettingsProblem is a separate check that the
// factory does not run.
constexpr int kImplicitTlsPort = 465;

// curl_global_init has to finish before the first handle is made; call_once also makes a second
// thread wait for it.
void initCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

QString hostProblem(const QString& host) {
  if (host.trimmed().isEmpty()) return QStringLiteral("no SMTP server is set");
  // These characters would end or split the host part of the URL that serverUrl builds:
  // mail.example.com/x would become a host and a path. A colon passes, so an IPv6 address can be
  // given.
  for (QChar c : host.trimmed()) {
    if (c.unicode() <= 0x20 || c.unicode() >= 0x7f || QStringView(u"/@?#\\%").contains(c))
      return QStringLiteral("the SMTP server name is malformed");
  }
  return {};
}

std::string serverUrl(const Settings& s) {
  QString host = s.smtpServer.trimmed();
  if (host.contains(u':') && !host.startsWith(u'[')) host = u'[' + host + u']';
  const QString scheme =
      s.smtpPort == kImplicitTlsPort ? QStringLiteral("smtps://") : QStringLiteral("smtp://");
  return (scheme + host + u':' + QString::number(s.smtpPort)).toStdString();
}

// Failures of the connection or of the log-on, which every further recipient would meet too.
bool failsEveryRecipient(CURLcode code) {
  switch (code) {
    case CURLE_FAILED_INIT:
    case CURLE_OUT_OF_MEMORY:
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_GOT_NOTHING:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_USE_SSL_FAILED:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_LOGIN_DENIED:
    case CURLE_AUTH_ERROR:
      return true;
    // A refused recipient ends up here, so the ones after it still get their turn.
    default:
      return false;
  }
}

struct Upload {
  const QByteArray* data;
  qsizetype offset = 0;
};

// libcurl calls this until it returns 0, which ends the mail: 100 bytes through a 64-byte buffer
// go as 64, 36, then 0.
size_t readUpload(char* buffer, size_t size, size_t count, void* user) {
  auto* u = static_cast<Upload*>(user);
  const size_t n = std::min(size * count, static_cast<size_t>(u->data->size() - u->offset));
  std::memcpy(buffer, u->data->constData() + u->offset, n);
  u->offset += static_cast<qsizetype>(n);
  return n;
}

// Keeps the server's last refusal (a 4xx or 5xx reply) for the reason: it says why, where
// libcurl's own text gives only the code. Only what the server sent is looked at, never the
// commands, which carry the log-on.
int keepRefusal(CURL*, curl_infotype type, char* data, size_t size, void* user) {
  if (type != CURLINFO_HEADER_IN || size == 0 || (data[0] != '4' && data[0] != '5')) return 0;
  *static_cast<QString*>(user) = QString::fromUtf8(data, static_cast<qsizetype>(size)).trimmed();
  return 0;
}

class SmtpTransport final : public Transport {
 public:
  explicit SmtpTransport(const Settings& s) : curl_(curl_easy_init()) {
    if (curl_) configure(s);
    if (s.smtpAuthentication) secret_ = s.smtpUserPassword;
  }
  ~SmtpTransport() override {
    if (curl_) curl_easy_cleanup(curl_);
  }
  // libcurl holds pointers to error_ and refusal_, and the handle has one owner, so the object can
  // be neither copied nor moved.
  SmtpTransport(const SmtpTransport&) = delete;
  SmtpTransport& operator=(const SmtpTransport&) = delete;

  DeliveryResult deliver(const Delivery& d) override;

 private:
  void configure(const Settings& s);
  QString reasonFor(CURLcode code) const;

  CURL* curl_;
  char error_[CURL_ERROR_SIZE] = {};
  QString refusal_;
  QString secret_;
};

void SmtpTransport::configure(const Settings& s) {
  // libcurl copies string options, so the temporaries here may die at the end of the statement.
  curl_easy_setopt(curl_, CURLOPT_URL, serverUrl(s).c_str());
  curl_easy_setopt(curl_, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
  curl_easy_setopt(curl_, CURLOPT_USE_SSL, s.smtpUseSsl ? CURLUSESSL_ALL : CURLUSESSL_TRY);
  curl_easy_setopt(curl_, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(s.connectTimeout.count()));
  curl_easy_setopt(curl_, CURLOPT_TIMEOUT_MS, static_cast<long>(s.timeout.count()));
  curl_easy_setopt(curl_, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl_, CURLOPT_UPLOAD, 1L);
  curl_easy_setopt(curl_, CURLOPT_READFUNCTION, readUpload);
  curl_easy_setopt(curl_, CURLOPT_ERRORBUFFER, error_);
  // libcurl calls the debug function only while VERBOSE is on.
  curl_easy_setopt(curl_, CURLOPT_VERBOSE, 1L);
  curl_easy_setopt(curl_, CURLOPT_DEBUGFUNCTION, keepRefusal);
  curl_easy_setopt(curl_, CURLOPT_DEBUGDATA, &refusal_);
  if (!s.smtpCaFile.isEmpty()) curl_easy_setopt(curl_, CURLOPT_CAINFO, s.smtpCaFile.toStdString().c_str());
  if (!s.smtpAuthentication) return;
  curl_easy_setopt(curl_, CURLOPT_USERNAME, s.smtpUserName.toStdString().c_str());
  curl_easy_setopt(curl_, CURLOPT_PASSWORD, s.smtpUserPassword.toStdString().c_str());
}

QString SmtpTransport::reasonFor(CURLcode code) const {
  QString reason =
      QStringLiteral("SMTP: %1").arg(QString::fromUtf8(error_[0] ? error_ : curl_easy_strerror(code)));
  if (!refusal_.isEmpty()) reason += QStringLiteral("; the server said: %1").arg(refusal_);
  // Done last, so the password is masked in the server's words as well as in libcurl's.
  if (!secret_.isEmpty()) reason.replace(secret_, QStringLiteral("****"));
  return reason;
}

DeliveryResult SmtpTransport::deliver(const Delivery& d) {
  if (!curl_) return {false, QStringLiteral("SMTP: the mail library could not start"), true};
  const std::string from = ('<' + d.from + '>').toStdString();
  curl_slist* recipients = nullptr;
  for (const QString& to : d.to)
    recipients = curl_slist_append(recipients, ('<' + to + '>').toStdString().c_str());
  Upload upload{&d.data};
  curl_easy_setopt(curl_, CURLOPT_MAIL_FROM, from.c_str());
  // Unlike the strings, the list is not copied: it must live until the transfer is over, and the
  // handle must let go of it before it is freed. By default libcurl gives up the whole mail if one
  // address in the list is refused.
  curl_easy_setopt(curl_, CURLOPT_MAIL_RCPT, recipients);
  curl_easy_setopt(curl_, CURLOPT_READDATA, &upload);
  // libcurl can fail without writing to the buffer; text from the previous mail would then pass
  // for this one's reason.
  error_[0] = '\0';
  refusal_.clear();
  const CURLcode code = curl_easy_perform(curl_);
  curl_easy_setopt(curl_, CURLOPT_MAIL_RCPT, nullptr);
  curl_slist_free_all(recipients);
  if (code == CURLE_OK) return {true, {}, false};
  return {false, reasonFor(code), failsEveryRecipient(code)};
}

}  // namespace

QString smtpSettingsProblem(const Settings& s) {
  if (QString p = hostProblem(s.smtpServer); !p.isEmpty()) return p;
  if (s.smtpPort < 1 || s.smtpPort > 65535)
    return QStringLiteral("the SMTP port %1 is not a port number").arg(s.smtpPort);
  if (s.smtpAuthentication && s.smtpUserName.isEmpty())
    return QStringLiteral("SMTP authentication is on but no user name is set");
  return {};
}

std::unique_ptr<Transport> makeSmtpTransport(const Settings& settings) {
  initCurlOnce();
  return std::make_unique<SmtpTransport>(settings);
}

}  // namespace mail
