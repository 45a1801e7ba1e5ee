// TOVSDocument.Approval: one approver row of a document row: signing, rejecting, stopping.
//
// The contract of `o` (one approver row of the client):
//   ApproveDoc, RejectDoc  read SeqNumber, ApprovedString or RejectedString and the bag's
//           Comment (Value and BeforeValue); write the bag's DoneDate, DoneBy, ApproveStatus,
//           Comment. The signer is the acting user (actor.h): their own row, or any row for an
//           administrator
//   StopApproval, SystemApprovalDoc  read the bag's Document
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
