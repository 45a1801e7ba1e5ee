// The search within the list: the box, search mode and the find of the next matching row.
#include "Source/Main/lists/listsearch.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QStyle>

#include "Source/Main/core/twips.h"
#include "Source/Main/grid/gridcodes.h"
#include "Source/Main/lists/listtext.h"

namespace lists {

// Turns a line edit into a search over the grid's columns and keeps the search mode that goes with
// it. The box's own text serves as state: begin starts a search only while the idle caption stands
// there, and end puts that caption back. Focus changes drive both through the event filter, while
// Enter and the find button run findNext from row_. The constructor leaves the box empty and no
// grid attached, so attachGrid and then a first end must run before begin can take effect.
ListSearch::ListSearch(QWidget* page, QWidget* header, std::function<void(const QString&)> status)
    : QObject(page), page_(page), status_(std::move(status)) {
  using GFUNC::twipsToPixels;
  // The text without a border and the find and end-search pictures on one spot, inside a
  // bordered frame.
  frame_ = new QFrame(header);
  frame_->setObjectName(QStringLiteral("frSearchContainer"));
  frame_->setFrameShape(QFrame::Box);
  frame_->setFixedSize(twipsToPixels(2800), twipsToPixels(290) + 4);
  frame_->setAutoFillBackground(true);
  QPalette wp = frame_->palette();
  wp.setColor(QPalette::Window, Qt::white);
  frame_->setPalette(wp);
  auto* sl = new QHBoxLayout(frame_);
  sl->setContentsMargins(2, 0, 2, 0);
  sl->setSpacing(0);
  txtSearch_ = new QLineEdit(frame_);
  txtSearch_->setObjectName(QStringLiteral("txtSearch"));
  txtSearch_->setFrame(false);
  txtSearch_->installEventFilter(this);
  picSearch_ = new QToolButton(frame_);
  picSearch_->setObjectName(QStringLiteral("picSearch"));
  picSearch_->setAutoRaise(true);
  picSearch_->setIcon(frame_->style()->standardIcon(QStyle::SP_FileDialogContentsView));
  picSearchClose_ = new QToolButton(frame_);
  picSearchClose_->setObjectName(QStringLiteral("picSearchClose"));
  picSearchClose_->setAutoRaise(true);
  picSearchClose_->setIcon(frame_->style()->standardIcon(QStyle::SP_DialogCloseButton));
  picSearchClose_->hide();
  sl->addWidget(txtSearch_, 1);
  sl->addWidget(picSearch_);
  sl->addWidget(picSearchClose_);
  connect(picSearch_, &QToolButton::clicked, this, &ListSearch::findNext);
  // A text marked as not found turns black again as soon as the user changes it.
  connect(txtSearch_, &QLineEdit::textEdited, this, [this] {
    QPalette p = txtSearch_->palette();
    p.setColor(QPalette::Text, Qt::black);
    txtSearch_->setPalette(p);
  });
  connect(picSearchClose_, &QToolButton::clicked, this, [this] {
    end(true);
    // If the box kept the focus, the next click in it would raise no FocusIn and begin would not
    // run.
    grid_->table()->setFocus();
  });
}

void ListSearch::attachGrid(grid::ObjectGrid* grid) {
  grid_ = grid;
  connect(grid_, &grid::ObjectGrid::escapePressed, this, [this] { end(true); });
  connect(grid_, &grid::ObjectGrid::mousePressed, this, [this] {
    if (!active_) return;
    picSearch_->hide();
    picSearchClose_->show();
  });
}

void ListSearch::setCaptions() { picSearch_->setToolTip(listText(170).remove(QLatin1Char('&'))); }

void ListSearch::begin(bool focus) {
  // Any other text, even an empty one, means search mode is already on, so coming back to a kept
  // text changes nothing.
  if (txtSearch_->text() != listText(1495)) return;
  QPalette p = txtSearch_->palette();
  p.setColor(QPalette::Text, Qt::black);
  txtSearch_->setPalette(p);
  txtSearch_->clear();
  grid_->setBackdrop(QColor(241, 174, 80));
  // The box is cleared by now, so the nested begin from FocusIn returns at once instead of
  // starting the mode twice.
  if (focus) txtSearch_->setFocus();
  active_ = true;
  emit activeChanged(true);
}

void ListSearch::end(bool force) {
  // Unforced, a typed text survives the loss of focus and the mode stays on.
  if (txtSearch_->text().isEmpty() || force) {
    picSearch_->show();
    picSearchClose_->hide();
    QPalette p = txtSearch_->palette();
    p.setColor(QPalette::Text, page_->palette().color(QPalette::Disabled, QPalette::Text));
    txtSearch_->setPalette(p);
    // Keeps textChanged listeners from taking the caption for a search text.
    const QSignalBlocker quiet(txtSearch_);
    txtSearch_->setText(listText(1495));
    grid_->setBackdrop(backColor_);
    active_ = false;
    emit activeChanged(false);
  }
  // Reset even when the text is kept: the next find starts again from row 0.
  row_ = 0;
}

void ListSearch::findNext() {
  const QString wanted = txtSearch_->text();
  const int columns = grid_->model()->columnCount();
  bool found = false;
  for (int column = 1;; ++column) {
    const bool contains = grid_->find(column, grid::OpContains, wanted, row_) > 0;
    const bool equal = grid_->find(column, grid::OpEqual, wanted, row_) > 0;
    found = found || contains || equal;
    // A whole-cell match satisfies both tests and ends the loop. After a partial match in column 1
    // of 3, columns 2 and 3 are still tried, from the same row_.
    if ((contains && equal) || column >= columns) break;
  }
  row_ = grid_->currentRow();
  QPalette p = txtSearch_->palette();
  p.setColor(QPalette::Text, found || wanted.isEmpty() ? QColor(Qt::black) : QColor(Qt::red));
  txtSearch_->setPalette(p);
  // A long search text is named by its beginning.
  constexpr int kNamed = 60;
  // 60 characters stay whole; 75 become the first 60 and an ellipsis.
  const QString named = wanted.size() > kNamed ? wanted.left(kNamed) + QChar(0x2026) : wanted;
  if (!found && !wanted.isEmpty() && status_) status_(listText(1891).arg(named));
}

bool ListSearch::eventFilter(QObject* watched, QEvent* e) {
  if (watched != txtSearch_) return QObject::eventFilter(watched, e);
  switch (e->type()) {
    case QEvent::FocusIn: begin(false); break;
    case QEvent::FocusOut: end(false); break;
    case QEvent::KeyPress: {
      const int key = static_cast<QKeyEvent*>(e)->key();
      if (key == Qt::Key_Escape) {
        // Cleared before the focus moves, so that FocusOut finds an empty box and end(false)
        // leaves search mode.
        txtSearch_->clear();
        grid_->table()->setFocus();
        return true;
      }
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        findNext();
        return true;
      }
      break;
    }
    default: break;
  }
  // Focus events and other keys go on to the line edit, which still needs them for its cursor and
  // typing.
  return false;
}

}  // namespace lists
