// The filter of a collection search: an ADO filter over the rows of the list query (evaluated
// on the held rows, never SQL), true when any of the named columns contains the search text.
#pragma once

#include <QString>
#include <QStringList>

namespace server {

// "Name LIKE '%text%' OR Id LIKE '%text%' ...", the text as a quoted filter literal with its
// quotes doubled and its wildcards and brackets in brackets, so that it matches literally; when the text reads as a date, " OR dateColumn = #yyyy-MM-dd#" follows for each
// of dateColumns. Empty when there are no columns.
QString containsFilter(const QStringList& columns, const QString& text, const QStringList& dateColumns = {});

}  // namespace server
