// The typed members that most business objects have over their bag: the folder that holds the
// record, its Id and Name, and the four stamps that the servers write.
#pragma once

#include <QDateTime>

#include "client/common/business.h"

namespace client {

class RecordBase : public BusinessObject {
  Q_OBJECT
  Q_PROPERTY(std::int32_t Folder READ Folder WRITE setFolder)
  Q_PROPERTY(QString Id READ Id WRITE setId)
  Q_PROPERTY(QString Name READ Name WRITE setName)
  Q_PROPERTY(QDateTime Modified READ Modified WRITE setModified)
  Q_PROPERTY(QDateTime Created READ Created WRITE setCreated)
  Q_PROPERTY(QString ModifiedBy READ ModifiedBy WRITE setModifiedBy)
  Q_PROPERTY(QString CreatedBy READ CreatedBy WRITE setCreatedBy)

 public:
  using BusinessObject::BusinessObject;

  std::int32_t Folder() { return number("Folder"); }
  void setFolder(std::int32_t n) { set("Folder", n); }
  QString Id() { return text("Id"); }
  void setId(const QString& s) { set("Id", s); }
  QString Name() { return text("Name"); }
  void setName(const QString& s) { set("Name", s); }
  QDateTime Modified() { return date("Modified"); }
  void setModified(const QDateTime& d) { set("Modified", d); }
  QDateTime Created() { return date("Created"); }
  void setCreated(const QDateTime& d) { set("Created", d); }
  QString ModifiedBy() { return text("ModifiedBy"); }
  void setModifiedBy(const QString& s) { set("ModifiedBy", s); }
  QString CreatedBy() { return text("CreatedBy"); }
  void setCreatedBy(const QString& s) { set("CreatedBy", s); }
};

}  // namespace client
