// The statements of the approver rows.
#include "server/TOVSDocument/approverquery.h"

namespace TOVSDocument {

// Builds one SELECT for both the approver list and the single approver row, so the two share their
// joins and aliases and differ only in a few extra columns and in the key that WHERE tests.
QString approverRowsSql(ApproverQuery query) {
  const bool list = query == ApproverQuery::OfDocument;
  // Quoted aliases keep their spelling on both engines.
  const QString addresses = list ? QStringLiteral("TOVUser.NetWorkAccount AS \"ApprovalUserNetWorkAccount\", "
                                                  "TOVUser.Email AS \"ApprovalUserEmail\", ")
                                 : QString();
  // This piece brings its own leading comma, and the addresses a trailing one, so both can be
  // empty. For OneRow the column list then ends at Role and the filter reads
  // TOVDocumentUserRole.SeqNumber = ?.
  const QString systemApprover =
      list ? QStringLiteral(", TOVDocumentUserRole.SystemApprover AS \"SystemApprover\"") : QString();
  return QStringLiteral(
             "SELECT TOVUser.Id AS \"ApprovalUserId\", TOVUser.Name AS \"ApprovalUserName\", %1"
             "TOVUserFolder.Name AS \"FolderName\", TOVDocumentUserRole.ApproveStatus, TOVDocumentUserRole.DoneDate, "
             "TOVDocumentUserRole.DoneBy, TOVDocumentUserRole.Comment, TOVDocumentUserRole.SeqNumber, "
             "TOVDocumentUserRole.Document, TOVDocumentUserRole.RespType, TOVDocumentUserRole.TOVUser, "
             "TOVDocumentUserRole.Role%2 "
             "FROM (TOVDocumentUserRole INNER JOIN TOVUser ON TOVDocumentUserRole.TOVUser = TOVUser.SeqNumber) "
             "LEFT JOIN TOVUserFolder ON TOVUser.Folder = TOVUserFolder.SeqNumber WHERE TOVDocumentUserRole.%3 = ?")
      .arg(addresses, systemApprover, list ? QStringLiteral("Document") : QStringLiteral("SeqNumber"));
}

}  // namespace TOVSDocument
