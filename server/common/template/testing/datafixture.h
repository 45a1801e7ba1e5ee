// The databases of the server components' tests, made by the schema library on the engine
// under test, with a few stored list queries of the tests' own beside the installation's, and
// small helpers to put rows in and count them.
#pragma once

#include <QString>
#include <QVariant>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/ado/connection.h"
#include "platform/schema/schema.h"

namespace servertest {

using Row = std::vector<std::pair<QString, QVariant>>;

// Creates the database of this kind at the connection string (empty target), and makes stored
// queries resolve: first the tests' own (addQuery), then the installation's.
void createDatabase(schema::Kind kind, const QString& connectionString);

// A stored query of the tests, with its text for both engines (`:Number` and the like).
void addQuery(const QString& name, const QString& sql);

// Inserts a row and returns its SeqNumber.
std::int32_t insert(const QString& cs, const QString& table, const Row& row);
// Inserts a row of a link table (one without SeqNumber).
void link(const QString& cs, const QString& table, const Row& row);
// SELECT COUNT(*) FROM table [WHERE where].
std::int32_t count(const QString& cs, const QString& table, const QString& where = {}, const ado::Params& p = {});
// The first column of the first row.
QVariant scalar(const QString& cs, const QString& sql, const ado::Params& p = {});
// The first row of a statement, as names and values in the field order.
Row rowOf(const QString& cs, const QString& sql, const ado::Params& p = {});
// The operation-log rows with this operation code.
std::int32_t logRows(const QString& cs, int operation);

}  // namespace servertest
