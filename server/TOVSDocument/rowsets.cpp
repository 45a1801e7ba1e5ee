// Connected row sets and lists built in memory.
#include "server/TOVSDocument/rowsets.h"

namespace TOVSDocument {

// Gives callers either a query's rows on a live connection or a list that starts empty and has no
// connection. A list from inMemory is filled through appendRow or appendRows, which match fields
// by position alone.
ado::Recordset openConnected(const QString& sql, const ado::Params& params, const ado::Connection& c,
                             int maxRecords) {
  ado::Recordset rs;
  rs.setCursorLocation(ado::adUseClient);
  rs.setCursorType(ado::adOpenKeyset);
  rs.setLockType(ado::adLockOptimistic);
  rs.setMaxRecords(maxRecords);
  rs.Open(sql, c, ado::adOpenUnspecified, ado::adLockUnspecified, params);
  return rs;
}

ado::Recordset inMemory(std::initializer_list<ListField> fields) {
  ado::Recordset rs;
  rs.setCursorLocation(ado::adUseClient);
  for (const ListField& f : fields) rs.Fields().Append(QLatin1String(f.name), f.type, f.size);
  rs.Open();
  return rs;
}

void appendRow(ado::Recordset& target, const ado::Recordset& source) {
  // The target's field count sets the loop, so the source needs at least as many fields, in the
  // same order.
  const int n = target.Fields().Count();
  target.AddNew();
  for (int i = 0; i < n; ++i) target.setValue(i, source.value(i));
  target.Update();
}

void appendRows(ado::Recordset& target, ado::Recordset& source) {
  // Starts at the source's current row without rewinding, and leaves it at Eof.
  for (; !source.Eof(); source.MoveNext()) appendRow(target, source);
}

}  // namespace TOVSDocument
