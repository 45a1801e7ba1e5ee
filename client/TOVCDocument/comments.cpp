// A document row's comments and their list.
#include "client/TOVCDocument/comments.h"

#include "client/common/errortext.h"
#include "platform/com/registry.h"
#include "platform/com/variant.h"
#include "server/TOVSDocument/comment.h"
#include "server/TOVSDocument/comments.h"

namespace TOVCDocument {

namespace {

// The Id or the Name half of an "Id - Name" text; a text without " - " is all Id.
QString halfOf(const QString& both, bool id) {
  // The first separator splits the text: "7 - Ann - Lee" gives Id "7" and Name "Ann - Lee". The
  // separator is three characters long, hence at + 3.
  const qsizetype at = both.indexOf(QStringLiteral(" - "));
  if (at < 0) return id ? both : QString();
  return id ? both.left(at) : both.mid(at + 3);
}

// The halves of the author's and the responder's texts, as the comment's properties give them.
std::optional<QVariant> listedHalf(const QString& key, const std::function<std::optional<QVariant>(const char*)>& entry) {
  static const struct {
    const char* key;
    const char* entry;
    bool id;
  } kHalves[] = {{"CommentUserId", "CommentUserIdName", true},
                 {"CommentUserName", "CommentUserIdName", false},
                 {"ResponserId", "ResponserIdName", true},
                 {"ResponserName", "ResponserIdName", false}};
  for (const auto& h : kHalves)
    if (key == QLatin1String(h.key)) {
      // A row without the entry gives nothing, the same answer as an unknown key; an entry that is
      // there gives a value even when the wanted half is empty.
      const std::optional<QVariant> both = entry(h.entry);
      if (!both) return std::nullopt;
      return QVariant(halfOf(com::textOf(*both), h.id));
    }
  return std::nullopt;
}

}  // namespace

// Items keep a pointer to their kind (kind_), so it has to be a static; being local to the
// function, it is built on the first call.
const ChildKind& commentKind() {
  static const ChildKind kind{"comment",
                              client::SchemaSource::table(QStringLiteral("TOVDocumentComment"),
                                                          {displayText("CommentUserIdName", 123),
                                                           displayText("ResponserIdName", 123)}),
                              28, &listedHalf};
  return kind;
}

QObject* Comment::Comments() const { return list(); }
// An object that is not a ChildList casts to null and so takes the comment off its list.
void Comment::setComments(QObject* o) { setList(qobject_cast<ChildList*>(o)); }

// Callers pass the text number without its 1000: 365 fetches text 1365.
QString Comment::sentence(std::int32_t n) const { return client::errorText(values(), 1000 + n); }

QString Comment::DocumentDataString(const QVariant& iDocumentType) const {
  return sentence(com::longOf(iDocumentType) != 0 ? 368 : 363);
}

QString Comment::half(const char* entry, bool id) { return halfOf(text(entry), id); }

// Author and responder stay variants so that a blank user can still be told from a number; the two
// texts are converted so that Save can compare them with the bag's.
std::optional<Comment::Stored> Comment::stored() {
  const ado::Recordset rs = TOVSDocument::Comment().GetRecordset(SeqNumber(), ConnectionString(), true);
  if (rs.Eof()) return std::nullopt;
  const auto value = [&](const char* column) { return rs.value(QString::fromLatin1(column)); };
  return Stored{value("TOVUser"), value("Responser"), com::textOf(value("Comment")), com::textOf(value("Response"))};
}

void Comment::refuse() const {
  throw com::Error::runtime(
      70, QStringLiteral("Only the author of the comment, the responder or an administrator can change or delete it"));
}

void Comment::Save() {
  const client::ClientValues v = values();
  if (commentText().isEmpty()) raise(1002);
  // What the stored row says decides, not the bag, whose author a caller can set.
  if (SeqNumber() != 0) {
    if (const auto row = stored()) {
      // Comment and response are judged apart. With author 5 and responder 8 stored, user 8 may
      // change the response as long as the comment text equals the stored one; changing both is
      // refused unless that user is an administrator. A blank stored responder lets any user write
      // the response.
      const bool mayComment = isBlankOrSessionUser(row->author) || sessionUserIsAdmin();
      const bool mayRespond = isBlankOrSessionUser(row->responder) || sessionUserIsAdmin();
      if ((row->comment != commentText() && !mayComment) || (row->response != Response() && !mayRespond)) refuse();
    }
  }
  const Settings s = settings();
  const Settings::Mail m = s.mail();
  client::guarded(v, client::rules::save(), [&] {
    TOVSDocument::Comment().SaveComment(this, v.currentUser(), v.currentUserId(), v.currentUserName(),
                                        s.flag("NotifyWhenCommentAdded"), s.flag("NotifyWhenResponseAdded"), m.system,
                                        m.profileName, m.profilePassword, m.ipAddress, m.port, m.from,
                                        m.smtpAuthentication, m.smtpUserName, m.smtpUserPassword, m.smtpUseSsl);
  });
}

// A comment never stored and one whose row is gone both count as done. Otherwise the stored author
// decides, not the bag's; being the responder gives no right to delete.
void Comment::Delete() {
  if (SeqNumber() == 0) return;
  const auto row = stored();
  if (!row) return;  // gone already
  if (!isBlankOrSessionUser(row->author) && !sessionUserIsAdmin()) refuse();
  TOVSDocument::Comment().Delete(this, ConnectionString());
}

ado::Recordset Comment::GetRecordset() {
  return rowOrBlank(TOVSDocument::Comment().GetRecordset(SeqNumber(), ConnectionString(), true));
}

std::unique_ptr<Comment> Comments::add(std::int32_t lDocument, const QString& sComment, bool bCollectionBuilt) {
  const client::ClientValues v = values();
  auto c = fresh<Comment>(lDocument);
  // The substitute text keeps an untouched new comment from failing Save's check for an empty one.
  c->setCommentText(sComment.isEmpty() ? QStringLiteral("Comment") : sComment);
  c->setTOVUser(v.currentUser());
  // Only the day is kept; the time is set to midnight.
  c->setCommentDate(QDateTime(QDate::currentDate(), QTime(0, 0)));
  // Id first, as the server's lists show an author.
  if (bCollectionBuilt) c->set("CommentUserIdName", v.currentUserId() + QStringLiteral(" - ") + v.currentUserName());
  return c;
}

QObject* Comments::Add(std::int32_t lDocument, const QString& sComment, bool bCollectionBuilt) {
  return keep(add(lDocument, sComment, bCollectionBuilt));
}

ado::Recordset Comments::View(bool buildCollection, const QString& sort) {
  const QString cs = values().connectionString();
  // list keeps the second lambda for rows reached later, so it uses nothing but this object; the
  // first one refers to cs and sort and must run before View returns.
  return list(
      commentKind(), buildCollection, [&](std::int32_t d) { return TOVSDocument::Comments().View(d, cs, sort); },
      [&] { return std::make_shared<Comment>(session()); });
}

}  // namespace TOVCDocument

COM_REGISTER_CLASS("TOVCDocument.Comment", TOVCDocument::Comment);
COM_REGISTER_CLASS("TOVCDocument.Comments", TOVCDocument::Comments);
