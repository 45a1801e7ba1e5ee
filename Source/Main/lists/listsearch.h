// The search within the list page's grid: the search box in the page header (the text, the find
// picture and the end-search picture in one bordered frame), search mode (the grid's backdrop in
// orange while the box is in use) and the find of the next row that a column matches.
// Ownership: the page owns the unit; the unit's box lives in the page's header and the unit only
// moves the grid's current row and backdrop.
#pragma once

#include <QColor>
#include <QFrame>
#include <QLineEdit>
#include <QObject>
#include <QToolButton>
#include <functional>

#include "Source/Main/grid/objectgrid.h"

namespace lists {

class ListSearch : public QObject {
  Q_OBJECT
 public:
  // The unit belongs to `page` (whose colours the box's prompt takes); its box is made in
  // `header`. `status` shows a line in the window's status pane (a search that found nothing).
  ListSearch(QWidget* page, QWidget* header, std::function<void(const QString&)> status);
  // The grid searched, whose Esc and clicks end or keep the search; set once, before any use.
  void attachGrid(grid::ObjectGrid* grid);

  // The bordered frame of the box, for the header's layout.
  QFrame* frame() const { return frame_; }
  QLineEdit* box() const { return txtSearch_; }
  bool active() const { return active_; }
  // The row the last find reached (0: none).
  int row() const { return row_; }
  // The colour behind the grid outside the search.
  QColor backColor() const { return backColor_; }
  void setBackColor(const QColor& c) { backColor_ = c; }
  // The find picture's tool tip in the user's language.
  void setCaptions();

  // Search mode on while the box shows its prompt (and the focus into the box when asked); off
  // when the box is empty or when forced.
  void begin(bool focus);
  void end(bool force);
  // Column by column from the first, "contains" and then "equal"; every find that succeeds moves
  // the grid, and a column where both succeed ends the search. A search that finds nothing says
  // so in the status pane and marks the box's text in red.
  void findNext();

 signals:
  void activeChanged(bool active);

 private:
  bool eventFilter(QObject* watched, QEvent* e) override;

  QWidget* page_;
  grid::ObjectGrid* grid_ = nullptr;
  std::function<void(const QString&)> status_;
  QFrame* frame_;
  QLineEdit* txtSearch_;
  QToolButton* picSearch_;
  QToolButton* picSearchClose_;
  bool active_ = false;
  int row_ = 0;
  QColor backColor_;
};

}  // namespace lists
