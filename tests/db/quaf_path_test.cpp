/*
 * Checks which directory ProgramDirectory derives from the executable's link, the program name and
 * the PATH, in that order of preference. The fixture builds a small tree with one program that is
 * not executable and works inside it, since some cases depend on the current directory.
 * GetQUAFPath is checked against the running test binary itself.
 */
#include "db/quaf_path.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "kit/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

// Runs in the scratch directory's work/, beside bin/ and doc/; bin/prog and
// work/prog are executable, doc/prog is not.
class ProgramDirectoryTest : public testing::Test {
 protected:
  void SetUp() override {
    saved = fs::current_path();
    for (const char* file : {"bin/prog", "doc/prog", "work/prog"}) {
      fs::create_directories(fs::path(dir / file).parent_path());
      WriteBytes(dir / file, "#!/bin/sh\n");
      ::chmod((dir / file).c_str(), std::string(file) == "doc/prog" ? 0644 : 0755);
    }
    // The relative name and the empty PATH entry are resolved from here, so this must precede the
    // cases.
    fs::current_path(dir / "work");
    // Expected paths are built from the canonical form, because the scratch directory may itself
    // be reached through a symbolic link.
    root = fs::canonical(dir / "").string();
  }
  // Leaves work/ before the member dir is destroyed.
  void TearDown() override { fs::current_path(saved); }
  ScratchDir dir;
  fs::path saved;
  std::string root;  // the scratch directory, canonical, without a trailing '/'
};

TEST_F(ProgramDirectoryTest, IsAbsoluteCanonicalAndEndsInASeparator) {
  struct Case {
    const char* what;
    std::string selfExe, argv0, pathVariable, directory;
  } cases[] = {
      {"the executable's own link", root + "/bin/prog", "whatever", "", root + "/bin/"},
      {"a relative program name", "", "../bin/../bin/prog", "", root + "/bin/"},
      {"an absolute program name", "", root + "/doc/../bin/prog", "", root + "/bin/"},
      {"a bare name along PATH, past one that is not executable", "", "prog",
       "/nonexistent:" + root + "/doc:" + root + "/bin", root + "/bin/"},
      {"an empty PATH entry is the current directory", "", "prog", "/nonexistent::", root + "/work/"},
      {"nowhere to be found: the current directory", "", "quafcvt-nowhere", "/nonexistent", root + "/work/"},
  };
  // In the first case the program name leads nowhere, which shows that the link decides alone.
  for (const Case& c : cases)
    EXPECT_EQ(ProgramDirectory(c.selfExe, c.argv0, c.pathVariable), c.directory) << c.what;
}

TEST(GetQUAFPath, IsTheDirectoryOfTheRunningProgram) {
  // The binary must be built as db_tests, or the last check fails.
  std::string path = GetQUAFPath();
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(path.front(), '/');
  EXPECT_EQ(path.back(), '/');
  EXPECT_TRUE(fs::exists(path + "db_tests")) << path;
}

}  // namespace
