// The rows of a business-object collection, read through each object's property bag, and the
// snapshot of the listed columns.
#include "Source/Main/grid/rowsource.h"

#include <algorithm>
#include <numeric>

#include "Source/Main/core/errorguard.h"
#include "Source/Main/grid/gridcodes.h"
#include "client/common/members/TOVCProperty/TOVProperties.h"
#include "client/common/members/TOVCProperty/TOVProperty.h"
#include "client/common/members/template.h"
#include "platform/com/dispatch.h"
#include "platform/com/error.h"
#include "platform/com/listed.h"
#include "platform/com/variant.h"

namespace grid {

namespace {

// How many rows are read between two progress calls.
constexpr int kProgressStep = 256;

namespace Bag = members::TOVCProperty::TOVProperties;
namespace Property = members::TOVCProperty::TOVProperty;

// The property `key` of a bag, or nothing: the bag's Item finds keys without regard to case, the
// grid's columns name them exactly.
std::optional<QVariant> propertyValue(QObject* bag, const QString& key) {
  QObject* p = com::toObject(com::call(bag, Bag::Item, {key}));
  if (!p || com::textOf(com::get(p, Property::Key)) != key) return std::nullopt;
  return std::optional<QVariant>(com::get(p, Property::Value));
}

}  // namespace

std::vector<std::optional<QVariant>> RowSource::values(int record, const QStringList& keys) const {
  std::vector<std::optional<QVariant>> out;
  out.reserve(static_cast<size_t>(keys.size()));
  for (const QString& key : keys) out.push_back(value(record, key));
  return out;
}

Snapshot Snapshot::unread(const QStringList& keys, int rows) {
  Snapshot s;
  s.keys = keys;
  s.rows = rows;
  s.block.assign(static_cast<size_t>(rows), -1);
  return s;
}

void Snapshot::setRow(int row, const std::vector<std::optional<QVariant>>& values) {
  int& place = block[static_cast<size_t>(row)];
  const size_t width = static_cast<size_t>(keys.size());
  if (place < 0) {
    place = static_cast<int>(cells.size() / std::max<size_t>(width, 1));
    cells.resize(cells.size() + width);
    present.resize(present.size() + width, 0);
  }
  const size_t base = static_cast<size_t>(place) * width;
  for (size_t k = 0; k < values.size() && k < width; ++k) {
    present[base + k] = values[k].has_value();
    cells[base + k] = values[k].value_or(QVariant());
  }
}

std::optional<Snapshot> readSnapshot(const RowSource& source, const QStringList& keys,
                                     const std::function<bool(int, int)>& progress) {
  Snapshot s = Snapshot::unread(keys, source.count());
  const size_t cells = static_cast<size_t>(s.rows) * static_cast<size_t>(keys.size());
  s.cells.reserve(cells);
  s.present.reserve(cells);
  for (int row = 0; row < s.rows; ++row) {
    if (progress && row % kProgressStep == 0 && !progress(row, s.rows)) return std::nullopt;
    s.setRow(row, source.values(row + 1, keys));
  }
  if (progress && !progress(s.rows, s.rows)) return std::nullopt;
  return s;
}

std::vector<QVariant> sortValues(const Snapshot& snapshot, int key, int sortType, const RowSource* source, int first,
                                 int count) {
  first = std::clamp(first, 0, snapshot.rows);
  const int last = count < 0 ? snapshot.rows : std::min(snapshot.rows, first + count);
  std::vector<QVariant> values(static_cast<size_t>(std::max(0, last - first)));
  if (key < 0 || key >= snapshot.keys.size()) return values;
  const QStringList name{snapshot.keys[key]};  // one list for every row read in place
  for (int row = first; row < last; ++row) {
    std::optional<QVariant> unread;
    if (!snapshot.isRead(row) && source) unread = source->values(row + 1, name).front();
    const QVariant* v = snapshot.isRead(row) ? snapshot.at(row, key) : unread ? &*unread : nullptr;
    // A text sort compares what the cell shows: Null and a missing property show empty text.
    if (sortType == SortText) values[static_cast<size_t>(row - first)] = v && !v->isNull() ? *v : QVariant(QString());
    else if (v) values[static_cast<size_t>(row - first)] = *v;
  }
  return values;
}

std::vector<int> rankRows(const Snapshot& snapshot, int key, int sortType) {
  return rankValues(sortValues(snapshot, key, sortType), sortType);
}

std::vector<int> rankValues(const std::vector<QVariant>& values, int sortType) {
  std::vector<int> order(values.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return sortLess(values[static_cast<size_t>(a)], values[static_cast<size_t>(b)], sortType);
  });
  std::vector<int> rank(order.size());
  for (size_t place = 0; place < order.size(); ++place) rank[static_cast<size_t>(order[place])] = static_cast<int>(place);
  return rank;
}

std::vector<int> firstPlaces(const std::vector<QVariant>& values, int sortType, bool descending, int count) {
  const auto n = static_cast<std::ptrdiff_t>(values.size());
  const std::ptrdiff_t k = std::clamp<std::ptrdiff_t>(count, 0, n);
  std::vector<int> order(values.size());
  std::iota(order.begin(), order.end(), 0);
  // The stable sort's order as a total one: equal values stand in row order.
  const auto before = [&](int a, int b) {
    const QVariant& va = values[static_cast<size_t>(a)];
    const QVariant& vb = values[static_cast<size_t>(b)];
    const int c = sortCompare(va, vb, sortType);
    return c != 0 ? c < 0 : a < b;
  };
  const auto first = descending ? order.end() - k : order.begin();
  const auto last = descending ? order.end() : order.begin() + k;
  std::nth_element(order.begin(), descending ? first : last, order.end(), before);
  std::sort(first, last, before);
  if (descending) std::sort(order.begin(), first);
  else std::sort(last, order.end());
  std::vector<int> rank(order.size());
  for (size_t place = 0; place < order.size(); ++place) rank[static_cast<size_t>(order[place])] = static_cast<int>(place);
  return rank;
}

int CollectionRowSource::count() const {
  if (!collection_) return 0;
  try {
    return com::toLong(com::get(collection_, members::collection::Count));
  } catch (const com::Error& e) {
    GFUNC::gprocLogUnlessMissing(QStringLiteral("RowSource Count"), e);
    return 0;
  }
}

QObject* CollectionRowSource::object(int record) const {
  if (!collection_ || record < 1 || record > count()) return nullptr;
  try {
    return com::toObject(com::call(collection_, members::collection::Item, {record}));
  } catch (const com::Error& e) {
    GFUNC::gprocLogUnlessMissing(QStringLiteral("RowSource object"), e);
    return nullptr;
  }
}

CollectionRowSource::CollectionRowSource(TOV::Obj collection)
    : held_(std::move(collection)), collection_(held_.get()), listed_(qobject_cast<com::ListedValues*>(held_.get())) {}

bool CollectionRowSource::readsInPlace() const { return listed_ && collection_; }

std::optional<QVariant> CollectionRowSource::value(int record, const QString& key) const {
  return values(record, QStringList{key}).front();
}

std::vector<std::optional<QVariant>> CollectionRowSource::values(int record, const QStringList& keys) const {
  std::vector<std::optional<QVariant>> out(static_cast<size_t>(keys.size()));
  if (const com::ListedValues* listed = collection_ ? listed_ : nullptr) {
    try {
      return listed->listedValues(record, keys);
    } catch (const com::Error&) {
      return out;  // as below: objects whose bags refuse show empty cells
    }
  }
  QObject* o = object(record);
  if (!o) return out;
  try {
    QObject* bag = com::toObject(com::get(o, members::object::TOVProperties));
    if (!bag) return out;
    for (qsizetype k = 0; k < keys.size(); ++k) out[static_cast<size_t>(k)] = propertyValue(bag, keys[k]);
  } catch (const com::Error& e) {
    // An object without a bag (or a bag that refuses) shows empty cells, as one without the property.
    GFUNC::gprocLogUnlessMissing(QStringLiteral("RowSource value"), e);
  }
  return out;
}

void CollectionRowSource::write(int record, const Changes& changes) {
  QObject* o = object(record);
  if (!o) throw com::Error::runtime(91, QStringLiteral("The row's object is no longer in the list."));
  QObject* bag = com::toObject(com::get(o, members::object::TOVProperties));
  for (const auto& [key, v] : changes)
    com::put(com::toObject(com::call(bag, Bag::Item, {key})), Property::Value, v);
  com::call(o, members::most::entry::Save);
}

}  // namespace grid
