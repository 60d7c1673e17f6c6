/*
 * Plays scripts on a terminal that has its own clock, and checks the events it hands out and the
 * screen it keeps. The Add calls queue keys, waits, mouse actions and resizes; ReadEvent takes
 * them in order and moves Now forward over the waits. Reading past the end of the script throws,
 * so a reading loop has to ask ScriptDone first. On the output side Write stores a frame, which
 * Picture, AttrAt and the cursor getters read back.
 */
#include "framework/terminal/virtual_terminal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "event_support.h"
#include "framework/terminal/keys.h"

namespace {

// Reads events until the script is done; each entry is "<time> <event>".
std::vector<std::string> Play(VirtualTerminal& terminal, Millis timeout = kWaitForever) {
  std::vector<std::string> seen;
  while (!terminal.ScriptDone()) {
    TEvent event = terminal.ReadEvent(timeout);
    seen.push_back(std::to_string(terminal.Now().count()) + " " + Describe(event));
  }
  return seen;
}

TEST(VirtualTerminal, PlaysKeysAndWaitsOnItsClock) {
  VirtualTerminal terminal;
  // The wait delays all that is queued after it, so only F1 comes at 0. Text arrives as one key
  // event per character.
  terminal.AddKey(kbF1).AddWait(Millis(250)).AddText("Ok").AddKey(kbAltX, kbAltShift);
  EXPECT_EQ(Play(terminal),
            (std::vector<std::string>{"0 key 3B00", "250 key 184F", "250 key 256B", "250 key 2D00 alt"}));
}

TEST(VirtualTerminal, ATimeoutShorterThanTheWaitReturnsNothing) {
  VirtualTerminal terminal;
  terminal.AddWait(Millis(100)).AddKey(kbEnter);
  // Each empty read moves the clock by its timeout of 30 ms and uses up that much of the wait.
  // After 90 only 10 ms are left, so the fourth read ends at 100 and not at 120.
  EXPECT_EQ(Play(terminal, Millis(30)),
            (std::vector<std::string>{"30 nothing", "60 nothing", "90 nothing", "100 key 1C0D"}));
}

TEST(VirtualTerminal, MouseTimingRunsOnTheVirtualClock) {
  VirtualTerminal terminal;
  // A click is a press and a release at the same moment, so these presses are 200 ms apart.
  terminal.AddClick({10, 3}).AddWait(Millis(200)).AddClick({10, 3});  // a double click
  // The press falls at 200 + 1000 = 1200, which makes repeats due at 1600, 1650 and 1700. The
  // release is due at 1700 too, and the repeat comes out first.
  terminal.AddWait(Millis(1000)).AddPress({20, 4}).AddWait(Millis(500)).AddRelease({20, 4});
  EXPECT_EQ(Play(terminal),
            (std::vector<std::string>{"0 down 10,3 b1", "0 up 10,3 b1", "200 down 10,3 b1 double",
                                      "200 up 10,3 b1", "1200 down 20,4 b1", "1600 auto 20,4 b1",
                                      "1650 auto 20,4 b1", "1700 auto 20,4 b1", "1700 up 20,4 b1"}));
}

TEST(VirtualTerminal, AScriptThatRunsOutFailsInsteadOfHanging) {
  VirtualTerminal terminal;
  terminal.AddKey(kbEsc);
  terminal.ReadEvent(kWaitForever);
  try {
    terminal.ReadEvent(kWaitForever);
    FAIL() << "expected ScriptEnded";
  } catch (const VirtualTerminal::ScriptEnded& ended) {
    EXPECT_NE(std::string(ended.what()).find("script ran out"), std::string::npos) << ended.what();
  }
  EXPECT_THROW(terminal.ReadEvent(Millis(0)), VirtualTerminal::ScriptEnded);  // also when only polling
}

TEST(VirtualTerminal, EndlessPollingWhileTheScriptWaitsFails) {
  VirtualTerminal terminal;
  terminal.AddWait(Millis(10)).AddKey(kbEnter);
  // The loop has no exit but the exception: if zero-timeout reads went on returning nothing, the
  // test would hang here.
  EXPECT_THROW(
      {
        for (;;) terminal.ReadEvent(Millis(0));
      },
      VirtualTerminal::ScriptEnded);
}

TEST(VirtualTerminal, ShowsFramesAsTextAndAttributes) {
  VirtualTerminal terminal({6, 3});
  // Cells run row by row, 6 to a row, so index 6 + 1 is column 1 of row 1.
  std::vector<ScreenCell> frame(18, ScreenCell{' ', 0x17});
  const std::string top = "\xC9\xCD\xCD\xCD\xCD\xBB";
  for (int x = 0; x < 6; ++x) frame[x] = {static_cast<std::uint8_t>(top[x]), 0x1F};
  frame[6 + 1] = {0x01, 0x1E};
  frame[6 + 2] = {'A', 0x70};
  terminal.Write(frame, {6, 3}, {2, 1}, CursorShape::Block);
  EXPECT_EQ(terminal.Picture(), "╔════╗\n ☺A   \n      ");
  // The last two arguments are the far corner, itself included, and not a size: columns 1 to 2 of
  // rows 0 to 1.
  EXPECT_EQ(terminal.Picture(1, 0, 2, 1), "══\n☺A");
  EXPECT_EQ(terminal.AttrAt({2, 1}), 0x70);
  EXPECT_EQ(terminal.CursorPosition(), (TPoint{2, 1}));
  EXPECT_EQ(terminal.Cursor(), CursorShape::Block);
  EXPECT_EQ(terminal.LastWriteChanges(), 18u);

  frame[6 + 2] = {'B', 0x70};
  terminal.Write(frame, {6, 3}, {9, 9}, CursorShape::Underline);  // cursor off screen: hidden
  // Only the cell that went from A to B differs from the frame before.
  EXPECT_EQ(terminal.LastWriteChanges(), 1u);
  EXPECT_EQ(terminal.Cursor(), CursorShape::Hidden);

  std::vector<ScreenCell> small(4, ScreenCell{'x', 0x07});  // a 2x2 frame: the rest goes blank
  terminal.Write(small, {2, 2}, {0, 0}, CursorShape::Underline);
  EXPECT_EQ(terminal.Picture(), "xx    \nxx    \n      ");
}

TEST(VirtualTerminal, ResizeChangesTheScreenAndIsReported) {
  VirtualTerminal terminal;
  terminal.AddResize({100, 30});
  TEvent event = terminal.ReadEvent(kWaitForever);
  EXPECT_EQ(Describe(event), "resize 100x30");
  EXPECT_EQ(terminal.Size(), (TPoint{100, 30}));
  // Rows count from 0, so 29 is the last of the 30.
  EXPECT_EQ(terminal.Row(29).size(), 100u);
}

}  // namespace
