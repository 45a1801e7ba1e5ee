// The task panel at the right of the list page: its header with the today button, the month
// calendar under a strip of its own (the month's name between two arrows) and the place of the
// day's cards below. Choosing a day, stepping a month or the today button makes that day the
// panel's day. The days with activities are bold, and a document row dropped on a day makes a
// new action of that document on that day.
#pragma once

#include <QCalendarWidget>
#include <QDate>
#include <QFrame>
#include <QLabel>
#include <QToolButton>
#include <vector>

#include "Source/Main/lists/uctasks.h"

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
  ucTasks* cards() const { return ucTaskPanel_; }
  // The day whose cards were last asked for, and the month named in the caption (1 to 12).
  QDate rememberedDate() const { return remembered_; }
  int currentMonth() const { return month_; }
  // Captions from the string table (the header's title and the today button's tooltip).
  void setCaptions(const QString& title, const QString& todayTip);

  void mprocShowToday();
  void mprocShowDate(const QDate& d);
  void mprocSelectDate(const QDate& d);
  void mprocChangeMonth(bool forward);

  // The first day the month view shows and the number of days it shows (six weeks).
  QDate firstShownDay() const;
  static constexpr int kShownDays = 42;
  // Marks bold the shown days for which the activity component reports activities; nothing
  // when it cannot be asked.
  void mprocMarkActivityDays();
  bool isBold(const QDate& d) const;
  // The day of the shown month under a point of the month view's days; a null date elsewhere.
  QDate dayAt(const QPoint& viewportPos) const;
  QWidget* dayArea() const;
  // A list row's drag text "Object<record number>": the number, or 0 for any other text.
  static std::int32_t draggedDocument(const QString& text);
  // A new action of document `document` on `day`, shown in the object window; then the day
  // the action has is shown. False when nothing could be made.
  bool mprocDropDocument(std::int32_t document, const QDate& day);

 signals:
  // The day whose activities the panel shows now.
  void dayChosen(const QDate& day);

 private:
  void stepMonth(bool forward);
  void showCaption();
  bool eventFilter(QObject* watched, QEvent* e) override;
  void markBold(const std::vector<std::int32_t>& offsets, const QDate& first);

  QLabel* title_;
  QToolButton* imgToday_;
  QFrame* frDateSelectorPanel_;
  QLabel* lblMonth_;
  QToolButton* imgPreviousMonth_;
  QToolButton* imgNextMonth_;
  QCalendarWidget* mvTasks_;
  ucTasks* ucTaskPanel_;
  QDate remembered_;
  int month_ = 1;
  bool stepping_ = false;  // the panel itself moves the month view
};

}  // namespace lists
