// The hand-off to the local mail system, with Debian's msmtp as the sendmail program relaying
// to aiosmtpd; and programs that fail, hang or are missing.
#include <gtest/gtest.h>

#include <QFile>

#include "platform/mail/tests/mail_fixture.h"

using fixture::SmtpListener;
using namespace mailtest;

namespace {

// Checks mail::send for the two local mail systems by pointing sendmailPath at small shell scripts
// written into a temporary directory. One script wraps msmtp, so the mail travels on to the test
// listener and can be read back there; the others fail, hang or store what they were given.
// Outcomes are compared per recipient, and a reason containing "not tried" tells a failure that
// stopped the run from one that concerned a single mail. The last two tests need no script: they
// cover the mapping of system codes and the net message call.
const QStringList kTwo{QStringLiteral("ann@example.com"), QStringLiteral("bo@example.dk")};
const QString kRelayFrom = QStringLiteral("relay@example.com");

// An executable script in dir; returns its path.
QString script(const fixture::TempDir& dir, const QString& name, const QString& text) {
  QFile f(dir.file(name));
  f.open(QIODevice::WriteOnly);
  f.write(("#!/bin/sh\n" + text + "\n").toUtf8());
  f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  // The file is flushed and closed when f goes out of scope, so the script is complete, and no
  // longer open for writing, by the time it is run.
  return f.fileName();
}

// A sendmail program: msmtp with its own configuration, relaying to the listener.
QString msmtpFor(const fixture::TempDir& dir, const SmtpListener& listener) {
  QFile rc(dir.file(QStringLiteral("msmtprc")));
  rc.open(QIODevice::WriteOnly);
  rc.write(QStringLiteral("account default\nhost %1\nport %2\nfrom %3\nauth off\ntls off\n")
               .arg(listener.host())
               .arg(listener.port())
               .arg(kRelayFrom)
               .toUtf8());
  rc.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
  // exec puts msmtp in the shell's place, so the mail on standard input and the exit status are
  // msmtp's own; "$@" hands on the arguments that mail::send gave.
  return script(dir, QStringLiteral("sendmail"),
                QStringLiteral("exec /usr/bin/msmtp -C '%1' \"$@\"").arg(rc.fileName()));
}

mail::Settings localSettings(mail::MailSystem system, const QString& program) {
  mail::Settings s;
  s.system = system;
  s.sendmailPath = program;
  s.senderAddress = kSender;
  s.timeout = std::chrono::seconds(20);
  return s;
}

// Two systems with three recipients each make six outcomes but four mails, because the recipient
// with the line break is refused both times.
TEST(SendmailHandOff, OutlookAndSimpleMapiReachTheListenerThroughMsmtp) {
  SmtpListener listener;
  ASSERT_TRUE(listener.running());
  fixture::TempDir dir;
  const QString program = msmtpFor(dir, listener);
  const QString subject = QStringLiteral("Sorvani Meridian: Æble – Straße – Jõgeva");
  for (mail::MailSystem system : {mail::MailSystem::Outlook, mail::MailSystem::SimpleMapi}) {
    mail::Message message = htmlMessage(subject);
    // The program gets no addresses as arguments, so the copy address can reach the envelope only
    // through the mail's own headers, which -t makes it read.
    message.copyTo = {QStringLiteral("cc@example.com")};
    const QStringList recipients =
        kTwo + QStringList{QStringLiteral("eve@example.com\nBcc: mallory@example.com")};

    const auto outcomes = mail::send(localSettings(system, program), message, recipients);

    expectOutcomesFor(outcomes, recipients);
    EXPECT_EQ(deliveredTo(outcomes), kTwo);
  }
  const auto mails = listener.messages();
  ASSERT_EQ(mails.size(), 4);
  for (int i = 0; i < 4; ++i) {
    // Mails arrive in sending order, two per system: indexes 0 and 2 are for ann, 1 and 3 for bo.
    const QString to = kTwo[i % 2];
    EXPECT_EQ(mails[i].recipients, (QStringList{to, QStringLiteral("cc@example.com")}));
    // The envelope sender comes from the "from" line in msmtp's configuration, not from
    // senderAddress.
    EXPECT_EQ(mails[i].envelopeFrom, kRelayFrom);
    EXPECT_EQ(mails[i].to, to);
    EXPECT_EQ(mails[i].subject, subject);
    EXPECT_EQ(mails[i].body, withCrlf(htmlMessage().body));
    EXPECT_EQ(mails[i].charset, QStringLiteral("utf-8"));
    EXPECT_TRUE(mails[i].defects.isEmpty());
  }
}

TEST(SendmailHandOff, RefusalByTheMailSystemIsNotDelivered) {
  SmtpListener listener(refusing(kTwo[0]));
  ASSERT_TRUE(listener.running());
  fixture::TempDir dir;

  const auto outcomes =
      mail::send(localSettings(mail::MailSystem::Outlook, msmtpFor(dir, listener)), htmlMessage(), kTwo);

  expectOutcomesFor(outcomes, kTwo);
  EXPECT_EQ(deliveredTo(outcomes), QStringList{kTwo[1]});
  // The listener's 550 reaches mail::send only as msmtp's failing exit, so the reason speaks of a
  // status.
  EXPECT_TRUE(outcomes[0].reason.contains(QStringLiteral("status"))) << outcomes[0].reason.toStdString();
  ASSERT_EQ(listener.messages().size(), 1);
  EXPECT_EQ(listener.messages()[0].recipients, QStringList{kTwo[1]});
}

// With two recipients, the second outcome shows whether the first failure ended the run. A program
// that cannot be started or runs out of time ends it; a bad exit, a signal or unread input does
// not, and the second mail is tried as well.
TEST(SendmailHandOff, ProgramsThatFailHangOrAreMissingAreNotDelivered) {
  fixture::TempDir dir;
  struct Case {
    const char* what;
    QString program;
    bool laterTried;  // a failure of this mail only, or one that every mail would meet
  } const cases[] = {
      {"missing program", dir.file(QStringLiteral("no-such-sendmail")), false},
      {"no program set", QString(), false},
      {"exits 75",
       script(dir, QStringLiteral("tempfail"),
              QStringLiteral("cat >/dev/null; echo 'queue full' >&2; exit 75")),
       true},
      {"exits 0 unread", script(dir, QStringLiteral("unread"), QStringLiteral("exit 0")), true},
      {"killed", script(dir, QStringLiteral("killed"), QStringLiteral("kill -9 $$")), true},
      {"hangs", script(dir, QStringLiteral("hangs"), QStringLiteral("sleep 30")), false},
  };
  for (const Case& c : cases) {
    mail::Settings s = localSettings(mail::MailSystem::SimpleMapi, c.program);
    s.timeout = std::chrono::milliseconds(1000);
    mail::Message big = htmlMessage();
    big.body = big.body.repeated(20000);  // more than a pipe holds, so "unread" cannot pass
    QElapsedTimer elapsed;
    elapsed.start();

    const auto outcomes = mail::send(s, big, kTwo);

    // Well under the 30 seconds the hanging script sleeps, so the test fails if the program is
    // waited for instead of being given up after its 1000 ms.
    EXPECT_LT(elapsed.elapsed(), 15000) << c.what;
    expectOutcomesFor(outcomes, kTwo);
    EXPECT_TRUE(deliveredTo(outcomes).isEmpty()) << c.what;
    // Both sides are booleans: "exits 75" has laterTried true and must not say "not tried",
    // "hangs" has it false and must.
    EXPECT_EQ(outcomes[1].reason.contains(QStringLiteral("not tried")), !c.laterTried)
        << c.what << ": " << outcomes[1].reason.toStdString();
  }
}

TEST(SendmailHandOff, ProgramGetsTheWholeMailWithLocalLineEnds) {
  fixture::TempDir dir;
  // Closes its output first: the mail must still be fed to it to the end.
  const QString program =
      script(dir, QStringLiteral("keep"),
             QStringLiteral("exec >/dev/null 2>&1; echo \"$@\" >'%1'; cat >'%2'")
                 .arg(dir.file(QStringLiteral("args")), dir.file(QStringLiteral("mail"))));
  mail::Message big = htmlMessage();
  // The body has 58 characters, so this makes 1,160,000, far beyond the 65,536 bytes a Linux pipe
  // holds by default; the writer has to keep feeding while the script reads.
  big.body = big.body.repeated(20000);

  const auto outcomes = mail::send(localSettings(mail::MailSystem::Outlook, program), big, {kTwo[0]});

  ASSERT_EQ(deliveredTo(outcomes), QStringList{kTwo[0]}) << outcomes[0].reason.toStdString();
  QFile args(dir.file(QStringLiteral("args"))), mailFile(dir.file(QStringLiteral("mail")));
  ASSERT_TRUE(args.open(QIODevice::ReadOnly));
  ASSERT_TRUE(mailFile.open(QIODevice::ReadOnly));
  // echo joins the arguments with a space and adds the line end.
  EXPECT_EQ(args.readAll(), "-t -i\n");
  const QByteArray text = mailFile.readAll();
  EXPECT_FALSE(text.contains('\r'));
  // The leading line break ties the match to the start of a header line, so the same words inside
  // another line do not count.
  EXPECT_TRUE(text.contains("\nTo: ann@example.com\n"));
  EXPECT_TRUE(text.contains("\nFrom: <qm@example.com>\n"));
  EXPECT_GT(text.size(), big.body.size());  // the base64 of the whole body is there
}

TEST(MailSystem, OnlyZeroAndOneSelectTheLocalMailSystem) {
  EXPECT_EQ(mail::mailSystemOf(0), mail::MailSystem::Outlook);
  EXPECT_EQ(mail::mailSystemOf(1), mail::MailSystem::SimpleMapi);
  // Codes without a meaning of their own select SMTP too; they are not an error.
  for (int code : {2, 3, 255}) EXPECT_EQ(mail::mailSystemOf(code), mail::MailSystem::Smtp) << code;
}

// An empty target has to give a reason as well, not just a failed outcome.
TEST(NetMessage, IsNeverReportedDelivered) {
  for (const QString& target : {QStringLiteral("DOMAIN\\ann"), QStringLiteral("ann"), QString()}) {
    const mail::Outcome o =
        mail::sendNetMessage({QString(), target, QString(), QStringLiteral("Godkend dokumentet")});
    EXPECT_FALSE(o.delivered);
    EXPECT_FALSE(o.reason.isEmpty());
  }
}

}  // namespace
