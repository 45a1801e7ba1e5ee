// ADO's Filter criteria and Sort text, parsed against a recordset's fields and evaluated on its
// held rows (grammar in recordset.h). Internal to the data layer.
#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "platform/ado/internal.h"

namespace ado::detail {

struct FilterNode {
  enum Kind { And, Or, Not, Compare, IsNull, IsNotNull, Like } kind = Compare;
  enum Op { Eq, Ne, Lt, Gt, Le, Ge } op = Eq;
  std::unique_ptr<FilterNode> left, right;
  int field = -1;
  com::Variant value;  // converted to the field's kind where it can be
  QString pattern;     // LIKE
};

// Raises err::InvalidArgument naming the position and what was expected, err::ItemNotFound
// naming an unknown field.
std::unique_ptr<FilterNode> parseFilter(const QString& criteria, const Schema& schema);
bool evaluate(const FilterNode& node, const com::Variant* row);

struct SortKey {
  int field = -1;
  bool descending = false;
};
std::vector<SortKey> parseSort(const QString& sort, const Schema& schema);
// Sorts the row ids stably by the keys.
void sortRows(std::vector<int>& rows, const std::vector<SortKey>& keys, const Schema& schema, const CellStore& cells);

}  // namespace ado::detail
