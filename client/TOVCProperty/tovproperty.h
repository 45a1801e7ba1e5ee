// One value of a business object: its column (or display) name, the ADO type code of the
// value, the read-only and user-defined flags, the value as loaded and the current value.
// Values are stored as given and converted only when read (GetValue).
#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <memory>

namespace TOVCProperty {

class TOVProperties;

class TOVProperty : public QObject, public std::enable_shared_from_this<TOVProperty> {
  Q_OBJECT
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
  Q_PROPERTY(QVariant Value READ Value WRITE setValue)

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
  std::int32_t definedSize_ = 0;
  QVariant beforeValue_;
  QVariant value_;
};

}  // namespace TOVCProperty
