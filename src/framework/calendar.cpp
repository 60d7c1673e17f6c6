/*
 * Shows one month as a grid and steps through months and years by key or by clicks on the arrows
 * of the top row. The month on view is held in year_ and month_; Step and ShowMonth change them
 * through StepMonth and redraw, and Draw builds the grid anew each time. The date given at
 * construction is kept to mark today and to return to with Home. The window supplies the frame
 * and, when modal, ends on Esc.
 */
#include "framework/calendar.h"

#include <string>

#include "framework/draw_buffer.h"
#include "framework/terminal/keys.h"

namespace {

// Columns of row 0 that step the month and the year.
constexpr int kYearBack = 0;
constexpr int kMonthBack = 2;
constexpr int kMonthOn = 19;
constexpr int kYearOn = 21;
// The month and year are centred between the arrows, a blank away from them.
constexpr int kTitleLeft = kMonthBack + 2;
// Columns 4 to 17, 14 in all; a title of 8 characters starts at 4 + (14 - 8) / 2 = 7.
constexpr int kTitleRoom = kMonthOn - 1 - kTitleLeft;
// Where the first weekday column starts, and each column's width.
constexpr int kGridLeft = 1;
constexpr int kColumnWidth = 3;

constexpr char kDoubleLeft = '\xAE';   // «
constexpr char kDoubleRight = '\xAF';  // »
constexpr char kLeft = '\x11';         // ◄
constexpr char kRight = '\x10';        // ►

}  // namespace

TCalendarView::TCalendarView(const TRect& bounds, const CalendarDate& today)
    : TView(bounds), today_(today), year_(today.Year), month_(today.Month) {
  Options |= ofSelectable;
}

void TCalendarView::ShowMonth(int year, int month) {
  year_ = year;
  month_ = month;
  // A step of zero sends the given month through the same StepMonth call that Step relies on.
  StepMonth(year_, month_, 0);
  DrawView();
}

void TCalendarView::Step(int months) {
  StepMonth(year_, month_, months);
  DrawView();
}

void TCalendarView::Draw() {
  const std::uint8_t normal = MapColor(1);
  const std::uint8_t marked = MapColor(2);
  TDrawBuffer buffer;
  buffer.MoveChar(0, ' ', normal, Size().X);
  const std::string title = std::string(MonthName(month_)) + " " + std::to_string(year_);
  buffer.MoveStr(kTitleLeft + (kTitleRoom - static_cast<int>(title.size())) / 2, title, normal);
  buffer.PutChar(kYearBack, kDoubleLeft);
  buffer.PutChar(kMonthBack, kLeft);
  buffer.PutChar(kMonthOn, kRight);
  buffer.PutChar(kYearOn, kDoubleRight);
  WriteLine(0, 0, Size().X, 1, buffer);

  buffer.MoveChar(0, ' ', normal, Size().X);
  buffer.MoveStr(kGridLeft, "Su Mo Tu We Th Fr Sa", normal);
  WriteLine(0, 1, Size().X, 1, buffer);

  const MonthGrid grid = BuildMonthGrid(year_, month_);
  // The day number alone is not enough: the same day in another month or year must stay unmarked.
  const bool todaysMonth = today_.Year == year_ && today_.Month == month_;
  // All six rows are written even when a month needs fewer, so blank ones wipe what a longer month
  // left there.
  for (int week = 0; week < 6; ++week) {
    buffer.MoveChar(0, ' ', normal, Size().X);
    for (int weekday = 0; weekday < 7; ++weekday) {
      const int day = grid.Days[static_cast<std::size_t>(week)][static_cast<std::size_t>(weekday)];
      if (day == 0) continue;
      std::string text = std::to_string(day);
      // Single digits are padded to line up under the two-letter weekday names.
      if (text.size() < 2) text.insert(0, 1, ' ');
      const int column = kGridLeft + kColumnWidth * weekday;
      buffer.MoveStr(column, text, todaysMonth && day == today_.Day ? marked : normal);
    }
    WriteLine(0, 2 + week, Size().X, 1, buffer);
  }
}

void TCalendarView::HandleEvent(TEvent& event) {
  // The base class goes first and may consume the event, so its type is examined only afterwards.
  TView::HandleEvent(event);
  if (event.What == evKeyDown) {
    switch (event.KeyCode) {
      case kbPgDn:
      case kbRight:
        Step(1);
        break;
      case kbPgUp:
      case kbLeft:
        Step(-1);
        break;
      case kbCtrlPgDn:
      case kbDown:
        Step(12);
        break;
      case kbCtrlPgUp:
      case kbUp:
        Step(-12);
        break;
      case kbHome:
        ShowMonth(today_.Year, today_.Month);
        break;
      default:
        if (event.CharCode() == '+') {
          Step(1);
        } else if (event.CharCode() == '-') {
          Step(-1);
        } else {
          // Leaves before the clearing below, so a key the calendar does not use stays available
          // to its owner.
          return;
        }
    }
    ClearEvent(event);
  } else if (event.What == evMouseDown) {
    const TPoint where = MakeLocal(event.Where);
    if (where.Y == 0) {
      if (where.X == kYearBack) Step(-12);
      if (where.X == kMonthBack) Step(-1);
      if (where.X == kMonthOn) Step(1);
      if (where.X == kYearOn) Step(12);
    }
    // A click anywhere in the view is used up, though only the four arrow columns of row 0 act on
    // it.
    ClearEvent(event);
  }
}

const TPalette& TCalendarView::GetPalette() const {
  return kScrollerPalette;
}

TCalendarWindow::TCalendarWindow(const CalendarDate& today)
    : TWindow(TRect(0, 0, 24, 10), "Calendar", wnNoNumber) {
  // No resizing: the columns and rows of the view are fixed.
  Flags = wfMove | wfClose;
  Palette = wpCyanWindow;
  TRect inside = GetExtent();
  // Taking off the frame leaves 22 x 8: room for the last arrow in column 21, and for the title,
  // the weekday names and six weeks.
  inside.Grow(-1, -1);
  View = Insert(std::make_unique<TCalendarView>(inside, today));
}

void TCalendarWindow::HandleEvent(TEvent& event) {
  // Caught before the view gets it; in a modeless window Esc takes the usual path instead.
  if (event.What == evKeyDown && event.KeyCode == kbEsc && GetState(sfModal)) {
    EndModal(cmCancel);
    ClearEvent(event);
    return;
  }
  TWindow::HandleEvent(event);
}
