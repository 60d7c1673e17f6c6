// The details dialog in the running program: what it refuses, with its exact
// messages, and what it accepts.
#include "recipe_program_support.h"

namespace {

using DetailsDialog = RecipeProgramTest;

TEST_F(DetailsDialog, RefusesAMissingNameAndValuesOutOfRangeAndTakesTheirLimits) {
  Start();
  PastAbout();
  terminal.AddKey(kbAltN).AddKey(kbF2).AddKey(kbEnter);
  AddSnapshot();  // 0: no name
  terminal.AddKey(kbEnter);
  Type("   \r");
  AddSnapshot();  // 1: blanks are no name
  terminal.AddKey(kbEnter);
  Type("Bock");
  terminal.AddKey(kbTab).AddKey(kbTab).AddKey(kbTab);
  Type("1.950");
  terminal.AddKey(kbTab);
  AddSnapshot();                             // 2: a starting gravity too high, refused on leaving the field
  terminal.AddKey(kbEnter).AddKey(kbCtrlY);  // the refused text stays, to be mended
  Type("1.9001");                            // five characters at most: 1.900
  terminal.AddKey(kbTab);
  Type("0.000");
  terminal.AddKey(kbTab);
  Type("100");
  terminal.AddKey(kbTab);
  AddSnapshot();  // 3: a batch too large
  terminal.AddKey(kbEnter).AddKey(kbCtrlY);
  Type("99");
  terminal.AddKey(kbTab);
  Type("-100\r");  // no sign below 0, and two characters at most: 10
  Quit();
  Play();

  EXPECT_EQ(BoxText(0), "Recipe Name is required. OK");
  EXPECT_TRUE(Shows(0, "Error"));
  EXPECT_EQ(BoxText(1), "Recipe Name is required. OK");
  EXPECT_EQ(BoxText(2), "Value is not in the range 0.000 to 1.900. OK");
  EXPECT_EQ(BoxText(3), "Value is not in the range 0.0 to 99.0. OK");
  EXPECT_TRUE(Shows(3, "Value is not in the range  0.0 to")) << "the low bound four characters wide";
  Reopen();
  EXPECT_EQ(Recipes(), (std::vector<TestRecipe>{{1, "Bock", "", "", 1.9, 0, 99, 10, {}}}));
}

TEST_F(DetailsDialog, ACategoryTypedAndAMethodPickedAreSavedAndJoinThePickLists) {
  Start();
  PastAbout();
  terminal.AddKey(kbAltN);
  Type("Kolsch\r");
  terminal.AddKey(kbF2).AddKey(kbTab);
  Type("Kolsch");
  terminal.AddKey(kbTab).AddKey(kbDown);  // the method's pick list drops down
  AddSnapshot();
  terminal.AddKey(kbEnter).AddKey(kbEnter);
  terminal.AddKey(kbAltN).AddKey(kbF2).AddKey(kbTab).AddKey(kbDown);
  AddSnapshot();  // the category's pick list has the new category
  terminal.AddKey(kbEsc).AddKey(kbEsc).AddKey(kbAltF3);
  Quit();
  Play();

  EXPECT_TRUE(Shows(0, "Extract"));
  EXPECT_TRUE(Shows(1, "Kolsch"));
  EXPECT_TRUE(Shows(1, "Pale Ale"));
  Reopen();
  EXPECT_EQ(Recipes(),
            (std::vector<TestRecipe>{{1, "Kolsch", "Kolsch", "Extract", 0, 0, 0, 0, {"Kolsch", ""}}}));
}

}  // namespace
