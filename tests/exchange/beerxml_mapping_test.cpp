// BeerXML both ways on its own, without a recipe book: fragments of files read into
// recipe values and recipe texts, recipe values written back as RECIPE records, the
// method and style types, and the characters on their way in and out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../db/kit/scratch_dir.h"
#include "app/text_utils.h"
#include "exchange/beerxml_mapping.h"
#include "exchange/beerxml_reader.h"
#include "exchange/beerxml_text.h"
#include "exchange/beerxml_writer.h"

namespace {

// The recipes of a file holding `xml`.
std::vector<TBeerXmlRecipe> Recipes(const std::string& xml) {
  // The reader takes its XML from a source opened on a file, so the text is first written into a
  // scratch directory.
  ScratchDir dir;
  WriteBytes(dir / "in.xml", xml);
  TXmlSource source;
  // The ASSERT macros of gtest need a function that returns void, so a failure in this helper is
  // only recorded and the list comes back as far as it was filled. The tests therefore check its
  // size with ASSERT_EQ before they index it.
  EXPECT_TRUE(source.Open(dir / "in.xml"));
  std::vector<TBeerXmlRecipe> recipes;
  // The recipe arrives by reference and is copied here, so it can be looked at after the reading
  // has ended.
  const BeerXmlReading reading = ReadBeerXml(source, [&](const TBeerXmlRecipe& recipe) {
    recipes.push_back(recipe);
    return true;
  });
  EXPECT_EQ(reading.Result, BeerXmlReading::Outcome::kRead) << reading.Line << ": " << reading.Reason;
  return recipes;
}

// What the tests look at in an imported record. The defaults are what an absent or unreadable
// value should leave behind: empty texts and zeros.
struct Values {
  std::string Name, Category, Method;
  double Og = 0, Fg = 0, Gallons = 0;
  int Weeks = 0;
  friend bool operator==(const Values&, const Values&) = default;
  friend std::ostream& operator<<(std::ostream& out, const Values& v) {
    return out << "{\"" << v.Name << "\", \"" << v.Category << "\", \"" << v.Method << "\", " << v.Og << ", "
               << v.Fg << ", " << v.Gallons << ", " << v.Weeks << "}";
  }
};

// Takes one parsed recipe through BeerXmlToRecipe and trims the texts, so a value cut to the width
// of its field shows up while the padding does not. The ordinal ends up in the name of a recipe
// that has none: 7 gives "Imported recipe 7".
Values ValuesOf(const TBeerXmlRecipe& recipe, int ordinal) {
  QUAFRCP_Record record;
  BeerXmlToRecipe(recipe, ordinal, record);
  return {Trim(record._NAM_RCP.View()),
          Trim(record._CAT_RCP.View()),
          Trim(record._TXT_METHOD.View()),
          record._AVG_SG,
          record._AVG_FG,
          record._QTY_RCP,
          record._TME_AGE_WK};
}

TEST(BeerXmlMapping, RecipeRecordsBecomeTheValuesOfTheBook) {
  // Ten characters more than the name field holds, so the expected name is the first 50.
  const std::string sixty(60, 'n');
  struct Case {
    std::string Fields;
    Values Expected;
    const char* Why;
  };
  // Worked values: the three ages of the first case add up to 7 + 14 + 7 = 28 days, which is 4
  // weeks; 10.5 days are 1.5 weeks and round up to 2; 1000 days would be over 142 weeks and stop
  // at 99. Batch sizes go from litres to gallons, so 18.93 becomes about 5.0, and 1000 litres,
  // some 264 gallons, stop at 99.9. "American Pale Ale" has 17 characters and its field 15. A
  // gravity outside its range is dropped to 0, not moved to the nearest limit.
  const Case cases[] = {
      {"<NAME>Pale Ale</NAME><TYPE>All Grain</TYPE><STYLE><NAME>American Pale Ale</NAME></STYLE>"
       "<OG>1.052</OG><FG>1.012</FG><BATCH_SIZE>18.93</BATCH_SIZE>"
       "<PRIMARY_AGE>7</PRIMARY_AGE><SECONDARY_AGE>14</SECONDARY_AGE><AGE>7</AGE>",
       {"Pale Ale", "American Pale A", "All Grain", 1.052, 1.012, 18.93 * 0.264172052358148, 4},
       "the values, the category cut"},
      {"<name> Lower Case </name><type>Extract</type><est_og>1.060 SG</est_og><og></og><Batch_Size/>",
       {"Lower Case", "", "Extract", 0, 0, 0, 0},
       "any letter case; display tags and empty tags read as absent"},
      {"<NAME>Comma</NAME><OG> 1,048 </OG><FG>1.01e0</FG><BATCH_SIZE>+2.3e1</BATCH_SIZE><AGE>10.5</AGE>",
       {"Comma", "", "", 1.048, 1.01, 23 * 0.264172052358148, 2},
       "a decimal comma, exponents, 1.5 weeks rounded"},
      {"<NAME>Range</NAME><OG>12</OG><FG>-1.010</FG><BATCH_SIZE>1000</BATCH_SIZE><AGE>1000</AGE>"
       "<PRIMARY_AGE>-7</PRIMARY_AGE>",
       {"Range", "", "", 0, 0, 99.9, 99},
       "gravities that do not fit are 0, batch size and ageing kept in their range"},
      {"<NAME>" + sixty + "</NAME><TYPE>Partial Mash</TYPE><QUAF_METHOD>BIAB</QUAF_METHOD>",
       {sixty.substr(0, 50), "", "BIAB", 0, 0, 0, 0},
       "the name cut; QUAF's method tag before TYPE"},
      {"<NAME>QUAF, no method</NAME><TYPE>Extract</TYPE><QUAF_METHOD></QUAF_METHOD>",
       {"QUAF, no method", "", "", 0, 0, 0, 0},
       "an empty method of QUAF's stays empty"},
      {"<NAME>K&#246;lsch &amp; \xE2\x80\x98"
       "Alt\xE2\x80\x99 \xC5\x81\xC3\xB3"
       "d\xC5\xBA</NAME>",
       {"K\x94lsch & 'Alt' L\xA2"
        "dz",
        "", "", 0, 0, 0, 0},
       "references, quotes and letters CP437 lacks"},
      {"<NAME>  </NAME><BATCH_SIZE>abc</BATCH_SIZE>", {"Imported recipe 7", "", "", 0, 0, 0, 0}, "no name"},
      {"<NAME>Tab\tand\r\nline</NAME><STYLE><NAME>\tAle\t</NAME></STYLE><TYPE>All\tGrain</TYPE>",
       {"Tab and line", "Ale", "All Grain", 0, 0, 0, 0},
       "tabs and line ends inside one-line values as blanks"},
  };
  for (const Case& c : cases) {
    // The fields stand in a bare RECIPE element, so each case also shows that a file needs no
    // RECIPES element around its recipe.
    const std::vector<TBeerXmlRecipe> recipes = Recipes("<RECIPE>" + c.Fields + "</RECIPE>");
    ASSERT_EQ(recipes.size(), 1u) << c.Why;
    // The ordinal 7 matters just to the case with a blank name, whose expected name ends in it.
    const Values values = ValuesOf(recipes[0], 7);
    EXPECT_EQ(values.Name, c.Expected.Name) << c.Why;
    EXPECT_EQ(values.Category, c.Expected.Category) << c.Why;
    EXPECT_EQ(values.Method, c.Expected.Method) << c.Why;
    EXPECT_DOUBLE_EQ(values.Og, c.Expected.Og) << c.Why;
    EXPECT_DOUBLE_EQ(values.Fg, c.Expected.Fg) << c.Why;
    // Gallons are the product of a conversion, so they get a small tolerance; the gravities are
    // plain parsed numbers and are held to the few last bits that EXPECT_DOUBLE_EQ allows.
    EXPECT_NEAR(values.Gallons, c.Expected.Gallons, 1e-9) << c.Why;
    EXPECT_EQ(values.Weeks, c.Expected.Weeks) << c.Why;
  }
}

// Checks the layout as well as the numbers: each column is as wide as its widest entry, amounts
// are aligned right, and a missing value leaves a gap in its column. Saaz has no amount and
// Centennial no alpha, yet their neighbours stay in line. Nothing is padded after the last value
// of a line.
TEST(BeerXmlMapping, TheRecipeTextListsTheIngredientsInUsUnits) {
  // A parser turns a plain carriage return and line feed into one line feed, so the notes spell
  // the carriage return as a character reference, which does reach the program. The pair must
  // still count as one line end. The tab before "Stir well." is kept, unlike a tab in a one-line
  // value such as a name.
  const std::vector<TBeerXmlRecipe> recipes = Recipes(R"(<RECIPES><RECIPE><NAME>Full</NAME>
<FERMENTABLES>
 <FERMENTABLE><NAME>Pale Malt (2 Row) US</NAME><TYPE>Grain</TYPE><AMOUNT>4.0823</AMOUNT><COLOR>2</COLOR></FERMENTABLE>
 <FERMENTABLE><NAME>Caramel 60L</NAME><TYPE>Grain</TYPE><AMOUNT>0.34</AMOUNT><COLOR>60.0</COLOR></FERMENTABLE>
</FERMENTABLES>
<HOPS>
 <HOP><NAME>Cascade</NAME><ALPHA>5.5</ALPHA><AMOUNT>0.028349523125</AMOUNT><USE>Boil</USE><TIME>60</TIME><FORM>Pellet</FORM></HOP>
 <HOP><NAME>Centennial</NAME><AMOUNT>0.0283</AMOUNT><USE>Dry Hop</USE><TIME>4320</TIME></HOP>
 <HOP><NAME>Saaz</NAME><ALPHA>3.75</ALPHA><USE>Dry Hop</USE><TIME>1440</TIME></HOP>
</HOPS>
<YEASTS><YEAST><NAME>American Ale</NAME><TYPE>Ale</TYPE><FORM>Liquid</FORM><LABORATORY>Wyeast</LABORATORY><PRODUCT_ID>1056</PRODUCT_ID></YEAST></YEASTS>
<MISCS>
 <MISC><NAME>Irish Moss</NAME><TYPE>Fining</TYPE><USE>Boil</USE><TIME>15</TIME><AMOUNT>0.005</AMOUNT><AMOUNT_IS_WEIGHT>true</AMOUNT_IS_WEIGHT></MISC>
 <MISC><NAME>Lactic acid</NAME><TYPE>Water Agent</TYPE><USE>Mash</USE><AMOUNT>0.005</AMOUNT></MISC>
</MISCS>
<MASH><NAME>Single</NAME><MASH_STEPS>
 <MASH_STEP><NAME>Saccharification</NAME><TYPE>Infusion</TYPE><STEP_TEMP>66.7</STEP_TEMP><STEP_TIME>60</STEP_TIME><INFUSE_AMOUNT>12</INFUSE_AMOUNT></MASH_STEP>
 <MASH_STEP><NAME>Mash out</NAME><TYPE>Temperature</TYPE><STEP_TEMP>75.6</STEP_TEMP><STEP_TIME>10</STEP_TIME></MASH_STEP>
</MASH_STEPS></MASH>
<NOTES>Mash thick.&#13;
	Stir well.
</NOTES>
<TASTE_NOTES>Crisp</TASTE_NOTES>
</RECIPE></RECIPES>)");
  ASSERT_EQ(recipes.size(), 1u);
  // How the figures come about: 4.0823 kg are 9.00 lb and 0.34 kg are 0.75 lb; 0.0283 kg of hops
  // are 0.998 oz, shown as 1.00. A time of 4320 minutes is 3 days and 1440 is 1 day, while 60
  // stays in minutes. The same 0.005 is 0.18 oz for the moss, which is marked as a weight, and
  // 0.17 fl oz for the acid, which is taken as litres. 66.7 degrees Celsius are 152 Fahrenheit and
  // 12 litres are 12.7 quarts. The byte F8 is the degree sign of CP437.
  EXPECT_EQ(BeerXmlRecipeText(recipes[0]), (std::vector<std::string>{
                                               "Fermentables:",
                                               "  9.00 lb  Pale Malt (2 Row) US  Grain  2.0\xF8L",
                                               "  0.75 lb  Caramel 60L           Grain  60.0\xF8L",
                                               "Hops:",
                                               "  1.00 oz  Cascade     5.5% AA  60 min  Boil     Pellet",
                                               "  1.00 oz  Centennial           3 days  Dry Hop",
                                               "           Saaz        3.8% AA  1 day   Dry Hop",
                                               "Yeasts:",
                                               "  American Ale  Wyeast 1056  Ale  Liquid",
                                               "Other ingredients:",
                                               "     0.18 oz  Irish Moss   Fining       Boil  15 min",
                                               "  0.17 fl oz  Lactic acid  Water Agent  Mash",
                                               "Mash:",
                                               "  Saccharification  Infusion     152\xF8"
                                               "F  60 min  12.7 qt",
                                               "  Mash out          Temperature  168\xF8"
                                               "F  10 min",
                                               "",
                                               "Mash thick.",
                                               "\tStir well.",
                                               "",
                                               "",
                                               "Tasting notes:",
                                               "Crisp",
                                           }));
  // Cascade and Saaz carry an ALPHA value; Centennial has none and is left out, although it is
  // listed in the text.
  EXPECT_EQ(BeerXmlHopRatings(recipes[0]).size(), 2u) << "the hops with a rating";
}

TEST(BeerXmlMapping, ARecipeWithoutIngredientsKeepsItsNotesAlone) {
  // Containers that are empty, in either spelling, must not leave a heading behind. The first
  // recipe also carries the QUAF_METHOD tag that the export writes, and its mash step is expected
  // to stay out of the text even though it has a name.
  const std::vector<TBeerXmlRecipe> recipes = Recipes(
      "<RECIPE><NAME>Plain</NAME><HOPS></HOPS><FERMENTABLES/><NOTES>one\n\ntwo</NOTES>"
      "<MASH><MASH_STEPS><MASH_STEP><NAME>QUAF's step</NAME></MASH_STEP></MASH_STEPS></MASH>"
      "<QUAF_METHOD>Extract</QUAF_METHOD></RECIPE>"
      "<RECIPE><NAME>Blank notes</NAME><NOTES>\n   \n</NOTES></RECIPE>");
  ASSERT_EQ(recipes.size(), 2u);
  // The empty line between the two notes is part of the text and has to survive.
  EXPECT_EQ(BeerXmlRecipeText(recipes[0]), (std::vector<std::string>{"one", "", "two"}))
      << "no headings, and not the mash step QUAF writes";
  // Notes made of nothing but blanks and line ends give no lines at all, not a row of empty ones.
  EXPECT_TRUE(BeerXmlRecipeText(recipes[1]).empty());
}

TEST(BeerXmlMapping, MethodsAndCategoriesGiveTheListedTypes) {
  // The method is free text in the recipe book, so the type is found from words inside it,
  // whatever their case. Partial comes before grain: "grain, partial" holds both words and must
  // give Partial Mash. A method that is empty or unknown, such as "Kit", counts as Extract.
  const std::pair<std::string, std::string_view> methods[] = {
      {"All Grain", "All Grain"},
      {"BIAB grain", "All Grain"},
      {"Partial Mash", "Partial Mash"},
      {"grain, partial", "Partial Mash"},
      {"Mini-MASH", "Partial Mash"},
      {"Extract", "Extract"},
      {"", "Extract"},
      {"Kit", "Extract"},
  };
  for (const auto& [method, type] : methods) EXPECT_EQ(BeerXmlTypeOf(method), type) << method;
  // Categories are free text too and are stored in CP437, where the byte 84 is the a with two
  // dots. What fits none of the other types, the empty category included, is an Ale.
  const std::pair<std::string, std::string_view> categories[] = {
      {"Oktoberfest/M\x84rzen", "Lager"},
      {"Bohemian Pilsner", "Lager"},
      {"Doppelbock", "Lager"},
      {"Hefeweizen", "Wheat"},
      {"Witbier", "Wheat"},
      {"Cyser Mead", "Mead"},
      {"Cider", "Cider"},
      {"Dry Stout", "Ale"},
      {"", "Ale"},
  };
  for (const auto& [category, type] : categories) EXPECT_EQ(BeerXmlStyleTypeOf(category), type) << category;
}

TEST(BeerXmlMapping, ARecipeIsWrittenWithEveryRequiredTag) {
  // The ending gravity is not set here, and the expected record accordingly has no FG tag.
  QUAFRCP_Record recipe;
  recipe._NAM_RCP = Fill("Stout & <Porter>", 50);
  recipe._CAT_RCP = Fill("Stout", 15);
  recipe._TXT_METHOD = Fill("All Grain", 15);
  recipe._QTY_RCP = 5;
  recipe._TME_AGE_WK = 4;
  recipe._AVG_SG = 1.05;
  std::string out;
  // The function appends to the string it is given. The two text lines hold bytes that need care:
  // F1 is the plus-minus sign in CP437, and 01 is a control byte that CP437 shows as a smiling
  // face.
  AppendBeerXmlRecipe(out, recipe, std::vector<std::string>{"Roast \xF1 1 lb", "\x01 done"});
  // The whole record is compared, so a change in tag order, indentation or number of decimals
  // shows. 5 gallons become 18.927 litres, used again for the boil and infusion amounts, and 4
  // weeks become 28.0 days. In the notes the plus-minus sign is the Latin-1 byte B1, the face has
  // no Latin-1 byte and becomes reference 9786, and the lines are joined by single line feeds.
  EXPECT_EQ(out,
            " <RECIPE>\n"
            "  <NAME>Stout &amp; &lt;Porter&gt;</NAME>\n"
            "  <VERSION>1</VERSION>\n"
            "  <TYPE>All Grain</TYPE>\n"
            "  <BREWER>QUAF</BREWER>\n"
            "  <BATCH_SIZE>18.927</BATCH_SIZE>\n"
            "  <BOIL_SIZE>18.927</BOIL_SIZE>\n"
            "  <BOIL_TIME>60.0</BOIL_TIME>\n"
            "  <EFFICIENCY>75.0</EFFICIENCY>\n"
            "  <STYLE>\n"
            "   <NAME>Stout</NAME>\n"
            "   <CATEGORY>Stout</CATEGORY>\n"
            "   <VERSION>1</VERSION>\n"
            "   <CATEGORY_NUMBER>0</CATEGORY_NUMBER>\n"
            "   <STYLE_LETTER>A</STYLE_LETTER>\n"
            "   <STYLE_GUIDE>QUAF</STYLE_GUIDE>\n"
            "   <TYPE>Ale</TYPE>\n"
            "   <OG_MIN>1.000</OG_MIN>\n"
            "   <OG_MAX>1.200</OG_MAX>\n"
            "   <FG_MIN>0.990</FG_MIN>\n"
            "   <FG_MAX>1.100</FG_MAX>\n"
            "   <IBU_MIN>0.0</IBU_MIN>\n"
            "   <IBU_MAX>150.0</IBU_MAX>\n"
            "   <COLOR_MIN>0.0</COLOR_MIN>\n"
            "   <COLOR_MAX>100.0</COLOR_MAX>\n"
            "  </STYLE>\n"
            "  <HOPS></HOPS>\n"
            "  <FERMENTABLES></FERMENTABLES>\n"
            "  <MISCS></MISCS>\n"
            "  <YEASTS></YEASTS>\n"
            "  <WATERS></WATERS>\n"
            "  <MASH>\n"
            "   <NAME>Single infusion</NAME>\n"
            "   <VERSION>1</VERSION>\n"
            "   <GRAIN_TEMP>20.0</GRAIN_TEMP>\n"
            "   <MASH_STEPS>\n"
            "    <MASH_STEP>\n"
            "     <NAME>Saccharification</NAME>\n"
            "     <VERSION>1</VERSION>\n"
            "     <TYPE>Infusion</TYPE>\n"
            "     <INFUSE_AMOUNT>18.927</INFUSE_AMOUNT>\n"
            "     <STEP_TEMP>66.7</STEP_TEMP>\n"
            "     <STEP_TIME>60.0</STEP_TIME>\n"
            "    </MASH_STEP>\n"
            "   </MASH_STEPS>\n"
            "  </MASH>\n"
            "  <NOTES>Roast \xB1 1 lb\n&#9786; done</NOTES>\n"
            "  <OG>1.050</OG>\n"
            "  <AGE>28.0</AGE>\n"
            "  <QUAF_METHOD>All Grain</QUAF_METHOD>\n"
            " </RECIPE>\n");

  // The same record with its method, age and gravity emptied: optional tags have to vanish rather
  // than be written with a zero, which another program would take for a real value.
  recipe._TXT_METHOD = Fill("", 15);
  recipe._TME_AGE_WK = 0;
  recipe._AVG_SG = 0;
  // Without this the searches below would still find the tags of the first record.
  out.clear();
  AppendBeerXmlRecipe(out, recipe, {});
  EXPECT_EQ(out.find("EFFICIENCY"), std::string::npos) << "an extract recipe has none";
  EXPECT_EQ(out.find("<MASH>"), std::string::npos);
  EXPECT_EQ(out.find("<NOTES>"), std::string::npos);
  EXPECT_EQ(out.find("<OG>"), std::string::npos);
  EXPECT_EQ(out.find("<AGE>"), std::string::npos);
  // TYPE is written even when the recipe has no method, and then says Extract.
  EXPECT_NE(out.find("  <TYPE>Extract</TYPE>\n"), std::string::npos);
  // The empty tag is what lets the recipe come back unchanged: on import an empty QUAF_METHOD wins
  // over TYPE, so the method stays empty instead of turning into Extract.
  EXPECT_NE(out.find("  <QUAF_METHOD></QUAF_METHOD>\n"), std::string::npos);
}

TEST(BeerXmlMapping, CharactersOnTheirWayInAndOut) {
  // Letters that CP437 lacks lose their accent, and an ellipsis grows into three dots, so a text
  // can change its length on the way in. A stray byte that is not valid UTF-8 becomes one blank,
  // which together with its two neighbours makes three. Literals are split, here and above,
  // because a hex escape in C++ swallows all hex digits that follow it: without the split, the b
  // of "ber" would join the escape.
  const std::pair<std::string, std::string> in[] = {
      {"Caf\xC3\xA9 \xC3\x9C"
       "ber",
       "Caf\x82 \x9A"
       "ber"},
      {"\xC5\x91 \xC5\x92 \xC3\x98 \xC3\x8A", "o O O E"},
      {"e\xCC\x81"
       "t\xC3\xA9",
       "et\x82"},  // a combining accent is dropped
      {"\xE2\x80\x9CQuoted\xE2\x80\x9D \xE2\x80\x93 \xE2\x80\xA6", "\"Quoted\" - ..."},
      {"\xE2\x99\xA5 \xE2\x82\xAC \xE4\xB8\xAD", "? ? ?"},  // a PC glyph of a control byte, none at all
      {"tab\there\rline\x01", "tab\there line "},
      {"bad \xC3 byte", "bad   byte"},
      {"\xC2\xB0"
       "C \xC2\xB5",
       "\xF8"
       "C \xE6"},
  };
  for (const auto& [utf8, cp437] : in) EXPECT_EQ(BeerXmlTextToCp437(utf8), cp437) << utf8;

  // The same byte means different things on the two sides: E9 is theta in CP437 and is written as
  // reference 920, while the e with an acute accent, 82 in CP437, is written as E9 in Latin-1.
  // Quotes need no escape in element text. The last input is given with its length of 4, since the
  // zero byte would otherwise end the string; that byte becomes a blank.
  const std::pair<std::string, std::string> out[] = {
      {"a & b < c > d \"e\" 'f'", "a &amp; b &lt; c &gt; d \"e\" 'f'"},
      {"\x82t\xE9 \xF8"
       "F\t",
       "\xE9t&#920; \xB0"
       "F\t"},
      {std::string("\x01\x1F\x7F\x00", 4), "&#9786;&#9660;&#8962; "},
  };
  for (const auto& [cp437, xml] : out) {
    // A fresh string for each pair, because AppendXmlText adds to what is already there.
    std::string written;
    AppendXmlText(written, cp437);
    EXPECT_EQ(written, xml);
  }
}

}  // namespace
