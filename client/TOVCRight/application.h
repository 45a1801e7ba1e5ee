// TOVCRight.Application: the rights component's entry object (module 26): the log-in values,
// the module's views with the memberships and groups schemas, every user group, and the groups
// of one user.
#pragma once

#include "client/common/application.h"
#include "client/TOVCRight/policy.h"
#include "platform/ado/recordset.h"

namespace TOVCRight {

class Application : public client::Application<Policy> {
  Q_OBJECT
 public:
  // A new entry object makes the next Rights.View read the rights schema again.
  explicit Application(com::Session& session, QObject* parent = nullptr);

  // Every group of every level, by name, on its first row.
  Q_INVOKABLE ado::Recordset GetAllGroups();
  // The groups of the user whose record number sSearchText holds (13 when it is no whole
  // number). The date clause is the find window's (5 for any other text); the flags do not
  // change the result.
  Q_INVOKABLE ado::Recordset Search(const QString& sSearchText, const QString& sModifiedSearchClause = {}, bool bMatchCase = true,
                        bool bSQLServer = true, bool bUserRelationSearch = false, std::int16_t iSearchContext = 0);
};

}  // namespace TOVCRight
