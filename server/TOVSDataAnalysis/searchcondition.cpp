// Building the conditions on registration rows.
#include "server/TOVSDataAnalysis/searchcondition.h"

namespace TOVSDataAnalysis {

namespace {

// The column as text for LIKE: text as it is, dates and numbers as their text.
QString asText(const ado::Dialect& d, const ado::Field& f) {
  const QString column = d.quote(f.Name());
  switch (f.Type()) {
    case ado::adBSTR:
    case ado::adWChar:
    case ado::adVarChar:
    case ado::adLongVarChar:
    case ado::adVarWChar:
    case ado::adLongVarWChar:
      return column;
    case ado::adDate:
    case ado::adDBTimeStamp:
      return d.asDateText(column);
    default:
      return d.asText(column);
  }
}

}  // namespace

SearchCondition SearchCondition::containing(const ado::Connection& c, const ado::Recordset& columns,
                                            const QString& text) {
  const QString pattern = ado::Dialect::likePattern(text, true, true);
  std::vector<server::SqlCondition> likes;
  for (const ado::Field f : columns.Fields())
    likes.push_back({c.dialect().like(asText(c.dialect(), f), QStringLiteral("?")), {pattern}});
  return SearchCondition(server::anyOf(likes));
}

}  // namespace TOVSDataAnalysis
