// One value of a business object: its column (or display) name, the ADO type code of the
// value, the read-only and user-defined flags, the value as loaded and the current value.
// Values are stored as given and converted only when read (GetValue).
#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <memory>

#include "platform/com/storedvalue.h"

namespace TOVCProperty {

class TOVProperties;

class TOVProperty : public QObject, public com::StoredValue, public std::enable_shared_from_this<TOVProperty> {
  Q_OBJECT
  Q_INTERFACES(com::StoredValue)
  // Key is a plain field here; the bag keeps the key it was added under (see TOVProperties).
  Q_PROPERTY(QString Key READ Key WRITE setKey)
  Q_PROPERTY(QString name READ name WRITE setName)
  Q_PROPERTY(int TovType READ TovType WRITE setTovType)
  // A server save never writes a read-only or user-defined property to the database.
  Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE setReadOnly)
  Q_PROPERTY(bool UserDefined READ UserDefined WRITE setUserDefined)
  // The column's defined size as the schema gives it (characters of a text column; 2147483647
  // for the long types; 0 when not known), so that an editor can refuse what would not fit.
  Q_PROPERTY(std::int32_t DefinedSize READ DefinedSize WRITE setDefinedSize)
  Q_PROPERTY(QVariant BeforeValue READ BeforeValue WRITE setBeforeValue)
  // A late-bound let of Value goes through letValue: refused for a property that its object
  // offers to read only (see setGetOnly).
  Q_PROPERTY(QVariant Value READ Value WRITE letValue)

 public:
  const QString& Key() const { return key_; }
  void setKey(const QString& v) { key_ = v; }
  const QString& name() const { return name_; }
  void setName(const QString& v) { name_ = v; }
  std::int32_t TovType() const { return tovType_; }
  void setTovType(std::int32_t v) { tovType_ = v; }
  bool ReadOnly() const { return readOnly_; }
  void setReadOnly(bool v) { readOnly_ = v; }
  bool UserDefined() const { return userDefined_; }
  void setUserDefined(bool v) { userDefined_ = v; }
  std::int32_t DefinedSize() const { return definedSize_; }
  void setDefinedSize(std::int32_t v) { definedSize_ = v; }

  // Both reads pass the stored value through GetValue. The loaders set both values; edits set
  // Value only. Nothing here compares or resets them: a property has changed when its Value
  // differs from its BeforeValue.
  QVariant BeforeValue() const { return GetValue(beforeValue_); }
  void setBeforeValue(const QVariant& v) { beforeValue_ = v; }
  QVariant Value() const { return GetValue(value_); }
  void setValue(const QVariant& v) { value_ = v; }
  // The let of a late-bound caller: raises 438 naming the property when it is get-only, and
  // changes nothing then.
  void letValue(const QVariant& v);
  void storeValue(const QVariant& v) override { setValue(v); }
  // Get-only: the property's object has a member of the same name that it offers to read only
  // (RegistrationTable of a document, Image of every object). Its own components still write
  // it, in C++ or through com::StoredValue; the flag is set by the object that owns the bag.
  bool getOnly() const { return getOnly_; }
  void setGetOnly(bool b) { getOnly_ = b; }

  // A stored value as readers get it, by its kind and TovType: a Boolean (11) never reads as
  // Empty or Null but as False; a Null of a text type (129, 130, 200, 202, 203) reads as "";
  // an invalid date as Empty; a long-binary value (205) that is not a plain value as Null.
  // Numbers, Booleans, valid dates, text and objects read as stored. Any other kind
  // (currency, arrays, byte strings) is logged as "Unsupported type: <TovType>" in the
  // category "sorvani.TOVCProperty" and read as stored; it never raises.
  Q_INVOKABLE QVariant GetValue(const QVariant& vMyValue) const { return read(vMyValue, tovType_); }
  // The same conversion for a value kept outside a property (a bag that has not made its
  // property objects yet).
  static QVariant read(const QVariant& vMyValue, std::int32_t tovType);

 private:
  friend class TOVProperties;
  TOVProperty() = default;  // made only by TOVProperties::Add

  QString key_;
  QString name_;
  std::int32_t tovType_ = 0;
  bool readOnly_ = false;
  bool userDefined_ = false;
  bool getOnly_ = false;
  std::int32_t definedSize_ = 0;
  QVariant beforeValue_;
  QVariant value_;
};

}  // namespace TOVCProperty
