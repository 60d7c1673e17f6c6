/*
 * Converts dates between display, stored and dotted text by way of std::chrono::year_month_day,
 * and does day arithmetic on them. Incoming text is cut into digit groups and must pass MakeDate,
 * which turns away days that do not exist; display text going out is built by DisplayForm. Two
 * pieces of shared state steer the results: the century setting picks the width of displayed
 * years, and today's date, which can be pinned, gives two-digit years their century. DatePlus and
 * DateDiff report bad input through Fail, while the conversions answer with a blank form and leave
 * DBFError alone.
 */
#include "db/kit/dates.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <optional>

#include "db/kit/errors.h"

namespace kit {

namespace {

using std::chrono::year_month_day;

// Shapes what EmptyDate, SystemDate and DateFromStored return; parsing accepts both year widths
// whatever the setting.
bool centuryOn = false;
std::optional<year_month_day> todayForTesting;

year_month_day Today() {
  if (todayForTesting) return *todayForTesting;
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // The tm structure counts years from 1900 and months from 0, so May 2024 arrives as 124 and 4.
  return year_month_day{std::chrono::year{local.tm_year + 1900},
                        std::chrono::month{static_cast<unsigned>(local.tm_mon + 1)},
                        std::chrono::day{static_cast<unsigned>(local.tm_mday)}};
}

// The value of `text` when it is made only of decimal digits (and not empty).
std::optional<int> DigitsValue(std::string_view text) {
  if (text.empty()) return std::nullopt;
  int value = 0;
  for (char c : text) {
    // Blanks and signs are refused too, which is why a blank display date does not parse. Callers
    // pass at most four characters, so the sum below cannot overflow.
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

// A calendar day of years 1 to 9999 from its numbers, if it exists.
std::optional<year_month_day> MakeDate(int year, int month, int day) {
  // The lower bounds are tested before the casts to unsigned, and year 0 has to be refused here
  // because chrono counts it as valid. Too large a month or day is left to ok().
  if (year < 1 || year > 9999 || month < 1 || day < 1) return std::nullopt;
  year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                      std::chrono::day{static_cast<unsigned>(day)}};
  if (!date.ok()) return std::nullopt;
  return date;
}

// The day a display date MM/DD/YY or MM/DD/YYYY names, if it is one.
std::optional<year_month_day> ParseDisplayDate(std::string_view text) {
  // The size is tested first so that the two separator positions exist when they are read.
  if ((text.size() != 8 && text.size() != 10) || text[2] != '/' || text[5] != '/') return std::nullopt;
  std::optional<int> month = DigitsValue(text.substr(0, 2));
  std::optional<int> day = DigitsValue(text.substr(3, 2));
  std::optional<int> year = DigitsValue(text.substr(6));
  if (!month || !day || !year) return std::nullopt;
  // With today in 2024 the base is 2024 / 100 * 100 = 2000, so "03/15/99" means 2099, not 1999.
  if (text.size() == 8) *year += static_cast<int>(Today().year()) / 100 * 100;
  return MakeDate(*year, *month, *day);
}

int YearOf(const year_month_day& date) {
  return static_cast<int>(date.year());
}
unsigned MonthOf(const year_month_day& date) {
  return static_cast<unsigned>(date.month());
}
unsigned DayOf(const year_month_day& date) {
  return static_cast<unsigned>(date.day());
}

// Writes the last two decimal digits of `value` at `text[at]` and `text[at + 1]`.
void PutTwoDigits(std::string& text, std::size_t at, unsigned value) {
  // The remainders drop higher digits, so callers may pass a whole year: 2024 gives "24", and 2024
  // / 100 gives "20".
  text[at] = static_cast<char>('0' + value / 10 % 10);
  text[at + 1] = static_cast<char>('0' + value % 10);
}

// `date` as MM/DD/YYYY, or MM/DD/YY when `fourDigitYear` is false. Put together
// digit by digit rather than formatted: every dated record read is shown this way,
// and a list of the whole log reads tens of thousands of them.
std::string DisplayForm(const year_month_day& date, bool fourDigitYear) {
  const unsigned year = static_cast<unsigned>(YearOf(date));
  std::string text = fourDigitYear ? "00/00/0000" : "00/00/00";
  PutTwoDigits(text, 0, MonthOf(date));
  PutTwoDigits(text, 3, DayOf(date));
  if (fourDigitYear) {
    PutTwoDigits(text, 6, year / 100);
    PutTwoDigits(text, 8, year);
  } else {
    PutTwoDigits(text, 6, year);
  }
  return text;
}

}  // namespace

void Set_Century_On() {
  centuryOn = true;
}
void Set_Century_Off() {
  centuryOn = false;
}
bool CenturyOn() {
  return centuryOn;
}

std::string EmptyDate() {
  return centuryOn ? "  /  /    " : "  /  /  ";
}

std::string SystemDate() {
  return DisplayForm(Today(), centuryOn);
}

std::string SystemTime() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", local.tm_hour, local.tm_min, local.tm_sec);
  return text;
}

void SetTodayForTesting(int year, int month, int day) {
  // Numbers that MakeDate refuses leave the pin empty, so Today goes back to the system clock.
  // SystemTime is not affected by the pin.
  todayForTesting = MakeDate(year, month, day);
}
void ResetTodayForTesting() {
  todayForTesting.reset();
}

bool ValidDate(std::string_view date) {
  return ParseDisplayDate(date).has_value();
}

std::string DatePlus(std::string_view date, std::int32_t days) {
  ClearError();
  // Checked on the day count: a year_month_day of a far-off day would wrap its year.
  static const std::chrono::sys_days kFirstDay{*MakeDate(1, 1, 1)};
  static const std::chrono::sys_days kLastDay{*MakeDate(9999, 12, 31)};
  if (std::optional<year_month_day> start = ParseDisplayDate(date)) {
    std::chrono::sys_days result = std::chrono::sys_days{*start} + std::chrono::days{days};
    // Both limits are inclusive: 12/31/9999 plus 0 passes, plus 1 fails. The length of the input,
    // not the century setting, picks the year width, so "12/31/2024" plus 1 gives "01/01/2025"
    // even with the century off.
    if (result >= kFirstDay && result <= kLastDay)
      return DisplayForm(year_month_day{result}, date.size() == 10);
  }
  Fail(kErrArgument, "[DatePlus(" + std::string(date) + "," + std::to_string(days) + ")]");
  return EmptyDate();
}

// Subtracting day counts takes leap days into account: "03/01/2024" minus "02/28/2024" is 2. The
// two dates may use different year widths.
std::int32_t DateDiff(std::string_view date1, std::string_view date2) {
  ClearError();
  std::optional<year_month_day> first = ParseDisplayDate(date1);
  std::optional<year_month_day> second = ParseDisplayDate(date2);
  if (first && second)
    return static_cast<std::int32_t>(
        (std::chrono::sys_days{*first} - std::chrono::sys_days{*second}).count());
  Fail(kErrArgument, "[DateDiff(" + std::string(date1) + "," + std::string(date2) + ")]");
  return 0;
}

std::string AnsiDate(std::string_view date) {
  std::optional<year_month_day> day = ParseDisplayDate(date);
  if (!day) return "    .  .  ";
  char text[32];
  std::snprintf(text, sizeof text, "%04d.%02u.%02u", YearOf(*day), MonthOf(*day), DayOf(*day));
  return text;
}

std::string DateToStored(std::string_view display) {
  std::optional<year_month_day> day = ParseDisplayDate(display);
  if (!day) return std::string(8, ' ');
  char text[32];
  // Zero padding keeps the fixed width of eight: "03/05/2024" becomes "20240305".
  std::snprintf(text, sizeof text, "%04d%02u%02u", YearOf(*day), MonthOf(*day), DayOf(*day));
  return text;
}

std::string DateFromStored(std::string_view stored) {
  // The length is settled first because substr throws when its start lies beyond the end of the
  // text.
  if (stored.size() != 8) return EmptyDate();
  std::optional<int> year = DigitsValue(stored.substr(0, 4));
  std::optional<int> month = DigitsValue(stored.substr(4, 2));
  std::optional<int> day = DigitsValue(stored.substr(6, 2));
  // Digits alone are not enough: "20240230" gets this far and is then refused by MakeDate.
  std::optional<year_month_day> date = year && month && day ? MakeDate(*year, *month, *day) : std::nullopt;
  return date ? DisplayForm(*date, centuryOn) : EmptyDate();
}

}  // namespace kit
