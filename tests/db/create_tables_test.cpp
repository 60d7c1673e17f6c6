/*
 * Creates the QUAF tables in a scratch directory and checks both the raw bytes on disk and the
 * record buffers bound to them. A table has to be created before a work area is selected and Use
 * opens it with its buffer. Values then go from the buffer through Append into the file, which is
 * read back at fixed offsets. QUAFPath and the kit's settings are program-wide, so the fixture
 * sets them before a test and resets them after it.
 */
#include "db/create_tables.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "db/kit/dates.h"
#include "db/kit/kit.h"
#include "db/quaf_path.h"
#include "db/records.h"
#include "kit/scratch_dir.h"

namespace {

// Low byte first: 0x41 0x01 gives 0x141 = 321. The casts matter because a plain char of 0x80 or
// more may be negative and would spoil the result.
int Little16(const std::string& bytes, std::size_t at) {
  return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8;
}

class QuafTablesTest : public testing::Test {
 protected:
  void SetUp() override {
    // With halting off a failed kit call leaves its number in DBFError, where the tests can check
    // it, instead of throwing FatalError.
    kit::Set_AutoHalt_Off();
    kit::Set_Century_On();
    QUAFPath = dir.Prefix();
  }
  void TearDown() override {
    // Tables are closed while their directory still exists; dir is destroyed only after TearDown.
    kit::CloseDatabases();
    QUAFPath.clear();
    kit::Set_Century_Off();
    kit::Set_AutoHalt_On();
  }
  ScratchDir dir;
};

TEST_F(QuafTablesTest, FreshTablesHaveTheirLayoutsAndMemoFiles) {
  struct Case {
    const char* name;
    std::function<void()> create;
    unsigned char version;
    int fields, headerLength, recordLength;
    bool memo;
  } cases[] = {
      {"QUAFRCP", CreateQUAFRCP, 0x83, 9, 321, 112, true},
      {"QUAFLOG", CreateQUAFLOG, 0x83, 8, 289, 52, true},
      {"QUAFHOP", CreateQUAFHOP, 0x03, 5, 193, 31, false},
      {"QUAFTST", CreateQUAFTST, 0x83, 13, 449, 61, true},
  };
  for (const Case& c : cases) {
    c.create();
    ASSERT_EQ(kit::DBFError, 0) << c.name << ": " << kit::DBFErrorMessage();
    std::string table = ReadBytes(dir / (std::string(c.name) + ".DBF"));
    EXPECT_EQ(table.size(), static_cast<std::size_t>(c.headerLength + 1)) << c.name;
    EXPECT_EQ(static_cast<unsigned char>(table[0]), c.version) << c.name;
    EXPECT_EQ(Little16(table, 8), c.headerLength) << c.name;
    EXPECT_EQ(Little16(table, 10), c.recordLength) << c.name;
    // The terminator is the last header byte, after one 32-byte block for the header and one per
    // field: for 5 fields it is at 192 of 193.
    EXPECT_EQ(table[static_cast<std::size_t>(32 * (c.fields + 1))], 0x0D) << c.name;
    std::string memoPath = dir / (std::string(c.name) + ".DBT");
    EXPECT_EQ(std::filesystem::exists(memoPath), c.memo) << c.name;
    if (c.memo) {
      // One 512-byte block and the end mark.
      EXPECT_EQ(std::filesystem::file_size(memoPath), 513u) << c.name;
    }
  }
  EXPECT_EQ(std::filesystem::file_size(dir / "QUAFRCP.DBF"), 322u);
  EXPECT_EQ(std::filesystem::file_size(dir / "QUAFHOP.DBF"), 194u);
}

TEST_F(QuafTablesTest, EveryBufferBindsItsTable) {
  CreateQUAFRCP();
  CreateQUAFLOG();
  CreateQUAFHOP();
  CreateQUAFTST();
  kit::Select(dbQUAFRCP);
  kit::Use(QUAFPath + "QUAFRCP", QUAFRCP);
  EXPECT_EQ(kit::DBFError, 0) << kit::DBFErrorMessage();
  kit::Select(dbQUAFLOG);
  kit::Use(QUAFPath + "QUAFLOG", QUAFLOG);
  EXPECT_EQ(kit::DBFError, 0) << kit::DBFErrorMessage();
  kit::Select(dbQUAFHOP);
  kit::Use(QUAFPath + "QUAFHOP", QUAFHOP);
  EXPECT_EQ(kit::DBFError, 0) << kit::DBFErrorMessage();
  kit::Select(dbQUAFTST);
  kit::Use(QUAFPath + "QUAFTST", QUAFTST);
  EXPECT_EQ(kit::DBFError, 0) << kit::DBFErrorMessage();
  kit::Select(dbQUAFHOP);
  // QUAFHOP has 5 fields in 31 bytes and the recipe buffer fits 9 in 112, so Use has to refuse the
  // pair.
  kit::Use(QUAFPath + "QUAFHOP", QUAFRCP);  // the wrong buffer
  EXPECT_EQ(kit::DBFError, kit::kErrBufferMismatch);
}

TEST_F(QuafTablesTest, RecipeAndLogValuesAreStoredAsTheirFieldsAllow) {
  CreateQUAFRCP();
  CreateQUAFLOG();
  CreateQUAFHOP();
  kit::Select(dbQUAFRCP);
  kit::Use(QUAFPath + "QUAFRCP", QUAFRCP);
  kit::ClearRecord();
  QUAFRCP._ID_RCP = 12;
  QUAFRCP._NAM_RCP = std::string(50, 'P') + "ilsener ab";
  QUAFRCP._QTY_RCP = 123.4;
  QUAFRCP._AVG_SG = 1.0505;
  kit::Append();
  // Append also brings the buffer to what the field can hold: the name is cut to 50 characters and
  // 1.0505 is rounded to three decimals.
  EXPECT_EQ(QUAFRCP._NAM_RCP.View(), std::string(50, 'P'));
  EXPECT_EQ(QUAFRCP._AVG_SG, 1.051);
  std::string record = ReadBytes(dir / "QUAFRCP.DBF").substr(321, 112);
  // The first byte is the deletion mark, blank here, followed by the identifier right-aligned in 5
  // columns.
  EXPECT_EQ(record.substr(0, 6), "    12");
  // 123.4 needs five characters and the field has four, so it is stored as asterisks rather than
  // cut to a wrong number.
  EXPECT_EQ(record.substr(1 + 5 + 50 + 15, 4), "****");
  EXPECT_EQ(record.substr(1 + 5 + 50 + 15 + 4 + 2 + 15, 5), "1.051");

  kit::Select(dbQUAFLOG);
  kit::Use(QUAFPath + "QUAFLOG", QUAFLOG);
  kit::ClearRecord();
  QUAFLOG._DTE_ST = "03/01/2024";
  QUAFLOG._DTE_END = "";
  kit::Append();
  // Skips the deletion mark and two 5-column identifiers (1 + 5 + 5 = 11), then covers start date,
  // a number left at zero, and end date.
  EXPECT_EQ(ReadBytes(dir / "QUAFLOG.DBF").substr(289 + 11, 8 + 5 + 8), std::string("20240301"
                                                                                    "0.000") +
                                                                            std::string(8, ' '));
  EXPECT_EQ(QUAFLOG._DTE_END.View(), "  /  /    ");

  kit::Select(dbQUAFHOP);
  kit::Use(QUAFPath + "QUAFHOP", QUAFHOP);
  kit::ClearRecord();
  QUAFHOP._NAM_HOP = "Cascade";
  kit::Append();
  kit::CloseDatabases();
  // Reopening loads the buffer from the file, so the name comes back padded to its 15 columns.
  kit::Use(QUAFPath + "QUAFHOP", QUAFHOP);
  EXPECT_EQ(QUAFHOP._NAM_HOP.View(), "Cascade        ");
}

}  // namespace
