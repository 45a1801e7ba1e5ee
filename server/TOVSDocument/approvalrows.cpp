// The rows of one approval.
#include "server/TOVSDocument/approvalrows.h"

#include "platform/ado/recordset.h"
#include "server/common/codes.h"
#include "server/common/recordsetkinds.h"

namespace TOVSDocument {

// Works out which document rows share one approval, and puts the approvers and the status of a
// single row back to the start. A caller takes the list first and then applies its change to each
// number in it, on the same connection. For a registration form or data structure the given row is
// in the list only while its own Stage is 1.
QList<std::int32_t> rowsOfApproval(const ado::Connection& c, std::int32_t row) {
  const ado::Recordset rs = server::open(server::Kind::ReadRow,
                                         QStringLiteral("SELECT DocumentType, Folder FROM TOVDocument WHERE SeqNumber = ?"),
                                         {row}, QString(), c);
  if (rs.Eof()) server::code::raise(server::code::RowDeleted);
  if (com::longOf(rs.value(0)) <= 0) return {row};
  QList<std::int32_t> rows;
  ado::Recordset drafts = server::open(server::Kind::Walk,
                                       QStringLiteral("SELECT SeqNumber FROM TOVDocument WHERE Stage = 1 AND Folder = ?"),
                                       {rs.value(1)}, QString(), c);
  for (; !drafts.Eof(); drafts.MoveNext()) rows.append(com::longOf(drafts.value(0)));
  return rows;
}

void reopenApproval(const ado::Connection& c, std::int32_t row) {
  ado::Connection db(c);
  // Comment is not among the columns set, so the history of earlier signatures outlives the
  // reopening.
  db.Execute(QStringLiteral("UPDATE TOVDocumentUserRole SET DoneBy = NULL, DoneDate = NULL, ApproveStatus = 0 "
                            "WHERE Document = ?"),
             {row});
  db.Execute(QStringLiteral("UPDATE TOVDocument SET Status = 0 WHERE SeqNumber = ?"), {row});
}

}  // namespace TOVSDocument
