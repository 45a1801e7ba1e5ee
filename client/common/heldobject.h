// A collection's hold on one of its business objects: the object itself, or, until a caller first
// reaches it, the compact row of bag values it is made from, so that a long list makes only the
// objects that are used.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "client/common/bag.h"
#include "client/common/business.h"

namespace client {

// What the rows of one load are made into: their bags' layout, and the object of one row (its
// bag takes the row as loaded; `note` is what else the load kept of the row).
struct RowMaker {
  std::shared_ptr<const BagLayout> layout;
  std::function<std::shared_ptr<BusinessObject>(Bag::Row row, std::int32_t note)> make;
};

// Belongs to the thread of its collection: the object is made on the thread that first reaches it.
class HeldObject {
 public:
  HeldObject() = default;
  // An object made already (any class of business object).
  template <class T>
  HeldObject(std::shared_ptr<T> object) : object_(std::move(object)) {}  // NOLINT: held as it stands
  HeldObject(std::shared_ptr<const RowMaker> maker, Bag::Row row, std::int32_t note)
      : row_(std::move(row)), maker_(std::move(maker)), note_(note) {}

  // The object, made now if it was not yet.
  BusinessObject* get() const {
    if (!object_ && maker_) {
      object_ = maker_->make(row_, note_);  // a copy shares the lists: a failed make keeps the row
      row_ = {};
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
    if (slot < 0) return std::nullopt;
    return Bag::valueIn(*maker_->layout, row_, slot);
  }
  // The same for an entry already found in the row's layout (see layout()).
  QVariant valueAt(int slot) const { return Bag::valueIn(*maker_->layout, row_, slot); }
  // The layout of the row while the object is not made, else null.
  const BagLayout* layout() const { return object_ || !maker_ ? nullptr : maker_->layout.get(); }

 private:
  mutable std::shared_ptr<BusinessObject> object_;
  mutable Bag::Row row_;
  mutable std::shared_ptr<const RowMaker> maker_;
  std::int32_t note_ = 0;
};

}  // namespace client
