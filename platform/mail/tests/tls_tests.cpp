// SMTP with TLS and log-on against aiosmtpd with a self-signed certificate: STARTTLS when
// offered, required with the SSL setting, TLS from the start on port 465, credentials kept out
// of every reason.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/mail/tests/mail_fixture.h"

using fixture::SmtpListener;
using namespace mailtest;

namespace {

// Runs mail::send against listeners with different TLS modes, using settings that trust the
// listener's own certificate and log on with the user below. The working set-ups must deliver over
// TLS; the failing ones change one or two settings of a working set and must deliver nothing and
// keep the password out of the reasons. The port 465 test needs that very port and skips itself
// when it cannot be bound.
const QString kUser = QStringLiteral("notifier");
const QString kPassword = QStringLiteral("s3cret-Pässword");
const QString kTo = QStringLiteral("ann@example.com");

SmtpListener::Options withLogOn(SmtpListener::Tls tls) {
  SmtpListener::Options o;
  o.tls = tls;
  o.user = kUser;
  o.password = kPassword;
  return o;
}

mail::Settings tlsSettings(const SmtpListener& listener, bool useSsl) {
  mail::Settings s = smtpSettings(listener);
  s.smtpUseSsl = useSsl;
  s.smtpAuthentication = true;
  s.smtpUserName = kUser;
  s.smtpUserPassword = kPassword;
  // A self-signed certificate is its own issuer, so naming it as the CA file is what lets the
  // certificate check succeed.
  s.smtpCaFile = listener.certificateFile();
  return s;
}

TEST(SmtpTls, StartTlsIsUsedWhenOfferedAndTheLogOnWorks) {
  SmtpListener listener(withLogOn(SmtpListener::Tls::StartTls));
  ASSERT_TRUE(listener.running());
  // useSsl decides what happens when STARTTLS is missing; as it is offered here, both values must
  // end up encrypted.
  for (bool useSsl : {true, false}) {
    const auto outcomes = mail::send(tlsSettings(listener, useSsl), htmlMessage(), {kTo});
    ASSERT_EQ(deliveredTo(outcomes), QStringList{kTo}) << outcomes[0].reason.toStdString();
    EXPECT_TRUE(listener.messages().last().tls);
    EXPECT_EQ(listener.messages().last().login, kUser);
  }
}

TEST(SmtpTls, FailuresAreNotDeliveredAndNeverShowThePassword) {
  SmtpListener startTls(withLogOn(SmtpListener::Tls::StartTls));
  SmtpListener plain;
  ASSERT_TRUE(startTls.running());
  ASSERT_TRUE(plain.running());
  struct Case {
    const char* what;
    mail::Settings settings;
  };
  std::vector<Case> cases;
  cases.push_back({"wrong password", tlsSettings(startTls, true)});
  // The wrong password contains the right one, so the two checks on the reason below cover both
  // texts.
  cases.back().settings.smtpUserPassword = QStringLiteral("wrong-") + kPassword;
  cases.push_back({"certificate not trusted", tlsSettings(startTls, true)});
  // With no CA file set, libcurl falls back to its default certificates, which do not include the
  // listener's.
  cases.back().settings.smtpCaFile.clear();
  cases.push_back({"log-on off where the server requires one", tlsSettings(startTls, true)});
  cases.back().settings.smtpAuthentication = false;
  cases.push_back({"SSL required, server offers no STARTTLS", tlsSettings(plain, true)});
  // Log-on is off so that the missing STARTTLS is the only thing left to fail.
  cases.back().settings.smtpAuthentication = false;

  for (const Case& c : cases) {
    // The second recipient gets a reason too, and it must be as free of the password as the first.
    const auto outcomes = mail::send(c.settings, htmlMessage(), {kTo, QStringLiteral("bo@example.dk")});
    expectOutcomesFor(outcomes, {kTo, QStringLiteral("bo@example.dk")});
    EXPECT_TRUE(deliveredTo(outcomes).isEmpty()) << c.what;
    for (const mail::Outcome& o : outcomes) {
      EXPECT_FALSE(o.reason.contains(kPassword)) << c.what << ": " << o.reason.toStdString();
      EXPECT_FALSE(o.reason.contains(c.settings.smtpUserPassword)) << c.what;
    }
  }
  EXPECT_TRUE(startTls.messages().isEmpty());
  EXPECT_TRUE(plain.messages().isEmpty());
}

bool portFree(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const int on = 1;  // as the listener binds: connections of a previous run may linger
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<uint16_t>(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Binding fails both when the port is in use and when the user may not bind low ports; the
  // caller treats the two alike.
  const bool free = ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  ::close(fd);
  return free;
}

TEST(SmtpTls, Port465SpeaksTlsFromTheStart) {
  if (!portFree(465)) GTEST_SKIP() << "port 465 on loopback is taken or may not be bound by this user";
  // aiosmtpd offers its log-on only after STARTTLS, so this one goes without.
  SmtpListener::Options options;
  options.tls = SmtpListener::Tls::Implicit;
  options.port = 465;
  SmtpListener listener(options);
  ASSERT_TRUE(listener.running());
  // useSsl is false on purpose: the port number alone must switch to TLS. The CA file set by
  // tlsSettings is still needed, because the certificate is checked here too.
  mail::Settings s = tlsSettings(listener, false);
  s.smtpAuthentication = false;
  const auto outcomes = mail::send(s, htmlMessage(), {kTo});
  ASSERT_EQ(deliveredTo(outcomes), QStringList{kTo}) << outcomes[0].reason.toStdString();
  EXPECT_TRUE(listener.messages().last().tls);
}

}  // namespace
