// The date fields of the log window and the judging sheet: ten-character
// MM/DD/YYYY texts held to their picture while typed, checked for a real date when
// left, stepped a day at a time with "+" and "-", with the calendar a right click
// away.
#pragma once

#include <cstdint>
#include <string_view>

#include "framework/input_line.h"

// Whether `text` is an empty date however it was stored or typed: "", blanks,
// "  /  /    " or "  /  /".
bool IsEmptyDate(std::string_view text);

class TDateInputLine : public TInputLine {
 public:
  // A field on `bounds` for ten characters with the optional picture validator
  // "##/##/####" (literals filled in while typing), validated when it loses the
  // focus as well as when the dialog closes.
  explicit TDateInputLine(const TRect& bounds);

  // The picture check first; then a text that is not an empty date must be a
  // real day (the kit's ValidDate): otherwise the line is selected, "Date entry
  // invalid or out of range(<text>)." is shown (error box, OK button), the whole
  // text is selected and the answer is no. cmCancel and cmValid agree at once.
  bool Valid(std::uint16_t command) override;
};

class TMyDate : public TDateInputLine {
 public:
  using TDateInputLine::TDateInputLine;

  // "+" and "-" make a valid date the next or the previous day (a date at the end
  // of the kit's years 1 to 9999 stays as it is) and anything else today's date,
  // all selected. A right click sends cmCalendar to the application. The keys and
  // the click are used up; everything goes on to the input line.
  void HandleEvent(TEvent& event) override;
};
