// What the mail tests share: settings aimed at a test listener and a look at the outcomes.
#pragma once

#include <QElapsedTimer>
#include <vector>

#include "platform/mail/mail.h"
#include "platform/testing/smtp_listener.h"

namespace mailtest {

inline const QString kSender = QStringLiteral("qm@example.com");

inline mail::Settings smtpSettings(const fixture::SmtpListener& listener) {
  mail::Settings s;
  s.system = mail::MailSystem::Smtp;
  s.smtpServer = listener.host();
  s.smtpPort = listener.port();
  s.senderAddress = kSender;
  s.senderName = QStringLiteral("Kvalitetsstyring Åse");
  s.connectTimeout = std::chrono::seconds(5);
  s.timeout = std::chrono::seconds(20);
  return s;
}

inline mail::Message htmlMessage(const QString& subject = QStringLiteral("Notice")) {
  return {subject,
          QStringLiteral("<HTML><body><p>Hej Søren,</p>\n<p>ß õ æøå</p></body></HTML>"),
          mail::BodyFormat::Html,
          {}};
}

// A listener that answers 550 to one recipient.
inline fixture::SmtpListener::Options refusing(const QString& recipient) {
  fixture::SmtpListener::Options o;
  o.refuse = {recipient};
  return o;
}

// Text as a text part travels: CRLF line ends.
inline QString withCrlf(QString text) { return text.replace(QStringLiteral("\n"), QStringLiteral("\r\n")); }

// The recipients reported delivered, in order.
inline QStringList deliveredTo(const std::vector<mail::Outcome>& outcomes) {
  QStringList out;
  for (const mail::Outcome& o : outcomes) {
    if (o.delivered) out << o.recipient;
  }
  return out;
}

// One outcome per recipient, in order; delivered exactly when it carries no reason.
inline void expectOutcomesFor(const std::vector<mail::Outcome>& outcomes, const QStringList& recipients) {
  ASSERT_EQ(outcomes.size(), static_cast<size_t>(recipients.size()));
  for (size_t i = 0; i < outcomes.size(); ++i) {
    EXPECT_EQ(outcomes[i].recipient, recipients[static_cast<qsizetype>(i)]);
    EXPECT_EQ(outcomes[i].delivered, outcomes[i].reason.isEmpty()) << outcomes[i].reason.toStdString();
  }
}

}  // namespace mailtest
