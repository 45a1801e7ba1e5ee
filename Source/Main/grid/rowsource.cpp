// The rows of a business-object collection, read through each object's property bag, and the
// snapshot of the listed columns.
#include "Source/Main/grid/rowsource.h"

#include <QThread>
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <string>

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

void RowSource::moveObjectsTo(QThread* thread) const {
  for (int record = 1, n = count(); record <= n; ++record)
    if (QObject* o = object(record); o && o->thread() == QThread::currentThread()) o->moveToThread(thread);
}

std::optional<int> RowSource::declaredType(const QString& key) const {
  if (count() < 1) return std::nullopt;
  QObject* o = object(1);
  try {
    QObject* bag = o ? com::toObject(com::get(o, members::object::TOVProperties)) : nullptr;
    QObject* p = bag ? com::toObject(com::call(bag, Bag::Item, {key})) : nullptr;
    if (!p) return std::nullopt;
    return com::longOf(com::get(p, Property::TovType));
  } catch (const com::Error& e) {
    GFUNC::gprocLogUnlessMissing(QStringLiteral("RowSource declaredType"), e);
    return std::nullopt;
  }
}

std::vector<std::optional<QVariant>> RowSource::column(const QString& key, int first, int count) const {
  std::vector<std::optional<QVariant>> out;
  const int last = std::min(this->count(), first + count);
  for (int record = first + 1; record <= last; ++record) out.push_back(value(record, key));
  return out;
}

Snapshot Snapshot::unread(const QStringList& keys, int rows) {
  Snapshot s;
  s.keys = keys;
  s.rows = rows;
  s.block.assign(static_cast<size_t>(rows), -1);
  return s;
}

void Snapshot::setRow(int row, std::vector<std::optional<QVariant>> values) {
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
    cells[base + k] = std::move(values[k]).value_or(QVariant());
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
  // Rows not read yet are read in place, the column of the range at once (a row read already
  // keeps its snapshot's value).
  std::vector<std::optional<QVariant>> unread;
  bool anyUnread = false;
  for (int row = first; row < last && !anyUnread; ++row) anyUnread = !snapshot.isRead(row);
  if (source && anyUnread) {
    unread = source->column(snapshot.keys[key], first, last - first);
    unread.resize(values.size());
  }
  for (int row = first; row < last; ++row) {
    const size_t at = static_cast<size_t>(row - first);
    QVariant* fresh = !unread.empty() && unread[at] ? &*unread[at] : nullptr;
    const QVariant* v = snapshot.isRead(row) ? snapshot.at(row, key) : fresh;
    // A text sort compares what the cell shows: Null and a missing property show empty text.
    if (sortType == SortText && (!v || v->isNull())) values[at] = QString();
    else if (v == fresh && fresh) values[at] = std::move(*fresh);
    else if (v) values[at] = *v;
  }
  return values;
}

std::vector<int> rankRows(const Snapshot& snapshot, int key, int sortType) {
  return rankValues(sortValues(snapshot, key, sortType), sortType);
}

namespace {

// The values of one sort made ready for the many comparisons of sorting them: a text sort finds
// each value's text once, and a text of plain ASCII is folded once (A to Z to lower case) into
// one buffer of bytes, where texts compare by memcmp: that orders them as QString's case-blind
// comparison does (only A to Z fold) at a fraction of its cost. Other texts and other sorts
// compare as sortCompare does.
class PreparedValues {
 public:
  PreparedValues(const std::vector<QVariant>& values, int sortType) : values_(values), sortType_(sortType) {
    if (sortType != SortText) return;
    const auto holdsText = [](const QVariant& v) { return v.metaType() == QMetaType::fromType<QString>(); };
    texts_.resize(values.size());
    folded_.resize(values.size());
    // Room for every text made here at once: the views below must not move.
    converted_.reserve(static_cast<size_t>(std::count_if(values.begin(), values.end(), [&](const QVariant& v) { return !holdsText(v); })));
    size_t total = 0;
    for (size_t i = 0; i < values.size(); ++i) {
      const QString& t = holdsText(values[i]) ? *static_cast<const QString*>(values[i].constData())
                                              : converted_.emplace_back(values[i].toString());
      texts_[i] = t;
      total += static_cast<size_t>(t.size());
    }
    // An ASCII text is compared as its bytes with A to Z folded, side by side with the others:
    // each text is folded as it is read, and dropped again at its first other character.
    bytes_.resize(total);
    size_t used = 0;
    for (size_t i = 0; i < values.size(); ++i) {
      const QStringView t = texts_[i];
      const char16_t* c = t.utf16();
      const size_t n = static_cast<size_t>(t.size());
      char* out = bytes_.data() + used;
      size_t k = 0;
      for (; k < n; ++k) {
        const char16_t u = c[k];
        if (u >= 0x80) break;
        out[k] = static_cast<char>(u >= u'A' && u <= u'Z' ? u + 32 : u);
      }
      if (k < n) continue;
      folded_[i] = {static_cast<std::uint32_t>(used), static_cast<std::uint32_t>(n)};
      used += n;
    }
    bytes_.resize(used);
  }
  int compare(size_t a, size_t b) const {
    if (sortType_ != SortText) return sortCompare(values_[a], values_[b], sortType_);
    const Span x = folded_[a], y = folded_[b];
    if (x.ascii() && y.ascii()) {
      if (const int c = std::memcmp(bytes_.data() + x.offset, bytes_.data() + y.offset, std::min(x.length, y.length)))
        return c;
      return x.length < y.length ? -1 : x.length > y.length ? 1 : 0;
    }
    return QtPrivate::compareStrings(texts_[a], texts_[b], Qt::CaseInsensitive);
  }

 private:
  struct Span {
    std::uint32_t offset = 0, length = kNotAscii;
    bool ascii() const { return length != kNotAscii; }
  };
  static constexpr std::uint32_t kNotAscii = 0xFFFFFFFFu;

  const std::vector<QVariant>& values_;
  int sortType_;
  std::vector<QStringView> texts_;
  std::vector<Span> folded_;  // per value: its folded bytes, when it is ASCII
  std::string bytes_;
  std::vector<QString> converted_;  // the texts of values that hold no string
};

}  // namespace

std::vector<int> rankValues(const std::vector<QVariant>& values, int sortType) {
  std::vector<int> order(values.size());
  std::iota(order.begin(), order.end(), 0);
  const PreparedValues prepared(values, sortType);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return prepared.compare(static_cast<size_t>(a), static_cast<size_t>(b)) < 0;
  });
  std::vector<int> rank(order.size());
  for (size_t place = 0; place < order.size(); ++place) rank[static_cast<size_t>(order[place])] = static_cast<int>(place);
  return rank;
}

std::vector<int> firstPlaces(const std::vector<QVariant>& values, int sortType, bool descending, int count) {
  const auto n = static_cast<std::ptrdiff_t>(values.size());
  const auto k = static_cast<size_t>(std::clamp<std::ptrdiff_t>(count, 0, n));
  // The stable sort's order as a total one: equal values stand in row order.
  const PreparedValues prepared(values, sortType);
  const auto before = [&](int a, int b) {
    const int c = prepared.compare(static_cast<size_t>(a), static_cast<size_t>(b));
    return c != 0 ? c < 0 : a < b;
  };
  // Whether row a comes first among the rows wanted: the first places ascending, the last ones
  // descending.
  const auto better = [&](int a, int b) { return descending ? before(b, a) : before(a, b); };
  // One pass keeps the k best rows in a heap whose top is the worst of them: most rows are
  // turned away by one comparison with it.
  std::vector<int> best;
  best.reserve(k);
  for (int row = 0; row < n && k > 0; ++row) {
    if (best.size() < k) {
      best.push_back(row);
      std::push_heap(best.begin(), best.end(), better);
    } else if (better(row, best.front())) {
      std::pop_heap(best.begin(), best.end(), better);
      best.back() = row;
      std::push_heap(best.begin(), best.end(), better);
    }
  }
  std::sort_heap(best.begin(), best.end(), better);  // the best first
  std::vector<int> rank(values.size(), -1);
  const auto placed = static_cast<std::ptrdiff_t>(k);
  for (size_t i = 0; i < k; ++i)
    rank[static_cast<size_t>(best[i])] = static_cast<int>(descending ? n - 1 - static_cast<std::ptrdiff_t>(i) : static_cast<std::ptrdiff_t>(i));
  // The other rows, in row order, take the places left.
  int place = descending ? 0 : static_cast<int>(placed);
  for (auto& r : rank)
    if (r < 0) r = place++;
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

void CollectionRowSource::moveObjectsTo(QThread* thread) const {
  if (listed_ && collection_) listed_->moveListedTo(thread);
  else RowSource::moveObjectsTo(thread);
}

std::optional<QVariant> CollectionRowSource::value(int record, const QString& key) const {
  return values(record, QStringList{key}).front();
}

std::vector<std::optional<QVariant>> CollectionRowSource::values(int record, const QStringList& keys) const {
  std::vector<std::optional<QVariant>> out(static_cast<size_t>(keys.size()));
  if (const com::ListedValues* listed = collection_ ? listed_ : nullptr) {
    try {
      return listed->listedValues(record, keys);
    } catch (const com::Error& e) {
      // As below: objects whose bags refuse show empty cells.
      GFUNC::gprocLogUnlessMissing(QStringLiteral("RowSource listed values"), e);
      return out;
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

std::vector<std::optional<QVariant>> CollectionRowSource::column(const QString& key, int first, int count) const {
  if (const com::ListedValues* listed = collection_ ? listed_ : nullptr) {
    try {
      return listed->listedColumn(key, first, count);
    } catch (const com::Error& e) {
      // Row by row, so that only the rows that refuse show empty cells.
      GFUNC::gprocLogUnlessMissing(QStringLiteral("RowSource listed column ") + key, e);
    }
  }
  return RowSource::column(key, first, count);
}

void CollectionRowSource::write(int record, const Changes& changes) {
  QObject* o = object(record);
  if (!o) throw com::Error::runtime(91, QStringLiteral("The row's object is no longer in the list."));
  QObject* bag = com::toObject(com::get(o, members::object::TOVProperties));
  for (const auto& [key, v] : changes)
    com::put(com::toObject(com::call(bag, Bag::Item, {key})), Property::Value, v);
  com::call(o, members::most::entry::Save);
}

std::uint64_t newSourceId() {
  static std::atomic<std::uint64_t> sources{0};
  return ++sources;
}

// A snapshot reads every row with one list of keys (the same list, shared, each time), so the
// thread keeps where the keys of its last run of rows stand among the names of the source it
// read them from.
const std::vector<qsizetype>& keyPlaces(std::uint64_t source, const QStringList& names, const QStringList& keys) {
  struct LastLookUp {
    std::uint64_t source = 0;
    QStringList keys;
    std::vector<qsizetype> at;
  };
  thread_local LastLookUp last;
  if (last.source != source || last.keys != keys) {
    last.source = source;
    last.keys = keys;
    last.at.clear();
    for (const QString& key : keys) last.at.push_back(names.indexOf(key));
  }
  return last.at;
}

namespace {

// The cells of keys of one record of a table of cells, `names.size()` per row.
std::vector<std::optional<QVariant>> cellsOf(std::uint64_t source, const QStringList& names,
                                             const std::vector<QVariant>& cells, int rows, int record,
                                             const QStringList& keys) {
  const std::vector<qsizetype>& at = keyPlaces(source, names, keys);
  std::vector<std::optional<QVariant>> out(static_cast<size_t>(keys.size()));
  if (record < 1 || record > rows) return out;
  const QVariant* row = cells.data() + static_cast<size_t>(record - 1) * static_cast<size_t>(names.size());
  for (size_t k = 0; k < out.size(); ++k)
    if (at[k] >= 0) out[k] = row[at[k]];
  return out;
}

}  // namespace

RecordsetRowSource::RecordsetRowSource(ado::Recordset rows) : recordset_(std::move(rows)) {
  const ado::Fields fields = recordset_.Fields();
  for (int i = 0; i < fields.Count(); ++i) {
    fields_ << fields.Item(i).Name();
    types_.push_back(fields.Item(i).Type());
  }
  if (!recordset_.isOpen() || recordset_.RecordCount() == 0) return;
  bookmarks_ = recordset_.Bookmarks();
  rows_ = static_cast<int>(bookmarks_.size());
  recordset_.MoveFirst();
}

const com::Variant* RecordsetRowSource::cell(int record, qsizetype field) const {
  if (field < 0 || record < 1 || record > rows_) return nullptr;
  return recordset_.cellAt(bookmarks_[static_cast<size_t>(record - 1)], static_cast<int>(field));
}

std::optional<QVariant> RecordsetRowSource::value(int record, const QString& key) const {
  const qsizetype field = fields_.indexOf(key);
  if (field < 0 || record < 1 || record > rows_) return std::nullopt;
  const com::Variant* v = cell(record, field);
  return !v || com::isNull(*v) ? QVariant() : QVariant(*v);
}

std::vector<std::optional<QVariant>> RecordsetRowSource::values(int record, const QStringList& keys) const {
  const std::vector<qsizetype>& at = keyPlaces(id_, fields_, keys);
  std::vector<std::optional<QVariant>> out(static_cast<size_t>(keys.size()));
  if (record < 1 || record > rows_) return out;
  for (size_t k = 0; k < out.size(); ++k) {
    if (at[k] < 0) continue;
    const com::Variant* v = cell(record, at[k]);
    out[k] = !v || com::isNull(*v) ? QVariant() : QVariant(*v);
  }
  return out;
}

std::vector<std::optional<QVariant>> RecordsetRowSource::column(const QString& key, int first, int count) const {
  const qsizetype field = fields_.indexOf(key);
  const int last = std::min(rows_, first + count);
  std::vector<std::optional<QVariant>> out;
  out.reserve(static_cast<size_t>(std::max(0, last - first)));
  for (int record = first + 1; record <= last; ++record) {
    if (field < 0) {
      out.emplace_back();
      continue;
    }
    const com::Variant* v = cell(record, field);
    out.emplace_back(!v || com::isNull(*v) ? QVariant() : QVariant(*v));
  }
  return out;
}

void RecordsetRowSource::write(int, const Changes&) {
  throw com::Error(5, QStringLiteral("The found rows are read-only"));
}

std::optional<int> RecordsetRowSource::declaredType(const QString& key) const {
  const qsizetype field = fields_.indexOf(key);
  if (field < 0) return std::nullopt;
  return types_[static_cast<size_t>(field)];
}

int ValueRowSource::append(std::vector<QVariant> row) {
  row.resize(static_cast<size_t>(keys_.size()));
  for (QVariant& v : row) cells_.push_back(std::move(v));
  return ++rows_;
}

void ValueRowSource::set(int record, const QString& key, QVariant v) {
  const qsizetype k = keys_.indexOf(key);
  if (k < 0 || record < 1 || record > rows_) return;
  cells_[static_cast<size_t>(record - 1) * static_cast<size_t>(keys_.size()) + static_cast<size_t>(k)] = std::move(v);
}

std::vector<std::optional<QVariant>> ValueRowSource::values(int record, const QStringList& keys) const {
  return cellsOf(id_, keys_, cells_, rows_, record, keys);
}

std::optional<QVariant> ValueRowSource::value(int record, const QString& key) const {
  const qsizetype k = keys_.indexOf(key);
  if (k < 0 || record < 1 || record > rows_) return std::nullopt;
  return cells_[static_cast<size_t>(record - 1) * static_cast<size_t>(keys_.size()) + static_cast<size_t>(k)];
}

void ValueRowSource::write(int, const Changes&) {
  throw com::Error(5, QStringLiteral("The listed rows are read-only"));
}

}  // namespace grid
