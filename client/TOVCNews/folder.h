// TOVCNews.Folder and TOVCNews.Folders: the news folders, with the session user's unread count.
#pragma once

#include <memory>

#include "client/TOVCNews/newsitems.h"
#include "client/common/folder.h"
#include "client/common/folders.h"

namespace TOVCNews {

class Folder : public client::Folder<Policy> {
  Q_OBJECT
  Q_PROPERTY(std::int32_t Folder READ parentFolder WRITE setParentFolder)
  Q_PROPERTY(QString Name READ Name WRITE setName)
  Q_PROPERTY(QString Description READ Description WRITE setDescription)
  Q_PROPERTY(QDateTime Modified READ Modified WRITE setModified)
  Q_PROPERTY(QDateTime Created READ Created WRITE setCreated)
  Q_PROPERTY(QString ModifiedBy READ ModifiedBy WRITE setModifiedBy)
  Q_PROPERTY(QString CreatedBy READ CreatedBy WRITE setCreatedBy)
  Q_PROPERTY(std::int32_t CurrentUser READ CurrentUser)
  Q_PROPERTY(bool SQLServer READ SQLServer)

 public:
  using client::Folder<Policy>::Folder;

  std::int32_t parentFolder() { return number("Folder"); }
  void setParentFolder(std::int32_t n) { set("Folder", n); }
  QString Name() { return text("Name"); }
  void setName(const QString& s) { set("Name", s); }
  QString Description() { return text("Description"); }
  void setDescription(const QString& s) { set("Description", s); }
  QDateTime Modified() { return date("Modified"); }
  void setModified(const QDateTime& d) { set("Modified", d); }
  QDateTime Created() { return date("Created"); }
  void setCreated(const QDateTime& d) { set("Created", d); }
  QString ModifiedBy() { return text("ModifiedBy"); }
  void setModifiedBy(const QString& s) { set("ModifiedBy", s); }
  QString CreatedBy() { return text("CreatedBy"); }
  void setCreatedBy(const QString& s) { set("CreatedBy", s); }
  std::int32_t CurrentUser() const { return values().currentUser(); }
  bool SQLServer() const { return values().sqlServer(); }

  Q_INVOKABLE void Save() { save(); }
  Q_INVOKABLE void Delete() { remove(); }
  // The items of this folder in the session's language that its user has not read; with bAll
  // False only those not expired by today 00:00.
  Q_INVOKABLE std::int32_t GetNumberOfUnreadNews(bool bAll = false);
};

class Folders : public client::Folders<Policy> {
  Q_OBJECT
 public:
  using client::Folders<Policy>::Folders;

  Q_INVOKABLE ado::Recordset View() { return view(); }
  Q_INVOKABLE void Refresh() {}
  Q_INVOKABLE QObject* FindFolder(std::int32_t lSeqNumber);
  Q_INVOKABLE QString GetNewFolderName(const QString& sName) { return getNewFolderName(sName); }
  Q_INVOKABLE QObject* Add(const QString& Name = {});
};

}  // namespace TOVCNews
