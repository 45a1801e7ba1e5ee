// Small pieces of the entry objects' list queries: a column test, a caller's row limit, and the
// first number of a count's row.
#pragma once

#include <QDateTime>

#include "platform/ado/recordset.h"
#include "platform/com/error.h"
#include "platform/com/variant.h"
#include "server/common/query.h"

namespace TOVCDocument::listing {

using server::Condition;
using server::Op;
using server::Query;

inline server::Condition is(QStringView column, server::Op op, const QVariant& v = {}) {
  return server::Condition::test(column, op, v);
}

// At least one row; a caller's limit of 0 or less is refused.
inline int limitOf(std::int16_t n) {
  if (n <= 0)
    throw com::Error::runtime(com::vb::InvalidProcedureCall, QStringLiteral("The number of rows must be above 0"));
  return n;
}

// The number in `column` of the first row, 0 when there is none; closes the rows.
inline std::int32_t firstNumber(ado::Recordset rs, const QString& column) {
  const std::int32_t n = rs.Eof() ? 0 : com::toLong(rs.value(column));
  rs.Close();
  return n;
}

}  // namespace TOVCDocument::listing
