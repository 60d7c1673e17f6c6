// Work area selection, Use, FlushDatabases and CloseDatabases through the kit's procedural interface.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "db/kit/table_file.h"
#include "sample_table.h"

namespace {

using TableAccessTest = SampleTableTest;

// Appends one record per entry to the table in the current area, numbered from 1 and deleted where
// the entry is true. The sample passed in must be the buffer that table was opened with, since
// Append takes its values from there.
void AppendSamples(const std::vector<bool>& deleted, SampleRecord& sample) {
  for (std::size_t i = 0; i < deleted.size(); ++i) {
    kit::ClearRecord();
    sample._ID = static_cast<std::int32_t>(i + 1);
    // Set after ClearRecord, which resets the buffer; the record is then stored as already
    // deleted, with no DeleteRec needed.
    sample.Deleted = deleted[i];
    kit::Append();
  }
}

TEST_F(TableAccessTest, SelectTakesOneTo33AndZeroForTheFirstFreeArea) {
  kit::Select(33);
  EXPECT_EQ(kit::DBFError, 0);
  // These are the nearest values outside the accepted range, as 0 has a meaning of its own.
  for (int bad : {-1, 34}) {
    kit::Select(bad);
    EXPECT_EQ(kit::DBFError, kit::kErrArgument);
    EXPECT_EQ(kit::DBFErrorMessage(), "Invalid workarea selected = [Select(" + std::to_string(bad) + ")]");
  }
  kit::Select(1);
  kit::Use(path, sample);
  kit::Select(0);
  EXPECT_EQ(kit::DBFError, 0);
  // Called for its error alone: the message names the current area and so shows which one
  // Select(0) chose. Area 1 is in use, so it must be 2.
  kit::RecCount();
  EXPECT_EQ(kit::DBFError, kit::kErrNoTable) << "Select(0) chose an area in use";
  EXPECT_NE(kit::DBFErrorMessage().find("workarea 2"), std::string::npos) << kit::DBFErrorMessage();
}

TEST_F(TableAccessTest, SelectAliasFindsTheTableByFileNameTrimmedAndUpperCased) {
  std::filesystem::copy_file(path, dir / "second.dbf");
  // The table has a memo field and cannot be opened without its memo file, so both are copied.
  std::filesystem::copy_file(dir / "SAMPLE.DBT", dir / "second.dbt");
  SampleRecord other;
  kit::Select(5);
  kit::Use(path, sample);
  kit::Select(7);
  kit::Use(dir / "second.dbf", other);
  ASSERT_EQ(kit::DBFError, 0) << kit::DBFErrorMessage();
  // One record in the second table and none in the first let RecCount tell which of them is
  // current.
  other._ID = 77;
  kit::Append();

  kit::SelectAlias("  sample ");
  EXPECT_EQ(kit::DBFError, 0);
  EXPECT_EQ(kit::RecCount(), 0);
  kit::SelectAlias("SECOND");
  EXPECT_EQ(kit::RecCount(), 1);
  kit::SelectAlias("THIRD");
  EXPECT_EQ(kit::DBFError, kit::kErrArgument);
  EXPECT_EQ(kit::RecCount(), 1) << "a failed SelectAlias changed the current area";
}

TEST_F(TableAccessTest, UseAddsDbfAndPositionsOnTheFirstRecord) {
  kit::Use(dir / "SAMPLE", sample);
  AppendSamples({true, false, false}, sample);
  kit::CloseDatabases();

  kit::Use(dir / "SAMPLE", sample);
  ASSERT_EQ(kit::DBFError, 0) << kit::DBFErrorMessage();
  EXPECT_EQ(kit::RecNo(), 1) << "deleted records are shown while hiding is off";
  EXPECT_TRUE(sample.Deleted);
  EXPECT_FALSE(kit::dEOF());
  EXPECT_FALSE(kit::dBOF());

  kit::Set_Deleted_On();
  // Opening again with hiding on starts on the first visible record; record 1 is deleted, so that
  // is record 2.
  kit::Use(dir / "SAMPLE", sample);
  EXPECT_EQ(kit::RecNo(), 2);
  EXPECT_EQ(sample._ID, 2);
}

TEST_F(TableAccessTest, UseOfAnEmptyOrAllHiddenTableIsPastTheEnd) {
  // A leftover value shows that Use clears the buffer when there is no record to load.
  sample._ID = 9;
  kit::Use(path, sample);
  EXPECT_TRUE(kit::dEOF());
  EXPECT_TRUE(kit::dBOF());
  // Past the end is the record count plus one: 1 for the empty table, and 3 further down, where
  // both records are hidden but still count.
  EXPECT_EQ(kit::RecNo(), 1);
  EXPECT_EQ(sample._ID, 0);
  EXPECT_EQ(sample._NAME.View(), std::string(50, ' '));

  AppendSamples({true, true}, sample);
  kit::Set_Deleted_On();
  kit::Use(path, sample);
  EXPECT_TRUE(kit::dEOF());
  EXPECT_EQ(kit::RecNo(), 3);
  EXPECT_EQ(sample._ID, 0);
}

TEST_F(TableAccessTest, UseRefusesAMemoTableWithoutItsMemoFile) {
  std::filesystem::remove(dir / "SAMPLE.DBT");
  kit::Use(path, sample);
  // For a file that cannot be opened, the error is the system's errno value, not one of the kit's
  // own numbers.
  EXPECT_EQ(kit::DBFError, ENOENT);
  EXPECT_NE(kit::DBFErrorMessage().find(dir / "SAMPLE.DBT"), std::string::npos) << kit::DBFErrorMessage();
  // The table file itself exists, so this checks that the refusal leaves nothing open in the work
  // area.
  kit::RecCount();
  EXPECT_EQ(kit::DBFError, kit::kErrNoTable);
  EXPECT_THROW(
      {
        kit::Set_AutoHalt_On();
        kit::Use(path, sample);
      },
      kit::FatalError);
}

TEST_F(TableAccessTest, WorkAreasKeepTheirPositionsWhileOthersAreUsed) {
  std::filesystem::copy_file(path, dir / "OTHER.DBF");
  std::filesystem::copy_file(dir / "SAMPLE.DBT", dir / "OTHER.DBT");
  kit::Select(1);
  kit::Use(path, sample);
  AppendSamples({false, false, false}, sample);
  kit::Go(2);
  // Each area gets a buffer of its own; with a shared one, opening the second table would
  // overwrite the record shown for the first.
  SampleRecord other;
  kit::Select(2);
  kit::Use(dir / "OTHER", other);
  kit::Select(1);
  EXPECT_EQ(kit::RecNo(), 2);
  EXPECT_EQ(sample._ID, 2);
  EXPECT_FALSE(kit::dEOF());
  kit::Select(2);
  EXPECT_TRUE(kit::dEOF());
}

TEST_F(TableAccessTest, CloseDatabasesClosesEveryAreaAndWritesChangedHeaders) {
  kit::Select(3);
  kit::Use(path, sample);
  AppendSamples({false}, sample);
  // A TableFile opens the file directly, bypassing the work areas. It is refused while the kit
  // holds the table and succeeds once CloseDatabases has released it, and its count then comes
  // from the header on disk.
  kit::TableFile raw;
  EXPECT_FALSE(raw.Open(path)) << "the open table is not locked";
  kit::CloseDatabases();
  EXPECT_EQ(kit::DBFError, 0);
  kit::RecCount();
  EXPECT_EQ(kit::DBFError, kit::kErrNoTable);
  EXPECT_TRUE(raw.Open(path)) << kit::DBFErrorMessage();
  EXPECT_EQ(raw.RecordCount(), 1);
}

}  // namespace

TEST_F(TableAccessTest, FlushDatabasesWritesChangedHeadersAndKeepsTheTablesOpen) {
  kit::Select(2);
  kit::Use(path, sample);
  AppendSamples({false}, sample);
  // Mark the header's date on the disk, to see whether the flush writes it again.
  auto setHeaderDate = [this] {
    // Opening for both reading and writing changes the bytes in place; output mode alone would
    // truncate the table.
    std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
    // The date of last update takes the three bytes after the version byte, at offsets 1 to 3.
    file.seekp(1);
    file.write("\x01\x01\x01", 3);
  };
  auto headerDate = [this] { return ReadBytes(path).substr(1, 3); };
  setHeaderDate();
  // Append has already written the header, so nothing is pending and the marked date must survive
  // this flush.
  kit::FlushDatabases();
  EXPECT_EQ(headerDate(), "\x01\x01\x01") << "an unchanged table's header was written";

  kit::Go(1);
  // Replace leaves the header for later, so the mark is still there right afterwards and goes only
  // with the next flush.
  kit::Replace();
  EXPECT_EQ(headerDate(), "\x01\x01\x01") << "a replace writes the header only later";
  kit::FlushDatabases();
  EXPECT_EQ(kit::DBFError, 0) << kit::DBFErrorMessage();
  EXPECT_NE(headerDate(), "\x01\x01\x01");
  // A count without an error shows that flushing, unlike CloseDatabases, leaves the table open in
  // its area.
  EXPECT_EQ(kit::RecCount(), 1);
  EXPECT_EQ(kit::DBFError, 0) << "the table was closed";
}
