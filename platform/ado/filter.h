// ADO's Filter criteria and Sort text, parsed against a recordset's fields and evaluated on its
// held rows (grammar in recordset.h). Internal to the data layer.
#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "platform/ado/internal.h"

namespace ado::detail {

// Parentheses and NOTs nested deeper than this are refused: no criterion a person writes comes
// near it, and it keeps the parser's and the evaluator's recursion a few hundred frames deep.
inline constexpr int kMaxFilterNesting = 256;

struct FilterNode {
  enum Kind { And, Or, Not, Compare, IsNull, IsNotNull, Like } kind = Compare;
  enum Op { Eq, Ne, Lt, Gt, Le, Ge } op = Eq;
  // And, Or: every term of one flat chain ("a AND b AND c" is one node of three); Not: one.
  // A chain of any length therefore adds one level to the tree, never one per term.
  std::vector<std::unique_ptr<FilterNode>> operands;
  int field = -1;
  com::Variant value;  // converted to the field's kind where it can be
  QString pattern;     // LIKE

  FilterNode() = default;
  FilterNode(const FilterNode&) = delete;
  FilterNode& operator=(const FilterNode&) = delete;
  ~FilterNode();  // frees the operands without recursion
};

// Raises err::InvalidArgument naming the position and what was expected (or that the nesting
// passes kMaxFilterNesting), err::ItemNotFound naming an unknown field.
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
