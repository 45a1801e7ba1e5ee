// The rows that a new database of each kind is created with (resources/schema/<kind>.rows.json),
// and the statements that every upgrade of an existing one runs.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <vector>

#include "platform/ado/connection.h"
#include "platform/schema/schema.h"

namespace schema {

struct RowBlock {
  QString table;
  QStringList key;             // the columns that identify a row
  bool ensureOnUpgrade = false;  // an upgrade adds the rows of this block that are missing
  // Above 0: only an upgrade of a database older than this schema version adds them (a release
  // that lacked them); from then on the rows are the administrator's, and one deleted stays so.
  int ensureBelowVersion = 0;
  QStringList columns;
  std::vector<QVariantList> rows;  // "$now" and "$firstPasswordHash" stand as such
};

struct ShippedRows {
  std::vector<RowBlock> blocks;
  QStringList statements;  // one SQL statement each, for both engines
};

// The values that stand in for the placeholders of the rows.
struct RowValues {
  QDateTime now;
  QString firstPasswordHash;
};

// The rows of a kind, read from schemaDir() on first use and kept. Raises com::Error
// (ado::err::InvalidArgument) naming the file when a block names a table or column that the
// kind's description lacks, or a row has the wrong number of values. A kind without a rows file
// has none.
const ShippedRows& shippedRows(Kind kind);
ShippedRows loadShippedRows(Kind kind, const QString& dir, const Description& description);

// Inserts every row of every block, in order (a new database).
void insertRows(const ado::Connection& c, const ShippedRows& rows, const RowValues& values);
// Inserts the rows of the ensureOnUpgrade blocks whose key no row of the table has, in a database
// at schema version `version` (0: older than the version table); returns how many it inserted.
// A row that the database refuses is skipped and named in *warnings.
int ensureRows(const ado::Connection& c, const ShippedRows& rows, const RowValues& values, int version, QStringList* warnings);

}  // namespace schema
