// The property bag and its registration under the ProgID TOVCProperty.TOVProperties.
#include "client/TOVCProperty/tovproperties.h"

#include <QLoggingCategory>
#include <algorithm>
#include <array>

#include "platform/com/dispatch.h"
#include "platform/com/error.h"
#include "platform/com/registry.h"

// Lets com::create make a bag from its ProgID, as late-bound callers do.
COM_REGISTER_CLASS("TOVCProperty.TOVProperties", TOVCProperty::TOVProperties);

namespace TOVCProperty {
namespace {

// The indexes that name no property, one line each; off unless asked for (a lookup is a test).
Q_LOGGING_CATEGORY(lcBag, "sorvani.TOVCProperty.bag", QtInfoMsg)

// The bookkeeping columns that a server save never writes (compared case-sensitively).
bool isReadOnlyName(const QString& name) {
  static const std::array<QString, 7> names = {
      QStringLiteral("Image"),    QStringLiteral("SeqNumber"),  QStringLiteral("Created"),   QStringLiteral("CreatedBy"),
      QStringLiteral("Modified"), QStringLiteral("ModifiedBy"), QStringLiteral("FolderName")};
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

// Walks the properties and compares their present Key, so it sees a later setKey, which the hash
// does not.
bool TOVProperties::PropertyExists(const QString& sName) const {
  for (const auto& p : items_)
    if (p->Key() == sName) return true;
  return false;
}

TOVProperty* TOVProperties::Add(const QString& name, int TovType, bool UserDefined) {
  if (name.isEmpty())
    throw com::Error::runtime(com::vb::InvalidProcedureCall, QStringLiteral("A property needs a name"));
  // The constructor is private and open to this class as a friend; std::make_shared could not call
  // it.
  std::shared_ptr<TOVProperty> p(new TOVProperty);
  p->setKey(name);
  p->setName(name);
  p->setUserDefined(UserDefined);
  p->setTovType(TovType);
  p->setReadOnly(isReadOnlyName(name));
  // The collection comes first because it raises on a taken key. Were the hash filled before it, a
  // refused Add would leave there a pointer to a property that is freed on the way out.
  items_.Add(p, name);
  byKey_.insert(name.toCaseFolded(), p.get());
  return p.get();
}

TOVProperty* TOVProperties::Item(const QVariant& vntIndexKey) const {
  if (com::isEmpty(vntIndexKey) || com::isNull(vntIndexKey)) return nullptr;
  try {
    // A number is a position and goes to the collection, whose error for one out of range becomes
    // nullptr below.
    if (com::isNumericType(vntIndexKey)) return items_.Item(vntIndexKey).get();
    return byKey_.value(com::toText(vntIndexKey).toCaseFolded(), nullptr);
  } catch (const com::Error& e) {
    // No such position, or an index that is neither a number nor text.
    qCDebug(lcBag).noquote() << "an index names no property:" << e.description();
    return nullptr;
  }
}

void TOVProperties::Remove(const QVariant& vntIndexKey) {
  // Raises for an unknown index before anything has changed.
  const TOVProperty* p = items_.Item(vntIndexKey).get();
  // Matched by pointer, since the index may be a position and the property's Key may have been
  // changed since Add. Without this step the hash would keep a pointer to a property that the next
  // line may free.
  byKey_.removeIf([p](const auto& entry) { return entry.value() == p; });
  items_.Remove(vntIndexKey);
}

QVariantList TOVProperties::NewEnum() const {
  QVariantList out;
  out.reserve(Count());
  // The variants hold plain pointers; the bag still owns the properties.
  for (const auto& p : items_) out.push_back(com::fromObject(p.get()));
  return out;
}

com::Error TOVProperties::missing(const QVariant& indexKey) {
  return com::Error(91, QStringLiteral("Object variable or With block variable not set (no property %1)")
                            .arg(com::textOf(indexKey)));
}

// Turns Item's nullptr into error 91 for both default members.
TOVProperty& TOVProperties::existing(const QVariant& indexKey) const {
  TOVProperty* p = Item(indexKey);
  if (!p) throw missing(indexKey);
  return *p;
}

QVariant TOVProperties::value(const QVariant& indexKey) const { return existing(indexKey).Value(); }
// Writes through setValue, so the get-only flag does not stop it.
void TOVProperties::setValue(const QVariant& indexKey, const QVariant& v) { existing(indexKey).setValue(v); }

}  // namespace TOVCProperty
