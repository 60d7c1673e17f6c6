// Command enabling: the entries greyed right after start, and the five rules by
// which recipe, template and log windows enable and grey the window-dependent
// commands as they open, get selected and close.
#include "shell/command_sets.h"

#include "framework/desktop.h"
#include "quaf_app_support.h"
#include "shell/quaf_commands.h"
#include "shell/quaf_menus.h"

namespace {

// "Menu/Entry" for every entry of the menu bar whose command is disabled.
std::vector<std::string> GreyedEntries() {
  std::vector<std::string> greyed;
  for (const TMenuItem& title : QuafMenu().Items) {
    // One level of submenu is walked, in menu-bar order. Both names keep their ~ marks, so a hit
    // reads like "~F~ile/~S~ave...".
    for (const TMenuItem& item : title.SubMenu.Items) {
      if (!item.IsSeparator() && !item.Enabled()) greyed.push_back(title.Name + "/" + item.Name);
    }
  }
  return greyed;
}

// True only if not one of `commands` is missing from the enabled set. For a partly enabled set
// this and NoneEnabled are both false, so neither can stand in for the other's negation.
bool AllEnabled(const TCommandSet& commands) {
  return (TView::GetCommands() & commands) == commands;
}

bool NoneEnabled(const TCommandSet& commands) {
  return (TView::GetCommands() & commands).IsEmpty();
}

// Each test gets a constructed application whose event loop is not running, so it can open, select
// and destroy windows directly and check the enabled commands right after each step. Tests that
// need a drawn screen script keys and call Play.
class CommandRules : public QuafAppTest {
 protected:
  void SetUp() override {
    // Goes first because it points QUAFPath at the scratch directory, which is then already set
    // when Start makes the application.
    QuafAppTest::SetUp();
    Start();
  }
};

TEST_F(CommandRules, RightAfterStartTheWindowDependentEntriesAreGrey) {
  // The comparison is by position as well as by name: moving a menu entry breaks it just as
  // enabling one does.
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
  // Enter closes the About box; until then Alt-F would not open the menu.
  terminal.AddKey(kbEnter).AddKey(kbAltF);
  AddSnapshot();
  terminal.AddKey(kbEsc).AddKey(kbAltX);
  Play();
  // Play shuts the application down but does not destroy the object, so its snapshots can still be
  // read here.
  const auto& shot = app->Snapshots.at(0);
  // Row 5 holds "Open File...", row 6 "Save...", below the highlighted first entry.
  EXPECT_EQ(shot.At({3, 5}).Char, 'O');
  EXPECT_EQ(shot.At({3, 6}).Char, 'S');
  // Column 3 holds the entry's marked letter, which has a colour of its own, so the colour is read
  // two cells on: for "Save..." that is the 'v' in column 5.
  EXPECT_EQ(shot.At({5, 5}).Attr, app->MapColor(2)) << "menu entries: normal";
  EXPECT_EQ(shot.At({5, 6}).Attr, app->MapColor(3)) << "menu entries: disabled";
}

TEST_F(CommandRules, RecipeWindowsEnableTheWindowCommandsUntilTheLastCloses) {
  TTestRecipeWindow* first = OpenTestRecipeWindow();
  EXPECT_TRUE(AllEnabled(QuafCommands));
  TTestRecipeWindow* second = OpenTestRecipeWindow();
  // With two windows open, closing one must grey nothing; only the close that leaves none may do
  // so.
  TView::Destroy(first);
  EXPECT_TRUE(AllEnabled(QuafCommands)) << "one window is still open";
  TView::Destroy(second);
  EXPECT_TRUE(NoneEnabled(QuafCommands));
  // Pack was not touched, as no log window was opened. It also shows that cmPack is not in
  // QuafCommands, of which none is enabled at this point.
  EXPECT_TRUE(TView::CommandEnabled(cmPack));
}

TEST_F(CommandRules, PackStaysGreyFromALogWindowUntilEveryWindowIsClosed) {
  TTestRecipeWindow* recipe = OpenTestRecipeWindow();
  TTestLogWindow* log = OpenTestLogWindow();
  // These two are the exceptions while a log window is selected: the remaining window commands are
  // on, as the recipe window alone would have them, but Save and Pack are off.
  TCommandSet saveAndPack{cmSave, cmPack};
  TCommandSet others = QuafCommands;
  others -= saveAndPack;
  EXPECT_TRUE(AllEnabled(others));
  EXPECT_TRUE(NoneEnabled(saveAndPack));
  // Closing the log window is not enough to bring Pack back. The recipe window never greyed it,
  // yet it has to go too before Pack returns.
  TView::Destroy(log);
  EXPECT_FALSE(TView::CommandEnabled(cmPack)) << "a recipe window is still open";
  TView::Destroy(recipe);
  EXPECT_TRUE(TView::CommandEnabled(cmPack));
  EXPECT_TRUE(NoneEnabled(QuafCommands));
}

TEST_F(CommandRules, TheLogWindowCommandsFollowTheSelectedLogWindow) {
  TTestLogWindow* log = OpenTestLogWindow();
  EXPECT_TRUE(AllEnabled(LogWindowCommands));
  // Opening a window also selects it, so the log window loses the selection here without a call to
  // Select.
  TTestRecipeWindow* recipe = OpenTestRecipeWindow();
  EXPECT_TRUE(NoneEnabled(LogWindowCommands)) << "the recipe window is selected";
  log->Select();
  EXPECT_TRUE(AllEnabled(LogWindowCommands));
  recipe->Select();
  EXPECT_TRUE(NoneEnabled(LogWindowCommands));
  // Selected again so that its commands are on just before it closes; otherwise the last check
  // would pass on what the recipe window's selection had already greyed.
  log->Select();
  TView::Destroy(log);
  EXPECT_TRUE(NoneEnabled(LogWindowCommands)) << "the recipe window is selected now";
}

}  // namespace
