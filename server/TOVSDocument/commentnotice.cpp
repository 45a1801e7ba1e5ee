// The comment notice: who it goes to, and its text from the comment object's sentences.
#include "server/TOVSDocument/commentnotice.h"

#include <QLoggingCategory>
#include <optional>

#include "platform/com/dispatch.h"
#include "platform/com/error.h"
#include "server/TOVSDocument/noticemail.h"
#include "server/TOVSDocument/noticetext.h"
#include "server/common/clientobject.h"
#include "server/common/recordsetkinds.h"

namespace TOVSDocument {
namespace {

// The comment notices not sent.
Q_LOGGING_CATEGORY(lcComment, "sorvani.TOVSDocument.notice")

constexpr std::int32_t kNewCommentNotice = 41;
constexpr std::int32_t kResponseNotice = 42;

struct DocumentRow {
  notice::DocumentData data;
  QString changes;  // as a mail shows them
};

struct User {
  QString name;
  QString email;
};

std::optional<DocumentRow> documentRow(const QString& cs, std::int32_t seq) {
  const ado::Recordset rs = server::open(
      server::Kind::ReadRow,
      QStringLiteral("SELECT DocumentType, Name, Id, Folder, CreatedBy, Changes, ChangesText FROM TOVDocument WHERE SeqNumber = ?"),
      {seq}, cs);
  if (rs.Eof()) return std::nullopt;
  const auto text = [&](const char* column) { return com::textOf(rs.value(QLatin1String(column))); };
  return DocumentRow{{com::longOf(rs.value(QStringLiteral("DocumentType"))), text("Name"), text("Id"),
                      text("CreatedBy"), com::longOf(rs.value(QStringLiteral("Folder")))},
                     notice::memoHtml(text("Changes"), [&] { return text("ChangesText"); })};
}

std::optional<User> user(const QString& cs, const QString& where, const ado::Params& params) {
  const ado::Recordset rs = server::open(
      server::Kind::ReadRow, QStringLiteral("SELECT SeqNumber, Id, Name, Email FROM TOVUser WHERE ") + where, params, cs);
  if (rs.Eof()) return std::nullopt;
  return User{com::textOf(rs.value(QStringLiteral("Name"))), com::textOf(rs.value(QStringLiteral("Email")))};
}

// The user whom the comment's bag item names (its author or its responder).
std::optional<User> commentUser(const QObject* o, const QString& cs, const char* item) {
  const com::Variant seq = server::Bag(o).value(QString::fromLatin1(item));
  if (com::isBlank(seq)) return std::nullopt;
  return user(cs, QStringLiteral("SeqNumber = ?"), {com::longOf(seq)});
}

// The author of a document as its CreatedBy names them: the Id before the first ":", the name
// after it and the space that follows.
std::optional<User> authorOf(const QString& cs, const QString& createdBy) {
  const qsizetype colon = createdBy.indexOf(u':');
  if (colon < 0) return std::nullopt;
  QString name = createdBy.mid(colon + 1);
  if (name.startsWith(u' ')) name.remove(0, 1);
  return user(cs, QStringLiteral("Id = ? AND Name = ?"), {createdBy.left(colon), name});
}

QString sentence(const QObject* o, const char* member, std::int32_t documentType) {
  return com::textOf(com::get(o, QString::fromLatin1(member), {documentType}));
}

QString text(const QObject* o, const char* member) { return com::textOf(server::prop(o, QString::fromLatin1(member))); }

// SMTP ends with the comment itself (its own HTML, as written); the desktop transports with the
// document's changes.
QString closingPart(const QObject* o, const server::MailSettings& s, const DocumentRow& doc) {
  if (mail::mailSystemOf(s.bMailSystem) == mail::MailSystem::Smtp)
    return QStringLiteral("<br><br><b>") + text(o, "CommentString") + QStringLiteral("</b><br>") +
           notice::memoHtml(text(o, "Comment"), [o] { return text(o, "CommentPreview"); });
  return notice::changesPart(text(o, "ChangesString"), doc.changes);
}

// "%2" names the other party: the comment's author for a new comment, the responder for a
// response; it stays when that user row is gone.
QString body(const QObject* o, const server::MailSettings& s, const DocumentRow& doc, const User& to,
             bool bNewComment) {
  const std::int32_t type = doc.data.documentType;
  const QString cs = server::textProp(o, u"ConnectionString");
  notice::Values values{{1, to.name}};
  if (const auto other = commentUser(o, cs, bNewComment ? "TOVUser" : "Responser")) values[2] = other->name;
  const QString greeting = notice::fillHtml(
      notice::withGreetingBreak(
          sentence(o, bNewComment ? "NewCommentNotificationString" : "ResponseToCommentNotificationString", type)),
      values);
  return notice::htmlBody(greeting, notice::dataTable(sentence(o, "DocumentDataString", type), cs, doc.data),
                          closingPart(o, s, doc), notice::footer(text(o, "NotifyAuthorFooter"), o));
}

}  // namespace

void mprocMailCommentNotice(QObject* o, const server::MailSettings& settings, bool bNewComment) {
  std::optional<DocumentRow> doc;
  std::optional<User> recipient;
  try {
    const QString cs = server::textProp(o, u"ConnectionString");
    doc = documentRow(cs, server::longProp(o, u"Document"));
    if (!doc) return;
    recipient = bNewComment ? authorOf(cs, doc->data.createdBy) : commentUser(o, cs, "TOVUser");
    if (!recipient) return;
  } catch (const com::Error& e) {
    // The recipient is not known: nothing to tell and no one to log it for.
    qCWarning(lcComment).noquote() << "a comment notice is not sent, its document or recipient unread:" << e.description();
    return;
  }
  const std::int32_t operation = bNewComment ? kNewCommentNotice : kResponseNotice;
  const server::NoticeRecipient to{recipient->name, recipient->email, QString()};
  QString mailBody;
  try {
    mailBody = body(o, settings, *doc, *recipient, bNewComment);
  } catch (const com::Error&) {
    logNotNotified(o, operation, to.who);
    return;
  }
  mailOne(settings, to, QStringLiteral("Sorvani Meridian"), mailBody, o, operation);
}

}  // namespace TOVSDocument
