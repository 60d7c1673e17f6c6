/*
 * Checks that only an existing regular file counts as a file, using a scratch folder that is
 * emptied first.
 */
#include "db/kit/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

TEST(KitFiles, FileExistsOnlyForRegularFiles) {
  std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "kit_files_test";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  // The unnamed stream closes at the end of this statement, so the file is complete before the
  // checks.
  std::ofstream(folder / "QUAFRCP.DBF") << "x";

  EXPECT_TRUE(kit::FileExists((folder / "QUAFRCP.DBF").string()));
  EXPECT_FALSE(kit::FileExists((folder / "QUAFLOG.DBF").string()));
  EXPECT_FALSE(kit::FileExists(folder.string()));
  EXPECT_FALSE(kit::FileExists((folder / "QUAFRCP.DBF" / "x").string()));
  EXPECT_FALSE(kit::FileExists(""));
  std::filesystem::remove_all(folder);
}
