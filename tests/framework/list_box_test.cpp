// List viewers and list boxes: drawing in one and several columns, focus moves by
// keys, mouse and scroll bar, all through FocusItem (which does not clamp), the
// item-selected notification, NewList, and Enter left to the dialog.
#include "framework/list_box.h"

#include "control_test_support.h"
#include "framework/button.h"
#include "framework/collection.h"
#include "framework/scroll_bar.h"

namespace {

// A list box that logs every FocusItem call, as the combo box's list does to follow
// the focused entry.
class TLoggingListBox : public TListBox {
 public:
  TLoggingListBox(const TRect& bounds, int numCols, TScrollBar* bar, EventLog& log)
      : TListBox(bounds, numCols, bar), Log(log) {}
  void FocusItem(int item) override {
    Log.Add("focus", std::to_string(item));
    TListBox::FocusItem(item);
  }
  EventLog& Log;
};

// Logs the item-selected notification that reaches the dialog's views.
class TPickListener : public TView {
 public:
  explicit TPickListener(EventLog& log) : TView(TRect(0, 0, 0, 0)), Log(log) { EventMask |= evBroadcast; }
  void HandleEvent(TEvent& event) override {
    if (event.What == evBroadcast && event.Command == cmListItemSelected) {
      Log.Add(
          "picked",
          static_cast<TListBox*>(event.InfoPtr)->GetText(static_cast<TListBox*>(event.InfoPtr)->Focused, 20));
    }
  }
  EventLog& Log;
};

class ListBoxes : public ControlTest {
 protected:
  ListBoxes() : dialog(std::make_unique<TDialog>(TRect(0, 0, 30, 9), "Hops")) {
    for (const char* hop : {"Cascade", "Centennial", "Chinook", "Fuggle", "Hallertau", "Saaz", "Tettnang"}) {
      hops.Insert(hop);
    }
    bar = dialog->Insert(std::make_unique<TScrollBar>(TRect(14, 1, 15, 5)));
    list = dialog->Insert(std::make_unique<TLoggingListBox>(TRect(1, 1, 14, 5), 1, bar, log));
    dialog->Insert(std::make_unique<TPickListener>(log));
    dialog->Insert(std::make_unique<TButton>(TRect(17, 5, 27, 7), "OK", cmOK, bfDefault));
    list->NewList(&hops);
    list->Select();
    log.Entries.clear();
  }

  std::uint16_t RunWith(std::vector<std::uint16_t> keys) {
    for (std::uint16_t key : keys) terminal.AddKey(key);
    terminal.AddEvent(CommandEvent(cmNo));
    return Run(*dialog);
  }
  // Records the focused item while the dialog runs.
  void CheckFocused(int expected) {
    AddCheck([this, expected] { EXPECT_EQ(list->Focused, expected); });
  }

  TStringCollection hops;
  std::unique_ptr<TDialog> dialog;
  TScrollBar* bar = nullptr;
  TLoggingListBox* list = nullptr;
};

TEST_F(ListBoxes, ShowTheItemsWithTheFocusedOne) {
  AddSnapshot(1, 2, 15, 5);
  terminal.AddKey(kbDown);
  AddSnapshot(0, 0, 0, 0);
  RunWith({});
  // One column: the divider falls just outside the view, the scroll bar beside it.
  EXPECT_EQ(app->Shots[0], Pic(R"(
 Cascade     ▲ 
 Centennial  ■ 
 Chinook     ▒ 
 Fuggle      ▼ )"));
  // Gray dialog: list black on cyan, the focused item white on green.
  EXPECT_EQ(app->ShotAttr(0, {3, 2}), 0x2F);
  EXPECT_EQ(app->ShotAttr(0, {3, 3}), 0x30);
  EXPECT_EQ(app->ShotAttr(0, {13, 3}), 0x30);
  EXPECT_EQ(app->ShotAttr(1, {3, 3}), 0x2F);
  EXPECT_EQ(app->ShotAttr(1, {3, 2}), 0x30);
}

TEST_F(ListBoxes, KeysMoveTheFocusThroughFocusItemAndScroll) {
  for (auto [key, focused] : std::vector<std::pair<std::uint16_t, int>>{{kbDown, 1},
                                                                        {kbEnd, 3},
                                                                        {kbDown, 4},
                                                                        {kbPgDn, 6},
                                                                        {kbDown, 6},
                                                                        {kbHome, 3},
                                                                        {kbCtrlPgUp, 0},
                                                                        {kbUp, 0},
                                                                        {kbCtrlPgDn, 6},
                                                                        {kbPgUp, 2}}) {
    terminal.AddKey(key);
    CheckFocused(focused);
  }
  AddSnapshot(1, 2, 14, 5);
  RunWith({});
  EXPECT_EQ(log.Joined(), "focus 1; focus 3; focus 4; focus 6; focus 3; focus 0; focus 6; focus 2; cmd 13");
  EXPECT_EQ(app->Shots[0], Pic(R"(
 Chinook     ▲
 Fuggle      ■
 Hallertau   ▒
 Saaz        ▼)"));
  EXPECT_EQ(list->TopItem, 2);
  EXPECT_EQ(bar->Value, 2);  // the scroll bar follows the focus
}

TEST_F(ListBoxes, FocusItemDoesNotClampAndAFocusPastTheEndShowsNoItem) {
  AddCheck([this] { list->FocusItem(7); });
  AddSnapshot(1, 2, 14, 5);
  RunWith({});
  EXPECT_EQ(list->Focused, 7);
  EXPECT_EQ(bar->Value, 6);  // the scroll bar clamps its own value
  EXPECT_EQ(app->Shots[0], Pic(R"(
 Hallertau   ▲
 Saaz        ▒
 Tettnang    ■
             ▼)"));
  for (int row = 2; row <= 5; ++row) EXPECT_NE(app->ShotAttr(0, {3, row}), 0x2F) << row;
}

TEST_F(ListBoxes, AClickFocusesADoubleClickAndSpacePickTheItem) {
  terminal.AddClick({3, 4});
  CheckFocused(2);
  terminal.AddClick({3, 3}).AddClick({3, 3});
  CheckFocused(1);
  RunWith({kbDown, CharKeyCode(' ')});
  EXPECT_EQ(log.Joined(), "focus 2; focus 1; picked Centennial; focus 2; picked Chinook; cmd 13");
}

TEST_F(ListBoxes, DraggingBelowTheListScrollsOnByOneItemPerRepeat) {
  terminal.AddPress({3, 2}).AddMove({3, 7});
  terminal.AddWait(Millis{3000});
  terminal.AddRelease({3, 7});
  CheckFocused(6);
  RunWith({});
}

TEST_F(ListBoxes, TheScrollBarMovesTheFocus) {
  terminal.AddClick({14, 5});  // the down arrow
  CheckFocused(1);
  RunWith({});
}

TEST_F(ListBoxes, EnterIsLeftToTheDialogsDefaultButton) {
  terminal.AddKey(kbDown).AddKey(kbEnter);
  EXPECT_EQ(Run(*dialog), cmOK);
  EXPECT_EQ(log.Joined(), "focus 1; cmd 10");
}

TEST_F(ListBoxes, NewListRecountsFocusesTheFirstItemAndNeverFreesTheOldList) {
  list->FocusItem(5);
  TStringCollection malts;
  malts.Insert("Munich");
  malts.Insert("Pilsner");
  list->NewList(&malts);
  EXPECT_EQ(list->Range, 2);
  EXPECT_EQ(list->Focused, 0);
  EXPECT_EQ(list->TopItem, 0);
  EXPECT_EQ(hops.GetCount(), 7);  // still whole
  list->NewList(nullptr);
  EXPECT_EQ(list->Range, 0);
  AddSnapshot(1, 2, 14, 3);
  RunWith({CharKeyCode(' ')});  // nothing to pick
  EXPECT_EQ(app->Shots[0], Pic(R"(
 <empty>     ▲
             ▓)"));
  EXPECT_EQ(log.Joined(), "focus 5; focus 0; cmd 13");
}

TEST(ListViewer, SeveralColumnsRunTopToBottom) {
  VirtualTerminal terminal({40, 12});
  TSnapshotApp app(terminal, nullptr);
  app.Initialize();
  TStringCollection items;
  for (const char* text : {"a1", "a2", "a3", "b1", "b2", "b3", "c1"}) items.Insert(text);
  auto* dialog = app.Desktop->Insert(std::make_unique<TDialog>(TRect(0, 0, 24, 6), "Cols"));
  auto* list = dialog->Insert(std::make_unique<TListBox>(TRect(1, 1, 19, 4), 3, nullptr));
  list->NewList(&items);
  list->FocusItem(4);
  // Each column one wider than its share of 18, with a divider in its last cell.
  EXPECT_EQ(terminal.Picture(1, 2, 19, 4), Pic(R"(
 a1   │ b1   │ c1  
 a2   │ b2   │     
 a3   │ b3   │     )"));
  EXPECT_EQ(terminal.AttrAt({2, 2}), 0x30);  // not selected: the passive list colour
  EXPECT_EQ(terminal.AttrAt({7, 2}), 0x31);  // the divider: blue on cyan
  for (auto [key, focused] :
       std::vector<std::pair<std::uint16_t, int>>{{kbRight, 6}, {kbLeft, 3}, {kbLeft, 0}}) {
    TEvent event = MakeKeyEvent(key);
    list->HandleEvent(event);
    EXPECT_EQ(list->Focused, focused);  // a column on or back
  }
}

}  // namespace
