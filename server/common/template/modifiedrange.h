// The modification-date limit of a global search, as typed values. The find window used to pass
// it as an SQL fragment (" AND (Modified >= 'date' AND Modified <= 'date')"); fromClause()
// accepts exactly that form, with quote- or #-delimited dates, and refuses anything else.
#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

#include "platform/ado/dialect.h"
#include "server/common/template/sqlcondition.h"

namespace server {

struct ModifiedRange {
  std::optional<QDateTime> from;  // Modified >= from
  std::optional<QDateTime> to;    // Modified <= to

  bool empty() const { return !from && !to; }
  // The condition on `column` (e.g. "TOVUser.Modified"), bound; empty when there is no limit.
  SqlCondition condition(const QString& column) const;

  // Parses the find window's fragment: empty (no limit), or " AND (Modified >= d1)",
  // " AND (Modified >= d1 AND Modified <= d2)" or " AND (Modified <= d2)", each date between
  // single quotes or "#" signs, the parentheses optional. Raises error 5 for any other text and
  // 13 for a date that cannot be read.
  static ModifiedRange fromClause(const QString& clause);
};

}  // namespace server
