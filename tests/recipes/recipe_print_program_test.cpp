// Printing from a recipe window in the running program: the print dialog and the one
// job it sends, Cancel and no section chosen, an unsaved window's question, a recipe
// deleted meanwhile, and a printer that fails (an error box, nothing else changed).
#include "../app/fake_printer.h"
#include "app/report_frame.h"
#include "recipe_program_support.h"
#include "recipes/recipe_report.h"

namespace {

const TestRecipe kPaleAle{
    1, "Pale Ale", "Ale", "All Grain", 1.048, 1.012, 5, 6, {"Pale Ale", "Mash at 152F"}};

class RecipePrintProgram : public RecipeProgramTest {
 protected:
  void TearDown() override {
    RecipeProgramTest::TearDown();
    Printer.reset();
  }

  TFixedReportClock clock;

  // Opens the only recipe of the book from Get Recipe.
  void OpenPaleAle() { terminal.AddKey(kbF3).AddKey(kbEnter); }
};

TEST_F(RecipePrintProgram, PrintDialogChoosesTheSectionsAndSendsOneJob) {
  TFakePrinter& printer = TFakePrinter::Install();
  Seed({kPaleAle});
  Start();
  PastAbout();
  OpenPaleAle();
  terminal.AddKey(kbAltP);
  AddSnapshot();  // 0: the print dialog, text and stats marked
  terminal.AddKey(kbEnter);
  AddSnapshot();  // 1: printed, nothing to say
  Quit();
  Play();

  EXPECT_EQ(Shot(0).Region(25, 8, 51, 15),
            "╔═[■]═ Print Recipe ══════╗\n"
            "║ [X] Print Recipe Text   ║\n"
            "║ [X] Print Recipe Stats  ║\n"
            "║ [ ] Print Log Entries   ║\n"
            "║                         ║\n"
            "║    OK   ▄      Cancel ▄ ║\n"
            "║  ▀▀▀▀▀▀▀▀      ▀▀▀▀▀▀▀▀ ║\n"
            "╚═════════════════════════╝");
  ASSERT_EQ(printer.Jobs.size(), 1u);
  EXPECT_EQ(printer.Jobs[0].Title, "QUAF Recipe Report - Pale Ale");
  const std::string heading = std::string(27, ' ') + "QUAF Recipe Report" + std::string(24, ' ') +
                              "Page:   1\r\n06/15/2024 14:30:05" + std::string(8, ' ') + "Pale Ale" +
                              std::string(42, ' ') + "\r\n\r\n";
  EXPECT_EQ(printer.Jobs[0].Report, heading +
                                        "   Category         : Ale            \r\n"
                                        "   Method           : All Grain      \r\n"
                                        "   Starting Gravity : 1.048\r\n"
                                        "   Ending Gravity   : 1.012\r\n"
                                        "   Alcohol content  : 4.6%\r\n"
                                        "   Recipe Makes     : 5.0 gallons.\r\n"
                                        "   Age Beer         :  6 weeks.\r\n"
                                        "\r\n"
                                        "Pale Ale\r\n"
                                        "Mash at 152F\r\n"
                                        "\f");
  EXPECT_FALSE(Shows(1, "Print Recipe"));
}

TEST_F(RecipePrintProgram, CancelOrNoSectionPrintsNothing) {
  TFakePrinter& printer = TFakePrinter::Install();
  Seed({kPaleAle});
  Start();
  PastAbout();
  OpenPaleAle();
  terminal.AddKey(kbAltP).AddKey(kbEsc);
  // Both marks taken off: Space toggles the focused box, Down moves to the next.
  terminal.AddKey(kbAltP);
  Type(" ");
  terminal.AddKey(kbDown);
  Type(" ");
  AddSnapshot();  // 0: nothing marked
  terminal.AddKey(kbEnter);
  // The dialog opens with text and stats marked every time.
  terminal.AddKey(kbAltP);
  AddSnapshot();  // 1
  terminal.AddKey(kbEsc);
  Quit();
  Play();

  EXPECT_TRUE(Shows(0, "[ ] Print Recipe Text"));
  EXPECT_TRUE(Shows(0, "[ ] Print Recipe Stats"));
  EXPECT_TRUE(Shows(1, "[X] Print Recipe Text"));
  EXPECT_TRUE(Shows(1, "[X] Print Recipe Stats"));
  EXPECT_TRUE(printer.Jobs.empty());
}

TEST_F(RecipePrintProgram, UnsavedWindowAsksAndPrintsItsTextAlone) {
  TFakePrinter& printer = TFakePrinter::Install();
  Start();
  PastAbout();
  terminal.AddKey(kbAltN);
  Type("First line\rSecond");
  terminal.AddKey(kbAltP);
  AddSnapshot();  // 0: the question
  Type("n");
  terminal.AddKey(kbAltP);
  Type("y");
  Quit();
  Type("n");  // "Save untitled file?"
  Play();

  EXPECT_EQ(BoxText(0), "Print current file? Yes No Cancel");
  ASSERT_EQ(printer.Jobs.size(), 1u);
  EXPECT_EQ(printer.Jobs[0].Title, "QUAF Recipe Report");
  EXPECT_EQ(printer.Jobs[0].Report, std::string(27, ' ') + "QUAF Recipe Report" + std::string(24, ' ') +
                                        "Page:   1\r\n06/15/2024 14:30:05" + std::string(33, ' ') +
                                        "\r\n\r\nFirst line\r\nSecond");
}

TEST_F(RecipePrintProgram, RecipeDeletedMeanwhileIsNotPrinted) {
  TFakePrinter& printer = TFakePrinter::Install();
  Seed({kPaleAle});
  Start();
  PastAbout();
  OpenPaleAle();
  OpenPaleAle();  // a second window on the same recipe
  Menu(kbAltF, 'd');
  Type("y");  // deleted, and its window closes
  terminal.AddKey(kbAltP).AddKey(kbEnter);
  AddSnapshot();  // 0
  terminal.AddKey(kbEnter);
  Quit();
  Play();

  EXPECT_EQ(BoxText(0), "Pale Ale is no longer in the recipe book. OK");
  EXPECT_TRUE(printer.Jobs.empty());
}

TEST_F(RecipePrintProgram, FailedPrintingShowsItsReasonAndChangesNothing) {
  TFakePrinter& printer =
      TFakePrinter::Install({false, "Printing failed: lp: The printer is not accepting jobs."});
  Seed({kPaleAle});
  const std::string tableBefore = ReadBytes(dir / "QUAFRCP.DBF");
  const std::string memoBefore = ReadBytes(dir / "QUAFRCP.DBT");
  Start();
  PastAbout();
  OpenPaleAle();
  terminal.AddKey(kbAltP).AddKey(kbEnter);
  AddSnapshot();  // 0: the error box
  terminal.AddKey(kbEnter);
  AddSnapshot();  // 1: the window as it was
  Quit();
  Play();

  EXPECT_EQ(printer.Jobs.size(), 1u);
  EXPECT_EQ(BoxText(0), "Printing failed: lp: The printer is not accepting jobs. OK");
  EXPECT_TRUE(Shows(1, " Pale Ale "));
  EXPECT_EQ(ReadBytes(dir / "QUAFRCP.DBF"), tableBefore);
  EXPECT_EQ(ReadBytes(dir / "QUAFRCP.DBT"), memoBefore);
}

}  // namespace
