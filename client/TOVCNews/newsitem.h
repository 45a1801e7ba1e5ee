// TOVCNews.NewsItem: one news item over its bag, with the session user's read mark.
#pragma once

#include "client/TOVCNews/policy.h"
#include "client/common/entity.h"
#include "client/common/record.h"

namespace TOVCNews {

class NewsItem : public client::Entity<Policy, client::StampedBase> {
  Q_OBJECT
  // From client::StampedBase: Modified, Created, ModifiedBy, CreatedBy.
  Q_PROPERTY(std::int32_t Folder READ Folder WRITE setFolder)
  Q_PROPERTY(std::uint8_t Priority READ Priority WRITE setPriority)
  Q_PROPERTY(QString HeadLine READ HeadLine WRITE setHeadLine)
  Q_PROPERTY(QString Name READ HeadLine)
  Q_PROPERTY(QString Description READ Description WRITE setDescription)
  Q_PROPERTY(QString DescriptionText READ DescriptionText WRITE setDescriptionText)
  Q_PROPERTY(QDateTime ReadDate READ ReadDate WRITE setReadDate)
  Q_PROPERTY(std::int32_t CurrentUser READ CurrentUser)
  Q_PROPERTY(bool Enabled READ Enabled)
  Q_PROPERTY(QObject* Relationships READ relationshipsObject)

 public:
  using client::Entity<Policy, client::StampedBase>::Entity;

  std::int32_t Folder() { return number("Folder"); }
  void setFolder(std::int32_t n) { set("Folder", n); }
  std::uint8_t Priority() { return static_cast<std::uint8_t>(number("Priority")); }
  void setPriority(std::uint8_t n) { set("Priority", n); }
  QString HeadLine() { return text("HeadLine"); }
  void setHeadLine(const QString& s) { set("HeadLine", s); }
  QString Description() { return text("Description"); }
  void setDescription(const QString& s) { set("Description", s); }
  QString DescriptionText() { return text("DescriptionText"); }
  void setDescriptionText(const QString& s) { set("DescriptionText", s); }
  QDateTime ReadDate() { return date("ReadDate"); }
  void setReadDate(const QDateTime& d) { set("ReadDate", d); }
  std::int32_t CurrentUser() const { return values().currentUser(); }
  bool Enabled() const { return true; }
  QString ToString() override { return HeadLine(); }

  // Whether the session's user has a read mark on the item.
  Q_INVOKABLE bool ReadByUser();
  // One read mark of the session's user, dated now; ReadDate stays as it was.
  Q_INVOKABLE void MarkAsRead();
  // The read mark is gone afterwards, whether or not there was one.
  Q_INVOKABLE void MarkAsUnread();
  // An empty headline is refused with 1002 before any server call; the server stores the
  // session's LanguageId as the item's language.
  Q_INVOKABLE void Save() { save(); }
  Q_INVOKABLE void Delete() { remove(); }
  // The stored row with FolderName, or one empty row of the news schema.
  Q_INVOKABLE ado::Recordset GetRecordset() { return getRecordset(); }
};

}  // namespace TOVCNews
