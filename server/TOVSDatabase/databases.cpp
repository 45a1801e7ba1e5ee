// TOVSDatabase.Databases.
#include "server/TOVSDatabase/databases.h"

#include "platform/com/registry.h"

namespace TOVSDatabase {

COM_REGISTER_CLASS("TOVSDatabase.Databases", Databases);

ado::Recordset Databases::View(std::int32_t lFolder, const QString& sSQL, const QString& sConnectionString,
                               const QString& sort, const QString& sSearchClause) {
  CreateRecordset(sConnectionString);
  ado::Recordset rows = server::collection::runStoredQuery(lFolder, sSQL, sConnectionString, sort, sSearchClause, true);
  if (rows.RecordCount() > 0)
    for (rows.MoveFirst(); !rows.Eof(); rows.MoveNext()) CopyRecord(rows);
  return server::atFirstRow(state_.result);
}

}  // namespace TOVSDatabase
