// Index files the open must refuse, and the being-changed mark that an interrupted
// update leaves behind.
#include <sys/resource.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>

#include "db/kit/errors.h"
#include "db/kit/index_file.h"
#include "index_bytes_support.h"

namespace kit::testing {
namespace {

using IndexDamage = IndexFileTest;

// A sound index of three records: "b" (record 2) at the root, "a" and "c" below it.
std::vector<RawNode> SoundNodes() {
  // Slot 1 is the root; its greater link goes to slot 3 and its smaller link to slot 2, and both
  // name slot 1 as parent. Record numbers are independent of slots: slot 1 holds record 2.
  return {{2, 3, 2, 0, "b"}, {1, 0, 0, 1, "a"}, {3, 0, 0, 1, "c"}};
}

// A chain of 100 greater links (deeper than the levels the check gives a window each),
// keys "000" to "099" in slots 1 to 100, with `change` made to slot `slot`.
template <class Change>
std::string DeepChain(std::size_t slot, Change change) {
  std::vector<RawNode> nodes;
  for (std::uint32_t n = 1; n <= 100; ++n) {
    char key[4];
    std::snprintf(key, sizeof key, "%03u", n - 1);
    // Slot n holds record n and has slot n - 1 as parent, which gives the root parent 0. The last
    // slot ends the chain with greater link 0.
    nodes.push_back({n, n < 100 ? n + 1 : 0, 0, n - 1, key});
  }
  change(nodes[slot - 1]);
  return IndexBytes(3, 100, nodes);
}

// Works on its own copy, so the caller's string stays as it is, and overwrites with.size() bytes
// without shifting those behind them.
std::string Patched(std::string bytes, std::size_t offset, const std::string& with) {
  return bytes.replace(offset, with.size(), with);
}

TEST_F(IndexDamage, OpenRefusesDamagedFiles) {
  // Lowest and highest are record numbers, not slots: "a" belongs to record 1 and "c" to record 3.
  const std::string sound = IndexBytes(1, 3, SoundNodes(), 1, 3);
  // Serves damage to the fields of RawNode. A node's own number and key length are filled in by
  // IndexBytes, so those cases patch the finished bytes instead.
  auto with = [](std::size_t slot, auto change) {
    std::vector<RawNode> nodes = SoundNodes();
    change(nodes[slot - 1]);
    return IndexBytes(1, 3, nodes, 1, 3);
  };
  // Offsets for key length 1: the key length is at 10, the low byte of the record count at 13, the
  // mark at 17 and node 1 at 22, with its own number 4 bytes in and its key length 20 bytes in. A
  // bare 22-byte header is refused as well, because even an empty index has a node 1.
  struct Case {
    const char* what;
    std::string bytes;
    const char* detail;  // nullptr: the version mismatch message
  } cases[] = {
      {"another signature", Patched(sound, 0, "2T"), nullptr},
      {"a header cut short", sound.substr(0, 15), "Invalid node size"},
      {"key length 0", Patched(sound, 10, std::string(1, '\0')), "Invalid node size"},
      {"a partial node at the end", sound + "x", "Invalid node size"},
      {"a header without nodes", sound.substr(0, 22), "Invalid node size"},
      {"the being-changed mark", Patched(sound, 17, "QCHG"), "Interrupted update"},
      {"a link beyond the file", with(1, [](RawNode& n) { n.Greater = 9; }), "Invalid node link"},
      {"a wrong parent", with(3, [](RawNode& n) { n.Parent = 2; }), "Invalid node link"},
      {"a root with a parent", with(1, [](RawNode& n) { n.Parent = 3; }), "Invalid node link"},
      {"a node linking back to the root", with(2, [](RawNode& n) { n.Smaller = 1; }), "Invalid node link"},
      {"a node linking to itself", with(3, [](RawNode& n) { n.Greater = 3; }), "Invalid node link"},
      {"a node never reached", with(1, [](RawNode& n) { n.Greater = 0; }), "Invalid node link"},
      {"a node reached twice", with(1, [](RawNode& n) { n.Greater = 2; }), "Invalid node link"},
      {"keys out of order", with(2, [](RawNode& n) { n.Key = "d"; }), "Keys out of order"},
      {"a record number twice", with(3, [](RawNode& n) { n.Record = 1; }), "Invalid record number"},
      {"a record number beyond the count", with(3, [](RawNode& n) { n.Record = 4; }),
       "Invalid record number"},
      {"a record number 0", with(1, [](RawNode& n) { n.Record = 0; }), "Invalid record number"},
      {"more records than nodes", Patched(sound, 13, std::string(1, '\4')), "Node count mismatch"},
      {"a wrong own node number", Patched(sound, 22 + 4, std::string(1, '\7')), "Invalid node"},
      {"a wrong node key length", Patched(sound, 22 + 20, std::string(1, '\2')), "Invalid node"},
      {"keys out of order deep in a chain", DeepChain(90, [](RawNode& n) { n.Key = "000"; }),
       "Keys out of order"},
      {"a wrong parent deep in a chain", DeepChain(95, [](RawNode& n) { n.Parent = 3; }),
       "Invalid node link"},
      {"a record number twice deep in a chain", DeepChain(99, [](RawNode& n) { n.Record = 7; }),
       "Invalid record number"},
      {"an empty index with a record number", IndexBytes(1, 0, {{5, 0, 0, 0, ""}}), "Invalid record number"},
      {"an empty index with two nodes", IndexBytes(1, 0, {{0, 0, 0, 0, ""}, {0, 0, 0, 0, ""}}),
       "Node count mismatch"},
  };
  const std::string path = dir_.Path("BAD.IND");
  for (const Case& c : cases) {
    WriteWholeFile(path, c.bytes);
    IndexFile index;
    // Drops the error of the case before, so the checks below cannot pass on a stale value.
    ClearError();
    EXPECT_FALSE(index.Open(Spec("BAD.IND"))) << c.what;
    EXPECT_FALSE(index.IsOpen()) << c.what;
    EXPECT_EQ(DBFError, kErrIndexFile) << c.what;
    std::string expected = c.detail == nullptr ? "Index file version mismatch: " + path
                                               : "Index file corrupted. " + path + " (" + c.detail + ").";
    EXPECT_EQ(DBFErrorMessage(), expected) << c.what;
  }
  // The unchanged bytes open under the same name, so the refusals of their altered copies come
  // from the alterations and not from the base file.
  WriteWholeFile(path, sound);
  IndexFile index;
  ASSERT_TRUE(index.Open(Spec("BAD.IND")));
  EXPECT_EQ(WalkForward(index), (std::vector<Entry>{{"a", 1}, {"b", 2}, {"c", 3}}));
}

TEST_F(IndexDamage, MissingFileReportsTheSystemError) {
  IndexFile index;
  EXPECT_FALSE(index.Open(Spec("NONE.IND")));
  EXPECT_EQ(DBFError, ENOENT);
  // rfind starting at 0 can match only at the very beginning, which makes this a prefix test; the
  // rest of the message is left open.
  EXPECT_EQ(DBFErrorMessage().rfind("Unable to open index: " + dir_.Path("NONE.IND"), 0), 0u);
}

TEST_F(IndexDamage, ReservedBytesOfOtherToolsAreKeptAndTheMarkCleared) {
  // Bytes 17 to 20 hold "QCH!", one character off the mark "QCHG", so Open accepts the file.
  // Insert must then leave zeros there, while bytes 11 and 12 come through unchanged.
  std::string bytes = Patched(Patched(IndexBytes(1, 3, SoundNodes(), 1, 3), 11, "\xAB\xCD"), 17, "QCH!");
  WriteWholeFile(dir_.Path("OTHER.IND"), bytes);
  IndexFile index;
  ASSERT_TRUE(index.Open(Spec("OTHER.IND"))) << DBFErrorMessage();
  ASSERT_NE(index.Insert("d", 4), 0u);
  std::string after = ReadWholeFile(dir_.Path("OTHER.IND"));
  EXPECT_EQ(after.substr(11, 2), "\xAB\xCD");
  EXPECT_EQ(after.substr(17, 4), std::string(4, '\0'));
}

// Limits the size of files this process may write, for the lifetime of the object.
class TFileSizeLimit {
 public:
  explicit TFileSizeLimit(rlim_t bytes) {
    // By default SIGXFSZ ends the process. With the signal ignored, a write past the limit fails
    // with EFBIG instead, which the index code can report.
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit limit = previous_;
    // Only the soft limit is lowered; the hard limit stays, so the destructor can raise the soft
    // one again without special rights.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~TFileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previousHandler_);
  }

 private:
  rlimit previous_;
  void (*previousHandler_)(int);
};

TEST_F(IndexDamage, UpdateCutShortLeavesTheFileMarked) {
  IndexFile index;
  BuildAndOpen(index, "CUT.IND", {"b", "a", "c"});
  const std::string path = dir_.Path("CUT.IND");
  {
    // The limit equals the present size, 4 * 22 = 88 bytes. The mark at 17 can still be written in
    // place, but node 4 would start at 88.
    TFileSizeLimit limit(ReadWholeFile(path).size());  // the new node cannot be written
    EXPECT_EQ(index.Insert("d", 4), 0u);
  }
  EXPECT_EQ(DBFError, EFBIG);
  EXPECT_EQ(DBFErrorMessage().rfind("Error writing index file: " + path, 0), 0u);
  EXPECT_EQ(ReadWholeFile(path).substr(17, 4), "QCHG");
  // The size limit is lifted by now, so this refusal comes from the index object, which still
  // reports EFBIG.
  EXPECT_EQ(index.Insert("e", 5), 0u);  // no further change goes to a file left half-written
  EXPECT_EQ(DBFError, EFBIG);
  // A second object knows nothing of the failed insert; it refuses the file because of the mark on
  // disk.
  IndexFile reopened;
  EXPECT_FALSE(reopened.Open(Spec("CUT.IND")));
  EXPECT_EQ(DBFErrorMessage(), "Index file corrupted. " + path + " (Interrupted update).");
}

}  // namespace
}  // namespace kit::testing
