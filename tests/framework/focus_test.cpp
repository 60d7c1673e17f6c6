// Focus and selection: which view becomes current on insertion, tab order, the
// focus broadcasts, validation when the user leaves a control, help contexts.
#include "view_test_support.h"

namespace {

// Logs the focus broadcasts its owner receives: "received <name>", "released <name>".
class TFocusWatcher : public TView {
 public:
  explicit TFocusWatcher(EventLog* log) : TView(TRect(0, 0, 0, 0)), log_(log) { EventMask |= evBroadcast; }
  void HandleEvent(TEvent& event) override {
    if (event.What != evBroadcast) return;
    auto* control = static_cast<TTestControl*>(event.InfoPtr);
    if (event.Command == cmReceivedFocus) log_->Add("received", control->Name);
    if (event.Command == cmReleasedFocus) log_->Add("released", control->Name);
  }

 private:
  EventLog* log_;
};

class Focus : public AppTest {
 protected:
  Focus() {
    dialog = desktop->Insert(std::make_unique<TTestWindow>(TRect(0, 0, 30, 9), "D", kGrayDialogPalette));
  }

  TTestControl* Add(const char* name, int row, bool selectable = true) {
    auto control = std::make_unique<TTestControl>(TRect(1, row, 12, row + 1), name, &log);
    if (!selectable) control->Options &= static_cast<std::uint16_t>(~ofSelectable);
    return dialog->Insert(std::move(control));
  }
  std::string CurrentName() const {
    auto* current = static_cast<TTestControl*>(dialog->Current());
    return current != nullptr ? current->Name : "none";
  }
  // The screen position of a control's first cell.
  static TPoint At(const TView* view) { return view->MakeGlobal({0, 0}); }

  TTestWindow* dialog = nullptr;
};

TEST_F(Focus, InsertingAVisibleSelectableViewMakesItCurrent) {
  Add("a", 1);
  EXPECT_EQ(CurrentName(), "a");
  Add("label", 2, false);
  EXPECT_EQ(CurrentName(), "a");
  auto hidden = std::make_unique<TTestControl>(TRect(1, 3, 12, 4), "hidden", &log);
  hidden->Hide();
  TTestControl* shown = dialog->Insert(std::move(hidden));
  EXPECT_EQ(CurrentName(), "a");
  shown->Select();  // a hidden view never becomes current
  EXPECT_EQ(CurrentName(), "a");
  shown->Show();  // nor by being shown while the group has a current view
  EXPECT_EQ(CurrentName(), "a");
  Add("b", 4);
  EXPECT_EQ(CurrentName(), "b");
  EXPECT_TRUE(dialog->Current()->GetState(sfSelected | sfFocused));
}

// The selection dialog's order: Ok, Cancel, a scroll bar, the list, its heading; the
// program moves the focus forward once, and three times when it adds UnFilter.
TEST_F(Focus, TabOrderIsInsertionOrderAndWraps) {
  Add("ok", 1);
  Add("cancel", 2);
  Add("scrollbar", 3, false);
  Add("list", 4);
  Add("heading", 5, false);
  EXPECT_EQ(CurrentName(), "list");
  dialog->SelectNext(false);
  EXPECT_EQ(CurrentName(), "ok");
  dialog->SelectNext(true);
  EXPECT_EQ(CurrentName(), "list");
  dialog->SelectNext(true);
  EXPECT_EQ(CurrentName(), "cancel");

  Add("unfilter", 6);
  EXPECT_EQ(CurrentName(), "unfilter");
  for (int i = 0; i < 3; ++i) dialog->SelectNext(false);
  EXPECT_EQ(CurrentName(), "list");
}

// A group in which no view is current yet (its views became selectable after they
// were inserted): the next view forward is the first, backward the last.
TEST_F(Focus, FromNoCurrentViewTabTakesTheFirstAndShiftTabTheLast) {
  for (bool backwards : {false, true}) {
    SCOPED_TRACE(backwards ? "backwards" : "forwards");
    dialog = desktop->Insert(std::make_unique<TTestWindow>(TRect(0, 0, 30, 9), "D", kGrayDialogPalette));
    int row = 1;
    for (const char* name : {"first", "middle", "last"}) Add(name, row++, false)->Options |= ofSelectable;
    ASSERT_EQ(CurrentName(), "none");
    dialog->SelectNext(backwards);
    EXPECT_EQ(CurrentName(), backwards ? "last" : "first");
  }
}

TEST_F(Focus, DisabledAndHiddenViewsAreSkipped) {
  Add("a", 1);
  TTestControl* b = Add("b", 2);
  TTestControl* c = Add("c", 3);
  b->SetState(sfDisabled, true);
  c->Hide();
  EXPECT_EQ(CurrentName(), "a");  // hiding the current view moved the selection on
  dialog->SelectNext(false);
  EXPECT_EQ(CurrentName(), "a");
  dialog->SelectNext(false);
  EXPECT_EQ(CurrentName(), "a");  // nothing else can take it
  terminal.AddClick(At(b));
  RunToQuit();
  EXPECT_EQ(CurrentName(), "a");
}

TEST_F(Focus, EveryFocusChangeTellsTheOwnerWhichView) {
  TTestControl* a = Add("a", 1);
  Add("b", 2);
  dialog->Insert(std::make_unique<TFocusWatcher>(&log));
  a->Select();
  terminal.AddKey(kbTab);
  RunToQuit();
  EXPECT_EQ(
      log.Joined(),
      "released b; received a; a key 0x0F09; released a; received b; b cmd 1; a valid 1 yes; b valid 1 yes");
}

TEST_F(Focus, LeavingAValidatingControlAsksItAndARefusalKeepsTheFocus) {
  TTestControl* a = Add("a", 1);
  TTestControl* b = Add("b", 2);
  a->Options |= ofValidate;
  a->Refuses = {cmReleasedFocus};
  a->Select();
  terminal.AddKey(kbTab).AddClick(At(b));
  RunToQuit();
  EXPECT_EQ(CurrentName(), "a");
  EXPECT_EQ(log.Joined(),
            "a key 0x0F09; a valid 51 no; a valid 51 no; a cmd 1; a valid 1 yes; b valid 1 yes");

  log.Entries.clear();
  dialog->SelectNext(false);  // the program's own move does not ask
  EXPECT_EQ(CurrentName(), "b");
  EXPECT_TRUE(log.Entries.empty());
}

TEST_F(Focus, AClickThatSelectsIsUsedUpUnlessFirstClick) {
  TTestControl* a = Add("a", 1);
  TTestControl* b = Add("b", 2);
  TTestControl* c = Add("c", 3);
  c->Options |= ofFirstClick;
  a->Select();
  terminal.AddPress(At(b)).AddRelease(At(b)).AddPress(At(c)).AddRelease(At(c)).AddPress(At(c));
  RunToQuit();
  // b was selected by its click and saw nothing of it; c saw the selecting click and
  // the next one. Releases go to the selected control only through its own tracking.
  EXPECT_EQ(log.Joined(), "c down 1,4; c down 1,4; c cmd 1; a valid 1 yes; b valid 1 yes; c valid 1 yes");
  EXPECT_EQ(CurrentName(), "c");
}

TEST_F(Focus, AClickOnAWindowBehindBringsItToTheFront) {
  auto* back = desktop->Insert(std::make_unique<TTestWindow>(TRect(20, 2, 38, 8), "Back"));
  auto* front = desktop->Insert(std::make_unique<TTestWindow>(TRect(25, 4, 40, 10), "Front"));
  EXPECT_EQ(desktop->Current(), front);
  terminal.AddClick({21, 4});
  RunToQuit();
  EXPECT_EQ(desktop->Current(), back);
  EXPECT_TRUE(back->GetState(sfActive));
  EXPECT_FALSE(front->GetState(sfActive | sfSelected));
  EXPECT_TRUE(ShowsPicture(terminal, 20, 3, 39, 4, R"(
╔══════Back══════╗░░
║                ║░░)"));
}

TEST_F(Focus, AViewInsertedDuringAFocusChangeIsSafe) {
  TTestControl* a = Add("a", 1);
  TTestControl* b = Add("b", 2);
  // As a log window adds its alcohol line when a gravity field is left.
  a->OnSetState = [this](TTestControl& self, std::uint16_t flags, bool enable) {
    if ((flags & sfFocused) && !enable) {
      auto line = std::make_unique<TTestControl>(TRect(1, 5, 12, 6), "line", &log);
      line->Options = 0;
      self.Owner()->Insert(std::move(line));
    }
  };
  a->Select();
  terminal.AddKey(kbTab);
  RunToQuit();
  EXPECT_EQ(dialog->Current(), b);
  EXPECT_TRUE(b->GetState(sfSelected | sfFocused));
  EXPECT_FALSE(a->GetState(sfSelected) || a->GetState(sfFocused));
  EXPECT_EQ(dialog->Count(), 3u);

  // A selectable view inserted while the focus moves takes the selection itself.
  b->OnSetState = [this](TTestControl&, std::uint16_t flags, bool enable) {
    if ((flags & sfFocused) && !enable) {
      dialog->Insert(std::make_unique<TTestControl>(TRect(1, 6, 12, 7), "late", &log));
    }
  };
  a->Select();
  EXPECT_EQ(CurrentName(), "late");
  EXPECT_TRUE(dialog->Current()->GetState(sfSelected | sfFocused));
  EXPECT_FALSE(a->GetState(sfSelected) || b->GetState(sfSelected));
}

TEST_F(Focus, HelpContextComesFromTheFocusChainWithFallback) {
  dialog->HelpCtx = 13;
  TTestControl* a = Add("a", 1);
  TTestControl* b = Add("b", 2);
  b->HelpCtx = 20;
  a->Select();
  EXPECT_EQ(app->GetHelpCtx(), 13);  // a has none: the dialog's
  b->Select();
  EXPECT_EQ(app->GetHelpCtx(), 20);
  b->HelpCtx = 21;  // settable at any time
  EXPECT_EQ(app->GetHelpCtx(), 21);
}

}  // namespace
