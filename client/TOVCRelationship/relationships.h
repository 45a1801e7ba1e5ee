// TOVCRelationship.Relationships: the relation kinds that an object type offers in a module,
// from the TOVRelationship rows that its TOVSRelationship server object lists. The module values
// (both connection strings, the user's Id and name) are the session's, shared by every object
// of the component in it.
#pragma once

#include <QObject>
#include <QVariantList>
#include <memory>

#include "client/TOVCRelationship/relationship.h"
#include "platform/com/collection.h"
#include "server/TOVSRelationship/relationships.h"

namespace TOVCRelationship {

class Relationships : public com::Object {
  Q_OBJECT
  Q_PROPERTY(QString CurrentUserId READ CurrentUserId WRITE setCurrentUserId)
  Q_PROPERTY(QString CurrentUserName READ CurrentUserName WRITE setCurrentUserName)
  Q_PROPERTY(QString AppConnectionString READ AppConnectionString WRITE setAppConnectionString)
  Q_PROPERTY(bool Visible MEMBER Visible)
  Q_PROPERTY(bool Enabled MEMBER Enabled)
  Q_PROPERTY(QString ConnectionString READ ConnectionString WRITE setConnectionString)
  Q_PROPERTY(int Count READ Count)
  Q_PROPERTY(std::int32_t ObjectId READ ObjectId WRITE setObjectId)

 public:
  explicit Relationships(com::Session& session, QObject* parent = nullptr) : com::Object(session, parent) {}

  bool Visible = true;
  bool Enabled = true;

  QString CurrentUserId() const { return values().currentUserId(); }
  void setCurrentUserId(const QString& s) { values().setCurrentUserId(s); }
  QString CurrentUserName() const { return values().currentUserName(); }
  void setCurrentUserName(const QString& s) { values().setCurrentUserName(s); }
  QString AppConnectionString() const { return values().appConnectionString(); }
  void setAppConnectionString(const QString& s) { values().setAppConnectionString(s); }
  QString ConnectionString() const { return values().connectionString(); }
  void setConnectionString(const QString& s) { values().setConnectionString(s); }
  std::int32_t ObjectId() const { return objectId_; }
  void setObjectId(std::int32_t n) { objectId_ = n; }

  // A new kind with this Key, appended without a collection key.
  Q_INVOKABLE TOVCRelationship::Relationship* Add(const QString& Key);
  // By position from 1 or by key.
  Q_INVOKABLE TOVCRelationship::Relationship* Item(const QVariant& vntIndexKey) const;
  int Count() const { return items_.Count(); }
  Q_INVOKABLE void Remove(std::int32_t Index) { items_.Remove(Index); }
  Q_INVOKABLE QVariantList NewEnum() const;

  // The definitions of object type lObjectId (0: ObjectId, written back), counted from 1 before
  // filtering: a positive iExcludeThis keeps every row but that one, else a positive
  // iShowOnlyThis keeps only that one; a positive iExcludeThis2 drops that one too. The
  // collection is not emptied first: a kind already held raises 457, the earlier ones stay.
  Q_INVOKABLE void Populate(std::int32_t& lObjectId, std::int16_t iProgramFolder = 0, std::int16_t iShowOnlyThis = 0,
                std::int16_t iExcludeThis = 0, std::int16_t iExcludeThis2 = 0);

 private:
  client::ClientValues values() const { return client::ClientValues(session(), QString::fromLatin1(kComponent)); }

  TOVSRelationship::Relationships server_;
  com::Collection<std::shared_ptr<Relationship>> items_;
  std::int32_t objectId_ = 0;
};

}  // namespace TOVCRelationship
