// The send loop shared by every mail transport: check once, then one mail per recipient.
#include <optional>

#include "platform/com/error.h"
#include "platform/mail/address.h"
#include "platform/mail/mail.h"
#include "platform/mail/mime.h"
#include "platform/mail/sendmail.h"
#include "platform/mail/smtp.h"

namespace mail {
namespace {

// What every recipient's mail shares, or why none of them can be sent.
struct Prepared {
  // Empty means the other two fields may be used. An unset from is valid only for the local mail
  // system.
  QString problem;
  std::optional<Mailbox> from;
  QStringList cc;
};

// Returns the reason and fills p.from on success. A blank address is a problem for SMTP alone;
// otherwise from stays unset and the result is empty.
QString senderProblem(const Settings& s, Prepared& p) {
  if (s.senderAddress.trimmed().isEmpty())
    return s.system == MailSystem::Smtp ? QStringLiteral("no sender address is set") : QString();
  QString problem;
  Mailbox m = parseMailbox(s.senderAddress, &problem);
  if (!problem.isEmpty()) return QStringLiteral("sender address refused: %1").arg(problem);
  if (!s.senderName.trimmed().isEmpty()) m.name = s.senderName;
  p.from = m;
  return {};
}

QString copyProblem(const Message& m, Prepared& p) {
  for (const QString& a : splitAddresses(m.copyTo)) {
    // The reason quotes the address through simplified(), which turns a line break inside it into
    // a space and keeps the reason on one line.
    if (QString problem = addressProblem(a); !problem.isEmpty())
      return QStringLiteral("copy address \"%1\" refused: %2").arg(a.simplified(), problem);
    p.cc << normalAddress(a);
  }
  return {};
}

// The checks run in order and the first problem is kept; later checks are skipped once one is set.
Prepared prepare(const Settings& s, const Message& m) {
  Prepared p;
  p.problem = senderProblem(s, p);
  if (p.problem.isEmpty()) p.problem = copyProblem(m, p);
  if (p.problem.isEmpty() && s.system == MailSystem::Smtp) p.problem = smtpSettingsProblem(s);
  return p;
}

void checkTimeouts(const Settings& s) {
  if (s.connectTimeout.count() <= 0 || s.timeout.count() <= 0)
    throw com::Error::runtime(com::vb::InvalidProcedureCall,
                              QStringLiteral("mail time-outs must be positive"));
}

Delivery deliveryFor(const Prepared& p, const Message& m, const QString& to) {
  MimeMail mime{
      p.from, to, p.cc, m.subject, m.body, m.format == BodyFormat::Html, QDateTime::currentDateTime()};
  // The envelope lists the recipient and all copy addresses, so with three recipients each copy
  // address is sent three mails. Without a sender the envelope sender is an empty string.
  return Delivery{p.from ? p.from->address : QString(), QStringList{to} + p.cc, buildMime(mime)};
}

std::unique_ptr<Transport> makeTransport(const Settings& s) {
  // Outlook and Simple MAPI share the sendmail transport; only SMTP has its own.
  return s.system == MailSystem::Smtp ? makeSmtpTransport(s) : makeSendmailTransport(s);
}

}  // namespace

MailSystem mailSystemOf(int code) {
  if (code == 0) return MailSystem::Outlook;
  if (code == 1) return MailSystem::SimpleMapi;
  return MailSystem::Smtp;
}

std::vector<Outcome> send(const Settings& settings, const Message& message, const QStringList& recipients) {
  checkTimeouts(settings);
  const Prepared prepared = prepare(settings, message);
  std::unique_ptr<Transport> transport;
  // A shared problem starts out as the stop reason, so every recipient gets an outcome with it and
  // no transport is created.
  QString stop = prepared.problem;
  std::vector<Outcome> outcomes;
  for (const QString& recipient : recipients) {
    if (!stop.isEmpty()) {
      outcomes.push_back({recipient, false, stop});
      continue;
    }
    // A malformed recipient fails alone and the loop goes on. Outcomes carry the recipient as the
    // caller wrote it, while the mail uses the trimmed form.
    if (QString problem = addressProblem(recipient); !problem.isEmpty()) {
      outcomes.push_back({recipient, false, problem});
      continue;
    }
    // Created at the first recipient that passes its check and then reused for the rest of the
    // call.
    if (!transport) transport = makeTransport(settings);
    const DeliveryResult r = transport->deliver(deliveryFor(prepared, message, normalAddress(recipient)));
    // The recipient that met the failure keeps the plain reason; only those after it get the "not
    // tried" wording.
    if (r.affectsAll) stop = QStringLiteral("not tried after an earlier failure: %1").arg(r.reason);
    outcomes.push_back({recipient, r.delivered, r.reason});
  }
  return outcomes;
}

}  // namespace mail
