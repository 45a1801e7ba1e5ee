// The entity template: one record of a module as a business object over its bag, saved,
// deleted and read through the module's server entity class, which reads the object by name.
// A policy P names the component, its servers, its classes and what differs (see policy notes
// in the fixture component of the tests).
#pragma once

#include <QStringList>
#include <memory>

#include "client/TOVCRelationship/relationships.h"
#include "client/common/business.h"
#include "client/common/errortext.h"
#include "client/common/schema.h"
#include "platform/ado/recordset.h"

namespace client {

// The members every policy may leave out, with the pattern's behaviour.
namespace policy {
template <class P>
QStringList required() {
  if constexpr (requires { P::required(); })
    return P::required();
  else
    return {QStringLiteral("Id"), QStringLiteral("Name")};
}
template <class P>
constexpr std::int32_t requiredCode() {
  if constexpr (requires { P::requiredCode; })
    return P::requiredCode;
  else
    return 1002;
}
template <class P>
QStringList readOnly() {
  if constexpr (requires { P::readOnly(); })
    return P::readOnly();
  else
    return {};
}
template <class P>
SchemaList displayOnly() {
  if constexpr (requires { P::displayOnly(); })
    return P::displayOnly();
  else
    return {};
}
}  // namespace policy

// A recordset of one blank row with one field per schema row, for an object the server has
// no row for.
ado::Recordset blankRecordset(const SchemaList& schema);

// The relation component has no entry object that would give it the user's language: it takes
// the language of the component whose object lists the kinds, so its messages are the user's.
inline void shareLanguageWithRelations(const ClientValues& v, com::Session& session) {
  ClientValues(session, QString::fromLatin1(TOVCRelationship::kComponent)).setLanguageId(v.languageId());
}

// A new list of the relation kinds of o's object type in module iProgramFolder, every kind kept.
// Inline: the components that use it link the relation component, the template library does not.
inline std::unique_ptr<TOVCRelationship::Relationships> relationshipsOf(const BusinessObject& o,
                                                                        std::int16_t iProgramFolder = 0) {
  const ClientValues v = o.values();
  shareLanguageWithRelations(v, o.session());
  auto r = std::make_unique<TOVCRelationship::Relationships>(o.session());
  r->setAppConnectionString(v.appConnectionString());
  r->setConnectionString(v.connectionString());
  r->setObjectId(o.ObjectId());
  std::int32_t objectId = 0;
  r->Populate(objectId, iProgramFolder);
  return r;
}

// Base: BusinessObject, or a class of it that adds the members several components share.
template <class P, class Base = BusinessObject>
class Entity : public Base {
 public:
  explicit Entity(com::Session& session, QObject* parent = nullptr) : Base(session, P::component, "entity", parent) {
    // One list per component, shared by all its objects: a long list makes many of them.
    static const auto displayOnly = std::make_shared<const SchemaList>(policy::displayOnly<P>());
    static const QStringList readOnly = policy::readOnly<P>();
    bag().setDisplayOnly(displayOnly);
    bag().setReadOnly(readOnly);
  }
  using Base::bag;
  using Base::component;
  using Base::ConnectionString;
  using Base::SeqNumber;
  using Base::session;
  using Base::number;
  using Base::set;
  using Base::text;
  using Base::values;

  QString ToString() override { return text("Id") + QStringLiteral(" - ") + text("Name"); }
  std::int16_t ObjectId() const override { return P::entityObjectId; }
  std::int16_t Image() const override { return 2; }

  // The columns of every module's records beside those of BusinessObject.
  std::int32_t Folder() { return number("Folder"); }
  void setFolder(std::int32_t n) { set("Folder", n); }
  QString Id() { return text("Id"); }
  void setId(const QString& s) { set("Id", s); }

  // Refuses an empty required column before any server call; server errors by the save rule.
  void save() {
    const ClientValues v = values();
    for (const QString& column : policy::required<P>())
      if (bag().text(column).isEmpty()) raiseOwn(v, policy::requiredCode<P>());
    // A component's own checks after the required columns, still before any server call.
    if constexpr (requires(typename P::Entity& e) { P::check(e); }) P::check(static_cast<typename P::Entity&>(*this));
    typename P::ServerEntity server;
    guarded(v, rules::save(), [&] { server.Save(this, v.currentUser(), v.currentUserId(), v.currentUserName()); });
  }

  // A record never stored is not deleted; the server's errors reach the caller.
  void remove() {
    if (SeqNumber() == 0) return;
    typename P::ServerEntity server;
    server.Delete(this, policy::connection<P>(values()));
  }

  ado::Recordset getRecordset() {
    typename P::ServerEntity server;
    ado::Recordset rs = server.GetRecordset(SeqNumber(), policy::connection<P>(values()), true);
    if (rs.RecordCount() > 0) return rs;
    return blankRecordset(schemas(session(), component()).get(QStringLiteral("entity")));
  }

  // A new list of the relation kinds of this object type, every kind kept.
  std::unique_ptr<TOVCRelationship::Relationships> relationships() { return relationshipsOf(*this); }
  // The same for a late-bound caller, owned by this object.
  QObject* relationshipsObject() { return toCaller(relationships(), this); }
};

}  // namespace client
