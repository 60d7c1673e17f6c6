// The balanced shape that building an index and rebalancing a subtree both give a run
// of entries sorted by key: the median at the top, the halves below it, level by level,
// so that the upper levels of a tree sit close together in the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kit {

// Sorts entries (record numbers, and their keys of `keyLength` bytes back to back) by
// stored key, then record number.
void SortEntries(std::size_t keyLength, std::vector<std::uint32_t>& records, std::vector<std::uint8_t>& keys);

// One node of the balanced shape over sorted entries 0..count-1. Places number the
// nodes in the order they are laid out: 0 is the top, and children come after their
// parents, level by level.
struct ShapedNode {
  std::uint32_t Place;    // this node
  std::uint32_t Entry;    // the entry it holds
  std::uint32_t Parent;   // its parent's place (meaningless for place 0)
  std::uint32_t Smaller;  // the place of its child with smaller keys, 0 for none
  std::uint32_t Greater;  // the place of its child with greater keys, 0 for none
};

// Calls `visit(const ShapedNode&)` for every node of the shape over `count` (> 0)
// entries, in the order of their places.
template <class Visit>
void ShapeBalanced(std::uint32_t count, Visit&& visit) {
  struct Range {
    std::uint32_t Low, High;  // entries [Low, High)
    std::uint32_t Parent;
  };
  std::vector<Range> ranges;
  ranges.reserve(count);
  ranges.push_back(Range{0, count, 0});
  for (std::uint32_t place = 0; place < ranges.size(); ++place) {
    const Range range = ranges[place];
    const std::uint32_t middle = range.Low + (range.High - range.Low) / 2;
    ShapedNode node{place, middle, range.Parent, 0, 0};
    if (middle > range.Low) {
      node.Smaller = static_cast<std::uint32_t>(ranges.size());
      ranges.push_back(Range{range.Low, middle, place});
    }
    if (middle + 1 < range.High) {
      node.Greater = static_cast<std::uint32_t>(ranges.size());
      ranges.push_back(Range{middle + 1, range.High, place});
    }
    visit(node);
  }
}

}  // namespace kit
