/*
 * Checks the date arithmetic behind a month calendar: leap years, month lengths, weekdays, the
 * grid of day numbers and stepping by months. Each test walks tables of cases and streams the
 * failing case into the message, so a bad row is named and the rest still run. Grids are compared
 * as text, which shows a wrong offset as a shifted picture.
 */
#include "framework/calendar_month.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CalendarMonth, LeapYearsAndMonthLengths) {
  struct Case {
    int Year;
    bool Leap;
  };
  // The century years tell the Gregorian rule from plain division by four: 1900 and 2100 divide by
  // 100 but not by 400, while 2000 divides by 400 and is a leap year.
  const Case years[] = {{1992, true}, {1993, false}, {1900, false}, {2000, true},
                        {2024, true}, {2100, false}, {4, true}};
  for (const Case& c : years) {
    EXPECT_EQ(IsLeapYear(c.Year), c.Leap) << c.Year;
    EXPECT_EQ(DaysInMonth(c.Year, 2), c.Leap ? 29 : 28) << c.Year;
  }
  const int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  for (int month = 1; month <= 12; ++month) EXPECT_EQ(DaysInMonth(1993, month), lengths[month - 1]) << month;
}

TEST(CalendarMonth, WeekdaysOfKnownDates) {
  struct Case {
    CalendarDate Date;
    int Weekday;  // 0 Sunday
  };
  // The Gregorian rules are carried back to year 1. The pair 2000-02-29 (2) and 2000-03-01 (3)
  // catches a leap day counted in the wrong month.
  const Case cases[] = {
      {{1, 1, 1}, 1},    {{1752, 9, 14}, 4},  {{1900, 1, 1}, 1},  {{1970, 1, 1}, 4},
      {{1993, 7, 4}, 0}, {{1992, 2, 29}, 6},  {{2000, 2, 29}, 2}, {{2000, 3, 1}, 3},
      {{2024, 1, 1}, 1}, {{2024, 12, 25}, 3}, {{2100, 3, 1}, 1},  {{9999, 12, 31}, 5},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DayOfWeek(c.Date), c.Weekday) << c.Date.Year << "-" << c.Date.Month << "-" << c.Date.Day;
  }
}

// The grid as text: one row per week, three columns a day, "." for an empty cell.
std::string Rows(const MonthGrid& grid) {
  std::string text;
  for (const auto& week : grid.Days) {
    for (int day : week) {
      std::string cell = day == 0 ? "." : std::to_string(day);
      // Day numbers have at most two digits; a cell of more than three characters would wrap the
      // unsigned subtraction.
      text += std::string(3 - cell.size(), ' ') + cell;
    }
    text += "\n";
  }
  return text;
}

TEST(CalendarMonth, GridsStartOnTheRightWeekday) {
  struct Case {
    int Year, Month;
    const char* Rows;
  };
  const Case cases[] = {
      {1992, 2,  // a leap February starting on a Saturday
       "  .  .  .  .  .  .  1\n"
       "  2  3  4  5  6  7  8\n"
       "  9 10 11 12 13 14 15\n"
       " 16 17 18 19 20 21 22\n"
       " 23 24 25 26 27 28 29\n"
       "  .  .  .  .  .  .  .\n"},
      {2015, 2,  // 28 days from a Sunday: exactly four weeks
       "  1  2  3  4  5  6  7\n"
       "  8  9 10 11 12 13 14\n"
       " 15 16 17 18 19 20 21\n"
       " 22 23 24 25 26 27 28\n"
       "  .  .  .  .  .  .  .\n"
       "  .  .  .  .  .  .  .\n"},
      {2024, 3,  // 31 days from a Friday: all six weeks
       "  .  .  .  .  .  1  2\n"
       "  3  4  5  6  7  8  9\n"
       " 10 11 12 13 14 15 16\n"
       " 17 18 19 20 21 22 23\n"
       " 24 25 26 27 28 29 30\n"
       " 31  .  .  .  .  .  .\n"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Rows(BuildMonthGrid(c.Year, c.Month)), c.Rows) << c.Year << "/" << c.Month;
}

TEST(CalendarMonth, StepsMonthsAcrossYearsWithinTheRange) {
  struct Case {
    int Year, Month, Steps, WantYear, WantMonth;
  };
  // Steps past either end stop at the first or last month: 9999/6 plus 12 would be 10000/6 and
  // becomes 9999/12.
  const Case cases[] = {
      {1993, 12, 1, 1994, 1}, {1994, 1, -1, 1993, 12}, {1993, 5, 12, 1994, 5},  {1993, 5, -12, 1992, 5},
      {1993, 5, 0, 1993, 5},  {1, 1, -1, 1, 1},        {9999, 12, 1, 9999, 12}, {9999, 6, 12, 9999, 12},
  };
  for (const Case& c : cases) {
    // StepMonth changes its arguments in place, so copies keep the start for the messages.
    int year = c.Year, month = c.Month;
    StepMonth(year, month, c.Steps);
    EXPECT_EQ(year, c.WantYear) << c.Year << "/" << c.Month << " " << c.Steps;
    EXPECT_EQ(month, c.WantMonth) << c.Year << "/" << c.Month << " " << c.Steps;
  }
  EXPECT_STREQ(MonthName(1), "January");
  EXPECT_STREQ(MonthName(12), "December");
}

}  // namespace
