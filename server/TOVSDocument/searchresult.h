// The result recordsets of the two document searches, built in memory: the columns of
// TOVDocument in the table's order (their text types as adBSTR), between the fields that each
// search adds before and after them; and the copy of a found row into it.
#pragma once

#include <QString>
#include <vector>

#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"

namespace TOVSDocument::searchresult {

struct ExtraField {
  const char* name;
  int type;
  int size;
  int attributes;
};

// The columns are read from the data database at run time ("SELECT * FROM TOVDocument", no
// row), again whenever the table's stamp moved, so a column that an upgrade adds is in the result
// too. The result is open, empty and not connected to anything; `connection` is the data
// database's open connection.
ado::Recordset create(const ado::Connection& connection, const std::vector<ExtraField>& leading,
                      const std::vector<ExtraField>& trailing);

// Source field -> result field, as RowCopier copies them.
std::vector<std::pair<int, int>> fieldMap(const ado::Recordset& source, const ado::Recordset& result);

// Every row of the source appended to the result as RowCopier copies it, at once; the source
// is closed afterwards (its values move over when nothing else holds them).
void appendAll(ado::Recordset& source, ado::Recordset& result);

// Copies rows of one source into the result. Each source field goes into the result field of the
// same name; a field that the result lacks is left out. The searched list queries give the
// columns of the result in its order, but some give their marker columns in another order or
// add further ones (DocumentWords, DocumentApprovers): by name, every value lands in its own
// field and a surplus field no longer makes the search fail.
class RowCopier {
 public:
  RowCopier(const ado::Recordset& source, ado::Recordset& result);
  // The source's current row appended to the result; nothing when the source is at its end.
  void copy();

 private:
  ado::Recordset source_;
  ado::Recordset result_;
  std::vector<std::pair<int, int>> map_;  // source field, result field
};

}  // namespace TOVSDocument::searchresult
