// The rows of a business-object collection, read through each object's property bag.
#include "Source/Main/grid/rowsource.h"

#include "Source/Main/core/errorguard.h"
#include "platform/com/dispatch.h"
#include "platform/com/error.h"
#include "platform/com/variant.h"

namespace grid {

int CollectionRowSource::count() const {
  if (!collection_) return 0;
  try {
    return com::toLong(com::get(collection_, QStringLiteral("Count")));
  } catch (const com::Error& e) {
    GFUNC::gprocLogUnlessMissing(QStringLiteral("RowSource Count"), e);
    return 0;
  }
}

QObject* CollectionRowSource::object(int record) const {
  if (!collection_ || record < 1 || record > count()) return nullptr;
  try {
    return com::toObject(com::call(collection_, QStringLiteral("Item"), {record}));
  } catch (const com::Error& e) {
    GFUNC::gprocLogUnlessMissing(QStringLiteral("RowSource object"), e);
    return nullptr;
  }
}

std::optional<QVariant> CollectionRowSource::value(int record, const QString& key) const {
  QObject* o = object(record);
  if (!o) return std::nullopt;
  try {
    QObject* bag = com::toObject(com::get(o, QStringLiteral("TOVProperties")));
    if (!bag || !com::toBool(com::call(bag, QStringLiteral("PropertyExists"), {key}))) return std::nullopt;
    QObject* p = com::toObject(com::call(bag, QStringLiteral("Item"), {key}));
    return p ? std::optional<QVariant>(com::get(p, QStringLiteral("Value"))) : std::nullopt;
  } catch (const com::Error& e) {
    GFUNC::gprocLogUnlessMissing(QStringLiteral("RowSource value"), e);
    return std::nullopt;
  }
}

void CollectionRowSource::write(int record, const Changes& changes) {
  QObject* o = object(record);
  if (!o) throw com::Error::runtime(91, QStringLiteral("The row's object is no longer in the list."));
  QObject* bag = com::toObject(com::get(o, QStringLiteral("TOVProperties")));
  for (const auto& [key, v] : changes)
    com::put(com::toObject(com::call(bag, QStringLiteral("Item"), {key})), QStringLiteral("Value"), v);
  com::call(o, QStringLiteral("Save"));
}

}  // namespace grid
