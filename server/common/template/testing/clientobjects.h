// Small client objects for the server components' tests: a business object `o` with the
// members the servers and the operation log read (dynamic properties, so a test sets whatever a
// member needs) and its property bag, as the client components hand them over.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace servertest {

class Property : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString Name MEMBER name)
  Q_PROPERTY(QVariant Value MEMBER value)
  Q_PROPERTY(QVariant BeforeValue MEMBER beforeValue)
  Q_PROPERTY(bool ReadOnly MEMBER readOnly)
  Q_PROPERTY(bool UserDefined MEMBER userDefined)
 public:
  QString name;
  QVariant value;
  QVariant beforeValue;
  bool readOnly = false;
  bool userDefined = false;
};

class Bag : public QObject {
  Q_OBJECT
 public:
  Q_INVOKABLE int Count() const { return static_cast<int>(items_.size()); }
  // By 1-based position or by name without regard to case; nullptr when there is none.
  Q_INVOKABLE QObject* Item(const QVariant& index) const;

  // Adds an item loaded with `value` (Value and BeforeValue). The stamps and the key are
  // read-only, as the client bag makes them.
  Property& add(const QString& name, const QVariant& value = {}, bool userDefined = false);
  Property* find(const QString& name) const;
  QVariant value(const QString& name) const;
  void set(const QString& name, const QVariant& value);  // a change by the user: Value only

 private:
  std::vector<std::unique_ptr<Property>> items_;
};

// A client business object. Log-in members are set to a quiet default (logging off);
// setProperty() sets any member a test needs.
class Object : public QObject {
  Q_OBJECT
  Q_PROPERTY(QObject* TOVProperties READ bagObject)
 public:
  explicit Object(const QString& connectionString, int objectId = 1);

  Bag& bag() { return bag_; }
  QObject* bagObject() { return &bag_; }
  QVariant member(const char* name) const { return property(name); }
  Object& with(const char* name, const QVariant& value) {
    setProperty(name, value);
    return *this;
  }
  // Loads the bag (Value and BeforeValue) and the plain members SeqNumber and Modified from
  // one row of a recordset's field list: names and values in order.
  Object& load(const std::vector<std::pair<QString, QVariant>>& row);
  // Bag items for these names, empty (the items of a new object), SeqNumber and the stamps
  // read-only as the client makes them.
  Object& columns(const QStringList& names);

 private:
  Bag bag_;
};

}  // namespace servertest
