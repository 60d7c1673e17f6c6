#include "db/kit/index_nodes.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "db/kit/errors.h"
#include "db/kit/file_io.h"

namespace kit {

std::size_t IndexNodeCacheBytes = 1 << 20;

namespace {

// The most records one write takes, so that a rebuilt tree goes out in pieces of
// bounded size.
constexpr std::uint32_t kWriteRunRecords = 4096;
constexpr std::size_t kMinimumBlocks = 8;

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
  blockSlot_.assign((std::size_t{slotCount} >> kBlockShift) + 1, -1);
  blockLimit_ = std::max(kMinimumBlocks, IndexNodeCacheBytes / (recordSize_ * kBlockRecords));
}

void IndexNodes::Detach() {
  fd_ = -1;
  fileName_.clear();
  keyLength_ = 0;
  recordSize_ = 0;
  slotCount_ = fileSlots_ = 0;
  blockSlot_.clear();
  blocks_.clear();
  hand_ = 0;
  held_ = 0;
  changed_.clear();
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
  if ((node >> kBlockShift) >= blockSlot_.size()) blockSlot_.push_back(-1);
  std::uint8_t* record = ChangeRecord(node);
  std::memset(record, 0, recordSize_);
  Put32(node, record + 4);
  record[20] = keyLength_;
  return node;
}

std::uint8_t* IndexNodes::Record(NodeNumber node) {
  if (node != 0 && node <= slotCount_) {
    const std::int32_t slot = blockSlot_[node >> kBlockShift];
    std::uint8_t* bytes = nullptr;
    if (slot >= 0) {
      blocks_[static_cast<std::size_t>(slot)].Referenced = true;
      bytes = blocks_[static_cast<std::size_t>(slot)].Bytes.get();
    } else {
      bytes = Load(node >> kBlockShift);
    }
    if (bytes != nullptr) return bytes + std::size_t{node & (kBlockRecords - 1)} * recordSize_;
  }
  return ZeroRecord();
}

std::uint8_t* IndexNodes::ChangeRecord(NodeNumber node) {
  std::uint8_t* record = Record(node);
  if (node == 0 || node > slotCount_ || readFailed_) return ZeroRecord();
  blocks_[static_cast<std::size_t>(blockSlot_[node >> kBlockShift])].Dirty = true;
  changed_.push_back(node);
  return record;
}

std::uint8_t* IndexNodes::Load(std::uint32_t block) {
  const std::size_t slot = TakeFreeSlot();
  Block& entry = blocks_[slot];
  const std::size_t blockBytes = recordSize_ * kBlockRecords;
  if (!entry.Bytes) {
    entry.Bytes = std::make_unique<std::uint8_t[]>(blockBytes);
    ++held_;
  }
  const std::uint32_t firstRecord = block << kBlockShift;
  const std::uint32_t inFile =
      firstRecord > fileSlots_ ? 0 : std::min(kBlockRecords, fileSlots_ + 1 - firstRecord);
  const std::size_t wanted = std::size_t{inFile} * recordSize_;
  std::memset(entry.Bytes.get() + wanted, 0, blockBytes - wanted);
  ssize_t got = ReadAt(fd_, entry.Bytes.get(), wanted, static_cast<off_t>(firstRecord) * recordSize_);
  if (got != static_cast<ssize_t>(wanted)) {
    if (got >= 0) errno = 0;
    entry.Bytes.reset();
    --held_;
    readFailed_ = true;
    FailErrno("Error reading index file: " + fileName_, kErrIndexFile);
    return nullptr;
  }
  entry.Number = block;
  entry.Referenced = true;
  entry.Dirty = false;
  blockSlot_[block] = static_cast<std::int32_t>(slot);
  return entry.Bytes.get();
}

// An entry of blocks_ for a block to be loaded: one without bytes, a new one while the
// cache is below its bound, else the first clean block the clock hand finds that was not
// looked at since it last passed. Only when every block holds changes does it grow.
std::size_t IndexNodes::TakeFreeSlot() {
  for (std::size_t i = 0; i < blocks_.size(); ++i) {
    if (!blocks_[i].Bytes) return i;
  }
  if (blocks_.size() < blockLimit_) {
    blocks_.emplace_back();
    return blocks_.size() - 1;
  }
  for (std::size_t looked = 0; looked < 2 * blocks_.size(); ++looked) {
    const std::size_t i = hand_;
    hand_ = (hand_ + 1) % blocks_.size();
    Block& entry = blocks_[i];
    if (entry.Dirty) continue;
    if (entry.Referenced) {
      entry.Referenced = false;
      continue;
    }
    blockSlot_[entry.Number] = -1;
    return i;
  }
  blocks_.emplace_back();
  return blocks_.size() - 1;
}

// Gives back clean blocks beyond the bound (after changes made it grow).
void IndexNodes::KeepToBound() {
  for (std::size_t i = blocks_.size(); i-- > 0 && held_ > blockLimit_;) {
    Block& entry = blocks_[i];
    if (!entry.Bytes || entry.Dirty) continue;
    blockSlot_[entry.Number] = -1;
    entry.Bytes.reset();
    --held_;
  }
  while (!blocks_.empty() && !blocks_.back().Bytes) blocks_.pop_back();
  if (hand_ >= blocks_.size()) hand_ = 0;
}

std::size_t IndexNodes::ChangedCount() {
  std::sort(changed_.begin(), changed_.end());
  changed_.erase(std::unique(changed_.begin(), changed_.end()), changed_.end());
  return changed_.size();
}

// Writes records first..last, which are changed and so cached, in one system call.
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
  ChangedCount();
  struct Run {
    NodeNumber First, Last;
  };
  std::vector<Run> runs;
  for (std::size_t i = 0; i < changed_.size();) {
    std::size_t end = i + 1;
    while (end < changed_.size() && changed_[end] == changed_[end - 1] + 1 && end - i < kWriteRunRecords)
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
    const std::int32_t slot = blockSlot_[node >> kBlockShift];
    if (slot >= 0) blocks_[static_cast<std::size_t>(slot)].Dirty = false;
  }
  changed_.clear();
  KeepToBound();
  return true;
}

}  // namespace kit
