// TOVCLog.Log: one operation-log entry over its bag. Entries are written by the servers' log
// alone: Save does nothing, and the entry can only be read and deleted.
#pragma once

#include "client/TOVCLog/policy.h"
#include "client/common/entity.h"

namespace TOVCLog {

class Log : public client::Entity<Policy> {
  Q_OBJECT
  Q_PROPERTY(std::int32_t Folder READ Folder WRITE setFolder)
  Q_PROPERTY(QDateTime OperationDate READ OperationDate WRITE setOperationDate)
  Q_PROPERTY(QString OperatedBy READ OperatedBy WRITE setOperatedBy)
  Q_PROPERTY(bool Enabled READ Enabled)
  Q_PROPERTY(QObject* Relationships READ relationshipsObject)

 public:
  using client::Entity<Policy>::Entity;

  std::int32_t Folder() { return number("Folder"); }
  void setFolder(std::int32_t n) { set("Folder", n); }
  QDateTime OperationDate() { return date("OperationDate"); }
  void setOperationDate(const QDateTime& d) { set("OperationDate", d); }
  QString OperatedBy() { return text("OperatedBy"); }
  void setOperatedBy(const QString& s) { set("OperatedBy", s); }
  bool Enabled() const { return false; }
  // An entry has no Id or Name of its own: its text is that of the object it is about.
  QString ToString() override { return text("ObjectString"); }

  Q_INVOKABLE void Save() {}
  // An entry never stored is not deleted; the server's errors reach the caller.
  Q_INVOKABLE void Delete();
};

}  // namespace TOVCLog
