// A real SMTP server for tests: Debian's aiosmtpd on a free loopback port, keeping every mail
// it receives. It can offer STARTTLS or speak TLS from the start (with a self-signed
// certificate for 127.0.0.1 and localhost), require a log-on, and refuse chosen recipients.
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <memory>

#include "platform/testing/fixtures.h"

class QProcess;

namespace fixture {

struct ReceivedMail {
  QString envelopeFrom;
  QStringList recipients;  // envelope recipients, as the server accepted them
  QString login;           // user name of the SMTP log-on; empty without one
  bool tls = false;        // the mail came over TLS
  QByteArray raw;          // the data as received

  // The mail as Python's standard mail parser reads it (decoded header texts and body).
  QList<QPair<QString, QString>> headers;
  QString subject, from, to, cc;
  QString contentType, charset, transferEncoding, body;
  QStringList defects;  // what the parser found wrong with the mail

  // The values of every header of that name, in order (names compared without case).
  QStringList header(const QString& name) const;
};

class SmtpListener {
 public:
  enum class Tls { None, StartTls, Implicit };
  struct Options {
    QStringList refuse;  // recipients answered with 550
    Tls tls = Tls::None;
    QString user, password;  // when user is set, a log-on is required (aiosmtpd wants TLS for it)
    int port = 0;            // 0: any free port
  };

  // Starts the server and waits until it accepts connections; a failure to start fails the
  // running test (check running()).
  SmtpListener();
  explicit SmtpListener(Options options);
  ~SmtpListener();
  SmtpListener(const SmtpListener&) = delete;
  SmtpListener& operator=(const SmtpListener&) = delete;

  bool running() const;
  const QString& error() const { return error_; }
  QString host() const { return QStringLiteral("127.0.0.1"); }
  int port() const { return port_; }
  QString certificateFile() const;  // the certificate to trust; empty without TLS

  // Every mail received so far, in the order of arrival. A mail is here before the server
  // answers the end of its data, so a client that saw "delivered" finds it.
  QList<ReceivedMail> messages() const;

 private:
  bool makeCertificate();
  bool start(int port);
  QByteArray readLog() const;

  Options options_;
  TempDir dir_;
  std::unique_ptr<QProcess> process_;
  int port_ = 0;
  QString error_;
};

// A loopback port with nothing listening on it at the time of the call.
int freeLoopbackPort();

}  // namespace fixture
