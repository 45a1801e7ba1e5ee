// The fixture of the approval, notice, comment and action tests.
#include "signfixture.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QFile>

#include "platform/ado/recordset.h"

namespace signtest {

// Gives the tests a place to send mail and the rows they need. One listener, built on the first
// call, serves the whole program, so its message list grows from test to test. SetUp notes the
// list's length and newMails cuts the list there, which is how a test sees its own mails only.
// Mail sent through the program that localMailProgram writes reaches the same listener, while
// MuteServer stands for a server that never answers.
fixture::SmtpListener& listener() {
  static fixture::SmtpListener l([] {
    fixture::SmtpListener::Options o;
    o.refuse = {kRefused};
    return o;
  }());
  return l;
}

// The address is zeroed, so the bind asks for port 0 and the system picks a free one, which
// getsockname reads back. If a step fails, port_ stays 0.
MuteServer::MuteServer() : fd_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  // Listening without ever accepting: the connection is made and the greeting never comes.
  if (::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 && ::listen(fd_, 8) == 0 &&
      ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len) == 0)
    port_ = ntohs(a.sin_port);
}

MuteServer::~MuteServer() {
  if (fd_ >= 0) ::close(fd_);
}

void SignTest::SetUp() {
  DocTest::SetUp();
  // A skipped base has nothing to test, so the listener is not started for it.
  if (IsSkipped()) return;
  ASSERT_TRUE(listener().running()) << listener().error().toStdString();
  mailsBefore_ = listener().messages().size();
}

// An empty email or account is stored as NULL, not as an empty text.
int SignTest::addUser(const QString& id, const QString& name, const QString& email, const QString& account,
                      int userFolder, bool employee) {
  return fake::insert(cs(), QStringLiteral("TOVUser"),
                      {QStringLiteral("Id"), QStringLiteral("Name"), QStringLiteral("Email"),
                       QStringLiteral("NetWorkAccount"), QStringLiteral("Folder"), QStringLiteral("EmployeeOrNot")},
                      {id, name, email.isEmpty() ? QVariant() : QVariant(email),
                       account.isEmpty() ? QVariant() : QVariant(account), userFolder, employee ? 1 : 0});
}

void SignTest::makeAdministrator(int user) {
  // The administrators' group that every new data database has.
  const int group = value(QStringLiteral("SELECT MIN(SeqNumber) FROM TOVUserGroupFolder WHERE Admin <> 0")).toInt();
  // Without such a group MIN gives NULL, which reads as 0. The assertion leaves only this method;
  // the calling test runs on.
  ASSERT_GT(group, 0);
  fake::insert(cs(), QStringLiteral("TOVUserGroupUser"), {QStringLiteral("Folder"), QStringLiteral("TOVUser")},
               {group, user});
}

int SignTest::addApprover(int document, const QVariant& user, bool systemApprover) {
  return fake::insert(cs(), QStringLiteral("TOVDocumentUserRole"),
                      {QStringLiteral("Document"), QStringLiteral("TOVUser"), QStringLiteral("SystemApprover")},
                      {document, user, systemApprover ? 1 : 0});
}

// Two rows "a" and "b" give "a|b", and no rows give an empty text.
QString SignTest::logTexts(int operation, int folder) const {
  QStringList all;
  ado::Recordset rs;
  rs.Open(QStringLiteral("SELECT Changes FROM TOVLog WHERE Operation = ? AND Folder = ?"), cs(), -1, -1,
          {operation, folder});
  for (; !rs.Eof(); rs.MoveNext()) all << rs.value(0).toString();
  return all.join(u'|');
}

QList<fixture::ReceivedMail> SignTest::newMails() const { return listener().messages().mid(mailsBefore_); }

QString SignTest::localMailProgram() {
  QFile rc(mailDir_.file(QStringLiteral("msmtprc")));
  rc.open(QIODevice::WriteOnly);
  rc.write(QStringLiteral("account default\nhost %1\nport %2\nfrom relay@example.org\nauth off\ntls off\n")
               .arg(listener().host())
               .arg(listener().port())
               .toUtf8());
  rc.close();
  rc.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
  QFile program(mailDir_.file(QStringLiteral("sendmail")));
  program.open(QIODevice::WriteOnly);
  program.write(QStringLiteral("#!/bin/sh\nexec /usr/bin/msmtp -C '%1' \"$@\"\n").arg(rc.fileName()).toUtf8());
  // Closed before it is run: the text must be on disk, and Linux refuses to execute a file still
  // open for writing.
  program.close();
  program.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  return program.fileName();
}

}  // namespace signtest
