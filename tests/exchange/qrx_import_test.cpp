// The QRX import on its own: into an empty book with exact record and memo bytes,
// export and import round trips, the refusal of a file that is no exchange file,
// and the rules for files from other machines: line ends, the end mark, long lines
// and texts, short lines, duplicates, a full book and the recipe list; the files an
// import writes in batches are those that appends one by one write.
#include <filesystem>

#include "app/history.h"
#include "app/text_utils.h"
#include "db/kit/kit.h"
#include "db/kit/strings.h"
#include "db/open_quaf.h"
#include "db/quaf_path.h"
#include "exchange/qrx_exchange.h"
#include "exchange_test_support.h"
#include "framework/static_text.h"
#include "recipes/recipe_list.h"

namespace {

using QrxImport = ExchangeTest;

// Each "D" line starts a recipe and the "M" lines after it are its text. A bare "M" is an empty
// line of text, and the stout has no text at all.
const std::string kThree =
    "DPale Ale,Ale,5.0,4,All Grain,1.048,1.012\r\n"
    "M9 lb pale malt\r\n"
    "M\r\n"
    "MMash at 152F\r\n"
    "DStout; Imperial,Stout,5.5,12,Extract,1.095,1.025\r\n"
    "DBock,Lager,10.0,8,Partial Mash,1.066,0.000\r\n"
    "MLager 6 weeks\r\n";

// What kThree must give in an empty book: numbers from 1 in file order. It also serves as a ready
// book for the refusal test.
const std::vector<TestRecipe> kThreeRecipes{
    {1, "Pale Ale", "Ale", "All Grain", 1.048, 1.012, 5, 4, {"9 lb pale malt", "", "Mash at 152F"}},
    {2, "Stout; Imperial", "Stout", "Extract", 1.095, 1.025, 5.5, 12, {}},
    {3, "Bock", "Lager", "Partial Mash", 1.066, 0, 10, 8, {"Lager 6 weeks"}},
};

TEST_F(QrxImport, IntoAnEmptyBookWithExactRecordsAndTexts) {
  OpenBook({});
  EXPECT_TRUE(ImportFromQRX(WriteFile("in.qrx", kThree)).empty());
  EXPECT_EQ(Recipes(), kThreeRecipes);
  // The first recipe is in record 2. After the leading blank the fields follow without separators:
  // number 5 wide, name 50, category 15, gallons 4, weeks 2, method 15, the gravities 5 each and
  // the memo block 10, with numbers set to the right.
  EXPECT_EQ(RecordBytes(2),
            " "
            "    1" +
                Fill("Pale Ale", 50) + Fill("Ale", 15) +
                " 5.0"
                " 4" +
                Fill("All Grain", 15) +
                "1.0481.012"
                "         1");
  // A recipe without text has ten blanks as its memo block, not a 0.
  EXPECT_EQ(RecordBytes(3),
            " "
            "    2" +
                Fill("Stout; Imperial", 50) + Fill("Stout", 15) +
                " 5.5"
                "12" +
                Fill("Extract", 15) + "1.0951.025" + std::string(10, ' '));
  // Every line of a memo ends with CR LF, the empty one too, and 0x1A closes the text.
  EXPECT_EQ(MemoBytes(MemoBlock(1)), "9 lb pale malt\r\n\r\nMash at 152F\r\n\x1a");
  EXPECT_EQ(MemoBytes(MemoBlock(3)), "Lager 6 weeks\r\n\x1a");
}

TEST_F(QrxImport, ExportImportExportGivesTheSameBytes) {
  // The numbers have gaps on purpose: an exchange file carries none, so the second book may number
  // its recipes afresh and still export the same bytes. The comma in the stout's name becomes a
  // semicolon in the first export and stays one in the second.
  const std::vector<TestRecipe> book{
      {1, "Pale Ale", "Ale", "All Grain", 1.048, 1.012, 5, 4, {"9 lb pale malt", "", "Mash at 152F", ""}},
      {4, "Stout, Imperial", "Stout", "Extract", 1.095, 1.025, 5.5, 12, {}},
      {9,
       "K\x94lsch",
       "K\x94lsch",
       "",
       1.044,
       1.008,
       0,
       0,
       {"\xC9\xCD\xBB box and \x82", "  indented\tand tab"}},
  };
  OpenBook(book, 1);
  const std::string first = dir / "first.qrx";
  ASSERT_TRUE(ExportToQRX(first, QRX).empty());

  ScratchDir other;
  // The first book is closed and its list freed before QUAFPath changes, because OpenQUAF opens
  // the book that QUAFPath names at that moment.
  CloseQUAF();
  FreeRecipeList();
  QUAFPath = other.Prefix();
  OpenQUAF();
  CreateRecipeList(100);
  EXPECT_TRUE(ImportFromQRX(first).empty());
  const std::string second = other / "second.qrx";
  ASSERT_TRUE(ExportToQRX(second, QRX).empty());
  EXPECT_EQ(ReadBytes(second), ReadBytes(first));
  // The second book is closed while its directory object still exists, and the path goes back to
  // the fixture's own directory.
  CloseQUAF();
  QUAFPath = dir.Prefix();
}

TEST_F(QrxImport, AFileThatIsNoExchangeFileChangesNothing) {
  OpenBook(kThreeRecipes);
  const std::string table = Bytes("QUAFRCP.DBF");
  // The second line would be a good recipe line, but the first line decides and nothing is
  // imported.
  const std::string path = WriteFile("letter.txt", "Hello brewer,\r\nDPale Ale,Ale\r\n");
  EXPECT_EQ(ImportFromQRX(path), (ExchangeMessages{{path + " is not an QRX file.", true}}));
  EXPECT_EQ(Bytes("QUAFRCP.DBF"), table);

  // An empty file and one that starts with an empty line are exchange files.
  EXPECT_TRUE(ImportFromQRX(WriteFile("empty.qrx", "")).empty());
  // The new recipe gets number 4, after the three in the book, so the empty file before it added
  // nothing.
  EXPECT_TRUE(ImportFromQRX(WriteFile("blank.qrx", "\r\nDNew,Ale\r\nMtext\r\n")).empty());
  EXPECT_EQ(Recipes().back(), (TestRecipe{4, "New", "Ale", "", 0, 0, 0, 0, {"text"}}));

  // With an empty name the path is the directory itself, which cannot be read as a file.
  EXPECT_EQ(ImportFromQRX(dir / ""), ExchangeMessages{CouldNotRead(dir / "", "Is a directory")});
}

TEST_F(QrxImport, LineEndsEndMarkAndLongLinesFromOtherMachines) {
  OpenBook({});
  const std::string longLine(300, 'x');
  std::string manyLines;
  // Six lines more than the 1024 that a text keeps.
  for (int i = 1; i <= 1030; ++i) manyLines += "M" + std::to_string(i) + "\n";
  // The literal is split after \x1a because the D and A of "DAfter" are hexadecimal digits and
  // would otherwise join the escape.
  const std::string file =
      "DUnix,Ale\nMone\nMtwo\n"
      "DMac,Ale\rMone\r\rMthree\r"
      "DMixed,Ale\r\nMa\nMb\rMc\r\n"
      "DLong,Ale\r\nM" +
      longLine +
      "\r\nMshort\r\n"
      "DMany,Ale\r\n" +
      manyLines + "DHuge,Ale\r\nM" + std::string(1 << 20, 'h') +
      "\r\n"
      "DLast,Ale\r\nMno line end\x1a"
      "DAfter,End mark\r\n";
  const ExchangeMessages messages = ImportFromQRX(WriteFile("in.qrx", file));
  const std::vector<TestRecipe> recipes = Recipes();
  // An assertion rather than an expectation, since the lines below index into the list. "After"
  // stands behind the end mark and is not among the seven.
  ASSERT_EQ(recipes.size(), 7u);
  EXPECT_EQ(recipes[0].Text, (std::vector<std::string>{"one", "two"}));
  EXPECT_EQ(recipes[1].Text, (std::vector<std::string>{"one", "three"}))
      << "a lone CR ends a line; the empty one carries nothing";
  EXPECT_EQ(recipes[2].Text, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(recipes[3].Text, (std::vector<std::string>{longLine.substr(0, 253), "short"}));
  ASSERT_EQ(recipes[4].Text.size(), 1024u);
  EXPECT_EQ(recipes[4].Text.back(), "1024");
  EXPECT_EQ(recipes[5].Text, (std::vector<std::string>{std::string(253, 'h')}));
  EXPECT_EQ(recipes[6].Name, "Last");
  EXPECT_EQ(recipes[6].Text, (std::vector<std::string>{"no line end"})) << "0x1A ends the file";
  // One message names all the cut recipes in file order, whatever the cause: Long and Huge had a
  // line over 253 characters, Many had too many lines.
  EXPECT_EQ(messages, (ExchangeMessages{{"The texts of these recipes were cut to fit: Long, Many, Huge.",
                                         false, kListRoom}}));
}

TEST_F(QrxImport, TheNoticeOfCutTextsFitsItsBox) {
  OpenBook({});
  std::string file;
  // Each text line is 254 characters, one more than fits, so all 30 recipes belong in the notice.
  for (int i = 1; i <= 30; ++i)
    file += "DRecipe number " + std::to_string(i) + "\r\nM" + std::string(254, 'x') + "\r\n";
  const ExchangeMessages messages = ImportFromQRX(WriteFile("in.qrx", file));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].Room, kListRoom);
  EXPECT_EQ(
      messages[0].Text,
      "The texts of these recipes were cut to fit: Recipe number 1, Recipe number 2, Recipe number 3, "
      "Recipe number 4, Recipe number 5, Recipe number 6, Recipe number 7, Recipe number 8, Recipe number 9, "
      "Recipe number 10, Recipe number 11, Recipe number 12, Recipe number 13, Recipe number 14, "
      "Recipe number 15, ...");
  // Equality checks both sides: the list must not overflow the box, nor stop while there is still
  // a row free.
  EXPECT_EQ(StaticTextRows(messages[0].Text, kListRoom.Columns), kListRoom.Rows)
      << "the rows of its box, and one more name needs one more";
}

TEST_F(QrxImport, DuplicatesAreWholeNamesInTheBookOrEarlierInTheFile) {
  OpenBook({{1, "Imperial Stout Batch Number One", "Stout", "", 0, 0, 0, 0, {"the first"}},
            {2, "Pale Ale", "Ale", "", 0, 0, 0, 0, {}}});
  // The first two names share "Imperial Stout Batch Numb", and 25 characters is the width of a
  // name index key, so a match in the index alone does not prove a duplicate.
  const std::string file =
      "DImperial Stout Batch Number Two,Stout\r\nMthe second\r\n"  // the same 25 first characters
      "DImperial Stout Batch Number One,Stout\r\nMreplaced?\r\n"   // in the book
      "DPale Ale   ,Ale\r\n"                                       // trailing blanks ignored
      "Dpale ale,Ale\r\nMlower case\r\n"                           // case counts
      "DNew One,Ale\r\nMfirst copy\r\n"
      "DNew One,Porter\r\nMsecond copy\r\n";  // earlier in the file
  EXPECT_TRUE(ImportFromQRX(WriteFile("in.qrx", file)).empty());
  const std::vector<TestRecipe> recipes = Recipes();
  ASSERT_EQ(recipes.size(), 5u);
  EXPECT_EQ(recipes[0].Text, (std::vector<std::string>{"the first"}));
  // Its text is "the second" alone: the "M" line of the skipped duplicate after it is dropped, not
  // added to the recipe before.
  EXPECT_EQ(recipes[2],
            (TestRecipe{3, "Imperial Stout Batch Number Two", "Stout", "", 0, 0, 0, 0, {"the second"}}));
  EXPECT_EQ(recipes[3].Name, "pale ale");
  // Number 5 shows that skipped recipes use up no number.
  EXPECT_EQ(recipes[4], (TestRecipe{5, "New One", "Ale", "", 0, 0, 0, 0, {"first copy"}}));
}

TEST_F(QrxImport, AFullBookStopsTheImportAndKeepsWhatWasImported) {
  // Numbers go up to 99999, the most that five columns hold, and a new one follows the highest in
  // use. A book with a single recipe can therefore be one short of full.
  OpenBook({{99998, "Last but one", "", "", 0, 0, 0, 0, {}}});
  const ExchangeMessages messages =
      ImportFromQRX(WriteFile("in.qrx", "DLast but one,x\r\nDFirst,x\r\nMtext\r\nDSecond,x\r\nDThird,x\r\n"));
  // The count is of recipes really added: "Last but one" is a duplicate and does not count,
  // "First" takes 99999, and "Second" finds no number left.
  EXPECT_EQ(messages, ExchangeMessages{BookFull(1)});
  EXPECT_EQ(messages[0].Text, "The recipe book is full: 1 recipes were imported.");
  const std::vector<TestRecipe> recipes = Recipes();
  ASSERT_EQ(recipes.size(), 2u);
  EXPECT_EQ(recipes[1], (TestRecipe{99999, "First", "x", "", 0, 0, 0, 0, {"text"}}));
}

TEST_F(QrxImport, NewRecipesJoinTheListOnlyWhenItIsBuiltAndPassTheFilter) {
  OpenBook({{1, "Pale Ale", "Ale", "", 0, 0, 0, 0, {}}});
  EXPECT_TRUE(ImportFromQRX(WriteFile("a.qrx", "DDry Stout,Stout\r\n")).empty());
  EXPECT_EQ(RcpList->GetCount(), 0) << "an empty list is built whole by the next Get Recipe";

  BuildList();
  EXPECT_TRUE(ImportFromQRX(WriteFile("b.qrx", "DBrown Ale,Ale\r\n")).empty());
  // In this order a row is the category filled to 15 columns, two blanks and the name, and the
  // imported recipe stands in its sorted place.
  EXPECT_EQ(ListTexts(), (std::vector<std::string>{"Ale              Brown Ale", "Ale              Pale Ale",
                                                   "Stout            Dry Stout"}));

  SortOrder = 1;
  // The filter takes no argument and looks at the shared record QUAFRCP, so that must hold the
  // recipe in question when the filter is called.
  auto ales = [] { return QUAFRCP._CAT_RCP.View().starts_with("Ale"); };
  BuildList(ales);
  EXPECT_TRUE(ImportFromQRX(WriteFile("c.qrx", "DMild,Ale\r\nDPorter,Porter\r\n"), ales).empty());
  EXPECT_EQ(ListTexts(), (std::vector<std::string>{"Brown Ale", "Mild", "Pale Ale"}))
      << "the filter in force";
  // Porter is missing from the list but not from the book: the filter governs what is shown, not
  // what is imported.
  EXPECT_EQ(Recipes().size(), 5u);
}

TEST_F(QrxImport, ImportedRecipesAreFoundByBothIndexesAfterARestart) {
  OpenBook({});
  std::string file;
  // The names run down from "Recipe 999" to "Recipe 700" while the numbers run up from 1, so the
  // two indexes hold opposite orders and one cannot pass for the other.
  for (int i = 1; i <= 300; ++i)
    file += "DRecipe " + std::to_string(1000 - i) + ",Ale\r\nMtext " + std::to_string(i) + "\r\n";
  EXPECT_TRUE(ImportFromQRX(WriteFile("in.qrx", file)).empty());
  CloseQUAF();
  // Read after closing and compared after opening, so a rebuild that changed the file would show.
  const std::string names = Bytes("RCPNAM.IND");
  OpenQUAF();
  EXPECT_EQ(Bytes("RCPNAM.IND"), names) << "opened as it was, not rebuilt";
  kit::Select(dbQUAFRCP);
  for (int i = 1; i <= 300; ++i) {
    kit::Set_Order_To(ixRCPNAM);
    // The key must be filled with blanks to the 25 columns of the index.
    kit::Find(Fill("Recipe " + std::to_string(1000 - i), 25));
    ASSERT_TRUE(kit::Found) << i;
    EXPECT_EQ(QUAFRCP._ID_RCP, i);
    kit::Set_Order_To(ixRCPID);
    // This index is keyed by text, so the number is looked up as a string five columns wide.
    kit::Find(kit::SInteger(i, 5));
    ASSERT_TRUE(kit::Found) << i;
  }
}

// The import holds its records and texts and writes them a batch at a time: written
// one by one (nothing held), a batch of about one text, a few batches, or one, it
// leaves the same tables, memo file and indexes.
TEST_F(QrxImport, BatchesLeaveTheFilesThatAppendsOneByOneLeave) {
  std::string file;
  for (int i = 1; i <= 250; ++i) {
    // 7919 shares no factor with 1000, so the 250 names are all different and come in scattered
    // order (919, 838, 757, ...). No recipe is skipped as a duplicate, and names are inserted all
    // over the index.
    file += "DRecipe " + std::to_string((i * 7919) % 1000) + ",Ale,5.0,4,All Grain,1.048,1.012\r\n";
    // Texts have 0 to 22 lines; recipe 23, for one, has none, so batches mix records with and
    // without a memo.
    for (int line = 0; line < i % 23; ++line)
      file += "Mline " + std::to_string(line) + " of " + std::to_string(i) + "\r\n";
  }
  const std::string path = WriteFile("in.qrx", file);
  const std::size_t usual = kit::BurstHeldBytes;
  std::string oneByOne;
  // Zero must come first: its files are the model the other sizes are compared with.
  for (std::size_t held : {std::size_t{0}, std::size_t{1}, std::size_t{700}, std::size_t{8192}, usual}) {
    SCOPED_TRACE("held " + std::to_string(held) + " bytes");
    kit::BurstHeldBytes = held;
    ScratchDir book;
    QUAFPath = book.Prefix();
    OpenQUAF();
    EXPECT_TRUE(ImportFromQRX(path).empty());
    kit::BurstHeldBytes = usual;
    // Closed before the files are read, so that the comparison sees the finished book.
    CloseQUAF();
    std::string files;
    for (const char* name : {"QUAFRCP.DBF", "QUAFRCP.DBT", "RCPID.IND", "RCPNAM.IND"}) {
      std::string bytes = ReadBytes(book / name);
      // Two missing or empty files would compare equal, so each must have content.
      ASSERT_FALSE(bytes.empty()) << name;
      files += bytes;
    }
    if (held == 0) oneByOne = files;
    // A plain comparison keeps gtest from printing whole binary files when they differ.
    EXPECT_TRUE(files == oneByOne);
  }
  QUAFPath = dir.Prefix();
}

}  // namespace
