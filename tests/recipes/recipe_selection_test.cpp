// Finding recipes in the running program: the recipe selection in both sort orders
// with its headings, type-ahead, recipes alike in their names or in everything, the
// sort order dialog and its place in the history file, and Delete from the list.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "recipe_program_support.h"

namespace {

using RecipeSelection = RecipeProgramTest;

const std::string kShared = "Imperial Stout Batch Number";  // 27 characters: names alike in their key

// Recipes 3 and 4 agree in category and name, so only their texts can show which one a test
// reached. Recipes 1 and 2 first differ at the 29th character of the name, the O or T after 27
// shared ones and a blank. Recipe 5 has no category and a lower-case name, which puts it first by
// category and last by name.
const std::vector<TestRecipe> kBook{
    {1, kShared + " One", "Stout", "", 0, 0, 0, 0, {"The first batch"}},
    {2, kShared + " Two", "Stout", "", 0, 0, 0, 0, {"The second batch"}},
    {3, "Pale", "Ale", "", 0, 0, 0, 0, {"Pale number three"}},
    {4, "Pale", "Ale", "", 0, 0, 0, 0, {"Pale number four"}},
    {5, "dark mild", "", "", 0, 0, 0, 0, {}},
};

// Read in binary so that "\r\n" arrives as two characters. A file that cannot be opened gives an
// empty string, on which substr(0, 4) is still valid, so the comparison fails instead of throwing.
std::string ReadHistory(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

// The keys and snapshots are queued first and Play runs them, so Shot(n) and Rows(n, ...) exist
// only after it and are numbered in the order of the AddSnapshot calls.
TEST_F(RecipeSelection, EveryRecipeHasItsEntryAndOpensItselfEvenWhenTwoAreAlike) {
  Seed(kBook);
  Start();
  PastAbout();
  terminal.AddKey(kbF3);
  AddSnapshot();  // 0: the list by category
  // The search text has the layout of a list row: the category filled with blanks to 17
  // characters, then the name. The T at the end is the first character that tells "Two" from
  // "One".
  Type("Stout            " + kShared + " T");
  AddSnapshot();  // 1: type-ahead
  terminal.AddKey(kbEnter);
  AddSnapshot();  // 2: the second Imperial Stout
  // "Ale" brings the list to the first Pale. No typed text can tell the two apart, so Down has to
  // take the step to the second.
  terminal.AddKey(kbAltF3).AddKey(kbF3);
  Type("Ale");
  terminal.AddKey(kbTab).AddKey(kbTab).AddKey(kbDown).AddKey(kbEnter);
  AddSnapshot();  // 3: the second Pale
  Quit();
  Play();

  EXPECT_EQ(Rows(0, 6, 18),
            "░░░░░░░░░░░░░╔═[■]════════════ Recipe Selection ═════════════════╗░░░░░░░░░░░░░░\n"
            "░░░░░░░░░░░░░║                                                   ║░░░░░░░░░░░░░░\n"
            "░░░░░░░░░░░░░║ Category         Name                             ║░░░░░░░░░░░░░░\n"
            "░░░░░░░░░░░░░║                  dark mild                      ▲ ║░░░░░░░░░░░░░░\n"
            "░░░░░░░░░░░░░║ Ale              Pale                           ■ ║░░░░░░░░░░░░░░\n"
            "░░░░░░░░░░░░░║ Ale              Pale                           ▒ ║░░░░░░░░░░░░░░\n"
            "░░░░░░░░░░░░░║ Stout            Imperial Stout Batch Number One▒ ║░░░░░░░░░░░░░░\n"
            "░░░░░░░░░░░░░║ Stout            Imperial Stout Batch Number Two▒ ║░░░░░░░░░░░░░░\n"
            "░░░░░░░░░░░░░║                                                 ▼ ║░░░░░░░░░░░░░░\n"
            "░░░░░░░░░░░░░║                                                   ║░░░░░░░░░░░░░░\n"
            "░░░░░░░░░░░░░║  Ok▄  Cancel▄                                     ║░░░░░░░░░░░░░░\n"
            "░░░░░░░░░░░░░║  ▀▀▀  ▀▀▀▀▀▀▀                                     ║░░░░░░░░░░░░░░\n"
            "░░░░░░░░░░░░░╚═══════════════════════════════════════════════════╝░░░░░░░░░░░░░░");
  EXPECT_EQ(Rows(1, 7, 7),
            "░░░░░░░░░░░░░║Stout            Imperial Stout Batch Number T     ║░░░░░░░░░░░░░░");
  // The recipe's own text is checked besides the title, because it shows which record was opened.
  EXPECT_TRUE(Shows(2, "The second batch"));
  EXPECT_TRUE(Shows(2, " Imperial Stout Batch Number Two "));
  EXPECT_TRUE(Shows(3, "Pale number four"));
}

TEST_F(RecipeSelection, TheSortOrderChosenRebuildsTheListAtOnceAndIsKeptForTheNextRun) {
  Seed(kBook);
  Start();
  PastAbout();
  Menu(kbAltO, 's');
  AddSnapshot();  // 0: the dialog
  // Down moves the mark from By Category to By Recipe Name and Enter accepts it.
  terminal.AddKey(kbDown).AddKey(kbEnter);
  terminal.AddKey(kbF3);
  AddSnapshot();  // 1: the list by name
  terminal.AddKey(kbEsc);
  Quit();
  Play();

  EXPECT_EQ(Shot(0).Region(21, 8, 55, 13),
            "╔═[■] Quaf Recipe Sort Order ═════╗\n"
            "║  (•) By Category          OK   ▄║\n"
            "║  ( ) By Recipe Name     ▀▀▀▀▀▀▀▀║\n"
            "║                         Cancel ▄║\n"
            "║                         ▀▀▀▀▀▀▀▀║\n"
            "╚═════════════════════════════════╝");
  EXPECT_EQ(TimesShown("Building Recipe List..."), 2) << "at the start and after the change";
  EXPECT_TRUE(Shows(1, "║ Name  "));
  // Capitals sort before small letters, so "dark mild" comes after both Pales.
  EXPECT_EQ(Shot(1).Region(22, 9, 57, 14),
            "║ Imperial Stout Batch Number One▲ ║\n"
            "║ Imperial Stout Batch Number Two■ ║\n"
            "║ Pale                           ▒ ║\n"
            "║ Pale                           ▒ ║\n"
            "║ dark mild                      ▒ ║\n"
            "║                                ▼ ║");
  // Only the first line, the sort order, is compared; the lines of the pick lists may follow it.
  EXPECT_EQ(ReadHistory(dir / "QUAFHST.DAT").substr(0, 4), "S1\r\n");

  // The next run lists by name, and choosing the order in force builds nothing.
  record.Frames.clear();
  Start();
  PastAbout();
  terminal.AddKey(kbF3);
  AddSnapshot();  // 0 of this run
  terminal.AddKey(kbEsc);
  Menu(kbAltO, 's');
  // Enter without a move accepts the order already set, which must not add a second building
  // message to the one from the start.
  terminal.AddKey(kbEnter);
  Quit();
  Play();
  EXPECT_TRUE(Shows(0, "║ Name  "));
  EXPECT_EQ(TimesShown("Building Recipe List..."), 1) << "only at the start";
}

TEST_F(RecipeSelection, DeleteWithNoWindowOffersTheListAsItStands) {
  Seed(kBook, {4, 3});
  Start();
  PastAbout();
  Menu(kbAltF, 'd');
  Type("Ale");
  // Down again passes recipe 3, so the one deleted must be recipe 4.
  terminal.AddKey(kbTab).AddKey(kbTab).AddKey(kbDown).AddKey(kbEnter);
  AddSnapshot();  // 0: the question
  Type("y");
  Menu(kbAltF, 'd');
  AddSnapshot();  // 1: the list without it
  terminal.AddKey(kbEsc);
  Quit();
  Play();

  EXPECT_EQ(BoxText(0), "Pale to be deleted. Proceed with deletion? Yes No Cancel");
  EXPECT_TRUE(Shows(1, "║ Ale              Pale"));
  // The first and the last match are the same place only if there is one match or none; the check
  // before this one rules out none.
  EXPECT_EQ(Shot(1).Screen.find("Ale              Pale"), Shot(1).Screen.rfind("Ale              Pale"))
      << "one Pale left";
  Reopen();
  std::vector<TestRecipe> left = kBook;
  // Index 3 is recipe 4. Had the other Pale been deleted, the texts left in the table would differ
  // from these.
  left.erase(left.begin() + 3);
  EXPECT_EQ(Recipes(), left);
  EXPECT_EQ(LiveRecords(dbQUAFLOG), 2) << "the placeholder and the entry of the other Pale";
}

// Without Seed the program starts with no recipes, and F3 answers with a message box instead of an
// empty list.
TEST_F(RecipeSelection, AnEmptyRecipeBookHasNoRecipesToOffer) {
  Start();
  PastAbout();
  terminal.AddKey(kbF3);
  AddSnapshot();
  // The box has to be dismissed before the keys that end the program can reach it.
  terminal.AddKey(kbEnter);
  Quit();
  Play();
  EXPECT_EQ(BoxText(0), "No matching recipes found. OK");
  EXPECT_TRUE(Shows(0, "Error"));
}

}  // namespace
