// The export file of a registration folder: an SQLite file made from the export template's
// schema, whose rows are copied to and from a data database column by column.
#pragma once

#include <QHash>
#include <QString>
#include <QVariantHash>
#include <cstdint>

#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"

namespace TOVSDocument::exportfile {

// The fixed record numbers of an export file: it is made fresh for every export, so the folder
// is its record 1, the form its document 1 and the data structure its document 2.
inline constexpr std::int32_t kFolder = 1;
inline constexpr std::int32_t kForm = 1;
inline constexpr std::int32_t kDataStructure = 2;

// The rows that travel with a document, by its record number.
inline const QString kDocumentRow = QStringLiteral("SELECT * FROM TOVDocument WHERE SeqNumber = ?");
inline const QString kComments = QStringLiteral("SELECT * FROM TOVDocumentComment WHERE Document = ? ORDER BY SeqNumber");
inline const QString kSteps = QStringLiteral("SELECT * FROM TOVWorkflowStep WHERE Document = ? ORDER BY SeqNumber");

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

// Every row of `sql` for the one value `key` on `from`, copied into `table` on `to`.
void copyAll(const ado::Connection& from, const QString& sql, std::int32_t key, const ado::Connection& to,
             const QString& table, const QVariantHash& overrides);

// Copies TOVField rows and keeps array elements (Parent: the record number of the array's first
// row) pointing to their first row by its new number.
class FieldNumbers {
 public:
  // A field that is in the target already under another number.
  void note(std::int32_t from, std::int32_t to) { map_.insert(from, to); }
  // Copies the source's current field row to c; returns its new number.
  std::int32_t copy(const ado::Recordset& rs, const ado::Connection& c);
  // The new number of a field, 0 when it was not copied.
  std::int32_t value(std::int32_t from) const { return map_.value(from, 0); }

 private:
  QHash<std::int32_t, std::int32_t> map_;
};

}  // namespace TOVSDocument::exportfile
