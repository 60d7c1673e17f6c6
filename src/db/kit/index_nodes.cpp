#include "db/kit/index_nodes.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <utility>

#include "db/kit/errors.h"
#include "db/kit/file_io.h"

namespace kit {

std::size_t IndexNodeCacheBytes = 1 << 20;

namespace {

// The most records one write takes, so that a rebuilt tree goes out in pieces of
// bounded size.
constexpr std::uint32_t kWriteRunRecords = 4096;
// Changed records this close together go out in one write, the unchanged ones between
// them written again as they are (both are in cached blocks then).
constexpr std::uint32_t kMergeGapRecords = 32;

std::uint32_t Get32(const std::uint8_t* bytes) {
  return std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 | std::uint32_t{bytes[2]} << 16 |
         std::uint32_t{bytes[3]} << 24;
}

void Put32(std::uint32_t value, std::uint8_t* bytes) {
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// A record of zeros standing for a node that does not exist or could not be read; what
// is changed in it goes nowhere.
std::uint8_t* ZeroRecord() {
  static thread_local std::uint8_t zeros[index_layout::kFixedBytes + 255];
  std::memset(zeros, 0, sizeof zeros);
  return zeros;
}

}  // namespace

void IndexNodes::Attach(int fd, std::string fileName, std::uint8_t keyLength, std::uint32_t slotCount) {
  Detach();
  fd_ = fd;
  fileName_ = std::move(fileName);
  keyLength_ = keyLength;
  recordSize_ = index_layout::RecordSize(keyLength);
  slotCount_ = fileSlots_ = slotCount;
  cache_.Reset(recordSize_ * kBlockRecords, IndexNodeCacheBytes);
}

void IndexNodes::Detach() {
  fd_ = -1;
  fileName_.clear();
  keyLength_ = 0;
  recordSize_ = 0;
  slotCount_ = fileSlots_ = 0;
  cache_.Reset(0, 0);
  changed_.clear();
  unwritten_.clear();
  readFailed_ = false;
}

index_layout::NodeLinks IndexNodes::Links(NodeNumber node) {
  const std::uint8_t* record = Record(node);
  return {Get32(record), Get32(record + 8), Get32(record + 12), Get32(record + 16)};
}

std::uint32_t IndexNodes::Get(NodeNumber node, std::size_t offset) {
  return Get32(Record(node) + offset);
}

void IndexNodes::Set(NodeNumber node, std::size_t offset, std::uint32_t value) {
  Put32(value, ChangeRecord(node) + offset);
}

void IndexNodes::SetLinks(NodeNumber node, const index_layout::NodeLinks& links) {
  std::uint8_t* record = ChangeRecord(node);
  Put32(links.RecordNumber, record);
  Put32(links.Greater, record + 8);
  Put32(links.Smaller, record + 12);
  Put32(links.Parent, record + 16);
}

void IndexNodes::SetKey(NodeNumber node, const std::uint8_t* key) {
  std::memcpy(ChangeRecord(node) + index_layout::kFixedBytes, key, keyLength_);
}

NodeNumber IndexNodes::AddSlot() {
  const NodeNumber node = ++slotCount_;
  std::uint8_t* record = ChangeRecord(node);
  std::memset(record, 0, recordSize_);
  Put32(node, record + 4);
  record[20] = keyLength_;
  return node;
}

std::uint8_t* IndexNodes::Record(NodeNumber node) {
  if (node != 0 && node <= slotCount_) {
    std::uint8_t* bytes = cache_.Find(node >> kBlockShift);
    if (bytes == nullptr) bytes = Load(node >> kBlockShift);
    if (bytes != nullptr) return bytes + std::size_t{node & (kBlockRecords - 1)} * recordSize_;
  }
  return ZeroRecord();
}

std::uint8_t* IndexNodes::ChangeRecord(NodeNumber node) {
  std::uint8_t* record = Record(node);
  if (node == 0 || node > slotCount_ || readFailed_) return ZeroRecord();
  cache_.Pin(node >> kBlockShift, true);
  // One entry a node until it is written: a burst changes the nodes near the root
  // again and again.
  if (node >= unwritten_.size()) unwritten_.resize(std::max<std::size_t>(node + 1, 2 * unwritten_.size()));
  if (!unwritten_[node]) {
    unwritten_[node] = true;
    changed_.push_back(node);
  }
  return record;
}

std::uint8_t* IndexNodes::Load(std::uint32_t block) {
  std::uint8_t* bytes = cache_.Add(block);
  const std::size_t blockBytes = cache_.BlockBytes();
  const std::uint32_t firstRecord = block << kBlockShift;
  const std::uint32_t inFile =
      firstRecord > fileSlots_ ? 0 : std::min(kBlockRecords, fileSlots_ + 1 - firstRecord);
  const std::size_t wanted = std::size_t{inFile} * recordSize_;
  std::memset(bytes + wanted, 0, blockBytes - wanted);
  ssize_t got = ReadAt(fd_, bytes, wanted, static_cast<off_t>(firstRecord) * static_cast<off_t>(recordSize_));
  if (got == static_cast<ssize_t>(wanted)) return bytes;
  if (got >= 0) errno = 0;
  cache_.Drop(block);
  readFailed_ = true;
  FailErrno("Error reading index file: " + fileName_, kErrIndexFile);
  return nullptr;
}

// Least significant byte first, one counting pass per byte; a byte that is the same in
// every number (the high ones, mostly) needs no pass.
void SortNodeNumbers(std::vector<NodeNumber>& numbers) {
  constexpr std::size_t kSmall = 64;
  if (numbers.size() <= kSmall) {
    std::sort(numbers.begin(), numbers.end());
    return;
  }
  std::vector<NodeNumber> sorted(numbers.size());
  for (int shift = 0; shift < 32; shift += 8) {
    std::size_t counts[256] = {};
    for (NodeNumber number : numbers) ++counts[(number >> shift) & 0xFF];
    if (counts[(numbers.front() >> shift) & 0xFF] == numbers.size()) continue;
    std::size_t next = 0;
    for (std::size_t& count : counts) next += std::exchange(count, next);
    for (NodeNumber number : numbers) sorted[counts[(number >> shift) & 0xFF]++] = number;
    numbers.swap(sorted);
  }
}

bool IndexNodes::ChangedAtMost(std::size_t count) const {
  return changed_.size() - updateStart_ <= count;
}

// Writes records first..last, which are in cached blocks (those of changed records), in
// one system call.
bool IndexNodes::WriteRun(NodeNumber first, NodeNumber last) {
  std::vector<std::string_view> pieces;
  for (NodeNumber node = first; node <= last;) {
    const NodeNumber blockEnd = std::min(last, (node | (kBlockRecords - 1)));
    const std::uint8_t* bytes = Record(node);
    pieces.emplace_back(reinterpret_cast<const char*>(bytes), std::size_t{blockEnd - node + 1} * recordSize_);
    node = blockEnd + 1;
  }
  return WritePiecesAt(fd_, pieces, static_cast<off_t>(first) * static_cast<off_t>(recordSize_));
}

bool IndexNodes::WriteChanged(bool endFirst) {
  SortNodeNumbers(changed_);
  struct Run {
    NodeNumber First, Last;
  };
  std::vector<Run> runs;
  for (std::size_t i = 0; i < changed_.size();) {
    std::size_t end = i + 1;
    while (end < changed_.size() && changed_[end] - changed_[end - 1] <= kMergeGapRecords &&
           changed_[end] - changed_[i] < kWriteRunRecords)
      ++end;
    runs.push_back({changed_[i], changed_[end - 1]});
    i = end;
  }
  if (endFirst && !runs.empty() && runs.back().Last == slotCount_)
    std::rotate(runs.begin(), runs.end() - 1, runs.end());
  for (const Run& run : runs) {
    if (!WriteRun(run.First, run.Last)) return false;
  }
  fileSlots_ = slotCount_;
  for (NodeNumber node : changed_) {
    cache_.Pin(node >> kBlockShift, false);
    unwritten_[node] = false;
  }
  changed_.clear();
  updateStart_ = 0;
  cache_.KeepToBound();
  return true;
}

}  // namespace kit
