// Joining conditions and their bound values.
#include "server/common/template/sqlcondition.h"

namespace server {

// Joins SQL fragments and their values in the same order, so that the n-th `?` still meets the
// n-th value. andAlso adds no brackets, so a side with an OR at its top level must arrive
// bracketed, as anyOf returns it.
SqlCondition SqlCondition::andAlso(const SqlCondition& other) const {
  if (other.empty()) return *this;
  if (empty()) return other;
  return {sql + QStringLiteral(" AND ") + other.sql, params + other.params};
}

SqlCondition anyOf(const std::vector<SqlCondition>& conditions) {
  SqlCondition out;
  QStringList parts;
  for (const auto& c : conditions) {
    if (c.empty()) continue;
    parts << c.sql;
    out.params += c.params;
  }
  if (!parts.isEmpty()) out.sql = QLatin1Char('(') + parts.join(QStringLiteral(" OR ")) + QLatin1Char(')');
  return out;
}

ado::Params paramsOf(const QVariantList& leading, const SqlCondition& condition) {
  // The leading values belong to placeholders that stand before the condition in the statement.
  ado::Params p(leading);
  for (const auto& v : condition.params) p.add(v);
  return p;
}

}  // namespace server
