// Balancing of the index tree. Nodes carry no sizes or colours, so the tree is kept
// balanced the scapegoat way: an insertion whose depth exceeds log base 3/2 of the
// entry count walks up to the lowest ancestor one of whose subtrees holds more than
// two thirds of its nodes, and rebuilds that subtree perfectly balanced. The rebuild
// reuses the subtree's own node slots, its root keeping its slot, so node 1 stays
// the root and the link from outside the subtree stays as it is. Rebuilding a
// subtree of m nodes costs O(m) and happens seldom enough that an insertion costs
// O(log n) node visits and writes amortised, whatever the order of the keys.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>

#include "db/kit/index_tree.h"

namespace kit {

using index_layout::NodeLinks;

int IndexTree::DepthLimit(std::uint32_t entryCount) {
  static const double kLogBase = std::log(1.5);
  return static_cast<int>(std::log(static_cast<double>(entryCount)) / kLogBase);
}

std::uint32_t IndexTree::SubtreeSize(NodeNumber node) {
  std::uint32_t size = 0;
  stack_.clear();
  if (node != 0) stack_.push_back(node);
  while (!stack_.empty()) {
    NodeNumber top = stack_.back();
    stack_.pop_back();
    ++size;
    if (nodes_[top].Smaller != 0) stack_.push_back(nodes_[top].Smaller);
    if (nodes_[top].Greater != 0) stack_.push_back(nodes_[top].Greater);
  }
  return size;
}

// The lowest ancestor of `leaf` that is out of weight balance; the root if none is
// (which the depth bound rules out, but the root is always a safe choice).
NodeNumber IndexTree::Scapegoat(NodeNumber leaf) {
  NodeNumber child = leaf;
  std::uint64_t childSize = 1;
  for (NodeNumber parent = nodes_[child].Parent; parent != 0; parent = nodes_[child].Parent) {
    NodeNumber sibling = nodes_[parent].Greater == child ? nodes_[parent].Smaller : nodes_[parent].Greater;
    std::uint64_t size = 1 + childSize + SubtreeSize(sibling);
    if (3 * childSize > 2 * size) return parent;
    child = parent;
    childSize = size;
  }
  return child;
}

void IndexTree::CollectInOrder(NodeNumber root) {
  slots_.clear();
  entryRecords_.clear();
  entryKeys_.clear();
  stack_.clear();
  for (NodeNumber node = root; node != 0 || !stack_.empty();) {
    for (; node != 0; node = nodes_[node].Smaller) stack_.push_back(node);
    node = stack_.back();
    stack_.pop_back();
    slots_.push_back(node);
    entryRecords_.push_back(nodes_[node].RecordNumber);
    entryKeys_.insert(entryKeys_.end(), StoredKey(node), StoredKey(node) + keyLength_);
    node = nodes_[node].Greater;
  }
}

namespace {

std::uint64_t BigEndian64(const std::uint8_t* bytes) {
  std::uint64_t value = 0;
  for (int i = 0; i < 8; ++i) value = value << 8 | bytes[i];
  return value;
}

}  // namespace

// Sorts the collected entries by stored key, then record number. Each entry is
// compared first by its leading sixteen key bytes as two numbers, which settles every
// pair of keys up to that length and most pairs of longer ones.
void IndexTree::SortCollected() {
  struct Item {
    std::uint64_t Lead[2];
    std::uint32_t Record;
    std::uint32_t Index;
  };
  const std::size_t count = entryRecords_.size();
  const std::size_t keyLength = keyLength_;
  const std::uint8_t* keys = entryKeys_.data();
  std::vector<Item> items(count);
  for (std::size_t i = 0; i < count; ++i) {
    std::uint8_t lead[16] = {};
    std::memcpy(lead, keys + i * keyLength, std::min<std::size_t>(keyLength, 16));
    items[i] =
        Item{{BigEndian64(lead), BigEndian64(lead + 8)}, entryRecords_[i], static_cast<std::uint32_t>(i)};
  }
  auto less = [keys, keyLength](const Item& a, const Item& b) {
    if (a.Lead[0] != b.Lead[0]) return a.Lead[0] < b.Lead[0];
    if (a.Lead[1] != b.Lead[1]) return a.Lead[1] < b.Lead[1];
    if (keyLength > 16) {
      int order =
          std::memcmp(keys + a.Index * keyLength + 16, keys + b.Index * keyLength + 16, keyLength - 16);
      if (order != 0) return order < 0;
    }
    return a.Record < b.Record;
  };
  if (std::is_sorted(items.begin(), items.end(), less)) return;
  std::sort(items.begin(), items.end(), less);
  std::vector<std::uint8_t> sorted(count * keyLength);
  for (std::size_t i = 0; i < count; ++i) {
    entryRecords_[i] = items[i].Record;
    std::memcpy(sorted.data() + i * keyLength, keys + items[i].Index * keyLength, keyLength);
  }
  entryKeys_.swap(sorted);
}

// Lays the collected entries (sorted) out as a balanced tree: the median at `root`,
// the other nodes taken from slots_ (ascending) level by level, so that the upper
// levels sit close together in the file.
void IndexTree::Shape(NodeNumber root, NodeNumber parentOfRoot) {
  struct Range {
    std::uint32_t Low, High;  // entries [Low, High)
    NodeNumber Parent;
    bool GreaterSide;
  };
  std::vector<Range> ranges;
  ranges.reserve(entryRecords_.size());
  ranges.push_back(Range{0, static_cast<std::uint32_t>(entryRecords_.size()), parentOfRoot, false});
  std::size_t nextSlot = 0;
  for (std::size_t head = 0; head < ranges.size(); ++head) {
    const Range range = ranges[head];
    const std::uint32_t middle = range.Low + (range.High - range.Low) / 2;
    const NodeNumber node = head == 0 ? root : slots_[nextSlot++];
    nodes_[node] = NodeLinks{entryRecords_[middle], 0, 0, range.Parent};
    std::memcpy(keys_.data() + std::size_t{node} * keyLength_,
                entryKeys_.data() + std::size_t{middle} * keyLength_, keyLength_);
    if (head != 0) (range.GreaterSide ? nodes_[range.Parent].Greater : nodes_[range.Parent].Smaller) = node;
    if (middle > range.Low) ranges.push_back(Range{range.Low, middle, node, false});
    if (middle + 1 < range.High) ranges.push_back(Range{middle + 1, range.High, node, true});
  }
}

void IndexTree::Rebuild(NodeNumber root, bool sortEntries) {
  const NodeNumber parentOfRoot = nodes_[root].Parent;
  CollectInOrder(root);
  if (sortEntries) SortCollected();
  std::sort(slots_.begin(), slots_.end());
  changed_.insert(changed_.end(), slots_.begin(), slots_.end());
  slots_.erase(std::find(slots_.begin(), slots_.end(), root));
  Shape(root, parentOfRoot);
  ReleaseScratch();
}

// Large scratch arrays are given back, so a rebuild of the whole tree does not keep
// a second copy of the entries for the rest of the session.
void IndexTree::ReleaseScratch() {
  constexpr std::size_t kKeepEntries = 4096;
  if (entryRecords_.capacity() <= kKeepEntries) return;
  slots_ = {};
  entryRecords_ = {};
  entryKeys_ = {};
  stack_ = {};
}

void IndexTree::Assign(std::uint8_t keyLength, std::vector<std::uint32_t> recordNumbers,
                       std::vector<std::uint8_t> keys) {
  const auto count = static_cast<std::uint32_t>(recordNumbers.size());
  Reset(keyLength);
  if (count == 0) return;
  SetSlotCount(keyLength, count);
  entryRecords_ = std::move(recordNumbers);
  entryKeys_ = std::move(keys);
  SortCollected();
  slots_.resize(count - 1);
  std::iota(slots_.begin(), slots_.end(), NodeNumber{2});
  Shape(1, 0);
  entryCount_ = count;
  ReleaseScratch();
}

}  // namespace kit
