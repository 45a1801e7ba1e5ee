// The two proxies between the list model and the grid: the header sort (row position = proxy
// row, record index = source row) and the group-by box's grouping by one column.
#pragma once

#include <QAbstractProxyModel>
#include <QSortFilterProxyModel>
#include <QPointer>
#include <QThreadPool>
#include <vector>

namespace grid {

class ObjectListModel;

// Sorts by the stored value of each cell, compared as the column's sort type says, on the list
// model's snapshot (never by reading the objects). A long list is ranked on a worker thread and
// sorted when its ranks are there; the rows keep their order meanwhile.
class ObjectSortProxy : public QSortFilterProxyModel {
  Q_OBJECT
 public:
  explicit ObjectSortProxy(QObject* parent = nullptr);
  ~ObjectSortProxy() override;
  void setSourceModel(QAbstractItemModel* source) override;
  void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
  // Whether a sort waits for its ranks.
  bool sorting() const { return sorting_; }
  // Lists up to this many rows are ranked at once, on the UI thread.
  static constexpr int kRankInPlace = 5000;

 signals:
  void sorted();

 protected:
  bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

 private:
  QThreadPool pool_;
  QPointer<ObjectListModel> list_;  // the source when it is the list model
  int generation_ = 0;  // a sort, or new rows, makes the ranks still being worked out stale
  bool sorting_ = false;
  std::pair<int, Qt::SortOrder> pending_{-1, Qt::AscendingOrder};  // what the running ranking sorts by
};

// Without a grouping column a flat pass-through; with one, a group row per distinct value (in
// the grouping's order) holding that value's rows in the order of the model below.
class GroupingProxy : public QAbstractProxyModel {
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
  bool isGroupRow(const QModelIndex& index) const;

  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QModelIndex mapToSource(const QModelIndex& proxy) const override;
  QModelIndex mapFromSource(const QModelIndex& source) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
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

  int groupColumn_ = -1;
  bool descending_ = false;
  std::vector<Group> groups_;
  std::vector<std::pair<int, int>> place_;  // source row -> (group, position in it)
  // Across a layout change of the rows below: each persistent index here and its row below.
  std::vector<std::pair<QModelIndex, QPersistentModelIndex>> held_;
};

}  // namespace grid
