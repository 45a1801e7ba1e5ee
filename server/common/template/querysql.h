// How a server runs the list queries of its callers (server/common/query.h): every name checked
// against the source, the statement written here with every value bound, run in a read-only
// scope, the rows disconnected and their secret columns blanked.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "server/common/query.h"
#include "server/common/template/sqlcondition.h"

namespace server {

// A list shape that a server offers its callers: the name they use and the SELECT of the
// server's own code whose columns (each name once) their conditions and sort keys may name.
struct ListShape {
  QString name;
  QString sql;  // no placeholders
};
using ListShapes = std::vector<ListShape>;

// kMaxQueryNesting (server/common/query.h): a query from a caller is refused past it, and nothing
// of it runs (each level is a recursion here). Both engines take this depth of In queries;
// SQLite's parser stops at about ten.

// What the member adds to the caller's query.
struct QueryRun {
  // Bound to the named query's UserNumber when it takes one and the caller bound none (0: none).
  std::int32_t user = 0;
  // A condition of the member's own code on the source's columns (unqualified), ANDed.
  SqlCondition extra;
};

// A column whose values never leave a server: any whose name contains "password", in any case.
bool isSecretColumn(const QString& name);
// rs with the values of its secret columns Null (the columns keep their place).
ado::Recordset blankSecretColumns(ado::Recordset rs);

// The rows that `open` reads into a client-side recordset on a connection of its own in a
// read-only scope (ado::ReadOnlyScope), disconnected, secret columns blanked. For the lists that
// run a stored query by name.
ado::Recordset readOnlyList(const QString& connectionString,
                            const std::function<void(const ado::Connection&, ado::Recordset&)>& open);

// The rows of q. Raises error 5 (invalid procedure call or argument), saying why and changing
// nothing, for a source that is neither a row query of the registry nor one of `shapes`, a
// parameter the named query does not declare, a column (in a condition, a sort key or the
// column list) that the source lacks, a secret column in a condition or sort key, an operator
// outside the set, a comparison with Null, an empty group, an In query without exactly one
// column, groups and In queries nested deeper than kMaxQueryNesting, and a limit below 1. The engine's errors reach the caller as raised.
ado::Recordset runQuery(const Query& q, const ListShapes& shapes, const QString& connectionString,
                        const QueryRun& run = {});

}  // namespace server
