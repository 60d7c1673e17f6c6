/*
 * Checks the functions beneath the file dialog without any screen: wildcard matching, path
 * arithmetic and directory reading. The matching and path tests are tables of plain strings and
 * need nothing on disk. The reading tests build a scratch directory in a fixture, call
 * ReadDirectory on it and examine the entries or the error it returns. They rely on the order of
 * the entries, with the parent first, then directories, then the files that match.
 */
#include "framework/file_listing.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

TEST(FileListing, WildcardsMatchRegardlessOfCase) {
  struct Case {
    const char* Name;
    const char* Pattern;
    bool Matches;
  };
  // The dot is an ordinary character, so "*.*" needs one in the name and "readme" fails. In
  // "abcabd" against "*abd" the first "ab" leads to a "c", so the matcher must go back and let the
  // star take "abc". A star also spans the two bytes of a UTF-8 letter.
  const Case cases[] = {
      {"recipes.qrx", "*.QRX", true},
      {"RECIPES.QRX", "*.qrx", true},
      {"recipes.qrx.bak", "*.QRX", false},
      {"recipes.txt", "*.QRX", false},
      {"a.b.qrx", "*.qrx", true},
      {"anything", "*", true},
      {"", "*", true},
      {"", "?", false},
      {"ab", "a?", true},
      {"abc", "a?", false},
      {"readme", "*.*", false},
      {"read.me", "*.*", true},
      {"My Beers.qrx", "my*.qrx", true},
      {"bi\xC3\xA8re.qrx", "bi*re.QRX", true},
      {"aXbXc", "a*b*c", true},
      {"aXbXd", "a*b*c", false},
      {"abcabd", "*abd", true},
      {"mississippi", "m*iss*ppi", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MatchesWildcard(c.Name, c.Pattern), c.Matches) << c.Name << " ~ " << c.Pattern;
  }
  EXPECT_TRUE(HasWildcard("*.txt"));
  EXPECT_TRUE(HasWildcard("a?"));
  EXPECT_FALSE(HasWildcard("plain.txt"));
}

TEST(FileListing, TypedNamesResolveAndTakeTheDefaultExtension) {
  struct Resolve {
    const char* Directory;
    const char* Name;
    const char* Path;
  };
  // An absolute name ignores the directory, "." and a trailing slash vanish, and ".." at the root
  // stays at the root.
  const Resolve paths[] = {
      {"/home/brewer", "stout.qrx", "/home/brewer/stout.qrx"},
      {"/home/brewer", "../other/x", "/home/other/x"},
      {"/home/brewer", "/tmp/y", "/tmp/y"},
      {"/home/brewer", "sub/./z/", "/home/brewer/sub/z"},
      {"/", "..", "/"},
      {"/home", "..", "/"},
      {"/home/brewer", "My Beers.qrx", "/home/brewer/My Beers.qrx"},
  };
  for (const Resolve& r : paths) EXPECT_EQ(ResolvePath(r.Directory, r.Name), r.Path) << r.Name;
  EXPECT_EQ(ParentDirectory("/home/brewer"), "/home");
  EXPECT_EQ(ParentDirectory("/"), "/");
  EXPECT_EQ(BaseName("/home/brewer/x.txt"), "x.txt");

  struct Extension {
    const char* Path;
    const char* Wildcard;
    const char* Result;
  };
  // An extension is added when the name has none and the wildcard's own is literal, so "*.*", "*"
  // and "*.Q?X" add nothing. The leading dot of ".profile" and the dot in the directory "d.x" do
  // not count as extensions.
  const Extension extensions[] = {
      {"/d/recipes", "*.QRX", "/d/recipes.QRX"},
      {"/d/recipes.qrx", "*.QRX", "/d/recipes.qrx"},
      {"/d/recipes.txt", "*.QRX", "/d/recipes.txt"},
      {"/d/recipes", "*.*", "/d/recipes"},
      {"/d/recipes", "*", "/d/recipes"},
      {"/d/.profile", "*.QRX", "/d/.profile.QRX"},
      {"/d.x/recipes", "*.TXT", "/d.x/recipes.TXT"},
      {"/d/recipes", "*.Q?X", "/d/recipes"},
  };
  for (const Extension& e : extensions)
    EXPECT_EQ(WithDefaultExtension(e.Path, e.Wildcard), e.Result) << e.Path;
  EXPECT_TRUE(ExtensionIs("/d/recipes.qrx", ".QRX"));
  EXPECT_TRUE(ExtensionIs("/d/RECIPES.QRX", ".qrx"));
  EXPECT_FALSE(ExtensionIs("/d/recipes.qrx.bak", ".QRX"));
  // The name is shorter than the extension, so a comparison of endings has to check the length
  // first.
  EXPECT_FALSE(ExtensionIs("RX", ".QRX"));
}

// A directory of the test's own, removed afterwards.
class FileListingDirectory : public testing::Test {
 protected:
  // The process id keeps test programs running at the same time out of each other's directory.
  FileListingDirectory()
      : dir_(fs::temp_directory_path() / ("file_listing_test_" + std::to_string(getpid()))) {
    fs::create_directories(dir_);
  }
  ~FileListingDirectory() override {
    std::error_code ignored;
    // A directory without permissions cannot be listed and so not emptied, hence the rights come
    // back before the removal. Most tests have no "locked"; the error code absorbs that and keeps
    // the destructor from throwing.
    fs::permissions(dir_ / "locked", fs::perms::owner_all, ignored);
    fs::remove_all(dir_, ignored);
  }
  void File(const std::string& name, std::size_t size = 0) {
    std::ofstream(dir_ / name, std::ios::binary) << std::string(size, 'x');
  }
  // Directories get a slash so that one vector shows both the order and the kind of the entries.
  std::vector<std::string> Names(std::string_view wildcard) {
    DirectoryListing listing = ReadDirectory(dir_.string(), wildcard);
    EXPECT_FALSE(listing.Error) << listing.Error.message();
    std::vector<std::string> names;
    for (const FileEntry& entry : listing.Entries)
      names.push_back(entry.Name + (entry.IsDirectory ? "/" : ""));
    return names;
  }

  fs::path dir_;
};

TEST_F(FileListingDirectory, ListsParentDirectoriesThenMatchingFilesSorted) {
  for (const char* name : {"recipes.qrx", "OTHER.QRX", "notes.txt", "My Beers.qrx", "bi\xC3\xA8re.qrx",
                           ".hidden.qrx", "apple.QRX"}) {
    File(name);
  }
  fs::create_directory(dir_ / "beta");
  fs::create_directory(dir_ / "Archive");
  fs::create_directory(dir_ / ".git");
  fs::create_directory(dir_ / "data.qrx");  // a directory is a directory, whatever its name
  // Byte order would put "My Beers.qrx" before "apple.QRX". The hidden file matches "*.QRX" but is
  // left out, as is ".git"; both appear below, where the wildcard itself begins with a dot.
  EXPECT_EQ(Names("*.QRX"),
            (std::vector<std::string>{"../", "Archive/", "beta/", "data.qrx/", "apple.QRX",
                                      "bi\xC3\xA8re.qrx", "My Beers.qrx", "OTHER.QRX", "recipes.qrx"}));
  EXPECT_EQ(Names("*.txt"), (std::vector<std::string>{"../", "Archive/", "beta/", "data.qrx/", "notes.txt"}));
  EXPECT_EQ(Names(".*"),
            (std::vector<std::string>{"../", ".git/", "Archive/", "beta/", "data.qrx/", ".hidden.qrx"}));
}

TEST_F(FileListingDirectory, EntriesCarrySizeAndTime) {
  File("five.txt", 5);
  // Five seconds of slack allow for file times that lag slightly behind the clock read here.
  const std::time_t before = std::time(nullptr) - 5;
  DirectoryListing listing = ReadDirectory(dir_.string(), "*");
  // Entry 0 is the parent and entry 1 the file; ASSERT stops the test before the index below could
  // run past the end.
  ASSERT_EQ(listing.Entries.size(), 2u);
  const FileEntry& file = listing.Entries[1];
  EXPECT_EQ(file.Name, "five.txt");
  EXPECT_TRUE(file.HasInfo);
  EXPECT_EQ(file.Size, 5u);
  EXPECT_GE(file.Modified, before);
  EXPECT_TRUE(listing.Entries[0].IsParent);
  DirectoryListing root = ReadDirectory("/", "*");
  ASSERT_FALSE(root.Error);
  for (const FileEntry& entry : root.Entries) EXPECT_FALSE(entry.IsParent) << "the root has no parent entry";
}

TEST_F(FileListingDirectory, ADanglingLinkIsListedWithoutDetails) {
  // The link itself is in the directory, but its target does not exist, so there is no size or
  // time to fetch.
  fs::create_symlink(dir_ / "nowhere", dir_ / "dangling.txt");
  DirectoryListing listing = ReadDirectory(dir_.string(), "*.txt");
  ASSERT_EQ(listing.Entries.size(), 2u);
  EXPECT_EQ(listing.Entries[1].Name, "dangling.txt");
  EXPECT_FALSE(listing.Entries[1].HasInfo);
}

TEST_F(FileListingDirectory, AnUnreadableDirectoryGivesItsErrorAndNoEntries) {
  DirectoryListing missing = ReadDirectory((dir_ / "gone").string(), "*");
  EXPECT_TRUE(missing.Error);
  EXPECT_TRUE(missing.Entries.empty());
  File("plain.txt");
  // An existing path that is not a directory must also give an error.
  EXPECT_TRUE(ReadDirectory((dir_ / "plain.txt").string(), "*").Error);
  if (geteuid() != 0) {  // permissions do not stop the superuser
    fs::create_directory(dir_ / "locked");
    fs::permissions(dir_ / "locked", fs::perms::none);
    EXPECT_TRUE(ReadDirectory((dir_ / "locked").string(), "*").Error);
  }
}

}  // namespace
