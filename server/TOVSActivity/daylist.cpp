// The day lists of a calendar page.
#include "server/TOVSActivity/daylist.h"

#include <algorithm>

namespace TOVSActivity {

// Turns dates into offsets from a page's first day and merges lists of such offsets. An empty list
// has two forms, no elements or the single value -1: isEmpty accepts both, while joinDayLists
// returns only the second.
DayList emptyDayList() { return {-1}; }

bool isEmpty(const DayList& days) { return days.empty() || days == emptyDayList(); }

std::int32_t dayOffset(const QDateTime& dStart, const QDate& when) {
  return static_cast<std::int32_t>(dStart.date().daysTo(when));
}

int shownMonth(const QDateTime& dEnd) {
  const int month = dEnd.date().month();
  return month == 1 ? 12 : month - 1;
}

// A page from 27 December 2023 reaches 11 January 2024 and so shows 2024.
int shownYear(const QDateTime& dStart) { return dStart.date().addDays(15).year(); }

// Counting from the first keeps 29 February 2023 a valid date: 1 February plus 28 days.
QDate dayOfMonth(int year, int month, int day) { return QDate(year, month, 1).addDays(day - 1); }

void mprocRemoveDuplicates(DayList& days) {
  DayList kept;
  for (const std::int32_t d : days)
    if (std::find(kept.begin(), kept.end(), d) == kept.end()) kept.push_back(d);
  days = std::move(kept);
}

DayList joinDayLists(const std::vector<DayList>& lists) {
  DayList all;
  for (const DayList& list : lists)
    if (!isEmpty(list)) all.insert(all.end(), list.begin(), list.end());
  if (all.empty()) return emptyDayList();
  mprocRemoveDuplicates(all);
  return all;
}

}  // namespace TOVSActivity
