// Header sort and group-by proxies of the list grid.
#include "Source/Main/grid/proxies.h"

#include <algorithm>

#include "Source/Main/grid/gridcodes.h"
#include "Source/Main/grid/objectlistmodel.h"

namespace grid {

ObjectSortProxy::ObjectSortProxy(QObject* parent) : QSortFilterProxyModel(parent) {
  setSortRole(SortValueRole);
  pool_.setMaxThreadCount(1);
}

// A ranking still running must not call back into a proxy that is gone.
ObjectSortProxy::~ObjectSortProxy() {
  ++generation_;
  pool_.waitForDone();
}

// The list model's snapshot is ranked once per column and each comparison compares two ranks;
// another model is compared cell by cell.
// New rows are sorted again by the column sorted before: its ranks are worked out first (this
// slot runs before the base class's own, as it is connected first).
void ObjectSortProxy::setSourceModel(QAbstractItemModel* source) {
  ++generation_;
  sorting_ = false;
  list_ = qobject_cast<ObjectListModel*>(source);
  if (sourceModel()) disconnect(sourceModel(), nullptr, this, nullptr);
  if (auto* m = qobject_cast<ObjectListModel*>(source))
    connect(m, &QAbstractItemModel::modelReset, this, [this, m] {
      ++generation_;
      sorting_ = false;
      if (sortColumn() >= 0 && sortColumn() < m->columnCount()) m->sortRanks(sortColumn());
    });
  QSortFilterProxyModel::setSourceModel(source);
}

void ObjectSortProxy::sort(int column, Qt::SortOrder order) {
  auto* m = qobject_cast<ObjectListModel*>(sourceModel());
  // The view asks twice for one header click (the sort and the indicator): one ranking will do.
  if (sorting_ && pending_ == std::pair<int, Qt::SortOrder>(column, order)) return;
  pending_ = {column, order};
  const int generation = ++generation_;
  sorting_ = false;
  if (!m || column < 0 || m->readyRanks(column) || m->rowCount() <= kRankInPlace) {
    if (m && column >= 0) m->sortRanks(column);
    QSortFilterProxyModel::sort(column, order);
    emit sorted();
    return;
  }
  sorting_ = true;
  pool_.start([this, m, generation, column, order, values = m->sortValuesOf(column), type = m->sortTypeOf(column)] {
    std::vector<int> rank = rankValues(values, type);
    QMetaObject::invokeMethod(
        this,
        [this, m, generation, column, order, rank = std::move(rank)]() mutable {
          if (generation != generation_ || sourceModel() != m) return;
          sorting_ = false;
          m->setRanks(column, std::move(rank));
          QSortFilterProxyModel::sort(column, order);
          emit sorted();
        },
        Qt::QueuedConnection);
  });
}

bool ObjectSortProxy::lessThan(const QModelIndex& left, const QModelIndex& right) const {
  // Called some n log n times per sort: the list model is known without a cast each time.
  const ObjectListModel* m = list_ && sourceModel() == list_ ? list_.data() : nullptr;
  if (!m) return sortLess(left.data(SortValueRole), right.data(SortValueRole), SortAuto);
  if (const std::vector<int>* rank = m->readyRanks(left.column()))
    return (*rank)[static_cast<size_t>(left.row())] < (*rank)[static_cast<size_t>(right.row())];
  const int column = left.column();
  const int sortType = column < static_cast<int>(m->layout().columns.size())
                           ? m->layout().columns[static_cast<size_t>(column)].sortType
                           : static_cast<int>(SortAuto);
  return sortLess(m->sortValue(left.row(), column), m->sortValue(right.row(), column), sortType);
}

GroupingProxy::GroupingProxy(QObject* parent) : QAbstractProxyModel(parent) {}

void GroupingProxy::setSourceModel(QAbstractItemModel* source) {
  if (sourceModel()) disconnect(sourceModel(), nullptr, this, nullptr);
  beginResetModel();
  QAbstractProxyModel::setSourceModel(source);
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
  QAbstractItemModel* m = sourceModel();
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

// Group rows carry internal id 0; a member row carries its group's number plus 1.
bool GroupingProxy::isGroupRow(const QModelIndex& index) const {
  return grouped() && index.isValid() && index.internalId() == 0;
}

QModelIndex GroupingProxy::index(int row, int column, const QModelIndex& parent) const {
  if (row < 0 || column < 0 || column >= columnCount()) return {};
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
  if (!sourceModel()) return 0;
  if (!grouped()) return parent.isValid() ? 0 : sourceModel()->rowCount();
  if (!parent.isValid()) return static_cast<int>(groups_.size());
  return isGroupRow(parent) ? static_cast<int>(groups_[static_cast<size_t>(parent.row())].rows.size()) : 0;
}

int GroupingProxy::columnCount(const QModelIndex&) const { return sourceModel() ? sourceModel()->columnCount() : 0; }

QModelIndex GroupingProxy::mapToSource(const QModelIndex& proxy) const {
  if (!proxy.isValid() || !sourceModel()) return {};
  if (!grouped()) return sourceModel()->index(proxy.row(), proxy.column());
  if (proxy.internalId() == 0) return {};
  const Group& g = groups_[static_cast<size_t>(proxy.internalId() - 1)];
  return sourceModel()->index(g.rows[static_cast<size_t>(proxy.row())], proxy.column());
}

QModelIndex GroupingProxy::mapFromSource(const QModelIndex& source) const {
  if (!source.isValid()) return {};
  if (!grouped()) return createIndex(source.row(), source.column(), quintptr(0));
  if (source.row() >= static_cast<int>(place_.size())) return {};
  const auto [g, pos] = place_[static_cast<size_t>(source.row())];
  return g < 0 ? QModelIndex() : createIndex(pos, source.column(), quintptr(g + 1));
}

QVariant GroupingProxy::data(const QModelIndex& index, int role) const {
  if (!isGroupRow(index)) return QAbstractProxyModel::data(index, role);
  if (index.column() != 0 || role != Qt::DisplayRole) return {};
  const Group& g = groups_[static_cast<size_t>(index.row())];
  const QString caption = sourceModel()->headerData(groupColumn_, Qt::Horizontal).toString();
  return QStringLiteral("%1: %2 (%3)").arg(caption, g.text).arg(g.rows.size());
}

Qt::ItemFlags GroupingProxy::flags(const QModelIndex& index) const {
  if (isGroupRow(index)) return Qt::ItemIsEnabled;
  return QAbstractProxyModel::flags(index);
}

// Columns are never moved by the grouping: headers pass straight through.
QVariant GroupingProxy::headerData(int section, Qt::Orientation orientation, int role) const {
  return sourceModel() ? sourceModel()->headerData(section, orientation, role) : QVariant();
}

}  // namespace grid
