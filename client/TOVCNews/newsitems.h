// TOVCNews.NewsItems: the news of one folder: as the current list view lists them with the
// session user's read dates, the newest ones, and the search; one item by number; new items.
// Every list but the search shows the items of the session's language only.
#pragma once

#include <QDateTime>
#include <memory>
#include <optional>

#include "client/TOVCNews/newsitem.h"
#include "client/common/collection.h"
#include "server/common/query.h"

namespace TOVCNews {

class NewsItems : public client::Collection<Policy> {
  Q_OBJECT
 public:
  using client::Collection<Policy>::Collection;

  Q_INVOKABLE QObject* FindObject(std::int32_t lSeqNumber);
  // A new unsaved item of this folder, not held.
  std::unique_ptr<NewsItem> add(const QString& HeadLine = {});
  Q_INVOKABLE QObject* Add(const QString& HeadLine = {});
  Q_INVOKABLE void Refresh() {}

  // The newest current items of this folder in the session's language modified before
  // dFromDate, at most iMaxRecords of them (all for 0 or less), newest first. With
  // buildCollection they become the held items and the rows stand after their last row; without,
  // the collection is left as it was and the rows stand on their first row. An invalid moment
  // is refused with 5.
  Q_INVOKABLE ado::Recordset ViewAll(const QDateTime& dFromDate, std::int16_t iMaxRecords, bool buildCollection = true);
  // The view's rows of this folder with the session user's read dates, those of the session's
  // language held as items; after their last row. Nothing (and the collection emptied) when the
  // view names no query.
  Q_INVOKABLE std::optional<ado::Recordset> View(QObject* cApplication);
  // The current items of this folder, of every language, whose headline, text or stamps contain
  // the text literally, or that were created or modified on the day the text names in the
  // session's language; the collection is not touched. sort is accepted and not needed.
  Q_INVOKABLE ado::Recordset Search(const QString& sSearchString, const QString& sort = {});

 private:
  // The folder's items modified before `before` that have not expired by today 00:00, newest
  // first.
  server::Query currentItems(const QDateTime& before) const;
  void holdRow(const ado::Recordset& rs);
};

}  // namespace TOVCNews
