// TOVSDocument.Approvals: the approver list of a document row.
#include "server/TOVSDocument/approvals.h"

#include "platform/com/registry.h"
#include "server/TOVSDocument/approverquery.h"
#include "server/common/recordsetkinds.h"

namespace TOVSDocument {

COM_REGISTER_CLASS("TOVSDocument.Approvals", Approvals);

ado::Recordset Approvals::View(std::int32_t lDocument, const QString& sConnectionString, const QString& sort) {
  ado::Recordset rs = server::open(server::Kind::List, approverRowsSql(ApproverQuery::OfDocument), {lDocument},
                                   sConnectionString);
  // The sort is checked against the list's own columns; no text of it reaches the SQL.
  if (!sort.isEmpty()) rs.setSort(sort);
  return rs;
}

}  // namespace TOVSDocument
