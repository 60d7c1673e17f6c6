// Menus: the bar and its boxes drawn, navigation by keys and by mouse, shortcut
// keys from anywhere, the bar's Alt-letters before shortcuts, disabled entries
// greyed and inert, F1 asking for the highlighted item's help, and a command that
// arrives while a menu is open.
#include "desk_test_support.h"
#include "framework/menu_box.h"

namespace {

constexpr std::uint16_t cmNew = 1001;
constexpr std::uint16_t cmOpen = 1002;
constexpr std::uint16_t cmTemplate = 1003;
constexpr std::uint16_t cmCalculator = 1004;
constexpr std::uint16_t cmAlpha = 1005;
constexpr std::uint16_t cmBeta = 1006;
constexpr std::uint16_t hcTitles = 3;

TMenu TestMenu() {
  return TMenu{{
      SubMenu("~F~ile", hcTitles,
              {MenuItem("~N~ew", cmNew, kbAltN, 6, "Alt-N"), MenuItem("~O~pen...", cmOpen, kbF3, 8, "F3"),
               MenuItem("Get ~T~emplate...", cmTemplate, kbAltT, 7, "Alt-T"), MenuLine(),
               MenuItem("E~x~it", cmQuit, kbAltX, 23, "Alt-X")}),
      SubMenu("~E~dit", hcTitles,
              {MenuItem("~U~ndo", cmUndo, kbNoKey, 25), MenuLine(),
               MenuItem("Cu~t~", cmCut, kbShiftDel, 26, "Shift-Del"),
               MenuItem("~P~aste", cmPaste, kbShiftIns, 28, "Shift-Ins")}),
      SubMenu(
          "~T~ools", hcTitles,
          {MenuItem("~C~alculator", cmCalculator, kbNoKey, 2),
           SubMenu("~M~ore", 41, {MenuItem("~A~lpha", cmAlpha, kbNoKey, 40), MenuItem("~B~eta", cmBeta)})}),
      MenuItem("~H~elp", cmHelp, kbF1, hcTitles, "F1"),
  }};
}

std::vector<TStatusDef> MenuStatusKeys() {
  return {TStatusDef{
      0,
      0xFFFF,
      {{"~F1~ Help", kbF1, cmHelp}, {"~F10~ Menu", kbF10, cmMenu}, {"~Alt-F3~ Close", kbAltF3, cmClose}}}};
}

class Menus : public DeskTest {
 protected:
  Menus() : DeskTest(TestMenu(), MenuStatusKeys()) {}

  // Rows `top` to `bottom` of snapshot `index`, all columns.
  std::string Rows(std::size_t index, int top, int bottom) const {
    std::string picture = app->Snapshots.at(index).Screen;
    std::string rows;
    int row = 0;
    std::size_t start = 0;
    while (start <= picture.size()) {
      std::size_t end = picture.find('\n', start);
      if (end == std::string::npos) end = picture.size();
      if (row >= top && row <= bottom)
        rows += (rows.empty() ? "" : "\n") + picture.substr(start, end - start);
      start = end + 1;
      ++row;
    }
    return rows;
  }
};

TEST_F(Menus, AltLetterOpensTheSubmenuAndArrowsAndEnterRunAnItem) {
  terminal.AddKey(kbAltF);
  AddSnapshot();
  terminal.AddKey(kbDown).AddKey(kbDown);
  AddSnapshot();
  terminal.AddKey(kbEnter);
  RunToQuit();
  EXPECT_EQ(Rows(0, 0, 8), R"(  File  Edit  Tools  Help               
 ┌────────────────────────┐ ░░░░░░░░░░░░
 │ New              Alt-N │ ░░░░░░░░░░░░
 │ Open...             F3 │ ░░░░░░░░░░░░
 │ Get Template...  Alt-T │ ░░░░░░░░░░░░
 ├────────────────────────┤ ░░░░░░░░░░░░
 │ Exit             Alt-X │ ░░░░░░░░░░░░
 └────────────────────────┘ ░░░░░░░░░░░░
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░)");
  EXPECT_EQ(app->Snapshots.at(0).Highlighted, " File | New              Alt-N ");
  EXPECT_EQ(app->Snapshots.at(1).Highlighted, " File | Get Template...  Alt-T ");
  // The marked letters: red on grey, red on green in the selection bar.
  const TDeskApp::Snapshot& open = app->Snapshots.at(1);
  EXPECT_EQ(open.AttrAt({3, 3}), 0x74);  // "O" of Open
  EXPECT_EQ(open.AttrAt({4, 3}), 0x70);
  EXPECT_EQ(open.AttrAt({7, 4}), 0x24);  // "T" of Get Template
  EXPECT_EQ(open.AttrAt({6, 4}), 0x20);
  EXPECT_EQ(open.AttrAt({1, 3}), 0x70);   // the frame
  EXPECT_EQ(open.AttrAt({28, 3}), 0x08);  // the shadow
  EXPECT_EQ(log.Joined(), "get 1003; app 1003");
}

TEST_F(Menus, TheBarMovesWithArrowsAndOpensSubmenusOnceOneWasOpen) {
  terminal.AddKey(kbF10);
  AddSnapshot();
  for (std::uint16_t key : {kbRight, kbDown, kbRight, kbRight, kbRight, kbEsc, kbEsc}) {
    terminal.AddKey(key);
    AddSnapshot();
  }
  RunToQuit();
  std::vector<std::string> highlighted;
  for (const TDeskApp::Snapshot& snapshot : app->Snapshots) highlighted.push_back(snapshot.Highlighted);
  EXPECT_EQ(highlighted, (std::vector<std::string>{
                             " File ",                           // F10: the bar, nothing open
                             " Edit ",                           // Right
                             " Edit | Undo             ",        // Down opens
                             " Tools | Calculator ",             // Right opens the next
                             " Help ",                           // a plain entry: nothing to open
                             " File | New              Alt-N ",  // round to the first
                             " File ",                           // Esc closes one level
                             "",                                 // and leaves the bar
                         }));
  EXPECT_EQ(log.Joined(), "get 3");  // F10 is the status line's cmMenu
}

// Without a status line that makes F10 a cmMenu, the bar answers the key itself.
class MenusWithoutF10Key : public DeskTest {
 protected:
  MenusWithoutF10Key() : DeskTest(TestMenu(), WindowStatusKeys()) {}
};

TEST_F(MenusWithoutF10Key, F10OpensTheBarAndLeavesItAgain) {
  terminal.AddKey(kbF10);
  AddSnapshot();
  terminal.AddKey(kbF10);
  AddSnapshot();
  RunToQuit();
  EXPECT_EQ(app->Snapshots.at(0).Highlighted, " File ");
  EXPECT_EQ(app->Snapshots.at(1).Highlighted, "");
  EXPECT_EQ(log.Joined(), "");
}

TEST_F(Menus, SubmenusNestAndLettersChooseInsideABox) {
  terminal.AddKey(kbAltT).AddKey(kbDown).AddKey(kbEnter);
  AddSnapshot();
  terminal.AddKey(kbLeft);
  AddSnapshot();
  terminal.AddKey(kbRight).AddKey(kbEnd);
  AddSnapshot();
  terminal.AddKey(kbHome).AddText("b");
  RunToQuit();
  EXPECT_EQ(app->Snapshots.at(0).Highlighted, " Tools | More     ► | Alpha ");
  EXPECT_EQ(Rows(0, 1, 7), R"(░░░░░░░░░░░░ ┌────────────┐ ░░░░░░░░░░░░
░░░░░░░░░░░░ │ Calculator │ ░░░░░░░░░░░░
░░░░░░░░░░░░ │ More     ► │ ░░░░░░░░░░░░
░░░░░░░░░░░░ └ ┌───────┐ ─┘ ░░░░░░░░░░░░
░░░░░░░░░░░░░░ │ Alpha │ ░░░░░░░░░░░░░░░
░░░░░░░░░░░░░░ │ Beta  │ ░░░░░░░░░░░░░░░
░░░░░░░░░░░░░░ └───────┘ ░░░░░░░░░░░░░░░)");
  EXPECT_EQ(app->Snapshots.at(1).Highlighted, " Tools | More     ► ");  // Left closed the inner box
  EXPECT_EQ(app->Snapshots.at(2).Highlighted, " Tools | More     ► | Beta  ");
  EXPECT_EQ(log.Joined(), "get 1006; app 1006");
}

TEST_F(Menus, TheBarsAltLetterComesBeforeAnItemsShortcut) {
  terminal.AddKey(kbAltT);  // "Get ~T~emplate..." has Alt-T too
  AddSnapshot();
  terminal.AddKey(kbEsc).AddKey(kbEsc);
  RunToQuit();
  EXPECT_EQ(app->Snapshots.at(0).Highlighted, " Tools | Calculator ");
  EXPECT_EQ(log.Joined(), "");
}

TEST_F(Menus, ShortcutKeysWorkFromAnywhereWhileEnabled) {
  TWindow* window = AddWindow(TRect(5, 1, 30, 8), "W", 1);
  terminal.AddKey(kbF3).AddKey(kbShiftIns);
  RunToQuit();
  EXPECT_EQ(log.Joined(), "get 1002; app 1002; get 22; app 22");
  EXPECT_EQ(desktop->Current(), window);
  log.Entries.clear();
  TView::DisableCommands({cmOpen, cmPaste});
  terminal.AddKey(kbF3).AddKey(kbShiftIns);
  RunToQuit();
  EXPECT_EQ(log.Joined(), "");
}

TEST_F(Menus, DisabledItemsAreGreyAndCannotBeChosen) {
  TView::DisableCommands({cmOpen, cmHelp});
  terminal.AddKey(kbAltF);
  AddSnapshot();
  terminal.AddKey(kbDown).AddKey(kbEnter);  // highlighted, but Enter does nothing
  AddSnapshot();
  terminal.AddClick({5, 3}).AddText("o");  // nor a click or its letter
  AddSnapshot();
  terminal.AddKey(kbEsc).AddKey(kbF1).AddKey(kbAltH);  // F1 and the bar's Help are off too
  RunToQuit();
  EXPECT_EQ(app->Snapshots.at(0).AttrAt({3, 3}), 0x78);  // "Open" grey, shortcut letter too
  EXPECT_EQ(app->Snapshots.at(0).AttrAt({4, 3}), 0x78);
  EXPECT_EQ(app->Snapshots.at(0).AttrAt({22, 0}), 0x78);  // "Help" on the bar
  EXPECT_EQ(app->Snapshots.at(1).AttrAt({4, 3}), 0x28);   // selected and disabled
  EXPECT_EQ(app->Snapshots.at(2).Screen, app->Snapshots.at(1).Screen);
  EXPECT_EQ(log.Joined(), "");
}

// The letter of a disabled item, typed while another item is highlighted, neither
// chooses it nor moves the highlight onto it: Enter then chooses the highlighted one.
TEST_F(Menus, TheLetterOfADisabledItemLeavesTheHighlightWhereItIs) {
  TView::DisableCommands({cmOpen});
  terminal.AddKey(kbAltF);  // New highlighted
  AddSnapshot();
  terminal.AddText("o");
  AddSnapshot();
  terminal.AddKey(kbEnter);
  RunToQuit();
  EXPECT_EQ(app->Snapshots.at(1).Screen, app->Snapshots.at(0).Screen);
  EXPECT_EQ(log.Joined(), "get 1001; app 1001");  // New
}

TEST_F(Menus, F1AsksForTheHelpOfTheHighlightedItem) {
  terminal.AddKey(kbF10).AddKey(kbF1);                  // the bar's File: its context
  terminal.AddKey(kbDown).AddKey(kbDown).AddKey(kbF1);  // Open
  terminal.AddKey(kbEsc).AddKey(kbEsc);
  terminal.AddKey(kbAltT).AddKey(kbDown).AddKey(kbRight).AddKey(kbF1);  // Alpha
  terminal.AddKey(kbDown).AddKey(kbF1);                                 // Beta has none: More's
  terminal.AddKey(kbEsc).AddKey(kbEsc).AddKey(kbEsc);
  terminal.AddKey(kbF1);  // no menu open: the program's
  RunToQuit();
  EXPECT_EQ(log.Joined(),
            "get 3; get 9; help 3; get 9; help 8; get 9; help 40; get 9; help 41; get 9; help 0");
}

TEST_F(Menus, TheMouseOpensChoosesAndLeavesMenus) {
  terminal.AddClick({9, 0});  // Edit: it stays open after the click
  AddSnapshot();
  terminal.AddClick({10, 5});                 // Paste
  terminal.AddPress({3, 0}).AddMove({5, 3});  // drag from File down to Open
  AddSnapshot();
  terminal.AddRelease({5, 3});
  terminal.AddPress({3, 0}).AddMove({15, 0}).AddMove({16, 2}).AddRelease({16, 2});  // across to Tools
  terminal.AddPress({3, 0}).AddMove({5, 5}).AddRelease({5, 5});  // let go on the separator: it stays
  AddSnapshot();
  terminal.AddClick({35, 9});  // a click outside leaves the menus
  AddSnapshot();
  terminal.AddPress({3, 0}).AddMove({35, 9}).AddRelease({35, 9});  // so does a release outside
  AddSnapshot();
  RunToQuit();
  ASSERT_EQ(app->Snapshots.size(), 5u) << log.Joined();
  EXPECT_EQ(app->Snapshots.at(0).Highlighted, " Edit | Undo             ");
  EXPECT_EQ(app->Snapshots.at(1).Highlighted, " File | Open...             F3 ");
  EXPECT_EQ(app->Snapshots.at(2).Highlighted, " File ");
  EXPECT_EQ(app->Snapshots.at(3).Highlighted, "");
  EXPECT_EQ(app->Snapshots.at(4).Highlighted, "");
  EXPECT_EQ(log.Joined(), "get 22; app 22; get 1002; app 1002; get 1004; app 1004");
}

TEST_F(Menus, ACommandArrivingWhileAMenuIsOpenLeavesItAndIsCarriedOut) {
  int windows = static_cast<int>(desktop->Count());
  AddWindow(TRect(5, 1, 30, 8), "W", 1);
  terminal.AddKey(kbAltF).AddKey(kbAltF3);  // the status line's Close
  RunToQuit();
  EXPECT_EQ(static_cast<int>(desktop->Count()), windows);
  EXPECT_EQ(log.Joined(), "get 4; get 4");
}

TEST_F(Menus, AMenuBoxOfItsOwnReturnsTheChosenCommand) {
  TMenu popup{{MenuItem("~O~ne", 2001), MenuItem("~T~wo", 2002)}};
  TMenuBox box(TRect(30, 5, 40, 10), &popup, nullptr);
  EXPECT_EQ(box.GetBounds(), TRect(30, 5, 40, 9));  // as wide as it must be, moved left to fit
  terminal.AddKey(kbDown).AddKey(kbEnter);
  EXPECT_EQ(desktop->ExecView(&box), 2002);
  terminal.AddKey(kbEsc);
  EXPECT_EQ(desktop->ExecView(&box), 0);
  EXPECT_EQ(popup.Default, 1u);  // it remembers the last choice
}

}  // namespace
