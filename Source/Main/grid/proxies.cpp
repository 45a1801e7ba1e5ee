// Header sort and group-by proxies of the list grid.
#include "Source/Main/grid/proxies.h"

#include <QTimer>
#include <algorithm>
#include <memory>

#include "Source/Main/grid/gridcodes.h"
#include "Source/Main/grid/objectlistmodel.h"

namespace grid {

void FastProxy::setSourceModel(QAbstractItemModel* source) {
  disconnect(gone_);
  QAbstractProxyModel::setSourceModel(source);
  below_ = source;
  if (source) gone_ = connect(source, &QObject::destroyed, this, [this] { below_ = nullptr; });
}

QVariant FastProxy::data(const QModelIndex& index, int role) const {
  return below_ ? below_->data(mapToSource(index), role) : QVariant();
}

void FastProxy::multiData(const QModelIndex& index, QModelRoleDataSpan roleDataSpan) const {
  if (below_) {
    below_->multiData(mapToSource(index), roleDataSpan);
    return;
  }
  for (QModelRoleData& d : roleDataSpan) d.clearData();
}

Qt::ItemFlags FastProxy::flags(const QModelIndex& index) const {
  return below_ ? below_->flags(mapToSource(index)) : Qt::NoItemFlags;
}

bool FastProxy::hasChildren(const QModelIndex& parent) const {
  return below_ && below_->hasChildren(mapToSource(parent));
}

ObjectSortProxy::ObjectSortProxy(QObject* parent) : FastProxy(parent) { pool_.setMaxThreadCount(1); }

// A ranking still running must not call back into a proxy that is gone.
ObjectSortProxy::~ObjectSortProxy() {
  ++generation_;
  pool_.waitForDone();
}

// New rows are shown in the order of the column sorted before: the list model's ranks for it
// (worked out with the rows when they were loaded on a worker thread).
void ObjectSortProxy::setSourceModel(QAbstractItemModel* source) {
  beginResetModel();
  ++generation_;
  sorting_ = false;
  if (below()) disconnect(below(), nullptr, this, nullptr);
  FastProxy::setSourceModel(source);
  list_ = qobject_cast<ObjectListModel*>(source);
  setOrder(nullptr, order_);
  // Rows shown from their first screen of ranks take the whole order when it comes.
  if (list_)
    connect(list_, &ObjectListModel::ranksCompleted, this, [this](int column) {
      if (column != column_ || sorting_ || !list_) return;
      if (const std::vector<int>* rank = list_->readyRanks(column)) reorder(rank, order_);
    });
  if (source) {
    connect(source, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
      ++generation_;
      sorting_ = false;
      beginResetModel();
    });
    connect(source, &QAbstractItemModel::modelReset, this, [this] {
      const std::vector<int> rank = column_ >= 0 ? ranksNow(column_) : std::vector<int>();
      setOrder(column_ >= 0 ? &rank : nullptr, order_);
      endResetModel();
    });
    // An edit may move its row: the column is sorted again (its ranks went with the edit).
    connect(source, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& tl, const QModelIndex& br, const QList<int>& roles) {
              for (int row = tl.row(); row <= br.row(); ++row)
                emit dataChanged(index(mapFromSource(below()->index(row, 0)).row(), tl.column()),
                                 index(mapFromSource(below()->index(row, 0)).row(), br.column()), roles);
              if (column_ >= tl.column() && column_ <= br.column()) {
                pending_ = {-1, order_};
                sort(column_, order_);
              }
            });
    connect(source, &QAbstractItemModel::headerDataChanged, this, &QAbstractItemModel::headerDataChanged);
    // The list model changes its rows only by a reset; any other model is followed by one.
    for (const auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved,
                              &QAbstractItemModel::columnsInserted, &QAbstractItemModel::columnsRemoved})
      connect(source, signal, this, [this] {
        beginResetModel();
        const std::vector<int> rank = column_ >= 0 ? ranksNow(column_) : std::vector<int>();
        setOrder(column_ >= 0 ? &rank : nullptr, order_);
        endResetModel();
      });
    connect(source, &QAbstractItemModel::layoutChanged, this, [this] {
      const std::vector<int> rank = column_ >= 0 ? ranksNow(column_) : std::vector<int>();
      reorder(column_ >= 0 ? &rank : nullptr, order_);
    });
  }
  endResetModel();
}

std::vector<int> ObjectSortProxy::ranksNow(int column) const {
  QAbstractItemModel* m = below();
  if (!m || column < 0 || column >= m->columnCount()) return {};
  if (list_ && m == list_) return list_->sortRanks(column);
  std::vector<QVariant> values(static_cast<size_t>(m->rowCount()));
  for (int row = 0; row < m->rowCount(); ++row) values[static_cast<size_t>(row)] = m->index(row, column).data(SortValueRole);
  return rankValues(values, SortAuto);
}

void ObjectSortProxy::setOrder(const std::vector<int>* rank, Qt::SortOrder order) {
  const int rows = below() ? below()->rowCount() : 0;
  if (!rank || static_cast<int>(rank->size()) != rows) {
    toSource_.clear();
    fromSource_.clear();
    return;
  }
  fromSource_ = *rank;
  toSource_.assign(static_cast<size_t>(rows), 0);
  // Descending is the ascending order backwards (ranks are distinct: ties stand in row order).
  if (order == Qt::DescendingOrder)
    for (int& place : fromSource_) place = rows - 1 - place;
  for (int row = 0; row < rows; ++row) toSource_[static_cast<size_t>(fromSource_[static_cast<size_t>(row)])] = row;
}

void ObjectSortProxy::reorder(const std::vector<int>* rank, Qt::SortOrder order) {
  emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
  const QModelIndexList held = persistentIndexList();
  QModelIndexList below;
  below.reserve(held.size());
  for (const QModelIndex& p : held) below << mapToSource(p);
  setOrder(rank, order);
  QModelIndexList now;
  now.reserve(held.size());
  for (const QModelIndex& b : below) now << mapFromSource(b);
  changePersistentIndexList(held, now);
  emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void ObjectSortProxy::sort(int column, Qt::SortOrder order) {
  // The view asks twice for one header click (the sort and the indicator): one ranking will do.
  if (sorting_ && pending_ == std::pair<int, Qt::SortOrder>(column, order)) return;
  pending_ = {column, order};
  const int generation = ++generation_;
  sorting_ = false;
  ObjectListModel* m = list_ && below() == list_ ? list_.data() : nullptr;
  if (!m || column < 0 || m->readyRanks(column) || m->rowCount() <= kRankInPlace) {
    // A short list's first screen of ranks is not waited on: its whole order is made now.
    if (m && column >= 0 && !m->readyRanks(column)) m->setRanks(column, rankValues(m->sortValuesOf(column), m->sortTypeOf(column)));
    column_ = column;
    order_ = order;
    const std::vector<int> rank = column >= 0 ? ranksNow(column) : std::vector<int>();
    reorder(column >= 0 ? &rank : nullptr, order);
    emit sorted();
    return;
  }
  sorting_ = true;
  collect(generation, column, order, std::make_shared<std::vector<QVariant>>());
}

// The values are read a part per turn of the event loop (rows not read yet are read in place,
// which for a long list takes longer than the UI thread may be held), then ranked on the worker.
void ObjectSortProxy::collect(int generation, int column, Qt::SortOrder order,
                              const std::shared_ptr<std::vector<QVariant>>& values) {
  ObjectListModel* m = list_ && below() == list_ ? list_.data() : nullptr;
  if (generation != generation_ || !m) return;
  const int rows = m->rowCount();
  const int from = static_cast<int>(values->size());
  std::vector<QVariant> part = m->sortValuesOf(column, from, std::min(rows - from, kValuesPerTurn));
  values->insert(values->end(), std::make_move_iterator(part.begin()), std::make_move_iterator(part.end()));
  if (static_cast<int>(values->size()) < rows) {
    QTimer::singleShot(0, this, [this, generation, column, order, values] { collect(generation, column, order, values); });
    return;
  }
  pool_.start([this, m, generation, column, order, values, type = m->sortTypeOf(column)] {
    std::vector<int> rank = rankValues(*values, type);
    QMetaObject::invokeMethod(
        this,
        [this, m, generation, column, order, rank = std::move(rank)]() mutable {
          if (generation != generation_ || below() != m) return;
          sorting_ = false;
          m->setRanks(column, rank);
          column_ = column;
          order_ = order;
          reorder(&rank, order);
          emit sorted();
        },
        Qt::QueuedConnection);
  });
}

QModelIndex ObjectSortProxy::index(int row, int column, const QModelIndex& parent) const {
  if (parent.isValid() || row < 0 || column < 0 || row >= rowCount() || column >= columnCount()) return {};
  return createIndex(row, column);
}

QModelIndex ObjectSortProxy::parent(const QModelIndex&) const { return {}; }

Qt::ItemFlags ObjectSortProxy::flags(const QModelIndex& index) const {
  if (list_ && index.isValid()) return list_->columnFlags(index.column());
  return FastProxy::flags(index);
}

int ObjectSortProxy::rowCount(const QModelIndex& parent) const {
  return parent.isValid() || !below() ? 0 : below()->rowCount();
}

int ObjectSortProxy::columnCount(const QModelIndex& parent) const {
  return parent.isValid() || !below() ? 0 : below()->columnCount();
}

QModelIndex ObjectSortProxy::mapToSource(const QModelIndex& proxy) const {
  if (!proxy.isValid() || !below()) return {};
  const int row = toSource_.empty() ? proxy.row() : toSource_[static_cast<size_t>(proxy.row())];
  return below()->index(row, proxy.column());
}

QModelIndex ObjectSortProxy::mapFromSource(const QModelIndex& source) const {
  if (!source.isValid() || source.model() != below()) return {};
  const size_t row = static_cast<size_t>(source.row());
  if (!fromSource_.empty() && row >= fromSource_.size()) return {};
  return createIndex(fromSource_.empty() ? source.row() : fromSource_[row], source.column());
}

// Columns are never moved by the sort: headers pass straight through (also with no rows).
QVariant ObjectSortProxy::headerData(int section, Qt::Orientation orientation, int role) const {
  return below() ? below()->headerData(section, orientation, role) : QVariant();
}

GroupingProxy::GroupingProxy(QObject* parent) : FastProxy(parent) {}

void GroupingProxy::setSourceModel(QAbstractItemModel* source) {
  if (below()) disconnect(below(), nullptr, this, nullptr);
  beginResetModel();
  FastProxy::setSourceModel(source);
  sorted_ = qobject_cast<ObjectSortProxy*>(source);
  if (source) {
    const auto reset = [this] {
      beginResetModel();
      rebuild();
      endResetModel();
    };
    connect(source, &QAbstractItemModel::modelReset, this, reset);
    // Ungrouped, a new order below is a new order here, row for row: the rows shown keep their
    // selection and the view is not rebuilt (a sort of a long list stays quick).
    connect(source, &QAbstractItemModel::layoutAboutToBeChanged, this, [this] {
      if (grouped()) return;
      emit layoutAboutToBeChanged();
      held_.clear();
      for (const QModelIndex& p : persistentIndexList()) held_.emplace_back(p, QPersistentModelIndex(mapToSource(p)));
    });
    connect(source, &QAbstractItemModel::layoutChanged, this, [this, reset] {
      if (grouped()) return reset();
      for (const auto& [proxy, below] : held_) changePersistentIndex(proxy, mapFromSource(below));
      held_.clear();
      emit layoutChanged();
    });
    connect(source, &QAbstractItemModel::rowsInserted, this, reset);
    connect(source, &QAbstractItemModel::rowsRemoved, this, reset);
    connect(source, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& tl, const QModelIndex& br, const QList<int>& roles) {
              if (grouped()) {
                beginResetModel();
                rebuild();
                endResetModel();
              } else {
                emit dataChanged(mapFromSource(tl), mapFromSource(br), roles);
              }
            });
    connect(source, &QAbstractItemModel::headerDataChanged, this, &QAbstractItemModel::headerDataChanged);
  }
  rebuild();
  endResetModel();
}

void GroupingProxy::setGroupColumn(int column) {
  beginResetModel();
  groupColumn_ = column;
  descending_ = false;
  rebuild();
  endResetModel();
}

void GroupingProxy::reverseGroupOrder() {
  beginResetModel();
  descending_ = !descending_;
  rebuild();
  endResetModel();
}

void GroupingProxy::rebuild() {
  groups_.clear();
  place_.clear();
  QAbstractItemModel* m = below();
  if (!m || !grouped()) return;
  const int rows = m->rowCount();
  for (int r = 0; r < rows; ++r) {
    const QModelIndex cell = m->index(r, groupColumn_);
    const QString text = cell.data(Qt::DisplayRole).toString();
    auto it = std::find_if(groups_.begin(), groups_.end(), [&](const Group& g) { return g.text == text; });
    if (it == groups_.end()) it = groups_.insert(groups_.end(), Group{cell.data(SortValueRole), text, {}});
    it->rows.push_back(r);
  }
  std::stable_sort(groups_.begin(), groups_.end(), [this](const Group& a, const Group& b) {
    return descending_ ? sortLess(b.value, a.value, SortAuto) : sortLess(a.value, b.value, SortAuto);
  });
  place_.assign(static_cast<size_t>(rows), {-1, -1});
  for (size_t g = 0; g < groups_.size(); ++g)
    for (size_t i = 0; i < groups_[g].rows.size(); ++i)
      place_[static_cast<size_t>(groups_[g].rows[i])] = {static_cast<int>(g), static_cast<int>(i)};
}

QModelIndex GroupingProxy::index(int row, int column, const QModelIndex& parent) const {
  if (row < 0 || column < 0) return {};
  // The tree view asks an index of every row as it lays out a long list: ungrouped, the list
  // model's own counts are asked without a virtual call through the proxies.
  if (const ObjectListModel* list = flatList())
    return parent.isValid() || row >= list->ObjectListModel::rowCount() || column >= list->ObjectListModel::columnCount()
               ? QModelIndex()
               : createIndex(row, column, quintptr(0));
  if (column >= columnCount()) return {};
  if (!grouped()) return parent.isValid() || row >= rowCount() ? QModelIndex() : createIndex(row, column, quintptr(0));
  if (!parent.isValid()) return row < static_cast<int>(groups_.size()) ? createIndex(row, column, quintptr(0)) : QModelIndex();
  if (!isGroupRow(parent) || row >= static_cast<int>(groups_[static_cast<size_t>(parent.row())].rows.size())) return {};
  return createIndex(row, column, quintptr(parent.row() + 1));
}

QModelIndex GroupingProxy::parent(const QModelIndex& child) const {
  if (!grouped() || !child.isValid() || child.internalId() == 0) return {};
  return createIndex(static_cast<int>(child.internalId() - 1), 0, quintptr(0));
}

int GroupingProxy::rowCount(const QModelIndex& parent) const {
  if (!below()) return 0;
  if (!grouped()) return parent.isValid() ? 0 : below()->rowCount();
  if (!parent.isValid()) return static_cast<int>(groups_.size());
  return isGroupRow(parent) ? static_cast<int>(groups_[static_cast<size_t>(parent.row())].rows.size()) : 0;
}

int GroupingProxy::columnCount(const QModelIndex&) const { return below() ? below()->columnCount() : 0; }

QModelIndex GroupingProxy::mapToSource(const QModelIndex& proxy) const {
  if (!proxy.isValid() || !below()) return {};
  if (!grouped()) return below()->index(proxy.row(), proxy.column());
  if (proxy.internalId() == 0) return {};
  const Group& g = groups_[static_cast<size_t>(proxy.internalId() - 1)];
  return below()->index(g.rows[static_cast<size_t>(proxy.row())], proxy.column());
}

QModelIndex GroupingProxy::mapFromSource(const QModelIndex& source) const {
  if (!source.isValid()) return {};
  if (!grouped()) return createIndex(source.row(), source.column(), quintptr(0));
  if (source.row() >= static_cast<int>(place_.size())) return {};
  const auto [g, pos] = place_[static_cast<size_t>(source.row())];
  return g < 0 ? QModelIndex() : createIndex(pos, source.column(), quintptr(g + 1));
}

QVariant GroupingProxy::data(const QModelIndex& index, int role) const {
  if (!isGroupRow(index)) return FastProxy::data(index, role);
  if (index.column() != 0 || role != Qt::DisplayRole) return {};
  const Group& g = groups_[static_cast<size_t>(index.row())];
  const QString caption = below()->headerData(groupColumn_, Qt::Horizontal).toString();
  return QStringLiteral("%1: %2 (%3)").arg(caption, g.text).arg(g.rows.size());
}

void GroupingProxy::multiData(const QModelIndex& index, QModelRoleDataSpan roleDataSpan) const {
  if (isGroupRow(index)) QAbstractItemModel::multiData(index, roleDataSpan);  // role by role, as data() gives them
  else FastProxy::multiData(index, roleDataSpan);
}

Qt::ItemFlags GroupingProxy::flags(const QModelIndex& index) const {
  if (isGroupRow(index)) return Qt::ItemIsEnabled;
  // Ungrouped over the list's sort proxy, a cell's flags are its column's: the tree view asks
  // them twice of every row as it lays out a long list, and no row need be mapped for them.
  // (The list model's own counts are asked without a virtual call on each row.)
  if (const ObjectListModel* list = index.isValid() ? flatList() : nullptr;
      list && index.row() < list->ObjectListModel::rowCount() && index.column() < list->ObjectListModel::columnCount())
    return list->columnFlags(index.column());
  return FastProxy::flags(index);
}

// Columns are never moved by the grouping: headers pass straight through.
QVariant GroupingProxy::headerData(int section, Qt::Orientation orientation, int role) const {
  return below() ? below()->headerData(section, orientation, role) : QVariant();
}

}  // namespace grid
