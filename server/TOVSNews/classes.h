// The classes of TOVSNews: Folder (with the unread count), Folders, NewsItem (one item and its
// read marks), NewsItems (the lists) and Application (all news of a language, the global search).
#pragma once

#include <QObject>

#include "server/TOVSNews/policy.h"
#include "server/common/query.h"

namespace TOVSNews {

class Folder : public QObject, public server::Folder<Policy> {
  Q_OBJECT
 public:
  Folder() = default;
  // The items of folder o in o.LanguageId that user o.CurrentUser has not read; with bAll False
  // only the current ones (Expires after today 00:00, or Null).
  std::int32_t GetNumberOfUnreadNews(QObject* o, bool bAll = false);

 private:
  using server::Folder<Policy>::FolderPath;  // not a member of the news folder
};

class Folders : public QObject, public server::Folders<Policy> {
  Q_OBJECT
 public:
  Folders() = default;
};

class NewsItem : public QObject, public server::Entity<Policy> {
  Q_OBJECT
 public:
  NewsItem() = default;
  // Whether user o.CurrentUser has read item o.
  bool ReadByUser(QObject* o);
  void MarkAsUnRead(QObject* o);
  // Leaves one read mark of o.CurrentUser on item o, dated now (one transaction).
  void MarkAsRead(QObject* o);
  // The item's row; with sIncludeFolderName also its folder's name as FolderName.
  ado::Recordset GetRecordset(std::int32_t lSeqNumber, const QString& sConnectionString, bool bDisconnect = true,
                              bool sIncludeFolderName = true);
};

class NewsItems : public QObject {
  Q_OBJECT
 public:
  NewsItems() = default;
  // The rows of the client's list query on the shape "News" (every column of TOVNews, then
  // FolderName): its conditions, sort keys and limit checked against those columns, every value
  // bound. sSort is accepted and not applied: the query carries its own order.
  ado::Recordset Search(const server::Query& query, const QString& sConnectionString, const QString& sSort = {});
  ado::Recordset ViewAll(const server::Query& query, const QString& sConnectionString);
  // The stored query sSQL with UserNumber = lUser (left out for 0) and Number = lFolder.
  ado::Recordset View(std::int32_t lFolder, const QString& sSQL, const QString& sConnectionString,
                      std::int32_t lUser = 0);
};

class Application : public QObject, public server::GlobalSearch<Policy> {
  Q_OBJECT
 public:
  Application() = default;
  // Every item of o.LanguageId, of every folder, expired or not: by priority, newest first.
  ado::Recordset GetAllNews(QObject* o);
};

}  // namespace TOVSNews
