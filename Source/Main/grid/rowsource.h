// Where the list grid's rows come from: the objects of a folder's collection, counted from 1,
// each read and written by property name through its property bag, and the snapshot of the
// listed columns that the grid shows and sorts (read once per load, never per painted cell).
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "Source/Main/core/obj.h"

class QThread;

#include "platform/ado/recordset.h"

namespace com {
class ListedValues;
}

namespace grid {

using Changes = std::vector<std::pair<QString, QVariant>>;

// A number for each row source made, never given twice.
std::uint64_t newSourceId();
// Where `keys` stand among the field names of source `source` (-1: not there), kept by the
// calling thread for the last source and list of keys it asked about.
const std::vector<qsizetype>& keyPlaces(std::uint64_t source, const QStringList& names, const QStringList& keys);

class RowSource {
 public:
  virtual ~RowSource() = default;
  virtual int count() const = 0;
  // The property of object `record` (from 1); nothing when the object lacks it.
  virtual std::optional<QVariant> value(int record, const QString& key) const = 0;
  // The properties `keys` of object `record`, in that order; a source that reaches its objects
  // late-bound reads them with one look-up of the object.
  virtual std::vector<std::optional<QVariant>> values(int record, const QStringList& keys) const;
  // The property `key` of records first + 1 to first + count (fewer past the last), as value() gives it.
  virtual std::vector<std::optional<QVariant>> column(const QString& key, int first, int count) const;
  // Writes the changed properties and saves the object once; failures raise com::Error.
  virtual void write(int record, const Changes& changes) = 0;
  // The business object of the record, for the commands that work on it.
  virtual QObject* object(int record) const = 0;
  // The ADO type the rows declare for property `key` (the TovType of the first object's bag
  // entry), whatever type its values arrive in; nothing when the source cannot say.
  virtual std::optional<int> declaredType(const QString& key) const;
  // The object whose destruction takes the rows away (the collection), or none.
  virtual QObject* lifetime() const { return nullptr; }
  // Whether values() reads a row where it is held, quickly enough to read rows as they are shown.
  virtual bool readsInPlace() const { return false; }
  // Moves the records' objects that live in the calling thread to `thread` (a source read on
  // the loader's worker hands its objects to the UI thread so).
  virtual void moveObjectsTo(QThread* thread) const;
};

// The listed columns of the rows, each row read once: all of them when the list loads, or, from
// a source that reads its rows in place, each row when it is first shown or compared. The grid
// shows and sorts these values and goes to the objects only for edits and commands.
struct Snapshot {
  QStringList keys;  // the properties read, in this order per row
  int rows = 0;
  std::vector<QVariant> cells;  // keys.size() per read row, in the order the rows were read
  std::vector<char> present;    // per cell: whether the object has the property
  std::vector<int> block;       // per row: its place in cells, -1 while it is not read
  // A sort order worked out with the snapshot: rank[row] is the row's place when sorted
  // ascending by column `rankColumn` of the layout (-1: none). While `rankFinal` is false only
  // the first screen of places (ascending, or descending when the list was opened so) is
  // right; the other rows stand after them in row order until the whole order comes.
  int rankColumn = -1;
  std::vector<int> rank;
  bool rankFinal = true;

  // `rows` rows of `keys`, none read yet.
  static Snapshot unread(const QStringList& keys, int rows);
  bool matches(const QStringList& wanted) const { return keys == wanted; }
  bool isRead(int row) const { return block[static_cast<size_t>(row)] >= 0; }
  // A cell of a read row; null when the object lacks the property.
  const QVariant* at(int row, int key) const {
    const size_t i = static_cast<size_t>(block[static_cast<size_t>(row)]) * static_cast<size_t>(keys.size()) +
                     static_cast<size_t>(key);
    return present[i] ? &cells[i] : nullptr;
  }
  // The values move into the snapshot.
  void setRow(int row, std::vector<std::optional<QVariant>> values);
};

// Reads the snapshot of `keys` from every record of the source. It may run on a worker thread
// while no other thread uses the source; `progress(done, total)` is called now and then and
// stops the reading by returning false (the snapshot is then incomplete: nothing is returned).
std::optional<Snapshot> readSnapshot(const RowSource& source, const QStringList& keys,
                                     const std::function<bool(int, int)>& progress = {});

// The sort ranks of one column of the snapshot (key position `key`), ascending, ties in row
// order: by the shown text without regard to case for a text sort, by the stored value else.
std::vector<int> rankRows(const Snapshot& snapshot, int key, int sortType);
// The same for values taken out of a snapshot (so that they can be ranked on another thread);
// rows not read yet are read from `source` in place, without being kept. `count` rows from row
// `first` (-1: to the last).
std::vector<QVariant> sortValues(const Snapshot& snapshot, int key, int sortType, const RowSource* source = nullptr,
                                 int first = 0, int count = -1);
std::vector<int> rankValues(const std::vector<QVariant>& values, int sortType);
// Ranks of which only the first `count` places are those of rankValues (the last `count` when
// descending), found without sorting the rest; the other rows take the places between in row
// order. A first screen of a long list is shown from them while the whole order is made.
std::vector<int> firstPlaces(const std::vector<QVariant>& values, int sortType, bool descending, int count);

// The objects of a collection reached late-bound (Count, Item(i), TOVProperties, Save).
// Ownership: the source holds a share of the collection (TOV::Obj), so that the collection,
// and the objects it holds, stay alive while the grid shows them; a collection that is gone
// all the same (its owner deleted it) lists nothing.
class CollectionRowSource : public RowSource {
 public:
  explicit CollectionRowSource(TOV::Obj collection);
  int count() const override;
  std::optional<QVariant> value(int record, const QString& key) const override;
  std::vector<std::optional<QVariant>> values(int record, const QStringList& keys) const override;
  std::vector<std::optional<QVariant>> column(const QString& key, int first, int count) const override;
  void write(int record, const Changes& changes) override;
  QObject* object(int record) const override;
  QObject* lifetime() const override { return collection_; }
  bool readsInPlace() const override;
  // A collection that lists its values moves what it holds at once; others row by row.
  void moveObjectsTo(QThread* thread) const override;
  const TOV::Obj& collection() const { return held_; }

 private:
  TOV::Obj held_;
  QPointer<QObject> collection_;
  const com::ListedValues* listed_;  // the collection's typed seam, found once (rows are read often)
};

// The rows of a record set that a search merged, read by field name where the record set holds
// them (it is not changed while it is listed): a list of values, not of objects, and so
// read-only (its commands go back to the objects by the values). The grid reads each row
// where it is held when it is first shown or compared, so no snapshot of the whole list is
// copied when the rows arrive.
class RecordsetRowSource : public RowSource {
 public:
  explicit RecordsetRowSource(ado::Recordset rows);
  int count() const override { return rows_; }
  std::optional<QVariant> value(int record, const QString& key) const override;
  // The fields of the keys are found once for a run of rows read with the same keys.
  std::vector<std::optional<QVariant>> values(int record, const QStringList& keys) const override;
  // The field of the key is found once for the whole run.
  std::vector<std::optional<QVariant>> column(const QString& key, int first, int count) const override;
  bool readsInPlace() const override { return true; }
  void write(int record, const Changes& changes) override;
  QObject* object(int) const override { return nullptr; }
  void moveObjectsTo(QThread*) const override {}  // rows of values: no objects to move
  std::optional<int> declaredType(const QString& key) const override;
  const ado::Recordset& recordset() const { return recordset_; }

 private:
  ado::Recordset recordset_;
  std::uint64_t id_ = newSourceId();  // this source among all, for a thread's last look-up of keys
  QStringList fields_;
  std::vector<int> types_;
  int rows_ = 0;
  std::vector<int> bookmarks_;  // per record, its row in the record set
  const com::Variant* cell(int record, qsizetype field) const;
};

// Rows that a window makes itself, value by value (a short list read at once): read-only to
// the grid; the window changes them and sets the source again.
class ValueRowSource : public RowSource {
 public:
  explicit ValueRowSource(QStringList keys) : keys_(std::move(keys)) {}
  // A row of values in the order of the keys; returns its record index.
  int append(std::vector<QVariant> row);
  void set(int record, const QString& key, QVariant v);
  int count() const override { return rows_; }
  std::optional<QVariant> value(int record, const QString& key) const override;
  // The keys are found once for a run of rows read with the same keys.
  std::vector<std::optional<QVariant>> values(int record, const QStringList& keys) const override;
  void write(int record, const Changes& changes) override;
  QObject* object(int) const override { return nullptr; }

 private:
  std::uint64_t id_ = newSourceId();
  QStringList keys_;
  int rows_ = 0;
  std::vector<QVariant> cells_;  // keys_.size() per row
};

}  // namespace grid
