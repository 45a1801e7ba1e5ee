// The log module's entry object.
#include "client/TOVCLog/application.h"

#include "platform/com/registry.h"

namespace TOVCLog {

// Passes the counts, the notifications and the log-wide search to a server object made for each
// call, so no result is kept here.
COM_REGISTER_CLASS("TOVCLog.Application", Application);

// Folder 0 stands for the whole log.
std::int32_t Application::GetNumberOfLogEntries() { return entriesIn(0); }

std::int32_t Application::entriesIn(std::int32_t folder) {
  return TOVSLog::Application().GetNumberOfLogEntries(this, folder);
}

ado::Recordset Application::GetNotifications() { return TOVSLog::Application().GetNotifications(this); }

ado::Recordset Application::Search(const QString& sSearchText, const QString& sModifiedSearchClause, bool bMatchCase,
                                   bool bSQLServer, bool /*bUserRelationSearch*/, std::int16_t /*iSearchContext*/) {
  ado::Recordset rs = TOVSLog::Application().Search(
      ConnectionString(), sSearchText, server::ModifiedRange::fromClause(sModifiedSearchClause), bMatchCase, bSQLServer);
  // MoveFirst fails on an empty recordset, so a search without hits is returned as it is.
  if (rs.RecordCount() > 0) rs.MoveFirst();
  return rs;
}

}  // namespace TOVCLog
