// Scroll bars on a window's frame: their look, arrows and page areas by mouse with
// auto-repeat, dragging the thumb, the keys of a keyboard-handling bar, the change
// broadcast, and a scroller following its bars.
#include "framework/scroll_bar.h"
#include "desk_test_support.h"
#include "framework/draw_buffer.h"
#include "framework/scroller.h"

namespace {

// Logs the scroll bar broadcasts that reach it with the bar's value.
class TBarWatcher : public TView {
 public:
  explicit TBarWatcher(EventLog* log) : TView(TRect(0, 0, 0, 0)), log_(log) { EventMask |= evBroadcast; }
  void HandleEvent(TEvent& event) override {
    if (event.What != evBroadcast) return;
    auto* bar = static_cast<TScrollBar*>(event.InfoPtr);
    if (event.Command == cmScrollBarChanged) log_->Add("changed", std::to_string(bar->Value));
    if (event.Command == cmScrollBarClicked) log_->Add("clicked", std::to_string(bar->Value));
  }

 private:
  EventLog* log_;
};

class ScrollBars : public DeskTest {
 protected:
  ScrollBars() {
    window = AddWindow(TRect(0, 0, 20, 10), "Bars", 1);
    vertical = window->StandardScrollBar(sbVertical | sbHandleKeyboard);
    horizontal = window->StandardScrollBar(sbHorizontal);
    window->Insert(std::make_unique<TBarWatcher>(&log));
  }

  // The vertical bar's eight cells, top to bottom.
  std::string VerticalPicture() const {
    std::string cells;
    for (int y = 2; y <= 9; ++y) cells += terminal.Picture(19, y, 19, y);
    return cells;
  }

  TWindow* window = nullptr;
  TScrollBar* vertical = nullptr;
  TScrollBar* horizontal = nullptr;
};

TEST_F(ScrollBars, StandardBarsSitOnTheFrameAndShowTheValue) {
  EXPECT_EQ(vertical->GetBounds(), TRect(19, 1, 20, 9));
  EXPECT_EQ(horizontal->GetBounds(), TRect(2, 9, 18, 10));
  EXPECT_TRUE(vertical->Options & ofPostProcess);
  EXPECT_FALSE(horizontal->Options & ofPostProcess);
  app->Redraw();
  EXPECT_EQ(VerticalPicture(), "▲▓▓▓▓▓▓▼");  // an empty range
  EXPECT_TRUE(ShowsPicture(terminal, 0, 10, 19, 10, "╚═◄▓▓▓▓▓▓▓▓▓▓▓▓▓▓►─┘"));
  vertical->SetParams(0, 0, 10, 4, 1);
  EXPECT_EQ(VerticalPicture(), "▲■▒▒▒▒▒▼");  // shown at once
  vertical->SetValue(5);
  EXPECT_EQ(VerticalPicture(), "▲▒▒▒■▒▒▼");
  vertical->SetValue(99);
  EXPECT_EQ(vertical->Value, 10);
  EXPECT_EQ(VerticalPicture(), "▲▒▒▒▒▒■▼");
  EXPECT_EQ(terminal.AttrAt({19, 2}), 0x31);  // blue window: arrows and page
  EXPECT_EQ(terminal.AttrAt({19, 8}), 0x31);
  EXPECT_EQ(log.Joined(), "changed 5; changed 10");
}

TEST_F(ScrollBars, AHeldArrowRepeatsAndAPageAreaStopsAtTheThumb) {
  vertical->SetParams(0, 0, 100, 10, 1);
  log.Entries.clear();
  terminal.AddPress({19, 9}).AddWait(Millis(1000)).AddRelease({19, 9});
  RunToQuit();
  // The press, then a repeat at 400 ms and every 50 ms up to 1000 ms.
  EXPECT_EQ(vertical->Value, 14);
  EXPECT_EQ(log.Entries.front(), "clicked 0");
  EXPECT_EQ(log.Entries.size(), 15u);
  vertical->SetValue(0);
  terminal.AddPress({19, 8}).AddWait(Millis(2000)).AddRelease({19, 8});
  RunToQuit();
  EXPECT_EQ(vertical->Value, 90);  // the thumb reached the mouse
  EXPECT_EQ(VerticalPicture(), "▲▒▒▒▒▒■▼");
}

TEST_F(ScrollBars, TheThumbIsDraggedAndSetsTheValueWhereItIsReleased) {
  vertical->SetParams(0, 0, 100, 10, 1);
  terminal.AddPress({19, 3}).AddMove({19, 6}).AddMove({20, 8}).AddRelease(
      {20, 8});  // a cell beside the bar still counts
  RunToQuit();
  EXPECT_EQ(vertical->Value, 100);
  terminal.AddPress({19, 8}).AddMove({19, 5}).AddRelease({19, 5});
  RunToQuit();
  EXPECT_EQ(vertical->Value, 40);
  // Let go far from the bar: the value stays.
  terminal.AddPress({19, 5}).AddMove({19, 7}).AddMove({30, 7}).AddRelease({30, 7});
  RunToQuit();
  EXPECT_EQ(vertical->Value, 40);
  EXPECT_EQ(VerticalPicture(), "▲▒▒■▒▒▒▼");
}

TEST_F(ScrollBars, AKeyboardBarTakesItsKeysWhenTheFocusedViewLeavesThem) {
  vertical->SetParams(50, 0, 100, 10, 1);
  horizontal->SetParams(5, 0, 10, 3, 1);
  struct Case {
    std::uint16_t Key;
    int Value;
  };
  for (Case step : {Case{kbDown, 51}, Case{kbUp, 50}, Case{kbPgDn, 60}, Case{kbPgUp, 50},
                    Case{kbCtrlPgDn, 100}, Case{kbCtrlPgUp, 0}, Case{kbRight, 0}}) {
    terminal.AddKey(step.Key);
    RunToQuit();
    EXPECT_EQ(vertical->Value, step.Value) << std::hex << step.Key;
  }
  EXPECT_EQ(horizontal->Value, 5);  // no keyboard handling asked for
}

TEST_F(ScrollBars, AScrollerFollowsItsBarsAndShowsThemOnlyWhileActive) {
  struct TTextScroller : TScroller {
    using TScroller::TScroller;
    void Draw() override {
      // The content: each cell shows the last digit of its content column.
      TDrawBuffer buffer;
      for (int x = 0; x < Size().X; ++x)
        buffer.MoveChar(x, static_cast<char>('0' + (Delta.X + x) % 10), MapColor(1), 1);
      WriteLine(0, 0, Size().X, Size().Y, buffer);
    }
  };
  auto* scroller = window->Insert(std::make_unique<TTextScroller>(TRect(1, 1, 19, 9), horizontal, vertical));
  scroller->GrowMode = gfGrowHiX | gfGrowHiY;
  scroller->SetLimit(100, 30);
  EXPECT_EQ(horizontal->Max, 82);
  EXPECT_EQ(horizontal->PgStep, 17);
  EXPECT_EQ(vertical->Max, 22);
  scroller->SetCursor(5, 0);
  scroller->ScrollTo(3, 4);
  EXPECT_EQ(scroller->Delta, (TPoint{3, 4}));
  EXPECT_EQ(scroller->Cursor(), (TPoint{2, -4}));  // the cursor stays on its content cell
  EXPECT_TRUE(ShowsPicture(terminal, 1, 2, 8, 2, "34567890"));
  terminal.AddClick({17, 10});  // the horizontal bar's right arrow
  RunToQuit();
  EXPECT_EQ(scroller->Delta, (TPoint{4, 4}));
  EXPECT_TRUE(ShowsPicture(terminal, 1, 2, 8, 2, "45678901"));
  // In a passive window the bars are hidden.
  AddWindow(TRect(22, 0, 40, 6), "Other", 2);
  EXPECT_FALSE(vertical->GetState(sfVisible));
  EXPECT_FALSE(horizontal->GetState(sfVisible));
  window->Select();
  EXPECT_TRUE(vertical->GetState(sfVisible));
  // Growing the window keeps the page steps in step with the scroller's size.
  window->GrowTo(30, 10);
  EXPECT_EQ(scroller->Size(), (TPoint{28, 8}));
  EXPECT_EQ(horizontal->PgStep, 27);
  EXPECT_EQ(horizontal->Max, 72);
}

}  // namespace
