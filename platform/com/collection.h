// The keyed collection that every collection class of the components shares, with VB's
// Collection semantics: Add with an optional key, Item by 1-based position or by key
// (keys match without regard to case), Count, Remove, enumeration in order of adding. Keys are
// found through a hash of their case-folded form (the same rule as QString's case-insensitive
// comparison), so that filling a collection of n keyed items costs n, not n squared. The hash
// takes in the items added since its last use when it is next needed, so that a long list filled
// by addUnique (and never looked up by key) pays for no folded copies; a key given as a prefix and
// a number is made into text only then too. Not for concurrent use, look-ups included.
#pragma once

#include <QHash>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/com/error.h"
#include "platform/com/variant.h"

namespace com {

template <typename T>
class Collection {
  struct Entry {
    QString key;  // the key, or its prefix when numbered
    std::int32_t number;
    bool numbered;
    T item;
    QString text() const { return numbered ? key + QString::number(number) : key; }
  };

 public:
  using value_type = T;

  // Raises 457 when the key is already in use; an empty key means no key.
  void Add(T item, const QString& key = {}) {
    index();
    if (!key.isEmpty()) {
      // One look-up: a key that was there leaves the count as it was.
      const qsizetype before = index_.size();
      size_t& at = index_[key.toCaseFolded()];
      if (index_.size() == before) throw Error::runtime(vb::DuplicateKey);
      at = items_.size();
    }
    items_.push_back(Entry{key, 0, false, std::move(item)});
    indexed_ = items_.size();
  }
  // Add for a caller that knows its key is not held yet, ignoring case (it checks that itself):
  // the key goes into the hash only when a look-up by key needs it.
  void addUnique(T item, QString key) { items_.push_back(Entry{std::move(key), 0, false, std::move(item)}); }
  // The same with the key `prefix` followed by the decimal digits of `number`.
  void addUnique(T item, QString prefix, std::int32_t number) {
    items_.push_back(Entry{std::move(prefix), number, true, std::move(item)});
  }

  // By position (a number, 1-based; 9 when out of range) or by key (text; 5 when missing).
  T& Item(const Variant& index) { return items_[resolve(index)].item; }
  const T& Item(const Variant& index) const { return items_[resolve(index)].item; }
  // By place from 0, unchecked: for a caller that walks the items in order.
  const T& at(int place) const { return items_[static_cast<size_t>(place)].item; }

  int Count() const { return static_cast<int>(items_.size()); }
  // Room for n items in all, for a caller that knows how many it adds (the hash makes its room
  // when it takes them in).
  void reserve(int n) { items_.reserve(static_cast<size_t>(n)); }
  void Remove(const Variant& index) {
    this->index();
    const size_t at = resolve(index);
    if (const QString key = items_[at].text(); !key.isEmpty()) index_.remove(key.toCaseFolded());
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(at));
    // The items behind the removed one moved up a place.
    for (size_t i = at; i < items_.size(); ++i)
      if (const QString key = items_[i].text(); !key.isEmpty()) index_[key.toCaseFolded()] = i;
    indexed_ = items_.size();
  }
  void Clear() {
    items_.clear();
    index_.clear();
    indexed_ = 0;
  }
  // Keeps the first `count` items and removes the rest (none when count is not below Count).
  void truncate(int count) {
    if (count < 0 || count >= Count()) return;
    items_.erase(items_.begin() + count, items_.end());
    index_.clear();  // made again from the items kept when next needed
    indexed_ = 0;
  }
  bool Exists(const QString& key) const { return indexOfKey(key) >= 0; }
  QString keyAt(int position) const { return items_.at(position - 1).text(); }

  class iterator {
   public:
    using Inner = typename std::vector<Entry>::iterator;
    explicit iterator(Inner it) : it_(it) {}
    T& operator*() const { return it_->item; }
    T* operator->() const { return &it_->item; }
    iterator& operator++() { ++it_; return *this; }
    bool operator==(const iterator& o) const { return it_ == o.it_; }
   private:
    Inner it_;
  };
  class const_iterator {
   public:
    using Inner = typename std::vector<Entry>::const_iterator;
    explicit const_iterator(Inner it) : it_(it) {}
    const T& operator*() const { return it_->item; }
    const T* operator->() const { return &it_->item; }
    const_iterator& operator++() { ++it_; return *this; }
    bool operator==(const const_iterator& o) const { return it_ == o.it_; }
   private:
    Inner it_;
  };
  iterator begin() { return iterator(items_.begin()); }
  iterator end() { return iterator(items_.end()); }
  const_iterator begin() const { return const_iterator(items_.begin()); }
  const_iterator end() const { return const_iterator(items_.end()); }

 private:
  // The hash brought up to the items added since it was last brought up.
  void index() const {
    if (indexed_ == items_.size()) return;
    index_.reserve(static_cast<qsizetype>(items_.size()));
    for (; indexed_ < items_.size(); ++indexed_)
      if (const QString key = items_[indexed_].text(); !key.isEmpty()) index_.insert(key.toCaseFolded(), indexed_);
  }

  int indexOfKey(const QString& key) const {
    if (key.isEmpty()) return -1;
    index();
    const auto it = index_.constFind(key.toCaseFolded());
    return it == index_.constEnd() ? -1 : static_cast<int>(*it);
  }

  size_t resolve(const Variant& index) const {
    if (isNumericType(index)) {
      const auto pos = toLong(index);
      if (pos < 1 || pos > Count()) throw Error::runtime(vb::SubscriptOutOfRange);
      return static_cast<size_t>(pos - 1);
    }
    if (isNull(index) || isEmpty(index)) throw Error::runtime(vb::TypeMismatch);
    const int i = indexOfKey(toText(index));
    if (i < 0) throw Error::runtime(vb::InvalidProcedureCall);
    return static_cast<size_t>(i);
  }

  std::vector<Entry> items_;
  mutable QHash<QString, size_t> index_;  // case-folded key -> position in items_ (from 0)
  mutable size_t indexed_ = 0;             // the items, from the first, that index_ has taken in
};

}  // namespace com
