// The recipe filter's test against a small recipe book written through the kit: a
// table of criteria (category, method, each range with empty, zero and equal ends,
// alcohol bounds with a halfway case, phrases with capitals, trailing blanks,
// several lines, code page 437 letters) and the recipes each passes; and how a
// search text becomes phrases.
#include "recipes/recipe_filter.h"

#include <cstring>

#include "db/kit/kit.h"
#include "db/records.h"
#include "recipe_program_support.h"

namespace {

// Alcohol of each: 4.9, 5.2, none (no finishing gravity), 6.5 (exactly halfway:
// 64.5 tenths), none (no gravities), 4.1.
const std::vector<TestRecipe> kBook{
    {1, "Pale Ale", "Ale", "All Grain", 1.048, 1.010, 5, 6, {"Cascade hops to finish", "Mash at 152F"}},
    {2, "Big Pale", "Pale Ale", "Extract", 1.050, 1.010, 5, 4, {"Saaz, late", "HOPPING hard"}},
    {3, "lower case", "ale", "", 1.040, 0, 5, 2, {"plain"}},
    {4,
     "Halfway Stout",
     "Stout",
     "All Grain",
     1.055,
     1.005,
     5,
     8,
     {"roast barley", "the phrase on the last line"}},
    {5, "No Gravity", "Ale", "", 0, 0, 0, 0, {}},
    {6, "Cafe Lager", "Lager", "Extract", 1.040, 1.008, 5, 6, {"Caf\x82 cr\x8Ame"}},
};

// The criteria of a case, as typed into the dialog.
struct Criteria {
  std::string Category{}, Method{}, MinSG{}, MaxSG{}, MinFG{}, MaxFG{}, MinAlc{}, MaxAlc{}, Text{};
};

TFilterRec Record(const Criteria& c) {
  TFilterRec filter;
  filter.dbflCategory = c.Category;
  filter.dbflMethod = c.Method;
  filter.dbflMinSG = c.MinSG;
  filter.dbflMaxSG = c.MaxSG;
  filter.dbflMinFG = c.MinFG;
  filter.dbflMaxFG = c.MaxFG;
  filter.dbflMinAlc = c.MinAlc;
  filter.dbflMaxAlc = c.MaxAlc;
  filter.dbflTextLen = static_cast<std::uint16_t>(c.Text.size());
  std::memcpy(filter.dbflText, c.Text.data(), c.Text.size());
  return filter;
}

class RecipeFilterTest : public RecipeProgramTest {
 protected:
  void SetUp() override {
    RecipeProgramTest::SetUp();
    Seed(kBook);
    Reopen();
  }

  // The identifiers of the recipes the filter of `criteria` passes, read through
  // the recipe table as a list build reads it.
  std::vector<std::int32_t> Passing(const Criteria& criteria) {
    kit::Select(dbQUAFRCP);
    kit::Set_Order_To(ixRCPID);
    kit::Set_Filter_To(QUAFFilter(Record(criteria)));
    std::vector<std::int32_t> ids;
    for (kit::GoTop(); !kit::dEOF(); kit::Skip(1)) ids.push_back(QUAFRCP._ID_RCP);
    kit::Set_Filter_To({});
    return ids;
  }
};

TEST_F(RecipeFilterTest, PassesTheRecipesThatMeetEveryCriterion) {
  struct Case {
    Criteria Filter;
    std::vector<std::int32_t> Passing;
  };
  const Case cases[] = {
      {{}, {1, 2, 3, 4, 5, 6}},  // nothing asked: every recipe but the placeholder
      // Category and method: whole and exact, capitals count.
      {{.Category = "Ale"}, {1, 5}},
      {{.Category = "ale"}, {3}},
      {{.Category = "Pale"}, {}},
      {{.Method = "Extract"}, {2, 6}},
      {{.Category = "Ale", .Method = "All Grain"}, {1}},
      // Starting gravity: a missing gravity is 0; equal ends pass; 0 is no maximum.
      {{.MinSG = "1.040"}, {1, 2, 3, 4, 6}},
      {{.MinSG = "0", .MaxSG = "0"}, {1, 2, 3, 4, 5, 6}},
      {{.MinSG = "1.048", .MaxSG = "1.048"}, {1}},
      {{.MaxSG = "1.045"}, {3, 5, 6}},
      // Finishing gravity likewise.
      {{.MinFG = "1.010"}, {1, 2}},
      {{.MaxFG = "1.008"}, {3, 4, 5, 6}},
      {{.MinFG = "1.005", .MaxFG = "1.005"}, {4}},
      // Alcohol: any bound above 0 needs both gravities; the halfway case is 6.5.
      {{.MaxAlc = "5.0"}, {1, 6}},
      {{.MinAlc = "6.5"}, {4}},
      {{.MinAlc = "6.6"}, {}},
      {{.MinAlc = "4.9", .MaxAlc = "4.9"}, {1}},
      {{.MinAlc = "0", .MaxAlc = "0"}, {1, 2, 3, 4, 5, 6}},
      {{.MinAlc = "0.1"}, {1, 2, 4, 6}},
      // Phrases: inside words, capitals alike, any one phrase is enough, the last
      // line counts, blanks in a phrase count.
      {{.Text = "hop"}, {1, 2}},
      {{.Text = "cascade\r\nsaaz"}, {1, 2}},
      {{.Text = "roast\nsaaz\n"}, {2, 4}},  // lines ended by LF alone
      {{.Text = "cascade\r\n\r\nsaaz"}, {1, 2}},
      {{.Text = "last line"}, {4}},
      {{.Text = "mash "}, {1}},
      {{.Text = "mash  "}, {}},
      {{.Text = "152f\r\n"}, {1}},
      // Code page 437 letters are not folded: only a-z are.
      {{.Text = "caf\x82 cr\x8A"}, {6}},
      {{.Text = "CAF\x90"}, {}},
      // Criteria together.
      {{.Category = "Ale", .MinSG = "1.040", .Text = "MASH"}, {1}},
      {{.Method = "Extract", .MaxAlc = "5.0", .Text = "saaz"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("category [" + c.Filter.Category + "] method [" + c.Filter.Method + "] sg " +
                 c.Filter.MinSG + "-" + c.Filter.MaxSG + " fg " + c.Filter.MinFG + "-" + c.Filter.MaxFG +
                 " alc " + c.Filter.MinAlc + "-" + c.Filter.MaxAlc + " text [" + c.Filter.Text + "]");
    EXPECT_EQ(Passing(c.Filter), c.Passing);
  }
}

TEST_F(RecipeFilterTest, SearchTextOfEmptyLinesAsksForNoPhrase) {
  // Pressing Enter in the search text is no criterion that no recipe can meet.
  EXPECT_EQ(Passing({.Text = "\r\n\r\n"}), (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(Passing({.Category = "Ale", .Text = "\n"}), (std::vector<std::int32_t>{1, 5}));
}

TEST(SearchPhrases, OnePhraseALineUpperCasedSortedAndEachOnce) {
  struct Case {
    std::string Text;
    std::vector<std::string> Phrases;
  };
  const Case cases[] = {
      {"hop", {"HOP"}},
      {"saaz\r\ncascade\r\n", {"CASCADE", "SAAZ"}},
      {"saaz\ncascade\rmagnum", {"CASCADE", "MAGNUM", "SAAZ"}},
      {"b\r\n\r\na\r\nB", {"A", "B"}},
      {" roast  \r\n", {" ROAST  "}},  // not trimmed
      {"caf\x82", {"CAF\x82"}},
      {"\r\n\n\r", {}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(SearchPhrases(c.Text), c.Phrases) << c.Text;
}

TEST(SearchPhrases, FilterTakesNoMoreOfTheTextThanItsLengthAndBuffer) {
  TFilterRec filter = Record({.Text = "saaz\r\nmagnum"});
  filter.dbflTextLen = 4;
  EXPECT_EQ(TRecipeFilter(filter).SearchPhrase, (std::vector<std::string>{"SAAZ"}));
  std::memset(filter.dbflText, 'x', kFilterTextSize);
  filter.dbflTextLen = 0xFFFF;  // a length beyond the buffer is held to it
  EXPECT_EQ(TRecipeFilter(filter).SearchPhrase,
            (std::vector<std::string>{std::string(kFilterTextSize, 'X')}));
}

}  // namespace
