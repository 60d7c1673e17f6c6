// The calendar window of the Tools menu: one month with today marked, stepped by
// months and years with keys and the mouse. A modeless window that stays on the
// desktop beside the others; the month arithmetic is calendar_month.h.
#pragma once

#include "framework/calendar_month.h"
#include "framework/window.h"

// The month view inside the calendar window: the month and year with arrows to step
// them, the weekday names, and six weeks of days (Sunday first).
class TCalendarView : public TView {
 public:
  // Shows the month of `today`, which it marks.
  TCalendarView(const TRect& bounds, const CalendarDate& today);

  int Year() const { return year_; }
  int Month() const { return month_; }
  // Shows `month` of `year` (kept within the years 1 to 9999).
  void ShowMonth(int year, int month);

  // Row 0: '«' '◄' month and year '►' '»'; row 1 the weekdays; rows 2-7 the days,
  // today in colour 2, everything else in colour 1.
  void Draw() override;
  // PgDn, '+' and Right: next month; PgUp, '-' and Left: previous month; Ctrl-PgDn
  // and Down: a year on; Ctrl-PgUp and Up: a year back; Home: today's month. A click
  // on '◄' or '►' steps a month, on '«' or '»' a year.
  void HandleEvent(TEvent& event) override;
  // Normal text and today: (6, 7) of the window's palette.
  const TPalette& GetPalette() const override;

 private:
  void Step(int months);

  CalendarDate today_;
  int year_;
  int month_;
};

class TCalendarWindow : public TWindow {
 public:
  // A calendar window titled "Calendar", 24 x 10 at the desktop's top left, showing
  // the month of `today`; it can be moved and closed but not resized or zoomed.
  explicit TCalendarWindow(const CalendarDate& today = Today());

  // Run modally (over a dialog), Esc ends the run; everything else is the window's.
  void HandleEvent(TEvent& event) override;

  TCalendarView* View = nullptr;
};
