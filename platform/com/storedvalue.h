// The typed seam of a value holder whose late-bound let may be refused (a property that its
// object offers to read only): the code of the object's own components writes it through this
// seam, found with qobject_cast, where a late-bound caller's let is refused with 438.
#pragma once

#include <QObject>
#include <QVariant>

namespace com {

class StoredValue {
 public:
  virtual ~StoredValue() = default;
  // Stores v as the holder's value, as a late-bound let would where it is allowed.
  virtual void storeValue(const QVariant& v) = 0;
};

}  // namespace com

#define COM_STORED_VALUE_IID "sorvani.com.StoredValue"
Q_DECLARE_INTERFACE(com::StoredValue, COM_STORED_VALUE_IID)
