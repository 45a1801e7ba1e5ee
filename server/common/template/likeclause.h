// The search-condition builder of every server's global search: one LIKE condition per searched
// column, the search text bound as a parameter and matched literally (its wildcards escaped).
#pragma once

#include <QString>

#include "platform/ado/dialect.h"
#include "server/common/template/sqlcondition.h"

namespace server {

// What a searched column holds: text is compared as stored; dates and numbers as their text.
enum class ColumnKind { Text, Date };

struct SearchColumn {
  QString expr;  // a column of our own statements, table-qualified where the join needs it
  ColumnKind kind = ColumnKind::Text;
};

// The condition that the column contains sText. bMatchCase False compares without regard to
// case (for all six languages, on both engines); True compares exactly. The engine comes from
// the dialect, so the caller's SQL Server switch no longer picks the SQL form.
SqlCondition gfuncLikeClause(const ado::Dialect& dialect, const SearchColumn& column, const QString& sText,
                             bool bMatchCase);

// Whether a value of the column can contain sText at all, as gfuncLikeClause tests it. The text
// of a date ("YYYY-MM-DD HH:MM:SS" on both engines, whatever the locale) holds only digits, '-',
// ':' and spaces, and no other character folds into one of them: a text with any other character
// is in no date, with or without regard to case, and a search need not test the column for it.
bool mayContain(const SearchColumn& column, const QString& sText);

}  // namespace server
