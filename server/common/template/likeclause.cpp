// The LIKE condition of one searched column.
#include "server/common/template/likeclause.h"

namespace server {

SqlCondition gfuncLikeClause(const ado::Dialect& dialect, const SearchColumn& column, const QString& sText,
                             bool bMatchCase) {
  // A date is turned into text by the dialect first, so that LIKE compares characters.
  const QString expr = column.kind == ColumnKind::Date ? dialect.asDateText(column.expr) : column.expr;
  return {dialect.like(expr, QStringLiteral("?"), bMatchCase), {ado::Dialect::likePattern(sText, true, true)}};
}

bool mayContain(const SearchColumn& column, const QString& sText) {
  if (column.kind != ColumnKind::Date) return true;
  for (const QChar c : sText) {
    const char16_t u = c.unicode();
    // "2024-05" passes, while "12/05" stops at the slash with false. Empty text never enters the
    // loop and gives true.
    if ((u < u'0' || u > u'9') && u != u'-' && u != u':' && u != u' ') return false;
  }
  return true;
}

}  // namespace server
