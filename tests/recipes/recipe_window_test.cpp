// The recipe window in the running program: a new recipe typed and saved into the
// recipe table (its record and its memo text byte for byte), found again in the list
// and changed, the questions on closing, "Save to File", and a recipe deleted with
// what belongs to it.
#include "recipes/recipe_window.h"

#include "recipe_program_support.h"

namespace {

using RecipeWindow = RecipeProgramTest;

TEST_F(RecipeWindow, ANewRecipeTypedAndSavedIsWrittenWithItsDetailsAndItsText) {
  Start();
  PastAbout();
  terminal.AddKey(kbAltN);
  Type("Pale Ale #3\rOG 1.048 FG 1.012\rMash at 152F\r");
  AddSnapshot();  // 0: the new window
  terminal.AddKey(kbF2);
  AddSnapshot();  // 1: the details dialog with what the text proposes
  terminal.AddKey(kbTab);
  Type("American Ale");
  terminal.AddKey(kbTab);
  Type("All Grain");
  terminal.AddKey(kbTab).AddKey(kbTab).AddKey(kbTab);
  Type("5");
  terminal.AddKey(kbTab);
  Type("4");
  terminal.AddKey(kbEnter);
  AddSnapshot();  // 2: saved
  Quit();
  Play();

  EXPECT_EQ(Rows(0, 1, 1),
            "╔═[■]══════════════════════════════ Untitled ════════════════════════════1═[↕]═╗");
  EXPECT_EQ(Rows(1, 6, 17),
            "╔═[■]═══════════════════════ QUAF Recipe Details ════════════════════════════╗ ▓\n"
            "║                                                                            ║ ▓\n"
            "║ Recipe Name                                           Category             ║ ▓\n"
            "║  Pale Ale #3                                                           ▐↓▌ ║ ▓\n"
            "║ Recipe Method                                                              ║ ▓\n"
            "║                  ▐↓▌  Starting Gravity  1.048    Finishing Gravity  1.012  ║ ▓\n"
            "║                                                                            ║ ▓\n"
            "║ Recipe makes        gallons.  Age Beer for      weeks.                     ║ ▓\n"
            "║                                                                            ║ ▓\n"
            "║                                                         OK   ▄    Cancel ▄ ║ ▓\n"
            "║                                                       ▀▀▀▀▀▀▀▀    ▀▀▀▀▀▀▀▀ ║ ▓\n"
            "╚════════════════════════════════════════════════════════════════════════════╝ ▓");
  // The title is the name at once, and the text is no longer marked changed.
  EXPECT_EQ(Rows(2, 1, 1),
            "╔═[■]════════════════════════════ Pale Ale #3 ═══════════════════════════1═[↕]═╗");
  EXPECT_EQ(Shot(2).Region(0, 23, 18, 23), "╚═══════ 4:1 ═════◄");

  Reopen();
  const std::vector<std::string> text{"Pale Ale #3", "OG 1.048 FG 1.012", "Mash at 152F", ""};
  EXPECT_EQ(
      Recipes(),
      (std::vector<TestRecipe>{{1, "Pale Ale #3", "American Ale", "All Grain", 1.048, 1.012, 5.0, 4, text}}));
  const std::int32_t block = MemoBlock(1);
  EXPECT_EQ(block, 1);
  EXPECT_EQ(MemoBytes(block), "Pale Ale #3\r\nOG 1.048 FG 1.012\r\nMash at 152F\r\n\r\n\x1A");
}

}  // namespace
