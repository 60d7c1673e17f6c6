// What a recipe's text proposes for its details when it is saved for the first time:
// the name and the two gravities.
#include "recipes/recipe_proposals.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(RecipeProposals, TheNameIsTheFirstLineFromItsFirstLetterOrDigit) {
  struct Case {
    std::string Text;
    std::string Name;
  };
  const std::string sixty = "Sixty characters of a recipe name that goes on and on for ok";
  ASSERT_EQ(sixty.size(), 60u);
  const Case cases[] = {
      {"", ""},
      {"  ** Pale Ale #3\r\nOG 1.048", "Pale Ale #3"},
      {"\r\n\r\n--- 1996 Bock ---   \r\n", "1996 Bock ---"},
      {"Unix lines\nsecond line", "Unix lines"},
      {"Old Mac lines\rsecond line", "Old Mac lines"},
      {"Last line without end", "Last line without end"},
      {sixty, sixty.substr(0, 50)},
      {std::string(51, 'x'), std::string(50, 'x')},  // 51 is not longer than 51: trimmed, cut to 50
      {std::string(49, 'x') + "  \r\n", std::string(49, 'x')},         // 51: trailing blanks go
      {std::string(49, 'x') + "   \r\n", std::string(49, 'x') + " "},  // 52: the first 50, as they are
      {std::string(50, 'y') + "  ", std::string(50, 'y')},             // 52: its first 50 characters
      {"Template Stout with more words", ""},
      {"  Template - IPA", ""},
      {"template ale", "template ale"},  // the test is case-sensitive
      {"My Template", "My Template"},
      {"*** ### !!!", ""},
      {"\x82t\x82 ale", "t\x82 ale"},  // a CP437 letter is not A-Z
  };
  for (const Case& c : cases) EXPECT_EQ(SeedRecipeName(c.Text), c.Name) << c.Text;
}

TEST(RecipeProposals, TheGravitiesAreTheFirstTwoWrittenOutLargestFirst) {
  struct Case {
    std::string Text;
    double Starting;
    double Finishing;
  };
  const Case cases[] = {
      {"OG 1.048 FG 1.012", 1.048, 1.012},
      {"FG 1.010, then the OG 1.052", 1.052, 1.010},
      {"Single 1.045 only", 1.045, 0},
      {"1.0 1.0, 1.0", 0, 0},                     // 1.0 followed by a blank, a comma, the end
      {"1.05 and 1.05x and 1.05", 0, 0},          // two decimals are not a gravity
      {"1.0E5 1.0-3", 0, 0},                      // a number in full is 1.0 and two digits
      {"1.060\r\n1.061\r\n1.070", 1.061, 1.060},  // only the first two count
      {"O.G. 21.045", 1.045, 0},                  // found inside a longer number
      {"1.01.050", 1.050, 0},                     // the next search starts after the "1.0" found
      {"1.0", 0, 0},
  };
  for (const Case& c : cases) {
    const TGravityProposal gravities = SeedGravity(c.Text);
    EXPECT_EQ(gravities.Starting, c.Starting) << c.Text;
    EXPECT_EQ(gravities.Finishing, c.Finishing) << c.Text;
  }
}

}  // namespace
