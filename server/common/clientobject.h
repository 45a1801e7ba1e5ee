// Reading the client business object `o` late-bound, as every server member does: properties by
// name without regard to case, read at the moment they are needed and never cached, so a value
// written back earlier in the same call is read with its new value; and its property bag.
//
// Late binding runs one way. A server reads `o` by name, because `o` is any client class of its
// module. Nobody reaches a server member by name: each client class creates the server class of
// its module for one call and calls it as typed C++, as the clients bind early by
// interface slot, and no system table names a server ProgID (the program creates client module
// objects from those). So server members are plain C++ members, not Q_INVOKABLEs; a server class
// keeps its ProgID so that it stays creatable by name, and nothing more is late-bound.
//
// What each member reads from `o` and writes back is written in one table per server class, in
// its header. Common to every member that logs (logoperation.h): ConnectionString, ToString,
// ObjectId, SeqNumber, ModifiedBy, Viewer, the change table's TOVProperties, and, for an object
// without a session, LogOperations, LanguageId, CurrentUserId and CurrentUserName (a session's
// object: its session's values, actor.h).
#pragma once

#include <QObject>
#include <QString>
#include <optional>

#include "platform/com/variant.h"

namespace server {

// o.name now; raises 438 when o has no such member, 91 when o is Nothing.
com::Variant prop(const QObject* o, QStringView name);
// o.name as text (VB's CStr: Null raises 94), as a 32-bit whole number, as a Boolean (Empty is
// False).
QString textProp(const QObject* o, QStringView name);
std::int32_t longProp(const QObject* o, QStringView name);
bool boolProp(const QObject* o, QStringView name);
void setProp(QObject* o, QStringView name, const com::Variant& value);

// One item of o.TOVProperties.
struct BagItem {
  QObject* item = nullptr;
  QString name;
  bool readOnly = false;
  bool userDefined = false;
  // Neither read-only nor user-defined: the items that are columns of the object's row.
  bool isColumn() const { return !readOnly && !userDefined; }
};

// o.TOVProperties, read afresh by each call.
class Bag {
 public:
  explicit Bag(const QObject* o);
  int count() const;
  // The item at a 1-based position, with its name and flags.
  BagItem at(int position) const;
  // Value and BeforeValue of an item.
  static com::Variant value(const BagItem& item);
  static com::Variant beforeValue(const BagItem& item);
  // o.TOVProperties(name).Value: raises 91 naming the item when the bag has no such item.
  com::Variant value(const QString& name) const;
  // The same, or nullopt when the bag has no such item.
  std::optional<com::Variant> valueIfAny(const QString& name) const;
  void setValue(const QString& name, const com::Variant& v) const;
  // Every item's BeforeValue becomes its Value: the values as the row now holds them, so that
  // the next save's change list starts from there.
  void markSaved() const;

 private:
  QObject* itemNamed(const QString& name) const;
  QObject* bag_;
};

}  // namespace server
