// TOVSRight.Users.
#include "server/TOVSRight/users.h"

#include "platform/com/registry.h"
#include "server/common/template/collection.h"

namespace TOVSRight {

// Registers the class and answers View by passing folder number and query name straight to the
// shared runner, keeping no state.
COM_REGISTER_CLASS("TOVSRight.Users", Users);

ado::Recordset Users::View(std::int32_t lFolder, const QString& sSQL, const QString& sConnectionString) {
  return server::collection::runStoredQuery(lFolder, sSQL, sConnectionString, {}, {}, true);
}

}  // namespace TOVSRight
