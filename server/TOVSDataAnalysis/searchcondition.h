// A condition on the rows of one registration table that only this server builds: its columns
// are the table's own, checked and quoted, and every value is bound. It is the only search
// condition that Registrations.View takes, so no condition text from a caller becomes SQL.
#pragma once

#include <QString>
#include <utility>

#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "server/common/template/sqlcondition.h"

namespace TOVSDataAnalysis {

class SearchCondition {
 public:
  SearchCondition() = default;  // no condition: every row

  // True when any of the fields of `columns` (the table's columns, as a result recordset holds
  // them) contains `text`, matched literally and without regard to case; a column that holds
  // no text is compared as its text.
  static SearchCondition containing(const ado::Connection& c, const ado::Recordset& columns, const QString& text);

  bool empty() const { return sql_.empty(); }
  const server::SqlCondition& sql() const { return sql_; }

 private:
  explicit SearchCondition(server::SqlCondition sql) : sql_(std::move(sql)) {}
  server::SqlCondition sql_;
};

}  // namespace TOVSDataAnalysis
