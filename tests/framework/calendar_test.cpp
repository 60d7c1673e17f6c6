// The calendar window on a virtual screen: a known month with its first weekday and
// today marked, stepping months and years by keys and by the arrows, back to today's
// month, and the window's place among the others.
#include "framework/calendar.h"

#include "view_test_support.h"

namespace {

// Passes a fixed date as today, so the pictures and the marked day don't depend on the clock.
class CalendarWindows : public AppTest {
 protected:
  CalendarWindows() : AppTest({40, 14}) {
    window = desktop->Insert(std::make_unique<TCalendarWindow>(CalendarDate{1992, 2, 14}));
  }

  TCalendarWindow* window = nullptr;
};

TEST_F(CalendarWindows, ShowsTheMonthOfTodayWithTodayMarked) {
  RunToQuit();
  EXPECT_TRUE(ShowsPicture(terminal, 0, 1, 23, 10, R"(
╔═[■]══ Calendar ══════╗
║« ◄ February 1992  ► »║
║ Su Mo Tu We Th Fr Sa ║
║                    1 ║
║  2  3  4  5  6  7  8 ║
║  9 10 11 12 13 14 15 ║
║ 16 17 18 19 20 21 22 ║
║ 23 24 25 26 27 28 29 ║
║                      ║
╚══════════════════════╝)"));
  // The gap between 9 and 10 gives the unmarked colour. Each day takes three columns, its digits
  // starting at 2 + 3 * weekday, so Friday the 14th covers columns 17 and 18; column 16 is the
  // space before it and column 20 begins the 15th.
  const std::uint8_t normal = terminal.AttrAt({4, 6});
  EXPECT_NE(terminal.AttrAt({17, 6}), normal);  // the 14th
  EXPECT_EQ(terminal.AttrAt({18, 6}), terminal.AttrAt({17, 6}));
  EXPECT_EQ(terminal.AttrAt({16, 6}), normal);
  EXPECT_EQ(terminal.AttrAt({20, 6}), normal);
}

TEST_F(CalendarWindows, KeysStepMonthsAndYears) {
  struct Case {
    std::uint16_t Key;
    int Year, Month;
  };
  // The cases share one window, so each starts from the month the one before it left: Ctrl-PgDn
  // goes from 1992/2 to 1993/2, then Down to 1994/2. Their order matters. Home at the end has to
  // jump from 1991/12 back to the month of today.
  const Case cases[] = {
      {kbPgDn, 1992, 3},     {kbRight, 1992, 4}, {CharKeyCode('+'), 1992, 5},
      {kbPgUp, 1992, 4},     {kbLeft, 1992, 3},  {CharKeyCode('-'), 1992, 2},
      {kbCtrlPgDn, 1993, 2}, {kbDown, 1994, 2},  {kbCtrlPgUp, 1993, 2},
      {kbUp, 1992, 2},       {kbLeft, 1992, 1},  {kbLeft, 1991, 12},
      {kbHome, 1992, 2},
  };
  for (const Case& c : cases) {
    terminal.AddKey(c.Key);
    RunToQuit();
    EXPECT_EQ(window->View->Year(), c.Year) << std::hex << c.Key;
    EXPECT_EQ(window->View->Month(), c.Month) << std::hex << c.Key;
  }
}

TEST_F(CalendarWindows, TheArrowsStepByMouseAndOtherMonthsMarkNothing) {
  terminal.AddClick({3, 2});  // ◄
  RunToQuit();
  EXPECT_TRUE(ShowsPicture(terminal, 1, 2, 22, 9, R"(
« ◄  January 1992  ► »
 Su Mo Tu We Th Fr Sa 
           1  2  3  4 
  5  6  7  8  9 10 11 
 12 13 14 15 16 17 18 
 19 20 21 22 23 24 25 
 26 27 28 29 30 31    
                      )"));
  // In this month the 14th is a Tuesday and starts at column 8 of the same row, so a mark that
  // compared only the day number would show here.
  EXPECT_EQ(terminal.AttrAt({8, 6}), terminal.AttrAt({4, 6}));  // the 14th of January is no day to mark
  // From January 1992 the clicks lead to January 1993, January 1994, January 1993 and February
  // 1993: the outer arrows step years, the inner ones months.
  terminal.AddClick({22, 2}).AddClick({22, 2}).AddClick({1, 2}).AddClick({20, 2});  // », », «, ►
  RunToQuit();
  EXPECT_EQ(window->View->Year(), 1993);
  EXPECT_EQ(window->View->Month(), 2);
  EXPECT_TRUE(ShowsPicture(terminal, 1, 2, 22, 2, "« ◄ February 1993  ► »"));
}

TEST_F(CalendarWindows, AMonthOfSixWeeksAndTheLimitsOfTheCalendar) {
  // March 2024 has five empty cells before its first day, and 5 + 31 = 36 cells need a sixth row.
  window->View->ShowMonth(2024, 3);
  RunToQuit();
  EXPECT_TRUE(ShowsPicture(terminal, 1, 4, 22, 9, R"(
                 1  2 
  3  4  5  6  7  8  9 
 10 11 12 13 14 15 16 
 17 18 19 20 21 22 23 
 24 25 26 27 28 29 30 
 31                   )"));
  window->View->ShowMonth(9999, 12);
  terminal.AddKey(kbPgDn);
  RunToQuit();
  EXPECT_EQ(window->View->Year(), 9999);
  EXPECT_EQ(window->View->Month(), 12);
}

TEST_F(CalendarWindows, IsAModelessWindowThatStaysOutOfTilingAndTakesAHelpContext) {
  auto* other = desktop->Insert(std::make_unique<TTestWindow>(TRect(10, 3, 35, 10), "Recipe"));
  window->HelpCtx = 3;
  window->Select();
  EXPECT_EQ(app->GetHelpCtx(), 3);
  EXPECT_EQ(window->Options & ofTileable, 0);
  EXPECT_EQ(window->Flags & (wfGrow | wfZoom), 0);
  other->Select();
  EXPECT_EQ(window->Owner(), desktop);  // still open beside the other window
  window->Select();
  TEvent close = Command(cmClose);
  window->HandleEvent(close);
  // Only addresses are compared, so the check holds even if closing has destroyed the window; it
  // must not be dereferenced from here on.
  EXPECT_EQ(desktop->FirstThat([&](TView* view) { return view == window; }), nullptr);
}

}  // namespace
