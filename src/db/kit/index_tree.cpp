/*
 * Walks, searches and changes a binary search tree held in numbered node records, where 0 stands
 * for no node. Insert and Move both end in Place, which hangs the entry as a leaf and rebuilds a
 * subtree when the leaf lies too deep; Move frees a node for it through Unlink. An adopted tree
 * that is too deep or has unordered equal keys is only read until its first Insert or Move, which
 * rebuilds it before anything else changes.
 */
#include "db/kit/index_tree.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace kit {

using index_layout::NodeLinks;

// `height` counts levels while DepthLimit bounds the links below the root, hence the minus 1: 10
// entries give a limit of 5, so 6 levels pass and 7 make a rebuild due.
void IndexTree::Adopt(std::uint32_t entryCount, int height, bool equalKeysUnordered) {
  entryCount_ = entryCount;
  equalKeysUnordered_ = equalKeysUnordered;
  normaliseDue_ = equalKeysUnordered || (entryCount > 0 && height - 1 > DepthLimit(entryCount));
}

void IndexTree::Clear() {
  entryCount_ = 0;
  normaliseDue_ = equalKeysUnordered_ = false;
  ReleaseScratch();
}

// The record number breaks ties, so 0 means the very same entry. It is compared rather than
// subtracted because an unsigned difference would wrap.
int IndexTree::Compare(const std::uint8_t* key, std::uint32_t recordNumber, NodeNumber node) {
  int order = std::memcmp(key, nodes_.Key(node), KeyLength());
  if (order != 0) return order;
  std::uint32_t other = nodes_.RecordNumber(node);
  return recordNumber < other ? -1 : recordNumber > other ? 1 : 0;
}

NodeNumber IndexTree::Leftmost(NodeNumber node) {
  for (NodeNumber smaller = nodes_.Smaller(node); smaller != 0; smaller = nodes_.Smaller(node))
    node = smaller;
  return node;
}

NodeNumber IndexTree::Rightmost(NodeNumber node) {
  for (NodeNumber greater = nodes_.Greater(node); greater != 0; greater = nodes_.Greater(node))
    node = greater;
  return node;
}

NodeNumber IndexTree::First() {
  return entryCount_ == 0 ? 0 : Leftmost(1);
}

NodeNumber IndexTree::Last() {
  return entryCount_ == 0 ? 0 : Rightmost(1);
}

// Without a greater subtree, the successor is the first ancestor reached from its smaller side.
// Climbing past the root gives 0, which ends the walk after the last entry.
NodeNumber IndexTree::Next(NodeNumber node) {
  if (node == 0) return 0;
  if (NodeNumber greater = nodes_.Greater(node)) return Leftmost(greater);
  NodeNumber parent = nodes_.Parent(node);
  while (parent != 0 && nodes_.Greater(parent) == node) {
    node = parent;
    parent = nodes_.Parent(node);
  }
  return parent;
}

NodeNumber IndexTree::Prev(NodeNumber node) {
  if (node == 0) return 0;
  if (NodeNumber smaller = nodes_.Smaller(node)) return Rightmost(smaller);
  NodeNumber parent = nodes_.Parent(node);
  while (parent != 0 && nodes_.Smaller(parent) == node) {
    node = parent;
    parent = nodes_.Parent(node);
  }
  return parent;
}

NodeNumber IndexTree::LowerBound(const std::uint8_t* prefix, std::size_t length) {
  length = std::min<std::size_t>(length, KeyLength());
  NodeNumber found = 0;
  for (NodeNumber node = entryCount_ == 0 ? 0 : 1; node != 0;) {
    if (std::memcmp(nodes_.Key(node), prefix, length) >= 0) {
      // This node qualifies, but an earlier one may too, so the search goes on among the smaller
      // ones; among equal keys it thus ends at the first. A length of 0 matches every key and
      // yields the first entry.
      found = node;
      node = nodes_.Smaller(node);
    } else {
      node = nodes_.Greater(node);
    }
  }
  return found;
}

NodeNumber IndexTree::Locate(const std::uint8_t* key, std::uint32_t recordNumber) {
  // Descending by record number could turn the wrong way here, so the run of equal keys is scanned
  // from its first entry.
  if (equalKeysUnordered_) {  // only until the first change normalises the tree
    for (NodeNumber node = LowerBound(key, KeyLength());
         node != 0 && std::memcmp(nodes_.Key(node), key, KeyLength()) == 0; node = Next(node)) {
      if (nodes_.RecordNumber(node) == recordNumber) return node;
    }
    return 0;
  }
  NodeNumber node = entryCount_ == 0 ? 0 : 1;
  while (node != 0) {
    int order = Compare(key, recordNumber, node);
    if (order == 0) return node;
    node = order > 0 ? nodes_.Greater(node) : nodes_.Smaller(node);
  }
  return 0;
}

void IndexTree::NormaliseIfDue() {
  if (!normaliseDue_) return;
  // A tree that is merely too deep already reads out in order, so sorting is asked for only when
  // equal keys are not.
  Rebuild(1, equalKeysUnordered_);
  normaliseDue_ = equalKeysUnordered_ = false;
}

NodeNumber IndexTree::Insert(const std::uint8_t* key, std::uint32_t recordNumber) {
  NormaliseIfDue();
  if (entryCount_ == 0) return Place(1, key, recordNumber);
  return Place(nodes_.AddSlot(), key, recordNumber);
}

NodeNumber IndexTree::Move(NodeNumber node, const std::uint8_t* key) {
  const std::uint32_t record = nodes_.RecordNumber(node);
  if (normaliseDue_) {
    // The rebuild may put the entry in another slot, so its old key is saved to find it again. 255
    // bytes hold the longest key an 8-bit length allows.
    std::uint8_t oldKey[255];
    std::memcpy(oldKey, nodes_.Key(node), KeyLength());
    NormaliseIfDue();
    node = Locate(oldKey, record);
  }
  NodeNumber prev = Prev(node);
  NodeNumber next = Next(node);
  // A key that still fits strictly between its neighbours is overwritten in place: between 10 and
  // 30, 20 may become 25, but 35 has to move. A sole entry has no neighbours and always stays.
  if ((prev == 0 || Compare(key, record, prev) > 0) && (next == 0 || Compare(key, record, next) < 0)) {
    nodes_.SetKey(node, key);
    return node;
  }
  return Place(Unlink(node), key, record);
}

void IndexTree::CopyEntry(NodeNumber from, NodeNumber to) {
  std::uint8_t key[255];
  std::memcpy(key, nodes_.Key(from), KeyLength());
  nodes_.SetRecordNumber(to, nodes_.RecordNumber(from));
  nodes_.SetKey(to, key);
}

// Takes the entry at `node` out of the tree and returns the node left free, which
// is `node` itself or, when it has children, the in-order neighbour whose entry
// moved into it. Node 1 is never freed while other entries remain.
NodeNumber IndexTree::Unlink(NodeNumber node) {
  const NodeNumber greater = nodes_.Greater(node);
  const NodeNumber smaller = nodes_.Smaller(node);
  if (greater != 0 || smaller != 0) {
    // The heir is next to the entry in order, so the order holds after the copy, and it has at
    // most one child, which can take its place below.
    NodeNumber heir = greater != 0 ? Leftmost(greater) : Rightmost(smaller);
    CopyEntry(heir, node);
    node = heir;
  }
  --entryCount_;
  const NodeLinks links = nodes_.Links(node);
  NodeNumber child = links.Greater != 0 ? links.Greater : links.Smaller;
  if (links.Parent != 0) {
    if (nodes_.Greater(links.Parent) == node) {
      nodes_.SetGreater(links.Parent, child);
    } else {
      nodes_.SetSmaller(links.Parent, child);
    }
    if (child != 0) nodes_.SetParent(child, links.Parent);
  }
  nodes_.SetLinks(node, NodeLinks{});
  return node;
}

// Puts the entry into the free node `node` as a new leaf (or as the root of an empty
// tree), then restores the depth bound; returns the node holding the entry.
NodeNumber IndexTree::Place(NodeNumber node, const std::uint8_t* key, std::uint32_t recordNumber) {
  nodes_.SetKey(node, key);
  if (entryCount_ == 0) {
    nodes_.SetLinks(node, NodeLinks{recordNumber, 0, 0, 0});
    entryCount_ = 1;
    return node;
  }
  NodeNumber parent = 1;
  // Counts the links from the root to the new leaf, so a child of the root has depth 1.
  int depth = 1;
  for (;;) {
    const bool greater = Compare(key, recordNumber, parent) > 0;
    const NodeNumber link = greater ? nodes_.Greater(parent) : nodes_.Smaller(parent);
    if (link == 0) {
      if (greater) {
        nodes_.SetGreater(parent, node);
      } else {
        nodes_.SetSmaller(parent, node);
      }
      break;
    }
    parent = link;
    ++depth;
  }
  nodes_.SetLinks(node, NodeLinks{recordNumber, 0, 0, parent});
  ++entryCount_;
  // Keys arriving in ascending order form a chain: the fourth lies at depth 3, within the limit of
  // 3, but the fifth at depth 4 exceeds it, as 5 entries still allow only 3.
  if (depth <= DepthLimit(entryCount_)) return node;
  Rebuild(Scapegoat(node), false);
  // The rebuild deals the entries out to the slots anew, so `node` may now hold another one.
  return Locate(key, recordNumber);
}

int IndexTree::Height() {
  if (entryCount_ == 0) return 0;
  int height = 0;
  // An explicit stack keeps a very deep adopted tree from exhausting the call stack.
  std::vector<std::pair<NodeNumber, int>> pending = {{1, 1}};
  while (!pending.empty()) {
    auto [node, level] = pending.back();
    pending.pop_back();
    height = std::max(height, level);
    const NodeLinks links = nodes_.Links(node);
    for (NodeNumber child : {links.Smaller, links.Greater}) {
      if (child != 0) pending.emplace_back(child, level + 1);
    }
  }
  return height;
}

}  // namespace kit
