// TOVCNews.Application: the news module's entry object, with every item of the session's
// language and the search across all news.
#pragma once

#include "client/TOVCNews/policy.h"
#include "client/common/application.h"

namespace TOVCNews {

class Application : public client::Application<Policy> {
  Q_OBJECT
 public:
  using client::Application<Policy>::Application;

  // Every item of LanguageId in every folder, expired ones too: by priority, newest first.
  Q_INVOKABLE ado::Recordset GetAllNews();
  // How many items GetAllNews lists.
  Q_INVOKABLE std::int32_t GetNumberOfNews() { return GetAllNews().RecordCount(); }
  // Items whose headline, text or stamps (with bUserRelationSearch the stamps only) contain the
  // text, limited by the find window's date clause; on the first row when there is one.
  // iSearchContext is accepted and not needed.
  Q_INVOKABLE ado::Recordset Search(const QString& sSearchText, const QString& sModifiedSearchClause, bool bMatchCase = true,
                        bool bSQLServer = true, bool bUserRelationSearch = false, std::int16_t iSearchContext = 0);
};

}  // namespace TOVCNews
