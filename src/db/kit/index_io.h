// The index file's node records as file bytes, shared by its open, update and build:
// where a node's record lies and the encoding of a run of tree nodes.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "db/kit/index_tree.h"

namespace kit::index_io {

// The node records of nodes first..last (inclusive) as they appear in the file.
void EncodeNodes(const IndexTree& tree, NodeNumber first, NodeNumber last, std::vector<std::uint8_t>& bytes);

// The byte offset of a node's record (the header is record 0).
inline off_t NodeOffset(NodeNumber node, std::size_t keyLength) {
  return static_cast<off_t>(node) * static_cast<off_t>(index_layout::RecordSize(keyLength));
}

}  // namespace kit::index_io
