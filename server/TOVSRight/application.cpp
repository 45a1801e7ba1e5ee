// TOVSRight.Application.
#include "server/TOVSRight/application.h"

#include "platform/com/registry.h"
#include "server/common/template/links.h"
#include "server/common/template/rows.h"

namespace TOVSRight {

// Answers two read-only questions about user groups, each with one SQL query run through
// server::openList on the caller's connection string, and keeps no state between calls.
COM_REGISTER_CLASS("TOVSRight.Application", Application);

ado::Recordset Application::Search(const QString& sConnectionString, const QString& sSearchText,
                                   const server::ModifiedRange& /*modified*/, bool /*bMatchCase*/, bool /*bSQLServer*/,
                                   bool /*bUserRelationSearch*/, std::int16_t /*iSearchContext*/) {
  // The WHERE clause drops the groups that the left join leaves without a membership, so a user in
  // no group gets an empty list. The search text is bound as a number and never becomes part of
  // the SQL.
  return server::openList(
      QStringLiteral("SELECT TOVUserGroupFolder.* FROM TOVUserGroupFolder LEFT JOIN TOVUserGroupUser"
                     " ON TOVUserGroupFolder.SeqNumber = TOVUserGroupUser.Folder"
                     " WHERE TOVUserGroupUser.TOVUser = ?"),
      {server::userNumberOf(sSearchText)}, sConnectionString);
}

ado::Recordset Application::GetAllGroups(const QString& sConnectionString) {
  return server::openList(QStringLiteral("SELECT * FROM TOVUserGroupFolder ORDER BY Name"), {}, sConnectionString);
}

}  // namespace TOVSRight
