// Positioning by record number and writing records through the kit's procedural
// interface.
#include <gtest/gtest.h>

#include <functional>

#include "sample_table.h"

namespace {

class RecordAccessTest : public SampleTableTest {
 protected:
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
  };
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
  EXPECT_EQ(sample._NAME.View(), "Record 3" + std::string(42, ' '));
  kit::Go(2);
  EXPECT_EQ(sample._ID, 2);
}

TEST_F(RecordAccessTest, GoOutsideTheTableIs212AndPastTheEnd) {
  UseWithRecords(2);
  for (std::int32_t n : {0, 3, -5}) {
    kit::Go(1);
    kit::Go(n);
    EXPECT_EQ(kit::DBFError, kit::kErrPosition) << n;
    EXPECT_EQ(kit::DBFErrorMessage().rfind("Invalid record number = " + std::to_string(n), 0), 0u)
        << kit::DBFErrorMessage();
    EXPECT_TRUE(kit::dEOF());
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

}  // namespace
