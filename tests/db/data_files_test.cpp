/*
 * Checks how data files are found, renamed and set aside on disk, with the rule that no existing
 * file is ever overwritten. The tests put small marker texts into files, so that reading them back
 * shows which file ended up under which name.
 */
#include "db/data_files.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "db/kit/kit.h"
#include "db/quaf_path.h"
#include "quaf_db_support.h"

namespace {

namespace fs = std::filesystem;

using DataFilesTest = QuafDbTest;

TEST_F(DataFilesTest, DataFilesAreFoundWhateverTheirCaseAndNewOnesAreUpperCase) {
  WriteBytes(dir / "quafrcp.dbf", "x");
  WriteBytes(dir / "Hoplid.Ind", "x");
  EXPECT_EQ(DataFilePath("QUAFRCP.DBF"), dir / "quafrcp.dbf");
  EXPECT_EQ(DataFilePath("HOPLID.IND"), dir / "Hoplid.Ind");
  EXPECT_EQ(DataFilePath("QUAFLOG.DBF"), dir / "QUAFLOG.DBF");
  // Both spellings now exist side by side, which takes a file system that tells case apart.
  WriteBytes(dir / "QUAFRCP.DBF", "x");
  EXPECT_EQ(DataFilePath("QUAFRCP.DBF"), dir / "QUAFRCP.DBF") << "the exact name comes first";
}

TEST_F(DataFilesTest, RenamesAndKeptNamesNeverReplaceAFile) {
  WriteBytes(dir / "A", "a");
  WriteBytes(dir / "B", "b");
  EXPECT_FALSE(RenameNoReplace(dir / "A", dir / "B"));
  // Checked straight after the call, before another one can change errno.
  EXPECT_EQ(errno, EEXIST);
  EXPECT_FALSE(KeepAs(dir / "A", dir / "B"));
  EXPECT_EQ(ReadBytes(dir / "A"), "a");
  EXPECT_EQ(ReadBytes(dir / "B"), "b");

  // KeepAs leaves the source in place under its old name; RenameNoReplace below removes it.
  EXPECT_TRUE(KeepAs(dir / "A", dir / "C"));
  EXPECT_EQ(ReadBytes(dir / "A"), "a");
  EXPECT_EQ(ReadBytes(dir / "C"), "a");
  EXPECT_TRUE(RenameNoReplace(dir / "A", dir / "D"));
  EXPECT_FALSE(fs::exists(dir / "A"));
  EXPECT_EQ(ReadBytes(dir / "D"), "a");
}

TEST_F(DataFilesTest, AFileSetAsideGetsTheFirstFreeOrphanedName) {
  WriteBytes(dir / "QUAFLOG.DBT.ORPHANED", "first");
  WriteBytes(dir / "QUAFLOG.DBT", "second");
  // The plain suffix is taken, and numbering goes on with 2, not 1.
  EXPECT_EQ(RenameAside(dir / "QUAFLOG.DBT"), dir / "QUAFLOG.DBT.ORPHANED2");
  EXPECT_EQ(ReadBytes(dir / "QUAFLOG.DBT.ORPHANED"), "first");
  EXPECT_EQ(ReadBytes(dir / "QUAFLOG.DBT.ORPHANED2"), "second");
  EXPECT_FALSE(fs::exists(dir / "QUAFLOG.DBT"));

  EXPECT_THROW(RenameAside(dir / "MISSING.DBT"), kit::FatalError);
  EXPECT_EQ(kit::DBFError, ENOENT);
}

}  // namespace
