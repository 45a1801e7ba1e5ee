// A stand-in for a client document object in a save whose log entry the caller writes itself,
// once its transaction has committed, so that the log never records a change that was rolled
// back. Every member that the server frame reads or writes goes to the object itself at the
// moment of the call (nothing is copied or cached); only LogOperations reads False.
#pragma once

#include <QObject>
#include <QVariant>

namespace TOVSDocument {

class UnloggedView : public QObject {
  Q_OBJECT
  Q_PROPERTY(QVariant ConnectionString READ connectionString)
  Q_PROPERTY(QVariant SQLServer READ sqlServer)
  Q_PROPERTY(QVariant TOVProperties READ tovProperties)
  Q_PROPERTY(QVariant SeqNumber READ seqNumber WRITE setSeqNumber)
  Q_PROPERTY(QVariant Parent READ parent WRITE setParent)
  Q_PROPERTY(QVariant Modified READ modified WRITE setModified)
  Q_PROPERTY(QVariant Created READ created WRITE setCreated)
  Q_PROPERTY(QVariant Stage READ stage WRITE setStage)
  Q_PROPERTY(QVariant Status READ status WRITE setStatus)
  Q_PROPERTY(QVariant Id READ id)
  Q_PROPERTY(QVariant Name READ name)
  Q_PROPERTY(QVariant Folder READ folder)
  Q_PROPERTY(QVariant Version READ version)
  Q_PROPERTY(QVariant Issue READ issue)
  Q_PROPERTY(QVariant DocumentType READ documentType)
  Q_PROPERTY(QVariant DocumentPath READ documentPath)
  Q_PROPERTY(QVariant DocumentFilePath READ documentFilePath)
  Q_PROPERTY(QVariant Approved READ approved)
  Q_PROPERTY(QVariant ValidFrom READ validFrom)
  Q_PROPERTY(QVariant ModifiedBy READ modifiedBy)
  Q_PROPERTY(QVariant CreatedBy READ createdBy)
  Q_PROPERTY(QVariant ObjectId READ objectId)
  Q_PROPERTY(QVariant ToString READ toString)
  Q_PROPERTY(QVariant LanguageId READ languageId)
  Q_PROPERTY(QVariant CurrentUser READ currentUser)
  Q_PROPERTY(QVariant CurrentUserId READ currentUserId)
  Q_PROPERTY(QVariant CurrentUserName READ currentUserName)
  Q_PROPERTY(QVariant Viewer READ viewer)
  Q_PROPERTY(QVariant DebugMode READ debugMode)
  Q_PROPERTY(bool LogOperations READ logOperations)
 public:
  explicit UnloggedView(QObject* o) : o_(o) {}

  QVariant connectionString() const { return read(u"ConnectionString"); }
  QVariant sqlServer() const { return read(u"SQLServer"); }
  QVariant tovProperties() const { return read(u"TOVProperties"); }
  QVariant seqNumber() const { return read(u"SeqNumber"); }
  void setSeqNumber(const QVariant& v) { write(u"SeqNumber", v); }
  QVariant parent() const { return read(u"Parent"); }
  void setParent(const QVariant& v) { write(u"Parent", v); }
  QVariant modified() const { return read(u"Modified"); }
  void setModified(const QVariant& v) { write(u"Modified", v); }
  QVariant created() const { return read(u"Created"); }
  void setCreated(const QVariant& v) { write(u"Created", v); }
  QVariant stage() const { return read(u"Stage"); }
  void setStage(const QVariant& v) { write(u"Stage", v); }
  QVariant status() const { return read(u"Status"); }
  void setStatus(const QVariant& v) { write(u"Status", v); }
  QVariant id() const { return read(u"Id"); }
  QVariant name() const { return read(u"Name"); }
  QVariant folder() const { return read(u"Folder"); }
  QVariant version() const { return read(u"Version"); }
  QVariant issue() const { return read(u"Issue"); }
  QVariant documentType() const { return read(u"DocumentType"); }
  QVariant documentPath() const { return read(u"DocumentPath"); }
  QVariant documentFilePath() const { return read(u"DocumentFilePath"); }
  QVariant approved() const { return read(u"Approved"); }
  QVariant validFrom() const { return read(u"ValidFrom"); }
  QVariant modifiedBy() const { return read(u"ModifiedBy"); }
  QVariant createdBy() const { return read(u"CreatedBy"); }
  QVariant objectId() const { return read(u"ObjectId"); }
  QVariant toString() const { return read(u"ToString"); }
  QVariant languageId() const { return read(u"LanguageId"); }
  QVariant currentUser() const { return read(u"CurrentUser"); }
  QVariant currentUserId() const { return read(u"CurrentUserId"); }
  QVariant currentUserName() const { return read(u"CurrentUserName"); }
  QVariant viewer() const { return read(u"Viewer"); }
  QVariant debugMode() const { return read(u"DebugMode"); }
  bool logOperations() const { return false; }

 private:
  // A member the object lacks raises 438 here, as it would when read from the object itself.
  QVariant read(QStringView name) const;
  void write(QStringView name, const QVariant& v);
  QObject* o_;
};

}  // namespace TOVSDocument
