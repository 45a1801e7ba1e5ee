// The collection template: the records of one folder as the current list view of the entry
// object lists them, held under "Key" + SeqNumber, and the search of a folder (subtree).
#pragma once

#include <QObject>
#include <QVariantList>
#include <memory>
#include <optional>

#include "client/common/business.h"
#include "client/common/heldobject.h"
#include "platform/ado/recordset.h"
#include "platform/com/collection.h"
#include "platform/com/listed.h"
#include "platform/com/object.h"

namespace client {

// Lists read the held objects' values through com::ListedValues, which never makes their
// property objects, nor the objects of rows that no caller has reached yet (see HeldObject); of
// such a row it also gives the properties its maker works out from the row (a made object gives
// only its bag's, and a caller reads its other properties from the object).
// Ownership: the collection owns what it holds; an object made from a held row lives in the
// thread that first reached it.
class CollectionBase : public com::Object, public com::ListedValues {
  Q_OBJECT
  Q_INTERFACES(com::ListedValues)
  Q_PROPERTY(std::int32_t Folder READ Folder WRITE setFolder)
  Q_PROPERTY(int Count READ Count)

 public:
  using com::Object::Object;

  std::int32_t Folder() const { return folder_; }
  void setFolder(std::int32_t n) { folder_ = n; }
  int Count() const { return items_.Count(); }
  // By position from 1 (9 outside 1 to Count) or by key. Virtual, so that a collection that
  // answers otherwise does so for late-bound callers too.
  Q_INVOKABLE virtual QObject* Item(const QVariant& Index) const { return items_.Item(Index).get(); }
  // The held object of that record number; raises 5 when none is held.
  Q_INVOKABLE virtual QObject* Find(std::int32_t SeqNumber) const { return items_.Item(key(SeqNumber)).get(); }
  Q_INVOKABLE void Remove(const QVariant& Index) { items_.Remove(Index); }
  Q_INVOKABLE void Clear() { items_.Clear(); }
  Q_INVOKABLE QVariantList NewEnum() const;

  static QString key(std::int32_t seqNumber) { return keyPrefix() + QString::number(seqNumber); }
  static QString keyPrefix() { return QStringLiteral("Key"); }
  // The Value of a property of the object at `position` (from 1) by name, as its bag's value()
  // reads it, without making an object that was not made yet; raises as Item and value() do.
  QVariant heldValue(int position, const QString& name) const;

  std::vector<std::optional<QVariant>> listedValues(int position, const QStringList& keys) const override;
  std::vector<std::optional<QVariant>> listedColumn(const QString& key, int first, int count) const override;
  void moveListedTo(QThread* thread) const override;

 protected:
  // Adds under its key; an object whose key is held already is dropped.
  void hold(std::shared_ptr<BusinessObject> o);
  // The stored query of the entry object's current view; empty when it has no such view or
  // the view names no query.
  static QString currentViewQuery(QObject* cApplication);
  // The entry object's current view; nothing when it has no such view.
  static QObject* currentView(QObject* cApplication);

  std::int32_t folder_ = 0;
  // Rows of a long list are held unmade (see HeldObject) until a caller reaches them.
  mutable com::Collection<HeldObject> items_;

 private:
  // The entries of the keys that listedValues was last asked for, in the layout it found them in.
  struct ListedSlots {
    QStringList keys;
    const BagLayout* layout = nullptr;
    std::vector<int> entries;
  };
  const std::vector<int>& listedSlots(const BagLayout& layout, const QStringList& keys) const;
  mutable ListedSlots listedSlots_;
};

namespace policy {
// Whether View empties the collection before it asks the server (and so also when it does not
// build); a policy that says false keeps its objects until it builds anew.
template <class P>
constexpr bool emptiesBeforeView() {
  if constexpr (requires { P::emptiesBeforeView; })
    return P::emptiesBeforeView;
  else
    return true;
}
}  // namespace policy

// Base: CollectionBase, or a class of it that declares the late-bound members of several components.
template <class P, class Base = CollectionBase>
class Collection : public Base {
 public:
  using Entity = typename P::Entity;
  using Base::Base;
  using Base::Clear;
  using Base::Find;
  using Base::session;

  // The rows of the current view for this folder, each a held object when `build`; nothing
  // (and the held objects untouched) when the entry object has no view or no query name.
  std::optional<ado::Recordset> view(QObject* cApplication, bool build = true, const QString& sort = {}) {
    const QString query = currentViewQuery(cApplication);
    if (query.isEmpty()) return std::nullopt;
    if (policy::emptiesBeforeView<P>()) Clear();
    typename P::ServerCollection server;
    ado::Recordset rs = server.View(folder_, query, connection(), sort, QString());
    if (!build) return rs;
    Clear();
    RowLoader rows(rs);
    for (; !rs.Eof(); rs.MoveNext()) {
      auto e = std::make_shared<Entity>(session());
      rows.load(e->bag());
      // What the policy works out per listed row (P::listed(entity, row)), before it is held.
      if constexpr (requires { P::listed(*e, rs); }) P::listed(*e, rs);
      hold(e);
    }
    return rs;
  }

  std::optional<ado::Recordset> search(QObject* cApplication, const QString& sSearchString, const QString& sort = {},
                                       bool bSearchSubFolders = true) {
    const QString query = currentViewQuery(cApplication);
    if (query.isEmpty()) return std::nullopt;
    typename P::ServerCollection server;
    return server.Search(folder_, query, connection(), sort, sSearchString, bSearchSubFolders);
  }

  // The record as loaded (Value and BeforeValue), or nothing when there is no such row.
  std::unique_ptr<Entity> findObject(std::int32_t lSeqNumber) {
    typename P::ServerEntity server;
    const ado::Recordset rs = server.GetRecordset(lSeqNumber, connection(), true);
    if (rs.RecordCount() == 0) return nullptr;
    auto e = std::make_unique<Entity>(session());
    e->bag().load(rs);
    return e;
  }

  // A new unsaved record of this folder, not held.
  std::unique_ptr<Entity> add(const QString& Id = {}, const QString& Name = {}) {
    auto e = std::make_unique<Entity>(session());
    e->set("Id", Id);
    e->set("Name", Name);
    e->set("Folder", folder_);
    e->setSeqNumber(0);
    return e;
  }

  Entity* find(std::int32_t seqNumber) const { return static_cast<Entity*>(Find(seqNumber)); }
  // The late-bound form of add: the object is parented to this collection.
  QObject* addForCaller(const QString& Id, const QString& Name) {
    auto e = add(Id, Name);
    e->setParent(this);
    return e.release();
  }

 protected:
  using Base::currentViewQuery;
  using Base::folder_;
  using Base::hold;
  ClientValues values() const { return ClientValues(session(), QString::fromLatin1(P::component)); }
  QString connection() const { return policy::connection<P>(values()); }
};

}  // namespace client
