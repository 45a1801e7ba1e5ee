// Running a stored query of the data database that takes the one integer parameter "Number",
// as the document server's look-ups of valid rows do.
#pragma once

#include <QString>
#include <cstdint>

#include "platform/ado/recordset.h"

namespace TOVSDocument {

// The rows of the stored query `name` for Number = `number`, run as a stored procedure on a
// connection of its own from the string, read into a client-side recordset. Raises 3265 for a
// query that the schema does not know, and the engine's errors.
ado::Recordset openStoredQuery(const QString& connectionString, const QString& name, std::int32_t number);

}  // namespace TOVSDocument
