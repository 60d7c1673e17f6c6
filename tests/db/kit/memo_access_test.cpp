// Memo texts through the work areas: a stream assigned in one area keeps using that
// area's memo file and record, and texts copy between the memo files of two areas.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/kit/kit.h"
#include "sample_table.h"

namespace {

class MemoAccessTest : public SampleTableTest {
 protected:
  // Appends a record whose memo holds `lines`, written through a stream.
  void AppendWithText(int id, const std::vector<std::string>& lines) {
    kit::ClearRecord();
    sample._ID = id;
    kit::MemoText text;
    kit::AssignMemo(text, sample._TEXT);
    text.Rewrite();
    for (const std::string& line : lines) text.WriteLn(line);
    text.Close();
    kit::Append();
    ASSERT_EQ(kit::DBFError, 0) << kit::DBFErrorMessage();
  }

  std::vector<std::string> ReadText(kit::MemoRef& member) {
    kit::MemoText text;
    kit::AssignMemo(text, member);
    text.Reset();
    std::vector<std::string> lines;
    for (std::string line; text.ReadLn(line);) lines.push_back(line);
    text.Close();
    return lines;
  }
};

TEST_F(MemoAccessTest, TextWrittenThroughTheAreaReadsBackAfterReopening) {
  kit::Use(path, sample);
  AppendWithText(1, {"Mash at 152F", "", "Boil 60 minutes"});
  AppendWithText(2, {});
  kit::CloseDatabases();

  kit::Use(path, sample);
  kit::Go(1);
  EXPECT_EQ(sample._TEXT.Block, 1);
  EXPECT_EQ(ReadText(sample._TEXT), (std::vector<std::string>{"Mash at 152F", "", "Boil 60 minutes"}));
  kit::Go(2);
  EXPECT_EQ(sample._TEXT.Block, 0);
  EXPECT_TRUE(ReadText(sample._TEXT).empty());
}

TEST_F(MemoAccessTest, StreamKeepsTheAreaItWasAssignedIn) {
  std::string otherPath = dir / "OTHER.DBF";
  CreateSampleTable(otherPath);
  SampleRecord other;
  kit::Select(1);
  kit::Use(path, sample);
  AppendWithText(1, {"first table"});
  kit::Select(2);
  kit::Use(otherPath, other);

  kit::Select(1);
  kit::MemoText text;
  kit::AssignMemo(text, sample._TEXT);
  kit::Select(2);  // reading now must still use area 1's memo file
  text.Reset();
  std::string line;
  ASSERT_TRUE(text.ReadLn(line));
  EXPECT_EQ(line, "first table");
  EXPECT_EQ(kit::DBFError, 0);
}

TEST_F(MemoAccessTest, CopyMemoFromPlacesTheTextInTheCurrentAreasMemoFile) {
  std::string targetPath = dir / "TARGET.DBF";
  CreateSampleTable(targetPath);
  SampleRecord target;
  kit::Select(2);
  kit::Use(path, sample);
  AppendWithText(1, {"old notes", "second line"});

  kit::Select(1);
  kit::Use(targetPath, target);
  kit::ClearRecord();
  target._TEXT.Block = kit::CopyMemoFrom(2, sample._TEXT.Block);
  EXPECT_EQ(target._TEXT.Block, 1);
  EXPECT_EQ(kit::CopyMemoFrom(2, 0), 0);
  kit::Append();
  EXPECT_EQ(ReadText(target._TEXT), (std::vector<std::string>{"old notes", "second line"}));

  kit::CopyMemoFrom(3, 1);  // area 3 has no table, so no memo file
  EXPECT_EQ(kit::DBFError, kit::kErrNoMemoField);
  kit::CopyMemoFrom(34, 1);
  EXPECT_EQ(kit::DBFError, kit::kErrArgument);
}

TEST_F(MemoAccessTest, UseRefusesATableWhoseMemoFileIsMissing) {
  std::filesystem::remove(dir / "SAMPLE.DBT");
  kit::Use(path, sample);
  EXPECT_EQ(kit::DBFError, 2);
  EXPECT_NE(kit::DBFErrorMessage().find("SAMPLE.DBT"), std::string::npos);
}

}  // namespace
