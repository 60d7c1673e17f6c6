// Find and Found: prefix matches in ascending and descending orders, invalid entries
// passed over, keys longer than the index key, and the cases that leave Found false.
#include <gtest/gtest.h>

#include <string>

#include "indexed_sample.h"

namespace {

using Search = IndexedSampleTest;

TEST_F(Search, FindMatchesTheFirstValidKeyWithThePrefix) {
  // Record numbers start at 1, so 0 is free to mean that nothing is found.
  constexpr int kNone = 0;
  struct Case {
    const char* key;
    int order;
    bool descending;
    int record;  // expected RecNo, kNone: not found
    bool showDeleted = false;
    // Example: record 6 is the match for "Pale L" but its identifier is 20, so with this filter
    // the search finds nothing, while "Pale" still finds record 1. Likewise "Po" matches only
    // record 3, which is deleted, and so succeeds only with showDeleted.
    bool filter30 = false;  // only identifiers from 30 up are valid
  } cases[] = {
      {"P", 2, false, 1},
      {"Pale", 2, false, 1},
      {"Pale L", 2, false, 6},
      {"Po", 2, false, kNone},
      {"Po", 2, false, 3, true},
      {"p", 2, false, kNone},
      {"B", 2, false, 4},
      {"Z", 2, false, kNone},
      {"Pale Lager and more", 2, false, 6},
      {"Pale Ale and more", 2, false, kNone},
      {"Pale", 2, false, 1, false, true},
      {"Pale L", 2, false, kNone, false, true},
      {"P", 2, true, 5},
      {"P", 2, true, 3, true},
      {"Pale", 2, true, 6},
      {"Pale", 2, true, 1, false, true},
      {"S", 2, true, 2},
      {"A", 2, true, kNone},
      {"   20", 1, false, 6},
      {"   20", 1, false, 3, true},
      {"   2", 1, false, 6},
      {"   60", 1, false, kNone},
      {"   ", 1, false, 2},
  };
  UseWith(Brews());
  for (bool descending : {false, true}) {
    // Both indexes are built anew for each direction, and the cases of the other direction are
    // skipped.
    IndexByIdAndName(descending ? " DESCENDING" : "");
    for (const Case& c : cases) {
      if (c.descending != descending) continue;
      SCOPED_TRACE(std::string(c.key) + (descending ? " descending" : " ascending") + " in order " +
                   std::to_string(c.order));
      // The switch hides deleted records when on, so showing them means turning it off.
      c.showDeleted ? kit::Set_Deleted_Off() : kit::Set_Deleted_On();
      // The null function removes the filter a previous case may have set.
      kit::Set_Filter_To(c.filter30 ? kit::RecordTest([this] { return sample._ID >= 30; }) : nullptr);
      kit::Set_Order_To(c.order);
      // Starts on a real record, so that a failed search has to move past the end and clear the
      // buffer itself.
      kit::Go(4);
      kit::Find(c.key);
      EXPECT_EQ(kit::DBFError, 0) << kit::DBFErrorMessage();
      EXPECT_EQ(kit::Found, c.record != kNone);
      if (c.record != kNone) {
        EXPECT_EQ(kit::RecNo(), c.record);
        EXPECT_FALSE(kit::dEOF());
      } else {
        EXPECT_EQ(kit::RecNo(), 7) << "past the end";
        EXPECT_TRUE(kit::dEOF());
        EXPECT_EQ(sample._ID, 0) << "the buffer is cleared";
      }
    }
  }
}

TEST_F(Search, WalkGoesOnFromTheFoundEntry) {
  UseWith(Brews());
  IndexByIdAndName(" DESCENDING");
  kit::Set_Deleted_On();
  kit::Set_Order_To(2);
  kit::Find("Pale");
  ASSERT_TRUE(kit::Found);
  // With deleted records hidden, the descending name order runs 5, 6, 1 here. Find stops on 6, one
  // step forward gives 1, and two steps back give 5.
  kit::Skip(1);
  EXPECT_EQ(kit::RecNo(), 1);
  kit::Skip(-2);
  EXPECT_EQ(kit::RecNo(), 5);
}

TEST_F(Search, EmptyKeyOrEmptyTableLeavesFoundFalseWithoutMoving) {
  UseWith({});
  IndexByIdAndName();
  kit::Find("   10");
  EXPECT_FALSE(kit::Found);
  EXPECT_EQ(kit::DBFError, 0);
  kit::CloseDatabases();

  UseWith(Brews());
  IndexByIdAndName();
  // A successful search first leaves Found true and record 2 current, so the next one has to reset
  // Found and leave the position alone.
  kit::Find("   10");
  ASSERT_TRUE(kit::Found);
  // An unsaved value reveals a reload: reading the record again would overwrite it.
  sample._NAME = "assigned";
  kit::Find("");
  EXPECT_FALSE(kit::Found);
  EXPECT_EQ(kit::RecNo(), 2);
  EXPECT_FALSE(kit::dEOF());
  EXPECT_EQ(sample._NAME.View(), "assigned") << "the buffer is untouched";
}

TEST_F(Search, FindIgnoresTheWhileFunction) {
  UseWith(Brews());
  IndexByIdAndName();
  // This condition fails for every record, so the search could not succeed if it were consulted.
  kit::Set_While_To([] { return false; });
  kit::Find("   40");
  EXPECT_TRUE(kit::Found);
  EXPECT_EQ(kit::RecNo(), 5);
  EXPECT_FALSE(kit::dEOF());
}

TEST_F(Search, FindWithoutAControllingIndexIs221) {
  UseWith(Brews());
  kit::Find("   10");
  EXPECT_EQ(kit::DBFError, kit::kErrNoPrimaryIndex);
  EXPECT_FALSE(kit::Found);
}

}  // namespace
