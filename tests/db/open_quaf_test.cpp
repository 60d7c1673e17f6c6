/*
 * Opens and closes the whole database in a scratch directory and checks what each start leaves on
 * the disk. The helpers build the expected bytes of tables and indexes by hand, or take a picture
 * of a directory to compare with a later one. Most tests make a first start, add a few records,
 * close, spoil or rename something, and start again. An index counts as left alone when its inode
 * number is unchanged. OpenQUAF works below the global QUAFPath, which several tests point at
 * directories of their own, and CloseQUAF has to come between two starts.
 */
#include "db/open_quaf.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "db/create_tables.h"
#include "db/kit/dates.h"
#include "db/kit/errors.h"
#include "db/kit/file_io.h"
#include "db/kit/kit.h"
#include "db/kit/work_area.h"
#include "db/quaf_path.h"
#include "db/records.h"
#include "quaf_db_support.h"

namespace {

namespace fs = std::filesystem;

// The same seven names are the keys of kKeyLengths and kTableOf. Those are read with at(), which
// throws for a name they lack, so a new index has to be added to all three.
const char* const kIndexNames[] = {"RCPID.IND",  "RCPNAM.IND", "LOGID.IND", "RCPLID.IND",
                                   "HOPLID.IND", "HOPNAM.IND", "TSTID.IND"};

// Lengths in bytes, the sum of the parts of the key: HOPNAM.IND has a number of 5 and a name of
// 15, making 20, and HOPLID.IND has 5 + 2 = 7.
const std::map<std::string, int> kKeyLengths = {{"RCPID.IND", 5},   {"RCPNAM.IND", 25}, {"LOGID.IND", 5},
                                                {"RCPLID.IND", 13}, {"HOPLID.IND", 7},  {"HOPNAM.IND", 20},
                                                {"TSTID.IND", 7}};

// The work area to select before an index's record count can be compared with that of its table.
const std::map<std::string, int> kTableOf = {
    {"RCPID.IND", dbQUAFRCP},  {"RCPNAM.IND", dbQUAFRCP}, {"LOGID.IND", dbQUAFLOG}, {"RCPLID.IND", dbQUAFLOG},
    {"HOPLID.IND", dbQUAFHOP}, {"HOPNAM.IND", dbQUAFHOP}, {"TSTID.IND", dbQUAFTST}};

// A set, because a directory is listed in no particular order.
std::set<std::string> FileNames(const ScratchDir& dir) {
  std::set<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir / ""))
    names.insert(entry.path().filename());
  return names;
}

// An unchanged number shows that no new file took the place of the old one. It does not show that
// the bytes are unchanged, since writing in place keeps the number. If stat fails, the test is
// marked failed and the result is 0.
ino_t Inode(const std::string& path) {
  struct stat status {};
  EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
  return status.st_ino;
}

std::map<std::string, ino_t> IndexInodes(const ScratchDir& dir) {
  std::map<std::string, ino_t> inodes;
  for (const char* name : kIndexNames) inodes[name] = Inode(dir / name);
  return inodes;
}

std::string Little32Bytes(std::uint32_t value) {
  std::string bytes;
  // The shift is done before the mask, lowest byte first: 258 gives 02 01 00 00.
  for (int i = 0; i < 4; ++i) bytes += static_cast<char>(value >> (8 * i) & 0xFF);
  return bytes;
}

// An index of one entry, record 1 with `key`, as a first start leaves it: the header
// record and node 1, each key length + 21 bytes; a descending index stores the
// complement of the key.
std::string OneEntryIndex(const std::string& key, bool descending) {
  // For the five-character key "    0" this is 26, so the header and node 1 make a file of 52
  // bytes.
  std::size_t recordSize = key.size() + 21;
  // The fixed fields take 2 + 4 + 4 + 1 + 2 + 4 + 4 = 21 bytes, with the key length at byte 10.
  // The zeros are built by count because a literal would end at its first null. The resize then
  // pads the header with as many zeros as the key has characters.
  std::string header = "1T" + Little32Bytes(1) + Little32Bytes(1) + static_cast<char>(key.size()) +
                       std::string(2, '\0') + Little32Bytes(1) + std::string(4, '\0');
  header.resize(recordSize, '\0');
  std::string stored = key;
  if (descending) {
    // Complementing turns the order round: a blank (20 hex) becomes DF and "0" (30 hex) becomes
    // CF, so the higher character now sorts first. The cast back to char keeps only the low eight
    // bits.
    for (char& c : stored) c = static_cast<char>(~static_cast<unsigned char>(c));
  }
  // 4 + 4 + 12 + 1 = 21 bytes come before the key, so the node needs no padding to reach
  // recordSize.
  std::string node =
      Little32Bytes(1) + Little32Bytes(1) + std::string(12, '\0') + static_cast<char>(key.size()) + stored;
  return header + node;
}

// The fresh table file as CreateQUAF* makes it, with the record count 1 and
// `record` (the placeholder) after the header.
std::string OneRecordTable(const std::function<void()>& create, const std::string& name,
                           const std::string& record) {
  // `create` writes below the global QUAFPath, so the path is turned to a second scratch directory
  // and put back at once. Otherwise the fresh table would overwrite the one being tested.
  ScratchDir other;
  std::string saved = QUAFPath;
  QUAFPath = other.Prefix();
  create();
  QUAFPath = saved;
  std::string bytes = ReadBytes(other / name);
  bytes.pop_back();  // the end-of-file byte goes after the record
  // The record count is the four bytes at offset 4 of a dBASE header, lowest byte first.
  bytes.replace(4, 4, Little32Bytes(1));
  return bytes + record + "\x1A";
}

// Every name in `directory` with what is there: a file's bytes, a link's target, "dir"
// or "pipe".
std::map<std::string, std::string> DirectoryContents(const std::string& directory) {
  std::map<std::string, std::string> seen;
  for (const fs::directory_entry& entry : fs::directory_iterator(directory)) {
    std::string name = entry.path().filename();
    // Links are tested first because is_directory and is_fifo follow them: a link to a directory
    // would pass for the directory itself.
    if (entry.is_symlink()) {
      seen[name] = "link to " + fs::read_symlink(entry.path()).string();
    } else if (entry.is_directory()) {
      seen[name] = "dir";
    } else if (entry.is_fifo()) {
      // A pipe is noted without being read, since opening one for reading waits until something
      // opens it for writing.
      seen[name] = "pipe";
    } else {
      seen[name] = ReadBytes(entry.path());
    }
  }
  return seen;
}

// The names whose content differs between two DirectoryContents, or that only one has.
std::vector<std::string> ChangedNames(const std::map<std::string, std::string>& before,
                                      const std::map<std::string, std::string>& after) {
  // The first pass finds names changed or gone, the second names that are new. From {A:1, B:2} to
  // {A:1, B:3, C:4} the result is B, C.
  std::vector<std::string> changed;
  for (const auto& [name, content] : before) {
    auto now = after.find(name);
    if (now == after.end() || now->second != content) changed.push_back(name);
  }
  for (const auto& entry : after) {
    if (!before.contains(entry.first)) changed.push_back(entry.first);
  }
  return changed;
}

using OpenQUAFTest = QuafDbTest;

TEST_F(OpenQUAFTest, FirstStartCreatesEveryFileWithItsPlaceholder) {
  OpenQUAF();
  // The taste table is opened last and stays selected.
  EXPECT_EQ(kit::CurrentAreaNumber(), dbQUAFTST);
  for (int area : {dbQUAFRCP, dbQUAFLOG, dbQUAFHOP, dbQUAFTST}) {
    kit::Select(area);
    EXPECT_EQ(kit::RecCount(), 1) << "area " << area;
    EXPECT_EQ(kit::Area(area).ControllingOrder, 1) << "area " << area;
    EXPECT_FALSE(kit::dEOF()) << "area " << area;
  }
  EXPECT_TRUE(kit::CenturyOn());
  CloseQUAF();

  // Seven data files, as the hop table has no memo file; with the seven indexes that makes
  // fourteen names.
  std::set<std::string> expectedNames = {"QUAFRCP.DBF", "QUAFRCP.DBT", "QUAFLOG.DBF", "QUAFLOG.DBT",
                                         "QUAFHOP.DBF", "QUAFTST.DBF", "QUAFTST.DBT"};
  expectedNames.insert(std::begin(kIndexNames), std::end(kIndexNames));
  EXPECT_EQ(FileNames(dir), expectedNames);

  const std::string blanks15(15, ' ');
  struct Table {
    const char* name;
    std::function<void()> create;
    // The record as stored: a blank for "not deleted", then the fields at full width, numbers as
    // right-aligned zeros and texts as blanks. The ten blanks at the end of three of the records
    // are an empty memo reference; the hop record has none.
    std::string placeholder;
  } tables[] = {
      {"QUAFRCP.DBF", CreateQUAFRCP,
       "     0" + std::string(65, ' ') + " 0.0 0" + blanks15 + "0.0000.000" + std::string(10, ' ')},
      {"QUAFLOG.DBF", CreateQUAFLOG,
       "     0    0" + std::string(8, ' ') + "0.000" + std::string(8, ' ') + "0.000  0.0" +
           std::string(10, ' ')},
      {"QUAFHOP.DBF", CreateQUAFHOP, "     0" + blanks15 + " 0.00.00 0"},
      {"QUAFTST.DBF", CreateQUAFTST, "     0 0" + std::string(33, ' ') + "000 0000 0" + std::string(10, ' ')},
  };
  for (const Table& table : tables) {
    EXPECT_EQ(ReadBytes(dir / table.name), OneRecordTable(table.create, table.name, table.placeholder))
        << table.name;
  }
  // One block of 512 bytes that starts with the number of the next free block, 1, and then the
  // end-of-file byte: 4 + 508 + 1 = 513 bytes.
  std::string emptyMemo = Little32Bytes(1) + std::string(508, '\0') + "\x1A";
  for (const char* memo : {"QUAFRCP.DBT", "QUAFLOG.DBT", "QUAFTST.DBT"})
    EXPECT_EQ(ReadBytes(dir / memo), emptyMemo);

  struct Index {
    const char* name;
    std::string key;
    bool descending;
    // Twice the key length plus 21, written out so that it does not depend on the arithmetic in
    // OneEntryIndex: 2 * (13 + 21) = 68 for RCPLID.IND.
    std::size_t size;
  } indexes[] = {
      {"RCPID.IND", "    0", false, 52},   {"RCPNAM.IND", std::string(25, ' '), false, 92},
      {"LOGID.IND", "    0", false, 52},   {"RCPLID.IND", "    0" + std::string(8, ' '), true, 68},
      {"HOPLID.IND", "    0 0", true, 56}, {"HOPNAM.IND", "    0" + blanks15, true, 82},
      {"TSTID.IND", "    0 0", false, 56},
  };
  for (const Index& index : indexes) {
    std::string bytes = ReadBytes(dir / index.name);
    EXPECT_EQ(bytes.size(), index.size) << index.name;
    EXPECT_EQ(bytes, OneEntryIndex(index.key, index.descending)) << index.name;
  }
}

TEST_F(OpenQUAFTest, ValidIndexesAreOpenedAsTheyAre) {
  OpenQUAF();
  AddRecipe(1, "Pale Ale");
  CloseQUAF();
  std::map<std::string, ino_t> before = IndexInodes(dir);
  // The bytes are compared as well as the inode numbers, because an index rewritten in place would
  // keep its number.
  std::map<std::string, std::string> bytes;
  for (const char* name : kIndexNames) bytes[name] = ReadBytes(dir / name);
  OpenQUAF();
  CloseQUAF();
  EXPECT_EQ(IndexInodes(dir), before) << "an index was rebuilt";
  for (const char* name : kIndexNames) EXPECT_EQ(ReadBytes(dir / name), bytes[name]) << name;
}

// Each case spoils index files between two starts; the next start must rebuild
// exactly those and leave the others alone.
TEST_F(OpenQUAFTest, UnusableIndexesAreRebuiltFromTheirTables) {
  struct Case {
    const char* what;
    std::function<void(const ScratchDir&)> spoil;
    // The indexes that the next start has to replace; the inode of every other one must stay the
    // same.
    std::set<std::string> rebuilt;
  } cases[] = {
      {"missing", [](const ScratchDir& d) { fs::remove(d / "RCPNAM.IND"); }, {"RCPNAM.IND"}},
      {"damaged",
       [](const ScratchDir& d) { WriteBytes(d / "LOGID.IND", "this is no index at all"); },
       {"LOGID.IND"}},
      {"cut short",
       [](const ScratchDir& d) { fs::resize_file(d / "HOPNAM.IND", fs::file_size(d / "HOPNAM.IND") - 10); },
       {"HOPNAM.IND"}},
      {"another key length",
       [](const ScratchDir& d) {
         // The copy is a well-formed index of the same table with the same record count. Only its
         // key length, 25 instead of 5, shows that it does not belong here.
         fs::copy_file(d / "RCPNAM.IND", d / "RCPID.IND", fs::copy_options::overwrite_existing);
       },
       {"RCPID.IND"}},
      {"left being changed",
       [](const ScratchDir& d) {
         std::string bytes = ReadBytes(d / "TSTID.IND");
         // Bytes 17 to 20 are the last four of the header's fixed fields, zero in a freshly made
         // index. The length of the file does not change.
         bytes.replace(17, 4, "QCHG");
         WriteBytes(d / "TSTID.IND", bytes);
       },
       {"TSTID.IND"}},
      {"record count of the table changed by another program",
       [](const ScratchDir& d) {
         QUAFRCP_Record other;
         // Area 9 opens the table without its indexes, so the append does not reach them: the
         // table then has 4 records (placeholder, two recipes and this one) while both recipe
         // indexes were made for 3.
         kit::Select(9);
         kit::Use(d / "QUAFRCP.DBF", other);
         other._ID_RCP = 3;
         other._NAM_RCP = "Added Elsewhere";
         kit::Append();
         kit::CloseDatabases();
       },
       {"RCPID.IND", "RCPNAM.IND"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Emptying the directory makes the next start a first start, so no case inherits files from
    // the one before.
    for (const fs::directory_entry& entry : fs::directory_iterator(dir / "")) fs::remove(entry.path());
    OpenQUAF();
    AddRecipe(1, "Pale Ale");
    AddRecipe(2, "Stout");
    AddLog(1, 2, "07/04/1993");
    AddHop(1, "Cascade", 60);
    AddTaste(1, 1);
    CloseQUAF();
    // Taken before the spoiling, as one case removes an index and Inode would then fail.
    std::map<std::string, ino_t> before = IndexInodes(dir);
    c.spoil(dir);

    ASSERT_NO_THROW(OpenQUAF());
    for (const char* name : kIndexNames) {
      if (c.rebuilt.count(name)) {
        // (A file removed before may come back with its old inode number.)
        IndexHeaderFields header = ReadIndexHeader(dir / name);
        // In the case of the copied index a start that accepted it would show 25 here instead of
        // 5.
        EXPECT_EQ(header.KeyLength, kKeyLengths.at(name)) << name;
        kit::Select(kTableOf.at(name));
        EXPECT_EQ(header.RecordCount, static_cast<std::uint32_t>(kit::RecCount())) << name;
      } else {
        EXPECT_EQ(Inode(dir / name), before[name]) << name << " was rebuilt";
      }
    }
    // Every order finds what its table holds.
    struct Probe {
      // The order number is the place of the index among those of its table. Keys are joined from
      // fixed-width parts: hop "    160" is log 1 in five characters and 60 in two. Some probes
      // give only the beginning of a key, such as "    2" for the 13 characters of RCPLID.IND, and
      // Find has to accept that.
      int area, order;
      std::string key;
    } probes[] = {{dbQUAFRCP, 1, "    2"},  {dbQUAFRCP, 2, "Stout"},   {dbQUAFLOG, 1, "    1"},
                  {dbQUAFLOG, 2, "    2"},  {dbQUAFHOP, 1, "    160"}, {dbQUAFHOP, 2, "    1Cascade"},
                  {dbQUAFTST, 1, "    1 1"}};
    for (const Probe& probe : probes) {
      kit::Select(probe.area);
      kit::Set_Order_To(probe.order);
      kit::Find(probe.key);
      EXPECT_TRUE(kit::Found) << "area " << probe.area << " order " << probe.order << " key " << probe.key;
    }
    CloseQUAF();
  }
}

TEST_F(OpenQUAFTest, AnIndexThatCannotBeUsedEvenRebuiltEndsTheStartNamingIt) {
  fs::create_directory(dir / "RCPNAM.IND");  // neither opened nor replaced by a rebuild
  try {
    OpenQUAF();
    ADD_FAILURE() << "OpenQUAF went on without RCPNAM.IND";
  } catch (const kit::FatalError& error) {
    EXPECT_NE(std::string(error.what()).find(dir / "RCPNAM.IND"), std::string::npos) << error.what();
  }
  kit::Select(dbQUAFLOG);
  // With the automatic halt off, asking an area without a table for its record count leaves the
  // error number in DBFError, where the test can read it.
  kit::Set_AutoHalt_Off();
  kit::RecCount();
  EXPECT_EQ(kit::DBFError, kit::kErrNoTable) << "OpenQUAF went on to the log table";
}

TEST_F(OpenQUAFTest, DataFilesAreFoundWhateverTheCaseOfTheirNames) {
  OpenQUAF();
  AddRecipe(1, "Pale Ale");
  CloseQUAF();
  // FileNames returns a finished set, so the renaming does not disturb the loop.
  for (const std::string& name : FileNames(dir)) {
    std::string lower = name;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    fs::rename(dir / name, dir / lower);
  }
  fs::rename(dir / "quafrcp.dbt", dir / "QuafRcp.Dbt");  // a memo file named unlike its table
  // Taken after all the renaming: an upper-case file created by the next start would show up as an
  // extra name.
  std::set<std::string> names = FileNames(dir);
  std::map<std::string, ino_t> before;
  for (const char* name : kIndexNames) {
    std::string lower = name;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    before[lower] = Inode(dir / lower);
  }

  OpenQUAF();
  kit::Select(dbQUAFRCP);
  kit::Set_Order_To(2);
  kit::Find("Pale Ale");
  EXPECT_TRUE(kit::Found);
  CloseQUAF();
  EXPECT_EQ(FileNames(dir), names) << "files were created beside the lower-case ones";
  for (const auto& [name, inode] : before) EXPECT_EQ(Inode(dir / name), inode) << name << " was rebuilt";
}

// A memo file without its table may hold the only copy of the texts: it is kept under
// another name, unless it is a new memo file that never held a text.
TEST_F(OpenQUAFTest, CreatingAMissingTableSetsAnOldMemoFileAsideUnlessItNeverHeldAText) {
  OpenQUAF();
  CloseQUAF();
  const std::string newMemo = ReadBytes(dir / "QUAFRCP.DBT");
  ASSERT_EQ(newMemo.size(), 513u);
  // The memo file left behind is still as the first start made it, so it may be replaced without a
  // copy.
  fs::remove(dir / "QUAFRCP.DBF");
  OpenQUAF();
  CloseQUAF();
  EXPECT_FALSE(fs::exists(dir / "QUAFRCP.DBT.ORPHANED"));

  fs::remove(dir / "QUAFRCP.DBF");
  // These bytes are not those of a new memo file, so the next start moves them to
  // QUAFRCP.DBT.ORPHANED and makes a new memo file of 513 bytes.
  WriteBytes(dir / "QUAFRCP.DBT", "texts of a lost table");
  OpenQUAF();
  CloseQUAF();
  EXPECT_EQ(ReadBytes(dir / "QUAFRCP.DBT.ORPHANED"), "texts of a lost table");
  EXPECT_EQ(fs::file_size(dir / "QUAFRCP.DBT"), 513u);

  fs::remove(dir / "QUAFRCP.DBF");
  // The name ending in ORPHANED is taken by now. The second file has to get a number, ORPHANED2,
  // and must not replace the first.
  WriteBytes(dir / "QUAFRCP.DBT", "a second lost memo file");
  OpenQUAF();
  CloseQUAF();
  EXPECT_EQ(ReadBytes(dir / "QUAFRCP.DBT.ORPHANED"), "texts of a lost table");
  EXPECT_EQ(ReadBytes(dir / "QUAFRCP.DBT.ORPHANED2"), "a second lost memo file");
}

TEST_F(OpenQUAFTest, ADataDirectoryLongerThanDosAllowedWorks) {
  // The two names and their slashes add 82 characters to the scratch directory, which alone is
  // more than the 67 checked below.
  std::string deep = dir / (std::string(40, 'd') + "/" + std::string(40, 'e'));
  fs::create_directories(deep);
  // File names are appended to QUAFPath as it stands, so it has to end in a slash.
  QUAFPath = deep + "/";
  ASSERT_GT(QUAFPath.size(), 67u);
  OpenQUAF();
  AddRecipe(1, "Deep Ale");
  CloseQUAF();
  // A header of 321 bytes, two records of 112 (the placeholder and the added recipe) and the
  // end-of-file byte: 546 bytes.
  EXPECT_EQ(fs::file_size(deep + "/QUAFRCP.DBF"), 321u + 2 * 112 + 1);
  EXPECT_TRUE(fs::exists(deep + "/TSTID.IND"));
}

TEST_F(OpenQUAFTest, TablesInUseByAnotherProgramAreRefusedChangingNothing) {
  OpenQUAF();
  AddRecipe(1, "Pale Ale");
  CloseQUAF();
  // The second program is a child forked while this one has nothing open, so that it
  // starts with the kit as a fresh program would; it waits until the tables are open.
  int toChild[2];
  ASSERT_EQ(::pipe(toChild), 0);
  pid_t child = ::fork();
  if (child == 0) {
    char go;
    // Holds the child back until the parent has written its byte. Without this the child could
    // open the tables first, and the parent would be the one refused.
    if (::read(toChild[0], &go, 1) != 1) ::_exit(1);
    try {
      OpenQUAF();
    } catch (const kit::FatalError& error) {
      ::_exit(error.Number() == kit::kErrLocked ? 42 : 2);
    }
    ::_exit(3);
  }
  OpenQUAF();
  std::map<std::string, std::string> bytes;
  for (const std::string& name : FileNames(dir)) bytes[name] = ReadBytes(dir / name);
  // Sent only after the parent has the tables open and their bytes noted, so that whatever the
  // child changes shows in the comparison.
  ASSERT_EQ(::write(toChild[1], "g", 1), 1);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ::close(toChild[0]);
  ::close(toChild[1]);
  // 42 means refused because of the lock. 1 is a failed read from the pipe, 2 another fatal error,
  // and 3 that the child opened the tables after all.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 42) << "status " << status;
  for (const std::string& name : FileNames(dir)) EXPECT_EQ(ReadBytes(dir / name), bytes[name]) << name;
}

// Only a name at which nothing at all exists counts as a missing table. Whatever else
// makes a data file unusable ends the start naming the file, and the data directory
// is left exactly as it was: nothing renamed, created or rebuilt.
TEST_F(OpenQUAFTest, AnUnusableDataFileEndsTheStartChangingNothing) {
  // A recipe table of two counted records that holds seven.
  auto lowCount = [](const std::string& table) {
    std::string bytes = ReadBytes(table);
    bytes.pop_back();
    // The last whole record, taken once the end-of-file byte is off. Five more copies make 2 + 5 =
    // 7 records while the header still says 2.
    std::string record = bytes.substr(bytes.size() - 112);
    for (int i = 0; i < 5; ++i) bytes += record;
    WriteBytes(table, bytes + "\x1A");
  };
  const struct Case {
    const char* what;
    const char* name;  // the data file damaged
    std::function<void(const std::string& path)> damage;
    // Either a system error number, such as EISDIR, or one of the kit's own.
    int error;
    std::string message;  // after the data directory
  } cases[] = {
      {"a directory", "QUAFRCP.DBF",
       [](const std::string& path) { fs::remove(path), fs::create_directory(path); }, EISDIR,
       "QUAFRCP.DBF is a directory, not a table."},
      {"a symbolic link to nothing", "QUAFRCP.DBF",
       [](const std::string& path) { fs::remove(path), fs::create_symlink("/media/usb/QUAFRCP.DBF", path); },
       ENOENT, "QUAFRCP.DBF is a symbolic link to nothing (/media/usb/QUAFRCP.DBF)."},
      {"a symbolic link loop", "QUAFRCP.DBF",
       [](const std::string& path) { fs::remove(path), fs::create_symlink("QUAFRCP.DBF", path); }, ELOOP,
       "QUAFRCP.DBF is a symbolic link that leads round in a loop (QUAFRCP.DBF)."},
      {"a memo file that is a link to nothing", "QUAFTST.DBT",
       [](const std::string& path) { fs::remove(path), fs::create_symlink("gone.DBT", path); }, ENOENT,
       "QUAFTST.DBT is a symbolic link to nothing (gone.DBT)."},
      {"an index that is a directory", "TSTID.IND",
       [](const std::string& path) { fs::remove(path), fs::create_directory(path); }, EISDIR,
       "TSTID.IND is a directory, not an index."},
      {"a pipe", "QUAFHOP.DBF",
       [](const std::string& path) { fs::remove(path), ::mkfifo(path.c_str(), 0644); }, kit::kErrNotDbase,
       "QUAFHOP.DBF is not a file, so it cannot be a table."},
      {"a low record count", "QUAFRCP.DBF", lowCount, kit::kErrNotDbase,
       "QUAFRCP.DBF is damaged: the file holds 7 whole records, but its header counts only 2."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case has a directory of its own, named after it.
    QUAFPath = dir / c.what + "/";
    fs::create_directory(QUAFPath);
    OpenQUAF();
    AddRecipe(1, "Pale Ale");
    CloseQUAF();
    // Gives the start something to repair: if it rebuilt this index before noticing the damaged
    // file, the new name would be listed among the changes.
    fs::remove(QUAFPath + "RCPNAM.IND");  // which a start would rebuild
    c.damage(QUAFPath + c.name);
    // Taken after the damage, so that only what the start itself does can differ.
    const std::map<std::string, std::string> before = DirectoryContents(QUAFPath);
    try {
      OpenQUAF();
      ADD_FAILURE() << "the start went on";
    } catch (const kit::FatalError& error) {
      EXPECT_EQ(error.Number(), c.error);
      EXPECT_EQ(error.what(), QUAFPath + c.message);
    }
    // The failed start may have opened some of the tables before it stopped; they are closed
    // before the comparison and the next case.
    CloseQUAF();
    EXPECT_EQ(ChangedNames(before, DirectoryContents(QUAFPath)), std::vector<std::string>{});
  }
}

// A first start that runs out of disk space at any write leaves nothing that the next
// start, with space again, would take for data: it creates what is missing and sets no
// memo file aside (every memo file there was made by the failed start and never held a
// text).
TEST_F(OpenQUAFTest, AStartCutShortByAFullDiskLeavesNothingTheNextStartSetsAside) {
  // Static, so that the two functions below can use it without capturing anything. Each round sets
  // it anew.
  static int writesLeft = 0;
  // The real calls with only the two writing ones replaced; everything else still reaches the
  // system.
  kit::FileCalls full = kit::SystemFileCalls();
  full.Pwrite = [](int fd, const void* data, std::size_t size, off_t offset) -> ssize_t {
    // With 2 left, two writes go through and the third fails. The count then stays below zero, so
    // the disk remains full for the rest of that start.
    if (writesLeft-- > 0) return ::pwrite(fd, data, size, offset);
    // A failed write is reported as the system does it, by errno and a result of -1.
    errno = ENOSPC;
    return -1;
  };
  full.Pwritev = [](int fd, const iovec* parts, int count, off_t offset) -> ssize_t {
    if (writesLeft-- > 0) return ::pwritev(fd, parts, count, offset);
    errno = ENOSPC;
    return -1;
  };
  bool firstStartFinished = false;
  // Each round allows one more write, so the start is cut short at each of its writes in turn,
  // until one round has enough for all of them.
  for (int writes = 0; !firstStartFinished; ++writes) {
    SCOPED_TRACE("the disk full after " + std::to_string(writes) + " writes");
    QUAFPath = dir / std::to_string(writes) + "/";
    fs::create_directory(QUAFPath);
    writesLeft = writes;
    kit::KitFileCalls = full;
    try {
      OpenQUAF();
      firstStartFinished = true;
    } catch (const kit::FatalError& error) {
      EXPECT_EQ(error.Number(), ENOSPC) << error.what();
    }
    // The real calls have to be back before the files are closed and the second start begins,
    // which stands for the disk having space again.
    kit::KitFileCalls = kit::SystemFileCalls();
    CloseQUAF();
    OpenQUAF();
    CloseQUAF();
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(QUAFPath))
      names.insert(entry.path().filename());
    // The exact set is compared, so a memo file set aside under an ORPHANED name fails the round.
    EXPECT_EQ(names,
              (std::set<std::string>{"HOPLID.IND", "HOPNAM.IND", "LOGID.IND", "QUAFHOP.DBF", "QUAFLOG.DBF",
                                     "QUAFLOG.DBT", "QUAFRCP.DBF", "QUAFRCP.DBT", "QUAFTST.DBF",
                                     "QUAFTST.DBT", "RCPID.IND", "RCPLID.IND", "RCPNAM.IND", "TSTID.IND"}));
    // Ends the loop if a first start never succeeds.
    ASSERT_LT(writes, 500);
  }
}

}  // namespace
