// TOVSHandbookDocument.HandbookDocument: one document link of a handbook, read, saved with its
// own columns and deleted.
#pragma once

#include <QObject>
#include <cstdint>

#include "platform/ado/recordset.h"

namespace TOVSHandbookDocument {

class HandbookDocument : public QObject {
  Q_OBJECT
 public:
  HandbookDocument() = default;
  void Delete(QObject* o, const QString& sConnectionString);
  // The acting user, as every save takes it (server::actor): the session's user for a client
  // object of a session, refusing arguments that name another.
  void Save(QObject* o, std::int32_t lCUser, const QString& sCUserId, const QString& sCUserName);
  ado::Recordset GetRecordset(std::int32_t lSeqNumber, const QString& sConnectionString, bool bDisconnect = true);
};

}  // namespace TOVSHandbookDocument
