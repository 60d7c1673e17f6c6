// GoTop, GoBottom and Skip in the controlling order and in file order: deleted records
// hidden, filters, while functions, Go on a deleted record, and each work area keeping
// its order and place.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "indexed_sample.h"

namespace {

using Navigation = IndexedSampleTest;

// Only the first character counts, so in name order this holds for the unbroken run 1, 6, 5 and
// the deleted 3.
bool NameStartsWithP(const SampleRecord& record) {
  return record._NAME[0] == 'P';
}

// In name order (order 2) the valid records are 4 Bock, 1 Pale Ale, 6 Pale Lager,
// 5 Pilsner, 2 Stout (3 Porter is deleted); in identifier order (order 1) 2, 6, 1, 5, 4.
TEST_F(Navigation, SkipGivesEveryResultOfItsList) {
  // Not a record number: the loop gets there with GoBottom and Skip(1), which leaves RecNo at 7,
  // one more than the six records.
  constexpr int kPastEnd = -1;
  // The rows fill the members by position, so the order of the members must not change. Skipping 3
  // forward from record 1 in order 2 passes 6 and 5 and rests on 2. A while function treats the
  // two directions differently: going forward from 5, the refused record 2 stays in the buffer
  // with the end flag set, but going back by 3 from 5 the refused record 4 is given up for 1, with
  // the beginning flag set.
  struct Case {
    const char* what;
    int order;  // 0: file order
    int start;  // record to Go to first, or kPastEnd
    std::int32_t n;
    bool whileP = false;       // while the name starts with P
    bool filter30 = false;     // only identifiers from 30 up are valid
    bool showDeleted = false;  // deleted records not hidden
    int record = 0;            // expected RecNo
    // Both are set together when a while function refuses the step back from past the end: the
    // position stays at 7 and the buffer stays cleared.
    bool eof = false, bof = false;
    int id = 0;  // expected identifier in the buffer (0: cleared)
  } cases[] = {
      {"forward one", 2, 1, 1, false, false, false, 6, false, false, 20},
      {"forward over a deleted record", 2, 5, 1, false, false, false, 2, false, false, 10},
      {"forward by three", 2, 1, 3, false, false, false, 2, false, false, 10},
      {"forward beyond the last", 2, 5, 2, false, false, false, 7, true, false, 0},
      {"backward one", 2, 6, -1, false, false, false, 1, false, false, 30},
      {"backward over a deleted record", 2, 2, -1, false, false, false, 5, false, false, 40},
      {"backward beyond the first", 2, 1, -5, false, false, false, 4, false, true, 50},
      {"backward from past the end", 2, kPastEnd, -1, false, false, false, 2, false, false, 10},
      {"while: forward within", 2, 1, 2, true, false, false, 5, false, false, 40},
      {"while: forward onto a refused record", 2, 5, 1, true, false, false, 2, true, false, 10},
      {"while: backward onto a refused record", 2, 5, -3, true, false, false, 1, false, true, 30},
      {"while: first step back refused", 2, 1, -1, true, false, false, 1, false, true, 30},
      {"while: back from past the end refused", 2, kPastEnd, -1, true, false, false, 7, true, true, 0},
      {"filter passes records over", 2, 1, 1, false, true, false, 5, false, false, 40},
      {"filter: backward beyond the first", 2, 5, -3, false, true, false, 4, false, true, 50},
      {"equal keys run by record number", 1, 2, 1, false, false, false, 6, false, false, 20},
      {"deleted records shown", 1, 2, 1, false, false, true, 3, false, false, 20},
      {"from a deleted record forward", 2, 3, 1, false, false, false, 2, false, false, 10},
      {"from a deleted record backward", 2, 3, -1, false, false, false, 5, false, false, 40},
      {"file order over a deleted record", 0, 2, 1, false, false, false, 4, false, false, 50},
      {"file order backward beyond the first", 0, 2, -2, false, false, false, 1, false, true, 30},
      {"file order forward beyond the last", 0, 5, 3, false, false, false, 7, true, false, 0},
  };
  UseWith(Brews());
  IndexByIdAndName();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.showDeleted ? kit::Set_Deleted_Off() : kit::Set_Deleted_On();
    // Opening the table anew without an index gives file order; the indexes are put back at the
    // end of the round, since the next case may need them.
    if (c.order == 0) {
      kit::Select(1);
      kit::Use(path, sample);  // no index: file order
    } else {
      kit::Set_Order_To(c.order);
    }
    kit::Set_Filter_To(c.filter30 ? kit::RecordTest([this] { return sample._ID >= 30; }) : nullptr);
    if (c.start == kPastEnd) {
      kit::GoBottom();
      kit::Skip(1);
    } else {
      kit::Go(c.start);
    }
    // Set after the move to the start, so that it acts on the Skip under test and not on the
    // Skip(1) that leads past the end.
    if (c.whileP) kit::Set_While_To([this] { return NameStartsWithP(sample); });
    kit::Skip(c.n);
    EXPECT_EQ(kit::DBFError, 0) << kit::DBFErrorMessage();
    EXPECT_EQ(kit::RecNo(), c.record);
    EXPECT_EQ(kit::dEOF(), c.eof);
    EXPECT_EQ(kit::dBOF(), c.bof);
    EXPECT_EQ(sample._ID, c.id);
    // Removing the while function recomputes the flags, so it has to come after they are checked.
    kit::Set_While_To();
    if (c.order == 0) IndexByIdAndName();
  }
}

TEST_F(Navigation, WalksInEachOrderBothWays) {
  UseWith(Brews());
  // DESCENDING turns round the name order only; the identifiers still run upward.
  IndexByIdAndName(" DESCENDING");
  kit::Set_Deleted_On();
  EXPECT_EQ(WalkFromTop(), (std::vector<int>{2, 6, 1, 5, 4}));
  kit::Set_Order_To(2);
  EXPECT_EQ(WalkFromTop(), (std::vector<int>{2, 5, 6, 1, 4})) << "names from Z to A";
  std::vector<int> backward;
  // The step back from the first record sets the beginning flag and ends the loop without leaving
  // that record, so it is listed once.
  for (kit::GoBottom(); !kit::dBOF(); kit::Skip(-1)) backward.push_back(kit::RecNo());
  EXPECT_EQ(backward, (std::vector<int>{4, 1, 6, 5, 2}));
  EXPECT_EQ(kit::RecNo(), 2) << "stepping back beyond the first rests on it";
  kit::Set_Deleted_Off();
  EXPECT_EQ(WalkFromTop(), (std::vector<int>{2, 3, 5, 6, 1, 4}));
}

TEST_F(Navigation, NoValidRecordLeavesTopAndBottomPastTheEnd) {
  UseWith({{1, "Gone", true}, {2, "Also gone", true}});
  IndexByIdAndName();
  kit::Set_Deleted_On();
  for (auto move : {kit::GoTop, kit::GoBottom}) {
    // Go loads a deleted record all the same, so the cleared identifier below has to come from the
    // move. RecNo 3 is one past the two records.
    kit::Go(1);
    move();
    EXPECT_EQ(kit::RecNo(), 3);
    EXPECT_TRUE(kit::dEOF());
    EXPECT_EQ(sample._ID, 0);
  }
}

TEST_F(Navigation, EmptyTableTopDoesNothingAndSkipIs212) {
  UseWith({});
  IndexByIdAndName();
  kit::GoTop();
  kit::GoBottom();
  EXPECT_EQ(kit::DBFError, 0);
  EXPECT_TRUE(kit::dEOF());
  EXPECT_TRUE(kit::dBOF());
  for (std::int32_t n : {1, -1, 0}) {
    kit::Skip(n);
    EXPECT_EQ(kit::DBFError, kit::kErrPosition) << n;
    EXPECT_EQ(kit::DBFErrorMessage().rfind("Attempt to skip in an empty table", 0), 0u)
        << kit::DBFErrorMessage();
  }
}

TEST_F(Navigation, SkipForwardAtTheEndIs212AndBackwardAtTheBeginningNothing) {
  UseWith(Brews());
  IndexByIdAndName();
  kit::GoBottom();
  kit::Skip(1);
  ASSERT_TRUE(kit::dEOF());
  kit::Skip(1);
  EXPECT_EQ(kit::DBFError, kit::kErrPosition);
  EXPECT_EQ(kit::DBFErrorMessage().rfind("Attempt to skip past the end of the table", 0), 0u);
  kit::Set_AutoHalt_On();
  EXPECT_THROW(kit::Skip(1), kit::FatalError);
  kit::Set_AutoHalt_Off();

  // The end flag that a while function set is an end too.
  kit::Go(1);
  kit::Set_While_To([] { return false; });
  kit::Skip(1);
  ASSERT_TRUE(kit::dEOF());
  EXPECT_EQ(kit::RecNo(), 5) << "the refused record stays in the buffer";
  kit::Skip(1);
  EXPECT_EQ(kit::DBFError, kit::kErrPosition);

  // The refusing while function is still set, yet GoTop goes to record 2. Stepping back twice from
  // there is no error, unlike stepping on at the end.
  kit::GoTop();
  kit::Skip(-1);
  ASSERT_TRUE(kit::dBOF());
  kit::Skip(-1);
  EXPECT_EQ(kit::DBFError, 0);
  EXPECT_EQ(kit::RecNo(), 2);
  EXPECT_TRUE(kit::dBOF());
}

TEST_F(Navigation, SkipZeroRereadsTheRecordAndKeepsTheFlags) {
  UseWith(Brews());
  IndexByIdAndName();
  kit::Go(5);
  // A value that is not in the table shows that Skip(0) fills the buffer again: with the stored 40
  // on a record, with 0 past the end.
  sample._ID = 999;
  kit::Skip(0);
  EXPECT_EQ(sample._ID, 40);
  EXPECT_FALSE(kit::dEOF());
  kit::GoBottom();
  kit::Skip(1);
  sample._ID = 999;
  kit::Skip(0);
  EXPECT_EQ(sample._ID, 0);
  EXPECT_TRUE(kit::dEOF());
}

TEST_F(Navigation, RemovingTheWhileFunctionRecomputesTheFlags) {
  UseWith(Brews());
  IndexByIdAndName();
  kit::Set_While_To([] { return false; });
  kit::Go(1);
  kit::Skip(1);
  ASSERT_TRUE(kit::dEOF());
  kit::Set_While_To();
  EXPECT_FALSE(kit::dEOF()) << "on a record";
  EXPECT_FALSE(kit::dBOF());
  // With the end flag still set this Skip would fail with kErrPosition instead of going from 5 to
  // 4.
  kit::Skip(1);
  EXPECT_EQ(kit::DBFError, 0) << "the walk goes on";

  kit::Set_While_To([] { return false; });
  // Record 2 is the first in identifier order. The beginning flag tells of a step back that was
  // not made, not of standing on the first record, so it goes away with the function.
  kit::Go(2);
  kit::Skip(-1);
  ASSERT_TRUE(kit::dBOF());
  kit::Set_While_To();
  EXPECT_FALSE(kit::dBOF());
  // Here the position itself is past the last record, so the end flag outlives the call.
  kit::GoBottom();
  kit::Skip(1);
  kit::Set_While_To();
  EXPECT_TRUE(kit::dEOF()) << "past the end";
}

TEST_F(Navigation, SettingAFilterKeepsThePosition) {
  UseWith(Brews());
  IndexByIdAndName();
  // Record 2 has identifier 10, which the filter refuses; it stays current until the next move.
  kit::Go(2);
  kit::Set_Filter_To([this] { return sample._ID >= 30; });
  EXPECT_EQ(kit::RecNo(), 2);
  EXPECT_EQ(sample._ID, 10);
  EXPECT_EQ(WalkFromTop(), (std::vector<int>{1, 5, 4}));
  kit::Set_Filter_To();
  EXPECT_EQ(WalkFromTop(), (std::vector<int>{2, 3, 6, 1, 5, 4}));
}

// The search-and-walk pattern over one parent: with a while function the walk ends
// with the end flag while the buffer holds the first record of the next group;
// without one it ends when the buffer's identifier differs.
TEST_F(Navigation, GroupWalkWithAndWithoutAWhileFunction) {
  UseWith({{7, "a"}, {8, "x"}, {7, "b"}, {6, "y"}, {7, "c"}});
  IndexByIdAndName();
  // The sought key is the number right-aligned in five characters. In identifier order the records
  // run 4, 1, 3, 5, 2, so the group of 7 is followed by record 2.
  kit::Find("    7");
  ASSERT_TRUE(kit::Found);
  kit::Set_While_To([this] { return sample._ID == 7; });
  std::vector<int> group;
  for (; !kit::dEOF(); kit::Skip(1)) group.push_back(kit::RecNo());
  kit::Set_While_To();
  EXPECT_EQ(group, (std::vector<int>{1, 3, 5}));
  EXPECT_EQ(sample._ID, 8);

  group.clear();
  for (kit::Find("    7"); !kit::dEOF() && sample._ID == 7; kit::Skip(1)) group.push_back(kit::RecNo());
  EXPECT_EQ(group, (std::vector<int>{1, 3, 5}));
  EXPECT_EQ(kit::RecNo(), 2);
}

TEST_F(Navigation, SkipFromTheLastValidRecordBeforeDeletedOnesEndsPastTheEnd) {
  UseWith({{1, "kept"}, {2, "kept"}, {3, "gone", true}, {4, "gone", true}});
  kit::Set_Deleted_On();
  kit::Go(2);
  kit::Skip(1);
  EXPECT_TRUE(kit::dEOF());
  EXPECT_EQ(kit::RecNo(), 5);
  EXPECT_EQ(sample._NAME.View(), std::string(50, ' '));
}

TEST_F(Navigation, DeletedRecordIsHiddenFromTheNextMoveOn) {
  UseWith(Brews());
  IndexByIdAndName();
  kit::Set_Deleted_On();
  kit::Go(6);
  kit::DeleteRec();
  EXPECT_EQ(kit::RecNo(), 6) << "the position stays";
  // The walk goes on from the place of the deleted record, from identifier 20 to 30. The record is
  // only marked, so RecCount still gives 6.
  kit::Skip(1);
  EXPECT_EQ(kit::RecNo(), 1);
  EXPECT_EQ(kit::RecCount(), 6);
  EXPECT_EQ(WalkFromTop(), (std::vector<int>{2, 1, 5, 4}));
}

TEST_F(Navigation, GoOnADeletedRecordLoadsItAndTheIndexPlaceFollows) {
  UseWith(Brews());
  IndexByIdAndName();
  kit::Set_Deleted_On();
  kit::Set_Filter_To([this] { return sample._ID != 30; });
  kit::Go(3);
  EXPECT_TRUE(sample.Deleted);
  EXPECT_EQ(sample._NAME.View().substr(0, 6), "Porter");
  // Records 3 and 6 share identifier 20, and equal keys run by record number.
  kit::Skip(1);
  EXPECT_EQ(kit::RecNo(), 6) << "next in identifier order after record 3";
  kit::Go(1);
  EXPECT_EQ(sample._ID, 30) << "Go ignores the filter";
  kit::Skip(1);
  EXPECT_EQ(kit::RecNo(), 5);
}

TEST_F(Navigation, EachWorkAreaKeepsItsOrderAndPlace) {
  // The copies are made before this test opens a table, and each takes its memo file along because
  // the records have a memo field.
  for (const char* name : {"LOG", "HOP", "TST"}) {
    std::filesystem::copy_file(path, dir / (std::string(name) + ".DBF"));
    std::filesystem::copy_file(dir / "SAMPLE.DBT", dir / (std::string(name) + ".DBT"));
  }
  kit::Select(2);
  UseWith(Brews());
  IndexByIdAndName();
  kit::Set_Deleted_On();
  kit::Set_Order_To(2);
  kit::Find("Pale A");
  ASSERT_TRUE(kit::Found);

  // Appends and a GoTop in two other areas come between Find and Skip; if order or position were
  // shared, the Skip in area 2 would not go from 1 to 6.
  SampleRecord hop, tasting;
  kit::Select(3);
  kit::Use(dir / "HOP", hop);
  hop._ID = 1;
  kit::Append();
  kit::Select(4);
  kit::Use(dir / "TST", tasting);
  kit::Append();
  kit::GoTop();

  kit::Select(2);
  kit::Skip(1);
  EXPECT_EQ(kit::RecNo(), 6) << "the walk goes on in order 2 of work area 2";
  kit::Skip(1);
  EXPECT_EQ(sample._NAME.View().substr(0, 7), "Pilsner");
}

}  // namespace
