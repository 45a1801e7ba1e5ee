// How the document lists run what the client asks for: a stored (named) query with the integer
// parameters "UserNumber" and "Number", or a list query (server/common/query.h) over a query of
// the registry or one of the list shapes below. Both run read-only; the rows come back
// disconnected, filtered and sorted as asked, their secret columns blank.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/com/variant.h"
#include "server/common/query.h"
#include "server/common/template/querysql.h"

namespace TOVSDocument::lists {

// The lists that the document server offers to list queries besides the registry's queries:
//   Documents          every column of TOVDocument, then FolderName (the document's folder)
//   DocumentActions    every column of TOVDocumentAction, then DocumentName, DocumentId,
//                      DocumentStage, DocumentFolder and FolderName of the action's document
//   DocumentApprovers  TOVDocumentUserRole (approvers and their answers)
//   WorkflowStepUsers  Document and TOVUser: the users that the document's workflow steps name
//   DocumentComments   TOVDocumentComment
//   HandbookSignOffs   TOVHandbookDocumentUser (a user's sign-off of a document row)
const server::ListShapes& shapes();

struct StoredQuery {
  QString name;                        // a query of the schema's registry; an unknown name is an error
  std::int32_t user = 0;               // passed as "UserNumber" when not 0
  std::optional<std::int32_t> number;  // passed as "Number" when set
  QString filter;  // ADO filter criteria on the rows read (never SQL); empty: none
  QString sort;    // ADO sort text, its columns checked against the rows; empty: as read
};

// An SQL condition on a stored query's result columns, its values bound by name (":SearchText"),
// that the engine applies before the rows are read; empty: none.
struct RowCondition {
  QString sql;
  std::vector<std::pair<QString, com::Variant>> values;
};

// Raises what the data layer raises: an unknown query, a parameter that the query needs and was
// not given, a malformed filter or sort, an engine error.
ado::Recordset run(const StoredQuery& q, const QString& connectionString, const RowCondition& where = {});

// The rows of a stored query that lists one folder through the condition
// "TOVDocument.Folder = :Number", read for the whole subtree of folder q.number in one statement:
// the condition becomes "TOVDocument.Folder IN (the subtree)", with q.number when withStart and
// else below it. The rows come in the engine's order. std::nullopt when the query's text has no
// such condition or uses Number elsewhere too.
std::optional<ado::Recordset> runOverSubtree(const StoredQuery& q, const QString& connectionString, bool withStart,
                                             const RowCondition& where = {});

// The folder search's condition on a list's rows for the search text t: t itself (% and _
// included) in the name, Id, description or changes without regard to case, or, when t reads as
// a date, that day in the approval or valid-from date; for an empty t any of the texts set.
RowCondition searchCondition(const ado::Dialect& dialect, const QString& t);

// The statement that runOverSubtree runs on c, its values named (":UserNumber", ":Number" and
// those of `where`), for whoever needs the text itself (the benchmarks' raw loops).
std::optional<QString> subtreeStatement(const StoredQuery& q, const ado::Connection& c, bool withStart,
                                        const RowCondition& where = {});

// The rows of a list query (server::runQuery over shapes()), then sorted by `sort` (ADO sort
// text, checked against the rows) when it is not empty.
ado::Recordset run(const server::Query& q, const QString& connectionString, const server::QueryRun& run = {},
                   const QString& sort = {});

}  // namespace TOVSDocument::lists
