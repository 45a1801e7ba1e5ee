// The typed members that most business objects have over their bag: the four stamps that the
// servers write, and for a record also the folder that holds it, its Id and its Name. The reads
// and lets are BusinessObject's; these bases declare them once for late-bound callers.
#pragma once

#include <QDateTime>

#include "client/common/business.h"

namespace client {

// The stamps of every record and folder that the servers save (Modified, Created, ModifiedBy,
// CreatedBy). A class whose stamps read otherwise declares the property again over its own read.
class StampedBase : public BusinessObject {
  Q_OBJECT
  Q_PROPERTY(QDateTime Modified READ Modified WRITE setModified)
  Q_PROPERTY(QDateTime Created READ Created WRITE setCreated)
  Q_PROPERTY(QString ModifiedBy READ ModifiedBy WRITE setModifiedBy)
  Q_PROPERTY(QString CreatedBy READ CreatedBy WRITE setCreatedBy)

 public:
  using BusinessObject::BusinessObject;
};

class RecordBase : public StampedBase {
  Q_OBJECT
  Q_PROPERTY(std::int32_t Folder READ Folder WRITE setFolder)
  Q_PROPERTY(QString Id READ Id WRITE setId)
  Q_PROPERTY(QString Name READ Name WRITE setName)

 public:
  using StampedBase::StampedBase;

  std::int32_t Folder() { return number("Folder"); }
  void setFolder(std::int32_t n) { set("Folder", n); }
  QString Id() { return text("Id"); }
  void setId(const QString& s) { set("Id", s); }
};

}  // namespace client
