// The data tables of registration folders: the name rule, the folder's stored queries, its valid
// data structure and table, and the checks that a table or column named by a caller passes
// before it reaches SQL (the document server and the registration records server share them).
#pragma once

#include <QString>
#include <cstdint>

#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"

namespace server::registration {

// The rows of the stored query `name` for its one parameter Number = `number`, run as a stored
// procedure on a connection of its own, read into a client-side recordset. Raises 3265 for a
// query that the schema does not know, and the engine's errors.
ado::Recordset storedQueryRows(const QString& connectionString, const QString& name, std::int32_t number);

// "TOVRegistrationX", the folder's record number, "Y", the data structure's: folder 12 and data
// structure 345 give TOVRegistrationX12Y345.
QString tableName(std::int32_t folder, std::int32_t dataStructure);

// The record number of the folder's valid data structure (the first row of the stored query
// View_ValidDataStructure), 0 when it has none.
std::int32_t validDataStructure(const QString& connectionString, std::int32_t folder);

// The data table of the folder's valid data structure: its stored RegistrationTable, or the
// built name when that is empty; empty when the folder has no valid data structure.
QString validTable(const QString& connectionString, std::int32_t folder);

// A name as a caller gives it, without the square brackets around it ("[TOVRegistrationX1Y2]"
// reads as TOVRegistrationX1Y2); any other text is returned unchanged.
QString unbracketed(const QString& name);

// A registration table named by a caller (bracketed or not), quoted for c's engine. It must
// have the form of the name rule, the form of every data table that the approval of a data
// structure makes; anything else (a stored name included) raises 1002 saying so, before any
// statement runs. A well-formed name of a table that does not exist passes: reading it then
// fails with the engine's error.
QString checkedTable(const ado::Connection& c, const QString& name);

// A column named by a caller (bracketed or not), quoted: one of the columns of the registration
// table `table` (as the caller named it); raises 1002 naming it otherwise.
QString checkedColumn(const ado::Connection& c, const QString& table, const QString& column);

}  // namespace server::registration
