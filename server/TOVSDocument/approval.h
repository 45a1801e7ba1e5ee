// TOVSDocument.Approval: one approver row of a document row: signing, rejecting, stopping.
#pragma once

#include <QObject>
#include <QString>
#include <cstdint>

#include "platform/ado/recordset.h"

namespace TOVSDocument {

class Approval : public QObject {
  Q_OBJECT
 public:
  Approval() = default;

  void StopApproval(QObject* o, const QString& sConnectionString);
  void SystemApprovalDoc(QObject* o, const QString& sConnectionString);
  void ApproveDoc(QObject* o, const QString& sConnectionString, bool bSQLServer, std::int32_t lCUser,
                  const QString& sCUserId, const QString& sCUserName);
  void RejectDoc(QObject* o, const QString& sConnectionString, bool bSQLServer, std::int32_t lCUser,
                 const QString& sCUserId, const QString& sCUserName);
  ado::Recordset GetRecordset(std::int32_t lSeqNumber, const QString& sConnectionString, bool bDisconnect = true);
};

}  // namespace TOVSDocument
