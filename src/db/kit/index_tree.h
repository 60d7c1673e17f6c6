// The search tree of an index held in memory: node links and stored keys in compact
// arrays indexed by node number, with the walks, searches and changes an index needs.
// It does no I/O; the index file writes the nodes it reports as changed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "db/kit/index_layout.h"

namespace kit {

// A node's number (its slot in the file); 0 stands for "no node".
using NodeNumber = std::uint32_t;

// A binary search tree over (stored key, record number) entries rooted at node 1.
// Entries are ordered bytewise by stored key and, among equal keys, by ascending
// record number. Every change keeps node 1 the root and the depth of every node
// within log base 3/2 of the entry count (a scapegoat tree: an insertion that lands
// too deep rebuilds the smallest ancestor subtree that is out of weight balance,
// reusing that subtree's own slots). Node numbers stay valid until the next change.
class IndexTree {
 public:
  // Makes the tree of an empty index: only node 1, record number 0, all-zero key.
  void Reset(std::uint8_t keyLength);

  // Loading a tree from a file: SetSlotCount, then SetNode for every slot, then Adopt.
  void SetSlotCount(std::uint8_t keyLength, std::uint32_t slotCount);
  void SetNode(NodeNumber node, const index_layout::NodeLinks& links, const std::uint8_t* key);

  // Checks the loaded nodes against a file header announcing `recordCount` entries
  // (0: the empty-index form) and takes them on. Returns an empty text when the tree
  // is sound, else what is wrong with it. A sound tree of any shape is accepted; one
  // that is too deep, or has equal keys out of record order, is rebuilt whole at its
  // first change.
  std::string_view Adopt(std::uint32_t recordCount);

  // Fills the tree with the given entries (keys back to back, one per record number),
  // balanced with the median entry at node 1.
  void Assign(std::uint8_t keyLength, std::vector<std::uint32_t> recordNumbers,
              std::vector<std::uint8_t> keys);

  std::uint8_t KeyLength() const { return keyLength_; }
  std::uint32_t EntryCount() const { return entryCount_; }
  // Node records in the file: the entry count, or 1 for the empty-index node.
  std::uint32_t SlotCount() const { return static_cast<std::uint32_t>(nodes_.size() - 1); }
  const index_layout::NodeLinks& Links(NodeNumber node) const { return nodes_[node]; }
  const std::uint8_t* StoredKey(NodeNumber node) const {
    return keys_.data() + std::size_t{node} * keyLength_;
  }

  // In-order walk; each returns 0 when there is no such entry.
  NodeNumber First() const;
  NodeNumber Last() const;
  NodeNumber Next(NodeNumber node) const;
  NodeNumber Prev(NodeNumber node) const;

  // The first entry whose stored key, cut to `length` bytes (at most the key length),
  // is not less than `prefix`; 0 when there is none.
  NodeNumber LowerBound(const std::uint8_t* prefix, std::size_t length) const;

  // The node of the entry (stored key, record number); 0 when there is none.
  NodeNumber Locate(const std::uint8_t* key, std::uint32_t recordNumber) const;

  // Adds an entry in a new node at the end of the file (or in node 1 of an empty
  // index) and returns the node that holds it afterwards.
  NodeNumber Insert(const std::uint8_t* key, std::uint32_t recordNumber);

  // Gives the entry at `node` the stored key `key` and puts it where that key
  // belongs; returns the node that holds it afterwards.
  NodeNumber Move(NodeNumber node, const std::uint8_t* key);

  // The number of levels of the tree (0 when it has no entries).
  int Height() const;

  // Nodes changed since the last ClearChanged, in ascending order, each once.
  const std::vector<NodeNumber>& Changed();
  void ClearChanged() { changed_.clear(); }

 private:
  int Compare(const std::uint8_t* key, std::uint32_t recordNumber, NodeNumber node) const;
  NodeNumber Leftmost(NodeNumber node) const;
  NodeNumber Rightmost(NodeNumber node) const;
  void Touch(NodeNumber node) { changed_.push_back(node); }
  void CopyEntry(NodeNumber from, NodeNumber to);
  void Attach(NodeNumber node, const std::uint8_t* key, std::uint32_t recordNumber);
  NodeNumber Unlink(NodeNumber node);
  NodeNumber Place(NodeNumber node, const std::uint8_t* key, std::uint32_t recordNumber);
  void NormaliseIfDue();

  // Balancing (index_tree_balance.cpp).
  static int DepthLimit(std::uint32_t entryCount);
  std::uint32_t SubtreeSize(NodeNumber node);
  NodeNumber Scapegoat(NodeNumber leaf);
  void Rebuild(NodeNumber root, bool sortEntries);
  void CollectInOrder(NodeNumber root);
  void SortCollected();
  void Shape(NodeNumber root, NodeNumber parentOfRoot);
  void ReleaseScratch();

  std::uint8_t keyLength_ = 0;
  std::uint32_t entryCount_ = 0;
  std::vector<index_layout::NodeLinks> nodes_;  // [0] unused
  std::vector<std::uint8_t> keys_;              // keyLength_ bytes per node, [0] unused
  std::vector<NodeNumber> changed_;
  bool normaliseDue_ = false;  // adopted too deep or with equal keys out of record order
  bool equalKeysUnordered_ = false;

  // Scratch space of the rebuilds, kept to spare allocations.
  std::vector<NodeNumber> slots_;
  std::vector<std::uint32_t> entryRecords_;
  std::vector<std::uint8_t> entryKeys_;
  std::vector<NodeNumber> stack_;
};

}  // namespace kit
