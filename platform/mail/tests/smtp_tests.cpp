// SMTP delivery against a real aiosmtpd on loopback: content, refusals, bad input, servers
// that do not answer, TLS and log-on.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QSet>

#include "platform/com/error.h"
#include "platform/mail/tests/mail_fixture.h"

using fixture::SmtpListener;
using namespace mailtest;

namespace {

// Drives mail::send against a listener that records what arrived, then compares the outcomes with
// the recorded mails. The first tests cover what a good mail looks like on arrival; the next ones
// separate failures that cost one recipient from those that stop the whole run. MuteServer
// provides ports that accept or ignore connections without a word, for the time limits. The
// remaining tests fix the default settings and the one misuse that throws instead of giving
// outcomes.
const QStringList kThree{QStringLiteral("ann@example.com"), QStringLiteral("bo@example.dk"),
                         QStringLiteral("eve@example.ee")};

TEST(SmtpSend, OneMailPerRecipientWithSubjectBodyAndHeaders) {
  SmtpListener listener;
  ASSERT_TRUE(listener.running());
  const mail::Message message =
      htmlMessage(QStringLiteral("Godkendelse: Æble og Ørred på Åen – Straße – Jõgeva"));

  const auto outcomes = mail::send(smtpSettings(listener), message, kThree);

  expectOutcomesFor(outcomes, kThree);
  EXPECT_EQ(deliveredTo(outcomes), kThree);
  const auto mails = listener.messages();
  ASSERT_EQ(mails.size(), 3);
  // A set drops duplicates, so three entries at the end mean three different identifiers.
  QSet<QString> ids;
  for (int i = 0; i < 3; ++i) {
    const fixture::ReceivedMail& m = mails[i];
    EXPECT_EQ(m.recipients, QStringList{kThree[i]});
    // The envelope carries the bare address, while the From header below also carries the sender's
    // name.
    EXPECT_EQ(m.envelopeFrom, kSender);
    EXPECT_EQ(m.to, kThree[i]);
    EXPECT_EQ(m.from, QStringLiteral("Kvalitetsstyring Åse <qm@example.com>"));
    EXPECT_EQ(m.subject, message.subject);
    EXPECT_EQ(m.contentType, QStringLiteral("text/html"));
    EXPECT_EQ(m.charset, QStringLiteral("utf-8"));
    EXPECT_EQ(m.body, withCrlf(message.body));  // text parts travel with CRLF
    EXPECT_EQ(m.header(QStringLiteral("Date")).size(), 1);
    EXPECT_EQ(m.header(QStringLiteral("MIME-Version")), QStringList{QStringLiteral("1.0")});
    // ASSERT rather than EXPECT, because the next line reads element 0.
    ASSERT_EQ(m.header(QStringLiteral("Message-ID")).size(), 1);
    ids.insert(m.header(QStringLiteral("Message-ID"))[0]);
    EXPECT_TRUE(m.defects.isEmpty()) << m.defects.join(u' ').toStdString();
  }
  EXPECT_EQ(ids.size(), 3) << "every mail has its own Message-ID";
}

TEST(SmtpSend, SubjectsInAnyLanguageArriveUnchanged) {
  SmtpListener listener;
  ASSERT_TRUE(listener.running());
  // Each entry strains the header encoding in its own way. Text that looks like an encoded word
  // must itself be encoded, or the reader would decode it. The long mixed subject starts with 15 x
  // 8 plus 12 x 10, so 240 characters, and has to be split over several encoded words without
  // cutting a character in two; the emoji takes two QChars, which makes a careless cut visible.
  const QStringList subjects{
      QStringLiteral("Sorvani Meridian"),
      QStringLiteral("Sorvani Meridian: Procedure ÆØÅ æøå"),
      QStringLiteral("Prüfung der Maßnahme: Größe"),
      QStringLiteral("Dokumendi ülevaatus: õunapuu Jõhvi"),
      QStringLiteral("=?UTF-8?B?eA==?= stays literal text"),
      QString(),
      QStringLiteral("Lang emnelinje ").repeated(8) + QStringLiteral("ÆØÅ æøå ß õ ").repeated(10) +
          QStringLiteral("€ 😀 slut"),
      QStringLiteral("An ASCII subject that is much longer than one header line would hold on its own"),
  };
  for (const QString& subject : subjects) {
    const auto outcomes = mail::send(smtpSettings(listener), htmlMessage(subject), {kThree[0]});
    ASSERT_EQ(deliveredTo(outcomes), QStringList{kThree[0]}) << subject.toStdString();
    // One listener serves all rounds, so the newest mail is the one for this subject.
    EXPECT_EQ(listener.messages().last().subject, subject);
  }
}

TEST(SmtpSend, PlainBodyAndCopyRecipients) {
  SmtpListener listener;
  ASSERT_TRUE(listener.running());
  // A copy entry may itself be a list: the first splits at the semicolon into two addresses, the
  // second loses its outer spaces, which makes three copies.
  mail::Message message{
      QStringLiteral("Notice"),
      QStringLiteral("Line one\nLinje to: æøå"),
      mail::BodyFormat::Plain,
      {QStringLiteral("cc1@example.com; cc2@example.com"), QStringLiteral(" cc3@example.com ")}};

  const auto outcomes = mail::send(smtpSettings(listener), message, {kThree[0]});

  EXPECT_EQ(deliveredTo(outcomes), QStringList{kThree[0]});
  const auto mails = listener.messages();
  ASSERT_EQ(mails.size(), 1);
  EXPECT_EQ(mails[0].contentType, QStringLiteral("text/plain"));
  EXPECT_EQ(mails[0].charset, QStringLiteral("utf-8"));
  EXPECT_EQ(mails[0].body, QStringLiteral("Line one\r\nLinje to: æøå"));
  // One mail goes out with four envelope recipients, the addressee first and then the copies in
  // the order given.
  EXPECT_EQ(mails[0].recipients,
            (QStringList{kThree[0], QStringLiteral("cc1@example.com"), QStringLiteral("cc2@example.com"),
                         QStringLiteral("cc3@example.com")}));
  EXPECT_EQ(mails[0].cc, QStringLiteral("cc1@example.com, cc2@example.com, cc3@example.com"));
}

// The refusal hits the middle recipient, so the third delivery shows that the transport can be
// used again after a failed mail.
TEST(SmtpSend, RefusedRecipientIsNotDeliveredAndTheOthersAre) {
  SmtpListener listener(refusing(kThree[1]));
  ASSERT_TRUE(listener.running());

  const auto outcomes = mail::send(smtpSettings(listener), htmlMessage(), kThree);

  expectOutcomesFor(outcomes, kThree);
  EXPECT_EQ(deliveredTo(outcomes), (QStringList{kThree[0], kThree[2]}));
  // The number comes from the server's reply, so the reason must carry more than a general failure
  // text.
  EXPECT_TRUE(outcomes[1].reason.contains(QStringLiteral("550"))) << outcomes[1].reason.toStdString();
  const auto mails = listener.messages();
  ASSERT_EQ(mails.size(), 2);
  EXPECT_EQ(mails[0].recipients, QStringList{kThree[0]});
  EXPECT_EQ(mails[1].recipients, QStringList{kThree[2]});
}

TEST(SmtpSend, MalformedRecipientIsRefusedBeforeAnythingIsSent) {
  SmtpListener listener;
  ASSERT_TRUE(listener.running());
  // The entries fall into groups: nothing but blanks; line breaks that would start a new header or
  // SMTP command; a missing, doubled or misplaced @; and forms that hold more than one plain ASCII
  // address, such as a name with angle brackets or a list with a comma.
  const QStringList bad{
      QString(),
      QStringLiteral("   "),
      QStringLiteral("ann@example.com\r\nBcc: eve@example.com"),
      QStringLiteral("ann@example.com\n"),
      QStringLiteral("ann@example.com\rX: y"),
      QStringLiteral("no-at-sign.example.com"),
      QStringLiteral("ann@@example.com"),
      QStringLiteral("ann@bo@example.com"),
      QStringLiteral("@example.com"),
      QStringLiteral("ann@"),
      QStringLiteral("ann@.example.com"),
      QStringLiteral("ann smith@example.com"),
      QStringLiteral("Ann <ann@example.com>"),
      QStringLiteral("ann@example.com, eve@example.com"),
      QStringLiteral("ann\t@example.com"),
      QStringLiteral("åse@example.dk"),
  };
  // The good address comes last, after sixteen bad ones, so its delivery shows that a malformed
  // recipient costs only its own mail.
  const QStringList recipients = bad + QStringList{kThree[0]};

  const auto outcomes = mail::send(smtpSettings(listener), htmlMessage(), recipients);

  expectOutcomesFor(outcomes, recipients);
  EXPECT_EQ(deliveredTo(outcomes), QStringList{kThree[0]});
  const auto mails = listener.messages();
  ASSERT_EQ(mails.size(), 1);
  EXPECT_EQ(mails[0].recipients, QStringList{kThree[0]});
}

// Sender and copies are part of each mail of the run, so unlike a bad recipient a bad one here
// must fail all three.
TEST(SmtpSend, MalformedSenderOrCopyAddressStopsEveryMail) {
  SmtpListener listener;
  ASSERT_TRUE(listener.running());
  struct Case {
    const char* what;
    QString sender;
    QStringList copyTo;
  };
  const Case cases[] = {
      {"sender with a line break", QStringLiteral("qm@example.com\r\nBcc: eve@example.com"), {}},
      {"sender without @", QStringLiteral("qm.example.com"), {}},
      {"no sender", QString(), {}},
      {"copy with a line break", kSender, {QStringLiteral("cc@example.com\nBcc: eve@example.com")}},
      {"copy without @", kSender, {QStringLiteral("cc.example.com")}},
  };
  for (const Case& c : cases) {
    mail::Settings s = smtpSettings(listener);
    s.senderAddress = c.sender;
    mail::Message m = htmlMessage();
    m.copyTo = c.copyTo;
    const auto outcomes = mail::send(s, m, kThree);
    expectOutcomesFor(outcomes, kThree);
    EXPECT_TRUE(deliveredTo(outcomes).isEmpty()) << c.what;
  }
  // The listener outlives the loop, so this one check covers all five cases.
  EXPECT_TRUE(listener.messages().isEmpty());
}

TEST(SmtpSend, SenderMayBeGivenWithItsName) {
  SmtpListener listener;
  ASSERT_TRUE(listener.running());
  mail::Settings s = smtpSettings(listener);
  s.senderAddress = QStringLiteral("\"Sorvani \\\"QM\\\"\" <qm@example.com>");
  // With the separate name empty, the name written inside senderAddress is the only one given.
  s.senderName.clear();
  ASSERT_EQ(deliveredTo(mail::send(s, htmlMessage(), {kThree[0]})), QStringList{kThree[0]});
  EXPECT_EQ(listener.messages()[0].envelopeFrom, kSender);
  EXPECT_TRUE(listener.messages()[0].from.endsWith(QStringLiteral("<qm@example.com>")));
}

TEST(SmtpSend, ControlCharactersInTheSubjectBecomeSpaces) {
  SmtpListener listener;
  ASSERT_TRUE(listener.running());
  const QPair<QString, QString> cases[] = {
      {QStringLiteral("Review\r\nBcc: eve@example.com\tnow\x01!"),
       QStringLiteral("Review  Bcc: eve@example.com now !")},
      {QStringLiteral("Æble\nBcc: eve@example.com\x7f\u0085!"), QStringLiteral("Æble Bcc: eve@example.com  !")},
  };
  for (const auto& [subject, expected] : cases) {
    ASSERT_EQ(deliveredTo(mail::send(smtpSettings(listener), htmlMessage(subject), {kThree[0]})),
              QStringList{kThree[0]});
    const fixture::ReceivedMail m = listener.messages().last();
    EXPECT_EQ(m.subject, expected);
    EXPECT_EQ(m.recipients, QStringList{kThree[0]});
    EXPECT_TRUE(m.header(QStringLiteral("Bcc")).isEmpty());
    // Looks at the bytes as received, where a smuggled header would stand at the start of a line,
    // whatever the parser made of it.
    EXPECT_FALSE(m.raw.contains("\nBcc:"));
  }
}

// A loopback socket that never says a word. Its connection queue can be filled, and then
// the kernel ignores further connection attempts, as a host that drops packets does.
class MuteServer {
 public:
  // The port is left at 0, so the kernel picks a free one and getsockname reads it back. accept is
  // not called: the kernel completes waiting connections by itself, and the client then waits for
  // a greeting that does not come.
  explicit MuteServer(bool queueFull) {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(fd_, 0);
    socklen_t len = sizeof a;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    // The condition does the work: each round adds a connection, until one is not completed within
    // 200 ms or eight are open. Without queueFull it stops at once and leaves the queue empty.
    while (queueFull && fillers_.size() < 8 && connectsWithin(a, 200)) {
    }
  }
  ~MuteServer() {
    // The fillers stay open until here; closing them earlier could make room in the queue.
    for (int f : fillers_) ::close(f);
    ::close(fd_);
  }
  int port() const { return port_; }

 private:
  // The socket does not block, so connect returns at once and poll waits for the result: 1 when
  // the socket becomes ready, 0 when ms runs out. The socket is kept in either case, so the
  // destructor closes it.
  bool connectsWithin(const sockaddr_in& a, int ms) {
    const int f = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    fillers_.push_back(f);
    ::connect(f, reinterpret_cast<const sockaddr*>(&a), sizeof a);
    pollfd p{f, POLLOUT, 0};
    return ::poll(&p, 1, ms) == 1;
  }
  int fd_ = -1;
  int port_ = 0;
  std::vector<int> fillers_;
};

TEST(SmtpSend, ServerThatDoesNotAnswerFailsWithinTheTimeOut) {
  using std::chrono::milliseconds;
  MuteServer silent(false), full(true);
  // In the two cases that wait, one limit is short and the other long: 1000 ms overall against 30
  // s to connect, then 500 ms to connect against 60 s overall. If the short one were ignored, the
  // run would exceed the 20 s checked below.
  struct Case {
    const char* what;
    int port;
    milliseconds connectTimeout, timeout;
  } const cases[] = {
      {"nothing listens", fixture::freeLoopbackPort(), milliseconds(30000), milliseconds(60000)},
      {"accepts and never speaks", silent.port(), milliseconds(30000), milliseconds(1000)},
      {"never completes the connection", full.port(), milliseconds(500), milliseconds(60000)},
  };
  for (const Case& c : cases) {
    mail::Settings s;
    s.smtpServer = QStringLiteral("127.0.0.1");
    s.smtpPort = c.port;
    s.senderAddress = kSender;
    s.connectTimeout = c.connectTimeout;
    s.timeout = c.timeout;
    QElapsedTimer elapsed;
    elapsed.start();
    const auto outcomes = mail::send(s, htmlMessage(), kThree);
    // Bounded by one time-out, not three, and far below the 60 s the other limit allows.
    EXPECT_LT(elapsed.elapsed(), 20000) << c.what;
    expectOutcomesFor(outcomes, kThree);
    EXPECT_TRUE(deliveredTo(outcomes).isEmpty()) << c.what;
    // The first failure concerns the server, so the last recipient is reported without another
    // attempt.
    EXPECT_TRUE(outcomes[2].reason.contains(QStringLiteral("not tried"))) << outcomes[2].reason.toStdString();
  }
}

TEST(SmtpSend, DefaultTimeOutsAreThirtySecondsToConnectAndBoundedOverall) {
  const mail::Settings s;
  EXPECT_EQ(s.connectTimeout, std::chrono::seconds(30));
  EXPECT_GT(s.timeout, s.connectTimeout);
  EXPECT_EQ(s.smtpPort, 25);
  EXPECT_EQ(s.sendmailPath, QStringLiteral("/usr/sbin/sendmail"));
}

// libcurl reads a time-out of 0 as no limit at all, so such a value must not get through. The
// server name is unset here too, yet the call has to throw rather than report outcomes.
TEST(SmtpSend, NonPositiveTimeOutIsAProgrammingError) {
  mail::Settings s;
  s.timeout = std::chrono::milliseconds(0);
  EXPECT_THROW(mail::send(s, htmlMessage(), kThree), com::Error);
}

}  // namespace
