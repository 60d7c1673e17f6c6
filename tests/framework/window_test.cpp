// Windows and their frames: the look of active and passive frames, moving and
// resizing by mouse and by keys, size limits, zoom, closing (also from the window's
// own HandleEvent), window numbers with Alt-digits, negative origins, the window
// commands kept in step, the title-update broadcast and non-selectable windows.
#include <cstdint>

#include "desk_test_support.h"
#include "framework/frame.h"

namespace {

class Windows : public DeskTest {};

TEST_F(Windows, FramesShowTitleNumberAndIconsOfTheActiveWindow) {
  AddWindow(TRect(1, 0, 21, 6), "Alpha", 1);
  AddWindow(TRect(12, 2, 36, 8), "Beta", 2);
  RunToQuit();
  EXPECT_TRUE(ShowsPicture(terminal, 0, 1, 39, 9, R"(
░┌──── Alpha ─1─────┐░░░░░░░░░░░░░░░░░░░
░│                  │░░░░░░░░░░░░░░░░░░░
░│          ╔═[■]════ Beta ══2═[↑]═╗░░░░
░│          ║                      ║░░░░
░│          ║                      ║░░░░
░└──────────║                      ║░░░░
░░░░░░░░░░░░║                      ║░░░░
░░░░░░░░░░░░╚═════════════════════─┘░░░░
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░)"));
  // Blue window colours: passive frame, active frame, icons; the shadow darkens.
  EXPECT_EQ(terminal.AttrAt({1, 1}), 0x17);
  EXPECT_EQ(terminal.AttrAt({12, 3}), 0x1F);
  EXPECT_EQ(terminal.AttrAt({15, 3}), 0x1A);
  EXPECT_EQ(terminal.AttrAt({14, 3}), 0x1F);  // the icon's brackets are frame
  EXPECT_EQ(terminal.AttrAt({35, 8}), 0x1A);  // the resize corner
  EXPECT_EQ(terminal.AttrAt({36, 4}), 0x08);
  EXPECT_EQ(terminal.AttrAt({14, 9}), 0x08);
  EXPECT_EQ(terminal.AttrAt({13, 9}), 0x17);  // the shadow starts two columns in
}

TEST_F(Windows, TitlesAreCutToTheRoomAndGetTitleIsAskedAtEveryDraw) {
  struct TCountingWindow : TWindow {
    using TWindow::TWindow;
    std::string GetTitle(int maxSize) const override {
      LastMaxSize = maxSize;
      return "Title " + std::to_string(++Draws);
    }
    mutable int Draws = 0;
    mutable int LastMaxSize = -1;
  };
  auto* counting = desktop->Insert(std::make_unique<TCountingWindow>(TRect(0, 0, 16, 6), "unused", 3));
  auto* plain = AddWindow(TRect(18, 0, 40, 6), "A title far too long", wnNoNumber);
  plain->Flags = wfMove;  // no icons to leave room for
  app->Redraw();
  int draws = counting->Draws;
  EXPECT_EQ(counting->LastMaxSize, 1);  // 16 wide: between the close icon and the number
  EXPECT_TRUE(ShowsPicture(terminal, 0, 1, 39, 1, "┌──── T ─3─────┐░░╔ A title far too lo ╗"));
  app->Redraw();
  EXPECT_EQ(counting->Draws, draws + 1);
}

}  // namespace

namespace {

class WindowMoves : public DeskTest {
 protected:
  WindowMoves() { window = AddWindow(TRect(5, 2, 25, 8), "W", 1); }

  // Drags with the left button from screen cell `from` through `to`, releasing at the end.
  void Drag(TPoint from, std::initializer_list<TPoint> to) {
    terminal.AddPress(from);
    for (TPoint where : to) terminal.AddMove(where);
    terminal.AddRelease(*(to.end() - 1));
    RunToQuit();
  }

  TWindow* window = nullptr;
};

TEST_F(WindowMoves, TheTitleBarDragsTheWindowWithinTheDesktop) {
  Drag({12, 3}, {{13, 4}, {16, 5}});  // the title bar is screen row 3
  EXPECT_EQ(window->GetBounds(), TRect(9, 4, 29, 10));
  EXPECT_FALSE(window->GetState(sfDragging));
  Drag({16, 5}, {{16, 0}});  // the top edge stays on the desktop
  EXPECT_EQ(window->GetBounds(), TRect(9, 0, 29, 6));
  Drag({16, 1}, {{-30, 1}});  // sideways at least one column stays visible
  EXPECT_EQ(window->GetBounds(), TRect(-19, 0, 1, 6));
}

TEST_F(WindowMoves, TheCornerResizesWithinTheSizeLimits) {
  Drag({24, 8}, {{29, 10}});  // the bottom-right corner
  EXPECT_EQ(window->GetBounds(), TRect(5, 2, 30, 10));
  Drag({29, 10}, {{10, 3}});
  EXPECT_EQ(window->GetBounds(), TRect(5, 2, 21, 8));  // TWindow::kMinWinSize
  Drag({20, 8}, {{60, 20}});
  EXPECT_EQ(window->GetBounds(), TRect(5, 2, 45, 12));  // at most the desktop's size
}

TEST_F(WindowMoves, APressOnAPassiveWindowOnlySelectsIt) {
  TWindow* front = AddWindow(TRect(20, 4, 40, 10), "Front", 2);
  Drag({12, 3}, {{16, 5}});
  EXPECT_EQ(window->GetBounds(), TRect(5, 2, 25, 8));
  EXPECT_TRUE(window->GetState(sfActive));
  EXPECT_FALSE(front->GetState(sfActive));
}

TEST_F(WindowMoves, CtrlF5MovesByArrowsAndResizesByShiftArrowsUntilEnter) {
  terminal.AddKey(kbCtrlF5).AddKey(kbRight).AddKey(kbRight).AddKey(kbDown);
  terminal.AddKey(kbRight, kbLeftShift).AddKey(kbDown, kbRightShift).AddKey(kbEnter);
  RunToQuit();
  EXPECT_FALSE(window->GetState(sfDragging));
  EXPECT_EQ(window->GetBounds(), TRect(7, 3, 28, 10));
}

TEST_F(WindowMoves, EscPutsTheWindowBackAndShrinkingStopsAtTheMinimum) {
  terminal.AddKey(kbCtrlF5).AddKey(kbLeft).AddKey(kbUp).AddKey(kbEsc);
  RunToQuit();
  EXPECT_EQ(window->GetBounds(), TRect(5, 2, 25, 8));
  terminal.AddKey(kbCtrlF5);
  for (int i = 0; i < 8; ++i) terminal.AddKey(kbLeft, kbLeftShift).AddKey(kbUp, kbLeftShift);
  terminal.AddKey(kbEnter);
  RunToQuit();
  EXPECT_EQ(window->GetBounds(), TRect(5, 2, 21, 8));
}

TEST_F(WindowMoves, ZoomFillsTheDesktopAndGoesBack) {
  terminal.AddKey(kbF5);
  RunToQuit();
  EXPECT_EQ(window->GetBounds(), TRect(0, 0, 40, 10));
  EXPECT_TRUE(ShowsPicture(terminal, 34, 1, 39, 1, "═[↕]═╗"));
  terminal.AddKey(kbF5);
  RunToQuit();
  EXPECT_EQ(window->GetBounds(), TRect(5, 2, 25, 8));
  EXPECT_TRUE(ShowsPicture(terminal, 19, 3, 24, 3, "═[↑]═╗"));
  // The zoom icon, and a double click on the title bar.
  terminal.AddClick({21, 3});
  RunToQuit();
  EXPECT_EQ(window->GetBounds(), TRect(0, 0, 40, 10));
  terminal.AddClick({15, 1}).AddClick({15, 1});
  RunToQuit();
  EXPECT_EQ(window->GetBounds(), TRect(5, 2, 25, 8));
}

}  // namespace
