// Templates in the running program: only recipes named "Template..." are offered, a
// copy opens untitled and changed, and saving it makes a new recipe from the
// template's text while the template stays as it was.
#include "recipe_program_support.h"

namespace {

using Templates = RecipeProgramTest;

const TestRecipe kStoutTemplate{1,
                                "Template Stout",
                                "Stout",
                                "Extract",
                                1.050,
                                1.012,
                                5,
                                4,
                                {"Template Stout", "Roast barley 1 lb", "OG 1.050 FG 1.012", ""}};
const std::vector<TestRecipe> kBook{
    kStoutTemplate,
    {2, "Template - IPA", "IPA", "", 0, 0, 0, 0, {"Hops, hops"}},
    {3, "template ale", "Ale", "", 0, 0, 0, 0, {}},
    {4, "My Template", "Ale", "", 0, 0, 0, 0, {}},
    {5, "Bock", "Lager", "", 0, 0, 0, 0, {}},
};

TEST_F(Templates, ACopyOfATemplateIsSavedAsANewRecipeAndTheTemplateStays) {
  Seed(kBook);
  Start();
  PastAbout();
  Menu(kbAltF, 't');
  AddSnapshot();  // 0: only the templates, by category although the heading says Name
  Type("S");
  terminal.AddKey(kbEnter);
  AddSnapshot();  // 1: the copy
  terminal.AddKey(kbF2);
  AddSnapshot();  // 2: the details: no name, nothing of the template's but the text's gravities
  Type("Oatmeal Stout\r");
  AddSnapshot();  // 3: saved
  Menu(kbAltF, 't');
  terminal.AddKey(kbEnter);  // the list has the focus: Enter picks Template - IPA
  terminal.AddKey(kbAltF3);
  AddSnapshot();  // 4: closing a copy asks
  Type("n");
  Quit();
  Play();

  EXPECT_EQ(Shot(0).Region(22, 8, 57, 10),
            "║ Name                             ║\n"
            "║ IPA              Template - IPA▲ ║\n"
            "║ Stout            Template Stout■ ║");
  EXPECT_FALSE(Shows(0, "template ale"));
  EXPECT_FALSE(Shows(0, "My Template"));
  EXPECT_EQ(Rows(1, 1, 4),
            "╔═[■]══════════════════════════════ Untitled ════════════════════════════1═[↕]═╗\n"
            "║Template Stout                                                                ▲\n"
            "║Roast barley 1 lb                                                             ▓\n"
            "║OG 1.050 FG 1.012                                                             ▓");
  EXPECT_EQ(Shot(1).Region(0, 23, 18, 23), "╚═☼═════ 1:1 ═════◄");
  EXPECT_EQ(Shot(2).Region(1, 9, 76, 13),
            "                                                                        ▐↓▌ \n"
            " Recipe Method                                                              \n"
            "                  ▐↓▌  Starting Gravity  1.050    Finishing Gravity  1.012  \n"
            "                                                                            \n"
            " Recipe makes        gallons.  Age Beer for      weeks.                     ");
  EXPECT_TRUE(Shows(3, " Oatmeal Stout "));
  EXPECT_EQ(BoxText(4), "Save untitled file? Yes No Cancel");

  Reopen();
  std::vector<TestRecipe> expected = kBook;
  expected.push_back({6, "Oatmeal Stout", "", "", 1.050, 1.012, 0, 0, kStoutTemplate.Text});
  EXPECT_EQ(Recipes(), expected);
}

TEST_F(Templates, WithoutTemplatesTheListIsEmptyAndConfirmingItOpensNothing) {
  Seed({kBook[4]});
  Start();
  PastAbout();
  Menu(kbAltF, 't');
  AddSnapshot();
  terminal.AddKey(kbEnter);
  AddSnapshot();
  Quit();
  Play();
  // A list dialog is as wide as its widest text, which leaves room for the title's
  // start only.
  EXPECT_TRUE(Shows(0, "╔═[■] Recipe S ╗"));
  EXPECT_FALSE(Shows(1, "Recipe S"));
  EXPECT_FALSE(Shows(1, "Untitled"));
}

}  // namespace
