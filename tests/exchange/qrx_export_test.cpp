// The exports on their own: the exact bytes of a QRX and a text export in both sort
// orders, what the recipe list decides (its order, the filter, building it when
// empty), the checks on the name, the files QUAF owns, and a failed write that
// leaves the earlier file as it was.
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "db/kit/kit.h"
#include "db/open_quaf.h"
#include "exchange/qrx_exchange.h"
#include "exchange_test_support.h"
#include "recipes/recipe_list.h"

namespace {

using QrxExport = ExchangeTest;

// The entries cover the special cases of the formats: a text with an empty line inside and one at
// its end, a name with a comma and no text, and an ending gravity of 0.
const std::vector<TestRecipe> kBook{
    {1, "Pale Ale", "Ale", "All Grain", 1.048, 1.012, 5, 4, {"9 lb pale malt", "", "Mash at 152F", ""}},
    {2, "Stout, Imperial", "Stout", "Extract", 1.095, 1.025, 5.5, 12, {}},
    {3, "Bock", "Lager", "Partial Mash", 1.066, 0, 10, 8, {"Lager 6 weeks"}},
};

// The empty line inside the text is kept as a bare M, while the one at the end is dropped.
const std::string kPaleAle =
    "DPale Ale,Ale,5.0,4,All Grain,1.048,1.012\r\n"
    "M9 lb pale malt\r\n"
    "M\r\n"
    "MMash at 152F\r\n";
// A comma separates the fields of a D line, so the comma in the name is written as a semicolon.
const std::string kStout = "DStout; Imperial,Stout,5.5,12,Extract,1.095,1.025\r\n";
const std::string kBock =
    "DBock,Lager,10.0,8,Partial Mash,1.066,0.000\r\n"
    "MLager 6 weeks\r\n";

// The last line of each recipe is a form feed, which starts a new page on a printer. The age is
// set to two places, so 4 weeks get an extra blank.
const std::string kPaleAleText =
    "   Category         : Ale            \r\n"
    "   Method           : All Grain      \r\n"
    "   Starting Gravity : 1.048\r\n"
    "   Ending Gravity   : 1.012\r\n"
    "   Alcohol content  : 4.6%\r\n"
    "   Recipe Makes     : 5.0 gallons.\r\n"
    "   Age Beer         :  4 weeks.\r\n"
    "\r\n"
    "9 lb pale malt\r\n"
    "\r\n"
    "Mash at 152F\r\n"
    "\f\r\n";
// No alcohol line here: with an ending gravity of 0 there is nothing to work it out from.
const std::string kBockText =
    "   Category         : Lager          \r\n"
    "   Method           : Partial Mash   \r\n"
    "   Starting Gravity : 1.066\r\n"
    "   Ending Gravity   : 0.000\r\n"
    "   Recipe Makes     : 10.0 gallons.\r\n"
    "   Age Beer         :  8 weeks.\r\n"
    "\r\n"
    "Lager 6 weeks\r\n"
    "\f\r\n";
// A recipe without a text still gets the empty line after its values, followed at once by the form
// feed.
const std::string kStoutText =
    "   Category         : Stout          \r\n"
    "   Method           : Extract        \r\n"
    "   Starting Gravity : 1.095\r\n"
    "   Ending Gravity   : 1.025\r\n"
    "   Alcohol content  : 9.0%\r\n"
    "   Recipe Makes     : 5.5 gallons.\r\n"
    "   Age Beer         : 12 weeks.\r\n"
    "\r\n"
    "\f\r\n";

TEST_F(QrxExport, WritesTheListInItsOrderInBothFormatsAndSortOrders) {
  struct Case {
    int SortOrder;
    std::uint16_t Format;
    std::string Bytes;
  };
  // Order 0 sorts by category (Ale, Lager, Stout) and order 1 by name (Bock, Pale Ale, Stout), so
  // the first two recipes change places.
  const Case cases[] = {
      {0, QRX, kPaleAle + kBock + kStout},
      {1, QRX, kBock + kPaleAle + kStout},
      {0, TXT, kPaleAleText + kBockText + kStoutText},
      {1, TXT, kBockText + kPaleAleText + kStoutText},
  };
  for (const Case& c : cases) {
    OpenBook(kBook, c.SortOrder);
    EXPECT_TRUE(ExportToQRX(dir / "book.qrx", c.Format).empty());
    EXPECT_EQ(Bytes("book.qrx"), c.Bytes) << c.SortOrder << " " << c.Format;
    EXPECT_EQ(RcpList->GetCount(), 3) << "the empty list was built first";
    // Each round opens a new book, so the database and the list of this one have to go first.
    CloseQUAF();
    FreeRecipeList();
  }
}

TEST_F(QrxExport, TextExportIsUtf8WithItsControlBytesKept) {
  // The category is 8 characters long and padded to 15 with 7 blanks. The padding counts
  // characters, not bytes, so the two UTF-8 bytes of its accented letter must not cost a blank.
  OpenBook({{1,
             "Weizen",
             "Wei\x84"
             "bier",
             "",
             1.050,
             1.010,
             5,
             2,
             {"\xC9t\xB3 \x82t\xE9\t60 min", "\x0c"}}});
  EXPECT_TRUE(ExportToQRX(dir / "book.txt", TXT).empty());
  const std::string bytes = Bytes("book.txt");
  EXPECT_NE(bytes.find("   Category         : Wei\xC3\xA4"
                       "bier       \r\n"),
            std::string::npos)
      << bytes;
  // The first form feed is the recipe's own last text line, the second the one that ends the
  // recipe.
  EXPECT_NE(bytes.find("\r\n\xE2\x95\x94t\xE2\x94\x82 \xC3\xA9t\xCE\x98\t60 min\r\n\f\r\n\f\r\n"),
            std::string::npos)
      << bytes;
  EXPECT_NE(bytes.find("   Alcohol content  : 5.2%\r\n"), std::string::npos);

  EXPECT_TRUE(ExportToQRX(dir / "book.qrx", QRX).empty());
  EXPECT_EQ(Bytes("book.qrx"),
            "DWeizen,Wei\x84"
            "bier,5.0,2,,1.050,1.010\r\nM\xC9t\xB3 \x82t\xE9\t60 min\r\nM\x0c\r\n")
      << "exchange files keep the stored bytes";
}

TEST_F(QrxExport, AnEmptyRecipeBookGivesAnEmptyFile) {
  for (std::uint16_t format : {QRX, TXT}) {
    OpenBook({});
    // Shows that an export with nothing to write still replaces the earlier file and does not
    // leave its old content standing.
    WriteFile("empty.txt", "old content");
    EXPECT_TRUE(ExportToQRX(dir / "empty.txt", format).empty());
    EXPECT_EQ(Bytes("empty.txt"), "");
    CloseQUAF();
    FreeRecipeList();
  }
}

TEST_F(QrxExport, TheListAsItStandsIsWrittenFilteredOrNot) {
  OpenBook(kBook);
  // The filter takes no argument: it looks at QUAFRCP, the current record of the recipe table.
  auto stout = [] { return QUAFRCP._CAT_RCP.View().starts_with("Stout"); };
  BuildList(stout);
  EXPECT_TRUE(ExportToQRX(dir / "a.qrx", QRX, stout).empty());
  EXPECT_EQ(Bytes("a.qrx"), kStout) << "only the filtered recipes";

  // Emptied (UnFilter, a new filter): built again before anything is written, with
  // the filter in force.
  RcpList->FreeAll();
  EXPECT_TRUE(ExportToQRX(dir / "b.qrx", QRX, stout).empty());
  EXPECT_EQ(Bytes("b.qrx"), kStout);
  RcpList->FreeAll();
  EXPECT_TRUE(ExportToQRX(dir / "c.qrx", QRX).empty());
  EXPECT_EQ(Bytes("c.qrx"), kPaleAle + kBock + kStout);

  // An entry whose recipe has gone from the table is passed over.
  kit::Select(dbQUAFRCP);
  kit::Set_Order_To(ixRCPID);
  // The key is the recipe number set to the right in five places, and the search needs the index
  // on that number chosen first.
  kit::Find("    3");
  kit::DeleteRec();
  EXPECT_TRUE(ExportToQRX(dir / "d.qrx", QRX).empty());
  EXPECT_EQ(Bytes("d.qrx"), kPaleAle + kStout);
  EXPECT_EQ(kit::RecNo(), 1) << "the recipe table at its top afterwards";
}

TEST_F(QrxExport, ValuesThatWouldBreakTheLineAreWrittenSafely) {
  // Commas become semicolons, and carriage return, line feed and 1A become blanks. A line end
  // would split the record in two, and 1A marks the end of a text file under DOS. The amount is
  // rounded to one place, 12.46 to 12.5, and gravities to three.
  OpenBook({{1,
             "A,B\rC\nD\x1a"
             "E",
             "Cat,1",
             "Meth,2",
             1.05,
             1.0105,
             12.46,
             9,
             {}}});
  EXPECT_TRUE(ExportToQRX(dir / "a.qrx", QRX).empty());
  EXPECT_EQ(Bytes("a.qrx"), "DA;B C D E,Cat;1,12.5,9,Meth;2,1.050,1.011\r\n");
}

TEST_F(QrxExport, RefusesNoNameAndTheFilesQuafOwns) {
  OpenBook(kBook);
  WriteFile("QUAFHST.DAT", "S0\r\n");
  WriteFile("QUAFPRN.TXT", "printed");
  // The links have names of their own but lead to a table and an index, so comparing names would
  // not be enough to catch them.
  std::filesystem::create_symlink(dir / "QUAFRCP.DBF", dir / "link.qrx");
  std::filesystem::create_hard_link(dir / "RCPNAM.IND", dir / "hard.qrx");
  const std::string table = Bytes("QUAFRCP.DBF");
  // The last name stands for the running test program itself, which Linux offers under that path.
  for (const std::string& name :
       {std::string(), std::string("   "), dir / "QUAFRCP.DBF", dir / "QUAFRCP.DBT", dir / "link.qrx",
        dir / "hard.qrx", dir / "QUAFHST.DAT", dir / "QUAFPRN.TXT", std::string("/proc/self/exe")}) {
    EXPECT_EQ(ExportToQRX(name, QRX), ExchangeMessages{InvalidFileName()}) << name;
  }
  EXPECT_EQ(Bytes("QUAFRCP.DBF"), table);
  EXPECT_EQ(Bytes("QUAFHST.DAT"), "S0\r\n");
  EXPECT_EQ(Bytes("QUAFPRN.TXT"), "printed");
  // The name begins like those of QUAF's own files, but no such file exists, so it may be written.
  EXPECT_TRUE(ExportToQRX(dir / "QUAF.QRX", QRX).empty()) << "a new file, whatever its name";
}

TEST_F(QrxExport, AFailedWriteKeepsTheEarlierFileAndLeavesNothingBehind) {
  OpenBook(kBook);
  WriteFile("book.qrx", "earlier export");
  auto names = [&] {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(dir / "")) found.push_back(entry.path());
    std::sort(found.begin(), found.end());
    return found;
  };
  // Taken before the export, so a temporary file left in the directory would show up as a
  // difference.
  const std::vector<std::string> before = names();
  // A file size limit makes the export's writes fail as a full disk would.
  struct rlimit saved;
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  struct sigaction ignore = {}, previous = {};
  // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the write
  // fail with an error that the export can report.
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGXFSZ, &ignore, &previous);
  struct rlimit small = saved;
  // The first D line alone has 43 bytes, so not even that fits into 40. Only the soft limit is
  // lowered, which the process may raise again afterwards.
  small.rlim_cur = 40;
  ::setrlimit(RLIMIT_FSIZE, &small);
  // The result is kept and checked only after the limit and the signal are back as they were, so
  // that gtest's own output is not held to 40 bytes.
  const ExchangeMessages messages = ExportToQRX(dir / "book.qrx", QRX);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::sigaction(SIGXFSZ, &previous, nullptr);

  EXPECT_EQ(messages, ExchangeMessages{CouldNotWrite(dir / "book.qrx", "File too large")});
  // The earlier export must survive in full, which rules out writing straight into the file under
  // its final name.
  EXPECT_EQ(Bytes("book.qrx"), "earlier export");
  EXPECT_EQ(names(), before) << "no new file left behind";

  EXPECT_EQ(ExportToQRX(dir / "missing/book.qrx", QRX),
            ExchangeMessages{CouldNotWrite(dir / "missing/book.qrx", "No such file or directory")});
  EXPECT_EQ(ExportToQRX(dir / "", QRX), ExchangeMessages{CouldNotWrite(dir / "", "Is a directory")})
      << "a directory is no file to replace";
}

}  // namespace
