// The list grid: a flat tree view (table view, with preview lines and group rows) and a card
// view on the same model, with the group-by box above them. Row positions are the shown rows;
// every question about an object goes through the record index behind the row.
#pragma once

#include <QLabel>
#include <QListView>
#include <QMimeData>
#include <QStackedWidget>
#include <QTreeView>
#include <QWidget>
#include <functional>
#include <vector>

#include "Source/Main/grid/objectlistmodel.h"
#include "Source/Main/grid/proxies.h"

namespace grid {

class ObjectGrid;

// The table view: draws each row's preview line under it and hands drags and drops to the grid.
class GridTable : public QTreeView {
  Q_OBJECT
 public:
  explicit GridTable(ObjectGrid* grid);
  // What a resize to contents gives a column: the width of the widest of the rows the table
  // measures (up to the header's precision), found by measuring in full only the few whose
  // texts come out widest, since a long list measured cell by cell holds up its window.
  int sizeHintForColumn(int column) const override;

 protected:
  void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void keyPressEvent(QKeyEvent* e) override;
  void startDrag(Qt::DropActions supported) override;
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dragMoveEvent(QDragMoveEvent* e) override;
  void dropEvent(QDropEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  ObjectGrid* grid_;
};

class ObjectGrid : public QWidget {
  Q_OBJECT
 public:
  explicit ObjectGrid(QWidget* parent = nullptr);

  ObjectListModel* model() const { return model_; }
  ObjectSortProxy* sortProxy() const { return sort_; }
  GroupingProxy* grouping() const { return grouping_; }
  GridTable* table() const { return table_; }
  QListView* cards() const { return cards_; }
  QLabel* groupByBox() const { return groupBox_; }

  // Lays the view out on the grid: options, fonts, colours, columns, the first sort.
  void applyLayout(const ViewLayout& layout);
  // New rows, with the snapshot read for them when there is one (see ObjectListModel).
  void setSource(std::shared_ptr<RowSource> source, std::optional<Snapshot> snapshot = std::nullopt);
  // Mode 1 card view, 0 table view; columns are shown by their tag's first or second field.
  void setCardView(int mode);
  bool isCardView() const;
  // Groups by one column (-1 ends the grouping).
  void groupBy(int column);

  // Rows shown, counted from 1 as row positions, and the record index behind each.
  int rowCount() const;
  int recordAt(int rowPosition) const;
  int currentRecord() const;
  void setCurrentRecord(int record);
  std::vector<int> selectedRecords() const;
  std::vector<int> selectedRows() const;
  void selectRow(int rowPosition, bool select = true);
  // Selects the rows of these records, wherever the sort puts them.
  void selectRecords(const std::vector<int>& records);
  bool multiSelect() const;
  // The row position of the current row, 0 when none.
  int currentRow() const;
  // The index of the table that shows the row at that position (invalid when none does).
  QModelIndex viewIndexOfRow(int rowPosition) const;
  // The grid's find: the first row after `startRow` (going on from the top, up to it) whose
  // cell of `column` (counted from 1) meets the condition (an operator of the format
  // conditions) with `value` becomes the current row; its position, or 0 when none meets it.
  int find(int column, int op, const QString& value, int startRow);
  // The colour of the area that no row covers.
  void setBackdrop(const QColor& colour);
  QColor backdrop() const;

  // What a drag from the grid carries ("Object<n>"), and the test a drop must pass.
  std::function<QString()> dragText;
  std::function<bool(const QMimeData*)> canDrop;

 signals:
  void openRequested();  // a double click on a row
  void enterPressed();
  // The right button pressed where no row is.
  void backgroundRightPressed();
  // The right button released over a row, at this place of the screen.
  void rowRightReleased(const QPoint& globalPos);
  void escapePressed();
  void selectionChanged();
  void dropped(const QMimeData* data);
  void focusReceived();
  // A mouse button was pressed on the rows.
  void mousePressed();

 private:
  friend class GridTable;
  std::vector<QModelIndex> shownRows() const;
  QModelIndex toModel(const QModelIndex& viewIndex) const;

  ObjectListModel* model_;
  ObjectSortProxy* sort_;
  GroupingProxy* grouping_;
  QLabel* groupBox_;
  QStackedWidget* stack_;
  GridTable* table_;
  QListView* cards_;
};

}  // namespace grid
