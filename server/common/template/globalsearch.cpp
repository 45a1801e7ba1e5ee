// The global search statement.
#include "server/common/template/globalsearch.h"

#include "platform/ado/connection.h"
#include "server/common/template/rows.h"

namespace server::globalsearch {

std::vector<SearchColumn> textColumns(const QStringList& exprs) {
  std::vector<SearchColumn> out;
  for (const QString& e : exprs) out.push_back({e, ColumnKind::Text});
  return out;
}

ado::Recordset search(const GlobalSearchSpec& spec, const QString& cs, const QString& sSearchText,
                      const ModifiedRange& modified, bool bMatchCase, bool bUserRelationSearch) {
  // The connection comes first because its dialect decides how each LIKE condition is written.
  ado::Connection c(cs);
  std::vector<SqlCondition> likes;
  for (const SearchColumn& col : bUserRelationSearch ? spec.relationColumns : spec.columns)
    likes.push_back(gfuncLikeClause(c.dialect(), col, sSearchText, bMatchCase));
  const QString dated = spec.modifiedColumn.isEmpty() ? spec.table + QStringLiteral(".Modified") : spec.modifiedColumn;
  // The column conditions are alternatives, while the date limit applies on top of them: a row
  // needs one matching column and a date within the range.
  const SqlCondition where = anyOf(likes).andAlso(modified.condition(dated));
  // The find lists read every module's row by the same names; a table without a Name gives one.
  const QString name = spec.nameColumn.isEmpty() ? QString() : spec.nameColumn + QStringLiteral(" AS Name, ");
  // The LEFT JOIN keeps a record whose Folder matches no folder row, with a null FolderName. The
  // name part brings its own trailing comma, so an empty one leaves the select list valid.
  const QString sql =
      QStringLiteral("SELECT %1.*, %3%2.Name AS FolderName FROM %1 LEFT JOIN %2 ON %1.Folder = %2.SeqNumber")
          .arg(spec.table, spec.folderTable, name) +
      (where.empty() ? QString() : QStringLiteral(" WHERE ") + where.sql);
  ado::Recordset rs;
  // A client-side cursor holds the rows locally, which lets them outlive the connection that
  // closes with this function.
  rs.setCursorLocation(ado::adUseClient);
  rs.Open(sql, c, ado::adOpenKeyset, ado::adLockOptimistic, paramsOf({}, where));
  // Disconnecting comes before blanking, so the blanks change this copy and not the table.
  rs.disconnect();
  return blankSecrets(rs, spec.secret);
}

}  // namespace server::globalsearch
