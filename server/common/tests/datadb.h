// The data database of the server tests, made from the schema description, and small readers.
#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

#include "platform/ado/connection.h"

namespace fake {

// Creates a new data database (tables and shipped rows) in the empty database of the string.
void createDataDatabase(const QString& connectionString);

// The first column of the first row, or an invalid QVariant without a row.
QVariant scalar(const QString& cs, const QString& sql, const ado::Params& params = {});
// The count of rows `where` selects in `table`.
int count(const QString& cs, const QString& table, const QString& where = QStringLiteral("1 = 1"),
          const ado::Params& params = {});
// Inserts one row and returns its SeqNumber (for tables with one), or 0.
int insert(const QString& cs, const QString& table, const QStringList& columns, const QVariantList& values);

}  // namespace fake
