// A burst of appends and replaces with one being-changed mark per index: the files it
// leaves are those that the same updates leave without it, while it lasts the indexes
// are marked and answer from memory, and a process killed during it leaves indexes the
// next open refuses.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "db/kit/index_nodes.h"
#include "file_calls_support.h"
#include "indexed_sample.h"

namespace {

class IndexBurstTest : public IndexedSampleTest {
 protected:
  // Appends `count` records with growing identifiers and names in no order, and gives
  // every seventh record met on the way a new name (which moves its name entry).
  void Updates(int count) {
    for (int i = 1; i <= count; ++i) {
      kit::ClearRecord();
      sample._ID = 100 + i;
      char name[16];
      std::snprintf(name, sizeof name, "Brew %05d", (i * 7919) % 10007);
      sample._NAME = name;
      kit::Append();
      if (i % 7 == 0) {
        sample._NAME = std::string(name) + "x";
        kit::Replace();
      }
      ASSERT_EQ(kit::DBFError, 0) << kit::DBFErrorMessage();
    }
  }

  // The sample table and its two indexes made anew, open, with the brews in them.
  void StartOver() {
    kit::CloseDatabases();
    CreateSampleTable(path);
    UseWith(Brews());
    IndexByIdAndName();
  }

  std::string Files() { return ReadBytes(path) + ReadBytes(dir / "IDS.IND") + ReadBytes(dir / "NAMES.IND"); }
};

TEST_F(IndexBurstTest, LeavesTheFilesThatTheSameUpdatesLeaveWithoutIt) {
  StartOver();
  Updates(400);
  const std::string withoutBurst = Files();
  const std::size_t usualCache = kit::IndexNodeCacheBytes;
  // The usual cache, and one so small that the burst writes nodes before its end.
  for (std::size_t cacheBytes : {usualCache, std::size_t{1}}) {
    SCOPED_TRACE("cache of " + std::to_string(cacheBytes) + " bytes");
    kit::IndexNodeCacheBytes = cacheBytes;
    StartOver();
    {
      kit::IndexBurst burst;
      Updates(400);
      EXPECT_EQ(ReadBytes(dir / "IDS.IND").substr(17, 4), "QCHG");
      EXPECT_EQ(ReadBytes(dir / "NAMES.IND").substr(17, 4), "QCHG");
      kit::Set_Order_To(2);
      kit::Find("Brew 07919");
      EXPECT_TRUE(kit::Found);
      EXPECT_EQ(sample._ID, 101);
      kit::Set_Order_To(1);
      EXPECT_EQ(WalkFromTop().size(), Brews().size() + 400);
      burst.End();
      EXPECT_EQ(kit::DBFError, 0) << kit::DBFErrorMessage();
    }
    EXPECT_TRUE(Files() == withoutBurst);
    kit::IndexNodeCacheBytes = usualCache;
  }
}

TEST_F(IndexBurstTest, EndsWhenItGoesAndWithTheIndexThatCloses) {
  StartOver();
  {
    kit::IndexBurst burst;
    Updates(20);
  }
  EXPECT_EQ(kit::DBFError, 0) << kit::DBFErrorMessage();
  EXPECT_EQ(ReadBytes(dir / "IDS.IND").substr(17, 4), std::string(4, '\0'));
  {
    kit::IndexBurst burst;
    Updates(20);
    kit::CloseDatabases();
    EXPECT_EQ(ReadBytes(dir / "NAMES.IND").substr(17, 4), std::string(4, '\0'));
    burst.End();
  }
  kit::Use(path, sample);
  kit::Set_Index_To(dir / "IDS", IdKey(), 1);
  kit::Set_Index_To(dir / "NAMES", NameKey(), 2);
  EXPECT_EQ(kit::DBFError, 0) << kit::DBFErrorMessage();
}

// A child that ends at its Nth file call during a burst of appends leaves a table with
// every appended record and indexes that either were finished or are refused (and
// rebuilt, as the start-up does); in both cases every record is found again.
TEST_F(IndexBurstTest, KilledAtAnyFileCallLeavesIndexesThatAreWholeOrRefused) {
  UseWith(Brews());
  IndexByIdAndName();
  kit::CloseDatabases();
  const std::string table = ReadBytes(path);
  const std::string ids = ReadBytes(dir / "IDS.IND");
  const std::string names = ReadBytes(dir / "NAMES.IND");
  const int before = static_cast<int>(Brews().size());
  bool finished = false;
  int refused = 0;
  for (int call = 1; !finished && call < 200; ++call) {
    SCOPED_TRACE("killed at file call " + std::to_string(call));
    WriteBytes(path, table);
    WriteBytes(dir / "IDS.IND", ids);
    WriteBytes(dir / "NAMES.IND", names);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      kit::Use(path, sample);
      kit::Set_Index_To(dir / "IDS", IdKey(), 1);
      kit::Set_Index_To(dir / "NAMES", NameKey(), 2);
      kit::testing::EndProcessAtFileCall(call);
      kit::IndexBurst burst;
      for (int i = 1; i <= 12 && kit::DBFError == 0; ++i) {
        kit::ClearRecord();
        sample._ID = 100 + i;
        sample._NAME = "Burst " + std::to_string(13 - i);
        kit::Append();
      }
      burst.End();
      _exit(kit::DBFError == 0 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_NE(WEXITSTATUS(status), 1) << "the burst failed";
    finished = WEXITSTATUS(status) == 0;

    kit::Use(path, sample);
    ASSERT_EQ(kit::DBFError, 0) << kit::DBFErrorMessage();
    const int appended = kit::RecCount() - before;
    for (int n = before + 1; n <= kit::RecCount(); ++n) {
      kit::Go(n);
      EXPECT_EQ(sample._ID, 100 + n - before);
    }
    for (const char* name : {"IDS", "NAMES"}) {
      kit::KeyMaker key = std::string(name) == "IDS" ? IdKey() : NameKey();
      const int order = std::string(name) == "IDS" ? 1 : 2;
      kit::Set_Index_To(dir / name, key, order);
      if (kit::DBFError != 0) {
        EXPECT_FALSE(finished) << kit::DBFErrorMessage();
        ++refused;
        kit::MakeIndex(key, dir / name);
        kit::Set_Index_To(dir / name, key, order);
        ASSERT_EQ(kit::DBFError, 0) << kit::DBFErrorMessage();
      }
    }
    kit::Set_Order_To(1);
    EXPECT_EQ(WalkFromTop().size(), static_cast<std::size_t>(kit::RecCount())) << appended << " appended";
    for (int i = 1; i <= appended; ++i) {
      kit::Set_Order_To(2);
      kit::Find("Burst " + std::to_string(13 - i));
      EXPECT_TRUE(kit::Found) << i;
    }
    kit::CloseDatabases();
  }
  EXPECT_TRUE(finished) << "the burst never got to its end";
  EXPECT_GT(refused, 0) << "no kill fell inside the burst";
}

}  // namespace
