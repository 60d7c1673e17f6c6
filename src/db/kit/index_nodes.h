// The node records of an open index file, read on demand into a bounded cache of blocks
// of consecutive records and changed there; the changed records are then written back,
// each run of consecutive ones in one write. The index tree works on them; the byte
// layout of a record is in index_layout.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "db/kit/block_cache.h"
#include "db/kit/index_layout.h"

namespace kit {

// A node's number (its record in the file); 0 stands for "no node".
using NodeNumber = std::uint32_t;

// Puts node numbers in ascending order, as std::sort would, in time linear in their count
// (rebalancing and writing back sort whole subtrees of them).
void SortNodeNumbers(std::vector<NodeNumber>& numbers);

// The most bytes of node records an open index keeps in memory beyond those changed and
// not yet written. Tests lower it to make the cache give blocks back.
extern std::size_t IndexNodeCacheBytes;

class IndexNodes {
 public:
  IndexNodes() = default;
  IndexNodes(const IndexNodes&) = delete;
  IndexNodes& operator=(const IndexNodes&) = delete;

  // Starts on the open file `fd` (not owned) holding node records 1 to `slotCount` of
  // key length `keyLength`; `fileName` names it in messages. Forgets what it held before.
  void Attach(int fd, std::string fileName, std::uint8_t keyLength, std::uint32_t slotCount);
  // Forgets the file and everything cached.
  void Detach();

  std::uint8_t KeyLength() const { return keyLength_; }
  std::uint32_t SlotCount() const { return slotCount_; }

  // The fields of node `node` (1 to SlotCount()). A node that cannot be read fails with
  // kErrIndexFile under the error rule and reads as all zero; ReadFailed() then tells.
  std::uint32_t RecordNumber(NodeNumber node) { return Get(node, 0); }
  NodeNumber Greater(NodeNumber node) { return Get(node, 8); }
  NodeNumber Smaller(NodeNumber node) { return Get(node, 12); }
  NodeNumber Parent(NodeNumber node) { return Get(node, 16); }
  index_layout::NodeLinks Links(NodeNumber node);
  // The stored key of `node`: KeyLength() bytes, valid until the next call on this object.
  const std::uint8_t* Key(NodeNumber node) { return Record(node) + index_layout::kFixedBytes; }
  bool ReadFailed() const { return readFailed_; }

  // Changes to node `node`, made in memory and remembered for WriteChanged.
  void SetRecordNumber(NodeNumber node, std::uint32_t record) { Set(node, 0, record); }
  void SetGreater(NodeNumber node, NodeNumber child) { Set(node, 8, child); }
  void SetSmaller(NodeNumber node, NodeNumber child) { Set(node, 12, child); }
  void SetParent(NodeNumber node, NodeNumber parent) { Set(node, 16, parent); }
  void SetLinks(NodeNumber node, const index_layout::NodeLinks& links);
  void SetKey(NodeNumber node, const std::uint8_t* key);
  // Adds node SlotCount() + 1 at the end of the file (links and key zero) and returns it.
  NodeNumber AddSlot();

  // Starts counting the records one update changes (the changes since the last
  // WriteChanged all stay to be written); ChangedAtMost tells whether they are at most
  // `count` records, of those not changed since the last WriteChanged before it.
  void BeginUpdate() { updateStart_ = changed_.size(); }
  bool ChangedAtMost(std::size_t count) const;
  // Whether the blocks held (changed ones included) exceed the cache's bound.
  bool OverBound() const { return cache_.OverBound(); }
  // Writes every changed record, each run of consecutive records in one write; the run
  // that ends the file first when `endFirst`. False with errno set on failure (the
  // changes then stay, unwritten). Afterwards the cache keeps to its bound again.
  bool WriteChanged(bool endFirst);

 private:
  // A block is kBlockRecords records; record 0 of block 0 is the header.
  static constexpr int kBlockShift = 7;
  static constexpr std::uint32_t kBlockRecords = 1u << kBlockShift;

  std::uint32_t Get(NodeNumber node, std::size_t offset);
  void Set(NodeNumber node, std::size_t offset, std::uint32_t value);
  std::uint8_t* Record(NodeNumber node);
  std::uint8_t* ChangeRecord(NodeNumber node);
  std::uint8_t* Load(std::uint32_t block);
  bool WriteRun(NodeNumber first, NodeNumber last);

  int fd_ = -1;
  std::string fileName_;
  std::uint8_t keyLength_ = 0;
  std::size_t recordSize_ = 0;
  std::uint32_t slotCount_ = 0;
  std::uint32_t fileSlots_ = 0;      // node records the file holds
  BlockCache cache_;                 // changed blocks are pinned until written
  std::vector<NodeNumber> changed_;  // in the order of their first change since written
  std::vector<bool> unwritten_;      // by node: in changed_
  std::size_t updateStart_ = 0;
  bool readFailed_ = false;
};

}  // namespace kit
