// Runs aiosmtpd with the smtp_sink handler that sits beside this file, and reads back what
// the handler stored.
#include "platform/testing/smtp_listener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <algorithm>

namespace fixture {
namespace {

// Debian's interpreter: the first python3 on PATH may be one without Debian's modules.
const QString kPython = QStringLiteral("/usr/bin/python3");
// Limit for one start attempt, shared by the process launch and the wait for its log line.
constexpr int kStartMs = 15000;

// The handler module is found in the source folder, named by the build (a compiler cache may
// make __FILE__ relative).
QString handlerDir() { return QStringLiteral(SORVANI_TESTING_DIR); }

// The port comes in host byte order and is converted here; 0 lets the kernel choose when the
// address is bound.
sockaddr_in loopback(int port) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<uint16_t>(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return a;
}

QStringList strings(const QJsonValue& v) {
  QStringList out;
  for (const QJsonValue& item : v.toArray()) out << item.toString();
  return out;
}

// The JSON file holds the envelope and the parsed view, the .eml file the raw data. A key missing
// from the JSON leaves an empty text, an empty list or false.
ReceivedMail readMail(const QString& jsonFile, const QString& emlFile) {
  QFile json(jsonFile), eml(emlFile);
  json.open(QIODevice::ReadOnly);
  eml.open(QIODevice::ReadOnly);
  const QJsonObject o = QJsonDocument::fromJson(json.readAll()).object();
  ReceivedMail m;
  m.envelopeFrom = o[u"envelope_from"].toString();
  m.recipients = strings(o[u"recipients"]);
  m.login = o[u"login"].toString();
  m.tls = o[u"tls"].toBool();
  m.raw = eml.readAll();
  // Each header is a [name, value] array. They stay a list, not a map, so repeated headers survive
  // in their order.
  for (const QJsonValue& h : o[u"headers"].toArray())
    m.headers.append({h.toArray()[0].toString(), h.toArray()[1].toString()});
  m.subject = o[u"subject"].toString();
  m.from = o[u"from"].toString();
  m.to = o[u"to"].toString();
  m.cc = o[u"cc"].toString();
  m.contentType = o[u"content_type"].toString();
  m.charset = o[u"charset"].toString();
  m.transferEncoding = o[u"transfer_encoding"].toString();
  m.body = o[u"body"].toString();
  m.defects = strings(o[u"defects"]);
  return m;
}

}  // namespace

QStringList ReceivedMail::header(const QString& name) const {
  QStringList values;
  for (const auto& [key, value] : headers) {
    if (key.compare(name, Qt::CaseInsensitive) == 0) values << value;
  }
  return values;
}

int freeLoopbackPort() {
  // Binding to port 0 makes the kernel pick a free port, and getsockname writes the choice back
  // into a. Closing the socket frees the port again for the server.
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in a = loopback(0);
  socklen_t len = sizeof a;
  ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  ::close(fd);
  return ntohs(a.sin_port);
}

SmtpListener::SmtpListener() : SmtpListener(Options{}) {}

SmtpListener::SmtpListener(Options options) : options_(std::move(options)) {
  // The handler stores its mails in this folder and messages() reads them there, so it must exist
  // before the server starts.
  QDir(dir_.path()).mkdir(QStringLiteral("mail"));
  // Without a certificate no process is started: process_ stays null and running() gives false.
  if (options_.tls != Tls::None && !makeCertificate()) {
    ADD_FAILURE() << error_.toStdString();
    return;
  }
  // A free port can be taken between the look and the bind: try a few.
  for (int attempt = 0; attempt < 3 && !running(); ++attempt)
    start(options_.port ? options_.port : freeLoopbackPort());
  if (!running()) ADD_FAILURE() << "SMTP listener: " << error_.toStdString();
}

// The process is waited for before the members go, since its log and mails lie in dir_, which is
// deleted afterwards.
SmtpListener::~SmtpListener() {
  if (!process_) return;
  process_->terminate();
  if (!process_->waitForFinished(5000)) {
    process_->kill();
    process_->waitForFinished(5000);
  }
}

bool SmtpListener::running() const {
  // error_ is part of the test because start() sets it when an attempt fails.
  return process_ && process_->state() == QProcess::Running && error_.isEmpty();
}

QString SmtpListener::certificateFile() const {
  return options_.tls == Tls::None ? QString() : dir_.file(QStringLiteral("cert.pem"));
}

bool SmtpListener::makeCertificate() {
  QProcess openssl;
  openssl.start(
      QStringLiteral("openssl"),
      {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
       QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
       QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=localhost"),
       QStringLiteral("-addext"), QStringLiteral("subjectAltName=DNS:localhost,IP:127.0.0.1"),
       QStringLiteral("-keyout"), dir_.file(QStringLiteral("key.pem")), QStringLiteral("-out"),
       dir_.file(QStringLiteral("cert.pem"))});
  // waitForFinished is also false when openssl cannot be started; the error text then ends without
  // any output of the program.
  if (openssl.waitForFinished(30000) && openssl.exitCode() == 0) return true;
  error_ = QStringLiteral("SMTP listener: no test certificate: ") +
           QString::fromUtf8(openssl.readAllStandardError());
  return false;
}

// Makes one attempt and blocks until the server listens or the attempt has failed. On failure
// error_ holds the log, and the constructor may call again, which replaces process_.
bool SmtpListener::start(int port) {
  // -d: the log says when the server listens.
  QStringList args{QStringLiteral("-m"), QStringLiteral("aiosmtpd"),
                   QStringLiteral("-n"), QStringLiteral("-d"),
                   QStringLiteral("-l"), QStringLiteral("127.0.0.1:%1").arg(port)};
  const QString cert = certificateFile(), key = dir_.file(QStringLiteral("key.pem"));
  if (options_.tls == Tls::StartTls)
    args << QStringLiteral("--tlscert") << cert << QStringLiteral("--tlskey") << key;
  if (options_.tls == Tls::Implicit)
    args << QStringLiteral("--smtpscert") << cert << QStringLiteral("--smtpskey") << key;
  // What follows the class name is passed on to the handler, so the mail folder and the refuse=
  // and auth= arguments come last.
  args << QStringLiteral("-c") << QStringLiteral("smtp_sink.Sink") << dir_.file(QStringLiteral("mail"));
  for (const QString& r : options_.refuse) args << QStringLiteral("refuse=") + r;
  if (!options_.user.isEmpty()) args << QStringLiteral("auth=%1:%2").arg(options_.user, options_.password);

  process_ = std::make_unique<QProcess>();
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // Lets Python import smtp_sink from the source folder; an inherited PYTHONPATH is replaced.
  env.insert(QStringLiteral("PYTHONPATH"), handlerDir());
  env.insert(QStringLiteral("PYTHONDONTWRITEBYTECODE"), QStringLiteral("1"));  // keep the source tree clean
  process_->setProcessEnvironment(env);
  // Python logs to standard error, so both channels are merged into the one file that readLog()
  // reads.
  process_->setProcessChannelMode(QProcess::MergedChannels);
  // The file is truncated at each start, so a line from an earlier attempt cannot be taken for
  // this one.
  process_->setStandardOutputFile(dir_.file(QStringLiteral("aiosmtpd.log")));
  process_->start(kPython, args);
  // Forgets the error of an earlier attempt; otherwise running() would stay false after a
  // successful retry.
  error_.clear();
  // aiosmtpd says so once its socket listens. Taken as the sign (not a connection that
  // succeeds) because another server may hold a fixed port while this one fails to bind it.
  const QByteArray listening = QStringLiteral("Server is listening on 127.0.0.1:%1").arg(port).toUtf8();
  QElapsedTimer waited;
  waited.start();
  // Waiting for the end doubles as the pause between two looks at the log.
  bool ended = !process_->waitForStarted(kStartMs);
  while (!ended && waited.elapsed() < kStartMs) {
    if (readLog().contains(listening)) {
      port_ = port;
      return true;
    }
    // A server that exits early, for instance because its port is taken, ends the loop at once
    // instead of using up the time limit.
    ended = process_->waitForFinished(20);
  }
  error_ =
      QStringLiteral("aiosmtpd did not start on port %1: %2").arg(port).arg(QString::fromUtf8(readLog()));
  process_->kill();
  process_->waitForFinished(5000);
  return false;
}

QByteArray SmtpListener::readLog() const {
  QFile log(dir_.file(QStringLiteral("aiosmtpd.log")));
  log.open(QIODevice::ReadOnly);
  return log.readAll();
}

QList<ReceivedMail> SmtpListener::messages() const {
  const QDir mail(dir_.file(QStringLiteral("mail")));
  QStringList names = mail.entryList({QStringLiteral("*.json")}, QDir::Files);
  // Sorts by the number before the dot: as plain text "10.json" would come before "9.json" and
  // break the order of arrival.
  std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
    return a.section(u'.', 0, 0).toInt() < b.section(u'.', 0, 0).toInt();
  });
  QList<ReceivedMail> out;
  // The two files of a mail share their number: "7.json" goes with "7.eml".
  for (const QString& n : names)
    out << readMail(mail.filePath(n), mail.filePath(n.section(u'.', 0, 0) + QStringLiteral(".eml")));
  return out;
}

}  // namespace fixture
