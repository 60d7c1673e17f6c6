// A burst of appends and replaces with one being-changed mark per index: the files it
// leaves are those that the same updates leave without it, while it lasts the indexes
// are marked and answer from memory, and a process killed during it leaves indexes the
// next open refuses. A burst that holds its appends leaves the same files, shows every
// read the records it holds, keeps what it held through a full disk, and a process
// killed during it leaves a table with its first appends and their texts.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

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

  // The text of brew i: none for every fifth, else 1 to 30 lines.
  static std::vector<std::string> TextOf(int i) {
    std::vector<std::string> lines(static_cast<std::size_t>(i % 5 == 0 ? 0 : 1 + i * 13 % 30));
    for (std::size_t n = 0; n < lines.size(); ++n)
      lines[n] = "brew " + std::to_string(i) + " line " + std::to_string(n);
    return lines;
  }

  // Stores the text of brew i and appends it (identifier 100 + i, "Burst <13 - i>");
  // false, with nothing appended, when the text or the record is refused.
  bool Brew(int i) {
    kit::ClearRecord();
    sample._ID = 100 + i;
    sample._NAME = "Burst " + std::to_string(13 - i);
    kit::MemoText text;
    kit::AssignMemo(text, sample._TEXT);
    text.Rewrite();
    for (const std::string& line : TextOf(i)) text.WriteLn(line);
    text.Close();
    if (kit::DBFError != 0) return false;
    kit::Append();
    return kit::DBFError == 0;
  }

  std::string AllFiles() { return Files() + ReadBytes(dir / "SAMPLE.DBT"); }
};

// The kit's writes stopped: every write takes nothing, as on a full disk.
kit::FileCalls FullDiskCalls() {
  kit::FileCalls calls = kit::SystemFileCalls();
  calls.Pwrite = [](int, const void*, std::size_t, off_t) -> ssize_t { return 0; };
  calls.Pwritev = [](int, const iovec*, int, off_t) -> ssize_t { return 0; };
  return calls;
}

TEST_F(IndexBurstTest, HeldAppendsLeaveTheFilesOfAppendsOneByOne) {
  StartOver();
  for (int i = 1; i <= 120; ++i) ASSERT_TRUE(Brew(i)) << kit::DBFErrorMessage();
  const std::string oneByOne = AllFiles();
  const std::size_t usual = kit::BurstHeldBytes;
  // Nothing held, a record or text at a time, a few of them, and the usual holding.
  for (std::size_t held : {std::size_t{0}, std::size_t{1}, std::size_t{900}, usual}) {
    SCOPED_TRACE("held " + std::to_string(held) + " bytes");
    kit::BurstHeldBytes = held;
    StartOver();
    {
      kit::IndexBurst burst(kit::IndexBurst::Appends::kHeld);
      for (int i = 1; i <= 120; ++i) ASSERT_TRUE(Brew(i)) << kit::DBFErrorMessage();
      burst.End();
      EXPECT_EQ(kit::DBFError, 0) << kit::DBFErrorMessage();
    }
    EXPECT_TRUE(AllFiles() == oneByOne);
  }
  kit::BurstHeldBytes = usual;
}

// Held records are in neither file until something reads or closes the table; then
// they are, with their texts, before the read is answered.
TEST_F(IndexBurstTest, EveryReadAndCloseWritesWhatIsHeldFirst) {
  const struct Case {
    const char* what;
    std::function<void()> use;
    bool recordsToo;  // or only the texts
  } cases[] = {
      {"Go", [] { kit::Go(kit::RecCount()); }, true},
      {"Find",
       [] {
         kit::Set_Order_To(2);
         kit::Find("Burst 10");
         kit::Set_Order_To(1);
       },
       true},
      {"reading a text", [this] { EXPECT_EQ(CurrentText(), TextOf(3)); }, false},
      {"FlushDatabases", [] { kit::FlushDatabases(); }, true},
      {"CloseDatabases", [] { kit::CloseDatabases(); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartOver();
    const std::string table = ReadBytes(path);
    const std::string texts = ReadBytes(dir / "SAMPLE.DBT");
    kit::IndexBurst burst(kit::IndexBurst::Appends::kHeld);
    for (int i = 1; i <= 3; ++i) ASSERT_TRUE(Brew(i)) << kit::DBFErrorMessage();
    EXPECT_EQ(kit::RecCount(), static_cast<int>(Brews().size()) + 3);
    EXPECT_TRUE(ReadBytes(path) == table && ReadBytes(dir / "SAMPLE.DBT") == texts) << "held, not written";
    c.use();
    EXPECT_EQ(kit::DBFError, 0) << kit::DBFErrorMessage();
    EXPECT_NE(ReadBytes(dir / "SAMPLE.DBT"), texts);
    EXPECT_EQ(ReadBytes(path) != table, c.recordsToo);
    burst.End();
    const std::string written = ReadBytes(path);
    EXPECT_EQ(written.size(), table.size() + 3 * kSampleRecordLength);
    EXPECT_EQ(written.substr(4, 4), std::string("\x09\0\0\0", 4)) << "the count of 9 records";
    if (kit::RecCount() == 0) kit::Use(path, sample);
    kit::Go(9);
    EXPECT_EQ(sample._ID, 103);
    EXPECT_EQ(CurrentText(), TextOf(3));
  }
}

// A write that fails for a full disk is reported by the Append or text that needed
// it, which is not stored; what was held stays held and is written once the disk has
// room, so the files end up as without the failure.
TEST_F(IndexBurstTest, AFullDiskRefusesTheNextAppendAndKeepsWhatIsHeld) {
  StartOver();
  for (int i = 1; i <= 40; ++i) ASSERT_TRUE(Brew(i)) << kit::DBFErrorMessage();
  const std::string oneByOne = AllFiles();
  const std::size_t usual = kit::BurstHeldBytes;
  const struct Case {
    const char* what;
    std::uint64_t freeBytes;  // what the drive says it has left
    int error;
  } cases[] = {
      {"a write that takes nothing", ~std::uint64_t{0}, ENOSPC},
      {"and a drive without room", 0, kit::kErrMemoDiskSpace},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kit::BurstHeldBytes = 2000;
    StartOver();
    kit::IndexBurst burst(kit::IndexBurst::Appends::kHeld);
    int i = 1;
    for (; i <= 10; ++i) ASSERT_TRUE(Brew(i)) << kit::DBFErrorMessage();
    {
      kit::testing::ScopedFileCalls full(FullDiskCalls());
      const auto saved = kit::MemoFreeDiskSpace;
      static std::uint64_t freeBytes;
      freeBytes = c.freeBytes;
      kit::MemoFreeDiskSpace = [](int) { return freeBytes; };
      const int count = kit::RecCount();
      while (i <= 40 && Brew(i)) ++i;
      kit::MemoFreeDiskSpace = saved;
      EXPECT_LE(i, 40) << "nothing was written";
      EXPECT_EQ(kit::DBFError, c.error) << kit::DBFErrorMessage();
      EXPECT_EQ(kit::RecCount(), count + (i - 11)) << "the refused brew is not appended";
    }
    for (; i <= 40; ++i) ASSERT_TRUE(Brew(i)) << kit::DBFErrorMessage();
    burst.End();
    EXPECT_EQ(kit::DBFError, 0) << kit::DBFErrorMessage();
    kit::CloseDatabases();
    EXPECT_TRUE(AllFiles() == oneByOne);
  }
  kit::BurstHeldBytes = usual;
}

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

// A child that ends at its Nth file call during a burst of appends with texts leaves
// a table with its first appends (all of them as each is written, those written so
// far when they are held), each with its text, and indexes that either were finished
// or are refused (and rebuilt, as the start-up does); in both cases every record is
// found again.
TEST_F(IndexBurstTest, KilledAtAnyFileCallLeavesIndexesThatAreWholeOrRefused) {
  UseWith(Brews());
  IndexByIdAndName();
  kit::CloseDatabases();
  const std::string table = ReadBytes(path);
  const std::string texts = ReadBytes(dir / "SAMPLE.DBT");
  const std::string ids = ReadBytes(dir / "IDS.IND");
  const std::string names = ReadBytes(dir / "NAMES.IND");
  const int before = static_cast<int>(Brews().size());
  for (const auto appends : {kit::IndexBurst::Appends::kWrittenThrough, kit::IndexBurst::Appends::kHeld}) {
    SCOPED_TRACE(appends == kit::IndexBurst::Appends::kHeld ? "held" : "written through");
    bool finished = false;
    int refused = 0;
    for (int call = 1; !finished && call < 300; ++call) {
      SCOPED_TRACE("killed at file call " + std::to_string(call));
      WriteBytes(path, table);
      WriteBytes(dir / "SAMPLE.DBT", texts);
      WriteBytes(dir / "IDS.IND", ids);
      WriteBytes(dir / "NAMES.IND", names);
      pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        kit::Use(path, sample);
        kit::Set_Index_To(dir / "IDS", IdKey(), 1);
        kit::Set_Index_To(dir / "NAMES", NameKey(), 2);
        kit::BurstHeldBytes = 1500;  // a few batches
        kit::testing::EndProcessAtFileCall(call);
        kit::IndexBurst burst(appends);
        for (int i = 1; i <= 12 && Brew(i); ++i) {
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
        EXPECT_EQ(CurrentText(), TextOf(n - before));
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
}

}  // namespace
