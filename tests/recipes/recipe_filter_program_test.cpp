// The recipe filter in the running program: a filter of a category and a minimum
// gravity narrowing Get Recipe with the UnFilter button, UnFilter, a filter that
// matches nothing, criteria kept between uses and Cancel, the sort order and Delete
// under a filter, and the dialog's refusal of a gravity out of range.
#include "recipe_program_support.h"

namespace {

class RecipeFilterProgram : public RecipeProgramTest {
 protected:
  // The application on kBook, past its About box.
  void StartOnTheBook();
  // Search, Filter QUAF Recipes: category Ale, starting gravity from 1.040, typed
  // (without OK).
  void TypeAleFrom1040() {
    Menu(kbAltS, 'q');
    Type("Ale");
    terminal.AddKey(kbTab).AddKey(kbTab);
    Type("1.040");
  }
};

const std::vector<TestRecipe> kBook{
    {1, "Pale Ale", "Ale", "All Grain", 1.048, 1.010, 5, 6, {"Cascade"}},
    {2, "Session Ale", "Ale", "Extract", 1.032, 1.008, 5, 2, {"Saaz"}},
    {3, "Dry Stout", "Stout", "All Grain", 1.042, 1.010, 5, 4, {"Roast barley"}},
    {4, "Big Ale", "Ale", "All Grain", 1.070, 1.016, 5, 8, {"Magnum"}},
};

// The recipe selection of the book filtered to Ale from 1.040: columns 25 to 54 of
// rows 6 to 18.
const std::string kFilteredList =
    "╔═[■]═ Recipe Selection ═════╗\n"
    "║                            ║\n"
    "║ Category         Name      ║\n"
    "║ Ale              Big Ale ▲ ║\n"
    "║ Ale              Pale Ale■ ║\n"
    "║                          ▒ ║\n"
    "║                          ▒ ║\n"
    "║                          ▒ ║\n"
    "║                          ▼ ║\n"
    "║                            ║\n"
    "║  Ok▄  Cancel▄  UnFilter ▄  ║\n"
    "║  ▀▀▀  ▀▀▀▀▀▀▀  ▀▀▀▀▀▀▀▀▀▀  ║\n"
    "╚════════════════════════════╝";

std::string Selection(const TTestQuafApp::Snapshot& shot) {
  return shot.Region(25, 6, 54, 18);
}

void RecipeFilterProgram::StartOnTheBook() {
  Seed(kBook);
  Start();
  PastAbout();
}

TEST_F(RecipeFilterProgram, CategoryAndMinimumGravityListOnlyTheMatchesUntilUnFilter) {
  StartOnTheBook();
  TypeAleFrom1040();
  AddSnapshot();  // 0: the dialog filled in
  terminal.AddKey(kbEnter);
  AddSnapshot();  // 1: only the two strong ales, with UnFilter; the list has the focus
  terminal.AddKey(kbEnter);
  AddSnapshot();  // 2: the first opened
  terminal.AddKey(kbF3);
  AddSnapshot();  // 3: still filtered
  terminal.AddKey(kbTab).AddKey(kbEnter);
  AddSnapshot();  // 4: UnFilter pressed: nothing opened
  terminal.AddKey(kbF3);
  AddSnapshot();  // 5: every recipe again, no UnFilter
  terminal.AddKey(kbEsc);
  Quit();
  Play();

  EXPECT_EQ(Rows(0, 1, 4),
            "░░░░░╔═[■]═══════════════════════ QUAF Filter ═══════════════════════════╗░░░░░░\n"
            "░░░░░║                                                                   ║░░░░░░\n"
            "░░░░░║   Recipe Category       Ale             ▐↓▌                       ║░░░░░░\n"
            "░░░░░║                                                                   ║░░░░░░");
  EXPECT_EQ(Rows(0, 8, 8),
            "░░░░░║  Starting Gravity      1.040                                      ║░░░░░░");
  EXPECT_EQ(Selection(Shot(1)), kFilteredList);
  EXPECT_NE(Rows(2, 1, 1).find(" Big Ale "), std::string::npos);
  EXPECT_EQ(Selection(Shot(3)), kFilteredList);
  EXPECT_FALSE(Shows(4, "Recipe Selection"));
  EXPECT_EQ(TimesShown("═2═[↕]"), 0) << "UnFilter opened a window";
  EXPECT_TRUE(Shows(5, "Session Ale"));
  EXPECT_TRUE(Shows(5, "Dry Stout"));
  EXPECT_FALSE(Shows(5, "UnFilter"));
}

TEST_F(RecipeFilterProgram, NoMatchSaysSoAndDropsTheFilter) {
  StartOnTheBook();
  Menu(kbAltS, 'q');
  Type("Porter\r");
  AddSnapshot();  // 0: nothing matches
  terminal.AddKey(kbEnter);
  terminal.AddKey(kbF3);
  AddSnapshot();  // 1: Get Recipe lists every recipe
  terminal.AddKey(kbEsc);
  Menu(kbAltS, 'q');
  AddSnapshot();  // 2: the dropped filter's criteria are gone
  terminal.AddKey(kbEsc);
  Quit();
  Play();

  EXPECT_EQ(BoxText(0), "No matching recipes found. OK");
  for (const char* name : {"Pale Ale", "Session Ale", "Dry Stout", "Big Ale"})
    EXPECT_TRUE(Shows(1, name)) << name;
  EXPECT_FALSE(Shows(1, "UnFilter"));
  EXPECT_EQ(Rows(2, 3, 3),
            "░░░░░║   Recipe Category                       ▐↓▌                       ║░░░░░░");
}

TEST_F(RecipeFilterProgram, CriteriaComeBackAndCancelKeepsTheFilterAsItWas) {
  StartOnTheBook();
  Menu(kbAltS, 'q');
  Type("Stout\r");
  terminal.AddKey(kbEsc);
  Menu(kbAltS, 'q');
  AddSnapshot();  // 0: the criteria of the filter in force
  terminal.AddKey(kbEnd);
  Type("X");  // "StoutX" would match nothing
  terminal.AddKey(kbEsc);
  terminal.AddKey(kbF3);
  AddSnapshot();  // 1: still the stout alone
  terminal.AddKey(kbEsc);
  Quit();
  Play();

  EXPECT_EQ(Rows(0, 3, 3),
            "░░░░░║   Recipe Category       Stout           ▐↓▌                       ║░░░░░░");
  EXPECT_TRUE(Shows(1, "Dry Stout"));
  EXPECT_TRUE(Shows(1, "UnFilter"));
  EXPECT_FALSE(Shows(1, "Pale Ale"));
}

TEST_F(RecipeFilterProgram, SortOrderAndDeleteWorkOnTheFilteredList) {
  StartOnTheBook();
  TypeAleFrom1040();
  terminal.AddKey(kbEnter);
  terminal.AddKey(kbEsc);
  Menu(kbAltO, 's');
  terminal.AddKey(kbDown).AddKey(kbEnter);  // by recipe name: the list is built again at once
  terminal.AddKey(kbF3);
  AddSnapshot();  // 0: the filtered list by name
  terminal.AddKey(kbEsc);
  Menu(kbAltF, 'd');
  AddSnapshot();  // 1: Delete offers the filtered list, with UnFilter
  terminal.AddKey(kbTab).AddKey(kbEnter);
  terminal.AddKey(kbF3);
  AddSnapshot();  // 2: UnFilter in Delete dropped the filter
  terminal.AddKey(kbEsc);
  Quit();
  Play();

  // The heading of the name order, then the two strong ales in name order.
  EXPECT_NE(Rows(0, 8, 8).find("║ Name "), std::string::npos);
  EXPECT_NE(Rows(0, 9, 9).find("║ Big Ale "), std::string::npos);
  EXPECT_NE(Rows(0, 10, 10).find("║ Pale Ale"), std::string::npos);
  EXPECT_FALSE(Shows(0, "Session Ale"));
  EXPECT_TRUE(Shows(1, "UnFilter"));
  EXPECT_FALSE(Shows(1, "Session Ale"));
  EXPECT_TRUE(Shows(2, "Session Ale"));
  EXPECT_FALSE(Shows(2, "UnFilter"));
}

TEST_F(RecipeFilterProgram, GravityOutOfRangeIsRefusedWhenTheFieldIsLeft) {
  StartOnTheBook();
  Menu(kbAltS, 'q');
  terminal.AddKey(kbTab).AddKey(kbTab);
  Type("2");
  terminal.AddKey(kbTab);
  AddSnapshot();  // 0: refused, the field keeps the focus
  terminal.AddKey(kbEnter).AddKey(kbBack).AddKey(kbTab);
  AddSnapshot();  // 1: an empty field is no bound
  terminal.AddKey(kbEsc);
  Quit();
  Play();

  EXPECT_EQ(BoxText(0), "Value is not in the range 0.000 to 1.900. OK");
  EXPECT_FALSE(Shows(1, "Value is not"));
}

}  // namespace
