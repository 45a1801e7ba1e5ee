// TOVCField.Application.
#include "client/TOVCField/application.h"

#include "platform/com/registry.h"
#include "server/TOVSField/application.h"
#include "server/common/template/modifiedrange.h"

namespace TOVCField {

// Passes the find window's field search to the server class with this object's connection string,
// after turning the date clause into a range, and hands the rows back. Everything else in the
// entry object comes from the client template with this component's policy.
COM_REGISTER_CLASS("TOVCField.Application", Application);

Application::Application(com::Session& session, QObject* parent) : client::Application<Policy>(session, parent) {}

ado::Recordset Application::Search(const QString& sSearchText, const QString& sModifiedSearchClause, bool bMatchCase,
                                   bool bSQLServer, bool bUserRelationSearch, std::int16_t /*iSearchContext*/) {
  ado::Recordset rs = TOVSField::Application().Search(ConnectionString(), sSearchText,
                                                      server::ModifiedRange::fromClause(sModifiedSearchClause),
                                                      bMatchCase, bSQLServer, bUserRelationSearch);
  // An empty recordset has no first row to move to, so it goes back as it came.
  if (rs.RecordCount() > 0) rs.MoveFirst();
  return rs;
}

}  // namespace TOVCField
