// TOVSDocument.WorkflowStep: one workflow step of a registration form with its users and groups.
//
// The contract of `o` (the client workflow step):
//   Save    reads SeqNumber, ConnectionString, TOVProperties (column items); writes SeqNumber
//   Delete  reads SeqNumber
#pragma once

#include <QObject>
#include <QString>
#include <cstdint>

#include "platform/ado/recordset.h"

namespace TOVSDocument {

class WorkflowStep : public QObject {
  Q_OBJECT
 public:
  WorkflowStep() = default;

  void Delete(QObject* o, const QString& sConnectionString);
  void Save(QObject* o, std::int32_t lCUser, const QString& sCUserId, const QString& sCUserName);
  ado::Recordset GetRecordset(std::int32_t lSeqNumber, const QString& sConnectionString);
};

}  // namespace TOVSDocument
