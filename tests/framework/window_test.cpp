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

namespace {

// A window that counts its destruction, refuses to close while Keep is set, and
// closes itself on the command kSelfClose (as a window that deletes its record does).
class TClosingWindow : public TWindow {
 public:
  static constexpr std::uint16_t kSelfClose = 1000;

  TClosingWindow(const TRect& bounds, int number, int* destroyed)
      : TWindow(bounds, "C", number), destroyed_(destroyed) {}
  ~TClosingWindow() override { ++*destroyed_; }

  bool Valid(std::uint16_t command) override {
    return !(command == cmClose && Keep) && TWindow::Valid(command);
  }
  void HandleEvent(TEvent& event) override {
    TWindow::HandleEvent(event);
    if (event.What == evCommand && event.Command == kSelfClose) {
      Close();
      // Still safe to touch: the deletion waits until the event is done.
      Title = "closed";
      ClearEvent(event);
    }
  }

  bool Keep = false;

 private:
  int* destroyed_;
};

class WindowClosing : public DeskTest {};

TEST_F(WindowClosing, AltF3AndTheCloseIconCloseOnlyWhenValidAgrees) {
  int destroyed = 0;
  auto* back = desktop->Insert(std::make_unique<TClosingWindow>(TRect(0, 0, 20, 6), 1, &destroyed));
  auto* front = desktop->Insert(std::make_unique<TClosingWindow>(TRect(10, 2, 30, 8), 2, &destroyed));
  front->Keep = true;
  terminal.AddKey(kbAltF3);
  RunToQuit();
  EXPECT_EQ(destroyed, 0);
  EXPECT_EQ(desktop->Current(), front);
  front->Keep = false;
  terminal.AddKey(kbAltF3);
  RunToQuit();
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(desktop->Current(), back);
  terminal.AddClick({3, 1});  // the close icon of the remaining window
  RunToQuit();
  EXPECT_EQ(destroyed, 2);
  EXPECT_EQ(desktop->Current(), nullptr);
  EXPECT_EQ(log.Joined(), "get 4; get 4; get 4");  // cmClose, each taken by a window
}

TEST_F(WindowClosing, AWindowClosesItselfFromItsOwnHandleEvent) {
  int destroyed = 0;
  desktop->Insert(std::make_unique<TClosingWindow>(TRect(0, 0, 20, 6), 1, &destroyed));
  terminal.AddEvent(CommandEvent(TClosingWindow::kSelfClose));
  RunToQuit();
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(desktop->Count(), 1u);  // the background
  EXPECT_TRUE(ShowsPicture(terminal, 0, 1, 19, 1, "░░░░░░░░░░░░░░░░░░░░"));
}

TEST_F(WindowClosing, AModalWindowAskedToCloseEndsItsRunWithCancel) {
  TWindow dialog(TRect(5, 2, 25, 8), "Dialog", wnNoNumber);
  terminal.AddKey(kbAltF3);
  EXPECT_EQ(desktop->ExecView(&dialog), cmCancel);
}

TEST_F(WindowClosing, TheWindowCommandsFollowTheSelectedWindow) {
  auto enabled = [&] {
    std::string text;
    for (std::uint16_t command : {cmNext, cmPrev, cmZoom, cmResize, cmClose}) {
      text += TView::CommandEnabled(command) ? "1" : "0";
    }
    return text;
  };
  EXPECT_EQ(enabled(), "00000");
  TWindow* first = AddWindow(TRect(0, 0, 20, 6), "1", 1);
  EXPECT_EQ(enabled(), "11111");
  auto closeOnly = std::make_unique<TWindow>(TRect(5, 2, 25, 8), "2", 2);
  closeOnly->Flags = wfClose;
  TWindow* fixed = desktop->Insert(std::move(closeOnly));
  EXPECT_EQ(enabled(), "11001");
  first->Select();
  EXPECT_EQ(enabled(), "11111");
  desktop->Delete(first);
  EXPECT_EQ(desktop->Current(), fixed);
  EXPECT_EQ(enabled(), "11001");
  delete fixed;  // deleted without Close: its commands go too
  EXPECT_EQ(enabled(), "00000");
}

}  // namespace

namespace {

class WindowNumbers : public DeskTest {};

TEST_F(WindowNumbers, AltDigitsSelectTheWindowWithThatNumber) {
  TWindow* one = AddWindow(TRect(0, 0, 20, 6), "one", 1);
  TWindow* two = AddWindow(TRect(2, 1, 22, 7), "two", 2);
  TWindow* none = AddWindow(TRect(4, 2, 24, 8), "none", wnNoNumber);
  TWindow* hidden = AddWindow(TRect(6, 3, 26, 9), "hidden", 4);
  hidden->Hide();
  struct Case {
    std::uint16_t Key;
    TWindow* Selected;
  };
  for (Case step : {Case{kbAlt1, one}, Case{kbAlt2, two}, Case{kbAlt4, two}, Case{kbAlt5, two}}) {
    terminal.AddKey(step.Key);
    RunToQuit();
    EXPECT_EQ(desktop->Current(), step.Selected) << std::hex << step.Key;
  }
  none->Select();
  terminal.AddKey(kbAlt0);
  RunToQuit();
  EXPECT_EQ(desktop->Current(), none);
  EXPECT_EQ(desktop->FirstThat([](const TView* view) { return view->GetState(sfVisible); }), none);
}

TEST_F(WindowNumbers, AWindowMayStartAboveAndLeftOfTheDesktop) {
  // The tenth window of the program: no number, one cell up and left of the corner.
  TWindow* window = AddWindow(TRect(-1, -1, 40, 10), "Tenth", wnNoNumber);
  app->Redraw();
  EXPECT_TRUE(ShowsPicture(terminal, 0, 0, 39, 10, R"(
                                        
                                       ║
                                       ║
                                       ║
                                       ║
                                       ║
                                       ║
                                       ║
                                       ║
                                       ║
══════════════════════════════════════─┘)"));
  // It moves by keys like any other; Esc puts it back exactly.
  terminal.AddKey(kbCtrlF5).AddKey(kbRight).AddKey(kbEsc);
  RunToQuit();
  EXPECT_EQ(window->GetBounds(), TRect(-1, -1, 40, 10));
  window->Zoom();
  EXPECT_EQ(window->GetBounds(), TRect(0, 0, 40, 10));
  window->Zoom();
  EXPECT_EQ(window->GetBounds(), TRect(-1, -1, 40, 10));
}

TEST_F(WindowNumbers, TheTitleUpdateBroadcastRedrawsTheFrameAtOnce) {
  struct TNamedWindow : TWindow {
    using TWindow::TWindow;
    std::string GetTitle(int) const override { return Name; }
    std::string Name = "Untitled";
  };
  auto* window = desktop->Insert(std::make_unique<TNamedWindow>(TRect(0, 0, 30, 6), "", 1));
  app->Redraw();
  EXPECT_TRUE(ShowsPicture(terminal, 0, 1, 29, 1, "╔═[■]═════ Untitled ═══1═[↑]═╗"));
  window->Name = "Pale Ale";
  int writes = terminal.Writes();
  Message(desktop, evBroadcast, cmUpdateTitle, window);
  EXPECT_GT(terminal.Writes(), writes);
  EXPECT_TRUE(ShowsPicture(terminal, 0, 1, 29, 1, "╔═[■]═════ Pale Ale ═══1═[↑]═╗"));
}

TEST_F(WindowNumbers, ANonSelectableWindowIsCentredAndNeverTakesTheFocus) {
  TWindow* editor = AddWindow(TRect(0, 0, 30, 8), "Editor", 1);
  auto message = std::make_unique<TWindow>(TRect(3, 3, 34, 6), "", wnNoNumber);
  message->Options = ofFramed | ofCentered;
  TWindow* shown = desktop->Insert(std::move(message));
  EXPECT_EQ(shown->GetBounds(), TRect(4, 3, 35, 6));
  EXPECT_EQ(desktop->Current(), editor);
  terminal.AddClick({10, 5});
  RunToQuit();
  EXPECT_EQ(desktop->Current(), editor);
  EXPECT_FALSE(shown->GetState(sfActive));
  EXPECT_TRUE(ShowsPicture(terminal, 4, 4, 34, 4, "┌─────────────────────────────┐"));
}

}  // namespace
