// The list grid's model: one row per object of the current folder (record index = source row
// + 1), one column per view column. Values come from a snapshot of the objects' property bags
// by column key, read when the rows are set (and again when the columns change), or row by row
// as they are first shown when the source reads its rows in place; pictures from
// fetched or fixed icon numbers, fonts and colours from the view, its format styles and its
// format conditions. In-place edits write only the changed cells and read their row again.
// Ownership: the model shares the row source, which keeps the listed collection alive; should
// the collection go all the same, the model is reset to no rows.
#pragma once

#include <QAbstractTableModel>
#include <QIcon>
#include <functional>
#include <memory>
#include <optional>

#include "Source/Main/grid/gridsettings.h"
#include "Source/Main/grid/rowsource.h"

namespace grid {

enum Role : int {
  RecordRole = Qt::UserRole + 1,  // the record index (from 1) behind a cell
  SortValueRole,                  // the stored value the sort compares
  PreviewRole,                    // the text of the row's preview line
  UnreadRole                      // True for a row with the unread mark
};

class ObjectListModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit ObjectListModel(QObject* parent = nullptr);
  // The rows' collection may go with the last share of it, while the model is half destroyed.
  ~ObjectListModel() override { disconnect(lifetime_); }

  // A new layout drops the rows' look but keeps the source.
  void setLayout(ViewLayout layout);
  const ViewLayout& layout() const { return layout_; }
  ViewLayout& mutableLayout() {
    rowConditions_.row = -1;
    return layout_;
  }
  // New rows: the snapshot is read now unless one of the layout's columns comes with them (a
  // list loaded on a worker thread).
  void setSource(std::shared_ptr<RowSource> source, std::optional<Snapshot> snapshot = std::nullopt);
  RowSource* source() const { return source_.get(); }
  const std::shared_ptr<RowSource>& sharedSource() const { return source_; }
  // The properties a snapshot for this layout reads: every column's key and the read mark.
  QStringList snapshotKeys() const { return snapshotKeys(layout_); }
  // The keys of a snapshot of the rows under `layout`, for a read started before it is applied.
  static QStringList snapshotKeys(const ViewLayout& layout);
  // The ascending sort ranks of a column, worked out now when the snapshot has none for it.
  const std::vector<int>& sortRanks(int column);
  // The ranks when they are at hand for the column, else null (also while only the first
  // screen of them is).
  const std::vector<int>* readyRanks(int column) const;
  // The values of a column that its ranks are worked out from, its sort type, and ranks
  // worked out elsewhere from those values (dropped when the rows changed meanwhile).
  std::vector<QVariant> sortValuesOf(int column) const { return sortValuesOf(column, 0, rowCount()); }
  // The same for `count` rows from row `first`.
  std::vector<QVariant> sortValuesOf(int column, int first, int count) const;
  int sortTypeOf(int column) const;
  void setRanks(int column, std::vector<int> rank);
  // The whole order for rows shown from their first screen of ranks (see Snapshot): taken only
  // while those rows and those ranks are still here, then `ranksCompleted` is sent.
  void completeRanks(int column, std::vector<int> rank);
  // The value the header sort compares for a cell of the column (as its sort type says).
  QVariant sortValue(int row, int column) const;
  // The user's permission level for the folder shown; edits need 3 (edit) or more.
  void setPermission(int level) { permission_ = level; }
  void setIconProvider(std::function<QIcon(int)> provider) { icons_ = std::move(provider); }
  // The column the grid is sorted by takes the "SortedColumn" style; every other column that
  // had it, or any other style, is left without one. The views are to repaint after it.
  void setSortedColumn(int column);

  int columnOf(const QString& key) const;
  static int recordIndex(int sourceRow) { return sourceRow + 1; }

  // The counts and a column's flags are asked of every row as a long list is laid out: they
  // are defined here, for the proxies' fast paths to inline.
  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() || !source_ ? 0 : snapshot_.rows; }
  int columnCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : static_cast<int>(layout_.columns.size());
  }
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  // The roles a paint asks for at once: the cell's styles are worked out once for them all.
  void multiData(const QModelIndex& index, QModelRoleDataSpan roleDataSpan) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  // The flags of every row's cell in the column (they do not differ by row).
  Qt::ItemFlags columnFlags(int column) const {
    // A flat list: the tree view need not ask each row for children as it lays out a long list.
    constexpr Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemNeverHasChildren;
    return permission_ >= 3 && layout_.grid.allowEdit && editable(column) ? f | Qt::ItemIsEditable : f;
  }
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

 signals:
  // An edit that was not written: refused (read-only user, column not editable) or failed.
  void editRefused(const QString& reason);
  void ranksCompleted(int column);

 private:
  std::optional<QVariant> raw(int row, int column) const;
  std::optional<QVariant> rawByKey(int row, int key) const;
  // Reads a row that the snapshot does not hold yet from the source.
  void readRow(int row) const;
  void takeSnapshot(std::optional<Snapshot> given);
  void watch(RowSource* source);
  void sourceGone();
  bool editable(int column) const;
  // The styles that hold for the cell, in the order they apply.
  std::vector<const FormatStyle*> stylesOf(int row, int column) const;
  // The styles of the format conditions that hold for the row (the same for each of its cells).
  const std::vector<const FormatStyle*>& conditionStylesOf(int row) const;
  // data(), with the cell's styles when the caller has them already.
  QVariant roleData(const QModelIndex& index, int role, const std::vector<const FormatStyle*>* styles) const;
  bool unread(int row) const;

  ViewLayout layout_;
  std::shared_ptr<RowSource> source_;
  mutable Snapshot snapshot_;  // rows read in place when first asked for
  std::vector<int> keyOfColumn_;  // layout column -> key position in the snapshot
  std::vector<int> iconKeyOfColumn_;  // layout column -> its picture's key position (-1: none)
  int readDateKey_ = -1;
  // The conditions' styles of the row last asked about: a paint asks for each cell of a row in
  // turn. Forgotten when the rows, their values or the layout change.
  struct RowConditions {
    int row = -1;
    std::vector<const FormatStyle*> styles;
  };
  mutable RowConditions rowConditions_;
  QMetaObject::Connection lifetime_;
  int permission_ = 0;
  std::function<QIcon(int)> icons_;
};

}  // namespace grid
