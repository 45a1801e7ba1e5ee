// TOVCHandbook.Application.
#include "client/TOVCHandbook/application.h"

#include "platform/com/registry.h"
#include "server/common/template/modifiedrange.h"

namespace TOVCHandbook {

// Hands the find window's search to the server class with this object's connection string and
// returns the result on its first row, or as it came when it is empty.
COM_REGISTER_CLASS("TOVCHandbook.Application", Application);

ado::Recordset Application::Search(const QString& sSearchText, const QString& sModifiedSearchClause, bool bMatchCase,
                                   bool bSQLServer, bool bUserRelationSearch, std::int16_t iSearchContext) {
  // Read before the search context is looked at, so a refused clause also stops a search for a
  // user's handbooks.
  const server::ModifiedRange modified = server::ModifiedRange::fromClause(sModifiedSearchClause);
  ado::Recordset rs = TOVSHandbook::Application().Search(ConnectionString(), sSearchText, modified, bMatchCase,
                                                         bSQLServer, bUserRelationSearch, iSearchContext);
  if (rs.RecordCount() > 0) rs.MoveFirst();
  return rs;
}

}  // namespace TOVCHandbook
