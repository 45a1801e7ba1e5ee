// The day lists of a calendar page: offsets in days from the page's first day to the days that
// carry an activity, and the rules by which birthdays and anniversaries fall on a page.
#pragma once

#include <QDate>
#include <QDateTime>
#include <cstdint>
#include <vector>

namespace TOVSActivity {

// Element i stands at index i - 1 (the callers' arrays start at 1). {-1} is the empty list.
using DayList = std::vector<std::int32_t>;

DayList emptyDayList();
bool isEmpty(const DayList& days);

// Whole days from the page's first day to the date of `when` (its time of day does not count).
std::int32_t dayOffset(const QDateTime& dStart, const QDate& when);

// The month shown on a page that ends on dEnd, a day of the following month: dEnd's month less
// one (December for a page that ends in January).
int shownMonth(const QDateTime& dEnd);
// The year shown on a page that starts on dStart: the year of the day 15 days later.
int shownYear(const QDateTime& dStart);
// Day `day` of month/year, a day beyond the month's end running on into the next month
// (29 February of a common year is 1 March).
QDate dayOfMonth(int year, int month, int day);

// The lists joined in order, each offset kept once, at its first place; {-1} when all are empty.
DayList joinDayLists(const std::vector<DayList>& lists);
// Every value once, at its first place (mprocRemoveDuplicates).
void mprocRemoveDuplicates(DayList& days);

}  // namespace TOVSActivity
