// The log selection list: its lines, their order (newest first, new-entry line on
// top, equal lines kept apart by identifier), the two ways it is built, erasing a
// line, and the dialog that shows it.
#include "brewlog/log_list.h"

#include "app/help_contexts.h"
#include "brewlog_test_support.h"
#include "db/kit/kit.h"
#include "db/kit/work_area.h"
#include "db/records.h"

namespace {

using LogListTest = BrewLogTest;

// The lines of LogList as "<identifier> <text>".
std::vector<std::string> Lines() {
  std::vector<std::string> lines;
  for (int i = 0; i < LogList->GetCount(); ++i) {
    auto* item = static_cast<TLogRecords*>(LogList->At(i));
    lines.push_back(std::to_string(item->LogID) + " " + std::string(item->LogName.View()));
  }
  return lines;
}

TEST(LogLineText, DateInElevenColumnsThenTheNameCutTo66) {
  EXPECT_EQ(LogLineText("01/05/1996", "Amber Ale  "), "01/05/1996  Amber Ale");
  EXPECT_EQ(LogLineText("  /  /    ", "Bock"), "  /  /      Bock");
  EXPECT_EQ(LogLineText("01/05/1996", std::string(60, 'x')), "01/05/1996  " + std::string(54, 'x'));
}

TEST(LogListOrder, NewestFirstWithTheNewEntryLineOnTop) {
  TLogList list(10);
  struct Case {
    const char* Key1;
    const char* Key2;
    int Result;
  };
  const Case cases[] = {
      {"--- New Entry ---", "01/05/1996  Amber", -1},
      {"01/05/1996  Amber", "--- New Entry ---", 1},
      {"01/05/1996  Amber", "12/01/1995  Amber", -1},  // the later date first
      {"12/01/1995  Amber", "01/05/1996  Amber", 1},
      {"01/05/1996  Bock", "01/05/1996  Amber", -1},  // same day: names descending
      {"01/05/1996  Amber", "01/05/1996  Amber", 0},
      {"  /  /      Amber", "01/01/1900  Amber", 1},  // an empty date after every real one
  };
  for (const Case& c : cases) EXPECT_EQ(list.Compare(c.Key1, c.Key2), c.Result) << c.Key1 << " / " << c.Key2;
}

TEST_F(LogListTest, ARecipesEntriesComeAfterTheNewEntryLineNewestFirst) {
  Start();
  AddRecipe(1, "Amber Ale");
  AddRecipe(2, "Bock");
  AddLog(1, 1, "12/01/1995");
  AddLog(2, 2, "03/03/1996");
  AddLog(3, 1, "01/05/1996");
  AddLog(4, 1, "");
  AddLog(5, 1, "01/05/1996");  // the same line as entry 3: kept, the newer first
  BuildLogList(1);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"0 --- New Entry ---", "5 01/05/1996  Amber Ale",
                                               "3 01/05/1996  Amber Ale", "1 12/01/1995  Amber Ale",
                                               "4   /  /      Amber Ale"}));

  // Erasing one of two equal lines takes that entry's line and keeps the other.
  LogList->EraseItem(3);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"0 --- New Entry ---", "5 01/05/1996  Amber Ale",
                                               "1 12/01/1995  Amber Ale", "4   /  /      Amber Ale"}));

  BuildLogList(0);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"2 03/03/1996  Bock", "5 01/05/1996  Amber Ale",
                                               "3 01/05/1996  Amber Ale", "1 12/01/1995  Amber Ale",
                                               "4   /  /      Amber Ale"}));
}

TEST_F(LogListTest, TheWholeLogIsInTheOrderOfCompareWithEqualLinesNewestFirst) {
  Start();
  // Names that tie, one that is empty, one that begins another, and a recipe that is
  // not there (7); dates that tie, empty ones among them.
  AddRecipe(1, "Stout");
  AddRecipe(2, "Amber Ale");
  AddRecipe(3, "Amber");
  AddRecipe(4, "Stout");
  AddRecipe(5, "");
  const char* dates[] = {"01/05/1996", "", "12/01/1995", "01/05/1996", "", "02/29/1996"};
  const std::int32_t recipes[] = {1, 2, 3, 4, 5, 7};
  std::int32_t id = 0;
  for (int round = 0; round < 3; ++round) {
    for (const char* date : dates) {
      for (std::int32_t recipe : recipes) AddLog(++id, recipe, date);
    }
  }
  BuildLogList(0);
  ASSERT_EQ(LogList->GetCount(), id);
  for (int i = 1; i < LogList->GetCount(); ++i) {
    auto* before = static_cast<TLogRecords*>(LogList->At(i - 1));
    auto* after = static_cast<TLogRecords*>(LogList->At(i));
    int order = LogList->Compare(before->LogName.View(), after->LogName.View());
    EXPECT_LE(order, 0) << before->LogName.View() << " / " << after->LogName.View();
    if (order == 0) {
      EXPECT_GT(before->LogID, after->LogID) << before->LogName.View();
    }
  }
}

TEST_F(LogListTest, ARecipeWithoutEntriesGivesNoLinesAndTheTablesAreLeftAsTheyWere) {
  Start();
  AddRecipe(1, "Amber Ale");
  AddRecipe(2, "Bock");
  AddLog(1, 2, "01/05/1996");
  AddLog(2, 1, "01/06/1996");
  kit::DeleteRec();
  // Where a window left the tables: the log on entry 1 in order 1, the recipes on
  // recipe 2, the hop table current.
  kit::Select(dbQUAFLOG);
  kit::Set_Order_To(ixLOGID);
  kit::Find("    1");
  kit::Select(dbQUAFRCP);
  kit::Set_Order_To(ixRCPNAM);
  kit::Find("Bock");
  kit::Select(dbQUAFHOP);
  BuildLogList(1);
  EXPECT_EQ(LogList->GetCount(), 0);
  BuildLogList(0);
  EXPECT_EQ(LogList->GetCount(), 1);
  // All as it was, with neither filter nor while condition: the placeholder is
  // reachable again.
  EXPECT_EQ(kit::CurrentAreaNumber(), dbQUAFHOP);
  kit::Select(dbQUAFRCP);
  EXPECT_EQ(QUAFRCP._ID_RCP, 2);
  kit::Skip(-1);
  EXPECT_EQ(QUAFRCP._ID_RCP, 1) << "still in name order";
  kit::Select(dbQUAFLOG);
  EXPECT_EQ(QUAFLOG._ID_LOG, 1);
  kit::Skip(-1);
  EXPECT_EQ(QUAFLOG._ID_LOG, 0);
}

TEST_F(LogListTest, AnEntryOfAMissingRecipeListsWithoutAName) {
  Start();
  AddLog(1, 7, "01/05/1996");
  BuildLogList(0);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"1 01/05/1996  "}));
}

TEST_F(LogListTest, TheDialogFitsTheWidestLineAndIsCentred) {
  Start();
  AddRecipe(1, "Amber Ale");
  AddLog(1, 1, "01/05/1996");
  BuildLogList(1);
  auto dialog = LogDialog();
  EXPECT_EQ(dialog->Title, "Log Selection");
  EXPECT_EQ(dialog->HelpCtx, hcSelScreens);
  EXPECT_EQ(dialog->Size(), (TPoint{21 + NoSortIndent, 13}));
  EXPECT_EQ(dialog->Options & ofCentered, ofCentered);
}

}  // namespace
