// The export file of a registration folder: an SQLite file made from the export template's
// schema, whose rows are copied to and from a data database column by column.
#pragma once

#include <QString>
#include <QVariantHash>
#include <cstdint>

#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"

namespace TOVSDocument::exportfile {

// The file an export writes into: made from the template when it is missing or empty. Raises
// error 3343 (schema::kForeignDatabase) with a text that says why for anything that is not a
// registration export file of this system, or one that already holds rows (the fixed record
// numbers of an export need a fresh file).
void prepareForExport(const QString& connectionString);
// The file an import or a field rename reads: an export file of this system. Raises 3343 as above.
void requireExportFile(const QString& connectionString);

// Appends the source's current row to `table` on c: every column by position, but the target's
// SeqNumber, which the database gives; then the values of `overrides` by column name. Returns
// the new row's SeqNumber (0 for a table without one). Raises 3343 when the target's columns do
// not match the source's position by position.
std::int32_t copyRow(const ado::Recordset& source, const ado::Connection& c, const QString& table,
                     const QVariantHash& overrides = {});

// All the rows of `sql` on c, read into memory (client cursor, read-only).
ado::Recordset rows(const ado::Connection& c, const QString& sql, const ado::Params& params = {});

}  // namespace TOVSDocument::exportfile
