// The card list of the task panel: a title over one card per task, each drawn with the
// background and icon of its kind, a recurrence mark and three lines cut to fit. A click marks
// the card, a double-click opens its link.
#pragma once

#include <QColor>
#include <QLabel>
#include <QRect>
#include <QWidget>
#include <vector>

#include "Source/Main/lists/task.h"

namespace lists {

class ucTasks : public QWidget {
  Q_OBJECT
 public:
  static inline const QColor kBorder{141, 174, 217};
  static inline const QColor kMarked{0, 0, 0};

  explicit ucTasks(QWidget* parent = nullptr);

  // Sets the border of card `index` (drawn at the next paint).
  void ChangeBorderColor(int index, const QColor& colour, int width);
  void AddTask(const Task& task);
  QString Title() const { return title_; }
  void setTitle(const QString& title) { title_ = title; }
  void mprocShowContent();
  void ClearTasks();

  // What the panel shows: the tasks added, the cards drawn (the list as it was at the last
  // showing), each card's place and border, the fitted lines and the tooltip.
  const std::vector<Task>& tasks() const { return tasks_; }
  int cardCount() const { return static_cast<int>(cards_.size()); }
  QRect cardRect(int i) const { return cards_[static_cast<size_t>(i)].rect; }
  QColor borderColour(int i) const { return cards_[static_cast<size_t>(i)].border; }
  QStringList fittedLines(int i) const;
  QString cardToolTip(int i) const;
  QLabel* titleLabel() const { return lblTitle_; }
  QLabel* noActivitiesLabel() const { return lblNoActivities_; }
  int cardAt(const QPoint& p) const;

 signals:
  void cardClicked(int index);

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  bool event(QEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  struct Card {
    Task task;
    QRect rect;
    QColor border;
    int borderWidth = 1;
  };
  void placeContent();
  // The three lines, each cut to its room: left of the kind icon, the card's width, left of
  // the recurrence icon.
  QStringList fittedLines(const Card& c) const;
  QFont lineFont(bool bold) const;
  QString fitted(const QString& text, bool bold, int room) const;
  void drawCard(QPainter& p, const Card& c) const;

  std::vector<Task> tasks_;
  std::vector<Card> cards_;
  QString title_;
  QLabel* lblTitle_;
  QLabel* lblNoActivities_;
};

}  // namespace lists
