// TOVSDocument.Document: a document row's approvers: whether it has any, and the notices that
// tell each of them that the document was sent to approval, stopped, or is ready for system
// approval; with the folder lookups those notices (and the client) use.
#include <QLoggingCategory>
#include <optional>
#include <vector>

#include "platform/com/dispatch.h"
#include "platform/com/error.h"
#include "server/TOVSDocument/document.h"
#include "server/TOVSDocument/folderlookup.h"
#include "server/TOVSDocument/noticemail.h"
#include "server/TOVSDocument/noticetext.h"
#include "server/common/clientobject.h"
#include "server/common/recordsetkinds.h"
#include "server/common/stamps.h"

namespace TOVSDocument {
namespace {

// The approvers not notified, and why.
Q_LOGGING_CATEGORY(lcApprovers, "sorvani.TOVSDocument.notice")

constexpr std::int32_t kNetNotice = 27;

// What differs between the three notices.
struct NoticeKind {
  const char* sentence;  // the member of o that holds the notice sentence
  std::int32_t operation;
  bool namedSubject;     // "Sorvani Meridian: " and the filled NotifyApproverSubject
};

const NoticeKind& kindOf(std::uint8_t bOperation) {
  static const NoticeKind kinds[] = {
      {"NotificationString", 28, true},
      {"StopApprovalNotificationString", 43, false},
      {"ReadyForSystemApprovalNotificationString", 44, false},
  };
  if (bOperation >= std::size(kinds))
    throw com::Error::runtime(com::vb::InvalidProcedureCall,
                              QStringLiteral("There is no approver notice of kind %1").arg(bOperation));
  return kinds[bOperation];
}

// One entry of o.Approvals, as the notices read it.
struct Approver {
  QString id, name, email, netAccount, text;
  server::NoticeRecipient recipient() const { return {server::userText(id, name), email, netAccount}; }
};

QString textOf(const QObject* o, const char* member) {
  return com::textOf(server::prop(o, QString::fromLatin1(member)));
}

// The approvers as the document's collection holds them once refreshed from the database.
std::vector<Approver> approversOf(const QObject* o) {
  QObject* list = com::toObject(server::prop(o, u"Approvals"));
  if (!list) throw com::Error::runtime(91, QStringLiteral("Object variable not set (Approvals)"));
  com::call(list, u"View", {true, QString()});
  std::vector<Approver> out;
  const std::int32_t count = com::toLong(com::get(list, u"Count"));
  for (std::int32_t i = 1; i <= count; ++i) {
    const QObject* e = com::toObject(com::get(list, u"Item", {i}));
    if (!e) throw com::Error::runtime(91, QStringLiteral("Object variable not set (Approvals(%1))").arg(i));
    out.push_back({textOf(e, "ApprovalUserId"), textOf(e, "ApprovalUserName"), textOf(e, "ApprovalUserEmail"),
                   textOf(e, "ApprovalUserNetWorkAccount"), textOf(e, "ToString")});
  }
  return out;
}

// The notice sentence as plain text (network message, Simple MAPI's note): the approver's name
// and the document's text go in as they stand, HTML tags of the sentence included.
QString plainNotice(const QString& sentence, const Approver& a) {
  return notice::fill(notice::withGreetingBreak(sentence), {{1, a.name}, {2, a.text}});
}

// What every approver's mail of one notice shares.
struct SharedParts {
  QString subject;
  QString sentence;
  QString dataTable;
  QString closing;
  QString footer;
};

SharedParts sharedParts(const QObject* o, const NoticeKind& kind) {
  SharedParts p;
  p.subject = QStringLiteral("Sorvani Meridian");
  if (kind.namedSubject)
    p.subject += QStringLiteral(": ") +
                 notice::fill(textOf(o, "NotifyApproverSubject"), {{1, textOf(o, "Name")}, {2, textOf(o, "Id")}});
  p.sentence = textOf(o, kind.sentence);
  const notice::DocumentData d{server::longProp(o, u"DocumentType"), textOf(o, "Name"), textOf(o, "Id"),
                               textOf(o, "CreatedBy"), server::longProp(o, u"Folder")};
  p.dataTable = notice::dataTable(textOf(o, "DocumentDataString"), server::textProp(o, u"ConnectionString"), d);
  p.closing = notice::changesPart(textOf(o, "ChangesString"), notice::memoHtml(textOf(o, "Changes"), [o] { return textOf(o, "ChangesText"); }));
  p.footer = notice::footer(textOf(o, "NotifyApproverFooter"), o);
  return p;
}

QString bodyFor(const server::MailSettings& s, const SharedParts& p, const Approver& a) {
  if (!sendsHtml(s)) return QStringLiteral("\r\n") + plainNotice(p.sentence, a);
  const QString text = notice::fillHtml(notice::withGreetingBreak(p.sentence), {{1, a.name}});
  return notice::htmlBody(text, p.dataTable, p.closing, p.footer);
}

// Mails every approver of o; each gets exactly one log row, whatever fails for it.
void mailApprovers(QObject* o, const server::MailSettings& s, std::uint8_t bOperation) {
  const NoticeKind& kind = kindOf(bOperation);
  const std::vector<Approver> approvers = approversOf(o);
  if (approvers.empty()) return;
  std::optional<SharedParts> parts;
  try {
    parts = sharedParts(o, kind);
  } catch (const com::Error& e) {
    // Every approver is then logged as not notified.
    qCWarning(lcApprovers).noquote() << "no approver is notified, the notice's text cannot be made:" << e.description();
  }
  for (const Approver& a : approvers) {
    const server::NoticeRecipient to = a.recipient();
    std::optional<QString> body;
    try {
      if (parts) body = bodyFor(s, *parts, a);
    } catch (const com::Error& e) {
      qCWarning(lcApprovers).noquote() << a.name << "is not notified, the notice's body cannot be made:" << e.description();
    }
    if (!body) {
      logNotNotified(o, kind.operation, to.who);
      continue;
    }
    mailOne(s, to, parts->subject, *body, o, kind.operation);
  }
}

}  // namespace

bool Document::ApproverExists(QObject* o) {
  return !com::isEmpty(server::scalar(server::textProp(o, u"connectionstring"),
                                      QStringLiteral("SELECT Document FROM TOVDocumentUserRole WHERE Document = ?"),
                                      {server::longProp(o, u"SeqNumber")}));
}

QString Document::FolderName(const QString& sConnectionString, std::int32_t lSeqNumber) {
  return folderNameOf(sConnectionString, lSeqNumber);
}

QString Document::FolderPath(const QString& sConnectionString, std::int32_t lSeqNumber) {
  return folderPathOf(sConnectionString, lSeqNumber);
}

void Document::mprocMailApprovers(QObject* o, std::uint8_t bOutlookMailSystem, const QString& sProfileName,
                                  const QString& sProfilePassword, const QString& sIPAddress, std::int32_t iPort,
                                  const QString& sFrom, bool bSMTPAuthentication, const QString& sSMPTUserName,
                                  const QString& sSMPTUserPassword, bool bSMTPUseSSL, std::uint8_t bOperation) {
  mailApprovers(o,
                mailSettings(bOutlookMailSystem, sProfileName, sProfilePassword, sIPAddress, iPort, sFrom,
                             bSMTPAuthentication, sSMPTUserName, sSMPTUserPassword, bSMTPUseSSL),
                bOperation);
}

void Document::mprocSMTPMailApprovers(QObject* o, const QString& sIPAddres, std::int32_t iPort, const QString& sFrom,
                                      bool bSMTPAuthentication, const QString& sSMTPUserName,
                                      const QString& sSMTPUserPassword, bool bSMTPUseSSL, std::uint8_t bOperation) {
  constexpr std::uint8_t kSmtp = 2;
  mailApprovers(o,
                mailSettings(kSmtp, {}, {}, sIPAddres, iPort, sFrom, bSMTPAuthentication, sSMTPUserName,
                             sSMTPUserPassword, bSMTPUseSSL),
                bOperation);
}

void Document::mprocNotifyApprovers(QObject* o) {
  const std::vector<Approver> approvers = approversOf(o);
  if (approvers.empty()) return;
  const QString sentence = textOf(o, "NotificationString");
  for (const Approver& a : approvers) {
    const server::NoticeRecipient to = a.recipient();
    if (to.netAccount.isEmpty()) {
      logNotNotified(o, kNetNotice, to.who);
      continue;
    }
    try {
      server::netNotice(to, plainNotice(sentence, a), o, kNetNotice);
    } catch (const com::Error& e) {
      // Only the log row itself can fail here; the approver was not notified either way.
      qCWarning(lcApprovers).noquote() << "the network notice to" << to.who << "is not logged:" << e.description();
    }
  }
}

}  // namespace TOVSDocument
