// Building list queries: plain assignments, checked when the server writes their SQL, but for
// their depth, which is bounded as they are built.
#include "server/common/query.h"

#include <algorithm>

#include "platform/com/error.h"

namespace server {
namespace {

// The nesting of a group or an In query over parts nested `inner` deep.
int nestedOver(int inner) {
  // The test comes before the addition: parts nested 7 deep give a group of 8, which is allowed,
  // while parts nested 8 deep raise the error.
  if (inner >= kMaxQueryNesting)
    throw com::Error::runtime(com::vb::InvalidProcedureCall,
                              QStringLiteral("The list query was refused: groups of conditions and In queries are nested "
                                             "deeper than %1 levels")
                                  .arg(kMaxQueryNesting));
  return inner + 1;
}

Condition group(Condition::Kind kind, std::vector<Condition> parts) {
  // The deepest part counts, not the sum: parts nested 0, 2 and 1 give a group of 3. A group
  // without parts still counts as one level.
  int inner = 0;
  for (const Condition& p : parts) inner = std::max(inner, p.nesting);
  Condition c;
  c.kind = kind;
  c.nesting = nestedOver(inner);
  c.parts = std::move(parts);
  return c;
}

}  // namespace

Condition Condition::test(QStringView column, Op op, const QVariant& value) {
  Condition c;
  c.column = column.toString();
  c.op = op;
  c.value = value;
  return c;
}

Condition Condition::in(QStringView column, const Query& oneColumn) {
  Condition c;
  c.column = column.toString();
  c.op = Op::In;
  // The depth is checked before the query is copied. A query with plain tests only has nesting 0,
  // so the condition gets 1.
  c.nesting = nestedOver(oneColumn.nesting());
  // The condition holds its own copy, so later changes to oneColumn don't reach it; copies of the
  // condition share that one constant query.
  c.subquery = std::make_shared<const Query>(oneColumn);
  return c;
}

Condition Condition::all(std::vector<Condition> parts) { return group(Kind::All, std::move(parts)); }

Condition Condition::any(std::vector<Condition> parts) { return group(Kind::Any, std::move(parts)); }

Query Query::named(QStringView name) {
  Query q;
  q.source_ = Source::Named;
  q.name_ = name.toString();
  return q;
}

Query Query::shape(QStringView name) {
  Query q;
  q.source_ = Source::Shape;
  q.name_ = name.toString();
  return q;
}

Query& Query::parameter(QStringView name, std::int32_t value) {
  // Parameters add up in call order, and a repeated name keeps both entries.
  parameters_.emplace_back(name.toString(), value);
  return *this;
}

Query& Query::select(const QStringList& columns) {
  columns_ = columns;
  return *this;
}

Query& Query::count(QStringView alias) {
  count_ = alias.toString();
  return *this;
}

Query& Query::where(const Condition& c) {
  conditions_.push_back(c);
  // Conditions side by side add no level: nestings of 2 and then 1 leave the query at 2.
  // Condition::in reads this value when the query becomes a subquery.
  nesting_ = std::max(nesting_, c.nesting);
  return *this;
}

Query& Query::orderBy(QStringView column, bool descending) {
  // Keys are kept in call order; a further call adds a key and replaces none.
  sort_.push_back({column.toString(), descending});
  return *this;
}

Query& Query::limit(int n) {
  // A later call replaces the earlier limit; until the first one, rowLimit() is empty.
  limit_ = n;
  return *this;
}

}  // namespace server
