// TOVCLog.Application: the log module's entry object, with the entry counts of the start page,
// the notifications and the search across the whole log.
#pragma once

#include "client/TOVCLog/policy.h"
#include "client/common/application.h"

namespace TOVCLog {

class Application : public client::Application<Policy> {
  Q_OBJECT
 public:
  using client::Application<Policy>::Application;

  // The entries of every folder, imported ones included.
  Q_INVOKABLE std::int32_t GetNumberOfLogEntries();
  // The entries of the standard folders 1 to 4.
  Q_INVOKABLE std::int32_t GetNumberOfLogOperationEntries() { return entriesIn(1); }
  Q_INVOKABLE std::int32_t GetNumberOfLogErrorEntries() { return entriesIn(2); }
  Q_INVOKABLE std::int32_t GetNumberOfLogWarningEntries() { return entriesIn(3); }
  Q_INVOKABLE std::int32_t GetNumberOfLogInfoEntries() { return entriesIn(4); }
  // The entries of folder 1 from today and yesterday, newest first.
  Q_INVOKABLE ado::Recordset GetNotifications();
  // The entries whose object, changes, acting user or date contain the text, limited by the
  // find window's date clause; on the first row when there is one. bSQLServer,
  // bUserRelationSearch and iSearchContext are accepted and not needed.
  Q_INVOKABLE ado::Recordset Search(const QString& sSearchText, const QString& sModifiedSearchClause, bool bMatchCase = true,
                        bool bSQLServer = true, bool bUserRelationSearch = false, std::int16_t iSearchContext = 0);

 private:
  std::int32_t entriesIn(std::int32_t folder);
};

}  // namespace TOVCLog
