#include "db/kit/index_tree.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace kit {

using index_layout::NodeLinks;

void IndexTree::Reset(std::uint8_t keyLength) {
  SetSlotCount(keyLength, 1);
  entryCount_ = 0;
}

void IndexTree::SetSlotCount(std::uint8_t keyLength, std::uint32_t slotCount) {
  keyLength_ = keyLength;
  entryCount_ = 0;
  nodes_.assign(std::size_t{slotCount} + 1, NodeLinks{});
  keys_.assign((std::size_t{slotCount} + 1) * keyLength, 0);
  changed_.clear();
  normaliseDue_ = equalKeysUnordered_ = false;
}

void IndexTree::SetNode(NodeNumber node, const NodeLinks& links, const std::uint8_t* key) {
  nodes_[node] = links;
  std::memcpy(keys_.data() + std::size_t{node} * keyLength_, key, keyLength_);
}

std::string_view IndexTree::Adopt(std::uint32_t recordCount) {
  const std::uint32_t slots = SlotCount();
  if (recordCount == 0) {
    if (slots != 1) return "Node count mismatch";
    return nodes_[1].RecordNumber == 0 ? std::string_view() : "Invalid record number";
  }
  if (slots != recordCount) return "Node count mismatch";
  if (nodes_[1].Parent != 0) return "Invalid node link";

  // Every node reached exactly once from node 1, each child naming its parent.
  std::vector<std::uint8_t> seen(std::size_t{slots} + 1, 0);
  std::vector<std::pair<NodeNumber, int>> pending = {{1, 1}};
  seen[1] = 1;
  std::uint32_t reached = 1;
  int height = 0;
  while (!pending.empty()) {
    auto [node, level] = pending.back();
    pending.pop_back();
    height = std::max(height, level);
    for (NodeNumber child : {nodes_[node].Smaller, nodes_[node].Greater}) {
      if (child == 0) continue;
      if (child > slots || seen[child] || nodes_[child].Parent != node) return "Invalid node link";
      seen[child] = 1;
      ++reached;
      pending.emplace_back(child, level + 1);
    }
  }
  if (reached != slots) return "Invalid node link";

  std::fill(seen.begin(), seen.end(), 0);
  for (NodeNumber node = 1; node <= slots; ++node) {
    std::uint32_t record = nodes_[node].RecordNumber;
    if (record == 0 || record > recordCount || seen[record]) return "Invalid record number";
    seen[record] = 1;
  }

  entryCount_ = recordCount;
  for (NodeNumber node = First(), next = Next(node); next != 0; node = next, next = Next(next)) {
    int order = std::memcmp(StoredKey(node), StoredKey(next), keyLength_);
    if (order > 0) {
      entryCount_ = 0;
      return "Keys out of order";
    }
    if (order == 0 && nodes_[node].RecordNumber > nodes_[next].RecordNumber) equalKeysUnordered_ = true;
  }
  normaliseDue_ = equalKeysUnordered_ || height - 1 > DepthLimit(entryCount_);
  return {};
}

int IndexTree::Compare(const std::uint8_t* key, std::uint32_t recordNumber, NodeNumber node) const {
  int order = std::memcmp(key, StoredKey(node), keyLength_);
  if (order != 0) return order;
  std::uint32_t other = nodes_[node].RecordNumber;
  return recordNumber < other ? -1 : recordNumber > other ? 1 : 0;
}

NodeNumber IndexTree::Leftmost(NodeNumber node) const {
  while (nodes_[node].Smaller != 0) node = nodes_[node].Smaller;
  return node;
}

NodeNumber IndexTree::Rightmost(NodeNumber node) const {
  while (nodes_[node].Greater != 0) node = nodes_[node].Greater;
  return node;
}

NodeNumber IndexTree::First() const {
  return entryCount_ == 0 ? 0 : Leftmost(1);
}

NodeNumber IndexTree::Last() const {
  return entryCount_ == 0 ? 0 : Rightmost(1);
}

NodeNumber IndexTree::Next(NodeNumber node) const {
  if (node == 0) return 0;
  if (nodes_[node].Greater != 0) return Leftmost(nodes_[node].Greater);
  NodeNumber parent = nodes_[node].Parent;
  while (parent != 0 && nodes_[parent].Greater == node) {
    node = parent;
    parent = nodes_[node].Parent;
  }
  return parent;
}

NodeNumber IndexTree::Prev(NodeNumber node) const {
  if (node == 0) return 0;
  if (nodes_[node].Smaller != 0) return Rightmost(nodes_[node].Smaller);
  NodeNumber parent = nodes_[node].Parent;
  while (parent != 0 && nodes_[parent].Smaller == node) {
    node = parent;
    parent = nodes_[node].Parent;
  }
  return parent;
}

NodeNumber IndexTree::LowerBound(const std::uint8_t* prefix, std::size_t length) const {
  length = std::min<std::size_t>(length, keyLength_);
  NodeNumber found = 0;
  for (NodeNumber node = entryCount_ == 0 ? 0 : 1; node != 0;) {
    if (std::memcmp(StoredKey(node), prefix, length) >= 0) {
      found = node;
      node = nodes_[node].Smaller;
    } else {
      node = nodes_[node].Greater;
    }
  }
  return found;
}

NodeNumber IndexTree::Locate(const std::uint8_t* key, std::uint32_t recordNumber) const {
  if (equalKeysUnordered_) {  // only until the first change normalises the tree
    for (NodeNumber node = LowerBound(key, keyLength_);
         node != 0 && std::memcmp(StoredKey(node), key, keyLength_) == 0; node = Next(node)) {
      if (nodes_[node].RecordNumber == recordNumber) return node;
    }
    return 0;
  }
  NodeNumber node = entryCount_ == 0 ? 0 : 1;
  while (node != 0) {
    int order = Compare(key, recordNumber, node);
    if (order == 0) return node;
    node = order > 0 ? nodes_[node].Greater : nodes_[node].Smaller;
  }
  return 0;
}

void IndexTree::NormaliseIfDue() {
  if (!normaliseDue_) return;
  Rebuild(1, equalKeysUnordered_);
  normaliseDue_ = equalKeysUnordered_ = false;
}

NodeNumber IndexTree::Insert(const std::uint8_t* key, std::uint32_t recordNumber) {
  NormaliseIfDue();
  if (entryCount_ == 0) return Place(1, key, recordNumber);
  nodes_.emplace_back();
  keys_.resize(keys_.size() + keyLength_);
  return Place(SlotCount(), key, recordNumber);
}

NodeNumber IndexTree::Move(NodeNumber node, const std::uint8_t* key) {
  const std::uint32_t record = nodes_[node].RecordNumber;
  if (normaliseDue_) {
    std::uint8_t oldKey[255];
    std::memcpy(oldKey, StoredKey(node), keyLength_);
    NormaliseIfDue();
    node = Locate(oldKey, record);
  }
  NodeNumber prev = Prev(node);
  NodeNumber next = Next(node);
  if ((prev == 0 || Compare(key, record, prev) > 0) && (next == 0 || Compare(key, record, next) < 0)) {
    std::memcpy(keys_.data() + std::size_t{node} * keyLength_, key, keyLength_);
    Touch(node);
    return node;
  }
  return Place(Unlink(node), key, record);
}

void IndexTree::CopyEntry(NodeNumber from, NodeNumber to) {
  nodes_[to].RecordNumber = nodes_[from].RecordNumber;
  std::memcpy(keys_.data() + std::size_t{to} * keyLength_, StoredKey(from), keyLength_);
}

// Takes the entry at `node` out of the tree and returns the node left free, which
// is `node` itself or, when it has children, the in-order neighbour whose entry
// moved into it. Node 1 is never freed while other entries remain.
NodeNumber IndexTree::Unlink(NodeNumber node) {
  if (nodes_[node].Greater != 0 || nodes_[node].Smaller != 0) {
    NodeNumber heir =
        nodes_[node].Greater != 0 ? Leftmost(nodes_[node].Greater) : Rightmost(nodes_[node].Smaller);
    CopyEntry(heir, node);
    Touch(node);
    node = heir;
  }
  --entryCount_;
  NodeNumber child = nodes_[node].Greater != 0 ? nodes_[node].Greater : nodes_[node].Smaller;
  NodeNumber parent = nodes_[node].Parent;
  if (parent != 0) {
    (nodes_[parent].Greater == node ? nodes_[parent].Greater : nodes_[parent].Smaller) = child;
    Touch(parent);
    if (child != 0) {
      nodes_[child].Parent = parent;
      Touch(child);
    }
  }
  nodes_[node] = NodeLinks{};
  return node;
}

// Puts the entry into the free node `node` as a new leaf (or as the root of an empty
// tree), then restores the depth bound; returns the node holding the entry.
NodeNumber IndexTree::Place(NodeNumber node, const std::uint8_t* key, std::uint32_t recordNumber) {
  std::memcpy(keys_.data() + std::size_t{node} * keyLength_, key, keyLength_);
  Touch(node);
  if (entryCount_ == 0) {
    nodes_[node] = NodeLinks{recordNumber, 0, 0, 0};
    entryCount_ = 1;
    return node;
  }
  NodeNumber parent = 1;
  int depth = 1;
  for (;;) {
    NodeNumber& link =
        Compare(key, recordNumber, parent) > 0 ? nodes_[parent].Greater : nodes_[parent].Smaller;
    if (link == 0) {
      link = node;
      break;
    }
    parent = link;
    ++depth;
  }
  nodes_[node] = NodeLinks{recordNumber, 0, 0, parent};
  Touch(parent);
  ++entryCount_;
  if (depth <= DepthLimit(entryCount_)) return node;
  Rebuild(Scapegoat(node), false);
  return Locate(key, recordNumber);
}

int IndexTree::Height() const {
  if (entryCount_ == 0) return 0;
  int height = 0;
  std::vector<std::pair<NodeNumber, int>> pending = {{1, 1}};
  while (!pending.empty()) {
    auto [node, level] = pending.back();
    pending.pop_back();
    height = std::max(height, level);
    for (NodeNumber child : {nodes_[node].Smaller, nodes_[node].Greater}) {
      if (child != 0) pending.emplace_back(child, level + 1);
    }
  }
  return height;
}

const std::vector<NodeNumber>& IndexTree::Changed() {
  if (!std::is_sorted(changed_.begin(), changed_.end())) std::sort(changed_.begin(), changed_.end());
  changed_.erase(std::unique(changed_.begin(), changed_.end()), changed_.end());
  return changed_;
}

}  // namespace kit
