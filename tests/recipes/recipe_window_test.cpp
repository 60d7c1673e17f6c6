// The recipe window in the running program: a new recipe typed and saved into the
// recipe table (its record and its memo text byte for byte), found again in the list
// and changed, the questions on closing, "Save to File", and a recipe deleted with
// what belongs to it.
#include "recipes/recipe_window.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "db/kit/kit.h"
#include "db/open_quaf.h"
#include "recipe_program_support.h"

namespace {

using RecipeWindow = RecipeProgramTest;

// Follows one recipe from the keyboard to the table: typed text, proposed details, completed
// details, then the stored record and the bytes of its memo.
TEST_F(RecipeWindow, ANewRecipeTypedAndSavedIsWrittenWithItsDetailsAndItsText) {
  Start();
  PastAbout();
  terminal.AddKey(kbAltN);
  // Each "\r" ends a line, so the text has a fourth, empty line and the cursor finishes at 4:1, as
  // checked in snapshot 2.
  Type("Pale Ale #3\rOG 1.048 FG 1.012\rMash at 152F\r");
  AddSnapshot();  // 0: the new window
  terminal.AddKey(kbF2);
  AddSnapshot();  // 1: the details dialog with what the text proposes
  terminal.AddKey(kbTab);
  Type("American Ale");
  terminal.AddKey(kbTab);
  Type("All Grain");
  // Three Tabs lead from the method past both gravities to the gallons, so the proposed 1.048 and
  // 1.012 are accepted untouched.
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
  // The name comes from the first line and the gravities from the second. Category, method,
  // gallons and weeks have no proposal and stay blank.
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
  // The frame shows a ☼ at its third column while the text has unsaved changes; here the line is
  // unbroken.
  EXPECT_EQ(Shot(2).Region(0, 23, 18, 23), "╚═══════ 4:1 ═════◄");

  Reopen();
  const std::vector<std::string> text{"Pale Ale #3", "OG 1.048 FG 1.012", "Mash at 152F", ""};
  // The first recipe in an empty book gets number 1, and the final empty line of the text is kept
  // as a line of its own.
  EXPECT_EQ(
      Recipes(),
      (std::vector<TestRecipe>{{1, "Pale Ale #3", "American Ale", "All Grain", 1.048, 1.012, 5.0, 4, text}}));
  const std::int32_t block = MemoBlock(1);
  EXPECT_EQ(block, 1);
  // Each line is stored with "\r\n" after it, the empty last one too, which gives the two pairs in
  // a row; the byte 1A ends the text.
  EXPECT_EQ(MemoBytes(block), "Pale Ale #3\r\nOG 1.048 FG 1.012\r\nMash at 152F\r\n\r\n\x1A");
}

}  // namespace

namespace {

// The empty third line is what a text ending in a line break looks like when read back, so the
// tests can compare the texts without special cases.
const TestRecipe kDryIrish{
    1, "Dry Irish", "Stout", "Extract", 1.042, 1.010, 5, 3, {"Roast barley", "Boil 60", ""}};
const TestRecipe kAmber{2, "Amber", "Ale", "All Grain", 1.050, 1.012, 5.5, 2, {"Crystal malt"}};

// Changes both the text and a detail of a stored recipe, so that the record, its memo and its
// place in the list must all be renewed together.
TEST_F(RecipeWindow, ARecipeFoundInTheListIsChangedAndReplacedAndItsEntryRenewed) {
  Seed({kDryIrish, kAmber});
  Start();
  PastAbout();
  terminal.AddKey(kbF3);
  Type("Stout");
  terminal.AddKey(kbEnter);
  AddSnapshot();  // 0: the recipe in its window
  // A recipe opens with the cursor at 1:1, so these five characters go before "Roast barley" and
  // leave the cursor at 1:6.
  Type("New: ");
  terminal.AddKey(kbF2);
  AddSnapshot();  // 1: the details as stored
  terminal.AddKey(kbTab);
  // The typed text replaces the whole of "Stout" in the field, as the stored category shows later.
  Type("Irish Stout");
  terminal.AddKey(kbEnter);
  AddSnapshot();  // 2: the question
  Type("y");
  AddSnapshot();  // 3: replaced
  terminal.AddKey(kbF3);
  AddSnapshot();  // 4: the list with the new entry
  terminal.AddKey(kbEsc);
  Quit();
  Play();

  EXPECT_EQ(Rows(0, 1, 4),
            "╔═[■]═════════════════════════════ Dry Irish ════════════════════════════1═[↕]═╗\n"
            "║Roast barley                                                                  ▲\n"
            "║Boil 60                                                                       ▓\n"
            "║                                                                              ▓");
  EXPECT_EQ(Shot(0).Region(0, 23, 18, 23), "╚═══════ 1:1 ═════◄") << "loaded, not changed";
  EXPECT_EQ(Shot(1).Region(1, 9, 76, 13),
            "  Dry Irish                                             Stout           ▐↓▌ \n"
            " Recipe Method                                                              \n"
            "  Extract         ▐↓▌  Starting Gravity  1.042    Finishing Gravity  1.010  \n"
            "                                                                            \n"
            " Recipe makes   5.0  gallons.  Age Beer for   3  weeks.                     ");
  EXPECT_EQ(BoxText(2), "Replace Dry Irish? Yes No Cancel");
  EXPECT_TRUE(Shows(2, "Warning"));
  EXPECT_EQ(Shot(3).Region(0, 23, 18, 23), "╚═══════ 1:6 ═════◄") << "saved: not changed";
  EXPECT_TRUE(Shows(4, "Ale              Amber"));
  EXPECT_TRUE(Shows(4, "Irish Stout      Dry Irish"));
  // Twelve blanks between category and name occur only in the old row. The new row, "Irish Stout"
  // and six blanks, cannot match, so this detects an old entry left in the list.
  EXPECT_FALSE(Shows(4, "Stout            Dry Irish"));

  Reopen();
  // Starting from the seeded recipe and changing two fields also checks that the method,
  // gravities, gallons and weeks came through the replacement unaltered.
  TestRecipe changed = kDryIrish;
  changed.Category = "Irish Stout";
  changed.Text = {"New: Roast barley", "Boil 60", ""};
  EXPECT_EQ(Recipes(), (std::vector<TestRecipe>{changed, kAmber}));
  EXPECT_EQ(MemoBytes(MemoBlock(1)), "New: Roast barley\r\nBoil 60\r\n\r\n\x1A");
}

// Accepting the details dialog and agreeing to the replacement are separate steps: the pick list
// takes the new method at the first, the record changes only at the second.
TEST_F(RecipeWindow, ADeclinedReplacementWritesNothingButTheNewMethodJoinsItsPickList) {
  Seed({kDryIrish});
  Start();
  PastAbout();
  // With one recipe in the book, F3 and Enter open it without a search. The two Tabs after F2 go
  // from the name over the category to the method.
  terminal.AddKey(kbF3).AddKey(kbEnter).AddKey(kbF2).AddKey(kbTab).AddKey(kbTab);
  Type("BIAB");
  terminal.AddKey(kbEnter);
  Type("n");
  AddSnapshot();
  Quit();
  Play();

  EXPECT_EQ(Shot(0).Region(0, 23, 18, 23), "╚═══════ 1:1 ═════◄");
  Reopen();
  EXPECT_EQ(Recipes(), std::vector<TestRecipe>{kDryIrish});
  std::ifstream history(dir / "QUAFHST.DAT", std::ios::binary);
  std::stringstream bytes;
  bytes << history.rdbuf();
  // The lines with C hold categories and those with M methods. BIAB is among them although the
  // recipe itself still says Extract.
  EXPECT_EQ(bytes.str(), "S0\r\nCPale Ale\r\nCStout\r\nMBIAB\r\nMExtract\r\n");
}

// Covers the ways out of the closing question: Yes with the save then cancelled, No, and Esc. Only
// No closes the window here.
TEST_F(RecipeWindow, ClosingAChangedWindowAsksAndAYesWhoseSaveDidNotHappenKeepsTheWindow) {
  Seed({kDryIrish});
  Start();
  PastAbout();
  terminal.AddKey(kbAltN);
  Type("Wheat");
  terminal.AddKey(kbAltF3);
  AddSnapshot();  // 0: the question for a recipe never saved
  // A recipe never saved has no details yet, so Yes leads to the details dialog. Cancelling that
  // must also cancel the closing, or the text would be lost.
  Type("y");
  terminal.AddKey(kbEsc);  // the details dialog cancelled
  AddSnapshot();           // 1: the window stays with its text
  terminal.AddKey(kbAltF3);
  Type("n");
  AddSnapshot();  // 2: closed without saving
  terminal.AddKey(kbF3).AddKey(kbEnter).AddKey(kbEnd);
  Type(" 2 lb");
  terminal.AddKey(kbAltF3);
  AddSnapshot();  // 3: the question for a saved recipe
  terminal.AddKey(kbEsc);
  AddSnapshot();  // 4: cancelled: the window stays
  // The window is still changed, so leaving the program asks once more, and the "n" drops the
  // added " 2 lb".
  terminal.AddKey(kbAltX);
  Type("n");
  Play();

  EXPECT_EQ(BoxText(0), "Save untitled file? Yes No Cancel");
  EXPECT_TRUE(Shows(0, "Information"));
  EXPECT_EQ(Rows(1, 1, 2),
            "╔═[■]══════════════════════════════ Untitled ════════════════════════════1═[↕]═╗\n"
            "║Wheat                                                                         ▲");
  // The mark is still there and the cursor is at 1:6, behind the five letters of "Wheat".
  EXPECT_EQ(Shot(1).Region(0, 23, 18, 23), "╚═☼═════ 1:6 ═════◄");
  EXPECT_FALSE(Shows(2, "Untitled"));
  EXPECT_EQ(BoxText(3), "Dry Irish has been modified. Save? Yes No Cancel");
  EXPECT_TRUE(Shows(4, "Roast barley 2 lb"));
  Reopen();
  // Neither the "Wheat" text nor the addition to Dry Irish has reached the table.
  EXPECT_EQ(Recipes(), std::vector<TestRecipe>{kDryIrish});
}

// A file on disk and a record in the recipe book are separate: writing the file must not clear the
// changed mark, which stands for the book.
TEST_F(RecipeWindow, SaveToFileWritesTheFileAndTheTextStaysToBeSavedIntoTheBook) {
  Start();
  const std::string path = dir / "PORTER.TXT";
  PastAbout();
  terminal.AddKey(kbAltN);
  Type("Robust Porter\r");
  Menu(kbAltF, 'f');
  Type(path + "\r");
  AddSnapshot();
  terminal.AddKey(kbAltX);
  AddSnapshot();
  Type("n");
  Play();

  std::ifstream file(path, std::ios::binary);
  std::stringstream bytes;
  bytes << file.rdbuf();
  // The typed line end is written as "\r\n", and no end mark follows it.
  EXPECT_EQ(bytes.str(), "Robust Porter\r\n");
  EXPECT_TRUE(Shows(0, "PORTER.TXT"));
  EXPECT_EQ(Shot(0).Region(0, 23, 18, 23), "╚═☼═════ 2:1 ═════◄") << "still changed for the recipe book";
  // The question still says "untitled" although the window now bears the file's name, since no
  // recipe has been saved from it.
  EXPECT_EQ(BoxText(1), "Save untitled file? Yes No Cancel");
  Reopen();
  EXPECT_TRUE(Recipes().empty());
}

TEST_F(RecipeWindow, DeletingAsksThenTakesTheRecipeWithItsLogEntriesHopsAndTastingsAndNothingElse) {
  // The second list names the recipe for each set of belongings: two sets go to Dry Irish and one
  // to Amber, so a deletion that takes too much or too little changes the counts.
  Seed({kDryIrish, kAmber}, {1, 2, 1});
  Start();
  PastAbout();
  terminal.AddKey(kbF3);
  Type("Stout\r");
  Menu(kbAltF, 'd');
  AddSnapshot();  // 0: the question
  Type("n");
  AddSnapshot();  // 1: nothing deleted, and the window has closed
  // Answering "n" closed the window as well, so the recipe must be opened again before it can be
  // deleted.
  terminal.AddKey(kbF3);
  Type("Stout\r");
  Menu(kbAltF, 'd');
  Type("y");
  terminal.AddKey(kbF3);
  AddSnapshot();  // 2: the list without it
  terminal.AddKey(kbEsc);
  Quit();
  Play();

  EXPECT_EQ(BoxText(0), "Dry Irish to be deleted. Proceed with deletion? Yes No Cancel");
  EXPECT_FALSE(Shows(1, "Dry Irish"));
  EXPECT_TRUE(Shows(2, "Ale              Amber"));
  EXPECT_FALSE(Shows(2, "Dry Irish"));
  Reopen();
  EXPECT_EQ(Recipes(), std::vector<TestRecipe>{kAmber});
  // The placeholders and what belongs to Amber: its log entry, hop and tasting.
  EXPECT_EQ(LiveRecords(dbQUAFLOG), 2);
  EXPECT_EQ(LiveRecords(dbQUAFHOP), 2);
  EXPECT_EQ(LiveRecords(dbQUAFTST), 2);
  kit::Select(dbQUAFLOG);
  kit::Set_Order_To(ixLOGID);
  // The key is the number set right in five characters: four blanks and the 2. Finding it shows
  // that the deletion left this entry within reach of the index.
  kit::Find("    2");
  EXPECT_TRUE(kit::Found);
}

// Two windows on the same recipe let one delete the record while the other still holds its text.
// Saving from the second must neither write to a record that is gone nor add one unasked.
TEST_F(RecipeWindow, ARecipeGoneFromTheTableIsSavedAsANewOneOnlyWhenAskedTo) {
  Seed({kDryIrish});
  Start();
  PastAbout();
  terminal.AddKey(kbF3).AddKey(kbEnter);  // window 1
  terminal.AddKey(kbF3).AddKey(kbEnter);  // window 2, the same recipe
  Menu(kbAltF, 'd');
  Type("y");  // deleted in window 2, which closes
  // With window 2 closed, the typing goes to window 1, at the start of its text.
  Type("Kept: ");
  terminal.AddKey(kbF2).AddKey(kbEnter);
  AddSnapshot();  // 0: the question
  Type("n");
  AddSnapshot();  // 1: nothing written, still changed
  // After the refusal the same steps bring the question again, so declining once does not stop a
  // later save.
  terminal.AddKey(kbF2).AddKey(kbEnter);
  Type("y");
  AddSnapshot();  // 2: saved as a new recipe
  Quit();
  Play();

  EXPECT_EQ(BoxText(0), "Dry Irish is no longer in the recipe book. Save it as a new recipe? Yes No");
  // Six characters typed from column 1 put the cursor at 1:7; the ☼ shows that refusing left the
  // text unsaved.
  EXPECT_EQ(Shot(1).Region(0, 23, 18, 23), "╚═☼═════ 1:7 ═════◄");
  EXPECT_EQ(Shot(2).Region(0, 23, 18, 23), "╚═══════ 1:7 ═════◄");
  Reopen();
  // The new recipe keeps the details the window had loaded. It is expected under number 1 again,
  // the table being empty after the deletion.
  TestRecipe saved = kDryIrish;
  saved.Text = {"Kept: Roast barley", "Boil 60", ""};
  EXPECT_EQ(Recipes(), std::vector<TestRecipe>{saved});
}

TEST_F(RecipeWindow, AFullRecipeBookSaysSoAndWritesNothing) {
  TestRecipe last = kAmber;
  // One record is enough to fill the book: what counts is the highest number in use, not how many
  // recipes there are.
  last.Id = 99999;
  Seed({last});
  Start();
  PastAbout();
  terminal.AddKey(kbAltN);
  Type("One too many");
  terminal.AddKey(kbF2).AddKey(kbEnter);
  AddSnapshot();
  // Closes the message, so that the next snapshot shows the window again.
  terminal.AddKey(kbEnter);
  AddSnapshot();
  terminal.AddKey(kbAltX);
  Type("n");
  Play();

  EXPECT_EQ(BoxText(0), "The recipe book is full (99999 recipes). OK");
  // "One too many" has 12 characters, so the cursor is at 1:13, and the text is still marked as
  // unsaved.
  EXPECT_EQ(Shot(1).Region(0, 23, 18, 23), "╚═☼═════ 1:13 ════◄");
  Reopen();
  EXPECT_EQ(Recipes(), std::vector<TestRecipe>{last});
}

// Both limits are checked when F2 is pressed, before the dialog opens, so nobody fills in details
// for a text that cannot be stored.
TEST_F(RecipeWindow, TextsBeyondTheMemoLimitsAreRefusedBeforeTheDetailsAndNothingIsWritten) {
  struct Case {
    std::string Bytes;
    std::string Message;
  };
  std::string lines;
  // 1025 lines, one more than the 1024 allowed.
  for (int i = 0; i < 1025; ++i) lines += "line\n";
  const Case cases[] = {
      {lines, "The recipe text cannot be saved: The text has more than 1024 lines. OK"},
      {"fine\n" + std::string(300, 'x') + "\n",
       "The recipe text cannot be saved: Line 2 is longer than 253 characters. OK"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Message);
    // The texts come in through a file because the editor is only being used here to hold them;
    // the same name serves both rounds.
    const std::string path = WriteFile("BIG.TXT", c.Bytes);
    Start();
    PastAbout();
    Menu(kbAltF, 'o');
    Type(path + "\r");
    terminal.AddKey(kbF2);
    AddSnapshot();
    terminal.AddKey(kbEnter);
    AddSnapshot();
    terminal.AddKey(kbAltX);
    Type("n");
    Play();
    // Counted from the end, the last two snapshots are those of this round, whatever earlier
    // rounds may have left in the list.
    EXPECT_EQ(BoxText(app->Snapshots.size() - 2), c.Message);
    EXPECT_TRUE(Shows(app->Snapshots.size() - 1, "BIG.TXT")) << "the window stays";
    EXPECT_FALSE(Shows(app->Snapshots.size() - 1, "QUAF Recipe Details"));
    Reopen();
    EXPECT_TRUE(Recipes().empty());
    // Reopen has opened the tables for the check. They are closed and the kit is reset so that the
    // next round can start the program afresh.
    CloseQUAF();
    ResetKit();
  }
  EXPECT_EQ(std::filesystem::file_size(dir / "QUAFRCP.DBT"), 513u) << "no text written";
}

// The file mixes "\n" line ends with the 1A that marks the end of a DOS text. Lines must split at
// the first, and the second must not become part of the recipe.
TEST_F(RecipeWindow, AUnixTextFileKeepsItsLinesAndADosEndMarkIsLeftOut) {
  const std::string path = WriteFile("PORTER.TXT", "Unix Porter\nOG 1.056\nFG 1.014\n\x1A");
  Start();
  PastAbout();
  Menu(kbAltF, 'o');
  Type(path + "\r");
  AddSnapshot();  // 0: the window on the file, changed
  terminal.AddKey(kbF2);
  AddSnapshot();  // 1: the proposals
  terminal.AddKey(kbEnter);
  Quit();
  Play();

  EXPECT_TRUE(Shows(0, "PORTER.TXT"));
  // A text just read from a file counts as changed from the start, since the recipe book does not
  // have it yet.
  EXPECT_EQ(Shot(0).Region(0, 23, 18, 23), "╚═☼═════ 1:1 ═════◄");
  EXPECT_EQ(Shot(1).Region(1, 9, 76, 11),
            "  Unix Porter                                                           ▐↓▌ \n"
            " Recipe Method                                                              \n"
            "                  ▐↓▌  Starting Gravity  1.056    Finishing Gravity  1.014  ");
  Reopen();
  // The "\n" before the end mark leaves an empty last line, and the mark itself appears nowhere in
  // the stored text.
  EXPECT_EQ(
      Recipes(),
      (std::vector<TestRecipe>{
          {1, "Unix Porter", "", "", 1.056, 1.014, 0, 0, {"Unix Porter", "OG 1.056", "FG 1.014", ""}}}));
}

// Two ways to a recipe without text: one saved from an empty window, and one whose three lines are
// all deleted before it replaces its old record.
TEST_F(RecipeWindow, ANewWindowSavedEmptyHasNoTextAndATextDeletedWholeLeavesNone) {
  Seed({kDryIrish});
  Start();
  PastAbout();
  terminal.AddKey(kbAltN).AddKey(kbF2);
  AddSnapshot();  // 0: nothing proposed
  // The name field is blank with nothing to propose, so the name is typed there and "\r" accepts
  // the dialog.
  Type("Empty\r");
  terminal.AddKey(kbAltF3);  // not changed since: closes without a question
  terminal.AddKey(kbF3);
  Type("Stout\r");
  // One Ctrl-Y for each line of Dry Irish, the empty third one included.
  terminal.AddKey(kbCtrlY).AddKey(kbCtrlY).AddKey(kbCtrlY).AddKey(kbF2).AddKey(kbEnter);
  Type("y");
  Quit();
  Play();

  // Gravities of 0 are shown as blank fields, not as 0.000.
  EXPECT_EQ(Shot(0).Region(1, 9, 76, 11),
            "                                                                        ▐↓▌ \n"
            " Recipe Method                                                              \n"
            "                  ▐↓▌  Starting Gravity           Finishing Gravity         ");
  Reopen();
  TestRecipe emptied = kDryIrish;
  emptied.Text = {};
  EXPECT_EQ(Recipes(), (std::vector<TestRecipe>{emptied, {2, "Empty", "", "", 0, 0, 0, 0, {}}}));
  // Block 0 means no text. The replaced recipe had a block before, so its reference must be
  // cleared and not left pointing at the old text.
  EXPECT_EQ(MemoBlock(1), 0);
  EXPECT_EQ(MemoBlock(2), 0);
}

}  // namespace

namespace {

TEST_F(RecipeWindow, TenWindowsTakeTheNumbersInTurnAndTheTenthHasNone) {
  Start();
  PastAbout();
  for (int window = 1; window <= 10; ++window) terminal.AddKey(kbAltN);
  AddSnapshot();  // 0: the tenth window, without a number, at the desktop's top left corner
  // Closes the tenth window, then goes to window 3 and closes that, so that 3 is the lowest number
  // free when the next window opens.
  terminal.AddKey(kbAltF3).AddKey(kbAlt3).AddKey(kbAltF3).AddKey(kbAltN);
  AddSnapshot();  // 1: window 3 closed, the next one takes its number
  // A right click in a recipe never saved opens nothing.
  terminal.AddClick({40, 12}, mbRightButton);
  AddSnapshot();  // 2
  Quit();
  Play();

  // Its frame's top and left lines lie just off the desktop.
  EXPECT_EQ(Shot(0).Region(0, 1, 79, 1), std::string(79, ' ') + "▲");
  // A line and not a corner stands in the first column, since the corner is one column further
  // left.
  EXPECT_EQ(Shot(0).Region(0, 23, 0, 23), "═");
  // The new window takes the place that goes with its number too: two columns in and two rows
  // below the desktop's first row.
  EXPECT_EQ(Shot(1).Region(2, 3, 79, 3),
            "╔═[■]═════════════════════════════ Untitled ═══════════════════════════3═[↑]═╗");
  // Comparing the whole screen would reveal a menu or box opened anywhere by the click.
  EXPECT_EQ(Shot(2).Screen, Shot(1).Screen);
}

}  // namespace
