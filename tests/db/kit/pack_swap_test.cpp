// Opening a table finishes what an interrupted pack left: with the commit marker the
// packed files still waiting are put in place, without it they are thrown away.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "db/kit/pack_swap.h"
#include "indexed_sample.h"

namespace {

namespace fs = std::filesystem;

class PackSwap : public IndexedSampleTest {
 protected:
  // The old table holds Pale Ale with text "old"; the packed files (written as a pack
  // would, under the temporary names) hold Stout with text "new".
  void SetUp() override {
    IndexedSampleTest::SetUp();
    WriteTable("Pale Ale", "old");
    fs::rename(path, dir / "OLD.DBF");
    fs::rename(dir / "SAMPLE.DBT", dir / "OLD.DBT");
    CreateSampleTable(path);
    WriteTable("Stout", "new");
    fs::rename(path, files.TableTemp);
    fs::rename(dir / "SAMPLE.DBT", files.MemoTemp);
    fs::rename(dir / "OLD.DBF", path);
    fs::rename(dir / "OLD.DBT", dir / "SAMPLE.DBT");
  }

  void WriteTable(const char* name, const char* line) {
    kit::Use(path, sample);
    kit::MemoText text;
    kit::AssignMemo(text, sample._TEXT);
    text.Rewrite();
    text.WriteLn(line);
    text.Close();
    sample._NAME = name;
    kit::Append();
    kit::CloseDatabases();
  }

  // The name and text of the table's record after opening it.
  std::string Opened() {
    kit::Use(path, sample);
    EXPECT_EQ(kit::DBFError, 0) << kit::DBFErrorMessage();
    kit::MemoText text;
    kit::AssignMemo(text, sample._TEXT);
    text.Reset();
    std::string line;
    text.ReadLn(line);
    return kit::Trim(sample._NAME.View()) + "/" + line;
  }

  kit::PackFileNames files = kit::PackFilesOf(dir / "SAMPLE.DBF");
};

TEST_F(PackSwap, MarkerAndBothPackedFilesAreSwappedIn) {
  WriteBytes(files.Marker, "");
  EXPECT_EQ(Opened(), "Stout/new");
  EXPECT_FALSE(fs::exists(files.Marker));
  EXPECT_FALSE(fs::exists(files.TableTemp));
  EXPECT_FALSE(fs::exists(files.MemoTemp));
}

TEST_F(PackSwap, MarkerWithOnlyTheMemoLeftFinishesTheSwap) {
  fs::rename(files.TableTemp, path);
  WriteBytes(files.Marker, "");
  EXPECT_EQ(Opened(), "Stout/new");
  EXPECT_FALSE(fs::exists(files.Marker));
  EXPECT_FALSE(fs::exists(files.MemoTemp));
}

TEST_F(PackSwap, PackedFilesWithoutMarkerAreThrownAway) {
  EXPECT_EQ(Opened(), "Pale Ale/old");
  EXPECT_FALSE(fs::exists(files.TableTemp));
  EXPECT_FALSE(fs::exists(files.MemoTemp));
}

TEST_F(PackSwap, MarkerLeftAfterTheSwapIsRemoved) {
  fs::remove(files.TableTemp);
  fs::remove(files.MemoTemp);
  WriteBytes(files.Marker, "");
  EXPECT_EQ(Opened(), "Pale Ale/old");
  EXPECT_FALSE(fs::exists(files.Marker));
}

TEST_F(PackSwap, NothingIsTouchedWhileTheTableIsOpenElsewhere) {
  WriteBytes(files.Marker, "");
  kit::Select(1);
  kit::Use(path, sample);  // finishes the swap
  ASSERT_EQ(kit::DBFError, 0);
  WriteBytes(files.TableTemp, "leftover");
  kit::Select(2);
  SampleRecord second;
  kit::Use(path, second);
  EXPECT_EQ(kit::DBFError, kit::kErrLocked);
  EXPECT_TRUE(fs::exists(files.TableTemp)) << "a pack may be under way in the other area";
}

}  // namespace
