// The bag's layouts (one per schema list and kind of bag, kept in the session), its compact
// values, the property objects made from them, and its typed reads.
#include "client/common/bag.h"

#include <mutex>

#include "client/common/schema.h"
#include "platform/com/error.h"
#include "platform/com/variant.h"

namespace client {
namespace {

// The layouts worked out in one session for one component. Bags are filled on the list loader's
// worker thread and on the UI thread at once, hence the lock.
struct Layouts {
  struct Kept {
    QString list;
    std::uint64_t version = 0;
    std::shared_ptr<const SchemaList> displayOnly;
    QStringList readOnly;
    std::shared_ptr<const BagLayout> layout;
  };
  std::mutex mutex;
  std::vector<Kept> kept;
};

bool sameEntries(const std::shared_ptr<const SchemaList>& x, const std::shared_ptr<const SchemaList>& y) {
  if (x == y) return true;
  static const SchemaList none;
  const SchemaList& a = x ? *x : none;
  const SchemaList& b = y ? *y : none;
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].Name != b[i].Name || a[i].Type != b[i].Type) return false;
  return true;
}

// Worked out through a bag of property objects, so that the bag's own rules hold for the entries
// (a taken key raises 457, an empty name 5, the bookkeeping names are read-only).
std::shared_ptr<const BagLayout> makeLayout(const SchemaList& rows, const std::shared_ptr<const SchemaList>& displayOnly,
                                            const QStringList& readOnly) {
  TOVCProperty::TOVProperties prototype;
  for (const auto& r : rows) prototype.Add(r.Name, r.Type, false)->setDefinedSize(r.DefinedSize);
  if (displayOnly)
    for (const auto& r : *displayOnly) prototype.Add(r.Name, r.Type, true)->setDefinedSize(r.DefinedSize);
  for (const QString& name : readOnly)
    if (auto* p = prototype.Item(name)) p->setReadOnly(true);
  auto layout = std::make_shared<BagLayout>();
  for (const auto& p : prototype) {
    const int at = static_cast<int>(layout->entries.size());
    layout->entries.push_back({p->Key(), p->TovType(), p->UserDefined(), p->ReadOnly(), p->DefinedSize()});
    layout->exact.insert(p->Key(), at);
    layout->folded.insert(p->Key().toCaseFolded(), at);
  }
  return layout;
}

}  // namespace

int BagLayout::find(const QString& key) const {
  const auto it = exact.constFind(key);
  if (it != exact.constEnd()) return *it;
  return folded.value(key.toCaseFolded(), -1);
}

const BagLayout& Bag::layout() {
  if (layout_) return *layout_;
  const SchemaSnapshot rows = schemas(*session_, component_).get(list_);
  const std::uint64_t version = rows.version();
  auto& layouts = session_->attachment<Layouts>(QStringLiteral("baglayouts:") + component_,
                                                [] { return std::make_shared<Layouts>(); });
  std::lock_guard lock(layouts.mutex);
  for (const auto& k : layouts.kept)
    if (k.list == list_ && k.version == version && k.readOnly == readOnly_ && sameEntries(k.displayOnly, displayOnly_))
      layout_ = k.layout;
  if (!layout_) {
    layout_ = makeLayout(rows, displayOnly_, readOnly_);
    // A replaced list's layouts stay with the bags that have them, not here.
    std::erase_if(layouts.kept, [&](const Layouts::Kept& k) { return k.list == list_ && k.version != version; });
    layouts.kept.push_back({list_, version, displayOnly_, readOnly_, layout_});
  }
  return *layout_;
}

bool Bag::is(const Kind& k) const {
  return session_ == k.session && component_ == k.component && list_ == k.list && readOnly_ == k.readOnly &&
         sameEntries(displayOnly_, k.displayOnly);
}

const QVariant& Bag::stored(int slot) const {
  static const QVariant empty;
  return slot < values_.size() ? values_[slot] : empty;
}

void Bag::ensureRows() {
  if (!values_.isEmpty()) return;
  values_.resize(static_cast<qsizetype>(layout_->entries.size()));
  before_ = values_;
}

TOVCProperty::TOVProperties& Bag::get() {
  if (bag_) return *bag_;
  const BagLayout& l = layout();
  auto bag = std::make_unique<TOVCProperty::TOVProperties>();
  for (size_t i = 0; i < l.entries.size(); ++i) {
    const BagLayout::Entry& e = l.entries[i];
    TOVCProperty::TOVProperty* p = bag->Add(e.name, e.type, e.userDefined);
    p->setReadOnly(e.readOnly);
    p->setDefinedSize(e.definedSize);
    if (static_cast<qsizetype>(i) < values_.size()) {
      p->setBeforeValue(before_[static_cast<qsizetype>(i)]);
      p->setValue(values_[static_cast<qsizetype>(i)]);
    }
  }
  bag_ = std::move(bag);
  values_.clear();
  before_.clear();
  return *bag_;
}

int Bag::slotOf(const QString& name) {
  const int slot = layout().find(name);
  if (slot < 0) throw TOVCProperty::TOVProperties::missing(name);
  return slot;
}

QVariant Bag::value(const QString& name) {
  if (bag_) return bag_->value(name);
  const int slot = slotOf(name);
  return TOVCProperty::TOVProperty::read(stored(slot), layout_->entries[static_cast<size_t>(slot)].type);
}

void Bag::setValue(const QString& name, const QVariant& v) {
  if (bag_) return bag_->setValue(name, v);
  const int slot = slotOf(name);
  ensureRows();
  values_[slot] = v;
}

std::optional<QVariant> Bag::listedValue(const QString& key) {
  if (bag_) {
    const TOVCProperty::TOVProperty* p = bag_->Item(key);
    if (!p || p->Key() != key) return std::nullopt;
    return p->Value();
  }
  const int slot = layout().findExact(key);
  if (slot < 0) return std::nullopt;
  return TOVCProperty::TOVProperty::read(stored(slot), layout_->entries[static_cast<size_t>(slot)].type);
}

std::shared_ptr<const BagLayout> Bag::sharedLayout() {
  layout();
  return layout_;
}

int Bag::slot(const QString& name) { return slotOf(name); }

void Bag::adopt(std::shared_ptr<const BagLayout> layout, Row row) {
  layout_ = std::move(layout);
  values_ = std::move(row.values);
  before_ = std::move(row.before);
}

QString Bag::text(const QString& name) { return com::textOf(value(name)); }
std::int32_t Bag::number(const QString& name) { return com::toLong(value(name)); }

QDateTime Bag::date(const QString& name) {
  const QVariant v = value(name);
  return com::isEmpty(v) ? com::fromOleDate(0) : com::toDate(v);
}

void Bag::load(const ado::Recordset& rs, bool asLoaded) { RowLoader(rs).load(*this, asLoaded); }

void RowLoader::load(Bag& bag, bool asLoaded) {
  // Once made, the property objects hold the values, and a caller may have added or removed some.
  if (bag.bag_) {
    for (const ado::Field f : rs_.Fields()) {
      TOVCProperty::TOVProperty* p = bag.bag_->Item(gfuncFieldName(f.Name()));
      if (!p) continue;
      const QVariant v = f.Value();
      if (asLoaded) p->setBeforeValue(v);
      p->setValue(v);
    }
    return;
  }
  // The bags of one loop are mostly of one kind: a bag of the kind last loaded takes its layout
  // without looking for it.
  if (!bag.layout_ && held_ && bag.is(kind_)) bag.layout_ = held_;
  const BagLayout& l = bag.layout();
  if (&l != layout_) {
    held_ = bag.layout_;
    layout_ = &l;
    kind_ = bag.kind();
    const ado::Fields fields = rs_.Fields();
    slots_.assign(static_cast<size_t>(fields.Count()), -1);
    for (int i = 0; i < fields.Count(); ++i) slots_[static_cast<size_t>(i)] = l.find(gfuncFieldName(fields.Item(i).Name()));
  }
  // While nothing was edited BeforeValue is Value for every entry: both are filled at once.
  const bool together = asLoaded && (bag.values_.isEmpty() || bag.before_.isSharedWith(bag.values_));
  if (together && bag.values_.isEmpty()) bag.values_.resize(static_cast<qsizetype>(l.entries.size()));
  else bag.ensureRows();
  for (size_t i = 0; i < slots_.size(); ++i) {
    const int slot = slots_[i];
    if (slot < 0) continue;
    const QVariant& v = rs_.valueRef(static_cast<int>(i));
    bag.values_[slot] = v;
    if (asLoaded && !together) bag.before_[slot] = v;
  }
  if (together) bag.before_ = bag.values_;
}

}  // namespace client
