// The walk goes in key order (smaller subtree, node, greater subtree) from node 1. The
// kit builds trees level by level, so the nodes of one level that such a walk visits lie
// one after the other in the file: a window of records per level, refilled when the walk
// leaves it, reads each record about once, a few windows are all the memory it needs,
// and any other shape is still checked, only with more reads. The faults are reported in
// a fixed order of precedence, whatever order the walk meets them in.
#include "db/kit/index_check.h"

#include <sys/types.h>

#include <algorithm>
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

constexpr int kWindows = 32;  // levels deeper than this share windows
constexpr std::size_t kWindowBytes = 32 * 1024;
constexpr std::size_t kScanBytes = 64 * 1024;
constexpr std::size_t kOverRead = 8;  // key comparisons read up to 8 bytes at a time

std::uint32_t Get32(const std::uint8_t* bytes) {
  return std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 | std::uint32_t{bytes[2]} << 16 |
         std::uint32_t{bytes[3]} << 24;
}

std::uint64_t BigEndian64(const std::uint8_t* bytes) {
  std::uint64_t value = 0;
  for (int i = 0; i < 8; ++i) value = value << 8 | bytes[i];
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
        bytes_(std::make_unique<std::uint8_t[]>(kWindows * perWindow_ * recordSize_ + kOverRead)) {}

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
// link fault found later takes precedence over them.
IndexCheck WalkTree(int fd, std::uint8_t keyLength, std::uint32_t slots) {
  IndexCheck check;
  LevelWindows windows(fd, keyLength, slots);
  std::vector<std::uint64_t> recordSeen((std::size_t{slots} >> 6) + 1, 0);
  struct Frame {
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
  std::uint32_t node = 1;
  std::uint32_t parent = 0;
  std::uint32_t depth = 0;
  for (;;) {
    // Down the smaller links, checking each node's own fields and its parent.
    for (; node != 0; ++depth) {
      if (node > slots) return check.Fault = kInvalidLink, check;
      const std::uint8_t* record = windows.Node(node, depth);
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
      pending.push_back({node, depth});
      parent = node;
      node = smaller;
    }
    if (pending.empty()) break;
    deepest = std::max(deepest, depth);
    // The node whose smaller subtree is done: in key order after the one visited last.
    const Frame frame = pending.back();
    pending.pop_back();
    ++reached;
    const std::uint8_t* record = windows.Node(frame.Node, frame.Depth);
    if (record == nullptr) return failRead();
    const std::uint8_t* key = record + index_layout::kFixedBytes;
    const std::uint32_t recordNumber = Get32(record);
    if (previous != nullptr && windows.Fills(previousWindow) != previousFills) {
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
    previousNode = frame.Node;
    previousWindow = LevelWindows::WindowOf(frame.Depth);
    previousFills = windows.Fills(previousWindow);
    previousRecord = recordNumber;
    parent = frame.Node;
    node = Get32(record + 8);
    depth = frame.Depth + 1;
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
  IndexCheck check = WalkTree(fd, keyLength, slots);
  // A record of its own that is wrong comes before a wrong link, and the walk does not
  // reach every record when links are wrong.
  if (check.Fault == kInvalidLink) {
    IndexCheck scan = ScanRecords(fd, keyLength, slots, firstRecordNumber);
    if (scan.ReadFailed || !scan.Fault.empty()) return scan;
  }
  return check;
}

}  // namespace kit
