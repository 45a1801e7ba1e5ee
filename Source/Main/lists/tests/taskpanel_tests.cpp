// The task panel's calendar: month steps across the year's ends and into shorter months, and a
// day of another month chosen in the month view.
#include <QApplication>
#include <gtest/gtest.h>

#include "Source/Main/lists/taskpanel.h"

namespace {

TEST(TaskPanel, MonthStepsWrapTheYearAndKeepTheDayWithinTheMonth) {
  const struct {
    QDate from;
    bool forward;
    int month;      // the caption's month after the step
    QDate selected;  // the month view's day after the step
  } cases[] = {
      {QDate(2024, 12, 15), true, 1, QDate(2025, 1, 15)},
      {QDate(2024, 1, 10), false, 12, QDate(2023, 12, 10)},
      {QDate(2024, 1, 31), true, 2, QDate(2024, 2, 29)},
      {QDate(2023, 3, 31), false, 2, QDate(2023, 2, 28)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.from.toString(Qt::ISODate).toStdString());
    lists::TaskPanel panel;
    QList<QDate> days;
    QObject::connect(&panel, &lists::TaskPanel::dayChosen, [&](const QDate& d) { days << d; });
    panel.mprocShowDate(c.from);
    (c.forward ? panel.nextMonthButton() : panel.previousMonthButton())->click();
    EXPECT_EQ(panel.currentMonth(), c.month);
    EXPECT_EQ(panel.monthCaption()->text(), QLocale().standaloneMonthName(c.month));
    EXPECT_EQ(panel.monthView()->selectedDate(), c.selected);
    EXPECT_EQ(panel.monthView()->monthShown(), c.month);
    EXPECT_EQ(panel.rememberedDate(), c.selected);
    EXPECT_EQ(days, (QList<QDate>{c.from, c.selected}));
  }
}

// A day of the next month picked in the view steps the caption one month on.
TEST(TaskPanel, ADayOfAnotherMonthChosenInTheViewStepsTheCaption) {
  lists::TaskPanel panel;
  panel.mprocShowDate(QDate(2024, 5, 20));
  panel.monthView()->setSelectedDate(QDate(2024, 6, 2));
  EXPECT_EQ(panel.currentMonth(), 6);
  EXPECT_EQ(panel.rememberedDate(), QDate(2024, 6, 2));
  EXPECT_EQ(panel.monthView()->monthShown(), 6);
  EXPECT_EQ(panel.monthView()->selectedDate(), QDate(2024, 6, 2));
}

}  // namespace
