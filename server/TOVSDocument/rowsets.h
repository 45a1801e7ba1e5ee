// The row sets that the registration and workflow members hand to the client: rows read with a
// client cursor that stay connected so that the caller can update them, and lists built in
// memory from rows of several statements.
#pragma once

#include <QString>
#include <initializer_list>

#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"

namespace TOVSDocument {

// `sql` on c with a client-side keyset cursor and optimistic locking, at most maxRecords rows
// (0: all), still connected to c.
ado::Recordset openConnected(const QString& sql, const ado::Params& params, const ado::Connection& c,
                             int maxRecords = 0);

// One field of a list built in memory; every field may hold Null.
struct ListField {
  const char* name;
  int type;      // an ado::DataTypeEnum code
  int size = 0;  // characters for text
};

// An open, empty recordset with these fields.
ado::Recordset inMemory(std::initializer_list<ListField> fields);

// Appends the current row of `source` to `target`, field by field in the order of their positions.
void appendRow(ado::Recordset& target, const ado::Recordset& source);
// The same for every row from the current one on.
void appendRows(ado::Recordset& target, ado::Recordset& source);

}  // namespace TOVSDocument
