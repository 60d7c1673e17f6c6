/*
 * Checks the table and memo files that CreateDbf writes, byte by byte, and the errors it reports.
 * A definition comes either from the kit's program-wide field list, filled by DefineField, or from
 * a vector built in the test. Bad definitions have to be refused before a file is touched, and a
 * table must not remain when its memo file cannot be made. Most tests run with halting off and
 * read DBFError; the last one needs it on to catch the exception.
 */
#include "db/kit/create_dbf.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>

#include "db/kit/errors.h"
#include "db/kit/field_list.h"
#include "scratch_dir.h"

namespace {

// Two hex digits make one byte, so "c100" becomes 0xC1 0x00; an odd digit at the end would be
// dropped.
std::string FromHex(std::string_view hex) {
  std::string bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    bytes += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
  return bytes;
}

// Today as header bytes 1 to 3 (year - 1900, month, day).
std::string TodayBytes() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_year already counts from 1900, so 2024 is 124, while tm_mon counts from 0 and needs the 1.
  return {static_cast<char>(local.tm_year), static_cast<char>(local.tm_mon + 1),
          static_cast<char>(local.tm_mday)};
}

class CreateDbfTest : public testing::Test {
 protected:
  void SetUp() override {
    kit::Set_AutoHalt_Off();
    // DefineField adds to a list shared by the whole program, so fields of an earlier test would
    // end up in this table.
    kit::ClearFieldList();
  }
  void TearDown() override { kit::Set_AutoHalt_On(); }
  ScratchDir dir;
};

TEST_F(CreateDbfTest, FreshTableIsHeaderAndEndMarkByteForByte) {
  kit::DefineField("ID_LOG", 'N', 5, 0);
  // Name and type are given in lower case on purpose: the expected bytes hold them in upper case.
  kit::DefineField("nam_hop", 'c', 15, 0);
  kit::DefineField("QTY_AAU", 'N', 4, 1);
  kit::DefineField("QTY_OZ", 'N', 4, 2);
  kit::DefineField("TME_BOIL", 'N', 2, 0);
  // The name has no extension, and CreateDbf adds .DBF. The record length is the deletion mark
  // plus the widths: 1 + 5 + 15 + 4 + 4 + 2 = 31, or 1f00 with the low byte first.
  kit::CreateDbf(dir / "HOPS", kit::FieldCount(), kit::FieldList());
  ASSERT_EQ(kit::DBFError, 0) << kit::DBFErrorMessage();

  // Hand-assembled: version, date (patched below), count 0, header 193, record 31,
  // then one descriptor per field, the terminator and the end-of-file byte.
  std::string expected = FromHex(
      "03000000"
      "00000000"
      "c100"
      "1f00"
      "0000000000000000000000000000000000000000"
      "49445f4c4f470000000000"
      "4e"
      "00000000"
      "05"
      "00"
      "0000000000000000000000000000"
      "4e414d5f484f5000000000"
      "43"
      "00000000"
      "0f"
      "00"
      "0000000000000000000000000000"
      "5154595f41415500000000"
      "4e"
      "00000000"
      "04"
      "01"
      "0000000000000000000000000000"
      "5154595f4f5a0000000000"
      "4e"
      "00000000"
      "04"
      "02"
      "0000000000000000000000000000"
      "544d455f424f494c000000"
      "4e"
      "00000000"
      "02"
      "00"
      "0000000000000000000000000000"
      "0d1a");
  expected.replace(1, 3, TodayBytes());
  std::string actual = ReadBytes(dir / "HOPS.DBF");
  // Six 32-byte blocks, the terminator and the end mark: 192 + 1 + 1.
  EXPECT_EQ(actual.size(), 194u);
  EXPECT_EQ(actual, expected);
  EXPECT_FALSE(std::filesystem::exists(dir / "HOPS.DBT"));
}

TEST_F(CreateDbfTest, MemoTableGetsVersion83AndEmptyMemoFile) {
  kit::DefineField("NAME", 'C', 20, 0);
  kit::DefineField("NOTES", 'M', 0, 0);
  kit::CreateDbf(dir / "NOTES.DBF", 2, kit::FieldList());
  ASSERT_EQ(kit::DBFError, 0) << kit::DBFErrorMessage();
  std::string table = ReadBytes(dir / "NOTES.DBF");
  EXPECT_EQ(static_cast<unsigned char>(table[0]), 0x83);
  // One header block and two descriptors, then the terminator and the end mark: 98 bytes.
  EXPECT_EQ(table.size(), 32u * 3 + 1 + 1);
  // An empty memo file is one 512-byte block that starts with the number 1, followed by the end
  // mark.
  std::string memo(513, '\0');
  memo[0] = 1;
  memo[512] = 0x1A;
  EXPECT_EQ(ReadBytes(dir / "NOTES.DBT"), memo);
}

TEST_F(CreateDbfTest, ForcesWidthsOfDateMemoAndLogicalAndDropsTheirDecimals) {
  std::vector<kit::FieldDefinition> fields = {
      {"WHEN", 'D', 3, 2}, {"TEXT", 'M', 4, 1}, {"OK", 'L', 9, 0}, {"NAME", 'C', 7, 0}, {"RATE", 'F', 6, 2}};
  kit::CreateDbf(dir / "FORCED", 5, fields);
  ASSERT_EQ(kit::DBFError, 0) << kit::DBFErrorMessage();
  std::string bytes = ReadBytes(dir / "FORCED.DBF");
  struct Expected {
    int width, decimals;
  } expected[] = {{8, 0}, {10, 0}, {1, 0}, {7, 0}, {6, 2}};
  // Descriptor i starts at 32 + 32 * i, with the width at its byte 16 and the decimals at byte 17;
  // for RATE, i = 4, these are bytes 176 and 177.
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(bytes[32 + 32 * i + 16], expected[i].width) << i;
    EXPECT_EQ(bytes[32 + 32 * i + 17], expected[i].decimals) << i;
  }
  int recordLength = static_cast<unsigned char>(bytes[10]) | static_cast<unsigned char>(bytes[11]) << 8;
  // The forced widths count, not the given ones: the deletion mark and 8 + 10 + 1 + 7 + 6 make 33.
  EXPECT_EQ(recordLength, 1 + 8 + 10 + 1 + 7 + 6);
}

TEST_F(CreateDbfTest, RefusesInvalidDefinitionsWith211AndWritesNothing) {
  const std::string message = "Invalid dBASE field definition [CreateDBF]";
  struct Case {
    const char* what;
    std::vector<kit::FieldDefinition> fields;
    // Passed separately from the vector, so that a count of 0 and one past the end of the list can
    // be tried. In the decimals case, width 3 with 2 decimals leaves one column for both a digit
    // and the point; 4 with 2 is accepted above.
    int count;
  } cases[] = {
      {"character width 0", {{"NAME", 'C', 0, 0}}, 1}, {"numeric width 0", {{"ID", 'N', 0, 0}}, 1},
      {"unknown type", {{"X", 'Q', 4, 0}}, 1},         {"decimals too close to width", {{"X", 'N', 3, 2}}, 1},
      {"no fields", {{"ID", 'N', 5, 0}}, 0},           {"count beyond the list", {{"ID", 'N', 5, 0}}, 2},
  };
  for (const Case& c : cases) {
    kit::CreateDbf(dir / "BAD", c.count, c.fields);
    EXPECT_EQ(kit::DBFError, kit::kErrFieldDefinition) << c.what;
    EXPECT_EQ(kit::DBFErrorMessage(), message) << c.what;
    EXPECT_FALSE(std::filesystem::exists(dir / "BAD.DBF")) << c.what;
  }
}

TEST_F(CreateDbfTest, ReplacesAnExistingFile) {
  WriteBytes(dir / "OLD.DBF", std::string(5000, 'x'));
  std::vector<kit::FieldDefinition> fields = {{"ID", 'N', 5, 0}};
  kit::CreateDbf(dir / "OLD.DBF", 1, fields);
  EXPECT_EQ(kit::DBFError, 0);
  // 66 bytes show that the old 5000 were cut off, not just overwritten at the front.
  EXPECT_EQ(ReadBytes(dir / "OLD.DBF").size(), 32u * 2 + 2);
}

TEST_F(CreateDbfTest, UnwritableFilesReportTheSystemErrorWithTheName) {
  std::vector<kit::FieldDefinition> fields = {{"ID", 'N', 5, 0}, {"TEXT", 'M', 10, 0}};
  std::string missingDir = dir / "nowhere/T.DBF";
  std::vector<kit::FieldDefinition> plain = {{"ID", 'N', 5, 0}};
  kit::CreateDbf(missingDir, 1, plain);
  EXPECT_EQ(kit::DBFError, ENOENT);
  // rfind with position 0 succeeds only at the very start, so this compares the beginning of the
  // message and leaves the text after it open.
  EXPECT_EQ(kit::DBFErrorMessage().rfind("Error writing " + missingDir + ". [CreateDbf]", 0), 0u)
      << kit::DBFErrorMessage();

  std::filesystem::create_directory(dir / "BLOCKED.DBT");  // a directory where the memo file goes
  kit::CreateDbf(dir / "BLOCKED.DBF", 2, fields);
  // Which system error a directory in the way gives is left open; only the message is fixed.
  EXPECT_NE(kit::DBFError, 0);
  EXPECT_EQ(
      kit::DBFErrorMessage().rfind("Cannot create memo file " + (dir / "BLOCKED.DBT") + " [CreateDbf]", 0),
      0u)
      << kit::DBFErrorMessage();
  EXPECT_FALSE(std::filesystem::exists(dir / "BLOCKED.DBF"));  // no table without its memo file
}

TEST(CreateDbfHalting, FailureThrowsWhileHaltingIsOn) {
  std::vector<kit::FieldDefinition> fields = {{"NAME", 'C', 0, 0}};
  try {
    // The path cannot be written either, yet the field error is the one reported, because
    // definitions are checked first.
    kit::CreateDbf("/nonexistent/X", 1, fields);
    FAIL() << "no FatalError";
  } catch (const kit::FatalError& error) {
    EXPECT_EQ(error.Number(), kit::kErrFieldDefinition);
  }
}

}  // namespace
