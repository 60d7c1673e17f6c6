// The index tree stays balanced under any order of insertions and moves, and index
// files of any sound shape written by other tools open, walk and take changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <random>

#include "db/kit/errors.h"
#include "db/kit/index_file.h"
#include "index_bytes_support.h"

namespace kit::testing {
namespace {

using IndexBalance = IndexFileTest;

// The most levels the balancing allows for n entries: depth at most log base 3/2 of n.
int LevelLimit(std::size_t n) {
  return static_cast<int>(std::log(static_cast<double>(n)) / std::log(1.5)) + 1;
}

std::string NumberKey(std::uint32_t value) {
  char key[8];
  std::snprintf(key, sizeof key, "%6u", value);
  return key;
}

// Inserts keys in the given order into an empty index, checking the height as it
// grows, then the order in memory and in the file.
void InsertAndCheck(IndexFile& index, const IndexSpec& spec, const std::vector<std::uint32_t>& values) {
  ASSERT_TRUE(IndexFile::Build(spec, 6, ""));
  ASSERT_TRUE(index.Open(spec));
  for (std::size_t i = 0; i < values.size(); ++i) {
    ASSERT_NE(index.Insert(NumberKey(values[i]), static_cast<std::uint32_t>(i + 1)), 0u) << DBFErrorMessage();
    if ((i + 1) % 10000 == 0) {
      ASSERT_LE(index.Height(), LevelLimit(i + 1)) << i + 1;
    }
  }
  std::vector<Entry> expected;
  for (std::size_t i = 0; i < values.size(); ++i) expected.emplace_back(NumberKey(values[i]), i + 1);
  // Keys from the highest down when descending; equal keys by record number either way.
  std::sort(expected.begin(), expected.end(), [&](const Entry& a, const Entry& b) {
    if (a.first != b.first) return spec.Descending ? a.first > b.first : a.first < b.first;
    return a.second < b.second;
  });
  EXPECT_EQ(WalkForward(index), expected);
  int height = index.Height();
  index.Close();
  ASSERT_TRUE(index.Open(spec)) << DBFErrorMessage();
  EXPECT_EQ(index.Height(), height);
  EXPECT_EQ(WalkBackward(index), expected);
}

// Node numbers sort as std::sort puts them: few and many, repeated, high bits set.
TEST(SortNodeNumbers, GivesAscendingOrder) {
  std::mt19937 random(11);
  std::vector<std::vector<NodeNumber>> cases = {{}, {7}, {3, 1, 2}};
  for (std::size_t size : {64u, 65u, 300u, 5000u}) {
    std::vector<NodeNumber> numbers(size);
    for (NodeNumber& number : numbers) number = random() % (size * 4);
    cases.push_back(numbers);
    for (NodeNumber& number : numbers) number = random() | (random() % 3 == 0 ? 0xFF000000u : 0u);
    cases.push_back(numbers);
    std::iota(numbers.rbegin(), numbers.rend(), 1u << 20);
    cases.push_back(numbers);
  }
  for (std::vector<NodeNumber> numbers : cases) {
    std::vector<NodeNumber> expected = numbers;
    std::sort(expected.begin(), expected.end());
    SortNodeNumbers(numbers);
    EXPECT_EQ(numbers, expected) << numbers.size();
  }
}

TEST_F(IndexBalance, AppendInKeyOrderStaysBalanced) {
  std::vector<std::uint32_t> values(100000);
  std::iota(values.begin(), values.end(), 1u);
  IndexFile index;
  InsertAndCheck(index, Spec("ASC.IND"), values);
  EXPECT_LE(index.Height(), LevelLimit(values.size()));
  EXPECT_GE(index.Height(), 17);  // log2 of 100000, rounded up: no tree can be lower
}

TEST_F(IndexBalance, OtherInsertionOrdersStayBalanced) {
  std::vector<std::uint32_t> falling(30000);
  std::iota(falling.rbegin(), falling.rend(), 1u);
  std::vector<std::uint32_t> shuffled(falling);
  std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(7));
  std::vector<std::uint32_t> zigzag;
  for (std::uint32_t i = 0; i < 15000; ++i) zigzag.insert(zigzag.end(), {i, 30000 - i});
  std::vector<std::uint32_t> repeated(30000, 42);
  for (const auto* values : {&falling, &shuffled, &zigzag, &repeated}) {
    for (bool descending : {false, true}) {
      IndexFile index;
      InsertAndCheck(index, Spec("ORDER.IND", descending), *values);
      EXPECT_LE(index.Height(), LevelLimit(values->size()));
    }
  }
}

TEST_F(IndexBalance, RepeatedMovesStayBalanced) {
  std::string keys;
  for (std::uint32_t i = 1; i <= 5000; ++i) keys += NumberKey(i);
  ASSERT_TRUE(IndexFile::Build(Spec("MOVE.IND"), 6, keys));
  IndexFile index;
  ASSERT_TRUE(index.Open(Spec("MOVE.IND")));
  // Every record in turn gets a key beyond all others: the worst case for a leaf insert.
  for (std::uint32_t round = 0; round < 4; ++round) {
    for (std::uint32_t record = 1; record <= 5000; ++record) {
      NodeNumber node = index.Locate(NumberKey(record + round * 5000), record);
      ASSERT_NE(node, 0u);
      ASSERT_NE(index.Move(node, NumberKey(record + (round + 1) * 5000)), 0u);
    }
    EXPECT_LE(index.Height(), LevelLimit(5000));
  }
  EXPECT_EQ(index.Key(index.First()), NumberKey(20001));
  EXPECT_EQ(index.Key(index.Last()), NumberKey(25000));
}

// A chain of n nodes: node 1 holds the smallest key, each node's greater link the next.
std::vector<RawNode> Chain(std::uint32_t n) {
  std::vector<RawNode> nodes;
  for (std::uint32_t slot = 1; slot <= n; ++slot) {
    nodes.push_back({slot, slot < n ? slot + 1 : 0, 0, slot - 1, NumberKey(slot * 2)});
  }
  return nodes;
}

// A balanced tree of n entries whose nodes sit in shuffled slots (node 1 the root)
// and whose record numbers are shuffled too.
std::vector<RawNode> Shuffled(std::uint32_t n, std::uint32_t seed) {
  std::mt19937 random(seed);
  std::vector<std::uint32_t> slotOf(n), records(n);  // by key position
  std::iota(slotOf.begin(), slotOf.end(), 2u);
  std::iota(records.begin(), records.end(), 1u);
  std::shuffle(slotOf.begin(), slotOf.end(), random);
  std::shuffle(records.begin(), records.end(), random);
  std::vector<RawNode> nodes(n);
  auto lay = [&](auto& self, std::uint32_t low, std::uint32_t high, std::uint32_t parent) -> std::uint32_t {
    if (low >= high) return 0;
    std::uint32_t middle = (low + high) / 2;
    std::uint32_t slot = slotOf[middle];
    RawNode& node = nodes[slot - 1];
    node.Record = records[middle];
    node.Key = NumberKey(middle * 2);
    node.Parent = parent;
    node.Smaller = self(self, low, middle, slot);
    node.Greater = self(self, middle + 1, high, slot);
    return slot;
  };
  // Slots 2..n+1 were shuffled; the root takes slot 1 and gives its drawn slot away.
  std::uint32_t rootMiddle = n / 2;
  std::replace(slotOf.begin(), slotOf.end(), n + 1, slotOf[rootMiddle]);
  slotOf[rootMiddle] = 1;
  lay(lay, 0, n, 0);
  return nodes;
}

TEST_F(IndexBalance, ForeignShapesOpenWalkAndTakeChanges) {
  struct Case {
    const char* what;
    std::vector<RawNode> nodes;
  } cases[] = {{"a chain of greater links", Chain(2000)}, {"shuffled slots", Shuffled(2000, 3)}};
  for (Case& c : cases) {
    const std::uint32_t n = static_cast<std::uint32_t>(c.nodes.size());
    WriteWholeFile(dir_.Path("FOREIGN.IND"), IndexBytes(6, n, c.nodes));
    IndexFile index;
    ASSERT_TRUE(index.Open(Spec("FOREIGN.IND"))) << c.what << ": " << DBFErrorMessage();
    std::vector<Entry> expected;
    for (const RawNode& node : c.nodes) expected.emplace_back(node.Key, node.Record);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(WalkForward(index), expected) << c.what;
    EXPECT_EQ(WalkBackward(index), expected) << c.what;
    EXPECT_EQ(index.Key(index.Find(NumberKey(1000))), NumberKey(1000)) << c.what;
    EXPECT_EQ(index.Key(index.Seek(NumberKey(1001))), NumberKey(1002)) << c.what;

    ASSERT_NE(index.Insert(NumberKey(1001), n + 1), 0u) << c.what;
    ASSERT_NE(index.Insert(NumberKey(99999), n + 2), 0u) << c.what;
    NodeNumber moved =
        index.Move(index.Locate(expected.front().first, expected.front().second), NumberKey(3));
    ASSERT_NE(moved, 0u) << c.what;
    expected.front().first = NumberKey(3);
    expected.emplace_back(NumberKey(1001), n + 1);
    expected.emplace_back(NumberKey(99999), n + 2);
    std::sort(expected.begin(), expected.end());
    EXPECT_LE(index.Height(), LevelLimit(n + 2)) << c.what;
    index.Close();
    ASSERT_TRUE(index.Open(Spec("FOREIGN.IND"))) << c.what << ": " << DBFErrorMessage();
    EXPECT_EQ(WalkForward(index), expected) << c.what;
    EXPECT_EQ(index.RecordCount(), n + 2) << c.what;
  }
}

TEST_F(IndexBalance, ForeignEqualKeysOutOfRecordOrderAreOrderedAtTheFirstChange) {
  // "a" of records 3, 1, 2 in this index order (a chain of greater links), then "b".
  std::vector<RawNode> nodes = {{3, 2, 0, 0, "a"}, {1, 3, 0, 1, "a"}, {2, 4, 0, 2, "a"}, {4, 0, 0, 3, "b"}};
  WriteWholeFile(dir_.Path("EQ.IND"), IndexBytes(1, 4, nodes));
  IndexFile index;
  ASSERT_TRUE(index.Open(Spec("EQ.IND"))) << DBFErrorMessage();
  EXPECT_EQ(index.RecordNumber(index.Find("a")), 3u);
  for (std::uint32_t record = 1; record <= 3; ++record) {
    EXPECT_EQ(index.RecordNumber(index.Locate("a", record)), record);
  }
  ASSERT_NE(index.Insert("a", 5), 0u);
  EXPECT_EQ(WalkForward(index), (std::vector<Entry>{{"a", 1}, {"a", 2}, {"a", 3}, {"a", 5}, {"b", 4}}));
}

}  // namespace
}  // namespace kit::testing
