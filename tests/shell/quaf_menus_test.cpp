// The menu bar and the status line as the user sees them: every submenu entry for
// entry with its key label, the status keys, the help context of each entry,
// asked for with F1 while the entry is highlighted, and the entries greyed right
// after start.
#include "shell/quaf_menus.h"

#include "app/quaf_commands.h"
#include "quaf_app_support.h"

namespace {

// Starts the program and queues the Enter for its first box. A test then queues its own keys and
// snapshot requests in the order they are to happen, runs them with Play(), and reads
// app->Snapshots afterwards.
class Menus : public QuafAppTest {
 protected:
  void SetUp() override {
    QuafAppTest::SetUp();
    Start();
    // Has to be first in the queue, because the keys a test adds after it are meant for the
    // desktop and not for the box.
    terminal.AddKey(kbEnter);  // the About box
  }
};

struct MenuPicture {
  std::uint16_t AltLetter;
  // Left is one column before the title's first letter on the bar: Edit begins in column 8, its
  // box in column 7. Bottom equals the number of lines in Picture because row 0 is the bar: the 16
  // lines of the File box fill rows 1 to 16.
  int Left, Right, Bottom;  // the box's columns and its bottom row (it starts on row 1)
  const char* Picture;
};

TEST_F(Menus, EachMenuOpensWithItsAltLetterShowingItsEntriesAndKeys) {
  const MenuPicture menus[] = {
      {kbAltF, 1, 26, 16,
       "┌────────────────────────┐\n"
       "│ New Recipe...    Alt-N │\n"
       "│ Get Recipe...       F3 │\n"
       "│ Get Template...  Alt-T │\n"
       "│ Open File...           │\n"
       "│ Save...             F2 │\n"
       "│ Save to File...        │\n"
       "│ Delete...              │\n"
       "│ Open Log...      Alt-L │\n"
       "│ Chg Dir...             │\n"
       "│ Print...         Alt-P │\n"
       "│ About                  │\n"
       "├────────────────────────┤\n"
       "│ DOS Shell              │\n"
       "│ Exit             Alt-X │\n"
       "└────────────────────────┘"},
      {kbAltE, 7, 26, 10,
       "┌──────────────────┐\n"
       "│ Undo             │\n"
       "├──────────────────┤\n"
       "│ Cut    Shift-Del │\n"
       "│ Copy    Ctrl-Ins │\n"
       "│ Paste  Shift-Ins │\n"
       "│ Show clipboard   │\n"
       "├──────────────────┤\n"
       "│ Clear   Ctrl-Del │\n"
       "└──────────────────┘"},
      {kbAltS, 13, 38, 6,
       "┌────────────────────────┐\n"
       "│ Filter QUAF Recipes... │\n"
       "│ Find...                │\n"
       "│ Replace...             │\n"
       "│ Search again           │\n"
       "└────────────────────────┘"},
      {kbAltO, 21, 49, 10,
       "┌───────────────────────────┐\n"
       "│ Sort Order...             │\n"
       "│ Pack Database             │\n"
       "│ Export to QRX file...     │\n"
       "│ Export to text file...    │\n"
       "│ Import QRX file...        │\n"
       "│ Import BeerXML file...    │\n"
       "│ Export to BeerXML file... │\n"
       "│ Hop Maintenance...        │\n"
       "└───────────────────────────┘"},
      {kbAltT, 30, 50, 7,
       "┌───────────────────┐\n"
       "│ Calculator        │\n"
       "│ Calendar          │\n"
       "│ Hop IBU worksheet │\n"
       "│ Judge Log Entry   │\n"
       "│ Print Beer Labels │\n"
       "└───────────────────┘"},
      {kbAltW, 37, 58, 9,
       "┌────────────────────┐\n"
       "│ Size/move  Ctrl-F5 │\n"
       "│ Zoom            F5 │\n"
       "│ Tile               │\n"
       "│ Cascade            │\n"
       "│ Next            F6 │\n"
       "│ Previous  Shift-F6 │\n"
       "│ Close       Alt-F3 │\n"
       "└────────────────────┘"},
  };
  // Each menu adds one snapshot, requested between its Alt letter and the Esc, so Snapshots[i]
  // belongs to menus[i].
  for (const MenuPicture& menu : menus) {
    terminal.AddKey(menu.AltLetter);
    AddSnapshot();
    terminal.AddKey(kbEsc);
  }
  terminal.AddKey(kbAltX);
  Play();
  // The loop below indexes Snapshots by menu, so a wrong count has to end the test here.
  ASSERT_EQ(app->Snapshots.size(), std::size(menus));
  for (std::size_t i = 0; i < std::size(menus); ++i) {
    const MenuPicture& menu = menus[i];
    std::string picture = app->Snapshots[i].Region(menu.Left, 1, menu.Right, menu.Bottom);
    EXPECT_EQ(picture, menu.Picture) << "menu " << i;
  }
  // This is the snapshot with the File menu open; its box starts on row 1 and leaves the bar on
  // row 0 whole.
  EXPECT_EQ(app->Snapshots[0].Rows(0, 0),
            "  File  Edit  Search  Options  Tools  Windows  Help                             ");
}

TEST_F(Menus, TheStatusLineShowsSevenKeysAndHidesCtrlF5) {
  AddSnapshot();
  terminal.AddKey(kbAltX);
  Play();
  EXPECT_EQ(app->Snapshots.at(0).Rows(24, 24),
            " F1 Help  F2 Save  F3 Open  Alt-F3 Close  F5 Zoom  F6 Next  F10 Menu            ");
  // The screen cannot show a key that has no label, so the definitions behind the line are checked
  // as well.
  const std::vector<TStatusDef> defs = QuafStatusDefs();
  ASSERT_EQ(defs.size(), 1u);
  // From 0 to 0xFFFF the range takes in every 16-bit help context, so the single definition is
  // valid for all of them.
  EXPECT_EQ(defs[0].Min, 0);
  EXPECT_EQ(defs[0].Max, 0xFFFF);
  std::vector<std::uint16_t> keys;
  for (const TStatusItem& item : defs[0].Items) keys.push_back(item.KeyCode);
  EXPECT_EQ(keys, (std::vector<std::uint16_t>{kbF1, kbF2, kbF3, kbAltF3, kbF5, kbF6, kbF10, kbCtrlF5}));
  // By the key list above the last item is Ctrl-F5. Its empty text keeps it off the screen while
  // the key itself stays defined.
  EXPECT_EQ(defs[0].Items.back().Text, "");
}

// F1 on each highlighted entry shows the topic of its help context.
TEST_F(Menus, EveryEntryAsksForItsOwnHelpContext) {
  // Has to be written before Play() presses the first F1. The range up to 76 takes in the highest
  // number in the lists below, that of the BeerXML export.
  WriteHelpFile(dir / "QUAFHELP.HLP", 0, 76);
  struct MenuContexts {
    std::uint16_t AltLetter;
    // One number for each entry from top to bottom. Separators have no number, so Down has to pass
    // over them for the rest to line up. Entries that are grey after start are listed too and must
    // answer F1 like the others. The QRX and text exports share context 38.
    std::vector<int> Contexts;
  } menus[] = {
      {kbAltF, {6, 8, 7, 15, 12, 16, 14, 17, 60, 19, 4, 22, 23}},
      {kbAltE, {25, 26, 27, 28, 29, 30}},
      {kbAltS, {9, 32, 33, 34}},
      {kbAltO, {36, 37, 38, 38, 39, 75, 76, 40}},
      {kbAltT, {2, 3, 53, 42, 44}},
      {kbAltW, {46, 47, 48, 49, 50, 51, 52}},
  };
  std::vector<int> expected;
  for (const MenuContexts& menu : menus) {
    terminal.AddKey(menu.AltLetter);
    for (int context : menu.Contexts) {
      expected.push_back(context);
      terminal.AddKey(kbF1);
      AddSnapshot();
      // Esc closes the help and leaves the menu open; Down then moves to the entry of the next
      // context. A step too many or too few would shift every later topic in this menu.
      terminal.AddKey(kbEsc).AddKey(kbDown);
    }
    terminal.AddKey(kbEsc).AddKey(kbEsc);  // back to the bar, and off it
  }
  // The titles on the bar, and the plain Help entry at its end, have hcNoContext.
  terminal.AddKey(kbF10).AddKey(kbF1);
  AddSnapshot();
  // Home goes to the first title, and Left from there wraps round to the last one, Help.
  terminal.AddKey(kbEsc).AddKey(kbHome).AddKey(kbLeft).AddKey(kbF1);
  AddSnapshot();
  terminal.AddKey(kbEsc).AddKey(kbEsc);
  // Without a context of their own, both places are expected to show topic 3, the number that
  // Calendar has in the Tools list.
  expected.push_back(3);
  expected.push_back(3);
  terminal.AddKey(kbAltX);
  Play();

  // As texts, so a failure shows every context.
  std::string shown;
  for (const auto& shot : app->Snapshots) {
    // The number is read from the screen text: "Topic 15" gives 15, because stoi stops at the
    // first character that is no digit. A snapshot without a topic adds "none" and so keeps its
    // place in the row.
    std::size_t at = shot.Screen.find("Topic ");
    shown += (at == std::string::npos ? "none" : std::to_string(std::stoi(shot.Screen.substr(at + 6)))) + " ";
  }
  std::string wanted;
  for (int context : expected) wanted += std::to_string(context) + " ";
  EXPECT_EQ(shown, wanted);
}

// "Menu/Entry" for every entry of the menu bar whose command is disabled.
std::vector<std::string> GreyedEntries() {
  std::vector<std::string> greyed;
  // Goes through the titles and one level of entries below them, so the result follows the order
  // of the menus. Separators are left out because they carry no command. Names keep their tildes,
  // which mark the hot letter.
  for (const TMenuItem& title : QuafMenu().Items) {
    for (const TMenuItem& item : title.SubMenu.Items) {
      if (!item.IsSeparator() && !item.Enabled()) greyed.push_back(title.Name + "/" + item.Name);
    }
  }
  return greyed;
}

// Unlike Menus, this fixture queues no key, so a test can look at the command states of the
// freshly started program without calling Play().
class CommandRules : public QuafAppTest {
 protected:
  void SetUp() override {
    QuafAppTest::SetUp();
    Start();
  }
};

TEST_F(CommandRules, RightAfterStartTheWindowDependentEntriesAreGrey) {
  EXPECT_EQ(GreyedEntries(), (std::vector<std::string>{
                                 "~F~ile/~S~ave...",
                                 "~F~ile/Save to ~F~ile...",
                                 "~F~ile/~P~rint...",
                                 "~E~dit/~U~ndo",
                                 "~E~dit/Cu~t~",
                                 "~E~dit/~C~opy",
                                 "~E~dit/~P~aste",
                                 "~E~dit/~C~lear",
                                 "~S~earch/~F~ind...",
                                 "~S~earch/~R~eplace...",
                                 "~S~earch/~S~earch again",
                                 "~T~ools/~H~op IBU worksheet",
                                 "~T~ools/~J~udge Log Entry",
                                 "~T~ools/~P~rint Beer Labels",
                                 // The framework's window commands follow the desktop: no window yet.
                                 "~W~indows/~S~ize/move",
                                 "~W~indows/~Z~oom",
                                 "~W~indows/~T~ile",
                                 "~W~indows/C~a~scade",
                                 "~W~indows/~N~ext",
                                 "~W~indows/~P~revious",
                                 "~W~indows/~C~lose",
                             }));
  EXPECT_TRUE(TView::CommandEnabled(cmPack));
  EXPECT_FALSE(TView::CommandEnabled(cmFileExport));
}

TEST_F(CommandRules, GreyEntriesAreDrawnGreyInTheOpenMenu) {
  terminal.AddKey(kbEnter).AddKey(kbAltF);
  AddSnapshot();
  terminal.AddKey(kbEsc).AddKey(kbAltX);
  Play();
  const auto& shot = app->Snapshots.at(0);
  // Row 5 holds "Open File...", row 6 "Save...", below the highlighted first entry.
  EXPECT_EQ(shot.At({3, 5}).Char, 'O');
  // The two letters prove that the rows are the intended ones before their colours are compared.
  // Text begins in column 3, after the border in column 1 and a blank.
  EXPECT_EQ(shot.At({3, 6}).Char, 'S');
  // Column 5 is the third letter of both entries. Column 3 would not do, since the S of Save is a
  // hot letter and can have a colour of its own.
  EXPECT_EQ(shot.At({5, 5}).Attr, app->MapColor(2)) << "menu entries: normal";
  EXPECT_EQ(shot.At({5, 6}).Attr, app->MapColor(3)) << "menu entries: disabled";
}

}  // namespace
