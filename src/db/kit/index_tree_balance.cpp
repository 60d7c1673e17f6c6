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

#include "db/kit/index_shape.h"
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
    const NodeLinks links = nodes_.Links(top);
    if (links.Smaller != 0) stack_.push_back(links.Smaller);
    if (links.Greater != 0) stack_.push_back(links.Greater);
  }
  return size;
}

// The lowest ancestor of `leaf` that is out of weight balance; the root if none is
// (which the depth bound rules out, but the root is always a safe choice).
NodeNumber IndexTree::Scapegoat(NodeNumber leaf) {
  NodeNumber child = leaf;
  std::uint64_t childSize = 1;
  for (NodeNumber parent = nodes_.Parent(child); parent != 0; parent = nodes_.Parent(child)) {
    const NodeNumber greater = nodes_.Greater(parent);
    NodeNumber sibling = greater == child ? nodes_.Smaller(parent) : greater;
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
  const std::size_t keyLength = KeyLength();
  for (NodeNumber node = root; node != 0 || !stack_.empty();) {
    for (; node != 0; node = nodes_.Smaller(node)) stack_.push_back(node);
    node = stack_.back();
    stack_.pop_back();
    slots_.push_back(node);
    entryRecords_.push_back(nodes_.RecordNumber(node));
    const std::uint8_t* key = nodes_.Key(node);
    entryKeys_.insert(entryKeys_.end(), key, key + keyLength);
    node = nodes_.Greater(node);
  }
}

void IndexTree::Rebuild(NodeNumber root, bool sortEntries) {
  const NodeNumber parentOfRoot = nodes_.Parent(root);
  CollectInOrder(root);
  if (sortEntries) SortEntries(KeyLength(), entryRecords_, entryKeys_);
  SortNodeNumbers(slots_);
  slots_.erase(std::find(slots_.begin(), slots_.end(), root));
  const std::size_t keyLength = KeyLength();
  ShapeBalanced(static_cast<std::uint32_t>(entryRecords_.size()), [&](const ShapedNode& shaped) {
    auto slot = [&](std::uint32_t place) { return place == 0 ? root : slots_[place - 1]; };
    const NodeNumber node = slot(shaped.Place);
    nodes_.SetLinks(node,
                    NodeLinks{entryRecords_[shaped.Entry], shaped.Greater == 0 ? 0 : slot(shaped.Greater),
                              shaped.Smaller == 0 ? 0 : slot(shaped.Smaller),
                              shaped.Place == 0 ? parentOfRoot : slot(shaped.Parent)});
    nodes_.SetKey(node, entryKeys_.data() + std::size_t{shaped.Entry} * keyLength);
  });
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

}  // namespace kit
