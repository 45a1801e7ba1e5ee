// The list views of a registration data table: the ObjectSQL that each of its three default
// views stores, recognised again when a list is read, and the statement a list runs for it.
// The stored texts keep the bracket form of the view rows; only this code reads them back.
#pragma once

#include <QString>
#include <optional>

#include "platform/ado/connection.h"

namespace server::registration {

// The default views of a data structure, numbered as their view positions.
enum class ViewKind { AllRegistrations = 1, CompletedRegistrations = 2, CompletedWorkflows = 3 };

struct ViewSql {
  ViewKind kind;
  QString table;
};

// The ObjectSQL of a default view of `table`:
//   AllRegistrations        the bare table name
//   CompletedRegistrations  SELECT * FROM [t] WHERE JXStatus=3
//   CompletedWorkflows      SELECT * FROM [t] WHERE JXParent IN (SELECT JXParent FROM [t] WHERE JXStatus=3)
// (every row of a workflow that has a closed row, each row once).
QString viewObjectSql(ViewKind kind, const QString& table);

// The kind and table of a stored ObjectSQL: exactly the texts above, and the older join form
// of the completed workflows ("SELECT [t].* FROM [t] INNER JOIN [t] AS a ON ..."), which is read
// as CompletedWorkflows. Any other text gives nothing.
std::optional<ViewSql> parseViewObjectSql(const QString& objectSql);

// The SELECT that lists the view's rows on c's engine, the table checked by checkedTable
// (1002 for a name that is no registration table).
QString viewStatement(const ado::Connection& c, const ViewSql& view);

}  // namespace server::registration
