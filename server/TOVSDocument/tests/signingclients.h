// The client objects that approvals, notices, comments and actions hand the document server in
// these tests: each with the members the server reads late-bound and a bag loaded from its row,
// as the client component builds them.
#pragma once

#include <QObject>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

#include "server/common/template/testing/clientobjects.h"

namespace signtest {

// The log-in values and object texts every client object of the document component offers.
void logIn(QObject& o, const QString& connectionString, int objectId, const QString& toString);

// One approver row as Document.Approvals lists it.
class Approval : public fake::Object {
  Q_OBJECT
  Q_PROPERTY(QVariant SeqNumber READ seqNumber)
  Q_PROPERTY(QVariant DoneDate READ doneDate)
  Q_PROPERTY(QVariant DoneBy READ doneBy)
  Q_PROPERTY(QVariant Comment READ comment)
 public:
  // The row `seq` as the server's approver list gives it.
  Approval(const QString& connectionString, int document, int seq);
  QVariant seqNumber() const { return bagValue(QStringLiteral("SeqNumber")); }
  QVariant doneDate() const { return bagValue(QStringLiteral("DoneDate")); }
  QVariant doneBy() const { return bagValue(QStringLiteral("DoneBy")); }
  QVariant comment() const { return bagValue(QStringLiteral("Comment")); }
  // What the approver types before signing.
  void type(const QString& text) { bag().find(QStringLiteral("Comment"))->setValue(text); }
};

// Document.Approvals: View rebuilds the entries from the server's list.
class ApproverList : public QObject {
  Q_OBJECT
  Q_PROPERTY(int Count READ count)
 public:
  ApproverList(QString connectionString, int document, QString toString);
  Q_INVOKABLE QVariant View(const QVariant& buildCollection, const QVariant& sort);
  Q_INVOKABLE QObject* Item(const QVariant& index) const;
  int count() const { return static_cast<int>(entries_.size()); }

 private:
  QString cs_;
  int document_;
  QString toString_;
  std::vector<std::unique_ptr<QObject>> entries_;
};

// A client document as the approver notices read it, with English texts of the client's table.
class NoticeDocument : public fake::Object {
  Q_OBJECT
 public:
  NoticeDocument(const QString& connectionString, int seq);
  ApproverList& approvers() { return approvers_; }

 private:
  ApproverList approvers_;
};

// A client comment: its bag is the row's columns and the two display names.
class Comment : public QObject {
  Q_OBJECT
  Q_PROPERTY(QObject* TOVProperties READ properties)
  Q_PROPERTY(QVariant SeqNumber READ seqNumber WRITE setSeqNumber)
  Q_PROPERTY(QVariant Document READ document)
  Q_PROPERTY(QVariant Comment READ comment)
  Q_PROPERTY(QVariant CommentPreview READ commentPreview)
 public:
  // The stored comment `seq`, or a new one on `document` by user `author` (seq 0).
  Comment(const QString& connectionString, int seq, int document = 0, int author = 0);
  ~Comment() override;
  fake::Bag& bag() { return bag_; }
  void set(const QString& item, const QVariant& v) { bag_.find(item)->setValue(v); }
  QVariant stored(const QString& item) const { return bag_.find(item)->Value(); }
  // Runs `hook` once, the first time the server reads an item of the bag.
  void onFirstItemRead(std::function<void()> hook);

  QObject* properties();
  QVariant seqNumber() const { return bag_.find(QStringLiteral("SeqNumber"))->Value(); }
  void setSeqNumber(const QVariant& v) { bag_.find(QStringLiteral("SeqNumber"))->setValue(v); }
  QVariant document() const { return bag_.find(QStringLiteral("Document"))->Value(); }
  QVariant comment() const { return bag_.find(QStringLiteral("Comment"))->Value(); }
  QVariant commentPreview() const { return bag_.find(QStringLiteral("CommentPreview"))->Value(); }
  Q_INVOKABLE QString NewCommentNotificationString(int documentType) const;
  Q_INVOKABLE QString ResponseToCommentNotificationString(int documentType) const;
  Q_INVOKABLE QString DocumentDataString(int documentType) const;

 private:
  fake::Bag bag_;
  std::unique_ptr<QObject> hooked_;
};

// A client action: the row's columns, the computed ActionRespNameId, and the Id and Name items
// its bag carries besides.
class Action : public fake::Object {
  Q_OBJECT
  Q_PROPERTY(QVariant SeqNumber READ seqNumber WRITE setSeqNumber)
  Q_PROPERTY(QVariant Action READ action)
 public:
  // The stored action `seq`, or a new one (0) on `document`.
  Action(const QString& connectionString, int seq, int document = 0);
  QVariant seqNumber() const { return bagValue(QStringLiteral("SeqNumber")); }
  void setSeqNumber(const QVariant& v) { setBagValue(QStringLiteral("SeqNumber"), v); }
  QVariant action() const { return bagValue(QStringLiteral("Action")); }
};

// The English texts that the client's string table gives the notices.
namespace text {
inline const QString kNotification =
    QStringLiteral("Hello %1. <br><br> The following document in Sorvani awaits your approval: <br><br>");
inline const QString kStopped =
    QStringLiteral("Hello %1. <br><br> The approval process was stopped for the following document:<br><br>");
inline const QString kReady =
    QStringLiteral("Hello %1. <br><br> The following document is ready for system approval:<br><br>");
inline const QString kSubject = QStringLiteral("The document %1 (%2) awaits your approval");
inline const QString kDocumentData = QStringLiteral(
    "<table><tr><td><b>Name</b></td><td>%1</td></tr><tr><td><b>Id</b></td><td>%2</td></tr>"
    "<tr><td><b>Folder</b></td><td>%3</td></tr><tr><td><b>Created by</b></td><td>%4</td></tr></table>");
inline const QString kRegistrationData = QStringLiteral(
    "<table><tr><td>Name</td><td>%1</td></tr><tr><td>Folder</td><td>%3</td></tr>"
    "<tr><td>Created by</td><td>%4</td></tr></table>");
inline const QString kChanges = QStringLiteral("Changes:");
inline const QString kFooter = QStringLiteral("This mail was sent by Sorvani Meridian %1 the %2, on behalf of %3 (%4)");
inline const QString kNewComment =
    QStringLiteral("Hello %1. <br><br> %2 has created a comment to the following document: <br><br>");
inline const QString kResponse =
    QStringLiteral("Hello %1. <br><br> %2 has responded to your comment to the following document: <br><br>");
inline const QString kCommentCaption = QStringLiteral("Comment");
}  // namespace text

}  // namespace signtest
