/*
 * Marks records deleted, packs the database and checks that marked records are gone, while a table
 * emptied by this gets one valid blank record again.
 */
#include "db/pack_quaf.h"

#include <gtest/gtest.h>

#include "db/kit/kit.h"
#include "db/kit/work_area.h"
#include "db/open_quaf.h"
#include "db/quaf_path.h"
#include "db/records.h"
#include "quaf_db_support.h"

namespace {

using PackQUAFTest = QuafDbTest;

// Marks every record of the table in `area`, its placeholder included.
void MarkAll(int area) {
  kit::Select(area);
  // Marking removes nothing, so RecCount stays the same and going by number reaches every record.
  for (std::int32_t n = 1; n <= kit::RecCount(); ++n) {
    kit::Go(n);
    kit::DeleteRec();
  }
}

TEST_F(PackQUAFTest, RemovesDeletedRecordsAndGivesAnEmptiedTableItsPlaceholderAgain) {
  OpenQUAF();
  AddRecipe(1, "Kept");
  AddRecipe(2, "Dropped");
  kit::Select(dbQUAFRCP);
  kit::Set_Order_To(1);
  kit::Find("    2");
  kit::DeleteRec();
  AddHop(5, "Cascade", 60);
  MarkAll(dbQUAFHOP);
  MarkAll(dbQUAFTST);

  PackQUAF();
  EXPECT_EQ(kit::CurrentAreaNumber(), dbQUAFTST);
  kit::Select(dbQUAFRCP);
  // The placeholder and "Kept" are left of three records.
  EXPECT_EQ(kit::RecCount(), 2);
  for (int area : {dbQUAFHOP, dbQUAFTST}) {
    kit::Select(area);
    EXPECT_EQ(kit::RecCount(), 1) << "area " << area;
    kit::GoTop();
    EXPECT_FALSE(kit::dEOF()) << "area " << area << " has no valid record";
  }
  EXPECT_EQ(QUAFTST._ID_LOG, 0);
  kit::Select(dbQUAFHOP);
  // The loop ended in the taste area, so the hop record has to be read again before its fields are
  // checked.
  kit::GoTop();
  EXPECT_EQ(QUAFHOP._ID_LOG, 0);
  EXPECT_EQ(QUAFHOP._NAM_HOP.View(), std::string(15, ' '));
  CloseQUAF();
  // Read from the closed file: one record, not marked.
  EXPECT_EQ(StoredMarks(QUAFPath + "QUAFHOP.DBF"), std::vector<bool>{false});
}

}  // namespace
