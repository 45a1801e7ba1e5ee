// TOVSView.View: one view row by record number, read and saved with the check that nobody has
// changed or deleted it meanwhile. No component of the system calls this class.
#pragma once

#include <QObject>
#include <QString>
#include <cstdint>

#include "platform/com/variant.h"
#include "platform/ado/recordset.h"

namespace TOVSView {


class View : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString AppConnectionString READ AppConnectionString WRITE setAppConnectionString)
  Q_PROPERTY(QString ConnectionString READ ConnectionString WRITE setConnectionString)
 public:
  View() = default;

  QString AppConnectionString() const { return appConnectionString_; }
  void setAppConnectionString(const QString& s) { appConnectionString_ = s; }
  QString ConnectionString() const { return connectionString_; }
  void setConnectionString(const QString& s) { connectionString_ = s; }

  // The TOVView row of lSeqNumber on AppConnectionString, connected (empty when there is none).
  ado::Recordset GetRecordset(std::int32_t lSeqNumber);
  // Writes o.Name and o.Folder into the row of o.SeqNumber (a new row when it is 0) and stamps
  // o.Modified. Raises 55 when the row is gone and 56 when its Modified differs from o's; then
  // nothing is written.
  void Save(QObject* o);
  // Does nothing.
  void Delete(const com::Variant& lSeqNumber);

 private:
  QString appConnectionString_;
  QString connectionString_;
};

}  // namespace TOVSView
