/*
 * Checks how field values turn into the fixed-width text of a table record and back. Use ties the
 * sample record to the table as its buffer, so the tests set its members, let Append store them,
 * and compare both the raw bytes in the file and the members after a read. For the other
 * direction, raw bytes are put into the file through TableFile and then read through Use. The last
 * test calls the number formatting alone, without a table.
 */
#include "db/kit/field_codec.h"

#include <gtest/gtest.h>

#include <functional>

#include "db/kit/table_file.h"
#include "sample_table.h"

namespace {

using FieldCodecTest = SampleTableTest;

// Buffer -> file -> buffer: what a member value is stored as, and what the buffer
// holds after the write (the kit re-reads every record it writes).
TEST_F(FieldCodecTest, WritingStoresTheMappedTextAndReadsBackNormalised) {
  // A value too wide for its field is stored as asterisks and comes back as 0: 123.4 needs five
  // characters where the batch field has four, and 99.95 rounds up to 100.0, which needs five as
  // well. Text that is too long is cut instead.
  struct Case {
    const char* what;
    std::function<void(SampleRecord&)> set;
    // The offset counts from the start of the stored record, whose byte 0 is the deletion mark, so
    // the first field comes after it.
    int at, width;
    std::string stored;
    // Runs twice for each case, on the buffer that Append leaves and again after Go has loaded the
    // record, so both ways of reading must agree.
    std::function<bool(const SampleRecord&)> readBack;
  } cases[] = {
      {"gravity rounds as decimals would", [](auto& r) { r._GRAV = 1.0505; }, kAtGrav, 5, "1.051",
       [](auto& r) { return r._GRAV == 1.051; }},
      {"small gravity right-aligned", [](auto& r) { r._GRAV = 0.5; }, kAtGrav, 5, "0.500",
       [](auto& r) { return r._GRAV == 0.5; }},
      {"batch too wide fills with asterisks", [](auto& r) { r._BATCH = 123.4; }, kAtBatch, 4, "****",
       [](auto& r) { return r._BATCH == 0; }},
      {"batch rounding up beyond the width", [](auto& r) { r._BATCH = 99.95; }, kAtBatch, 4, "****",
       [](auto& r) { return r._BATCH == 0; }},
      {"negative batch half away from zero", [](auto& r) { r._BATCH = -1.25; }, kAtBatch, 4, "-1.3",
       [](auto& r) { return r._BATCH == -1.3; }},
      {"zero batch", [](auto& r) { r._BATCH = 0; }, kAtBatch, 4, " 0.0",
       [](auto& r) { return r._BATCH == 0; }},
      {"negative zero prints without sign", [](auto& r) { r._BATCH = -0.01; }, kAtBatch, 4, " 0.0",
       [](auto& r) { return r._BATCH == 0; }},
      {"largest identifier", [](auto& r) { r._ID = 99999; }, kAtId, 5, "99999",
       [](auto& r) { return r._ID == 99999; }},
      {"identifier too wide", [](auto& r) { r._ID = 100000; }, kAtId, 5, "*****",
       [](auto& r) { return r._ID == 0; }},
      {"negative identifier", [](auto& r) { r._ID = -42; }, kAtId, 5, "  -42",
       [](auto& r) { return r._ID == -42; }},
      {"60-character name keeps its first 50", [](auto& r) { r._NAME = std::string(50, 'N') + "0123456789"; },
       kAtName, 50, std::string(50, 'N'), [](auto& r) { return r._NAME.View() == std::string(50, 'N'); }},
      {"short hop name reads back blank-padded to 15", [](auto& r) { r._HOP = "Saaz"; }, kAtHop, 15,
       "Saaz           ", [](auto& r) { return r._HOP.View() == "Saaz           "; }},
      {"empty date", [](auto& r) { r._WHEN = ""; }, kAtWhen, 8, "        ",
       [](auto& r) { return r._WHEN.View() == "  /  /    "; }},
      {"blank date form", [](auto& r) { r._WHEN = "  -  -    "; }, kAtWhen, 8, "        ",
       [](auto& r) { return r._WHEN.View() == "  /  /    "; }},
      {"full date", [](auto& r) { r._WHEN = "05/17/2024"; }, kAtWhen, 8, "20240517",
       [](auto& r) { return r._WHEN.View() == "05/17/2024"; }},
      {"two-digit year takes today's century", [](auto& r) { r._WHEN = "05/17/24"; }, kAtWhen, 8, "20240517",
       [](auto& r) { return r._WHEN.View() == "05/17/2024"; }},
      {"no memo", [](auto& r) { r._TEXT.Block = 0; }, kAtText, 10, "          ",
       [](auto& r) { return r._TEXT.Block == 0; }},
      {"memo block", [](auto& r) { r._TEXT.Block = 17; }, kAtText, 10, "        17",
       [](auto& r) { return r._TEXT.Block == 17; }},
      {"true", [](auto& r) { r._OK = true; }, kAtOk, 1, "T", [](auto& r) { return r._OK; }},
      {"false", [](auto& r) { r._OK = false; }, kAtOk, 1, "F", [](auto& r) { return !r._OK; }},
      {"deleted", [](auto& r) { r.Deleted = true; }, 0, 1, "*", [](auto& r) { return r.Deleted; }},
      {"not deleted", [](auto& r) { r.Deleted = false; }, 0, 1, " ", [](auto& r) { return !r.Deleted; }},
  };
  kit::Use(path, sample);
  ASSERT_EQ(kit::DBFError, 0) << kit::DBFErrorMessage();
  // Counts the appended records and serves as the record number of the current case, which holds
  // because the table starts out empty.
  int n = 0;
  for (const Case& c : cases) {
    // Resets what the case before left in the buffer, so that only the member set here differs
    // from an empty record.
    kit::ClearRecord();
    c.set(sample);
    kit::Append();
    // A value that does not fit is no error: the asterisk cases must pass this check too.
    ASSERT_EQ(kit::DBFError, 0) << c.what << ": " << kit::DBFErrorMessage();
    EXPECT_TRUE(c.readBack(sample)) << c.what << " (after the write)";
    ++n;
    EXPECT_EQ(StoredRecord(n).substr(static_cast<std::size_t>(c.at), static_cast<std::size_t>(c.width)),
              c.stored)
        << c.what;
    // Without this the buffer would still hold the values left by the append, and a Go that loaded
    // nothing could pass.
    kit::ClearRecord();
    kit::Go(n);
    EXPECT_TRUE(c.readBack(sample)) << c.what << " (read again)";
  }
  // Still the same after closing and opening again.
  kit::CloseDatabases();
  kit::Use(path, sample);
  // Record 1 is the first case above, where 1.0505 was stored as 1.051.
  kit::Go(1);
  EXPECT_EQ(sample._GRAV, 1.051);
}

// File -> buffer: texts another program may have stored.
TEST_F(FieldCodecTest, ReadingToleratesWhatOtherProgramsStore) {
  struct Case {
    const char* what;
    int at;
    std::string stored;
    std::function<bool(const SampleRecord&)> check;
  } cases[] = {
      {"blank number is 0", kAtId, "     ", [](auto& r) { return r._ID == 0; }},
      {"left-aligned number", kAtId, "12   ", [](auto& r) { return r._ID == 12; }},
      {"asterisks are 0", kAtGrav, "*****", [](auto& r) { return r._GRAV == 0; }},
      {"garbage is 0", kAtGrav, "x1.2y", [](auto& r) { return r._GRAV == 0; }},
      {"integer field with a fraction truncates", kAtId, " 12.9", [](auto& r) { return r._ID == 12; }},
      {"leading point", kAtGrav, "  .75", [](auto& r) { return r._GRAV == 0.75; }},
      {"blank memo is 0", kAtText, "          ", [](auto& r) { return r._TEXT.Block == 0; }},
      {"memo 0 is 0", kAtText, "         0", [](auto& r) { return r._TEXT.Block == 0; }},
      {"Y is true", kAtOk, "Y", [](auto& r) { return r._OK; }},
      {"t is true", kAtOk, "t", [](auto& r) { return r._OK; }},
      {"y is true", kAtOk, "y", [](auto& r) { return r._OK; }},
      {"N is false", kAtOk, "N", [](auto& r) { return !r._OK; }},
      {"? is false", kAtOk, "?", [](auto& r) { return !r._OK; }},
      {"trailing blanks kept", kAtHop, "Tettnang       ",
       [](auto& r) { return r._HOP.View() == "Tettnang       "; }},
      {"leading blanks kept", kAtHop, "  Fuggle       ",
       [](auto& r) { return r._HOP.View() == "  Fuggle       "; }},
      {"damaged date reads empty", kAtWhen, "2024x517",
       [](auto& r) { return r._WHEN.View() == "  /  /    "; }},
  };
  // Writes whole records as given, without the conversion from members, which is the only way here
  // to store texts that the kit would not produce itself.
  kit::TableFile table;
  // Blanks make a sound base record: a blank first byte means not deleted, and blank fields read
  // as empty values.
  std::string record(kSampleRecordLength, ' ');
  record.replace(kAtWhen, 8, "20240101");
  {
    // Append makes the file hold record 1, and closing ends the kit's use of the file before
    // TableFile opens it.
    kit::Use(path, sample);
    kit::Append();  // one record to overwrite below
    kit::CloseDatabases();
  }
  for (const Case& c : cases) {
    // Each case starts from a fresh copy, so the odd text of one case does not stay in the record
    // for the next.
    std::string bytes = record;
    // Each stored text is as long as its field, so the replacement keeps the record length and
    // does not shift the fields behind it.
    bytes.replace(static_cast<std::size_t>(c.at), c.stored.size(), c.stored);
    ASSERT_TRUE(table.Open(path));
    ASSERT_TRUE(table.Write(1, bytes.data()));
    table.Close();
    // No Go follows, because Use itself leaves the first record in the buffer.
    kit::Use(path, sample);
    ASSERT_EQ(kit::DBFError, 0) << kit::DBFErrorMessage();
    EXPECT_TRUE(c.check(sample)) << c.what;
    // Must come before the next round, which opens the same file through TableFile again.
    kit::CloseDatabases();
  }
}

TEST_F(FieldCodecTest, ClearedBufferHoldsEmptyValuesAtFullWidth) {
  kit::Use(path, sample);
  sample.Deleted = true;
  sample._ID = 5;
  sample._NAME = "x";
  sample._GRAV = 1.5;
  sample._WHEN = "01/01/2024";
  sample._TEXT.Block = 3;
  sample._OK = true;
  // Empty does not mean zero length: text members become blanks of their full width, 50 for the
  // name, and the date becomes its blank form with the slashes in place.
  kit::ClearRecord();
  EXPECT_FALSE(sample.Deleted);
  EXPECT_EQ(sample._ID, 0);
  EXPECT_EQ(sample._NAME.View(), std::string(50, ' '));
  EXPECT_EQ(sample._HOP.View(), std::string(15, ' '));
  EXPECT_EQ(sample._GRAV, 0);
  EXPECT_EQ(sample._BATCH, 0);
  EXPECT_EQ(sample._WHEN.View(), "  /  /    ");
  EXPECT_EQ(sample._TEXT.Block, 0);
  EXPECT_FALSE(sample._OK);
}

TEST(NumberFieldText, RoundsRightAlignsOrFillsWithAsterisks) {
  // Rounding comes before the check of the width: -99.9 just fits five characters, but -99.96
  // becomes -100.0, which needs six. The double nearest to 2.675 lies slightly below it, yet 2.68
  // is expected, as for the decimal number. A negative value that rounds to zero loses its sign.
  struct Case {
    double value;
    int width, decimals;
    const char* text;
  } cases[] = {{1.0505, 5, 3, "1.051"}, {2.675, 6, 2, "  2.68"}, {12, 4, 0, "  12"},
               {-0.4, 3, 0, "  0"},     {1e300, 5, 1, "*****"},  {12345, 4, 0, "****"},
               {-99.9, 5, 1, "-99.9"},  {-99.96, 5, 1, "*****"}};
  for (const Case& c : cases)
    EXPECT_EQ(kit::NumberFieldText(c.value, c.width, c.decimals), c.text) << c.value;
  // A value that is not a number has no digits to show, so it fills the width like one that does
  // not fit.
  EXPECT_EQ(kit::NumberFieldText(std::numeric_limits<double>::quiet_NaN(), 3, 1), "***");
}

}  // namespace
