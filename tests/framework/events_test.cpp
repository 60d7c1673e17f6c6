// Event routing: phases of focused events, broadcasts and their stop, disabled
// views, positional events, posted events and messages, mouse tracking, the
// program's keys and the status line's place in GetEvent.
#include "view_test_support.h"

namespace {

// Clears every broadcast it receives with command `Stops`, logging all of them.
class TBroadcastStopper : public TTestControl {
 public:
  using TTestControl::TTestControl;
  void HandleEvent(TEvent& event) override {
    TTestControl::HandleEvent(event);
    if (event.What == evBroadcast && event.Command == Stops) ClearEvent(event);
  }
  std::uint16_t Stops = 0;
};

// A window that logs the keys its subviews left to it.
class TKeyWatchingWindow : public TTestWindow {
 public:
  TKeyWatchingWindow(const TRect& bounds, EventLog* log) : TTestWindow(bounds, "W"), log_(log) {}
  void HandleEvent(TEvent& event) override {
    TTestWindow::HandleEvent(event);
    if (event.What == evKeyDown) log_->Add("window", Describe(event));
  }

 private:
  EventLog* log_;
};

class Events : public AppTest {
 protected:
  Events() { window = desktop->Insert(std::make_unique<TKeyWatchingWindow>(TRect(0, 0, 30, 9), &log)); }

  template <class V = TTestControl>
  V* Add(const char* name, int row, std::uint16_t options = ofSelectable) {
    auto control = std::make_unique<V>(TRect(1, row, 12, row + 1), name, &log);
    control->Options = options;
    return window->Insert(std::move(control));
  }

  TKeyWatchingWindow* window = nullptr;
};

TEST_F(Events, FocusedEventsGoThroughPreProcessFocusedAndPostProcess) {
  TTestControl* pre = Add("pre", 1, ofPreProcess);
  TTestControl* focused = Add("focused", 2);
  Add("post", 3, ofPostProcess);
  Add("other", 4, 0);
  focused->Select();
  focused->Takes = {kbEnter};
  pre->Takes = {kbF2};
  TEvent key = MakeKeyEvent(kbF3);
  window->HandleEvent(key);
  EXPECT_EQ(log.Joined(), "pre key 0x3D00; focused key 0x3D00; post key 0x3D00; window key 0x3D00");

  log.Entries.clear();
  key = MakeKeyEvent(kbEnter);  // taken by the focused view: post-process views never see it
  window->HandleEvent(key);
  EXPECT_EQ(log.Joined(), "pre key 0x1C0D; focused key 0x1C0D");

  log.Entries.clear();
  key = MakeKeyEvent(kbF2);  // taken before the focused view
  window->HandleEvent(key);
  EXPECT_EQ(log.Joined(), "pre key 0x3C00");
}

TEST_F(Events, PhaseIsVisibleToTheViewsAndRestoredAfterNestedDispatch) {
  struct TPhaseLogger : TTestControl {
    using TTestControl::TTestControl;
    void HandleEvent(TEvent& event) override {
      if (event.What == evKeyDown) {
        DispatchPhase phase = Owner()->Phase;
        Log->Add(Name, phase == DispatchPhase::kPreProcess    ? "pre"
                       : phase == DispatchPhase::kPostProcess ? "post"
                                                              : "focused");
        // A focus broadcast dispatched from inside a phase must not change it.
        Message(Owner(), evBroadcast, cmReceivedFocus, this);
      }
    }
  };
  Add<TPhaseLogger>("a", 1, ofSelectable | ofPreProcess | ofPostProcess)->Select();
  TEvent key = MakeKeyEvent(kbF3);
  window->HandleEvent(key);
  EXPECT_EQ(log.Joined(), "a pre; a focused; a post; window key 0x3D00");
}

TEST_F(Events, BroadcastsGoFrontToBackAndStopWhenCleared) {
  Add("first", 1);
  auto* middle = Add<TBroadcastStopper>("middle", 2);
  Add("last", 3);
  window->ForEach([](TView* view) { view->EventMask |= evBroadcast; });
  middle->Stops = cmCommandSetChanged;
  EXPECT_EQ(Message(window, evBroadcast, cmRecordHistory, nullptr), nullptr);
  EXPECT_EQ(log.Joined(), "last bcast 60; middle bcast 60; first bcast 60");

  log.Entries.clear();
  EXPECT_EQ(Message(window, evBroadcast, cmCommandSetChanged, nullptr), middle);  // the one that answered
  EXPECT_EQ(log.Joined(), "last bcast 52; middle bcast 52");
}

TEST_F(Events, ADefaultEventMaskGetsNoBroadcasts) {
  Add("plain", 1);
  Message(window, evBroadcast, cmRecordHistory, nullptr);
  EXPECT_TRUE(log.Entries.empty());
}

TEST_F(Events, DisabledViewsGetOnlyBroadcastsAndTheGroupSeesTheirKeys) {
  TTestControl* field = Add("field", 1);
  field->EventMask |= evBroadcast;
  field->Takes = {kbUp};
  field->SetState(sfDisabled, true);
  ASSERT_EQ(window->Current(), field);  // still current, as a spin button's field is
  TEvent key = MakeKeyEvent(kbUp);
  window->HandleEvent(key);
  Message(window, evBroadcast, cmRecordHistory, nullptr);
  terminal.AddClick(field->MakeGlobal({0, 0}));
  RunToQuit();
  EXPECT_EQ(log.Joined(), "window key 0x4800; field bcast 60; field valid 1 yes");
}

TEST_F(Events, MouseEventsGoToTheTopmostViewUnderTheMouse) {
  Add("under", 1, ofSelectable | ofFirstClick);
  Add("over", 1, ofSelectable | ofFirstClick);  // same cells, in front
  terminal.AddClick({2, 2}).AddClick({20, 2});
  RunToQuit();
  // The click beside both reached neither.
  EXPECT_EQ(log.Joined(), "over down 2,2; over cmd 1; under valid 1 yes; over valid 1 yes");
}

TEST_F(Events, PostedEventsComeNextInOrderAndMessagesAreHandledAtOnce) {
  TTestControl* focused = Add("focused", 1);
  app->PutEvent(Command(cmRecordHistory));
  focused->PutEvent(Command(cmDefault));  // through the owner chain to the program
  terminal.AddKey(kbF3);
  RunToQuit();
  EXPECT_EQ(log.Joined(),
            "focused cmd 60; focused cmd 14; focused key 0x3D00; window key 0x3D00; focused cmd 1; focused "
            "valid 1 yes");
  log.Entries.clear();
  Message(window, evCommand, cmDefault, nullptr);
  EXPECT_EQ(log.Joined(), "focused cmd 14");
}

TEST_F(Events, MouseTrackingSeesAutoRepeatUntilTheRelease) {
  struct TTracker : TTestControl {
    using TTestControl::TTestControl;
    void HandleEvent(TEvent& event) override {
      TTestControl::HandleEvent(event);
      if (event.What != evMouseDown) return;
      int repeats = 0;
      while (MouseEvent(event, evMouseAuto)) ++repeats;
      Log->Add(Name, std::to_string(repeats) + " repeats, " + Describe(event));
      ClearEvent(event);
    }
  };
  Add<TTracker>("arrow", 1, ofSelectable | ofFirstClick);
  // The first repeat comes 400 ms after the press, then one every 50 ms.
  terminal.AddPress({3, 2}).AddWait(Millis(560)).AddRelease({3, 2});
  RunToQuit();
  EXPECT_EQ(log.Entries.at(1), "arrow 4 repeats, up 3,2");
}

TEST_F(Events, AltDigitsAskTheDesktopForThatWindow) {
  window->Number = 1;
  auto* second =
      desktop->Insert(std::make_unique<TTestWindow>(TRect(5, 2, 20, 8), "Two", kBlueWindowPalette, 2));
  terminal.AddKey(kbAlt1);
  RunToQuit();
  EXPECT_EQ(desktop->Current(), window);
  terminal.AddKey(kbAlt2);
  RunToQuit();
  EXPECT_EQ(desktop->Current(), second);
  terminal.AddKey(kbAlt1).AddKey(kbAlt7);
  RunToQuit();
  EXPECT_EQ(desktop->Current(), window);
  EXPECT_EQ(log.Joined(), "window key 0x7E00");  // Alt-7: no such window, left to the focused views
}

TEST_F(Events, DesktopCyclesWindowsWithNextAndPrev) {
  auto* two = desktop->Insert(std::make_unique<TTestWindow>(TRect(5, 2, 20, 8), "Two"));
  auto* three = desktop->Insert(std::make_unique<TTestWindow>(TRect(8, 3, 25, 9), "Three"));
  TView::EnableCommands({cmNext, cmPrev});
  terminal.AddEvent(Command(cmNext));
  RunToQuit();
  EXPECT_EQ(desktop->Current(), window);  // the backmost came to the front
  terminal.AddEvent(Command(cmPrev)).AddEvent(Command(cmPrev));
  RunToQuit();
  EXPECT_EQ(desktop->Current(), two);  // window, then three went to the back
  std::vector<TView*> order;
  desktop->ForEach([&order](TView* view) { order.push_back(view); });
  EXPECT_EQ(order, (std::vector<TView*>{desktop->Background, three, window, two}));
}

TEST_F(Events, StatusLineKeysAreCommandsWhenGetEventReturns) {
  Add("focused", 1)->HelpCtx = 42;
  terminal.AddKey(kbF1).AddKey(kbAltX);
  app->Run();  // Alt-X ends it through the status line's cmQuit
  EXPECT_EQ(appLog.Joined(), "app cmd 9; app help 42; app cmd 1");
  EXPECT_EQ(log.Joined(), "focused cmd 1; focused valid 1 yes");
  EXPECT_TRUE(ShowsPicture(terminal, 0, 11, 9, 11, " F1 Help  "));
}

}  // namespace
