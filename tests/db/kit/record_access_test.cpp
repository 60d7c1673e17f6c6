// Positioning by record number and writing records through the kit's procedural
// interface.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "sample_table.h"

namespace {

class RecordAccessTest : public SampleTableTest {
 protected:
  // Opens the fixture's table with sample as its buffer and appends count records, so on an empty
  // table record n holds _ID n and the name "Record n". Afterwards the last record appended is the
  // current one, which is why most tests call Go before they look at anything.
  void UseWithRecords(int count) {
    kit::Use(path, sample);
    for (int i = 1; i <= count; ++i) {
      kit::ClearRecord();
      sample._ID = i;
      sample._NAME = "Record " + std::to_string(i);
      kit::Append();
    }
    ASSERT_EQ(kit::DBFError, 0) << kit::DBFErrorMessage();
  }
};

TEST_F(RecordAccessTest, EveryOperationWithoutATableIs215) {
  // No test setup opens a table, so area 9 is empty; choosing an area other than 1 also shows that
  // the message names the current area.
  kit::Select(9);
  struct Case {
    const char* what;
    std::function<void()> call;
  } cases[] = {
      {"RecCount", [] { kit::RecCount(); }},
      {"RecNo", [] { kit::RecNo(); }},
      {"Go", [] { kit::Go(1); }},
      {"ClearRecord", [] { kit::ClearRecord(); }},
      {"Append", [] { kit::Append(); }},
      {"Replace", [] { kit::Replace(); }},
      {"DeleteRec", [] { kit::DeleteRec(); }},
      {"dEOF", [] { kit::dEOF(); }},
      {"dBOF", [] { kit::dBOF(); }},
      {"GoTop", [] { kit::GoTop(); }},
      {"GoBottom", [] { kit::GoBottom(); }},
      {"Skip", [] { kit::Skip(1); }},
      {"Find", [] { kit::Find("1"); }},
      {"Set_Order_To", [] { kit::Set_Order_To(1); }},
      {"MakeIndex", [] { kit::MakeIndex([] { return std::string("1"); }, "X"); }},
      {"Set_Filter_To", [] { kit::Set_Filter_To(); }},
      {"Set_While_To", [] { kit::Set_While_To(); }},
      {"Pack", [] { kit::Pack(); }},
  };
  // Each operation runs twice: with halting off it must return and leave the error behind, with
  // halting on the same error must throw. Halting goes off again before the next case, whose first
  // call is expected to return.
  for (const Case& c : cases) {
    c.call();
    EXPECT_EQ(kit::DBFError, kit::kErrNoTable) << c.what;
    EXPECT_EQ(kit::DBFErrorMessage(), "No table open in workarea 9 [" + std::string(c.what) + "]");
    kit::Set_AutoHalt_On();
    EXPECT_THROW(c.call(), kit::FatalError) << c.what;
    kit::Set_AutoHalt_Off();
  }
}

TEST_F(RecordAccessTest, AppendAddsAtTheEndAndPositionsOnTheNewRecord) {
  UseWithRecords(3);
  EXPECT_EQ(kit::RecCount(), 3);
  EXPECT_EQ(kit::RecNo(), 3);
  EXPECT_FALSE(kit::dEOF());
  EXPECT_FALSE(kit::dBOF());
  // "Record 3" has 8 characters, so 42 blanks fill the C(50) field.
  EXPECT_EQ(sample._NAME.View(), "Record 3" + std::string(42, ' '));
  kit::Go(2);
  EXPECT_EQ(sample._ID, 2);
}

TEST_F(RecordAccessTest, GoOutsideTheTableIs212AndPastTheEnd) {
  UseWithRecords(2);
  for (std::int32_t n : {0, 3, -5}) {
    // Starting each case on a valid record matters: otherwise the end state left by the previous
    // number could satisfy the checks below.
    kit::Go(1);
    kit::Go(n);
    EXPECT_EQ(kit::DBFError, kit::kErrPosition) << n;
    EXPECT_EQ(kit::DBFErrorMessage().rfind("Invalid record number = " + std::to_string(n), 0), 0u)
        << kit::DBFErrorMessage();
    EXPECT_TRUE(kit::dEOF());
    // Past the end is always the record count plus one, here 2 + 1 = 3, even when the number asked
    // for was 0 or negative.
    EXPECT_EQ(kit::RecNo(), 3);
    EXPECT_EQ(sample._ID, 0) << "the buffer is cleared past the end";
  }
  kit::Go(2);
  EXPECT_EQ(kit::DBFError, 0);
  EXPECT_FALSE(kit::dEOF());
}

TEST_F(RecordAccessTest, GoShowsDeletedRecordsEvenWhileHidden) {
  UseWithRecords(2);
  kit::Go(1);
  kit::DeleteRec();
  kit::Set_Deleted_On();
  // Moving away first makes the second Go(1) a real move onto a hidden record.
  kit::Go(2);
  kit::Go(1);
  EXPECT_EQ(kit::DBFError, 0);
  EXPECT_TRUE(sample.Deleted);
  EXPECT_EQ(sample._ID, 1);
}

TEST_F(RecordAccessTest, ReplaceWritesTheCurrentRecordAndRefusesPastTheEnd) {
  kit::Use(path, sample);
  kit::Replace();
  EXPECT_EQ(kit::DBFError, kit::kErrPosition) << "an empty table";
  UseWithRecords(2);
  kit::Go(1);
  sample._NAME = "Changed";
  // GRAV keeps three decimals, so 1.0404 is stored as 1.040, and Replace brings that value back
  // into the buffer.
  sample._GRAV = 1.0404;
  kit::Replace();
  EXPECT_EQ(kit::DBFError, 0);
  EXPECT_EQ(sample._GRAV, 1.04) << "the buffer holds the stored value";
  EXPECT_EQ(StoredRecord(1).substr(kAtName, 10), "Changed   ");
  EXPECT_EQ(kit::RecCount(), 2);
  kit::Go(5);
  kit::Replace();
  EXPECT_EQ(kit::DBFError, kit::kErrPosition) << "past the end";
  EXPECT_EQ(StoredRecord(2).substr(kAtName, 10), "Record 2  ");
}

TEST_F(RecordAccessTest, DeleteRecMarksOnlyTheFlagAndKeepsThePosition) {
  UseWithRecords(2);
  kit::Go(2);
  // This unsaved change would reach the file if DeleteRec wrote the whole buffer instead of the
  // flag byte alone.
  sample._NAME = "not written";
  kit::DeleteRec();
  EXPECT_EQ(kit::DBFError, 0);
  EXPECT_TRUE(sample.Deleted);
  EXPECT_EQ(kit::RecNo(), 2);
  EXPECT_EQ(StoredRecord(2)[0], '*');
  EXPECT_EQ(StoredRecord(2).substr(kAtName, 8), "Record 2");
  EXPECT_EQ(kit::RecCount(), 2);
  kit::Go(9);  // past the end: nothing to mark
  kit::DeleteRec();
  EXPECT_EQ(kit::DBFError, 0);
  EXPECT_FALSE(sample.Deleted);
  EXPECT_EQ(StoredRecord(1)[0], ' ');
}

TEST_F(RecordAccessTest, RecordsSurviveClosingAndOpeningAgain) {
  UseWithRecords(3);
  kit::Go(2);
  sample._WHEN = "12/31/1999";
  sample._OK = true;
  // Only the block reference is under test here; no memo text is written for it.
  sample._TEXT.Block = 4;
  kit::Replace();
  kit::CloseDatabases();
  kit::Use(path, sample);
  EXPECT_EQ(kit::RecCount(), 3);
  kit::Go(2);
  EXPECT_EQ(sample._WHEN.View(), "12/31/1999");
  EXPECT_TRUE(sample._OK);
  EXPECT_EQ(sample._TEXT.Block, 4);
  EXPECT_EQ(sample._NAME.View().substr(0, 8), "Record 2");
}

// A process killed at any moment, without closing, loses no confirmed append: the
// child reports each append that returned, the parent kills it mid-stream, then
// opens the table and finds every confirmed record (and only whole records).
TEST_F(RecordAccessTest, KilledWhileAppendingLosesNoConfirmedRecord) {
  int confirmations[2];
  ASSERT_EQ(pipe(confirmations), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The child keeps only the write end and sends one number for each append that returned
    // without error.
    close(confirmations[0]);
    kit::Use(path, sample);
    for (std::int32_t i = 1; kit::DBFError == 0; ++i) {
      kit::ClearRecord();
      sample._ID = i;
      sample._NAME = "Batch " + std::to_string(i);
      kit::Append();
      if (kit::DBFError == 0 && write(confirmations[1], &i, sizeof i) != sizeof i) break;
    }
    // _exit skips the destructors and test teardown inherited through fork, which would otherwise
    // remove the scratch directory the parent still needs.
    _exit(1);
  }
  // The parent must drop its own copy of the write end, or the draining loop after the kill would
  // never see the end of the pipe.
  close(confirmations[1]);
  std::int32_t confirmed = 0;
  // Waits for 500 confirmations so that the kill lands in a running stream of appends; the loop
  // also ends if the child stops early.
  for (std::int32_t got; confirmed < 500 && read(confirmations[0], &got, sizeof got) == sizeof got;)
    confirmed = got;
  kill(child, SIGKILL);
  // The child may have confirmed more appends before the signal took effect. Those numbers are
  // still in the pipe, and leaving them unread would make the upper bound on the count too low.
  for (std::int32_t got; read(confirmations[0], &got, sizeof got) == sizeof got;) confirmed = got;
  close(confirmations[0]);
  int status = 0;
  // Waiting ensures that the child is gone, and its hold on the table with it, before the parent
  // opens the file.
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_GE(confirmed, 500);

  kit::Use(path, sample);
  ASSERT_EQ(kit::DBFError, 0) << kit::DBFErrorMessage();
  std::int32_t count = kit::RecCount();
  EXPECT_GE(count, confirmed);
  EXPECT_LE(count, confirmed + 1);  // the one being appended when the kill came may be whole
  for (std::int32_t n = 1; n <= count; ++n) {
    kit::Go(n);
    ASSERT_EQ(sample._ID, n);
    ASSERT_EQ(sample._NAME.View().substr(0, 6), "Batch ");
  }
}

}  // namespace
