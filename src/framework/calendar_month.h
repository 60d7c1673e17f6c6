// The month arithmetic of the calendar window (calendar.h): leap years, month
// lengths, weekdays and the grid of one month, in the Gregorian calendar for the
// years 1 to 9999. Kept apart from the window so that it can be tested as a table.
#pragma once

#include <array>

// A day of the calendar.
struct CalendarDate {
  int Year = 1;
  int Month = 1;  // 1 January ... 12 December
  int Day = 1;

  friend bool operator==(const CalendarDate&, const CalendarDate&) = default;
};

inline constexpr int kFirstCalendarYear = 1;
inline constexpr int kLastCalendarYear = 9999;

bool IsLeapYear(int year);
// The number of days of `month` (1-12) in `year`.
int DaysInMonth(int year, int month);
// The weekday of a date: 0 Sunday, 1 Monday ... 6 Saturday.
int DayOfWeek(const CalendarDate& date);
// The English name of `month` (1-12): "January" ... "December".
const char* MonthName(int month);

// One month as the calendar shows it: six weeks of seven days, Sunday first, each
// cell the day of the month or 0 where the month has no day.
struct MonthGrid {
  int Year = 1;
  int Month = 1;
  std::array<std::array<int, 7>, 6> Days{};
};
MonthGrid BuildMonthGrid(int year, int month);

// Moves `year` and `month` by `months` (negative: backwards), staying within the
// years 1 to 9999: a step past either end stops at the first or last month.
void StepMonth(int& year, int& month, int months);

// Today's date on the local clock.
CalendarDate Today();
