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
  // lCUser is accepted and not used: the stamps name sCUserId and sCUserName.
  void Save(QObject* o, std::int32_t lCUser = 0, const QString& sCUserId = {}, const QString& sCUserName = {});
  ado::Recordset GetRecordset(std::int32_t lSeqNumber, const QString& sConnectionString, bool bDisconnect = true);
};

}  // namespace TOVSHandbookUser
