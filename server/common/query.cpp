// Building list queries: plain assignments, checked only when the server writes their SQL.
#include "server/common/query.h"

namespace server {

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
  c.subquery = std::make_shared<const Query>(oneColumn);
  return c;
}

Condition Condition::all(std::vector<Condition> parts) {
  Condition c;
  c.kind = Kind::All;
  c.parts = std::move(parts);
  return c;
}

Condition Condition::any(std::vector<Condition> parts) {
  Condition c;
  c.kind = Kind::Any;
  c.parts = std::move(parts);
  return c;
}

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
  return *this;
}

Query& Query::orderBy(QStringView column, bool descending) {
  sort_.push_back({column.toString(), descending});
  return *this;
}

Query& Query::limit(int n) {
  limit_ = n;
  return *this;
}

}  // namespace server
