// The statement of linked rows.
#include "server/common/template/links.h"

#include "platform/ado/recordset.h"
#include "platform/com/error.h"
#include "platform/com/variant.h"
#include "server/common/template/rows.h"

namespace server {

ado::Recordset linkedRows(const LinkSpec& link, const QString& cs, std::int32_t n, const QString& sort,
                          const QString& filter, const ModifiedRange& modified) {
  // The owner condition stands first, and so does its value n. The values of the date limit follow
  // in the order of their placeholders.
  const SqlCondition where =
      SqlCondition{link.linkTable + QStringLiteral(".") + link.ownerColumn + QStringLiteral(" = ?"), {n}}.andAlso(
          modified.condition(link.table + QStringLiteral(".Modified")));
  // The INNER JOIN drops a link row whose record is gone, while the LEFT JOIN keeps a record
  // without a folder row and leaves its FolderName null.
  const QString sql = QStringLiteral(
                          "SELECT %1.*, %2.Name AS FolderName FROM %3 INNER JOIN %1 ON %3.%4 = %1.SeqNumber"
                          " LEFT JOIN %2 ON %1.Folder = %2.SeqNumber WHERE ")
                          .arg(link.table, link.folderTable, link.linkTable, link.linkColumn) +
                      where.sql;
  ado::Recordset rs;
  rs.setCursorLocation(ado::adUseClient);
  // Filter and sort are set on the recordset and stay out of the SQL text built above.
  if (!filter.isEmpty()) rs.setFilter(filter);
  if (!sort.isEmpty()) rs.setSort(sort);
  rs.Open(sql, cs, ado::adOpenKeyset, ado::adLockOptimistic, paramsOf({}, where));
  rs.disconnect();
  return blankSecrets(rs, link.secret);
}

std::int32_t userNumberOf(const QString& sSearchText) {
  const QString t = sSearchText.trimmed();
  bool ok = false;
  // " 42 " gives 42 after trimming. Empty text, "4.5" and "3000000000", which exceeds the int
  // range, all clear ok and raise the type mismatch.
  const int n = t.toInt(&ok);
  if (!ok) throw com::Error::runtime(com::vb::TypeMismatch);
  return n;
}

}  // namespace server
