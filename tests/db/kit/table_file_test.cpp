#include "db/kit/table_file.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "db/kit/errors.h"
#include "db/kit/record_journal.h"
#include "scratch_dir.h"

namespace {

// A two-field table (ID N(3), NAME C(4)) with two records, assembled by hand:
// header length 32 * 3 + 1 = 97, record length 1 + 3 + 4 = 8.
std::string SmallTable(unsigned char version = 0x03) {
  std::string bytes(97, '\0');
  bytes[0] = static_cast<char>(version);
  bytes[1] = 124, bytes[2] = 5, bytes[3] = 17;  // 2024-05-17
  bytes[4] = 2;                                 // two records
  bytes[8] = 97;
  bytes[10] = 8;
  bytes.replace(32, 2, "ID"), bytes[32 + 11] = 'N', bytes[32 + 16] = 3;
  bytes.replace(64, 4, "NAME"), bytes[64 + 11] = 'C', bytes[64 + 16] = 4;
  bytes[96] = 0x0D;
  return bytes + "   1Saaz" + "* 22Hop " + "\x1A";
}

class TableFileTest : public testing::Test {
 protected:
  void SetUp() override { kit::Set_AutoHalt_Off(); }
  void TearDown() override { kit::Set_AutoHalt_On(); }

  // Opens `bytes` written as a file; on failure the error is in DBFError.
  bool OpenBytes(const std::string& bytes) {
    WriteBytes(path, bytes);
    kit::ClearError();
    return table.Open(path);
  }

  std::string Record(std::int32_t n) {
    std::string record(static_cast<std::size_t>(table.RecordLength()), '?');
    EXPECT_TRUE(table.Read(n, record.data())) << kit::DBFErrorMessage();
    return record;
  }

  ScratchDir dir;
  std::string path = dir / "SMALL.DBF";
  kit::TableFile table;
};

TEST_F(TableFileTest, ReadsHeaderFieldsAndRecords) {
  ASSERT_TRUE(OpenBytes(SmallTable())) << kit::DBFErrorMessage();
  EXPECT_EQ(table.RecordCount(), 2);
  EXPECT_EQ(table.RecordLength(), 8);
  ASSERT_EQ(table.Fields().size(), 2u);
  EXPECT_EQ(table.Fields()[1].Name, "NAME");
  EXPECT_EQ(table.Fields()[1].Type, 'C');
  EXPECT_EQ(table.Fields()[1].Offset, 4);
  EXPECT_FALSE(table.HasMemoFields());
  EXPECT_EQ(Record(1), "   1Saaz");
  EXPECT_EQ(Record(2), "* 22Hop ");
}

TEST_F(TableFileTest, AcceptsTheFourVersionsAndRefusesOthersByName) {
  for (unsigned char version : {0x02, 0x03, 0x83, 0x8B}) {
    EXPECT_TRUE(OpenBytes(SmallTable(version))) << int(version) << kit::DBFErrorMessage();
    table.Close();
  }
  for (unsigned char version : {0x04, 0x30, 0xF5, 0x00}) {
    EXPECT_FALSE(OpenBytes(SmallTable(version))) << int(version);
    EXPECT_EQ(kit::DBFError, kit::kErrNotDbase);
    EXPECT_EQ(kit::DBFErrorMessage(), path + " is not a dBASE database.");
  }
  EXPECT_FALSE(OpenBytes("\x03\x01"));  // shorter than a header
  EXPECT_EQ(kit::DBFErrorMessage(), path + " is not a dBASE database.");
}

TEST_F(TableFileTest, RefusesDamagedHeadersWith210NamingTheFile) {
  struct Case {
    const char* what;
    std::size_t at;
    char value;
  } cases[] = {
      {"header length not 32 * (fields + 1) + 1", 8, 98},
      {"header length of one field more", 8, static_cast<char>(129)},
      {"header length below one field", 8, 33},
      {"record length not the sum of widths", 10, 9},
      {"terminator missing", 96, ' '},
      {"terminator early", 64, 0x0D},
      {"record count beyond the file", 4, 3},
      {"record count huge", 7, static_cast<char>(0x80)},
      {"a field of width 0", 32 + 16, 0},
  };
  for (const Case& c : cases) {
    std::string bytes = SmallTable();
    bytes[c.at] = c.value;
    EXPECT_FALSE(OpenBytes(bytes)) << c.what;
    EXPECT_EQ(kit::DBFError, kit::kErrNotDbase) << c.what;
    EXPECT_EQ(kit::DBFErrorMessage().rfind(path + " is damaged: ", 0), 0u)
        << c.what << ": " << kit::DBFErrorMessage();
    EXPECT_FALSE(table.IsOpen());
  }
  std::string truncated = SmallTable();
  truncated.resize(97 + 8 + 5);  // the second record cut short
  EXPECT_FALSE(OpenBytes(truncated));
  EXPECT_EQ(kit::DBFError, kit::kErrNotDbase);
  std::string noEndMark = SmallTable();
  noEndMark.pop_back();  // other tools may leave it out
  EXPECT_TRUE(OpenBytes(noEndMark)) << kit::DBFErrorMessage();
}

// Whole records beyond the header's count: one is an append whose count a killed
// process never wrote, and the table opens with the counted ones; more would be
// records hidden from every reader, so the table is refused, naming both numbers,
// unless the header marks a batch of appends under way: those are cut off at the open.
TEST_F(TableFileTest, RecordsBeyondTheCountAreRefusedBeyondOneCutShortAppend) {
  const struct Case {
    int counted;
    int extra;  // whole records after the two of SmallTable
    bool marked;
    bool opens;
  } cases[] = {{2, 0, false, true},  {1, 0, false, true},  {2, 1, false, true},
               {0, 0, false, false}, {2, 5, false, false}, {1, 1, false, false},
               {2, 5, true, true},   {0, 1, true, true},   {2, 0, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.counted) + " counted, " + std::to_string(2 + c.extra) + " in the file" +
                 (c.marked ? ", marked" : ""));
    std::string bytes = SmallTable();
    bytes[4] = static_cast<char>(c.counted);
    bytes[14] = c.marked ? 1 : 0;
    bytes.pop_back();
    for (int i = 0; i < c.extra; ++i) bytes += "  33Malt";
    bytes += "\x1A";
    EXPECT_EQ(OpenBytes(bytes), c.opens) << kit::DBFErrorMessage();
    if (c.opens) {
      EXPECT_EQ(table.RecordCount(), c.counted);
      table.Close();
      if (c.marked) {
        std::string counted = SmallTable();
        counted[4] = static_cast<char>(c.counted);
        counted.resize(counted.size() - 1 - static_cast<std::size_t>(2 - c.counted) * 8);
        EXPECT_EQ(ReadBytes(path), counted + "\x1A") << "the rest cut off, the mark cleared";
      }
      continue;
    }
    EXPECT_EQ(kit::DBFError, kit::kErrNotDbase);
    EXPECT_EQ(kit::DBFErrorMessage(), path + " is damaged: the file holds " + std::to_string(2 + c.extra) +
                                          " whole records, but its header counts only " +
                                          std::to_string(c.counted) + ".");
    EXPECT_EQ(ReadBytes(path), bytes) << "nothing changed";
  }
}

TEST_F(TableFileTest, MissingFileAndSecondOpenAreRefused) {
  EXPECT_FALSE(table.Open(dir / "NONE.DBF"));
  EXPECT_EQ(kit::DBFError, ENOENT);
  EXPECT_EQ(kit::DBFErrorMessage().rfind("Unable to open " + (dir / "NONE.DBF"), 0), 0u);

  ASSERT_TRUE(OpenBytes(SmallTable()));
  kit::TableFile second;
  EXPECT_FALSE(second.Open(path));
  EXPECT_EQ(kit::DBFError, kit::kErrLocked);
  table.Close();
  EXPECT_TRUE(second.Open(path));
}

TEST_F(TableFileTest, AppendWritesRecordEndMarkAndCountAtOnce) {
  ASSERT_TRUE(OpenBytes(SmallTable()));
  ASSERT_TRUE(table.Append("  33Malt"));
  std::string bytes = ReadBytes(path);  // still open: what a killed process would leave
  EXPECT_EQ(bytes.size(), 97u + 3 * 8 + 1);
  EXPECT_EQ(bytes[4], 3);
  EXPECT_EQ(bytes.substr(97 + 16), "  33Malt\x1A");
  EXPECT_NE(bytes.substr(1, 3), SmallTable().substr(1, 3)) << "date of last update not renewed";
  EXPECT_EQ(Record(3), "  33Malt");
}

TEST_F(TableFileTest, WritesReachTheFileAndLaterReads) {
  ASSERT_TRUE(OpenBytes(SmallTable()));
  EXPECT_EQ(Record(1), "   1Saaz");  // loads the read-ahead window
  ASSERT_TRUE(table.Write(2, "   2Tett"));
  ASSERT_TRUE(table.WriteDeletionFlag(1, '*'));
  EXPECT_EQ(Record(2), "   2Tett");
  EXPECT_EQ(Record(1), "*  1Saaz");
  ASSERT_TRUE(table.Close());
  std::string bytes = ReadBytes(path);
  EXPECT_EQ(bytes.substr(97, 16), "*  1Saaz   2Tett");
  EXPECT_NE(bytes.substr(1, 3), SmallTable().substr(1, 3)) << "close did not renew the date";
}

// A process killed after putting a record in the journal (here: a child that ends
// without clearing it) and in the middle of writing it, leaving the record torn: the
// next open writes the whole record. A journal entry cut short itself, or damaged so
// that its checksum fails, is no entry, and the record, not yet touched then, stays.
TEST_F(TableFileTest, OverwriteCutShortIsFinishedAtTheNextOpen) {
  const struct Case {
    const char* what;
    std::function<void()> leave;  // what the killed process left
    std::string record2;          // record 2 after the next open
  } cases[] = {
      {"journal entry whole",
       [this] { WriteBytes(path, ReadBytes(path).replace(97 + 8, 4, "   2")); },  // torn: "   2Hop "
       "   2Tett"},
      {"journal entry cut short",
       [this] {
         std::string entry = ReadBytes(path + ".RPL");
         WriteBytes(path + ".RPL", entry.substr(0, entry.size() - 1));
       },
       "* 22Hop "},
      {"journal entry damaged",
       [this] { WriteBytes(path + ".RPL", ReadBytes(path + ".RPL").replace(16 + 4, 1, "X")); }, "* 22Hop "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBytes(path, SmallTable());
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      kit::RecordJournal journal(path);
      journal.Begin(2, "   2Tett", 8);
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    c.leave();

    ASSERT_TRUE(table.Open(path)) << kit::DBFErrorMessage();
    EXPECT_EQ(Record(2), c.record2);
    EXPECT_FALSE(std::filesystem::exists(path + ".RPL"));
    ASSERT_TRUE(table.Close());
  }
}

TEST_F(TableFileTest, JournalIsGoneAfterClosing) {
  ASSERT_TRUE(OpenBytes(SmallTable()));
  ASSERT_TRUE(table.Write(1, "   1Malt"));
  EXPECT_EQ(ReadBytes(path + ".RPL").substr(0, 4), std::string(4, '\0')) << "the entry is cleared";
  ASSERT_TRUE(table.Close());
  EXPECT_FALSE(std::filesystem::exists(path + ".RPL"));
}

TEST_F(TableFileTest, OutOfRangeRecordNumbersAre212) {
  ASSERT_TRUE(OpenBytes(SmallTable()));
  char record[8];
  for (std::int32_t n : {0, -1, 3}) {
    EXPECT_FALSE(table.Read(n, record)) << n;
    EXPECT_EQ(kit::DBFError, kit::kErrPosition);
    EXPECT_FALSE(table.Write(n, record)) << n;
  }
}

}  // namespace
