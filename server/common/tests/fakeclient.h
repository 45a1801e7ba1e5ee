// Small client business objects for the server tests: a property bag whose items convert their
// values as the client bag does, and an object carrying the bag and whatever log-in values and
// members a test gives it as dynamic properties (read late-bound by name, as the servers do).
#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

namespace ado {
class Recordset;
}

namespace fake {

class Item : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString Name READ name CONSTANT)
  Q_PROPERTY(int TovType READ tovType CONSTANT)
  Q_PROPERTY(bool ReadOnly READ readOnly CONSTANT)
  Q_PROPERTY(bool UserDefined READ userDefined CONSTANT)
  Q_PROPERTY(QVariant Value READ value WRITE setValue)
  Q_PROPERTY(QVariant BeforeValue READ beforeValue WRITE setBeforeValue)
 public:
  Item(QString name, int tovType, bool userDefined);
  QString name() const { return name_; }
  int tovType() const { return tovType_; }
  bool readOnly() const { return readOnly_; }
  bool userDefined() const { return userDefined_; }
  // Both getters give the stored value through the bag's conversion: a Null text reads as the
  // empty text, a Null or empty Boolean as False.
  QVariant value() const { return converted(value_); }
  QVariant beforeValue() const { return converted(before_); }
  void setValue(const QVariant& v) { value_ = v; }
  void setBeforeValue(const QVariant& v) { before_ = v; }
  QVariant stored() const { return value_; }

 private:
  QVariant converted(const QVariant& v) const;
  QString name_;
  int tovType_;
  bool readOnly_;
  bool userDefined_;
  QVariant value_;
  QVariant before_;
};

class Bag : public QObject {
  Q_OBJECT
  Q_PROPERTY(int Count READ count)
 public:
  int count() const { return static_cast<int>(items_.size()); }
  // By 1-based position or by name without regard to case; no object when there is none.
  Q_INVOKABLE QObject* Item(const QVariant& index) const;
  // Adds an item; the key and the stamps are read-only, as the client bag makes them.
  fake::Item& add(const QString& name, int tovType = 202, const QVariant& loaded = {}, bool userDefined = false);
  fake::Item* find(const QString& name) const;

 private:
  std::vector<std::unique_ptr<fake::Item>> items_;
};

// A client object: its bag, and dynamic properties for every other member a test gives it.
class Object : public QObject {
  Q_OBJECT
  Q_PROPERTY(QObject* TOVProperties READ bagObject)
 public:
  Object() = default;
  Bag& bag() { return bag_; }
  QObject* bagObject() { return &bag_; }
  QVariant bagValue(const QString& name) const;
  void setBagValue(const QString& name, const QVariant& v);
  Object& with(const char* name, const QVariant& v) {
    setProperty(name, v);
    return *this;
  }
  // Fills the bag with one item per field of the current row (Value and BeforeValue), in the
  // recordset's order, or with empty items for a new object when the recordset is at its end.
  void loadRow(const ado::Recordset& rs);
  // The log-in values every client object offers.
  Object& logIn(const QString& connectionString, int languageId = 5000, bool logOperations = true);

 private:
  Bag bag_;
};

}  // namespace fake
