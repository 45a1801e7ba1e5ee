// Stored queries with the parameter "Number".
#include "server/TOVSDocument/storedquery.h"

#include "server/common/registration.h"

namespace TOVSDocument {

ado::Recordset openStoredQuery(const QString& connectionString, const QString& name, std::int32_t number) {
  return server::registration::storedQueryRows(connectionString, name, number);
}

}  // namespace TOVSDocument
