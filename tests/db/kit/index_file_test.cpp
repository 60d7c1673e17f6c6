/*
 * Checks the index code from two sides: the bytes it writes and the order in which an open index
 * yields its entries. Tests build a file in the scratch directory from keys numbered as records 1,
 * 2 and so on, then change or search it through IndexFile. Expected results are exact file images,
 * literal entry lists or, for moves, a sorted set that is changed in step with the index. Node
 * number 0 stands for "no node" throughout, and a refused call is recognised by 0 or false
 * together with the value of DBFError.
 */
#include "db/kit/index_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "db/kit/errors.h"
#include "index_bytes_support.h"

namespace kit::testing {
namespace {

// Takes numbers because the images are full of zero bytes, at which a plain string literal would
// end when converted to std::string.
std::string Bytes(std::initializer_list<int> values) {
  std::string bytes;
  for (int value : values) bytes.push_back(static_cast<char>(value));
  return bytes;
}

// RCPID.IND over a recipe table holding only the placeholder: header and node 1.
const std::string kPlaceholderRcpid =
    Bytes({'1', 'T', 1, 0, 0, 0, 1, 0, 0, 0, 5, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}) +
    Bytes({1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5}) + "    0";

TEST_F(IndexFileTest, BuildOverThePlaceholderIsFiftyTwoBytes) {
  ASSERT_TRUE(IndexFile::Build(Spec("RCPID.IND"), 5, "    0"));
  // Header and node are 21 + 5 = 26 bytes each, which makes 52.
  EXPECT_EQ(ReadWholeFile(dir_.Path("RCPID.IND")), kPlaceholderRcpid);
}

TEST_F(IndexFileTest, FirstInsertIntoAnEmptyIndexOverwritesNodeOne) {
  ASSERT_TRUE(IndexFile::Build(Spec("RCPID.IND"), 5, ""));
  std::string empty = ReadWholeFile(dir_.Path("RCPID.IND"));
  // An empty index still has node 1, with its own number and key length set but record number 0.
  // The record count of 0 in the header goes with it.
  EXPECT_EQ(empty, Bytes({'1', 'T', 0, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}) +
                       Bytes({0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0, 0, 0}));
  IndexFile index;
  ASSERT_TRUE(index.Open(Spec("RCPID.IND")));
  EXPECT_TRUE(index.Empty());
  EXPECT_EQ(index.First(), 0u);
  EXPECT_EQ(index.Find("    0"), 0u);
  EXPECT_EQ(index.Insert("    0", 1), 1u);
  // The insert fills the existing slot, so the file does not grow and ends up byte for byte like
  // one built over that key.
  EXPECT_EQ(ReadWholeFile(dir_.Path("RCPID.IND")), kPlaceholderRcpid);
}

TEST_F(IndexFileTest, AppendsRaiseTheCountAndKeepHighestAndLowest) {
  IndexFile index;
  BuildAndOpen(index, "RCPID.IND", {"    0"});
  // Changes() must rise with an insert but stay put for lookups and for a move to the key the
  // entry already has.
  std::uint64_t changes = index.Changes();
  ASSERT_NE(index.Insert("    1", 2), 0u);
  EXPECT_GT(index.Changes(), changes);
  changes = index.Changes();
  index.Find("    1");
  index.Move(index.Find("    1"), "    1");  // the same key: nothing to change
  EXPECT_EQ(index.Changes(), changes);
  // Key 3 goes in before key 2, so the newest record, 4, lands in the middle: the highest must
  // stay record 3, not follow the last insert.
  ASSERT_NE(index.Insert("    3", 3), 0u);
  ASSERT_NE(index.Insert("    2", 4), 0u);
  // The index is still open here, so the bytes must have reached the file by the time Insert
  // returns.
  std::string bytes = ReadWholeFile(dir_.Path("RCPID.IND"));
  EXPECT_EQ(bytes.size(), 5u * 26);
  EXPECT_EQ(Get32(bytes, 13), 4u);  // record count
  EXPECT_EQ(Get32(bytes, 2), 1u);   // lowest: the placeholder
  EXPECT_EQ(Get32(bytes, 6), 3u);   // highest: recipe 3
  EXPECT_EQ(WalkForward(index), (std::vector<Entry>{{"    0", 1}, {"    1", 2}, {"    2", 4}, {"    3", 3}}));
}

TEST_F(IndexFileTest, DescendingIndexStoresComplementsAndRunsFromTheHighestKey) {
  // RCPLID: recipe identifier in 5, then the start date as YYYYMMDD.
  IndexFile index;
  BuildAndOpen(index, "RCPLID.IND", {"   1219931015", "   1219931102", "    319940101", "   1319900505"},
               true);
  std::string bytes = ReadWholeFile(dir_.Path("RCPLID.IND"));
  // 13 key bytes plus the 21 bytes of record number, own number, three links and key length.
  const std::size_t recordSize = 13 + 21;
  std::string stored;
  // Stored keys are the bitwise complement of each byte, which reverses their order: '1' (0x31)
  // becomes 0xCE and '3' (0x33) becomes 0xCC, so the '3' sorts first. Key() gives the plain key
  // back, as the walk below shows.
  for (char c : std::string("   1219931015")) stored.push_back(static_cast<char>(~c));
  bool seen = false;
  // Starts past the header and searches by record number, so the test does not depend on the slot
  // that Build chose.
  for (std::size_t offset = recordSize; offset < bytes.size(); offset += recordSize) {
    if (Get32(bytes, offset) != 1) continue;
    EXPECT_EQ(bytes.substr(offset + 21, 13), stored);
    seen = true;
  }
  EXPECT_TRUE(seen);
  EXPECT_EQ(WalkForward(index),
            (std::vector<Entry>{
                {"   1319900505", 4}, {"   1219931102", 2}, {"   1219931015", 1}, {"    319940101", 3}}));
  // Lowest and highest follow index order: in a descending index "lowest" is record 4, which has
  // the greatest key.
  EXPECT_EQ(Get32(bytes, 2), 4u);
  EXPECT_EQ(Get32(bytes, 6), 3u);
}

TEST_F(IndexFileTest, FindMatchesPrefixesInIndexOrder) {
  IndexFile ascending, descending;
  const std::vector<std::string> names = {"Stout   ", "Template", "Ale     ",
                                          "Templar ", "Amber   ", "Bock    "};
  BuildAndOpen(ascending, "RCPNAM.IND", names);
  BuildAndOpen(descending, "HOPNAM.IND", names, true);
  // Find gives the first entry in index order that starts with the key, or none. Seek falls back
  // to the next entry in index order: for "C" that is Stout (record 1) ascending, but Bock (record
  // 6) descending.
  struct Case {
    const char* key;
    std::uint32_t ascendingFind, ascendingSeek, descendingFind, descendingSeek;
  } cases[] = {
      // key          asc find/seek  desc find/seek (records; 0: none)
      {"A", 3, 3, 5, 5},  // descending: Amber before Ale
      {"Am", 5, 5, 5, 5},
      {"T", 4, 4, 2, 2},  // descending: Template before Templar
      {"Templa", 4, 4, 2, 2},
      {"Templat", 2, 2, 2, 2},
      {"Template and more", 2, 2, 2, 2},  // cut to the key length
      {"C", 0, 1, 0, 6},                  // between Bock and Stout
      {"a", 0, 0, 0, 2},                  // lower case sorts after every capital
      {"0", 0, 3, 0, 0},
      {"", 0, 3, 0, 2},
  };
  for (const Case& c : cases) {
    // RecordNumber(0) is 0, so a miss can be compared like any other result.
    EXPECT_EQ(ascending.RecordNumber(ascending.Find(c.key)), c.ascendingFind) << c.key;
    EXPECT_EQ(ascending.RecordNumber(ascending.Seek(c.key)), c.ascendingSeek) << c.key;
    EXPECT_EQ(descending.RecordNumber(descending.Find(c.key)), c.descendingFind) << c.key;
    EXPECT_EQ(descending.RecordNumber(descending.Seek(c.key)), c.descendingSeek) << c.key;
  }
  // Entries sharing a prefix lie next to each other, so a caller can start at Find and follow Next
  // while Matches holds. Here Templar is followed by Template and preceded by Stout.
  NodeNumber templar = ascending.Find("Templ");
  EXPECT_TRUE(ascending.Matches(ascending.Next(templar), "Templ"));
  EXPECT_FALSE(ascending.Matches(ascending.Prev(templar), "Templ"));
}

TEST_F(IndexFileTest, EqualKeysRunByRecordNumber) {
  // Descending order turns round the keys only; among equal keys the record numbers still rise.
  // Both rounds use the same file name, so the second Build replaces the first file.
  for (bool descending : {false, true}) {
    IndexFile index;
    BuildAndOpen(index, "EQUAL.IND", {"b", "a", "b", "a", "b"}, descending);
    ASSERT_NE(index.Insert("a", 6), 0u);
    ASSERT_NE(index.Insert("b", 7), 0u);
    // Locate needs the record number as well, since several entries share the key. Record 3 must
    // land between records 2 and 4 of the "a" run, not at its end.
    ASSERT_NE(index.Move(index.Locate("b", 3), "a"), 0u);
    std::vector<Entry> as = {{"a", 2}, {"a", 3}, {"a", 4}, {"a", 6}};
    std::vector<Entry> bs = {{"b", 1}, {"b", 5}, {"b", 7}};
    std::vector<Entry> expected = descending ? bs : as;
    const std::vector<Entry>& after = descending ? as : bs;
    expected.insert(expected.end(), after.begin(), after.end());
    EXPECT_EQ(WalkForward(index), expected) << descending;
    EXPECT_EQ(index.RecordNumber(index.Find("a")), 2u);
    EXPECT_EQ(index.RecordNumber(index.Find("b")), 1u);
  }
}

TEST_F(IndexFileTest, MoveKeepsOrderAndLowestAndHighest) {
  IndexFile index;
  BuildAndOpen(index, "ID.IND", {"  1", "  2", "  3", "  4", "  5", "  6", "  7", "  8", "  9"});
  // Pairs sort by key and then by record number, the same order as an ascending index, so the set
  // can serve as the expected walk.
  std::set<Entry> model;
  for (std::uint32_t record = 1; record <= 9; ++record)
    model.emplace(index.Key(index.Locate("  " + std::to_string(record), record)), record);
  // The steps take entries away from both ends and create ties. Step 2 turns record 9 from highest
  // into lowest; step 3 makes record 2 the highest with " 99"; step 6 brings record 9 to the same
  // key, where its larger record number puts it last. Steps 4 and 7 keep the key as it is.
  struct Step {
    std::uint32_t record;
    const char* key;
  } steps[] = {{1, "  5"}, {9, "  0"}, {2, " 99"}, {5, "  5"},
               {6, "  1"}, {9, " 99"}, {3, "  3"}, {7, "  4"}};
  for (const Step& step : steps) {
    auto old =
        std::find_if(model.begin(), model.end(), [&](const Entry& e) { return e.second == step.record; });
    // Looked up afresh in each step, so no node number is carried over from before a Move.
    NodeNumber node = index.Locate(old->first, step.record);
    ASSERT_NE(node, 0u);
    NodeNumber moved = index.Move(node, step.key);
    ASSERT_NE(moved, 0u) << DBFErrorMessage();
    EXPECT_EQ(index.RecordNumber(moved), step.record);
    // Elements of a set cannot be changed in place, so the pair is replaced. old->first is needed
    // by Locate above and must not be read after this.
    model.erase(old);
    model.emplace(step.key, step.record);
    EXPECT_EQ(WalkForward(index), std::vector<Entry>(model.begin(), model.end()));
    EXPECT_EQ(index.LowestRecord(), model.begin()->second);
    EXPECT_EQ(index.HighestRecord(), model.rbegin()->second);
  }
  // Reopening makes Open check the links and key order that the moves left on disk; the walks then
  // read that file in both directions.
  index.Close();
  ASSERT_TRUE(index.Open(Spec("ID.IND")));
  EXPECT_EQ(WalkForward(index), std::vector<Entry>(model.begin(), model.end()));
  EXPECT_EQ(WalkBackward(index), std::vector<Entry>(model.begin(), model.end()));
  std::string bytes = ReadWholeFile(dir_.Path("ID.IND"));
  EXPECT_EQ(Get32(bytes, 2), model.begin()->second);
  EXPECT_EQ(Get32(bytes, 6), model.rbegin()->second);
  EXPECT_EQ(Get32(bytes, 13), 9u);
}

TEST_F(IndexFileTest, BuildPutsTheMedianAtNodeOneAndBalances) {
  IndexFile index;
  BuildAndOpen(index, "B.IND", {"d", "a", "g", "c", "f", "b", "e"});
  EXPECT_EQ(index.Key(1), "d");
  // Seven keys exactly fill three levels (1 + 2 + 4), so any greater height would mean an
  // unbalanced build.
  EXPECT_EQ(index.Height(), 3);
  EXPECT_EQ(WalkBackward(index), WalkForward(index));
}

TEST_F(IndexFileTest, RecordCountCheckNamesBothFiles) {
  IndexFile index;
  BuildAndOpen(index, "RCPID.IND", {"    0", "    1"});
  EXPECT_TRUE(index.CheckRecordCount(2, "/data/QUAFRCP.DBF"));
  EXPECT_FALSE(index.CheckRecordCount(3, "/data/QUAFRCP.DBF"));
  EXPECT_EQ(DBFError, kErrIndexCount);
  EXPECT_EQ(DBFErrorMessage(), "Index file corrupted. \nRecord count mismatch between " +
                                   dir_.Path("RCPID.IND") + " and /data/QUAFRCP.DBF");
}

TEST_F(IndexFileTest, WrongArgumentsAreRefused) {
  IndexFile index;
  BuildAndOpen(index, "RCPID.IND", {"    0"});
  // Four characters where the index has keys of five.
  EXPECT_EQ(index.Insert("   1", 2), 0u);
  EXPECT_EQ(DBFError, kErrKeyLength);
  EXPECT_EQ(DBFErrorMessage().rfind("Incorrect key length returned by user defined key maker.", 0), 0u);
  EXPECT_EQ(index.Insert("    1", 5), 0u);  // the table has 1 record, so the next is 2
  EXPECT_EQ(DBFError, kErrArgument);
  // The index has just node 1, so 0 is "no node" and 2 is the first number past the end. Move
  // reports an error, while the read functions answer with 0 or an empty key.
  for (NodeNumber none : {0u, 2u}) {
    EXPECT_EQ(index.Move(none, "    1"), 0u);
    EXPECT_EQ(DBFError, kErrNodeNumber);
    EXPECT_EQ(index.Next(none), 0u);
    EXPECT_EQ(index.Prev(none), 0u);
    EXPECT_EQ(index.RecordNumber(none), 0u);
    EXPECT_EQ(index.Key(none), "");
  }
  // Six bytes cannot be divided into keys of five.
  EXPECT_FALSE(IndexFile::Build(Spec("X.IND"), 5, "123456"));
  EXPECT_EQ(DBFError, kErrArgument);
  EXPECT_FALSE(IndexFile::Build(Spec("X.IND"), 0, ""));
  EXPECT_EQ(DBFError, kErrKeyLength);
  // After all these refusals the index must still hold its single entry.
  EXPECT_EQ(WalkForward(index), (std::vector<Entry>{{"    0", 1}}));
}

TEST_F(IndexFileTest, SoundexIsRefused) {
  IndexSpec spec = ParseIndexSpec(dir_.Path("NAMES") + " SOUNDEX");
  EXPECT_FALSE(IndexFile::Build(spec, 5, "    0"));
  EXPECT_EQ(DBFError, kErrUnsupported);
  // A plain index is put under that name first, so that Open has a file to find and refuses
  // because of the spec.
  ASSERT_TRUE(IndexFile::Build(Spec("NAMES.IND"), 5, "    0"));
  IndexFile index;
  EXPECT_FALSE(index.Open(spec));
  EXPECT_EQ(DBFError, kErrUnsupported);
  EXPECT_EQ(DBFErrorMessage(), "SOUNDEX indexes are not supported: " + dir_.Path("NAMES.IND"));
}

TEST_F(IndexFileTest, RebuildReplacesAnOpenIndexFile) {
  IndexFile index;
  BuildAndOpen(index, "R.IND", {"c", "a", "b"});
  // With key length 1 the blob "zy" stands for two records: "z" is record 1 and "y" is record 2.
  ASSERT_TRUE(IndexFile::Build(Spec("R.IND"), 1, "zy"));
  EXPECT_EQ(WalkForward(index),
            (std::vector<Entry>{{"a", 2}, {"b", 3}, {"c", 1}}));  // the old file, still open
  // Called without a Close before it: Open on an index already in use must switch to the new file.
  ASSERT_TRUE(index.Open(Spec("R.IND")));
  EXPECT_EQ(WalkForward(index), (std::vector<Entry>{{"y", 2}, {"z", 1}}));
}

}  // namespace
}  // namespace kit::testing
