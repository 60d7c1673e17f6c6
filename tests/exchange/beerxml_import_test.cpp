// The BeerXML import and export with a recipe book: recipes imported with their
// notice, the round trip, files as they are found (several top-level elements,
// every encoding), malformed and hostile files that import nothing, the memo
// limits, duplicates, the hop list taught, a full book, and an exported file that
// passes a check made of other tools than QUAF's.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/pick_lists.h"
#include "db/hop_list.h"
#include "db/kit/kit.h"
#include "db/kit/strings.h"
#include "db/open_quaf.h"
#include "db/quaf_path.h"
#include "exchange/beerxml_exchange.h"
#include "exchange_test_support.h"
#include "recipes/recipe_list.h"

namespace {

// Each helper writes or expects in.xml in the scratch directory, and the expected messages are
// built whole, so a test compares text, error flag and number of messages at once.
class BeerXmlImport : public ExchangeTest {
 protected:
  void TearDown() override {
    // Runs after every test, also those that only called OpenBook, so it has to cope with pick
    // lists that were not created.
    FreePickLists();
    ExchangeTest::TearDown();
  }
  void OpenBookWithPickLists(const std::vector<TestRecipe>& recipes) {
    // The book is opened before the pick lists are created.
    OpenBook(recipes);
    CreatePickLists();
  }
  // Imports a file holding `xml` and returns what the import says.
  ExchangeMessages Import(const std::string& xml) { return ImportFromBeerXml(WriteFile("in.xml", xml)); }
  // The notice of an import without trouble.
  static ExchangeMessages Notice(int imported, int duplicates, std::string cut = "") {
    // The wording has no singular: one recipe reads "1 recipes imported, 0 already in the recipe
    // book."
    std::string text = std::to_string(imported) + " recipes imported, " + std::to_string(duplicates) +
                       " already in the recipe book.";
    // The names in cut are separated by a comma and a space, in file order, and the carriage
    // return starts a new line within the same message.
    if (!cut.empty()) text += "\rThe texts of these recipes were cut to fit: " + cut + ".";
    return {{text, false, kListRoom}};
  }
  // "<name> is not a BeerXML file (line <line>: <reason>)." for in.xml.
  ExchangeMessages NotBeerXml(int line, const std::string& reason) const {
    // The slash binds tighter than the plus, so the path is complete before the text is added. The
    // flag is true here and false in Notice, which tells a refusal from a plain report.
    return {{dir / "in.xml" + " is not a BeerXML file (line " + std::to_string(line) + ": " + reason + ").",
             true}};
  }
};

// The figures are chosen to convert to round ones: 18.927 litres are 5 gallons, 28 days are 4
// weeks and 0.0283495 kg is 1 ounce. The second recipe leaves out style, gravities, batch size and
// age to show what missing elements become.
const std::string kTwoRecipes =
    "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
    "<RECIPES>\n"
    " <RECIPE><NAME>Pale Ale</NAME><TYPE>All Grain</TYPE><STYLE><NAME>Ale</NAME></STYLE>\n"
    "  <OG>1.048</OG><FG>1.012</FG><BATCH_SIZE>18.927</BATCH_SIZE><AGE>28</AGE>\n"
    "  "
    "<HOPS><HOP><NAME>Cascade</NAME><ALPHA>5.5</ALPHA><AMOUNT>0.0283495</AMOUNT><USE>Boil</USE><TIME>60</"
    "TIME></HOP></HOPS>\n"
    "  <NOTES>Mash at 152F.</NOTES></RECIPE>\n"
    " <RECIPE><NAME>Dry Stout</NAME><TYPE>Extract</TYPE><NOTES>Roast.\nDry.</NOTES></RECIPE>\n"
    "</RECIPES>\n";

TEST_F(BeerXmlImport, RecipesJoinTheBookWithTheirValuesAndTexts) {
  OpenBookWithPickLists({});
  EXPECT_EQ(Import(kTwoRecipes), Notice(2, 0));
  // The hops have no place of their own in a recipe record, so they come out as text lines under a
  // heading, with a blank line before the notes. Missing numbers become 0 and a missing style an
  // empty category.
  EXPECT_EQ(Recipes(), (std::vector<TestRecipe>{
                           {1,
                            "Pale Ale",
                            "Ale",
                            "All Grain",
                            1.048,
                            1.012,
                            5,
                            4,
                            {"Hops:", "  1.00 oz  Cascade  5.5% AA  60 min  Boil", "", "Mash at 152F."}},
                           {2, "Dry Stout", "", "Extract", 0, 0, 0, 0, {"Roast.", "Dry."}},
                       }));
}

TEST_F(BeerXmlImport, ExportImportExportGivesTheSameBytes) {
  // The book gathers what could get lost on the way: blank lines inside and at the end of a text,
  // an ampersand and angle brackets, PC letters and box glyphs, indentation, a tab, empty fields,
  // zeros and large values. Comparing the two exports byte for byte covers all of it without
  // spelling out the XML.
  const std::vector<TestRecipe> book{
      {1, "Pale Ale", "Ale", "All Grain", 1.048, 1.012, 5, 4, {"9 lb pale malt", "", "Mash at 152F", ""}},
      {4, "Stout, Imperial & Co", "Stout", "Extract", 1.095, 1.025, 5.5, 12, {}},
      {9,
       "K\x94lsch",
       "K\x94lsch",
       "",
       1.044,
       1.008,
       0,
       0,
       {"\xC9\xCD\xBB box <and> \x82", "  indented\tand tab"}},
      {12,
       "Brown",
       "",
       "Partial mash",
       0,
       0,
       99.9,
       99,
       {"66.7 \xF8"
        "C \xAB\xFD\xF1"}},
  };
  OpenBook(book, 1);
  const std::string first = dir / "first.xml";
  ASSERT_TRUE(ExportToBeerXml(first).empty());

  ScratchDir other;
  // The first book is closed and its list freed before the path changes, because OpenQUAF opens
  // the tables where QUAFPath points at that moment. The second book starts empty, so none of the
  // four recipes can count as a duplicate.
  CloseQUAF();
  FreeRecipeList();
  QUAFPath = other.Prefix();
  OpenQUAF();
  CreateRecipeList(100);
  EXPECT_EQ(ImportFromBeerXml(first), Notice(4, 0));
  const std::string second = other / "second.xml";
  ASSERT_TRUE(ExportToBeerXml(second).empty());
  EXPECT_EQ(ReadBytes(second), ReadBytes(first));
  // The tables in the second directory must be closed while it still exists, as it is removed at
  // the end of this test, before TearDown. The path then points to the fixture's directory again.
  CloseQUAF();
  QUAFPath = dir.Prefix();
}

// The PC's glyphs of control bytes are written (XML has no room for the bytes),
// but they come back as characters the recipe text lacks: like a typed one, an
// imported glyph never becomes a control byte.
TEST_F(BeerXmlImport, GlyphsOfControlBytesComeBackAsQuestionMarks) {
  OpenBook({{1, "Glyphs", "", "", 0, 0, 0, 0, {"\x01\x0C\x7F and \x1B"}}});
  const std::string file = dir / "out.xml";
  ASSERT_TRUE(ExportToBeerXml(file).empty());
  // Byte 0x01 is written as the smiling face 9786, 0x0C as the female sign 9792, 0x7F as the house
  // 8962 and 0x1B as the left arrow 8592.
  EXPECT_NE(ReadBytes(file).find("<NOTES>&#9786;&#9792;&#8962; and &#8592;</NOTES>"), std::string::npos);
  // The exported recipe has to leave the book first, or its own copy would be skipped as already
  // there. The key is the id set to the right in five characters.
  kit::Select(dbQUAFRCP);
  kit::Set_Order_To(ixRCPID);
  kit::Find("    1");
  kit::DeleteRec();
  EXPECT_EQ(ImportFromBeerXml(file), Notice(1, 0));
  EXPECT_EQ(Recipes()[0].Text, (std::vector<std::string>{"??? and ?"}));
}

TEST_F(BeerXmlImport, FilesWithSeveralTopLevelElementsAndBareRecipes) {
  OpenBookWithPickLists({});
  // Of the four recipe-like records only two count: one inside RECIPES and one standing alone at
  // the top level. The style is passed over, and so is the recipe inside an element the import
  // does not know.
  EXPECT_EQ(
      Import("<HOPS><HOP><NAME>Magnum</NAME><ALPHA>14</ALPHA></HOP></HOPS>\n"
             "<RECIPES><RECIPE><NAME>First</NAME></RECIPE></RECIPES>\n"
             "<!-- a comment --><STYLES><STYLE><NAME>Not a recipe</NAME></STYLE></STYLES>\n"
             "<RECIPE><NAME>Bare</NAME></RECIPE><UNKNOWN><RECIPE><NAME>Hidden</NAME></RECIPE></UNKNOWN>\n"),
      Notice(2, 0));
  const std::vector<TestRecipe> recipes = Recipes();
  ASSERT_EQ(recipes.size(), 2u);
  EXPECT_EQ(recipes[0].Name, "First");
  EXPECT_EQ(recipes[1].Name, "Bare");
  EXPECT_FALSE(FindHopListEntry("Magnum")) << "a hop record outside a recipe teaches nothing";
}

TEST_F(BeerXmlImport, EveryEncodingGivesTheSameText) {
  // "Kölsch ‘Brühl’" and the degree sign.
  const std::u16string text =
      u"<RECIPE><NAME>K\u00F6lsch \u2018Br\u00FChl\u2019</NAME><NOTES>66\u00B0C</NOTES></RECIPE>";
  // Builds the same text in either byte order, with or without the byte order mark and the
  // declaration. The letter K, 0x004B, becomes 4B 00 in little-endian and 00 4B in big-endian.
  // Each pair is appended as a two-character string, not as a C string, so the zero bytes are
  // kept.
  auto utf16 = [&](bool little, bool mark, bool declared) {
    std::u16string all = (declared ? u"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n" : u"") + text;
    std::string bytes = mark ? (little ? "\xFF\xFE" : "\xFE\xFF") : "";
    for (char16_t unit : all) {
      const char low = static_cast<char>(unit & 0xFF), high = static_cast<char>(unit >> 8);
      bytes += little ? std::string{low, high} : std::string{high, low};
    }
    return bytes;
  };
  // The literals are split because a hex escape takes in every hex digit that follows: "\x98"
  // directly before "Br" would be read as \x98B.
  const std::string utf8 =
      "<RECIPE><NAME>K\xC3\xB6lsch \xE2\x80\x98"
      "Br\xC3\xBChl\xE2\x80\x99</NAME><NOTES>66\xC2\xB0"
      "C</NOTES></RECIPE>";
  // ISO-8859-1 has no curly quotation marks, so this variant uses straight ones. The result is
  // still the same, since the curly ones of the other files also come in as straight ones.
  const std::string latin =
      "<RECIPE><NAME>K\xF6lsch 'Br\xFChl'</NAME><NOTES>66\xB0"
      "C</NOTES></RECIPE>";
  const std::string windows =
      "<RECIPE><NAME>K\xF6lsch \x91"
      "Br\xFChl\x92</NAME><NOTES>66\xB0"
      "C</NOTES></RECIPE>";
  // Two of these declare an encoding their bytes contradict: UTF-8 bytes called ISO-8859-1, and
  // Windows-1252 bytes called UTF-8. Both must be read by what the bytes are, not by what the
  // declaration says. The second member only names the case when a check fails.
  const std::pair<std::string, std::string> files[] = {
      {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + latin, "ISO-8859-1"},
      {"<?xml version='1.0' encoding='iso-8859-1'?>\n" + utf8, "UTF-8 bytes declared ISO-8859-1"},
      {"<?xml version=\"1.0\" encoding=\"windows-1252\"?>" + windows, "Windows-1252"},
      {windows, "Windows-1252 without a declaration"},
      {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + windows, "Windows-1252 declared UTF-8"},
      {"\xEF\xBB\xBF" + utf8, "UTF-8 with its mark, no declaration"},
      {"<?xml version=\"1.0\"?>" + utf8, "UTF-8 without an encoding"},
      {utf16(true, true, true), "UTF-16LE with mark and declaration"},
      {utf16(true, true, false), "UTF-16LE with mark, no declaration"},
      {utf16(true, false, true), "UTF-16LE without mark"},
      {utf16(true, false, false), "UTF-16LE without mark or declaration"},
      {utf16(false, true, true), "UTF-16BE with mark and declaration"},
      {utf16(false, true, false), "UTF-16BE with mark"},
      {utf16(false, false, true), "UTF-16BE without mark"},
      {utf16(false, false, false), "UTF-16BE without mark or declaration"},
  };
  OpenBookWithPickLists({});
  for (const auto& [bytes, encoding] : files) {
    EXPECT_EQ(ImportFromBeerXml(WriteFile("in.xml", bytes)), Notice(1, 0)) << encoding;
    const std::vector<TestRecipe> recipes = Recipes();
    ASSERT_EQ(recipes.size(), 1u) << encoding;
    // The recipe book holds PC code page bytes: 0x94 is the o with umlaut, 0x81 the u with umlaut
    // and, in the text below, 0xF8 the degree sign.
    EXPECT_EQ(recipes[0].Name, "K\x94lsch 'Br\x81hl'") << encoding;
    EXPECT_EQ(recipes[0].Text, (std::vector<std::string>{"66\xF8"
                                                         "C"}))
        << encoding;
    // Gone again, so the next file's recipe is new to the book.
    kit::Select(dbQUAFRCP);
    kit::Set_Order_To(ixRCPID);
    kit::Find(kit::SInteger(recipes[0].Id, 5));
    kit::DeleteRec();
  }
}

TEST_F(BeerXmlImport, AMalformedFileImportsNothingAndSaysWhere) {
  OpenBookWithPickLists({{1, "Old", "", "", 0, 0, 0, 0, {}}});
  // Taken once the book is open and compared after the failed imports, so even a record written
  // and then deleted again would show.
  const std::string table = Bytes("QUAFRCP.DBF");
  const std::string good = "<RECIPE><NAME>Good</NAME></RECIPE>\n";
  struct Case {
    std::string Xml;
    int Line;
    std::string Reason;
  };
  const Case cases[] = {
      {good + "<RECIPE><NAME>Bad</NAMES></RECIPE>\n", 2, "mismatched tag"},
      {good + "<RECIPE><NAME>Open</NAME>\n", 3, "the file ends inside RECIPE"},
      {good + "<recipe><name>Open", 2, "the file ends inside name"},
      {good + "Loose words\n<RECIPE/>", 2, "text outside the elements"},
      {"<html><body>Not a recipe file</body></html>", 1, "no BeerXML records"},
      {"", 1, "no BeerXML records"},
      {good + "<RECIPE><NAME>A &amp B</NAME></RECIPE>", 2, "not well-formed (invalid token)"},
      {good + "<RECIPE><NAME>&nbsp;</NAME></RECIPE>", 2, "undefined entity"},
      {good + std::string(70, ' ') + "<" + std::string(70000, 'A') + "/>", 2,
       "a tag, comment or processing instruction longer than 65536 characters"},
      {good + "<RECIPE/><!--" + std::string(70000, 'c') + "-->", 2,
       "a tag, comment or processing instruction longer than 65536 characters"},
      {good + "<RECIPE\r\nnote='" + std::string(70000, '>') + "'/>", 2,
       "a tag, comment or processing instruction longer than 65536 characters"},
      {good + "<RECIPE\ra='\r'\n/>\r\n\n<!DOCTYPE r>", 7, "a document type declaration is not accepted"},
      {good + std::string(100, '<'), 2, "not well-formed (invalid token)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Import(c.Xml), NotBeerXml(c.Line, c.Reason)) << c.Xml.substr(0, 60);
    EXPECT_EQ(Bytes("QUAFRCP.DBF"), table) << "nothing imported: " << c.Xml.substr(0, 60);
  }
  std::string deep = good;
  // Seventy open tags pass the limit of 64 levels, and that is reported rather than the missing
  // end tags.
  for (int i = 0; i < 70; ++i) deep += "<RECIPE>";
  EXPECT_EQ(Import(deep), NotBeerXml(2, "elements nested deeper than 64 levels"));
  // The BeerXML 2 namespace is recognised both as the default and, in the next check, bound to a
  // prefix. The message then names the format instead of a line and a reason.
  EXPECT_EQ(Import("<beer_xml xmlns=\"urn:beerxml:v2\"><version>2.06</version></beer_xml>"),
            (ExchangeMessages{{dir / "in.xml" + " is a BeerXML 2 file; QUAF reads BeerXML 1.0.", true}}));
  EXPECT_EQ(Import("<recipes xmlns:rec=\"urn:beerxml:v2\"/>"),
            (ExchangeMessages{{dir / "in.xml" + " is a BeerXML 2 file; QUAF reads BeerXML 1.0.", true}}));
  // A file that cannot be opened gives the system's own reason, not a BeerXML message.
  EXPECT_EQ(ImportFromBeerXml(dir / "missing.xml"),
            ExchangeMessages{CouldNotRead(dir / "missing.xml", "No such file or directory")});
  EXPECT_EQ(Bytes("QUAFRCP.DBF"), table);
}

TEST_F(BeerXmlImport, NoEntityIsEverExpandedOrLoaded) {
  OpenBookWithPickLists({});
  // The file really exists, so loading it through an entity would succeed if it were tried.
  WriteFile("secret.txt", "secret");
  const std::string laughs =
      "<?xml version=\"1.0\"?>\n"
      "<!DOCTYPE lolz [<!ENTITY lol \"lol\"><!ENTITY lol1 "
      "\"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">\n"
      "<!ENTITY lol2 \"&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;\">]>\n"
      "<RECIPE><NAME>&lol2;</NAME></RECIPE>\n";
  const std::string external = "<!DOCTYPE r [<!ENTITY x SYSTEM \"file://" + dir / "secret.txt" +
                               "\">]>\n<RECIPE><NAME>&x;</NAME></RECIPE>\n";
  const std::string parameter =
      "<!DOCTYPE r SYSTEM \"" + dir / "secret.txt" + "\"><RECIPE><NAME>x</NAME></RECIPE>";
  EXPECT_EQ(Import(laughs), NotBeerXml(2, "a document type declaration is not accepted"));
  EXPECT_EQ(Import(external), NotBeerXml(1, "a document type declaration is not accepted"));
  EXPECT_EQ(Import(parameter), NotBeerXml(1, "a document type declaration is not accepted"));
  // Without a document type, a reference to an unknown entity is refused as well.
  EXPECT_EQ(Import("<RECIPE><NAME>&x;</NAME></RECIPE>"), NotBeerXml(1, "undefined entity"));
  EXPECT_TRUE(Recipes().empty());
  // Character references, decimal or hexadecimal, and XML's predefined entities need no
  // declaration and are still resolved. The curly apostrophe 8217 comes in as a straight one.
  EXPECT_EQ(Import("<RECIPE><NAME>Brewer&#8217;s &#x26; &lt;best&gt;</NAME></RECIPE>"), Notice(1, 0));
  EXPECT_EQ(Recipes()[0].Name, "Brewer's & <best>");
}

TEST_F(BeerXmlImport, TextsBeyondTheMemoLimitsAreCutAndNamed) {
  OpenBookWithPickLists({});
  std::string many;
  // The lines are numbered so that the last one kept tells where the cut fell.
  for (int i = 1; i <= 1100; ++i) many += std::to_string(i) + "\n";
  std::string hops;
  for (int i = 0; i < 1100; ++i) hops += "<HOP><NAME>H" + std::to_string(i) + "</NAME></HOP>";
  // Three recipes break a limit in different ways: one line of 300 characters, 1100 lines of
  // notes, and 1100 hops that become text lines. The fourth has a line of exactly 253 characters,
  // which still fits and so must not be named.
  EXPECT_EQ(Import("<RECIPES><RECIPE><NAME>Long Line</NAME><NOTES>" + std::string(300, 'x') +
                   "</NOTES></RECIPE>"
                   "<RECIPE><NAME>Many Lines</NAME><NOTES>" +
                   many +
                   "</NOTES></RECIPE>"
                   "<RECIPE><NAME>Many Hops</NAME><HOPS>" +
                   hops +
                   "</HOPS></RECIPE>"
                   "<RECIPE><NAME>Fits</NAME><NOTES>" +
                   std::string(253, 'y') + "</NOTES></RECIPE></RECIPES>"),
            Notice(4, 0, "Long Line, Many Lines, Many Hops"));
  const std::vector<TestRecipe> recipes = Recipes();
  // The long line is cut at 253 characters; the rest is dropped, not wrapped onto a second line.
  EXPECT_EQ(recipes[0].Text, (std::vector<std::string>{std::string(253, 'x')}));
  ASSERT_EQ(recipes[1].Text.size(), 1024u);
  EXPECT_EQ(recipes[1].Text.back(), "1024");
  // The limit of 1024 lines holds for the hop lines too, and their heading takes one of them.
  EXPECT_EQ(recipes[2].Text.size(), 1024u);
  EXPECT_EQ(recipes[3].Text, (std::vector<std::string>{std::string(253, 'y')}));
}

TEST_F(BeerXmlImport, DuplicatesAreSkippedAndCounted) {
  OpenBookWithPickLists({{1, "Pale Ale", "", "", 0, 0, 0, 0, {"mine"}}});
  // Blanks at the end of a name do not count but case does, so "Pale Ale  " is a duplicate while
  // "pale ale" is new. The file is also checked against itself: the second "New" is skipped. That
  // makes four imported and two duplicates.
  EXPECT_EQ(Import("<RECIPE><NAME>Pale Ale  </NAME><NOTES>theirs</NOTES></RECIPE>"
                   "<RECIPE><NAME>pale ale</NAME></RECIPE>"
                   "<RECIPE><NAME>New</NAME></RECIPE><RECIPE><NAME>New</NAME><NOTES>again</NOTES></RECIPE>"
                   "<RECIPE><NAME></NAME></RECIPE><RECIPE><NAME/></RECIPE>"),
            Notice(4, 2));
  const std::vector<TestRecipe> recipes = Recipes();
  ASSERT_EQ(recipes.size(), 5u);
  EXPECT_EQ(recipes[0].Text, (std::vector<std::string>{"mine"}));
  EXPECT_EQ(recipes[1].Name, "pale ale");
  EXPECT_EQ(recipes[2].Text, (std::vector<std::string>{}));
  // A recipe without a name is numbered by its place in the file, not by its place in the book:
  // this is the fifth in the file but the fourth in the book.
  EXPECT_EQ(recipes[3].Name, "Imported recipe 5");
  EXPECT_EQ(recipes[4].Name, "Imported recipe 6");
}

TEST_F(BeerXmlImport, HopsTeachTheHopListWhatItLacksOnly) {
  OpenBookWithPickLists({});
  // Added to the hop table after the pick lists were created, so the list on screen does not hold
  // Cascade.
  AddHopListEntry("Cascade", 5.5);
  // Citra comes twice and the first rating wins, its decimal comma read as a point. A hop with no
  // rating, or one of 120 percent, teaches nothing. The long Hallertauer name is cut to the 15
  // characters a hop name holds.
  EXPECT_EQ(Import("<RECIPE><NAME>Hoppy</NAME><HOPS>"
                   "<HOP><NAME>Cascade</NAME><ALPHA>7.0</ALPHA></HOP>"
                   "<HOP><NAME>Citra</NAME><ALPHA>12,5</ALPHA></HOP>"
                   "<HOP><NAME>Citra</NAME><ALPHA>13</ALPHA></HOP>"
                   "<HOP><NAME>No Rating</NAME></HOP>"
                   "<HOP><NAME>Too High</NAME><ALPHA>120</ALPHA></HOP>"
                   "<HOP><NAME>Hallertauer Mittelfr\xC3\xBCh</NAME><ALPHA>4</ALPHA></HOP>"
                   "</HOPS></RECIPE>"
                   "<RECIPE><NAME>Hoppy</NAME><HOPS><HOP><NAME>Duplicate</NAME><ALPHA>9</ALPHA></HOP></"
                   "HOPS></RECIPE>"),
            Notice(1, 1));
  // A successful find leaves the entry in the QUAFHOP buffer, so each rating must be read before
  // the next find.
  ASSERT_TRUE(FindHopListEntry("Cascade"));
  EXPECT_DOUBLE_EQ(QUAFHOP._QTY_AAU, 5.5) << "the rating kept";
  ASSERT_TRUE(FindHopListEntry("Citra"));
  EXPECT_DOUBLE_EQ(QUAFHOP._QTY_AAU, 12.5);
  ASSERT_TRUE(FindHopListEntry("Hallertauer Mit"));
  EXPECT_DOUBLE_EQ(QUAFHOP._QTY_AAU, 4);
  EXPECT_FALSE(FindHopListEntry("No Rating"));
  EXPECT_FALSE(FindHopListEntry("Too High"));
  EXPECT_FALSE(FindHopListEntry("Duplicate")) << "a recipe not imported teaches nothing";
  std::vector<std::string> names;
  for (int i = 0; i < HopCombo->GetCount(); ++i) names.push_back(HopCombo->TxtPtr(i));
  // Only what the import itself added is listed, which is why Cascade is absent.
  EXPECT_EQ(names, (std::vector<std::string>{"Citra", "Hallertauer Mit"}))
      << "the hop pick list learns them too";
}

TEST_F(BeerXmlImport, AFullBookStopsTheImport) {
  // Ids have five digits, so after 99998 only 99999 is free: the first recipe takes it and none is
  // left for the second.
  OpenBookWithPickLists({{99998, "Last but one", "", "", 0, 0, 0, 0, {}}});
  EXPECT_EQ(Import("<RECIPE><NAME>First</NAME></RECIPE><RECIPE><NAME>Second</NAME></RECIPE>"),
            ExchangeMessages{BookFull(1)});
  // Recipes stored before the book filled up stay, unlike those of a malformed file.
  EXPECT_EQ(Recipes().back().Name, "First");
}

TEST_F(BeerXmlImport, AnExportedFilePassesAnIndependentCheck) {
  OpenBook(
      {
          {1,
           "Pale Ale",
           "American Ale",
           "All Grain",
           1.048,
           1.012,
           5,
           4,
           {"9 lb pale malt", "Mash at 152F"}},
          {2, "K\x94lsch & Co <1>", "K\x94lsch", "Extract", 1.044, 0, 5.5, 0, {"\x01 \xE9 \xB0", ""}},
          {3, "Brown", "", "Partial mash", 0, 0, 0, 0, {}},
      },
      1);
  const std::string file = dir / "book.xml";
  ASSERT_TRUE(ExportToBeerXml(file).empty());
  // The recipes are expected by name, not by id, so Brown comes first. 5.5 gallons become 20.82
  // litres, "Partial mash" takes BeerXML's spelling, an empty text gives null, and the blank last
  // line of the second recipe leaves no trace in its notes. The PC bytes 0x01, 0xE9 and 0xB0
  // become a smiling face, a Greek theta and a light shade.
  WriteFile(
      "expected.json",
      "[{\"name\": \"Brown\", \"type\": \"Partial Mash\", \"category\": \"\", \"og\": 0.0, \"fg\": 0.0,"
      "  \"batch_size\": 0.0, \"notes\": null},"
      " {\"name\": \"K\\u00f6lsch & Co <1>\", \"type\": \"Extract\", \"category\": \"K\\u00f6lsch\","
      "  \"og\": 1.044, \"fg\": 0.0, \"batch_size\": 20.82, \"notes\": \"\\u263a \\u0398 \\u2591\"},"
      " {\"name\": \"Pale Ale\", \"type\": \"All Grain\", \"category\": \"American Ale\", \"og\": 1.048,"
      "  \"fg\": 1.012, \"batch_size\": 18.927, \"notes\": \"9 lb pale malt\\nMash at 152F\"}]");
  // Zero means that the tool ran and accepted the file, so the test also fails where xmllint or,
  // below, python3 is not installed.
  EXPECT_EQ(std::system(("xmllint --noout " + file).c_str()), 0) << "well-formed for libxml2";
  const std::string check = std::string("/usr/bin/python3 ") + QUAF_SOURCE_DIR +
                            "/tests/exchange/beerxml_check.py " + file + " " + dir / "expected.json";
  EXPECT_EQ(std::system(check.c_str()), 0) << "the checker's problems are printed above";
}

}  // namespace
