// TOVCHandbook.Application: the handbook copies component's entry object (module 25): the
// log-in values, the views with both schemas, and the find window's search of copies (or of a
// user's handbooks).
#pragma once

#include "client/common/application.h"
#include "client/TOVCHandbook/policy.h"

namespace TOVCHandbook {

class Application : public client::Application<Policy> {
  Q_OBJECT
 public:
  using client::Application<Policy>::Application;

  // With iSearchContext 0 the copies whose columns (or, for a user-relation search, stamps)
  // contain the text, within the find window's date clause (5 for any other clause); otherwise
  // the handbooks of the user whose number sSearchText holds (13 when it is no whole number).
  // On the first row.
  Q_INVOKABLE ado::Recordset Search(const QString& sSearchText, const QString& sModifiedSearchClause = {}, bool bMatchCase = true,
                        bool bSQLServer = true, bool bUserRelationSearch = false, std::int16_t iSearchContext = 0);
};

}  // namespace TOVCHandbook
