// Find and Replace in a recipe window of the running program: the dialogs the
// editor asks through, the failed search, and the replace prompt, which goes to the
// bottom of the desktop for a match in the top rows and stays at the top otherwise.
#include "recipe_program_support.h"

namespace {

using FindReplace = RecipeProgramTest;

TEST_F(FindReplace, TheReplacePromptKeepsTheMatchInSightAndAFailedSearchIsSaid) {
  std::vector<std::string> text;
  for (int line = 1; line <= 20; ++line) text.push_back("line " + std::to_string(line) + " hops");
  Seed({{1, "Hoppy", "Ale", "", 0, 0, 0, 0, text}});
  Start();
  PastAbout();
  terminal.AddKey(kbF3).AddKey(kbEnter);
  Menu(kbAltS, 'r');
  AddSnapshot();  // 0: the Replace dialog
  Type("hops");
  terminal.AddKey(kbTab);
  Type("malt");
  terminal.AddKey(kbTab).AddKey(kbDown).AddKey(kbDown);
  Type(" ");  // prompt on replace
  terminal.AddKey(kbEnter);
  AddSnapshot();  // 1: the prompt for the match on line 1
  Type("y");
  for (int i = 0; i < 14; ++i) terminal.AddKey(kbDown);
  Menu(kbAltS, 's');  // search again, from inside line 15's match: the next is on line 16
  AddSnapshot();      // 2: the prompt for the match on line 16
  Type("y");
  Menu(kbAltS, 'f');
  Type("no such words\r");
  AddSnapshot();  // 3: nothing found
  terminal.AddKey(kbEnter);
  AddSnapshot();  // 4
  terminal.AddKey(kbAltX);
  Type("n");
  Play();

  EXPECT_TRUE(Shows(0, "═ Replace ═"));
  EXPECT_TRUE(Shows(0, "[ ] Prompt on replace"));
  // The first match is on the top row of the window: the prompt is at the bottom.
  EXPECT_EQ(Shot(1).Region(20, 15, 59, 21),
            "╔═[■]════════ Information ═════════════╗\n"
            "║                                      ║\n"
            "║  Replace this occurence?             ║\n"
            "║                                      ║\n"
            "║     Yes   ▄      No   ▄    Cancel ▄  ║\n"
            "║    ▀▀▀▀▀▀▀▀    ▀▀▀▀▀▀▀▀    ▀▀▀▀▀▀▀▀  ║\n"
            "╚══════════════════════════════════════╝");
  EXPECT_TRUE(Shows(2, "║line 1 malt "));
  // The match on line 16 is on screen row 17: the prompt stays at the top.
  EXPECT_EQ(Shot(2).Region(20, 2, 59, 4),
            "╔═[■]════════ Information ═════════════╗\n"
            "║                                      ║\n"
            "║  Replace this occurence?             ║");
  EXPECT_EQ(BoxText(3), "Search string not found. OK");
  EXPECT_TRUE(Shows(4, "║line 15 hops "));
  EXPECT_TRUE(Shows(4, "║line 16 malt "));
}

}  // namespace
