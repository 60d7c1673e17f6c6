// Command enabling: how recipe, template and log windows enable and grey the
// window-dependent commands as they open, get selected and close.
#include "app/window_commands.h"

#include "app/quaf_commands.h"
#include "app_test_support.h"
#include "framework/desktop.h"

namespace {

bool AllEnabled(const TCommandSet& commands) {
  return (TView::GetCommands() & commands) == commands;
}

// Not the opposite of AllEnabled: a set that is enabled in part fails both checks.
bool NoneEnabled(const TCommandSet& commands) {
  return (TView::GetCommands() & commands).IsEmpty();
}

using CommandRules = AppTest;

TEST_F(CommandRules, RecipeWindowsEnableTheWindowCommandsUntilTheLastCloses) {
  TTestRecipeWindow* first = OpenTestRecipeWindow();
  EXPECT_TRUE(AllEnabled(QuafCommands));
  TTestRecipeWindow* second = OpenTestRecipeWindow();
  // The first window is closed while the second is open, so commands greyed on just any closing
  // would show up in the next check.
  TView::Destroy(first);
  EXPECT_TRUE(AllEnabled(QuafCommands)) << "one window is still open";
  TView::Destroy(second);
  EXPECT_TRUE(NoneEnabled(QuafCommands));
  // Pack is on while all of QuafCommands is grey, so it follows a rule of its own and is checked
  // separately.
  EXPECT_TRUE(TView::CommandEnabled(cmPack));
}

// The recipe window opens first, so the checks show that a log window greys Save and Pack even
// beside an open recipe window, and that closing the log window alone does not bring Pack back.
TEST_F(CommandRules, PackStaysGreyFromALogWindowUntilEveryWindowIsClosed) {
  TTestRecipeWindow* recipe = OpenTestRecipeWindow();
  TTestLogWindow* log = OpenTestLogWindow();
  TCommandSet saveAndPack{cmSave, cmPack};
  TCommandSet others = QuafCommands;
  others -= saveAndPack;
  EXPECT_TRUE(AllEnabled(others));
  EXPECT_TRUE(NoneEnabled(saveAndPack));
  TView::Destroy(log);
  EXPECT_FALSE(TView::CommandEnabled(cmPack)) << "a recipe window is still open";
  TView::Destroy(recipe);
  EXPECT_TRUE(TView::CommandEnabled(cmPack));
  EXPECT_TRUE(NoneEnabled(QuafCommands));
}

TEST_F(CommandRules, TheLogWindowCommandsFollowTheSelectedLogWindow) {
  TTestLogWindow* log = OpenTestLogWindow();
  EXPECT_TRUE(AllEnabled(LogWindowCommands));
  TTestRecipeWindow* recipe = OpenTestRecipeWindow();
  EXPECT_TRUE(NoneEnabled(LogWindowCommands)) << "the recipe window is selected";
  log->Select();
  EXPECT_TRUE(AllEnabled(LogWindowCommands));
  recipe->Select();
  EXPECT_TRUE(NoneEnabled(LogWindowCommands));
  // The log window is selected again before it is destroyed, so that its commands are on when it
  // goes. Otherwise they would be grey already and the last check would prove nothing.
  log->Select();
  TView::Destroy(log);
  EXPECT_TRUE(NoneEnabled(LogWindowCommands)) << "the recipe window is selected now";
}

}  // namespace
