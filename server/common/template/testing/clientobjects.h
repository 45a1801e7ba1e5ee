// The client business object `o` of the server tests: the real property bag of the client tier
// (TOVCProperty) and whatever members a test gives it as dynamic properties, read late-bound by
// name as the servers read them. An Object has no session: the servers take its user from the
// explicit arguments. A SessionObject lives in a com::Session, whose values name its user.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

#include "client/TOVCProperty/tovproperties.h"
#include "platform/com/object.h"

namespace ado {
class Recordset;
}

namespace servertest {

// The bag of a test object, with the few helpers the tests need around the real bag.
class Bag {
 public:
  TOVCProperty::TOVProperties* object() { return &bag_; }
  int count() const { return bag_.Count(); }
  // By 1-based position or by name without regard to case; null when there is none.
  QObject* Item(const QVariant& index) const { return bag_.Item(index); }
  // Adds an item loaded with `loaded` (Value and BeforeValue); the key and the stamps are
  // read-only, as the client bag makes them.
  TOVCProperty::TOVProperty& add(const QString& name, const QVariant& loaded = {}, int tovType = 0,
                                 bool userDefined = false);
  TOVCProperty::TOVProperty* find(const QString& name) const { return bag_.Item(name); }
  // An item's Value (Empty when there is none).
  QVariant value(const QString& name) const;
  // A change by the user: Value only (the item is added when missing).
  void set(const QString& name, const QVariant& value);

 private:
  TOVCProperty::TOVProperties bag_;
};

template <class Base>
class ClientObject : public Base {
 public:
  ClientObject()
    requires std::is_default_constructible_v<Base>
  {
    showBag();
  }
  explicit ClientObject(com::Session& s)
    requires std::is_base_of_v<com::Object, Base>
      : Base(s) {
    showBag();
  }
  Q_DISABLE_COPY_MOVE(ClientObject)
  Bag& bag() { return bag_; }
  QVariant bagValue(const QString& name) const { return bag_.value(name); }
  void setBagValue(const QString& name, const QVariant& v) {
    if (auto* p = bag_.find(name)) p->setValue(v);
  }
  QVariant member(const char* name) const { return this->property(name); }
  ClientObject& with(const char* name, const QVariant& v) {
    this->setProperty(name, v);
    return *this;
  }
  // Quiet log-in members (logging off) and an empty object's SeqNumber and dates.
  ClientObject& quiet(const QString& connectionString, int objectId);
  // The log-in members of a user who logs operations.
  ClientObject& logIn(const QString& connectionString, int languageId = 5000, bool logOperations = true);
  // Loads the bag (Value and BeforeValue) and the plain members SeqNumber and Modified from one
  // row: names and values in order.
  ClientObject& load(const std::vector<std::pair<QString, QVariant>>& row);
  // One item per field of the current row, typed as the field, or empty items for a new object
  // when the recordset is at its end.
  void loadRow(const ado::Recordset& rs);
  // Empty items for these names (the items of a new object).
  ClientObject& columns(const QStringList& names);

 private:
  // The bag is a dynamic member, so that the late-bound reads of the servers find it.
  void showBag() { this->setProperty("TOVProperties", QVariant::fromValue<QObject*>(bag_.object())); }
  Bag bag_;
};

class Object : public ClientObject<QObject> {
 public:
  Object() = default;
  explicit Object(const QString& connectionString, int objectId = 1) { quiet(connectionString, objectId); }
};

class SessionObject : public ClientObject<com::Object> {
 public:
  SessionObject(com::Session& s, const QString& connectionString, int objectId = 1) : ClientObject(s) {
    quiet(connectionString, objectId);
  }
};

// Logs a user on to the whole session, as the program does after the log-on: the data database,
// language 5000 and logging on.
void logOn(com::Session& s, const QString& connectionString, std::int32_t number, const QString& id,
           const QString& name);

extern template class ClientObject<QObject>;
extern template class ClientObject<com::Object>;

}  // namespace servertest

namespace fake {
using Object = servertest::Object;
using Bag = servertest::Bag;
}  // namespace fake
