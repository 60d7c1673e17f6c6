/*
 * Checks how the next recipe, log and tasting numbers are derived from the records in the tables:
 * one more than the highest record not deleted, or 1 when there is none. The tests add records,
 * delete some through an index key, and ask again. They also pin down the side effects on the
 * selected area, its controlling order and the record left in the buffer, since callers share
 * these.
 */
#include "db/identifiers.h"

#include <gtest/gtest.h>

#include <string>

#include "db/kit/kit.h"
#include "db/kit/work_area.h"
#include "db/open_quaf.h"
#include "db/records.h"
#include "quaf_db_support.h"

namespace {

class IdentifiersTest : public QuafDbTest {
 protected:
  void SetUp() override {
    QuafDbTest::SetUp();
    OpenQUAF();
  }
  // Marks the record with `key` in order 1 of `area`.
  static void Delete(int area, const std::string& key) {
    kit::Select(area);
    kit::Set_Order_To(1);
    kit::Find(key);
    // A failed assertion returns from this function, so a key that is not found cannot delete
    // whatever record the area stands on.
    ASSERT_TRUE(kit::Found) << key;
    kit::DeleteRec();
  }
};

TEST_F(IdentifiersTest, AnEmptyDatabaseStartsEveryNumberAtOne) {
  EXPECT_EQ(NextRcpID(), 1);
  EXPECT_EQ(NextLogID(), 1);
  EXPECT_EQ(NextTasteNum(5), 1);
  EXPECT_EQ(NextTasteNum(0), 1);
}

TEST_F(IdentifiersTest, NewRecipeIdentifiersFollowTheHighestNotDeleted) {
  for (int id : {1, 2, 5}) AddRecipe(id, "Recipe " + std::to_string(id));
  Delete(dbQUAFRCP, "    5");
  // With 5 deleted the highest left is 2, so the answer is 3, not 6.
  EXPECT_EQ(NextRcpID(), 3);
  EXPECT_EQ(kit::CurrentAreaNumber(), dbQUAFRCP);
  EXPECT_EQ(kit::Area(dbQUAFRCP).ControllingOrder, 1);
  EXPECT_EQ(QUAFRCP._ID_RCP, 2) << "not left on the recipe with the highest identifier";
  AddRecipe(3, "Recipe 3");
  EXPECT_EQ(NextRcpID(), 4);
}

TEST_F(IdentifiersTest, NewLogIdentifiersFollowTheHighestNotDeleted) {
  AddLog(1, 1, "01/02/1993");
  AddLog(4, 1, "01/03/1993");
  AddLog(2, 1, "01/04/1993");
  kit::Select(dbQUAFLOG);
  // Starts from the other order, so that NextLogID has to switch to order 1, by identifier, on its
  // own.
  kit::Set_Order_To(2);
  EXPECT_EQ(NextLogID(), 5);
  EXPECT_EQ(kit::CurrentAreaNumber(), dbQUAFLOG);
  EXPECT_EQ(kit::Area(dbQUAFLOG).ControllingOrder, 1);
  EXPECT_EQ(QUAFLOG._ID_LOG, 4);
  Delete(dbQUAFLOG, "    4");
  EXPECT_EQ(NextLogID(), 3);
}

TEST_F(IdentifiersTest, NewTastingNumbersCountWithinTheirLogEntry) {
  for (int number : {1, 2, 3}) AddTaste(7, number);
  AddTaste(8, 9);
  // The key is the log entry in 5 columns and the tasting number in 2.
  Delete(dbQUAFTST, "    7 3");
  EXPECT_EQ(NextTasteNum(7), 3);
  EXPECT_EQ(kit::CurrentAreaNumber(), dbQUAFTST);
  EXPECT_EQ(kit::Area(dbQUAFTST).ControllingOrder, 1);
  EXPECT_EQ(QUAFTST._ID_LOG, 8) << "not left on the first tasting after those of entry 7";
  // Entry 8 holds only number 9, so a gap below the highest number is not filled.
  EXPECT_EQ(NextTasteNum(8), 10);
  // No entry follows 8, so the search for the end of its tastings runs off the table.
  EXPECT_TRUE(kit::dEOF());
  EXPECT_EQ(NextTasteNum(6), 1);
}

// A number that its field could not hold is never handed out: 0 tells the caller
// that the table is full.
TEST_F(IdentifiersTest, FullFieldsGiveZero) {
  AddRecipe(99998, "Almost Full");
  // 99999 still fits the 5 columns and is handed out; only the number after it is refused.
  EXPECT_EQ(NextRcpID(), kMaxRecordID);
  AddRecipe(kMaxRecordID, "Full");
  EXPECT_EQ(NextRcpID(), 0);

  AddLog(kMaxRecordID, 1, "01/02/1993");
  EXPECT_EQ(NextLogID(), 0);

  AddTaste(3, 98);
  EXPECT_EQ(NextTasteNum(3), kMaxTasteNum);
  AddTaste(3, kMaxTasteNum);
  EXPECT_EQ(NextTasteNum(3), 0);
}

}  // namespace
