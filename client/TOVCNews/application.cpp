// The news module's entry object.
#include "client/TOVCNews/application.h"

#include "platform/com/registry.h"

namespace TOVCNews {

// Registers the application class and passes its two calls to the server's application object,
// which gets the whole client object for the full list but separate values for a search.
COM_REGISTER_CLASS("TOVCNews.Application", Application);

ado::Recordset Application::GetAllNews() { return TOVSNews::Application().GetAllNews(this); }

ado::Recordset Application::Search(const QString& sSearchText, const QString& sModifiedSearchClause, bool bMatchCase,
                                   bool bSQLServer, bool bUserRelationSearch, std::int16_t /*iSearchContext*/) {
  ado::Recordset rs = TOVSNews::Application().Search(ConnectionString(), sSearchText,
                                                     server::ModifiedRange::fromClause(sModifiedSearchClause),
                                                     bMatchCase, bSQLServer, bUserRelationSearch);
  // MoveFirst on a recordset without rows is an error, so an empty result is returned unmoved.
  if (rs.RecordCount() > 0) rs.MoveFirst();
  return rs;
}

}  // namespace TOVCNews
