// A recipe's details between the record buffer and the details dialog's texts.
#include "recipes/recipe_details.h"

#include <gtest/gtest.h>

#include "app/text_utils.h"

namespace {

// SaveDBVars turns the record into the dialog's texts and GetdbVars turns them back, so each case
// checks both directions in one round trip.
TEST(RecipeDetails, RecordValuesBecomeTextsWithZeroShownEmptyAndComeBackAsShown) {
  struct Case {
    double Gravity;
    double Gallons;
    std::int32_t Weeks;
    std::string GravityText;
    std::string GallonsText;
    std::string WeeksText;
    double GravityBack;
    double GallonsBack;
  };
  // The round trip keeps only what is shown: 1.0505 becomes "1.051" and returns as 1.051, and
  // 12.25 gallons return as 12.3. Zero becomes an empty text, which is read back as zero.
  const Case cases[] = {
      {1.048, 5, 4, "1.048", " 5.0", " 4", 1.048, 5},
      {0, 0, 0, "", "", "", 0, 0},
      {1.0505, 12.25, 99, "1.051", "12.3", "99", 1.051, 12.3},  // rounded as decimals round
      {1.9, 99, 12, "1.900", "99.0", "12", 1.9, 99},
  };
  for (const Case& c : cases) {
    QUAFRCP_Record recipe;
    recipe._ID_RCP = 17;
    recipe._NAM_RCP = Fill("Bock", 50);
    recipe._CAT_RCP = Fill("Lager", 15);
    recipe._TXT_METHOD = Fill("Extract", 15);
    // Both gravities get the same value, so one expected text serves for the two fields.
    recipe._AVG_SG = c.Gravity;
    recipe._AVG_FG = c.Gravity;
    recipe._QTY_RCP = c.Gallons;
    recipe._TME_AGE_WK = c.Weeks;
    recipe._TXT_RCP.Block = 3;
    const TRcpDetRec details = SaveDBVars(recipe);
    EXPECT_EQ(details.dbRcpName.View(), Fill("Bock", 50));
    EXPECT_EQ(details.dbRcpCat.View(), Fill("Lager", 15));
    EXPECT_EQ(details.dbTxtMethod.View(), Fill("Extract", 15));
    EXPECT_EQ(details.dbAvgSG.View(), c.GravityText);
    EXPECT_EQ(details.dbAvgFG.View(), c.GravityText);
    EXPECT_EQ(details.dbQtyRcp.View(), c.GallonsText);
    EXPECT_EQ(details.dbTmeAgeWk.View(), c.WeeksText);

    QUAFRCP_Record back;
    // The identifier and memo block differ from those in `recipe` (21 against 17, 8 against 3), so
    // a conversion that overwrote either would show.
    back._ID_RCP = 21;
    back._TXT_RCP.Block = 8;
    GetdbVars(details, back);
    EXPECT_EQ(back._NAM_RCP.View(), recipe._NAM_RCP.View());
    EXPECT_EQ(back._CAT_RCP.View(), recipe._CAT_RCP.View());
    EXPECT_EQ(back._TXT_METHOD.View(), recipe._TXT_METHOD.View());
    // The comparison is exact, so the text must convert to the very double the literal in the
    // table stands for.
    EXPECT_EQ(back._AVG_SG, c.GravityBack);
    EXPECT_EQ(back._AVG_FG, c.GravityBack);
    EXPECT_EQ(back._QTY_RCP, c.GallonsBack);
    EXPECT_EQ(back._TME_AGE_WK, c.Weeks);
    EXPECT_EQ(back._ID_RCP, 21) << "the identifier is not the details'";
    EXPECT_EQ(back._TXT_RCP.Block, 8) << "nor is the text";
  }
}

TEST(RecipeDetails, TypedTextsArePaddedToTheirFields) {
  TRcpDetRec details;
  details.dbRcpName = "Short";
  details.dbRcpCat = "Stout";
  // An empty text has to become 15 blanks in the record, not a zero-length value.
  details.dbTxtMethod = "";
  QUAFRCP_Record recipe;
  GetdbVars(details, recipe);
  // Five letters and 45 blanks fill the 50 characters of the name; the category and the method are
  // 15 wide.
  EXPECT_EQ(recipe._NAM_RCP.View(), "Short" + std::string(45, ' '));
  EXPECT_EQ(recipe._CAT_RCP.View(), "Stout" + std::string(10, ' '));
  EXPECT_EQ(recipe._TXT_METHOD.View(), std::string(15, ' '));
}

}  // namespace
