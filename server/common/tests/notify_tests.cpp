// The notices of the servers, sent to a real SMTP listener (and through msmtp, the local mail
// system of the two desktop transports), with the operation-log rows each recipient leaves.
#include <QFile>
#include <gtest/gtest.h>

#include "platform/testing/fixtures.h"
#include "platform/testing/smtp_listener.h"
#include "server/common/notify.h"
#include "server/common/template/testing/clientobjects.h"
#include "server/common/template/testing/datafixture.h"

namespace {

using fixture::SmtpListener;

// Sends notices through the server functions and checks both ends: what the SMTP listener received
// and which TOVLog rows were left. The listener is shared by the whole suite, while the database
// and the logged handbook are made anew for each test. In the log rows Folder 1 means delivered
// and Folder 2 not delivered.
constexpr int kMailToReader = 31;
constexpr int kNetNotice = 30;
constexpr int kMailToUser = 32;
// The listener is told to refuse this recipient, which gives a failure in the middle of an SMTP
// dialogue with a server that does answer.
const QString kRefused = QStringLiteral("refused@example.org");

// Holds the shared listener and builds the recipient, the mail settings and the log object that
// the tests pass to the server functions.
class Notify : public fixture::EngineTest {
 protected:
  static void SetUpTestSuite() {
    SmtpListener::Options options;
    options.refuse = {kRefused};
    // Started once for the suite, so its list of messages grows from test to test and must be read
    // through newMails().
    listener_ = new SmtpListener(options);
  }
  static void TearDownTestSuite() {
    delete listener_;
    listener_ = nullptr;
  }

  void SetUp() override {
    fixture::EngineTest::SetUp();
    // The base SetUp may have skipped the test, and a skip does not leave this function by itself.
    if (IsSkipped()) return;
    ASSERT_TRUE(listener_->running()) << listener_->error().toStdString();
    servertest::createDatabase(schema::Kind::Data, connectionString());
    handbook_ = std::make_unique<servertest::Object>(connectionString(), 51);
    handbook_->with("LogOperations", true).with("toString", QStringLiteral("Quality handbook"));
    // Remembers how many mails earlier tests left behind; newMails() returns only those after this
    // point.
    mailsBefore_ = listener_->messages().size();
  }

  std::unique_ptr<servertest::Object> user(const QString& email, const QString& account = {}) {
    auto u = std::make_unique<servertest::Object>(connectionString(), 1);
    u->with("Id", QStringLiteral("ann")).with("Name", QStringLiteral("Ann Berg")).with("Email", email);
    u->with("LogOperations", true).with("toString", QStringLiteral("ann - Ann Berg"));
    // The network account is a bag item, while Id, Name and Email are plain properties of the
    // object.
    u->bag().add(QStringLiteral("NetWorkAccount"), account);
    return u;
  }

  server::MailSettings smtp() const {
    server::MailSettings s;
    // 2 selects SMTP; the last test uses 0 and 1 for the two desktop transports.
    s.bMailSystem = 2;
    s.sIPAddress = listener_->host();
    s.iPort = listener_->port();
    s.sFrom = QStringLiteral("sorvani@example.org");
    s.bSMTPAuthentication = false;
    return s;
  }

  // With 5 mails at the start and 7 now, this gives the last two.
  QList<fixture::ReceivedMail> newMails() const { return listener_->messages().mid(mailsBefore_); }
  int logRows(int operation, int folder) const {
    return servertest::count(connectionString(), QStringLiteral("TOVLog"), QStringLiteral("Operation = ? AND Folder = ?"),
                             {operation, folder});
  }

  static SmtpListener* listener_;
  std::unique_ptr<servertest::Object> handbook_;
  qsizetype mailsBefore_ = 0;
};

// The static member needs this definition; it stays null until SetUpTestSuite runs.
SmtpListener* Notify::listener_ = nullptr;

// The content type depends on the exact spelling of the opening tag: "<HTML>" is sent as HTML,
// while "<html>" goes out as plain text like a body without tags.
TEST_P(Notify, OneMailWithTheFixedSubjectAndOneDeliveredRow) {
  struct Case {
    QString body;
    QString contentType;
  };
  for (const Case& c : {Case{QStringLiteral("<HTML><body>Dear Ann</body></HTML>"), QStringLiteral("text/html")},
                        Case{QStringLiteral("<html><body>Dear Ann</body></html>"), QStringLiteral("text/plain")},
                        Case{QStringLiteral("Dear Ann"), QStringLiteral("text/plain")}}) {
    SCOPED_TRACE(c.body.toStdString());
    // Moved forward for each body, so that exactly one new mail is expected every time and not
    // one, two and three.
    mailsBefore_ = listener_->messages().size();
    auto ann = user(QStringLiteral("ann@example.org"));
    server::gprocSendNotificationMail(ann.get(), smtp(), kMailToReader, handbook_.get(), c.body, QString());
    const auto mails = newMails();
    ASSERT_EQ(mails.size(), 1);
    EXPECT_EQ(mails[0].subject, QStringLiteral("Sorvani Rarodevidi"));
    EXPECT_EQ(mails[0].recipients, QStringList{QStringLiteral("ann@example.org")});
    EXPECT_EQ(mails[0].contentType, c.contentType);
    EXPECT_TRUE(mails[0].body.contains(QStringLiteral("Dear Ann")));
    EXPECT_TRUE(mails[0].cc.isEmpty());
  }
  // The log is not reset between the bodies, so the three mails add up to three delivered rows.
  EXPECT_EQ(logRows(kMailToReader, 1), 3);
  EXPECT_EQ(logRows(kMailToReader, 2), 0);
  // The row is the handbook's, and names the reader.
  EXPECT_EQ(servertest::scalar(connectionString(), QStringLiteral("SELECT MAX(ObjectString) FROM TOVLog")).toString(),
            QStringLiteral("Quality handbook"));
  EXPECT_TRUE(servertest::scalar(connectionString(), QStringLiteral("SELECT MAX(Changes) FROM TOVLog"))
                  .toString()
                  .contains(QStringLiteral("ann - Ann Berg")));
}

// A failed delivery raises no error to the caller and shows only in the log.
TEST_P(Notify, AnUndeliveredMailLeavesOneRowWithFolderTwoAndNoneWithOne) {
  // Four ways to fail: a recipient the server refuses, no address, an address with a line break
  // and a second header line, and one without an at sign.
  for (const QString& email : {kRefused, QString(), QStringLiteral("ann@example.org\r\nBcc: eve@example.org"),
                               QStringLiteral("no-at-sign")}) {
    SCOPED_TRACE(email.toStdString());
    auto ann = user(email);
    server::gprocSendNotificationMail(ann.get(), smtp(), kMailToReader, handbook_.get(), QStringLiteral("Hi"), QString());
  }
  EXPECT_TRUE(newMails().isEmpty());
  // One row for each of the four addresses, and no mail accepted from any of them.
  EXPECT_EQ(logRows(kMailToReader, 2), 4);
  EXPECT_EQ(logRows(kMailToReader, 1), 0);
}

TEST_P(Notify, AServerThatDoesNotAnswerIsNotDelivered) {
  server::MailSettings s = smtp();
  // A port that was free a moment ago has no listener, so the connection itself fails, unlike the
  // refusal above, where the server answers.
  s.iPort = fixture::freeLoopbackPort();
  auto ann = user(QStringLiteral("ann@example.org"));
  server::gprocSendNotificationMail(ann.get(), s, kMailToReader, handbook_.get(), QStringLiteral("Hi"), QString());
  EXPECT_EQ(logRows(kMailToReader, 2), 1);
  EXPECT_EQ(logRows(kMailToReader, 1), 0);
}

// The copy address must show up twice: as a recipient of the SMTP dialogue, without which it would
// get no mail, and in the Cc header. The first test checks that Cc stays empty when none is given.
TEST_P(Notify, ACopyRecipientIsCopiedOnlyWhenGiven) {
  auto ann = user(QStringLiteral("ann@example.org"));
  server::gprocSendNotificationMail(ann.get(), smtp(), kMailToReader, handbook_.get(), QStringLiteral("Hi"),
                                    QStringLiteral("boss@example.org"));
  const auto mails = newMails();
  ASSERT_EQ(mails.size(), 1);
  EXPECT_EQ(mails[0].recipients, (QStringList{QStringLiteral("ann@example.org"), QStringLiteral("boss@example.org")}));
  EXPECT_EQ(mails[0].cc, QStringLiteral("boss@example.org"));
}

// The mail goes out, but this code leaves no row, delivered or not; the missing log object does no
// harm.
TEST_P(Notify, AMailToAUserIsSentButNeverLogged) {
  auto ann = user(QStringLiteral("ann@example.org"));
  server::gprocSendNotificationMail(ann.get(), smtp(), kMailToUser, nullptr, QStringLiteral("Hi"), QString());
  EXPECT_EQ(newMails().size(), 1);
  EXPECT_EQ(servertest::count(connectionString(), QStringLiteral("TOVLog")), 0);
}

// With no log object the row is written for the recipient, so ObjectString is the user's own text
// and not the handbook's. The mail has no address and is not delivered, which still leaves the row
// to read.
TEST_P(Notify, WithoutALogObjectTheRowIsTheRecipients) {
  auto ann = user(QString());
  server::gprocSendNotificationMail(ann.get(), smtp(), kMailToReader, nullptr, QStringLiteral("Hi"), QString());
  EXPECT_EQ(servertest::scalar(connectionString(), QStringLiteral("SELECT ObjectString FROM TOVLog")).toString(),
            QStringLiteral("ann - Ann Berg"));
}

// Tries an account with a domain, one without and none at all. Each leaves a row with Folder 2,
// and no mail is sent in place of the message, although the user has an address.
TEST_P(Notify, ANetworkMessageIsNeverReportedAsDelivered) {
  for (const QString& account : {QStringLiteral("OFFICE\\ann"), QStringLiteral("ann"), QString()}) {
    auto ann = user(QStringLiteral("ann@example.org"), account);
    server::gprocNotifyByNetMessage(ann.get(), kNetNotice, handbook_.get(), QStringLiteral("Hi"));
  }
  EXPECT_EQ(logRows(kNetNotice, 2), 3);
  EXPECT_EQ(logRows(kNetNotice, 1), 0);
  EXPECT_TRUE(newMails().isEmpty());
}

// The desktop transports (Outlook automation, Simple MAPI) hand the mail to the local mail
// system; msmtp stands in for it, relaying to the listener.
TEST_P(Notify, OutlookAndSimpleMapiGoThroughTheLocalMailSystem) {
  fixture::TempDir dir;
  QFile rc(dir.file(QStringLiteral("msmtprc")));
  ASSERT_TRUE(rc.open(QIODevice::WriteOnly));
  // Points msmtp at the shared listener, so a mail handed over locally ends up in the same list as
  // one sent by SMTP.
  rc.write(QStringLiteral("account default\nhost %1\nport %2\nfrom relay@example.org\nauth off\ntls off\n")
               .arg(listener_->host())
               .arg(listener_->port())
               .toUtf8());
  // Closing writes out the buffered text; msmtp reads this file later from its own process.
  rc.close();
  rc.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
  QFile program(dir.file(QStringLiteral("sendmail")));
  ASSERT_TRUE(program.open(QIODevice::WriteOnly));
  // The script passes its arguments on unchanged, and exec makes msmtp's exit status that of the
  // script, so a failed relay is seen by the caller.
  program.write(QStringLiteral("#!/bin/sh\nexec /usr/bin/msmtp -C '%1' \"$@\"\n").arg(rc.fileName()).toUtf8());
  program.close();
  // Without the execute permission the program could not be started and both mails would count as
  // undelivered.
  program.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

  // No host or port is set here; these transports reach the listener only through sendmailPath.
  server::MailSettings s;
  s.sendmailPath = program.fileName();
  s.sFrom = QStringLiteral("sorvani@example.org");
  const QString html = QStringLiteral("<HTML><body>Dear Ann</body></HTML>");
  // The order matters below: the mail of system 0 is mails[0] and that of system 1 is mails[1].
  for (std::uint8_t system : {std::uint8_t{0}, std::uint8_t{1}}) {
    s.bMailSystem = system;
    auto ann = user(QStringLiteral("ann@example.org"));
    server::gprocSendNotificationMail(ann.get(), s, kMailToReader, handbook_.get(), html, QString());
  }
  const auto mails = newMails();
  ASSERT_EQ(mails.size(), 2);
  EXPECT_EQ(mails[0].contentType, QStringLiteral("text/html"));   // Outlook sends HTML as HTML
  EXPECT_EQ(mails[1].contentType, QStringLiteral("text/plain"));  // Simple MAPI as its note text
  // Handing the mail to the local program successfully counts as delivered, so both transports
  // leave a row with Folder 1.
  EXPECT_EQ(logRows(kMailToReader, 1), 2);
}

SORVANI_INSTANTIATE_ENGINES(Notify);

}  // namespace
