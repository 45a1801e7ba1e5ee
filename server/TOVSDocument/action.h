// TOVSDocument.Action: one action on a document row, possibly the first of a recurring series.
//
// The contract of `o` (the client action):
//   SaveAction  reads SeqNumber, ConnectionString, TOVProperties (column items); writes
//               SeqNumber (insert)
//   Delete      reads SeqNumber
#pragma once

#include <QObject>
#include <QString>
#include <cstdint>

#include "platform/ado/recordset.h"

namespace TOVSDocument {

class Action : public QObject {
  Q_OBJECT
 public:
  Action() = default;

  void Delete(QObject* o, const QString& sConnectionString);
  void SaveAction(QObject* o, std::int32_t lCUser, const QString& sCUserId,
                  const QString& sCUserName);
  ado::Recordset GetRecordset(std::int32_t lSeqNumber, const QString& sConnectionString, bool bDisconnect = true);
  ado::Recordset GetUserRecordset(const QString& sConnectionString, bool bDisconnect = true);
  bool IsRecurring(QObject* o);
};

}  // namespace TOVSDocument
