// TOVSDocument.Comments: the comment list of a document row.
#include "server/TOVSDocument/comments.h"

#include "platform/com/registry.h"
#include "server/TOVSDocument/commentquery.h"
#include "server/common/recordsetkinds.h"

namespace TOVSDocument {

COM_REGISTER_CLASS("TOVSDocument.Comments", Comments);

ado::Recordset Comments::View(std::int32_t lDocument, const QString& sConnectionString, const QString& sort) {
  ado::Recordset rs = server::open(server::Kind::List, commentRowsSql(sConnectionString, "Document"), {lDocument},
                                   sConnectionString);
  // The sort is checked against the list's own columns; no text of it reaches the SQL.
  if (!sort.isEmpty()) rs.setSort(sort);
  return rs;
}

}  // namespace TOVSDocument
