// The check of an index file's node records at open: links, parents, cycles, node
// counts, record numbers and key order, made by one walk of the tree in key order that
// reads the file through a small window per tree level, holding neither the tree nor
// the file in memory. Used by IndexFile::Open.
#pragma once

#include <cstdint>
#include <string_view>

namespace kit {

// What the check found.
struct IndexCheck {
  // Empty when the nodes are sound, else what is wrong with them, the first of:
  // "Invalid node" (a record's own number or key length), "Node count mismatch",
  // "Invalid node link" (a link beyond the file, a wrong parent, a node reached twice or
  // never), "Invalid record number", "Keys out of order", or "Invalid node size" for a
  // file that shrank while it was read.
  std::string_view Fault;
  bool ReadFailed = false;          // a read failed; errno tells why
  int Height = 0;                   // the levels of a sound tree
  bool EqualKeysUnordered = false;  // a sound tree with equal keys out of record order
};

// Checks node records 1 to `slots` (key length `keyLength`) of the open file `fd`
// against a header announcing `recordCount` entries (0: the empty-index form, a single
// node without a record number).
IndexCheck CheckIndexNodes(int fd, std::uint8_t keyLength, std::uint32_t slots, std::uint32_t recordCount);

}  // namespace kit
