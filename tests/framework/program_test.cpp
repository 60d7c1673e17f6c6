// The program: its start, the command set and its change broadcast, idle time and
// the shell escape's suspend and resume.
#include "view_test_support.h"

namespace {

// Counts the command-set broadcasts that reach it.
class TCommandWatcher : public TView {
 public:
  // The empty rectangle gives the watcher nothing to show; it is in the window only to receive
  // events. Broadcasts reach it because evBroadcast is added to its mask. The counter belongs to
  // the caller and must outlive the view.
  explicit TCommandWatcher(int* count) : TView(TRect(0, 0, 0, 0)), count_(count) { EventMask |= evBroadcast; }
  void HandleEvent(TEvent& event) override {
    if (event.What == evBroadcast && event.Command == cmCommandSetChanged) ++*count_;
  }

 private:
  int* count_;
};

class Program : public AppTest {};

TEST_F(Program, StartsWithTheDesktopBetweenTheBarsAndTheWindowCommandsOff) {
  // Row 0 stays outside the desktop even though MenuBar is null below.
  EXPECT_EQ(desktop->GetBounds(), TRect(0, 1, 40, 11));
  EXPECT_EQ(app->Current(), desktop);
  EXPECT_EQ(app->MenuBar, nullptr);  // the default program has none
  for (std::uint16_t command : {cmZoom, cmClose, cmResize, cmNext, cmPrev}) {
    EXPECT_FALSE(TView::CommandEnabled(command)) << command;
  }
  for (int command : {int{cmQuit}, int{cmHelp}, int{cmOK}, int{cmSave}, 2200, 8193}) {
    EXPECT_TRUE(TView::CommandEnabled(static_cast<std::uint16_t>(command))) << command;
  }
}

TEST_F(Program, ACommandSetChangeIsBroadcastOnceBeforeTheNextEvent) {
  int broadcasts = 0;
  auto* window = desktop->Insert(std::make_unique<TTestWindow>(TRect(0, 0, 20, 6), "W"));
  window->Insert(std::make_unique<TCommandWatcher>(&broadcasts));
  auto* field = window->Insert(std::make_unique<TTestControl>(TRect(1, 1, 8, 2), "field", &log));
  field->Takes = {kbF2, kbF3};
  field->OnKey = [&](TTestControl&, std::uint16_t key) {
    // The first two calls change the set and the third finds cmSave already disabled, yet all of
    // this yields one broadcast. It is held back until the handler is done: F2 itself still logs
    // 0, the first F3 logs 1, and the second F3 stays at 1 because nothing changed in between.
    if (key == kbF2) {
      TView::DisableCommands({cmSave, cmFind});
      TView::EnableCommands({cmZoom});
      TView::DisableCommands({cmSave});  // no change: no extra notice
    }
    log.Add("seen", std::to_string(broadcasts));
  };
  terminal.AddKey(kbF2).AddKey(kbF3).AddKey(kbF3);
  RunToQuit();
  EXPECT_EQ(broadcasts, 1);
  EXPECT_EQ(log.Joined(),
            "field key 0x3C00; seen 0; field key 0x3D00; seen 1; field key 0x3D00; seen 1; field cmd 1; "
            "field valid 1 yes");
  EXPECT_FALSE(TView::CommandEnabled(cmSave));
  EXPECT_FALSE(TView::CommandEnabled(cmFind));
  EXPECT_TRUE(TView::CommandEnabled(cmZoom));
}

TEST_F(Program, IdleRunsWhenNoInputComesInTime) {
  struct TIdleApp : TTestApp {
    using TTestApp::TTestApp;
    void Idle() override { ++Calls; }
    int Calls = 0;
  };
  VirtualTerminal quiet({40, 12});
  // The fixture's application goes first, so that only one exists at a time.
  app.reset();
  TIdleApp idle(quiet);
  idle.Initialize();
  // The key falls midway between the idle calls at 200 and 300 ms, so the count does not hang on a
  // tie.
  quiet.AddWait(Millis(250)).AddKey(kbF3).AddEvent(Command(cmQuit));
  idle.Run();
  EXPECT_EQ(idle.Calls, 2);  // after 100 and 200 ms; the key came at 250
}

TEST_F(Program, SuspendGivesTheTerminalBackAndResumeRedraws) {
  desktop->Insert(std::make_unique<TTestWindow>(TRect(0, 0, 20, 6), "W"));
  app->Suspend();
  EXPECT_TRUE(terminal.Suspended());
  // Counted after the suspend, so the one extra write below belongs to Resume alone.
  int writes = terminal.Writes();
  app->Resume();
  EXPECT_FALSE(terminal.Suspended());
  EXPECT_EQ(terminal.Writes(), writes + 1);
  EXPECT_TRUE(ShowsPicture(terminal, 0, 1, 19, 1, "╔════════W═════════╗"));
}

}  // namespace
