// Building the bag from the session's schema list, and its typed reads.
#include "client/common/bag.h"

#include "client/common/schema.h"
#include "platform/com/error.h"
#include "platform/com/variant.h"

namespace client {

TOVCProperty::TOVProperties& Bag::get() {
  if (bag_) return *bag_;
  const SchemaList& rows = schemas(*session_, component_).get(list_);
  auto bag = std::make_unique<TOVCProperty::TOVProperties>();
  for (const auto& r : rows) bag->Add(r.Name, r.Type, false)->setDefinedSize(r.DefinedSize);
  for (const auto& r : displayOnly_) bag->Add(r.Name, r.Type, true)->setDefinedSize(r.DefinedSize);
  for (const QString& name : readOnly_)
    if (auto* p = bag->Item(name)) p->setReadOnly(true);
  bag_ = std::move(bag);
  return *bag_;
}

QVariant Bag::value(const QString& name) { return get().value(name); }
void Bag::setValue(const QString& name, const QVariant& v) { get().setValue(name, v); }

QString Bag::text(const QString& name) { return com::textOf(value(name)); }
std::int32_t Bag::number(const QString& name) { return com::toLong(value(name)); }

QDateTime Bag::date(const QString& name) {
  const QVariant v = value(name);
  return com::isEmpty(v) ? com::fromOleDate(0) : com::toDate(v);
}

void Bag::load(const ado::Recordset& rs, bool asLoaded) {
  auto& bag = get();
  for (const ado::Field f : rs.Fields()) {
    TOVCProperty::TOVProperty* p = bag.Item(gfuncFieldName(f.Name()));
    if (!p) continue;
    const QVariant v = f.Value();
    if (asLoaded) p->setBeforeValue(v);
    p->setValue(v);
  }
}

}  // namespace client
