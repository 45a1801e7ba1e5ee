// TOVSDocument.Comment: one comment on a document row, with the notice to the document's or the
// comment's author that saving it may send.
//
// The contract of `o` (the client comment):
//   SaveComment  reads SeqNumber, ConnectionString, Document, TOVProperties (column items with
//                their BeforeValue), the notice texts; writes SeqNumber (insert). The author and
//                responder stamped are the acting user (actor.h)
//   Delete       reads SeqNumber
#pragma once

#include <QObject>
#include <QString>
#include <cstdint>

#include "platform/ado/recordset.h"

namespace TOVSDocument {

class Comment : public QObject {
  Q_OBJECT
 public:
  Comment() = default;

  void Delete(QObject* o, const QString& sConnectionString);
  void SaveComment(QObject* o, std::int32_t lCUser, const QString& sCUserId,
                   const QString& sCUserName, bool bNotifyWhenCommentAdded = false,
                   bool bNotifyWhenResponseAdded = false, std::uint8_t bMailSystem = 0,
                   const QString& sProfileName = {}, const QString& sProfilePassword = {},
                   const QString& sIPAddress = {}, std::int32_t iPort = 25, const QString& sFrom = {},
                   bool bSMTPAuthentication = false, const QString& sSMPTUserName = {},
                   const QString& sSMPTUserPassword = {}, bool bSMTPUseSSL = false);
  ado::Recordset GetRecordset(std::int32_t lSeqNumber, const QString& sConnectionString, bool bDisconnect = true);
  QString FolderPath(const QString& sConnectionString, std::int32_t lSeqNumber);
  QString FolderName(const QString& sConnectionString, std::int32_t lSeqNumber);
};

}  // namespace TOVSDocument
