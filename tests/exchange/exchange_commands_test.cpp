// The exchange commands of the Options menu in the running program: the file
// dialogs, the name checks, the messages on show while they run and the boxes they
// end with.
#include <filesystem>

#include "exchange_test_support.h"

namespace {

using ExchangeCommands = ExchangeTest;

// One recipe with a text and one without, so an export shows both a D line followed by an M line
// and a D line alone.
const std::vector<TestRecipe> kBook{
    {1, "Pale Ale", "Ale", "All Grain", 1.048, 1.012, 5, 4, {"9 lb pale malt"}},
    {2, "Dry Stout", "Stout", "Extract", 1.042, 1.010, 5, 3, {}},
};
// The book as exported in the sort order the program has without a QUAFHST.DAT: by category, so
// Ale comes before Stout.
const std::string kBookQrx =
    "DPale Ale,Ale,5.0,4,All Grain,1.048,1.012\r\nM9 lb pale malt\r\nDDry "
    "Stout,Stout,5.0,3,Extract,1.042,1.010\r\n";

// Keys and snapshots are lined up in order before Play(), and the checks follow it. A snapshot is
// known by its number, counted from 0 in the order of the AddSnapshot() calls, so a new one in the
// middle shifts those after it.
TEST_F(ExchangeCommands, ExportToQrxBuildsTheListShowsItsMessageAndAddsTheExtension) {
  Seed(kBook);
  // With S1 the list is sorted by name, which puts Dry Stout ahead of Pale Ale; the expected bytes
  // are therefore the reverse of kBookQrx.
  WriteFile("QUAFHST.DAT", "S1\r\n");  // by name: the list is built at start in that order
  Start();
  PastAbout();
  Menu(kbAltO, 'x');
  AddSnapshot();  // 0: the dialog
  // Typed without an extension, so the program has to add .QRX itself, in capitals.
  Type(dir / "book\r");
  Quit();
  Play();

  EXPECT_TRUE(Shows(0, "Export To"));
  EXPECT_TRUE(Shows(0, "*.QRX"));
  EXPECT_EQ(Bytes("book.QRX"),
            "DDry Stout,Stout,5.0,3,Extract,1.042,1.010\r\nDPale Ale,Ale,5.0,4,All Grain,1.048,1.012\r\nM9 "
            "lb pale malt\r\n");
  EXPECT_EQ(TimesShown("Exporting files to " + dir / "book.QRX..."), 1);
}

TEST_F(ExchangeCommands, AnExchangeFileMustEndWithQrxWhateverItsCase) {
  Seed(kBook);
  Start();
  PastAbout();
  Menu(kbAltO, 'x');
  // This name contains .QRX but does not end with it, so a mere search for the extension would let
  // it through.
  Type(dir / "a.QRX.txt\r");
  AddSnapshot();  // 0: refused
  // Closes the error box; until then the next menu keys would go to the box.
  terminal.AddKey(kbEnter);
  Menu(kbAltO, 'x');
  Type(dir / "recipes.qrx\r");
  Quit();
  Play();

  EXPECT_EQ(BoxText(0), "Filename must end with .QRX OK");
  EXPECT_TRUE(Shows(0, " Error "));
  EXPECT_FALSE(std::filesystem::exists(dir / "a.QRX.txt"));
  // An extension in small letters is accepted and kept as typed, with no second one added.
  EXPECT_EQ(Bytes("recipes.qrx"), kBookQrx);
}

TEST_F(ExchangeCommands, ExportToTextTakesAnyNameButNotTheFilesQuafOwns) {
  Seed(kBook);
  Start();
  PastAbout();
  Menu(kbAltO, 't');
  AddSnapshot();  // 0: the dialog
  // A text export takes another extension as it stands: the file is book.lst, not book.lst.TXT.
  Type(dir / "book.lst\r");
  Menu(kbAltO, 't');
  // The table the program has open at that moment; writing the export over it would destroy the
  // recipe book.
  Type(dir / "QUAFRCP.DBF\r");
  AddSnapshot();  // 1: refused
  terminal.AddKey(kbEnter);
  Quit();
  Play();

  EXPECT_TRUE(Shows(0, "*.TXT"));
  EXPECT_TRUE(Bytes("book.lst").starts_with("   Category         : Ale            \r\n"));
  EXPECT_EQ(TimesShown("Exporting files to " + dir / "book.lst..."), 1);
  EXPECT_EQ(BoxText(1), "Invalid filename entered. OK");
  // The book is opened again to read the table from disk, where both recipes must still be.
  Reopen();
  EXPECT_EQ(Recipes().size(), 2u) << "the table as it was";
}

TEST_F(ExchangeCommands, ImportReadsAFileThatIsThereAndSaysWhatWentWrong) {
  // Only Pale Ale is in the book, so the import of both recipes further down adds Dry Stout alone.
  Seed({kBook[0]});
  // The first line begins with neither D nor M, which is how the file is told from an exchange
  // file.
  const std::string letter = WriteFile("letter.QRX", "Hello brewer\r\n");
  // The D line stops after the category, and the M line carries 300 characters, more than one text
  // line can take.
  const std::string cut = WriteFile("cut.QRX", "DLong One,Ale\r\nM" + std::string(300, 'x') + "\r\n");
  WriteFile("book.QRX", kBookQrx);
  Start();
  PastAbout();
  Menu(kbAltO, 'i');
  AddSnapshot();  // 0: the dialog
  // The extension is added before the file is looked for, so the message names missing.QRX.
  Type(dir / "missing\r");
  AddSnapshot();  // 1: not found
  terminal.AddKey(kbEnter);
  Menu(kbAltO, 'i');
  Type(letter + "\r");
  AddSnapshot();  // 2: not an exchange file
  terminal.AddKey(kbEnter);
  Menu(kbAltO, 'i');
  // This import has nothing to report and ends without a box, so no Enter follows before the next
  // menu.
  Type(dir / "book\r");
  Menu(kbAltO, 'i');
  Type(cut + "\r");
  AddSnapshot();  // 3: the cut text
  terminal.AddKey(kbEnter);
  Quit();
  Play();

  EXPECT_TRUE(Shows(0, "Open file"));
  EXPECT_EQ(BoxText(1), dir / "missing.QRX" + " not found. OK");
  EXPECT_EQ(BoxText(2), letter + " is not an QRX file. OK");
  EXPECT_TRUE(Shows(2, " Error "));
  EXPECT_EQ(TimesShown("Importing files from " + dir / "book.QRX..."), 1);
  EXPECT_EQ(Shot(3).Region(10, 7, 69, 17),
            "╔═[■]══════════════════ Information ═══════════════════════╗\n"
            "║                                                          ║\n"
            "║  The texts of these recipes were cut to fit: Long One.   ║\n"
            "║                                                          ║\n"
            "║                                                          ║\n"
            "║                                                          ║\n"
            "║                                                          ║\n"
            "║                                                          ║\n"
            "║                            OK   ▄                        ║\n"
            "║                          ▀▀▀▀▀▀▀▀                        ║\n"
            "╚══════════════════════════════════════════════════════════╝")
      << "a notice, in the box of notices that list recipes";
  Reopen();
  const std::vector<TestRecipe> recipes = Recipes();
  // Pale Ale, Dry Stout and Long One: the missing file and the letter added nothing, and Pale Ale
  // was not taken in twice.
  ASSERT_EQ(recipes.size(), 3u);
  EXPECT_EQ(recipes[1], (TestRecipe{2, "Dry Stout", "Stout", "Extract", 1.042, 1.010, 5, 3, {}}));
  // Of the 300 characters 253 are kept; the rest is dropped and not carried over to a second line.
  EXPECT_EQ(recipes[2].Text, (std::vector<std::string>{std::string(253, 'x')}));
}

// Under a recipe filter the import lists only the new recipes that pass it, and the
// export writes the filtered list.
TEST_F(ExchangeCommands, UnderAFilterImportListsAndExportWritesOnlyTheMatches) {
  Seed(kBook);
  // One recipe that passes the filter set below and one that does not.
  WriteFile("club.qrx",
            "DBrown Ale,Ale,5.0,4,Extract,1.050,1.012\r\nDOatmeal Stout,Stout,5.0,4,,1.056,1.014\r\n");
  Start();
  PastAbout();
  Menu(kbAltS, 'q');
  Type("Ale\r");
  // Leaves the selection window only; the filter stays in force for the import and the export that
  // follow.
  terminal.AddKey(kbEsc);  // the filtered recipe selection
  Menu(kbAltO, 'i');
  Type(dir / "club.qrx\r");
  Menu(kbAltO, 'x');
  Type(dir / "ales\r");
  Quit();
  Play();

  // Brown Ale got into the list through the import and stands first, since recipes of one category
  // are ordered by name. Neither stout is written.
  EXPECT_EQ(
      Bytes("ales.QRX"),
      "DBrown Ale,Ale,5.0,4,Extract,1.050,1.012\r\nDPale Ale,Ale,5.0,4,All Grain,1.048,1.012\r\nM9 lb pale "
      "malt\r\n");
  Reopen();
  // Two seeded and two imported: the filter decides what is listed, not what is stored.
  EXPECT_EQ(Recipes().size(), 4u) << "both imported, whatever the filter";
}

TEST_F(ExchangeCommands, BeerXmlExportWantsAnXmlNameAndImportReportsWhatItRead) {
  Seed(kBook);
  // Club Porter is new and Pale Ale is known by its name, although this copy has no other values.
  // That gives the one imported and one already there of the notice.
  WriteFile("club.XML",
            "<RECIPES><RECIPE><NAME>Club Porter</NAME><NOTES>Chocolate malt</NOTES></RECIPE>"
            "<RECIPE><NAME>Pale Ale</NAME></RECIPE></RECIPES>");
  // The closing tag that does not match stands on the second line, which the error message has to
  // name.
  WriteFile("broken.xml", "<RECIPE>\n<NAME>Broken</NAMES>\n</RECIPE>");
  Start();
  PastAbout();
  Menu(kbAltO, 'e');
  AddSnapshot();  // 0: the dialog
  // Another extension is refused here, while the bare name typed next gets .xml added.
  Type(dir / "book.txt\r");
  AddSnapshot();  // 1: refused
  terminal.AddKey(kbEnter);
  Menu(kbAltO, 'e');
  Type(dir / "book\r");
  Menu(kbAltO, 'b');
  AddSnapshot();  // 2: the dialog
  Type(dir / "broken.xml\r");
  AddSnapshot();  // 3: not BeerXML
  terminal.AddKey(kbEnter);
  Menu(kbAltO, 'b');
  Type(dir / "club.XML\r");
  AddSnapshot();  // 4: the notice
  terminal.AddKey(kbEnter);
  Quit();
  Play();

  EXPECT_TRUE(Shows(0, "Export To"));
  EXPECT_TRUE(Shows(0, "*.xml"));
  EXPECT_EQ(BoxText(1), "Filename must end with .xml OK");
  EXPECT_FALSE(std::filesystem::exists(dir / "book.txt"));
  EXPECT_TRUE(Bytes("book.xml")
                  .starts_with("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<RECIPES>\n <RECIPE>\n"
                               "  <NAME>Pale Ale</NAME>"));
  EXPECT_EQ(TimesShown("Exporting files to " + dir / "book.xml..."), 1);
  EXPECT_TRUE(Shows(2, "Open file"));
  EXPECT_EQ(BoxText(3), dir / "broken.xml" + " is not a BeerXML file (line 2: mismatched tag). OK");
  EXPECT_EQ(TimesShown("Importing files from " + dir / "club.XML..."), 1);
  EXPECT_TRUE(Shows(4, "1 recipes imported, 1 already in the recipe book."));
  Reopen();
  const std::vector<TestRecipe> recipes = Recipes();
  ASSERT_EQ(recipes.size(), 3u);
  // Without TYPE, STYLE or numbers the recipe keeps empty texts and zeros, and its notes become
  // the recipe text.
  EXPECT_EQ(recipes[2], (TestRecipe{3, "Club Porter", "", "", 0, 0, 0, 0, {"Chocolate malt"}}));
}

}  // namespace
