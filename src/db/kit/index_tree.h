// The search tree of an open index: walks, searches and changes over the node records,
// which it reads and changes through the index's node cache (index_nodes.h). It does no
// writing of its own; the index file writes the changed records.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "db/kit/index_nodes.h"

namespace kit {

// A binary search tree over (stored key, record number) entries rooted at node 1.
// Entries are ordered bytewise by stored key and, among equal keys, by ascending
// record number. Every change keeps node 1 the root and the depth of every node
// within log base 3/2 of the entry count (a scapegoat tree: an insertion that lands
// too deep rebuilds the smallest ancestor subtree that is out of weight balance,
// reusing that subtree's own slots). Node numbers stay valid until the next change.
class IndexTree {
 public:
  explicit IndexTree(IndexNodes& nodes) : nodes_(nodes) {}
  IndexTree(const IndexTree&) = delete;
  IndexTree& operator=(const IndexTree&) = delete;

  // Takes on the nodes as checked at open: `entryCount` entries (0: the empty-index
  // form, node 1 without an entry). A tree that is too deep (`height` levels), or has
  // equal keys out of record order, is rebuilt whole at its first change.
  void Adopt(std::uint32_t entryCount, int height, bool equalKeysUnordered);
  // Forgets the tree (the nodes are the index file's to let go).
  void Clear();

  std::uint8_t KeyLength() const { return nodes_.KeyLength(); }
  std::uint32_t EntryCount() const { return entryCount_; }
  // Node records in the file: the entry count, or 1 for the empty-index node.
  std::uint32_t SlotCount() const { return nodes_.SlotCount(); }

  // In-order walk; each returns 0 when there is no such entry.
  NodeNumber First();
  NodeNumber Last();
  NodeNumber Next(NodeNumber node);
  NodeNumber Prev(NodeNumber node);

  // The first entry whose stored key, cut to `length` bytes (at most the key length),
  // is not less than `prefix`; 0 when there is none.
  NodeNumber LowerBound(const std::uint8_t* prefix, std::size_t length);

  // The node of the entry (stored key, record number); 0 when there is none.
  NodeNumber Locate(const std::uint8_t* key, std::uint32_t recordNumber);

  // Adds an entry in a new node at the end of the file (or in node 1 of an empty
  // index) and returns the node that holds it afterwards.
  NodeNumber Insert(const std::uint8_t* key, std::uint32_t recordNumber);

  // Gives the entry at `node` the stored key `key` and puts it where that key
  // belongs; returns the node that holds it afterwards.
  NodeNumber Move(NodeNumber node, const std::uint8_t* key);

  // The number of levels of the tree (0 when it has no entries).
  int Height();

 private:
  int Compare(const std::uint8_t* key, std::uint32_t recordNumber, NodeNumber node);
  NodeNumber Leftmost(NodeNumber node);
  NodeNumber Rightmost(NodeNumber node);
  void CopyEntry(NodeNumber from, NodeNumber to);
  NodeNumber Unlink(NodeNumber node);
  NodeNumber Place(NodeNumber node, const std::uint8_t* key, std::uint32_t recordNumber);
  void NormaliseIfDue();

  // Balancing (index_tree_balance.cpp).
  static int DepthLimit(std::uint32_t entryCount);
  std::uint32_t SubtreeSize(NodeNumber node);
  NodeNumber Scapegoat(NodeNumber leaf);
  void Rebuild(NodeNumber root, bool sortEntries);
  void CollectInOrder(NodeNumber root);
  void ReleaseScratch();

  IndexNodes& nodes_;
  std::uint32_t entryCount_ = 0;
  bool normaliseDue_ = false;  // adopted too deep or with equal keys out of record order
  bool equalKeysUnordered_ = false;

  // Scratch space of the rebuilds, kept to spare allocations.
  std::vector<NodeNumber> slots_;
  std::vector<std::uint32_t> entryRecords_;
  std::vector<std::uint8_t> entryKeys_;
  std::vector<NodeNumber> stack_;
};

}  // namespace kit
