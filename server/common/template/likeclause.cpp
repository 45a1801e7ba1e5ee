// The LIKE condition of one searched column.
#include "server/common/template/likeclause.h"

namespace server {

SqlCondition gfuncLikeClause(const ado::Dialect& dialect, const SearchColumn& column, const QString& sText,
                             bool bMatchCase) {
  const QString expr = column.kind == ColumnKind::Date ? dialect.asDateText(column.expr) : column.expr;
  return {dialect.like(expr, QStringLiteral("?"), bMatchCase), {ado::Dialect::likePattern(sText, true, true)}};
}

}  // namespace server
