// Where the list grid's rows come from: the objects of a folder's collection, counted from 1,
// each read and written by property name through its property bag. The grid holds no data.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <optional>
#include <utility>
#include <vector>

namespace grid {

using Changes = std::vector<std::pair<QString, QVariant>>;

class RowSource {
 public:
  virtual ~RowSource() = default;
  virtual int count() const = 0;
  // The property of object `record` (from 1); nothing when the object lacks it.
  virtual std::optional<QVariant> value(int record, const QString& key) const = 0;
  // Writes the changed properties and saves the object once; failures raise com::Error.
  virtual void write(int record, const Changes& changes) = 0;
  // The business object of the record, for the commands that work on it.
  virtual QObject* object(int record) const = 0;
};

// The objects of a collection reached late-bound (Count, Item(i), TOVProperties, Save). A
// collection that has gone away lists nothing.
class CollectionRowSource : public RowSource {
 public:
  explicit CollectionRowSource(QObject* collection) : collection_(collection) {}
  int count() const override;
  std::optional<QVariant> value(int record, const QString& key) const override;
  void write(int record, const Changes& changes) override;
  QObject* object(int record) const override;

 private:
  QPointer<QObject> collection_;
};

}  // namespace grid
