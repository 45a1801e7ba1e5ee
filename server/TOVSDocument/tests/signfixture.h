// The fixture of the approval, notice, comment and action tests: the document tests' database
// and folder, users and approver rows, and a real SMTP listener on loopback shared by every
// test of the program.
#pragma once

#include <QList>
#include <QString>

#include "docfixture.h"
#include "platform/testing/smtp_listener.h"

namespace signtest {

// The listener of the whole program; it answers 550 to kRefused.
fixture::SmtpListener& listener();
inline const QString kRefused = QStringLiteral("refused@example.org");
inline const QString kFrom = QStringLiteral("sorvani@example.org");

// A port on loopback that takes connections and never says a word.
class MuteServer {
 public:
  MuteServer();
  ~MuteServer();
  MuteServer(const MuteServer&) = delete;
  MuteServer& operator=(const MuteServer&) = delete;
  int port() const { return port_; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

class SignTest : public doctest::DocTest {
 public:
  void SetUp() override;

  // A user; returns its SeqNumber.
  int addUser(const QString& id, const QString& name, const QString& email = {}, const QString& account = {},
              int userFolder = 0, bool employee = true);
  // A member of the administrators' group.
  void makeAdministrator(int user);
  // An approver row of document row `document`.
  int addApprover(int document, const QVariant& user, bool systemApprover = false);

  // The mails the listener received since the test began.
  QList<fixture::ReceivedMail> newMails() const;
  int logRows(int operation, int folder) const {
    return count(QStringLiteral("TOVLog"), QStringLiteral("Operation = ? AND Folder = ?"), {operation, folder});
  }
  // The Changes texts of the log rows of one operation and folder, joined by "|".
  QString logTexts(int operation, int folder) const;
  // The port as the members take it.
  static std::int32_t portOf(int port) { return port; }
  std::int32_t smtpPort() const { return portOf(listener().port()); }

  // A sendmail stand-in: msmtp relaying to the listener.
  QString localMailProgram();

 private:
  qsizetype mailsBefore_ = 0;
  fixture::TempDir mailDir_;
};

}  // namespace signtest
