// The two proxies between the list model and the grid: the header sort (row position = proxy
// row, record index = source row) and the group-by box's grouping by one column.
#pragma once

#include <QAbstractProxyModel>
#include <QPointer>
#include <QThreadPool>
#include <memory>
#include <vector>

#include "Source/Main/grid/objectlistmodel.h"

namespace grid {

// A proxy that holds its source model in a plain pointer as well: Qt's sourceModel() is a
// bindable property, and reading it for every index, count and flag of a long list costs more
// than the rest of a layout of its rows.
class FastProxy : public QAbstractProxyModel {
 public:
  using QAbstractProxyModel::QAbstractProxyModel;
  void setSourceModel(QAbstractItemModel* source) override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  // The roles of a cell asked for at once are asked of the model below at once, mapped once.
  void multiData(const QModelIndex& index, QModelRoleDataSpan roleDataSpan) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool hasChildren(const QModelIndex& parent = {}) const override;

 protected:
  QAbstractItemModel* below() const { return below_; }

 private:
  QAbstractItemModel* below_ = nullptr;
  QMetaObject::Connection gone_;
};

// Sorts by the stored value of each cell, compared as the column's sort type says, on the list
// model's snapshot (never by reading the objects). The order is taken straight from the column's
// ranks (a permutation, no comparison on the UI thread); a long list is ranked on a worker
// thread and sorted when its ranks are there, the rows keeping their order meanwhile. Another
// model is ranked by its cells' SortValueRole.
class ObjectSortProxy : public FastProxy {
  Q_OBJECT
 public:
  explicit ObjectSortProxy(QObject* parent = nullptr);
  ~ObjectSortProxy() override;
  void setSourceModel(QAbstractItemModel* source) override;
  // -1 gives the rows in the order of the model below.
  void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
  int sortColumn() const { return column_; }
  Qt::SortOrder sortOrder() const { return order_; }
  // Whether a sort waits for its ranks.
  bool sorting() const { return sorting_; }
  // Lists up to this many rows are ranked at once, on the UI thread.
  static constexpr int kRankInPlace = 5000;

  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QModelIndex mapToSource(const QModelIndex& proxy) const override;
  QModelIndex mapFromSource(const QModelIndex& source) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  // The list model's flags are its column's: a layout of a long list asks them of every row
  // without mapping each row.
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  // The source when it is the list model, whose cells' flags are their column's.
  const ObjectListModel* list() const { return list_.data(); }

 signals:
  void sorted();

 private:
  // Rows whose values a long list's sort reads in one turn of the event loop.
  static constexpr int kValuesPerTurn = 20000;
  void collect(int generation, int column, Qt::SortOrder order, const std::shared_ptr<std::vector<QVariant>>& values);
  // The ascending ranks of a column of the rows below, worked out now when none are at hand.
  std::vector<int> ranksNow(int column) const;
  // The order of the ranks (reversed when descending); no ranks: the rows as below.
  void setOrder(const std::vector<int>* rank, Qt::SortOrder order);
  // The same as a new order of the rows shown: persistent indexes (selection, current row) follow their rows.
  void reorder(const std::vector<int>* rank, Qt::SortOrder order);

  QThreadPool pool_;
  QPointer<ObjectListModel> list_;  // the source when it is the list model
  int generation_ = 0;  // a sort, or new rows, makes the ranks still being worked out stale
  bool sorting_ = false;
  int column_ = -1;
  Qt::SortOrder order_ = Qt::AscendingOrder;
  std::pair<int, Qt::SortOrder> pending_{-1, Qt::AscendingOrder};  // what the running ranking sorts by
  std::vector<int> toSource_, fromSource_;  // row here -> row below and back; empty: row for row
};

// Without a grouping column a flat pass-through; with one, a group row per distinct value (in
// the grouping's order) holding that value's rows in the order of the model below.
class GroupingProxy : public FastProxy {
  Q_OBJECT
 public:
  explicit GroupingProxy(QObject* parent = nullptr);
  void setSourceModel(QAbstractItemModel* source) override;
  // -1 ends the grouping.
  void setGroupColumn(int column);
  int groupColumn() const { return groupColumn_; }
  // The group header click: the groups' order is reversed.
  void reverseGroupOrder();
  bool descending() const { return descending_; }
  // Group rows carry internal id 0; a member row carries its group's number plus 1.
  bool isGroupRow(const QModelIndex& index) const { return grouped() && index.isValid() && index.internalId() == 0; }

  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QModelIndex mapToSource(const QModelIndex& proxy) const override;
  QModelIndex mapFromSource(const QModelIndex& source) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  void multiData(const QModelIndex& index, QModelRoleDataSpan roleDataSpan) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

 private:
  struct Group {
    QVariant value;
    QString text;
    std::vector<int> rows;  // source rows
  };
  void rebuild();
  bool grouped() const { return groupColumn_ >= 0; }
  // Ungrouped over the list's sort proxy: the list model, whose rows and columns are this
  // proxy's; null otherwise.
  const ObjectListModel* flatList() const { return !grouped() && sorted_ && below() ? sorted_->list() : nullptr; }

  ObjectSortProxy* sorted_ = nullptr;  // the source when it is the sort proxy (valid while below() is set)
  int groupColumn_ = -1;
  bool descending_ = false;
  std::vector<Group> groups_;
  std::vector<std::pair<int, int>> place_;  // source row -> (group, position in it)
  // Across a layout change of the rows below: each persistent index here and its row below.
  std::vector<std::pair<QModelIndex, QPersistentModelIndex>> held_;
};

}  // namespace grid
