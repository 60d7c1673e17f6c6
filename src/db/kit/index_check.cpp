// The walk goes in key order (smaller subtree, node, greater subtree) from node 1. The
// kit builds trees level by level, so the nodes of one level that such a walk visits lie
// one after the other in the file: a window of records per level, refilled when the walk
// leaves it, reads each record about once, a few windows are all the memory it needs,
// and any other shape is still checked, only with more reads. The faults are reported in
// a fixed order of precedence, whatever order the walk meets them in.
#include "db/kit/index_check.h"

#include <sys/types.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <vector>

#include "db/kit/file_io.h"
#include "db/kit/index_layout.h"

namespace kit {

namespace {

constexpr std::string_view kInvalidNode = "Invalid node";
constexpr std::string_view kCountMismatch = "Node count mismatch";
constexpr std::string_view kInvalidLink = "Invalid node link";
constexpr std::string_view kInvalidRecord = "Invalid record number";
constexpr std::string_view kKeysOutOfOrder = "Keys out of order";
constexpr std::string_view kInvalidSize = "Invalid node size";

constexpr int kWindows = 64;  // levels deeper than this share windows
constexpr std::size_t kWindowBytes = 32 * 1024;
constexpr std::size_t kScanBytes = 64 * 1024;
constexpr std::size_t kOverRead = 8;  // key comparisons read up to 8 bytes at a time

std::uint32_t Get32(const std::uint8_t* bytes) {
  return std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 | std::uint32_t{bytes[2]} << 16 |
         std::uint32_t{bytes[3]} << 24;
}

std::uint64_t BigEndian64(const std::uint8_t* bytes) {
  std::uint64_t value;
  std::memcpy(&value, bytes, sizeof value);
  if constexpr (std::endian::native == std::endian::little) value = __builtin_bswap64(value);
  return value;
}

// Compares the `length`-byte keys at `a` and `b` bytewise, eight bytes at a time; both
// may be read up to kOverRead bytes beyond their end.
int KeyOrder(const std::uint8_t* a, const std::uint8_t* b, std::size_t length) {
  for (;; a += 8, b += 8, length -= 8) {
    std::uint64_t x = BigEndian64(a);
    std::uint64_t y = BigEndian64(b);
    if (length < 8) {
      if (length == 0) return 0;
      const int unused = static_cast<int>(8 - length) * 8;
      x >>= unused;
      y >>= unused;
      return x < y ? -1 : x > y ? 1 : 0;
    }
    if (x != y) return x < y ? -1 : 1;
  }
}

// Whether a node record carries its own number and the file's key length.
bool RecordIsNode(const std::uint8_t* record, std::uint32_t node, std::uint8_t keyLength) {
  return Get32(record + 4) == node && record[20] == keyLength;
}

// Reads the records 1..slots in file order; the first fault of a record of its own
// (kInvalidNode), or an empty text. `firstRecordNumber` receives node 1's record number.
IndexCheck ScanRecords(int fd, std::uint8_t keyLength, std::uint32_t slots,
                       std::uint32_t& firstRecordNumber) {
  IndexCheck check;
  const std::size_t recordSize = index_layout::RecordSize(keyLength);
  std::vector<std::uint8_t> chunk(std::max<std::size_t>(1, kScanBytes / recordSize) * recordSize);
  for (std::uint32_t node = 1; node <= slots;) {
    const std::size_t wanted =
        std::min<std::size_t>(chunk.size(), std::size_t{slots - node + 1} * recordSize);
    const ssize_t got =
        ReadAt(fd, chunk.data(), wanted, static_cast<off_t>(node) * static_cast<off_t>(recordSize));
    if (got < 0) {
      check.ReadFailed = true;
      return check;
    }
    if (static_cast<std::size_t>(got) != wanted) {
      check.Fault = kInvalidSize;
      return check;
    }
    if (node == 1) firstRecordNumber = Get32(chunk.data());
    for (const std::uint8_t* record = chunk.data(); record < chunk.data() + wanted;
         record += recordSize, ++node) {
      if (!RecordIsNode(record, node, keyLength)) {
        check.Fault = kInvalidNode;
        return check;
      }
    }
  }
  return check;
}

// The node records the walk looks at: a window of consecutive records per tree level.
class LevelWindows {
 public:
  LevelWindows(int fd, std::uint8_t keyLength, std::uint32_t slots)
      : fd_(fd),
        recordSize_(index_layout::RecordSize(keyLength)),
        slots_(slots),
        perWindow_(static_cast<std::uint32_t>(std::max<std::size_t>(1, kWindowBytes / recordSize_))),
        bytes_(new std::uint8_t[kWindows * perWindow_ * recordSize_ + kOverRead]) {}

  // Node `node` (1..slots) as seen at tree level `depth`; null after a failed read
  // (ReadFailed) or when the file is shorter than it was (ShortRead).
  const std::uint8_t* Node(std::uint32_t node, std::uint32_t depth) {
    const int index = WindowOf(depth);
    Window& window = windows_[index];
    std::uint32_t offset = node - window.First;
    if (offset >= window.Count) {
      if (!Fill(window, index, node)) return nullptr;
      offset = 0;
    }
    return window.Bytes + std::size_t{offset} * recordSize_;
  }
  bool ReadFailed() const { return readFailed_; }
  // The window a level reads through, and how often it was refilled: a record pointer
  // into it stays valid while the count is the same.
  static int WindowOf(std::uint32_t depth) { return static_cast<int>(depth % kWindows); }
  std::uint64_t Fills(int window) const { return windows_[window].Fills; }

 private:
  struct Window {
    std::uint8_t* Bytes = nullptr;
    std::uint32_t First = 0;
    std::uint32_t Count = 0;
    std::uint64_t Fills = 0;
  };

  bool Fill(Window& window, int index, std::uint32_t node) {
    ++window.Fills;
    window.Bytes = bytes_.get() + std::size_t{static_cast<unsigned>(index)} * perWindow_ * recordSize_;
    window.Count = 0;
    const std::uint32_t count = std::min(perWindow_, slots_ - node + 1);
    const std::size_t wanted = std::size_t{count} * recordSize_;
    const ssize_t got =
        ReadAt(fd_, window.Bytes, wanted, static_cast<off_t>(node) * static_cast<off_t>(recordSize_));
    if (got != static_cast<ssize_t>(wanted)) {
      readFailed_ = got < 0;
      return false;
    }
    window.First = node;
    window.Count = count;
    return true;
  }

  int fd_;
  std::size_t recordSize_;
  std::uint32_t slots_;
  std::uint32_t perWindow_;
  std::unique_ptr<std::uint8_t[]> bytes_;
  Window windows_[kWindows];
  bool readFailed_ = false;
};

// The walk over a file whose node count matches its header. Faults of links end it at
// once; faults of record numbers and key order are noted and the walk goes on, since a
// link fault found later takes precedence over them. While every level has a window of
// its own, a record stays where it was read until the walk has left its subtree; with
// `kShared` levels deeper than kWindows share windows and records are read again where
// a deeper level has refilled theirs. Without it, a deeper tree sets `tooDeep` and ends
// the walk.
template <bool kShared>
IndexCheck WalkTree(int fd, std::uint8_t keyLength, std::uint32_t slots, bool& tooDeep) {
  IndexCheck check;
  LevelWindows windows(fd, keyLength, slots);
  std::vector<std::uint64_t> recordSeen((std::size_t{slots} >> 6) + 1, 0);
  // A node whose smaller subtree is being walked, with its record as read on the way
  // down, good while its window has not been refilled since.
  struct Frame {
    const std::uint8_t* Record;
    std::uint64_t Fills;
    std::uint32_t Node;
    std::uint32_t Depth;
  };
  std::vector<Frame> pending;
  pending.reserve(64);
  // The key visited last: a pointer into its level's window, or a copy read again once
  // a deeper level sharing that window has refilled it.
  std::uint8_t previousCopy[255 + kOverRead] = {};
  const std::uint8_t* previous = nullptr;
  std::uint32_t previousNode = 0;
  int previousWindow = 0;
  std::uint64_t previousFills = 0;
  std::uint32_t previousRecord = 0;
  const auto recordSize = static_cast<off_t>(index_layout::RecordSize(keyLength));
  bool recordFault = false;
  bool keyFault = false;
  std::uint32_t reached = 0;
  std::uint32_t deepest = 0;

  auto failRead = [&]() {
    if (windows.ReadFailed()) {
      check.ReadFailed = true;
    } else {
      check.Fault = kInvalidSize;
    }
    return check;
  };
  // Down the smaller links from `node`, checking each node's own fields and its parent,
  // to the first node without a smaller subtree, which comes next in key order; the
  // nodes passed on the way wait their turn in `pending`.
  std::uint32_t node = 1;
  std::uint32_t parent = 0;
  std::uint32_t depth = 0;
  for (bool walked = false; !walked;) {
    const std::uint8_t* record;
    for (;; ++depth) {
      if (node > slots) return check.Fault = kInvalidLink, check;
      if (!kShared && depth >= kWindows) {
        tooDeep = true;
        return check;
      }
      record = windows.Node(node, depth);
      if (record == nullptr) return failRead();
      if (!RecordIsNode(record, node, keyLength)) return check.Fault = kInvalidNode, check;
      const std::uint32_t smaller = Get32(record + 12);
      if (Get32(record + 16) != parent || (smaller != 0 && smaller == Get32(record + 8)))
        return check.Fault = kInvalidLink, check;
      const std::uint32_t recordNumber = Get32(record);
      if (recordNumber == 0 || recordNumber > slots ||
          (recordSeen[recordNumber >> 6] >> (recordNumber & 63) & 1) != 0) {
        recordFault = true;
      } else {
        recordSeen[recordNumber >> 6] |= std::uint64_t{1} << (recordNumber & 63);
      }
      if (smaller == 0) break;
      pending.push_back({record, windows.Fills(LevelWindows::WindowOf(depth)), node, depth});
      parent = node;
      node = smaller;
    }
    // Visit in key order: this node, then each waiting one up to the first with a
    // greater subtree, which is walked down next.
    for (;;) {
      ++reached;
      deepest = std::max(deepest, depth + 1);
      const std::uint8_t* key = record + index_layout::kFixedBytes;
      const std::uint32_t recordNumber = Get32(record);
      if (kShared && previous != nullptr && windows.Fills(previousWindow) != previousFills) {
        const ssize_t got =
            ReadAt(fd, previousCopy, keyLength, previousNode * recordSize + index_layout::kFixedBytes);
        if (got != static_cast<ssize_t>(keyLength)) {
          check.ReadFailed = got < 0;
          if (got >= 0) check.Fault = kInvalidSize;
          return check;
        }
        previous = previousCopy;
      }
      if (previous != nullptr) {
        const int order = KeyOrder(previous, key, keyLength);
        keyFault = keyFault || order > 0;
        check.EqualKeysUnordered = check.EqualKeysUnordered || (order == 0 && previousRecord > recordNumber);
      }
      previous = key;
      previousNode = node;
      previousWindow = LevelWindows::WindowOf(depth);
      previousFills = windows.Fills(previousWindow);
      previousRecord = recordNumber;
      if (const std::uint32_t greater = Get32(record + 8); greater != 0) {
        parent = node;
        node = greater;
        ++depth;
        break;
      }
      if (pending.empty()) {
        walked = true;
        break;
      }
      const Frame frame = pending.back();
      pending.pop_back();
      node = frame.Node;
      depth = frame.Depth;
      record = frame.Record;
      if (kShared && windows.Fills(LevelWindows::WindowOf(depth)) != frame.Fills) {
        record = windows.Node(node, depth);
        if (record == nullptr) return failRead();
      }
    }
  }
  if (reached != slots) return check.Fault = kInvalidLink, check;
  if (recordFault) return check.Fault = kInvalidRecord, check;
  if (keyFault) return check.Fault = kKeysOutOfOrder, check;
  check.Height = static_cast<int>(deepest);
  return check;
}

}  // namespace

IndexCheck CheckIndexNodes(int fd, std::uint8_t keyLength, std::uint32_t slots, std::uint32_t recordCount) {
  std::uint32_t firstRecordNumber = 0;
  if (recordCount == 0 || slots != recordCount) {
    IndexCheck check = ScanRecords(fd, keyLength, slots, firstRecordNumber);
    if (check.ReadFailed || !check.Fault.empty()) return check;
    if (slots != std::max<std::uint32_t>(recordCount, 1))
      check.Fault = kCountMismatch;
    else if (firstRecordNumber != 0)
      check.Fault = kInvalidRecord;
    return check;
  }
  bool tooDeep = false;
  IndexCheck check = WalkTree<false>(fd, keyLength, slots, tooDeep);
  if (tooDeep) check = WalkTree<true>(fd, keyLength, slots, tooDeep);
  // A record of its own that is wrong comes before a wrong link, and the walk does not
  // reach every record when links are wrong.
  if (check.Fault == kInvalidLink) {
    IndexCheck scan = ScanRecords(fd, keyLength, slots, firstRecordNumber);
    if (scan.ReadFailed || !scan.Fault.empty()) return scan;
  }
  return check;
}

}  // namespace kit
