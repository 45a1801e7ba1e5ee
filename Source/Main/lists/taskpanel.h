// The task panel at the right of the list page: its header with the today button, the month
// calendar under a strip of its own (the month's name between two arrows) and the place of the
// day's cards below. Choosing a day, stepping a month or the today button makes that day the
// panel's day.
#pragma once

#include <QCalendarWidget>
#include <QDate>
#include <QFrame>
#include <QLabel>
#include <QToolButton>

namespace lists {

// A page header strip of the list page (375 twips high, the header colour) and its bold title.
QFrame* headerStrip(const QString& name, QWidget* parent);
QLabel* headerTitle(const QString& name, QWidget* header);

class TaskPanel : public QFrame {
  Q_OBJECT
 public:
  explicit TaskPanel(QWidget* parent = nullptr);

  QCalendarWidget* monthView() const { return mvTasks_; }
  QLabel* monthCaption() const { return lblMonth_; }
  QToolButton* todayButton() const { return imgToday_; }
  QToolButton* previousMonthButton() const { return imgPreviousMonth_; }
  QToolButton* nextMonthButton() const { return imgNextMonth_; }
  // The day whose cards were last asked for, and the month named in the caption (1 to 12).
  QDate rememberedDate() const { return remembered_; }
  int currentMonth() const { return month_; }
  // Captions from the string table (the header's title and the today button's tooltip).
  void setCaptions(const QString& title, const QString& todayTip);

  void mprocShowToday();
  void mprocShowDate(const QDate& d);
  void mprocSelectDate(const QDate& d);
  void mprocChangeMonth(bool forward);

 signals:
  // The day whose activities the panel shows now.
  void dayChosen(const QDate& day);

 private:
  void stepMonth(bool forward);
  void showCaption();

  QLabel* title_;
  QToolButton* imgToday_;
  QFrame* frDateSelectorPanel_;
  QLabel* lblMonth_;
  QToolButton* imgPreviousMonth_;
  QToolButton* imgNextMonth_;
  QCalendarWidget* mvTasks_;
  QWidget* ucTaskPanel_;
  QDate remembered_;
  int month_ = 1;
  bool stepping_ = false;  // the panel itself moves the month view
};

}  // namespace lists
