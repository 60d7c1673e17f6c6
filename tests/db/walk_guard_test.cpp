#include "db/walk_guard.h"

#include <gtest/gtest.h>

#include "db/kit/kit.h"
#include "db/open_quaf.h"
#include "db/records.h"
#include "quaf_db_support.h"

namespace {

using WalkGuardTest = QuafDbTest;

TEST_F(WalkGuardTest, AWalkLeavesTheAreaTheOrderThePositionTheTestsAndTheBufferAsTheyWere) {
  OpenQUAF();
  AddRecipe(3, "Cream Ale");
  AddRecipe(1, "Amber");
  AddRecipe(2, "Bock");
  AddLog(1, 1, "07/04/1993");
  kit::Select(dbQUAFRCP);
  kit::Set_Order_To(ixRCPNAM);
  kit::Find("Bock");
  ASSERT_TRUE(kit::Found);
  kit::Set_While_To([] { return QUAFRCP._ID_RCP != 0; });
  QUAFRCP._CAT_RCP = "kept as it was";
  kit::Select(dbQUAFLOG);

  {
    WalkGuard guard(dbQUAFRCP);
    kit::Select(dbQUAFRCP);
    kit::Set_While_To();
    kit::Set_Filter_To([] { return QUAFRCP._ID_RCP != 2; });
    kit::Set_Order_To(ixRCPID);
    int walked = 0;
    for (kit::GoTop(); !kit::dEOF(); kit::Skip(1)) ++walked;
    EXPECT_EQ(walked, 3);  // the placeholder, 1 and 3
  }

  EXPECT_EQ(kit::CurrentAreaNumber(), dbQUAFLOG);
  kit::Select(dbQUAFRCP);
  EXPECT_EQ(kit::Area(dbQUAFRCP).ControllingOrder, ixRCPNAM);
  EXPECT_FALSE(kit::dEOF());
  EXPECT_EQ(QUAFRCP._ID_RCP, 2);
  EXPECT_EQ(QUAFRCP._CAT_RCP.View(), "kept as it was");
  // The filter is gone again and the while test is back: the walk by name goes on
  // from Bock to Cream Ale, and stops at the end of the names.
  kit::Skip(1);
  EXPECT_EQ(QUAFRCP._ID_RCP, 3);
  kit::Skip(-2);
  EXPECT_EQ(QUAFRCP._ID_RCP, 1);
}

}  // namespace
