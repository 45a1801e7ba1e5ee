// A collection's hold on one of its business objects: the object itself, or, until a caller first
// reaches it, the row it is made from, kept where the load read it, so that a long list makes
// only the objects that are used and copies no row it does not make.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "client/common/bag.h"
#include "client/common/business.h"

namespace client {

// The rows of one load, kept where they were read (a recordset's rows, not a copy per row):
// their bags' layout, the stored value of an entry of one row (as a bag would hold it before
// its conversions on reading), and the object of one row. `note` is what else the load kept of
// the row. Belongs to the thread of its collection, as the held objects do.
class RowMaker {
 public:
  virtual ~RowMaker() = default;
  std::shared_ptr<const BagLayout> layout;
  virtual QVariant stored(int row, int slot, std::int32_t note) const = 0;
  virtual std::shared_ptr<BusinessObject> make(int row, std::int32_t note) const = 0;
  // The value of a property of a row's object that no entry holds but that the maker works out
  // from the row as the object would; nothing for any other key.
  virtual std::optional<QVariant> listedProperty(int /*row*/, const QString& /*key*/, std::int32_t /*note*/) const {
    return std::nullopt;
  }
  // A hint that stored(row, slot, ...) is asked for soon, with `deep` for a text's characters
  // too: a maker whose rows lie far apart in memory fetches them ahead.
  virtual void prefetch(int /*row*/, int /*slot*/, bool /*deep*/) const {}
};

// Belongs to the thread of its collection: the object is made on the thread that first reaches it.
class HeldObject {
 public:
  HeldObject() = default;
  // An object made already (any class of business object).
  template <class T>
  HeldObject(std::shared_ptr<T> object) : object_(std::move(object)) {}  // NOLINT: held as it stands
  HeldObject(std::shared_ptr<const RowMaker> maker, int row, std::int32_t note)
      : maker_(std::move(maker)), row_(row), note_(note) {}

  // The object, made now if it was not yet.
  BusinessObject* get() const {
    if (!object_ && maker_) {
      object_ = maker_->make(row_, note_);  // a failed make keeps the row
      maker_.reset();
    }
    return object_.get();
  }
  BusinessObject* operator->() const { return get(); }
  operator std::shared_ptr<BusinessObject>() const {  // NOLINT: the object, made if need be
    get();
    return object_;
  }
  explicit operator bool() const { return object_ || maker_; }
  // The object if it was made, else null.
  BusinessObject* made() const { return object_.get(); }

  // The Value of the property whose Key is exactly `key`, as Bag::listedValue gives it, without
  // making the object.
  std::optional<QVariant> listedValue(const QString& key) const {
    if (object_ || !maker_) return object_ ? object_->bag().listedValue(key) : std::nullopt;
    const int slot = maker_->layout->findExact(key);
    if (slot < 0) return maker_->listedProperty(row_, key, note_);
    return valueAt(slot);
  }
  // A property that the row's maker works out while the object is not made (see
  // RowMaker::listedProperty); nothing once it is made.
  std::optional<QVariant> listedProperty(const QString& key) const {
    return object_ || !maker_ ? std::nullopt : maker_->listedProperty(row_, key, note_);
  }
  // The same for an entry already found in the row's layout (see layout()).
  QVariant valueAt(int slot) const {
    return TOVCProperty::TOVProperty::read(maker_->stored(row_, slot, note_),
                                           maker_->layout->entries[static_cast<size_t>(slot)].type);
  }
  // A hint that valueAt(slot) is asked for soon (see RowMaker::prefetch).
  void prefetch(int slot, bool deep) const {
    if (!object_ && maker_) maker_->prefetch(row_, slot, deep);
  }
  // The layout of the row while the object is not made, else null.
  const BagLayout* layout() const { return object_ || !maker_ ? nullptr : maker_->layout.get(); }

 private:
  mutable std::shared_ptr<BusinessObject> object_;
  mutable std::shared_ptr<const RowMaker> maker_;
  int row_ = 0;
  std::int32_t note_ = 0;
};

}  // namespace client
