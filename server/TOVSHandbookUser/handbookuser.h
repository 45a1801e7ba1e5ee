// TOVSHandbookUser.HandbookUser: one row of a handbook's reading status list, which stands for
// the document link of that row: read, saved with the link's own columns and deleted.
#pragma once

#include <QObject>
#include <cstdint>

#include "platform/ado/recordset.h"

namespace TOVSHandbookUser {

class HandbookUser : public QObject {
  Q_OBJECT
 public:
  HandbookUser() = default;
  void Delete(QObject* o, const QString& sConnectionString);
  // The acting user, as every save takes it (server::actor): the session's user for a client
  // object of a session, refusing arguments that name another.
  void Save(QObject* o, std::int32_t lCUser, const QString& sCUserId, const QString& sCUserName);
  ado::Recordset GetRecordset(std::int32_t lSeqNumber, const QString& sConnectionString, bool bDisconnect = true);
};

}  // namespace TOVSHandbookUser
