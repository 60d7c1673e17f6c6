// The kit's dates: the century setting, today's date and time, checking and
// stepping display dates, and the conversion between the display form of a date
// member (MM/DD/YYYY, or MM/DD/YY with the century off) and a D field's YYYYMMDD.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kit {

// The four-digit century setting, off at start: dates are then displayed as
// MM/DD/YY; with it on as MM/DD/YYYY. The month always comes first.
void Set_Century_On();
void Set_Century_Off();
bool CenturyOn();

// The display form of "no date" under the current setting: "  /  /    " with the
// century on, "  /  /  " with it off.
std::string EmptyDate();

// Today's date (local time) in the display form of the current setting.
std::string SystemDate();

// The local time of day as HH:MM:SS (24 hours).
std::string SystemTime();

// Fixes the date that SystemDate reports and that gives two-digit years their
// century, so tests do not depend on the clock; ResetTodayForTesting undoes it.
void SetTodayForTesting(int year, int month, int day);
void ResetTodayForTesting();

// True for MM/DD/YY or MM/DD/YYYY (exactly 8 or 10 characters, '/' separators,
// digits elsewhere) naming a day that exists in years 1 to 9999, 29 February only in
// leap years. A two-digit year lies in the century of today's date.
bool ValidDate(std::string_view date);

// The date `days` days after `date` (before it for a negative count), in the same
// form as `date`. An invalid date, or a result outside years 1 to 9999, fails with
// error 220 "[DatePlus(" date "," days ")]"; with halting off the result is then
// EmptyDate().
std::string DatePlus(std::string_view date, std::int32_t days);

// The number of days from `date2` to `date1` (date1 - date2). An invalid date fails
// with error 220 "[DateDiff(" date1 "," date2 ")]"; with halting off the result is 0.
std::int32_t DateDiff(std::string_view date1, std::string_view date2);

// `date` as YYYY.MM.DD (a two-digit year gets its century as in ValidDate); a text
// that is not a valid date gives the blank form "    .  .  ".
std::string AnsiDate(std::string_view date);

// The stored text of a D field for the display date `display`: YYYYMMDD for a date
// ValidDate accepts (a two-digit year gets the century of today's date), else eight
// blanks. So the empty text and the blank forms ("  /  /    ", "  /  /  ", all blanks,
// the same with '-' or '.') store as an empty date, and so does a malformed text or a
// day that does not exist, rather than writing a date no reader can take. The result
// always has 8 characters.
std::string DateToStored(std::string_view display);

// The display form, under the current setting, of a D field's stored text: a
// YYYYMMDD date is rearranged to MM/DD/YYYY (or MM/DD/YY). Everything else, eight
// blanks, "00000000" and damaged texts (wrong length, non-digits, a day that does
// not exist) included, reads as EmptyDate(). The result has at most 10 characters.
std::string DateFromStored(std::string_view stored);

}  // namespace kit
