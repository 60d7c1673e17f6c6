// Beer labels: the proposed label count over batch sizes, the four lines proposed
// from an entry and its recipe, a sheet of three labels byte for byte against its
// golden file, how the count field is read, and the dialog's data.
#include "brewlog/beer_labels.h"

#include <cstring>

#include "../db/kit/scratch_dir.h"
#include "app/help_contexts.h"
#include "brewlog_test_support.h"
#include "db/kit/kit.h"
#include "db/kit/work_area.h"
#include "db/records.h"

namespace {

TEST(ProposedLabelCount, TwelveOunceBottlesOfTheBatchLessHalfAGallonHeldTo0To99) {
  struct Case {
    double Gallons;
    const char* Count;
  } cases[] = {
      {5, "48"},     // 4.5 gallons: 576 ounces
      {9.8, "99"},   // 99.2
      {9.9, "99"},   // 100, more than the field shows
      {10, "99"},    // 101.3
      {99.9, "99"},  // the largest batch size the table holds
      {0, " 0"},     // -5.3
      {0.4, " 0"},   // -1.1
      {0.5, " 0"},   // nothing left
      {0.6, " 1"},   // 1.07
      {1, " 5"},     // 5.33
      {2.3, "19"},   // 19.2
      {-9.9, " 0"},  // a negative batch size another tool wrote
  };
  for (const Case& c : cases)
    EXPECT_EQ(ProposedLabelCount(c.Gallons).View(), c.Count) << c.Gallons << " gallons";
}

class BeerLabelsTest : public BrewLogTest {
 protected:
  void SetUp() override {
    BrewLogTest::SetUp();
    Start();
  }

  // Log entry `id` of recipe `recipe`, bottled on `bottled`, with its gravities.
  static void AddEntry(std::int32_t id, std::int32_t recipe, const std::string& bottled, double startGravity,
                       double endGravity) {
    AddLog(id, recipe, "01/05/1996", startGravity, endGravity);
    QUAFLOG._DTE_END = bottled;
    kit::Replace();
  }
};

// `text` after `blanks` blanks.
std::string After(int blanks, const std::string& text) {
  return std::string(static_cast<std::size_t>(blanks), ' ') + text;
}

TEST_F(BeerLabelsTest, TheLinesComeFromTheEntryAndItsRecipeEachCentredIn33) {
  AddRecipe(1, "Amber Ale", 5);
  AddRecipe(2, std::string(40, 'N'), 2.3);
  AddEntry(12, 1, "02/01/1996", 1.050, 1.010);
  AddEntry(3, 1, "", 0, 0);
  AddEntry(4, 2, "03/22/1997", 0, 1.012);
  AddEntry(5, 9, "", 1.060, 1.065);  // recipe 9 is not in the book
  struct Case {
    std::int32_t Log;
    std::string Lines[5];
  } cases[] = {
      {12,
       {After(12, "Amber Ale"), After(6, "Bottled on 02/01/1996"), After(2, "Batch 12   SG 1.050 FG 1.010"),
        After(12, "5.2% alc"), "48"}},
      // No gravities: the batch part alone, its three blanks included, no alcohol.
      {3, {After(12, "Amber Ale"), After(6, "Bottled on   /  /    "), After(11, "Batch 3   "), "", "48"}},
      // A name of 40 characters is cut to 33; a finishing gravity alone.
      {4,
       {std::string(33, 'N'), After(6, "Bottled on 03/22/1997"), After(7, "Batch 4    FG 1.012"), "", "19"}},
      // No recipe: no name and no count; more finishing than starting gravity.
      {5,
       {After(16, ""), After(6, "Bottled on   /  /    "), After(3, "Batch 5   SG 1.060 FG 1.065"),
        After(12, "-0.6% alc"), " 0"}},
  };
  for (const Case& c : cases) {
    TLabelRec labels{};
    ASSERT_TRUE(ProposeLabels(c.Log, labels)) << "entry " << c.Log;
    EXPECT_EQ(labels.dbLbl1.View(), c.Lines[0]) << "entry " << c.Log;
    EXPECT_EQ(labels.dbLbl2.View(), c.Lines[1]) << "entry " << c.Log;
    EXPECT_EQ(labels.dbLbl3.View(), c.Lines[2]) << "entry " << c.Log;
    EXPECT_EQ(labels.dbLbl4.View(), c.Lines[3]) << "entry " << c.Log;
    EXPECT_EQ(labels.dbNumLbl.View(), c.Lines[4]) << "entry " << c.Log;
  }
}

TEST_F(BeerLabelsTest, AnEntryNotInTheLogProposesNothingAndTheTablesStayPut) {
  AddRecipe(1, "Amber Ale", 5);
  AddEntry(1, 1, "", 0, 0);
  AddEntry(2, 1, "", 0, 0);
  kit::DeleteRec();
  kit::Select(dbQUAFLOG);
  kit::Go(2);
  kit::Select(dbQUAFHOP);
  TLabelRec labels{};
  labels.dbLbl1 = "kept";
  EXPECT_FALSE(ProposeLabels(2, labels));
  EXPECT_FALSE(ProposeLabels(7, labels));
  EXPECT_EQ(labels.dbLbl1.View(), "kept");
  EXPECT_TRUE(ProposeLabels(1, labels));
  EXPECT_EQ(kit::CurrentAreaNumber(), dbQUAFHOP);
  kit::Select(dbQUAFLOG);
  EXPECT_EQ(kit::RecNo(), 2);
}

TEST_F(BeerLabelsTest, ASheetOfThreeLabelsIsSixPlainLinesALabel) {
  AddRecipe(1, "Amber Ale", 5);
  AddEntry(12, 1, "02/01/1996", 1.050, 1.010);
  TLabelRec labels{};
  ASSERT_TRUE(ProposeLabels(12, labels));
  labels.dbNumLbl = " 3";
  const TReportFrame sheet = LabelSheet(labels);
  EXPECT_EQ(sheet.Bytes(),
            ReadBytes(std::string(QUAF_SOURCE_DIR) + "/tests/brewlog/reports/three_labels.txt"));
  EXPECT_EQ(sheet.JobTitle(), "QUAF Beer Labels - Amber Ale");
}

TEST(LabelSheet, TheCountIsReadAsAWholeNumberABlankOneIsNone) {
  TLabelRec labels{};
  labels.dbLbl1 = "Stout";
  struct Case {
    const char* Count;
    std::size_t Lines;
  } cases[] = {{"  ", 0}, {"", 0}, {" 0", 0}, {"0", 0}, {" 2", 12}, {"2 ", 12}, {"99", 594}};
  for (const Case& c : cases) {
    labels.dbNumLbl = c.Count;
    const std::string bytes = LabelSheet(labels).Bytes();
    std::size_t lines = 0;
    for (std::size_t at = bytes.find("\r\n"); at != std::string::npos; at = bytes.find("\r\n", at + 2))
      ++lines;
    EXPECT_EQ(lines, c.Lines) << '"' << c.Count << '"';
    EXPECT_EQ(bytes.find('\f'), std::string::npos);
  }
}

TEST(RecipeLabel, TheDialogCarriesATLabelRecUnderItsHelpContext) {
  auto dialog = RecipeLabel();
  EXPECT_EQ(dialog->HelpCtx, hcTLabels);
  EXPECT_EQ(dialog->DataSize(), sizeof(TLabelRec));
  TLabelRec in{};
  in.dbLbl1 = "one";
  in.dbLbl4 = "four";
  in.dbNumLbl = "12";
  dialog->SetData(&in);
  TLabelRec out{};
  dialog->GetData(&out);
  EXPECT_EQ(std::memcmp(&in, &out, sizeof in), 0);
}

}  // namespace
