// The local mail system: one run of PROGRAM -t -i per mail, which reads the recipients from
// the (checked) headers. Exit status 0 is the only "delivered".
#include "platform/mail/sendmail.h"

#include "platform/mail/process.h"

namespace mail {
namespace {

QString firstLine(const QByteArray& output) {
  return QString::fromUtf8(output).trimmed().section(u'\n', 0, 0).trimmed();
}

// A program on a pipe expects the system's line ends.
QByteArray localLineEnds(QByteArray data) { return data.replace("\r\n", "\n"); }

// Why the run did not hand the mail over; empty when it did.
QString runProblem(const ProcessResult& r, std::chrono::milliseconds timeout) {
  if (!r.startError.isEmpty()) return QStringLiteral("could not be started: %1").arg(r.startError);
  if (r.timedOut) return QStringLiteral("did not finish within %1 ms").arg(timeout.count());
  if (r.signal != 0) return QStringLiteral("was ended by signal %1").arg(r.signal);
  if (r.exitCode != 0) return QStringLiteral("exited with status %1: %2").arg(r.exitCode).arg(firstLine(r.output));
  if (!r.inputComplete) return QStringLiteral("did not read the whole mail");
  return {};
}

class SendmailTransport final : public Transport {
 public:
  explicit SendmailTransport(const Settings& s) : program_(s.sendmailPath), timeout_(s.timeout) {}

  DeliveryResult deliver(const Delivery& d) override {
    if (program_.isEmpty()) return {false, QStringLiteral("no mail program is set"), true};
    const ProcessResult r =
        runProcess(program_, {QStringLiteral("-t"), QStringLiteral("-i")}, localLineEnds(d.data), timeout_);
    const QString problem = runProblem(r, timeout_);
    if (problem.isEmpty()) return {true, {}, false};
    // A program that cannot start or hangs would do the same for every further mail.
    const bool affectsAll = !r.startError.isEmpty() || r.timedOut;
    return {false, QStringLiteral("the mail program %1 %2").arg(program_, problem), affectsAll};
  }

 private:
  QString program_;
  std::chrono::milliseconds timeout_;
};

}  // namespace

std::unique_ptr<Transport> makeSendmailTransport(const Settings& settings) {
  return std::make_unique<SendmailTransport>(settings);
}

}  // namespace mail
