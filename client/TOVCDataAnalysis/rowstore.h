// The rows of one registration data table as a registration form's post writes them and the
// download of an attached file finds them: the table's columns, the row a post takes, the new
// and changed rows, and the counts and numbers of a workflow. The table's name is checked
// against the name rule before any statement runs (raises 1002 otherwise).
#pragma once

#include <QString>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/com/variant.h"

namespace TOVCDataAnalysis::rows {

// A column of the data table, as the database reports it.
struct Column {
  QString name;
  int type = 0;
  int size = 0;
};

// A row's values by column (capitals), each under the column's own name.
class RowValues {
 public:
  void set(const Column& c, const com::Variant& v) { values_[c.name.toUpper()] = {c.name, v}; }
  std::optional<com::Variant> valueOf(const QString& name) const {
    const auto it = values_.find(name.toUpper());
    if (it == values_.end()) return std::nullopt;
    return it->second.second;
  }
  const std::map<QString, std::pair<QString, com::Variant>>& all() const { return values_; }
  bool empty() const { return values_.empty(); }

 private:
  std::map<QString, std::pair<QString, com::Variant>> values_;
};

class Table {
 public:
  Table(ado::Connection& c, const QString& name);
  const Column* find(const QString& name) const;
  const std::vector<Column>& columns() const { return columns_; }
  // New workflows of the table are numbered, and its dynamic registrations approved, one after
  // another: on PostgreSQL a lock held to the end of the transaction.
  void lockNumbering();
  // The row `seq`, taken by this post alone: a draft (draft) only while it is the active draft,
  // any other row only while it is active, and then retired. False when another post had it.
  bool take(std::int32_t seq, bool draft);
  ado::Recordset row(std::int32_t seq);
  // A new row of the values; its number.
  std::int32_t insert(const RowValues& row);
  void update(const RowValues& row, std::int32_t seq);
  // The rows of the workflow `parent` other than `row`.
  qint64 otherWorkflowRows(std::int32_t parent, std::int32_t row);
  // The highest value of the column (blank when there is none).
  com::Variant highest(const Column& col);
  // The row of the workflow `parent` that is its approved dynamic registration now; 0 for none.
  std::int32_t approvedRow(const com::Variant& parent);
  // The rows of the workflow `parent` are no longer its approved dynamic registration.
  void withdrawDynamicApproval(const com::Variant& parent);

 private:
  QString key() const;
  ado::Connection& c_;
  QString quoted_;
  std::vector<Column> columns_;
  std::map<QString, std::size_t> index_;
};

// The data structures of a registration folder, the newest first.
std::vector<std::int32_t> dataStructures(ado::Connection& c, std::int32_t folder);
// The rows of the table whose file column `element` names `file`; nullopt when the table is no
// registration table or lacks the column or its ORG column.
std::optional<std::vector<std::int32_t>> rowsNaming(ado::Connection& c, const QString& table, const QString& element,
                                                    const QString& file);

}  // namespace TOVCDataAnalysis::rows
