// TOVCRight.Application.
#include "client/TOVCRight/application.h"

#include "client/TOVCRight/access.h"
#include "platform/com/registry.h"
#include "server/TOVSRight/application.h"
#include "server/common/template/modifiedrange.h"

namespace TOVCRight {

// Entry object of the rights component: its queries go to the server with the session's connection
// string, and their results are handed back on the first row. Making one also clears the session's
// rights schema flag.
COM_REGISTER_CLASS("TOVCRight.Application", Application);

namespace {
ado::Recordset onFirstRow(ado::Recordset rs) {
  // MoveFirst on an empty ADO recordset is an error, so a result without rows is returned as it
  // is.
  if (rs.RecordCount() > 0) rs.MoveFirst();
  return rs;
}
}  // namespace

Application::Application(com::Session& session, QObject* parent) : client::Application<Policy>(session, parent) {
  clearRightsSchemaFlag(session);
}

ado::Recordset Application::GetAllGroups() {
  return onFirstRow(TOVSRight::Application().GetAllGroups(ConnectionString()));
}

ado::Recordset Application::Search(const QString& sSearchText, const QString& sModifiedSearchClause, bool bMatchCase,
                                   bool bSQLServer, bool bUserRelationSearch, std::int16_t iSearchContext) {
  // The server call takes the parsed range, not the caller's string.
  const server::ModifiedRange modified = server::ModifiedRange::fromClause(sModifiedSearchClause);
  return onFirstRow(TOVSRight::Application().Search(ConnectionString(), sSearchText, modified, bMatchCase, bSQLServer,
                                                    bUserRelationSearch, iSearchContext));
}

}  // namespace TOVCRight
