/*
 * Drives the mouse timing with hand-made events and explicit times in milliseconds, so no real
 * clock takes part. Process completes an event in place with the double-click mark and the
 * buttons, and Poll yields a repeat once the time given by Deadline has come. Both depend on what
 * earlier presses and releases left in the object, so the tests start with a fresh one and never
 * pass a time that goes backwards.
 */
#include "framework/terminal/mouse_timing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "event_support.h"

namespace {

TEvent Press(TPoint where, std::uint8_t button = mbLeftButton) {
  return MakeMouseEvent(evMouseDown, where, button);
}
TEvent Release(TPoint where, std::uint8_t button = mbLeftButton) {
  return MakeMouseEvent(evMouseUp, where, button);
}

// Feeds `event` at `time` and returns it as completed.
std::string At(TMouseTiming& timing, int time, TEvent event) {
  // `event` is this function's own copy, so the caller sees what Process filled in only through
  // the returned text.
  timing.Process(event, Millis(time));
  return Describe(event);
}

TEST(MouseTiming, SecondPressOfTheSameButtonAtTheSameCellSoonIsADoubleClick) {
  struct Case {
    const char* Name;
    int SecondTime;
    TPoint SecondWhere;
    std::uint8_t SecondButton;
    bool Double;
  };
  // The first press comes at 0 and its release at 50; with 400 accepted and 401 refused, the limit
  // is 400 ms between the presses.
  const Case cases[] = {
      {"quick, same cell", 150, {5, 5}, mbLeftButton, true},
      {"just in time", 400, {5, 5}, mbLeftButton, true},
      {"too late", 401, {5, 5}, mbLeftButton, false},
      {"other cell", 150, {6, 5}, mbLeftButton, false},
      {"other button", 150, {5, 5}, mbRightButton, false},
      {"right button twice", 150, {5, 5}, mbRightButton, false},  // first press below is left
  };
  for (const Case& c : cases) {
    TMouseTiming timing;
    At(timing, 0, Press({5, 5}));
    At(timing, 50, Release({5, 5}));
    TEvent second = Press(c.SecondWhere, c.SecondButton);
    timing.Process(second, Millis(c.SecondTime));
    EXPECT_EQ(second.Double, c.Double) << c.Name;
  }
  TMouseTiming right;
  At(right, 0, Press({1, 1}, mbRightButton));
  At(right, 10, Release({1, 1}, mbRightButton));
  EXPECT_EQ(At(right, 100, Press({1, 1}, mbRightButton)), "down 1,1 b2 double");
}

TEST(MouseTiming, AThirdQuickPressStartsAfresh) {
  TMouseTiming timing;
  std::vector<std::string> downs;
  // The presses at 0, 100, 200 and 300 are all close enough to pair up. The third stays single
  // because the second has used up the pair, and the fourth then pairs with the third.
  for (int click = 0; click < 4; ++click) {
    downs.push_back(At(timing, click * 100, Press({3, 3})));
    At(timing, click * 100 + 20, Release({3, 3}));
  }
  EXPECT_EQ(downs, (std::vector<std::string>{"down 3,3 b1", "down 3,3 b1 double", "down 3,3 b1",
                                             "down 3,3 b1 double"}));
}

TEST(MouseTiming, AutoRepeatsWhileHeldAfterTheDelayThenAtTheInterval) {
  TMouseTiming timing;
  EXPECT_FALSE(timing.Deadline().has_value());
  At(timing, 1000, Press({4, 2}));
  EXPECT_EQ(timing.Deadline(), Millis(1400));
  std::vector<std::string> seen;
  // The press at 1000 makes the first repeat due at 1400, and later ones follow every 50 ms. The
  // move at 1420 is processed before that step's poll; it changes the place of the repeats but not
  // their schedule, so 1450 still fires, now at 7,3.
  for (int time = 1000; time <= 1560; time += 10) {
    if (time == 1420) At(timing, time, MakeMouseEvent(evMouseMove, {7, 3}, 0));  // a drag moves the repeats
    if (std::optional<TEvent> repeat = timing.Poll(Millis(time))) {
      seen.push_back(std::to_string(time) + " " + Describe(*repeat));
    }
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"1400 auto 4,2 b1", "1450 auto 7,3 b1", "1500 auto 7,3 b1",
                                            "1550 auto 7,3 b1"}));
  EXPECT_EQ(At(timing, 1570, Release({7, 3})), "up 7,3 b1");
  // Without the release a repeat would have been due at 1600, long before this poll.
  EXPECT_FALSE(timing.Poll(Millis(2000)).has_value());
  EXPECT_FALSE(timing.Deadline().has_value());
}

TEST(MouseTiming, ALatePollDoesNotCatchUp) {
  TMouseTiming timing;
  At(timing, 0, Press({0, 0}));
  EXPECT_TRUE(timing.Poll(Millis(2000)).has_value());
  // By 2000 the repeats of 400, 450 and so on would number 33, yet one poll gives one event. The
  // next is counted from that poll: 2000 + 50 = 2050.
  EXPECT_FALSE(timing.Poll(Millis(2001)).has_value());
  EXPECT_EQ(timing.Deadline(), Millis(2050));
}

TEST(MouseTiming, CompletesButtonsOfReleasesAndMovesThatNameNone) {
  TMouseTiming timing;
  EXPECT_EQ(At(timing, 0, Press({1, 1})), "down 1,1 b1");
  EXPECT_EQ(At(timing, 10, Press({1, 1}, mbRightButton)), "down 1,1 b3");  // both held now
  EXPECT_EQ(At(timing, 20, MakeMouseEvent(evMouseMove, {2, 1}, 0)), "move 2,1 b3");
  // A press or move reports all buttons held, 1 + 2 = 3, but a release reports just the one let
  // go.
  EXPECT_EQ(At(timing, 30, Release({2, 1}, mbRightButton)), "up 2,1 b2");
  EXPECT_EQ(timing.Held(), mbLeftButton);
  EXPECT_EQ(At(timing, 40, Release({2, 1}, 0)), "up 2,1 b1");  // an X10 release names no button
  EXPECT_EQ(timing.Held(), 0);
}

}  // namespace
