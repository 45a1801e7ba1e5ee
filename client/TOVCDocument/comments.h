// A document row's comments: one remark of a user with at most one response, and the list of the
// comments of one document row. Who may change a comment or its response is decided here from the
// session's user, and the texts of the notice mail that the data server sends come from here.
#pragma once

#include "client/TOVCDocument/childitem.h"

namespace TOVCDocument {

const ChildKind& commentKind();

class Comment : public ChildItem {
  Q_OBJECT
  Q_PROPERTY(std::int32_t CurrentUser READ CurrentUser WRITE setCurrentUser)
  Q_PROPERTY(QObject* Comments READ Comments WRITE setComments)
  Q_PROPERTY(bool CommentEnabled READ CommentEnabled)
  Q_PROPERTY(bool ResponseEnabled READ ResponseEnabled)
  Q_PROPERTY(QDateTime Modified READ Modified)
  Q_PROPERTY(QString ModifiedBy READ Name)
  Q_PROPERTY(QString Name READ Name)
  Q_PROPERTY(std::int32_t TOVUser READ TOVUser WRITE setTOVUser)
  Q_PROPERTY(QString CommentUserId READ CommentUserId)
  Q_PROPERTY(QString CommentUserName READ CommentUserName)
  Q_PROPERTY(QDateTime CommentDate READ CommentDate WRITE setCommentDate)
  Q_PROPERTY(QString Comment READ commentText WRITE setCommentText)
  Q_PROPERTY(QString CommentPreview READ CommentPreview WRITE setCommentPreview)
  Q_PROPERTY(QString ResponsePreview READ ResponsePreview WRITE setResponsePreview)
  Q_PROPERTY(std::int32_t Responser READ Responser WRITE setResponser)
  Q_PROPERTY(QString ResponserId READ ResponserId)
  Q_PROPERTY(QString ResponserName READ ResponserName)
  Q_PROPERTY(QDateTime ResponseDate READ ResponseDate WRITE setResponseDate)
  Q_PROPERTY(QString Response READ Response WRITE setResponse)
  Q_PROPERTY(QString NotifyAuthorFooter READ NotifyAuthorFooter)
  Q_PROPERTY(QString ChangesString READ ChangesString)
  Q_PROPERTY(QString CommentString READ CommentString)
 public:
  explicit Comment(com::Session& session, QObject* parent = nullptr) : ChildItem(session, commentKind(), parent) {}

  std::int32_t CurrentUser() const { return values().currentUser(); }
  void setCurrentUser(std::int32_t n) { values().setCurrentUser(n); }
  QObject* Comments() const;
  void setComments(QObject* o);
  // The author (or, for a response, the responder) of the stored comment, a comment without one,
  // or a member of an administrators' group.
  bool CommentEnabled() { return isBlankOrSessionUser(bag().value(QStringLiteral("TOVUser"))) || sessionUserIsAdmin(); }
  bool ResponseEnabled() { return isBlankOrSessionUser(bag().value(QStringLiteral("Responser"))) || sessionUserIsAdmin(); }

  QDateTime Modified() { return date("CommentDate"); }
  QString Name() { return text("CommentUserIdName"); }
  std::int32_t TOVUser() { return number("TOVUser"); }
  void setTOVUser(std::int32_t n) { set("TOVUser", n); }
  // The two halves of the "Id - Name" texts the lists deliver.
  QString CommentUserId() { return half("CommentUserIdName", true); }
  QString CommentUserName() { return half("CommentUserIdName", false); }
  QString ResponserId() { return half("ResponserIdName", true); }
  QString ResponserName() { return half("ResponserIdName", false); }
  QDateTime CommentDate() { return date("CommentDate"); }
  void setCommentDate(const QDateTime& d) { set("CommentDate", d); }
  QString commentText() { return text("Comment"); }
  void setCommentText(const QString& s) { set("Comment", s); }
  QString CommentPreview() { return text("CommentPreview"); }
  void setCommentPreview(const QString& s) { set("CommentPreview", s); }
  QString ResponsePreview() { return text("ResponsePreview"); }
  void setResponsePreview(const QString& s) { set("ResponsePreview", s); }
  std::int32_t Responser() { return number("Responser"); }
  void setResponser(std::int32_t n) { set("Responser", n); }
  QDateTime ResponseDate() { return date("ResponseDate"); }
  void setResponseDate(const QDateTime& d) { set("ResponseDate", d); }
  QString Response() { return text("Response"); }
  void setResponse(const QString& s) { set("Response", s); }

  // The sentences of the notice mail in the user's language.
  QString NotifyAuthorFooter() const { return sentence(365); }
  QString ChangesString() const { return sentence(364); }
  QString CommentString() const { return sentence(381); }
  Q_INVOKABLE QString DocumentDataString(const QVariant& iDocumentType) const;
  Q_INVOKABLE QString NewCommentNotificationString(std::int16_t iDocumentType) const {
    return sentence(iDocumentType != 0 ? 370 : 371);
  }
  Q_INVOKABLE QString ResponseToCommentNotificationString(std::int16_t iDocumentType) const {
    return sentence(iDocumentType != 0 ? 372 : 373);
  }

  // 1002 for an empty comment; a change of another user's comment or response is refused (70)
  // unless the session's user is an administrator. The notice goes out once the row is stored.
  Q_INVOKABLE void Save();
  // Only the author or an administrator deletes a stored comment; a failed delete raises.
  Q_INVOKABLE void Delete();
  Q_INVOKABLE ado::Recordset GetRecordset();

 private:
  QString sentence(std::int32_t n) const;
  QString half(const char* entry, bool id);
  struct Stored {
    QVariant author, responder;
    QString comment, response;
  };
  // The stored row as it is now; nothing when the row is gone.
  std::optional<Stored> stored();
  [[noreturn]] void refuse() const;
};

class Comments : public ChildList {
  Q_OBJECT
 public:
  using ChildList::ChildList;
  // A new comment of this list, not saved and not held; an empty text gives "Comment". With
  // bCollectionBuilt its author's text is the session user's "Id - Name", as the lists show it.
  std::unique_ptr<Comment> add(std::int32_t lDocument, const QString& sComment = {}, bool bCollectionBuilt = true);
  // The same, kept alive by this list, for callers by name (the sub-list window).
  Q_INVOKABLE QObject* Add(std::int32_t lDocument, const QString& sComment = {}, bool bCollectionBuilt = true);
  // With buildCollection the rows become comments of this list, and the rows stand on their
  // first row.
  // Called by name by the sub-list window.
  Q_INVOKABLE ado::Recordset View(bool buildCollection = true, const QString& sort = {});
  Q_INVOKABLE void Refresh() { View(true); }
  Comment* at(int position) const { return static_cast<Comment*>(Item(position)); }
};

}  // namespace TOVCDocument
