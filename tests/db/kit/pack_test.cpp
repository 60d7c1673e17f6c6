// Pack: deleted records removed for good, memo texts compacted, open indexes rebuilt,
// the position as after GoTop, a failed pack that leaves the files as they were, and
// a pack killed at any moment that leaves the old table or the packed one whole.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "db/kit/field_list.h"
#include "file_calls_support.h"
#include "index_bytes_support.h"
#include "indexed_sample.h"

namespace {

using kit::testing::Get32;

class PackTest : public IndexedSampleTest {
 protected:
  void WriteText(const std::vector<std::string>& lines) {
    kit::MemoText text;
    kit::AssignMemo(text, sample._TEXT);
    text.Rewrite();
    for (const std::string& line : lines) text.WriteLn(line);
    text.Close();
    kit::Replace();
  }

  // The texts of the brews: each record's name as its only line, rewritten twice so
  // that the memo file holds old texts that a pack drops.
  void GiveEveryBrewAText() {
    for (int pass = 0; pass < 2; ++pass) {
      for (int n = 1; n <= kit::RecCount(); ++n) {
        kit::Go(n);
        WriteText({kit::Trim(sample._NAME.View()), pass == 0 ? "draft" : "final"});
      }
    }
    ASSERT_EQ(kit::DBFError, 0) << kit::DBFErrorMessage();
  }

  std::vector<std::string> Leftovers() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir / "")) {
      std::string name = entry.path().filename().string();
      if (name.ends_with(".$$$") || name.ends_with(".PAK") || name.ends_with(".tmp")) names.push_back(name);
    }
    return names;
  }
};

TEST_F(PackTest, RemovesDeletedRecordsCompactsTextsAndRebuildsIndexes) {
  UseWith(Brews());
  GiveEveryBrewAText();
  IndexByIdAndName();
  kit::Go(1);
  kit::DeleteRec();  // Pale Ale; Porter (3) is deleted already
  const auto memoBefore = std::filesystem::file_size(dir / "SAMPLE.DBT");
  kit::Set_Order_To(2);
  kit::Set_Deleted_Off();

  kit::Pack();
  ASSERT_EQ(kit::DBFError, 0) << kit::DBFErrorMessage();
  EXPECT_EQ(kit::RecCount(), 4);
  EXPECT_EQ(kit::RecNo(), 2) << "positioned as by GoTop in name order: Bock";
  EXPECT_EQ(sample._ID, 50);
  EXPECT_FALSE(kit::dEOF());
  EXPECT_FALSE(kit::dBOF());
  EXPECT_EQ(WalkFromTop(), (std::vector<int>{2, 4, 3, 1}));
  EXPECT_LT(std::filesystem::file_size(dir / "SAMPLE.DBT"), memoBefore);

  const std::vector<int> ids = {10, 50, 40, 20};
  int expectedBlock = 1;
  for (int n = 1; n <= 4; ++n) {
    kit::Go(n);
    EXPECT_EQ(sample._ID, ids[static_cast<std::size_t>(n - 1)]);
    EXPECT_FALSE(sample.Deleted);
    EXPECT_EQ(sample._TEXT.Block, expectedBlock++) << "texts stored again from block 1 in record order";
    EXPECT_EQ(CurrentText(), (std::vector<std::string>{kit::Trim(sample._NAME.View()), "final"}));
  }
  for (const char* index : {"IDS.IND", "NAMES.IND"}) {
    std::string bytes = ReadBytes(dir / index);
    EXPECT_EQ(Get32(bytes, 13), 4u) << index;
  }
  kit::Set_Order_To(1);
  kit::Find("   40");
  EXPECT_EQ(kit::RecNo(), 3);
  EXPECT_TRUE(Leftovers().empty());

  kit::CloseDatabases();
  kit::Use(path, sample);
  kit::Set_Index_To(dir / "IDS", IdKey(), 1);
  EXPECT_EQ(kit::DBFError, 0) << "the rebuilt index fits the packed table";
}

TEST_F(PackTest, TableWithoutMemoFieldsAndEveryRecordDeleted) {
  kit::ClearFieldList();
  kit::DefineField("ID", 'N', 5, 0);
  kit::CreateDbf(dir / "PLAIN", kit::FieldCount(), kit::FieldList());
  struct PlainRecord {
    bool Deleted = false;
    std::int32_t _ID = 0;
  } plain;
  static const kit::RecordBinding binding = kit::BindRecord<PlainRecord>(&PlainRecord::_ID);
  kit::Use(dir / "PLAIN", &plain, binding);
  for (int id = 1; id <= 3; ++id) {
    plain._ID = id;
    plain.Deleted = id != 2;
    kit::Append();
  }
  kit::Pack();
  ASSERT_EQ(kit::DBFError, 0) << kit::DBFErrorMessage();
  ASSERT_EQ(kit::RecCount(), 1);
  EXPECT_EQ(plain._ID, 2);
  EXPECT_FALSE(std::filesystem::exists(dir / "PLAIN.DBT"));

  kit::DeleteRec();
  kit::Pack();
  EXPECT_EQ(kit::RecCount(), 0);
  EXPECT_TRUE(kit::dEOF());
  EXPECT_TRUE(kit::dBOF());
  EXPECT_EQ(kit::RecNo(), 1);
  EXPECT_EQ(std::filesystem::file_size(dir / "PLAIN.DBF"), 32u + 32 + 1 + 1);
  EXPECT_TRUE(Leftovers().empty());
}

TEST_F(PackTest, FailedPackLeavesTheFilesAsTheyWere) {
  UseWith(Brews());
  GiveEveryBrewAText();
  kit::Go(2);
  sample._TEXT.Block = 9999;  // beyond the end of the memo file
  kit::Replace();
  kit::Go(3);
  const std::string table = ReadBytes(path);
  const std::string memo = ReadBytes(dir / "SAMPLE.DBT");
  kit::Pack();
  EXPECT_EQ(kit::DBFError, kit::kErrMemoBlock);
  EXPECT_EQ(ReadBytes(path), table);
  EXPECT_EQ(ReadBytes(dir / "SAMPLE.DBT"), memo);
  EXPECT_TRUE(Leftovers().empty());
  EXPECT_EQ(kit::RecCount(), 6);
  kit::Skip(1);
  EXPECT_EQ(kit::RecNo(), 4) << "the area works on";
}

// A process killed at any moment of a pack (here: a child that ends at its Nth call
// that opens, writes, flushes, renames or removes a file) leaves a table whose next
// open shows either every record as before or the packed ones, each with its own text.
TEST_F(PackTest, KilledAtAnyFileCallLeavesTheOldOrThePackedTableWhole) {
  UseWith(Brews());
  GiveEveryBrewAText();
  kit::CloseDatabases();
  const std::string memoPath = dir / "SAMPLE.DBT";
  const std::string table = ReadBytes(path);
  const std::string memo = ReadBytes(memoPath);
  // Each record as "name: its text", a deleted one marked with "*".
  auto records = [this] {
    std::vector<std::string> seen;
    for (int n = 1; n <= kit::RecCount(); ++n) {
      kit::Go(n);
      std::string record = (sample.Deleted ? "*" : "") + kit::Trim(sample._NAME.View()) + ":";
      for (const std::string& line : CurrentText()) record += " " + line;
      seen.push_back(record);
    }
    return seen;
  };
  kit::Use(path, sample);
  const std::vector<std::string> before = records();
  kit::CloseDatabases();
  std::vector<std::string> packed = before;
  std::erase_if(packed, [](const std::string& record) { return record.starts_with("*"); });
  ASSERT_EQ(packed.size(), before.size() - 1);

  bool finished = false;
  for (int call = 1; !finished && call < 500; ++call) {
    SCOPED_TRACE("killed at file call " + std::to_string(call));
    WriteBytes(path, table);
    WriteBytes(memoPath, memo);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      kit::Use(path, sample);
      kit::testing::EndProcessAtFileCall(call);
      kit::Pack();
      _exit(kit::DBFError == 0 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_NE(WEXITSTATUS(status), 1) << "the pack failed";
    finished = WEXITSTATUS(status) == 0;

    kit::Use(path, sample);
    ASSERT_EQ(kit::DBFError, 0) << kit::DBFErrorMessage();
    std::vector<std::string> seen = records();
    EXPECT_TRUE(seen == before || seen == packed) << testing::PrintToString(seen);
    EXPECT_TRUE(!finished || seen == packed);
    kit::CloseDatabases();
    EXPECT_TRUE(Leftovers().empty()) << testing::PrintToString(Leftovers());
  }
  EXPECT_TRUE(finished) << "the pack never got to its end";
}

}  // namespace
