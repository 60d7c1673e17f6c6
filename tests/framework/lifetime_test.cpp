// Lifetime: views that close themselves while handling an event, views removed in
// the middle of a dispatch, deleting inserted views, and teardown without callbacks.
#include "view_test_support.h"

namespace {

// Logs its destruction, and after its own handling of cmClose reads its members,
// as a window that closes itself and then finishes its handler does.
class TClosingWindow : public TTestWindow {
 public:
  // The log is borrowed and must outlive the window, since the destructor still writes to it.
  TClosingWindow(const TRect& bounds, EventLog* log) : TTestWindow(bounds, "Closing"), log_(log) {}
  ~TClosingWindow() override { log_->Add(Title, "destroyed"); }
  void HandleEvent(TEvent& event) override {
    // Decided before the base handler runs, because that handler may clear or change the event.
    bool closing = event.What == evCommand && event.Command == cmClose;
    TTestWindow::HandleEvent(event);
    // Title, log_ and Owner() are read after the close, so the object must stay alive until this
    // handler returns; a null owner shows it has already left the desktop.
    if (closing) log_->Add(Title, Owner() == nullptr ? "closed, still readable" : "still open");
  }

 private:
  EventLog* log_;
};

class Lifetime : public AppTest {};

TEST_F(Lifetime, AWindowMayCloseItselfFromItsOwnHandleEvent) {
  auto* other = desktop->Insert(std::make_unique<TTestWindow>(TRect(0, 0, 10, 4), "Other"));
  desktop->Insert(std::make_unique<TClosingWindow>(TRect(5, 2, 25, 8), &log));
  terminal.AddEvent(Command(cmClose));
  RunToQuit();
  EXPECT_EQ(log.Joined(), "Closing closed, still readable; Closing destroyed");
  EXPECT_EQ(desktop->Current(), other);
  // Other plus the one view the desktop already holds; the next test counts 1 once its only window
  // is gone.
  EXPECT_EQ(desktop->Count(), 2u);
  // Columns 5 to 8 are the inside of Other, column 9 is its right frame, and the remaining 15
  // cells are desktop background where the closed window stood.
  EXPECT_TRUE(ShowsPicture(terminal, 5, 3, 24, 3, "    ║░░░░░░░░░░░░░░░"));
}

TEST_F(Lifetime, DestroyOutsideDispatchDeletesAtOnce) {
  TView* closing = desktop->Insert(std::make_unique<TClosingWindow>(TRect(5, 2, 25, 8), &log));
  // No handler of the window is running here, so nothing delays the deletion, and `closing`
  // dangles from this call on.
  TView::Destroy(closing);
  EXPECT_EQ(log.Joined(), "Closing destroyed");
  EXPECT_EQ(desktop->Count(), 1u);
}

TEST_F(Lifetime, AViewRemovedDuringABroadcastIsSkipped) {
  auto* window = desktop->Insert(std::make_unique<TTestWindow>(TRect(0, 0, 20, 8), "W"));
  auto* victim = window->Insert(std::make_unique<TTestControl>(TRect(1, 1, 8, 2), "victim", &log));
  auto* bystander = window->Insert(std::make_unique<TTestControl>(TRect(1, 2, 8, 3), "bystander", &log));
  victim->EventMask |= evBroadcast;
  bystander->EventMask |= evBroadcast;
  struct TKiller : TTestControl {
    using TTestControl::TTestControl;
    TView* Victim = nullptr;
    void HandleEvent(TEvent& event) override {
      TTestControl::HandleEvent(event);
      // The exchange clears Victim before the deletion, so a later broadcast cannot delete it
      // twice; reset() then frees the view while the window is still passing the event round.
      if (event.What == evBroadcast && Victim != nullptr)
        Owner()->Delete(std::exchange(Victim, nullptr)).reset();
    }
  };
  // The frontmost view receives the broadcast first and frees the victim at once.
  auto* killer = window->Insert(std::make_unique<TKiller>(TRect(1, 3, 8, 4), "killer", &log));
  killer->EventMask |= evBroadcast;
  killer->Victim = victim;
  log.Entries.clear();
  // Going from front to back, the victim would come last, after the bystander, so it is freed
  // before its turn.
  Message(window, evBroadcast, cmRecordHistory, nullptr);
  EXPECT_EQ(log.Joined(), "killer bcast 60; bystander bcast 60");
  EXPECT_EQ(window->Count(), 2u);
}

TEST_F(Lifetime, DeletingAnInsertedViewTakesItOffTheScreen) {
  auto* window = desktop->Insert(std::make_unique<TTestWindow>(TRect(0, 0, 20, 8), "W"));
  auto* message = desktop->Insert(std::make_unique<TTestWindow>(TRect(4, 2, 16, 5), "Msg"));
  EXPECT_TRUE(ShowsPicture(terminal, 4, 3, 15, 3, "╔═══Msg════╗"));
  // The view must detach itself from the desktop as it dies, or the desktop would be left with a
  // dangling pointer.
  delete message;
  EXPECT_TRUE(ShowsPicture(terminal, 4, 3, 15, 3, "            "));
  EXPECT_EQ(desktop->Current(), window);
  EXPECT_TRUE(window->GetState(sfFocused | sfActive));
  EXPECT_EQ(desktop->Count(), 2u);
}

TEST_F(Lifetime, TearingDownAGroupMakesNoCallbacksToItsViews) {
  auto* window = desktop->Insert(std::make_unique<TTestWindow>(TRect(0, 0, 20, 8), "W"));
  for (const char* name : {"a", "b"}) {
    auto* control = window->Insert(std::make_unique<TTestControl>(TRect(1, 1, 8, 2), name, &log));
    // Set after Insert, so state changes made by the insertion itself go unlogged.
    control->OnSetState = [](TTestControl& self, std::uint16_t flags, bool) {
      self.Log->Add(self.Name, "state " + std::to_string(flags));
    };
  }
  std::unique_ptr<TView> removed = desktop->Delete(window);  // leaving the desktop may call back
  ASSERT_EQ(removed.get(), window);
  log.Entries.clear();
  // This destroys the window together with both controls; the log was cleared after the removal,
  // so an entry now could only come from the teardown.
  removed.reset();
  EXPECT_TRUE(log.Entries.empty()) << log.Joined();

  auto* again = desktop->Insert(std::make_unique<TTestWindow>(TRect(0, 0, 20, 8), "W"));
  again->Insert(std::make_unique<TTestControl>(TRect(1, 1, 8, 2), "c", &log))->OnSetState =
      [](TTestControl& self, std::uint16_t flags, bool) {
        self.Log->Add(self.Name, "state " + std::to_string(flags));
      };
  log.Entries.clear();
  // Here the window is still inserted, so the whole tree goes down from the top without a Delete
  // first.
  app.reset();  // the program's own teardown
  EXPECT_TRUE(log.Entries.empty()) << log.Joined();
  EXPECT_EQ(TProgram::Application, nullptr);
}

}  // namespace
