// A condition of a statement that our own code builds: SQL text with `?` placeholders and the
// values bound to them in order, so that no text from outside ever becomes SQL.
#pragma once

#include <QString>
#include <QVariantList>
#include <vector>

#include "platform/ado/connection.h"

namespace server {

struct SqlCondition {
  QString sql;          // empty: no condition
  QVariantList params;  // one value per `?`, in order

  bool empty() const { return sql.isEmpty(); }
  // This condition followed by " AND " other (either may be empty).
  SqlCondition andAlso(const SqlCondition& other) const;
};

// "(a OR b OR ...)"; empty when there is no condition.
SqlCondition anyOf(const std::vector<SqlCondition>& conditions);

// The values of one or more conditions, in order, for ado's bound statements.
ado::Params paramsOf(const QVariantList& leading, const SqlCondition& condition);

}  // namespace server
