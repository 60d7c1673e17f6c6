/*
 * Does Gregorian date arithmetic on plain integers, with one read of the system clock in Today.
 * BuildMonthGrid asks DayOfWeek for the column of day 1 and numbers the cells on from there. Both
 * rely on DaysInMonth, which indexes a table with month - 1, so a month must be 1 to 12.
 */
#include "framework/calendar_month.h"

#include <ctime>

bool IsLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

int DayOfWeek(const CalendarDate& date) {
  // Days since 1 January of the year 1 (a Monday in the proleptic Gregorian calendar).
  const int yearsBefore = date.Year - 1;
  long days = 365L * yearsBefore + yearsBefore / 4 - yearsBefore / 100 + yearsBefore / 400;
  for (int month = 1; month < date.Month; ++month) days += DaysInMonth(date.Year, month);
  days += date.Day - 1;
  // Day 0 is a Monday and Sunday must be 0, hence the + 1: 1 January of year 1 gives (0 + 1) % 7 =
  // 1.
  return static_cast<int>((days + 1) % 7);
}

const char* MonthName(int month) {
  static constexpr const char* kNames[12] = {"January",   "February", "March",    "April",
                                             "May",       "June",     "July",     "August",
                                             "September", "October",  "November", "December"};
  return kNames[month - 1];
}

MonthGrid BuildMonthGrid(int year, int month) {
  MonthGrid grid;
  grid.Year = year;
  grid.Month = month;
  int cell = DayOfWeek({year, month, 1});
  // Day 1 falls in cell 6 at the latest, so day 31 reaches cell 36 at most, inside the 42 cells.
  for (int day = 1; day <= DaysInMonth(year, month); ++day, ++cell) grid.Days[cell / 7][cell % 7] = day;
  return grid;
}

void StepMonth(int& year, int& month, int months) {
  // December 2024 plus one month: 2024 * 12 + 11 + 1 = 24300, which splits into year 2025,
  // remainder 0, January.
  long index = static_cast<long>(year) * 12 + (month - 1) + months;
  const long first = static_cast<long>(kFirstCalendarYear) * 12;
  const long last = static_cast<long>(kLastCalendarYear) * 12 + 11;
  index = index < first ? first : index > last ? last : index;
  year = static_cast<int>(index / 12);
  month = static_cast<int>(index % 12) + 1;
}

CalendarDate Today() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}
