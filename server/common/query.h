// A list as a caller asks the server for it: a source that the server owns (a named query of the
// schema's registry, or a list shape of the server), typed conditions on the source's columns,
// sort keys and a limit. It holds names and values, never SQL: the server checks every name
// against the source and writes the statement itself, with every value bound (querysql.h).
//
//   server::Query q = server::Query::shape(u"Documents")
//                         .where(server::Condition::test(u"Stage", server::Op::Equal, 2))
//                         .where(server::Condition::test(u"Modified", server::Op::Greater, since))
//                         .count(u"NumberOfDocuments");
//   application.GetNumberOfDocumentsFrom(o, q);
//
// A plain value type: copy it, keep it, build it on any thread.
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVariant>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace server {

class Query;

// How deep groups of conditions and In queries may nest, counted together. Building one level
// more raises error 5 (invalid procedure call or argument) saying so, and the server refuses a
// query past it before any of it runs: every copy, release and reading of a query walks its
// levels one frame each, so no query ever holds more.
inline constexpr int kMaxQueryNesting = 8;

// How a column is tested. Text compares without regard to case (all six languages) in Equal,
// NotEqual and Contains; Contains matches the value as text anywhere in the column, its
// wildcards taken literally. In takes a one-column query (Condition::in).
enum class Op { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual, Contains, IsNull, IsNotNull, In };

// One test of a column, or a group of conditions joined by AND (all) or OR (any).
struct Condition {
  enum class Kind { Test, All, Any };
  Kind kind = Kind::Test;
  QString column;
  Op op = Op::Equal;
  QVariant value;                          // a text, number, Boolean or date; unused by IsNull/IsNotNull/In
  std::shared_ptr<const Query> subquery;   // In: the values of its one column
  std::vector<Condition> parts;            // All / Any
  int nesting = 0;                         // the levels of groups and In queries, this one included

  static Condition test(QStringView column, Op op, const QVariant& value = {});
  // These raise error 5 for a result nested deeper than kMaxQueryNesting.
  static Condition in(QStringView column, const Query& oneColumn);
  static Condition all(std::vector<Condition> parts);
  static Condition any(std::vector<Condition> parts);
};

struct SortKey {
  QString column;
  bool descending = false;
};

class Query {
 public:
  enum class Source { Named, Shape };

  Query() = default;
  // A query of the registry (its parameters bound with parameter()).
  static Query named(QStringView name);
  // A list shape of the server that runs the query (its table or join and columns).
  static Query shape(QStringView name);

  // A parameter of the named query (UserNumber, Number ...), bound by name.
  Query& parameter(QStringView name, std::int32_t value);
  // The columns to return, in this order; none: every column of the source.
  Query& select(const QStringList& columns);
  // One row with one column `alias` holding the number of rows (select() is then ignored).
  Query& count(QStringView alias);
  // Every condition given must hold (they are joined by AND).
  Query& where(const Condition& c);
  Query& orderBy(QStringView column, bool descending = false);
  // At most n rows (n > 0).
  Query& limit(int n);

  Source source() const { return source_; }
  const QString& name() const { return name_; }
  const std::vector<std::pair<QString, std::int32_t>>& parameters() const { return parameters_; }
  const QStringList& columns() const { return columns_; }
  const QString& countAlias() const { return count_; }
  const std::vector<Condition>& conditions() const { return conditions_; }
  const std::vector<SortKey>& sortKeys() const { return sort_; }
  std::optional<int> rowLimit() const { return limit_; }
  // The deepest nesting of its conditions (0: none is a group or an In query).
  int nesting() const { return nesting_; }

 private:
  Source source_ = Source::Shape;
  QString name_;
  std::vector<std::pair<QString, std::int32_t>> parameters_;
  QStringList columns_;
  QString count_;
  std::vector<Condition> conditions_;
  std::vector<SortKey> sort_;
  std::optional<int> limit_;
  int nesting_ = 0;
};

}  // namespace server
