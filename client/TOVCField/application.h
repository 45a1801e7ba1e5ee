// TOVCField.Application: the field component's entry object (module 70): the log-in values,
// the module's views with the field and field folder schemas, and the fields' global search.
#pragma once

#include "client/common/application.h"
#include "client/TOVCField/policy.h"
#include "platform/ado/recordset.h"

namespace TOVCField {

class Application : public client::Application<Policy> {
  Q_OBJECT
 public:
  // A new entry object leaves the session's Viewer as its program set it.
  explicit Application(com::Session& session, QObject* parent = nullptr);

  // The fields that hold sSearchText, on their first row. The date clause is the find
  // window's (refused for any other text); bSQLServer and iSearchContext change nothing.
  Q_INVOKABLE ado::Recordset Search(const QString& sSearchText, const QString& sModifiedSearchClause = {}, bool bMatchCase = true,
                        bool bSQLServer = true, bool bUserRelationSearch = false, std::int16_t iSearchContext = 0);
};

}  // namespace TOVCField
