/*
 * Swaps a converted log table into place in a scratch directory and compares the whole directory,
 * names and bytes, with what it should hold. Each test lays a set of small files, calls
 * CommitLogConversion or FinishInterruptedLogConversion, and reads everything back with Contents,
 * so a leftover marker or stray file fails it just as wrong bytes do. The marker QUAFLOG.DBF.CVT
 * decides whether the finishing call has work to do. The last two tests hold a lock in place of
 * another program.
 */
#include "db/log_conversion.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>

#include "db/kit/kit.h"
#include "quaf_db_support.h"

namespace {

namespace fs = std::filesystem;

using Files = std::map<std::string, std::string>;

Files Contents(const ScratchDir& dir) {
  Files files;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir / "")) {
    files[entry.path().filename()] = ReadBytes(entry.path());
  }
  return files;
}

// The swap works on whole files; their bytes here only tell old from new.
const Files kBefore = {{"QUAFLOG.DBF", "old table"}, {"QUAFLOG.DBT", "old memo"}, {"QN.DBF", "new table"},
                       {"QN.DBT", "new memo"},       {"HOPLID.IND", "hop index"}, {"QUAFHOP.DBF", "hops"}};
// No QN name, no HOPLID.IND and no marker remains. QUAFHOP.DBF is untouched, so the hop index can
// be rebuilt from it.
const Files kAfter = {{"QUAFLOG.DBF", "new table"},
                      {"QUAFLOG.DBT", "new memo"},
                      {"OLDLOG.DBF", "old table"},
                      {"OLDLOG.DBT", "old memo"},
                      {"QUAFHOP.DBF", "hops"}};

class LogConversionTest : public QuafDbTest {
 protected:
  void Lay(const Files& files) {
    for (const auto& [name, bytes] : files) WriteBytes(dir / name, bytes);
  }
};

TEST_F(LogConversionTest, CommitPutsTheConvertedTableInPlaceAndKeepsTheOld) {
  Lay(kBefore);
  ASSERT_TRUE(CommitLogConversion());
  EXPECT_EQ(Contents(dir), kAfter);
}

// A program killed anywhere in the swap leaves the marker; the next start carries the
// swap through from wherever it stopped.
TEST_F(LogConversionTest, TheNextStartFinishesASwapInterruptedAtAnyStep) {
  // stoppedAfter names the last step completed, and done replays the swap up to it on top of
  // kBefore. Some cases rename where others link, so both ways of keeping the old files are
  // resumed.
  struct Case {
    const char* stoppedAfter;
    std::function<void(const ScratchDir&)> done;
  } cases[] = {
      {"writing the marker", [](const ScratchDir&) {}},
      {"keeping the old table",
       [](const ScratchDir& d) { fs::create_hard_link(d / "QUAFLOG.DBF", d / "OLDLOG.DBF"); }},
      {"keeping the old table by renaming it (no hard links)",
       [](const ScratchDir& d) { fs::rename(d / "QUAFLOG.DBF", d / "OLDLOG.DBF"); }},
      {"keeping the old memo file",
       [](const ScratchDir& d) {
         fs::create_hard_link(d / "QUAFLOG.DBF", d / "OLDLOG.DBF");
         fs::create_hard_link(d / "QUAFLOG.DBT", d / "OLDLOG.DBT");
       }},
      {"moving the new table",
       [](const ScratchDir& d) {
         fs::create_hard_link(d / "QUAFLOG.DBF", d / "OLDLOG.DBF");
         fs::create_hard_link(d / "QUAFLOG.DBT", d / "OLDLOG.DBT");
         // Renaming replaces only the directory entry QUAFLOG.DBF, so the old bytes live on as
         // OLDLOG.DBF. From here QUAFLOG.DBF is the new table, and keeping it a second time would
         // destroy the old one.
         fs::rename(d / "QN.DBF", d / "QUAFLOG.DBF");
       }},
      {"moving the new memo file",
       [](const ScratchDir& d) {
         fs::rename(d / "QUAFLOG.DBF", d / "OLDLOG.DBF");
         fs::rename(d / "QUAFLOG.DBT", d / "OLDLOG.DBT");
         fs::rename(d / "QN.DBF", d / "QUAFLOG.DBF");
         fs::rename(d / "QN.DBT", d / "QUAFLOG.DBT");
       }},
      {"removing the hop index",
       [](const ScratchDir& d) {
         fs::rename(d / "QUAFLOG.DBF", d / "OLDLOG.DBF");
         fs::rename(d / "QUAFLOG.DBT", d / "OLDLOG.DBT");
         fs::rename(d / "QN.DBF", d / "QUAFLOG.DBF");
         fs::rename(d / "QN.DBT", d / "QUAFLOG.DBT");
         // Only the marker is left to remove; the rest already equals kAfter.
         fs::remove(d / "HOPLID.IND");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stoppedAfter);
    // The case before left OLDLOG files, which would look like a step already done.
    for (const fs::directory_entry& entry : fs::directory_iterator(dir / "")) fs::remove(entry.path());
    Lay(kBefore);
    WriteBytes(dir / "QUAFLOG.DBF.CVT", "");
    c.done(dir);
    ASSERT_TRUE(FinishInterruptedLogConversion());
    EXPECT_EQ(Contents(dir), kAfter);
  }
}

TEST_F(LogConversionTest, WithoutAMarkerNothingIsTouched) {
  Lay(kBefore);
  // The waiting QN files alone do not start a swap: without the marker the call succeeds and does
  // nothing.
  ASSERT_TRUE(FinishInterruptedLogConversion());
  EXPECT_EQ(Contents(dir), kBefore);
}

TEST_F(LogConversionTest, LowerCaseNamesFromADosDiskAreFollowed) {
  Lay({{"quaflog.dbf", "old table"},
       {"quaflog.dbt", "old memo"},
       {"QN.DBF", "new table"},
       {"QN.DBT", "new memo"},
       {"hoplid.ind", "hop index"}});
  ASSERT_TRUE(CommitLogConversion());
  // The new files take over the lower-case names found, while the kept ones get upper-case names.
  EXPECT_EQ(Contents(dir), (Files{{"quaflog.dbf", "new table"},
                                  {"quaflog.dbt", "new memo"},
                                  {"OLDLOG.DBF", "old table"},
                                  {"OLDLOG.DBT", "old memo"}}));
}

TEST_F(LogConversionTest, ASwapUnderWayInAnotherProgramIsLeftAlone) {
  Lay(kBefore);
  WriteBytes(dir / "QUAFLOG.DBF.CVT", "");
  int other = ::open((dir / "QUAFLOG.DBF.CVT").c_str(), O_RDWR | O_CLOEXEC);
  // The lock belongs to this opening of the file, not to the process, so it shuts out the code
  // under test as another program's would.
  ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
  Files before = Contents(dir);
  EXPECT_THROW(FinishInterruptedLogConversion(), kit::FatalError);
  EXPECT_EQ(kit::DBFError, kit::kErrLocked);
  ::close(other);
  EXPECT_EQ(Contents(dir), before);
}

TEST_F(LogConversionTest, ALogTableOpenInAnotherProgramIsNotSwapped) {
  Lay(kBefore);
  // Taken while there is no marker, so a refused commit must not leave one behind either.
  Files before = Contents(dir);
  int other = ::open((dir / "QUAFLOG.DBF").c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
  EXPECT_THROW(CommitLogConversion(), kit::FatalError);
  EXPECT_EQ(kit::DBFError, kit::kErrLocked);
  ::close(other);
  EXPECT_EQ(Contents(dir), before);
}

}  // namespace
