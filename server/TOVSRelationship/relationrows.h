// The pieces every relation update is made of: the relation's two named queries (clear the
// owner's rows; the rows themselves, to append to), the stamps of an appended row, the entries
// of the editor's lists, and the checks made before anything is written.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "server/common/saverow.h"

namespace TOVSRelationship {

using Numbers = std::vector<std::int32_t>;
// A list's numbers for membership tests: comparing two lists stays linear in their lengths.
using NumberSet = std::unordered_set<std::int32_t>;

// Refuses (3265, naming it) a query name that the registry of named queries does not know: no
// name from a caller ever becomes SQL of its own.
void requireNamedQuery(const QString& connectionString, const QString& name);

// Runs the clear query sClearSQL for the owner (its parameter Number) on c.
void clearRelation(ado::Connection& c, const QString& sClearSQL, std::int32_t owner);
// The owner's relation rows from sViewTable on c, updatable: appended rows are written on c.
ado::Recordset relationRows(ado::Connection& c, const QString& sViewTable, std::int32_t owner);

// Appends one row, setting the named columns, or the first columns by position.
void appendByName(ado::Recordset& rows, const QStringList& columns, const QVariantList& values);
void appendByPosition(ado::Recordset& rows, const QVariantList& values);

// Modified, Created, ModifiedBy and CreatedBy of an appended row, and their values: the save's
// one time for both dates and its who stamp for both names.
QStringList stampColumns();
QVariantList stampValues(const server::Stamps& stamps);

NumberSet numberSet(const Numbers& numbers);

// The entries of a list (its elements above 0), in list order.
Numbers entriesOf(const std::vector<std::int32_t>& list);
// The entries of `list` that are not entries of `other`, in list order.
Numbers entriesNotIn(const std::vector<std::int32_t>& list, const std::vector<std::int32_t>& other);

// Refuses (1002, saying what) an owner that has no row in `table`, and users that have no TOVUser row.
void requireRow(const QString& connectionString, const QString& table, std::int32_t seqNumber, const QString& what);
void requireUsers(const QString& connectionString, const Numbers& users);

// The numbers in the first column of the rows of sql on c (Null read as 0), and whether any row came.
Numbers numbersOf(ado::Connection& c, const QString& sql, const ado::Params& params, bool* anyRow = nullptr);

}  // namespace TOVSRelationship
