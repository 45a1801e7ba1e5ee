// Late-bound reading and writing of the client object and its property bag.
#include "server/common/clientobject.h"

#include "platform/com/dispatch.h"
#include "platform/com/error.h"
#include "platform/com/storedvalue.h"

namespace server {

// Reads and writes client objects by member name through com::get and com::put, with the
// conversions layered on prop. Bag does the same for the items behind TOVProperties: it fetches
// the bag once, when constructed, then looks up items by position or name on each call.
com::Variant prop(const QObject* o, QStringView name) { return com::get(o, name); }
QString textProp(const QObject* o, QStringView name) { return com::toText(prop(o, name)); }
std::int32_t longProp(const QObject* o, QStringView name) { return com::toLong(prop(o, name)); }
bool boolProp(const QObject* o, QStringView name) {
  const auto v = prop(o, name);
  return com::isEmpty(v) ? false : com::toBool(v);
}
void setProp(QObject* o, QStringView name, const com::Variant& value) { com::put(o, name, value); }

namespace {
// Shared by three lookups: the bag itself, a position and a name. A missing third item is reported
// as TOVProperties("3").
[[noreturn]] void noItem(const QString& name) {
  throw com::Error(91, QStringLiteral("Object variable not set (TOVProperties(\"%1\"))").arg(name));
}
}  // namespace

Bag::Bag(const QObject* o) : bag_(com::toObject(prop(o, u"TOVProperties"))) {
  if (!bag_) noItem(QStringLiteral("TOVProperties"));
}

int Bag::count() const { return com::toLong(com::get(bag_, u"Count")); }

// Name and flags are copied into the BagItem, while Value and BeforeValue are read through its
// item pointer when asked for.
BagItem Bag::at(int position) const {
  BagItem b;
  b.item = com::toObject(com::get(bag_, u"Item", {position}));
  if (!b.item) noItem(QString::number(position));
  b.name = com::toText(com::get(b.item, u"Name"));
  b.readOnly = com::boolOf(com::get(b.item, u"ReadOnly"));
  b.userDefined = com::boolOf(com::get(b.item, u"UserDefined"));
  return b;
}

com::Variant Bag::value(const BagItem& item) { return com::get(item.item, u"Value"); }
com::Variant Bag::beforeValue(const BagItem& item) { return com::get(item.item, u"BeforeValue"); }

QObject* Bag::itemNamed(const QString& name) const {
  QObject* item = com::toObject(com::get(bag_, u"Item", {name}));
  if (!item) noItem(name);
  return item;
}

com::Variant Bag::value(const QString& name) const { return com::get(itemNamed(name), u"Value"); }
std::optional<com::Variant> Bag::valueIfAny(const QString& name) const {
  // Doesn't go through itemNamed, which would raise 91 where this has to answer nullopt.
  QObject* item = com::toObject(com::get(bag_, u"Item", {name}));
  if (!item) return std::nullopt;
  return com::get(item, u"Value");
}

// The server writes back what it stored, also into an item that the object offers late-bound
// callers to read only: through the item's typed seam where it has one.
void Bag::setValue(const QString& name, const com::Variant& v) const {
  QObject* item = itemNamed(name);
  // The typed seam is tried first because the late-bound put below is the route that a read-only
  // item closes to callers.
  if (auto* stored = qobject_cast<com::StoredValue*>(item)) return stored->storeValue(v);
  com::put(item, u"Value", v);
}

void Bag::markSaved() const {
  // Positions start at 1, so the last item is at count() itself.
  for (int i = 1; i <= count(); ++i) {
    const BagItem item = at(i);
    com::put(item.item, u"BeforeValue", value(item));
  }
}

}  // namespace server
