// Randomised comparison of the index with an ordered set of (key, record number)
// under a mix of appends and key changes, on ascending and descending indexes, with
// the file reopened along the way to check that every change reached it; once with the
// usual node cache and once with one too small for the index, which then gives blocks
// back and reads them again all the time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <set>

#include "db/kit/errors.h"
#include "db/kit/index_file.h"
#include "index_bytes_support.h"

namespace kit::testing {
namespace {

using IndexModel = IndexFileTest;

// Index order: stored keys ascending (keys descending for a DESCENDING index),
// equal keys by record number.
struct IndexOrder {
  bool descending;
  bool operator()(const Entry& a, const Entry& b) const {
    if (a.first != b.first) return descending ? a.first > b.first : a.first < b.first;
    return a.second < b.second;
  }
};

// Keys of four characters from a small alphabet, so that equal keys and shared
// prefixes are common.
std::string RandomKey(std::mt19937& random) {
  static const char kAlphabet[] = " ab~";
  std::string key;
  for (int i = 0; i < 4; ++i) key.push_back(kAlphabet[random() % 4]);
  return key;
}

void CheckAgainstModel(const IndexFile& index, const std::set<Entry, IndexOrder>& model,
                       std::mt19937& random) {
  const std::vector<Entry> expected(model.begin(), model.end());
  ASSERT_EQ(WalkForward(index), expected);
  ASSERT_EQ(WalkBackward(index), expected);
  ASSERT_EQ(index.RecordCount(), model.size());
  ASSERT_EQ(index.LowestRecord(), expected.front().second);
  ASSERT_EQ(index.HighestRecord(), expected.back().second);
  for (int probe = 0; probe < 20; ++probe) {
    std::string prefix = RandomKey(random).substr(0, 1 + random() % 4);
    auto first = std::find_if(expected.begin(), expected.end(),
                              [&](const Entry& e) { return e.first.compare(0, prefix.size(), prefix) == 0; });
    std::uint32_t want = first == expected.end() ? 0 : first->second;
    ASSERT_EQ(index.RecordNumber(index.Find(prefix)), want) << '"' << prefix << '"';
  }
}

// Sets the bound of the node cache for the index files opened while it lives.
class ScopedNodeCache {
 public:
  explicit ScopedNodeCache(std::size_t bytes) : saved_(IndexNodeCacheBytes) { IndexNodeCacheBytes = bytes; }
  ~ScopedNodeCache() { IndexNodeCacheBytes = saved_; }

 private:
  std::size_t saved_;
};

TEST_F(IndexModel, AppendsAndMovesMatchAnOrderedSet) {
  const std::size_t usualCache = IndexNodeCacheBytes;
  for (std::size_t cacheBytes : {usualCache, std::size_t{1}}) {
    for (bool descending : {false, true}) {
      for (unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(::testing::Message()
                     << "cache " << cacheBytes << ", descending " << descending << ", seed " << seed);
        ScopedNodeCache cache(cacheBytes);
        std::mt19937 random(seed);
        std::set<Entry, IndexOrder> model(IndexOrder{descending});
        std::map<std::uint32_t, std::string> keyOf;
        std::string keys;
        for (std::uint32_t record = 1; record <= 50; ++record) {
          keyOf[record] = RandomKey(random);
          keys += keyOf[record];
          model.emplace(keyOf[record], record);
        }
        const IndexSpec spec = Spec("MODEL.IND", descending);
        ASSERT_TRUE(IndexFile::Build(spec, 4, keys));
        IndexFile index;
        ASSERT_TRUE(index.Open(spec));
        for (int step = 1; step <= 3000; ++step) {
          auto record = static_cast<std::uint32_t>(keyOf.size());
          std::string key = RandomKey(random);
          if (random() % 5 < 3) {
            ++record;
            ASSERT_NE(index.Insert(key, record), 0u) << DBFErrorMessage();
          } else {
            record = 1 + random() % record;
            NodeNumber node = index.Locate(keyOf[record], record);
            ASSERT_EQ(index.RecordNumber(node), record);
            NodeNumber moved = index.Move(node, key);
            ASSERT_EQ(index.RecordNumber(moved), record) << DBFErrorMessage();
            model.erase(Entry(keyOf[record], record));
          }
          keyOf[record] = key;
          model.emplace(key, record);
          if (step % 250 == 0) CheckAgainstModel(index, model, random);
          if (step % 1000 == 0) {
            index.Close();
            ASSERT_TRUE(index.Open(spec)) << DBFErrorMessage();
            CheckAgainstModel(index, model, random);
            double limit = std::log(static_cast<double>(model.size())) / std::log(1.5) + 1;
            EXPECT_LE(index.Height(), limit);
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace kit::testing
