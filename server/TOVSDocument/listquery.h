// How the document lists run what the client names: a stored (named) query with the integer
// parameters "UserNumber" and "Number", or a statement built with its values bound; the rows
// come back disconnected, on the client, filtered and sorted as asked.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "platform/ado/recordset.h"

namespace TOVSDocument::lists {

enum class Source {
  StoredQuery,  // sql names a query of the schema's registry; an unknown name is an error
  Statement,    // sql is a BoundStatement argument (boundstatement.h); plain SQL text is refused
};

struct Query {
  QString sql;
  Source source = Source::StoredQuery;
  std::int32_t user = 0;               // passed as "UserNumber" when not 0
  std::optional<std::int32_t> number;  // passed as "Number" when set
  QString filter;  // ADO filter criteria on the rows read (never SQL); empty: none
  QString sort;    // ADO sort text, its columns checked against the rows; empty: as read
};

// Raises what the data layer raises: an unknown query, a parameter that the query needs and was
// not given, a malformed filter or sort, an engine error.
ado::Recordset run(const Query& q, const QString& connectionString);

}  // namespace TOVSDocument::lists
