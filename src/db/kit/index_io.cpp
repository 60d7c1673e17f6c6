/*
 * Packs a run of tree nodes into one contiguous buffer, laid out as in the file.
 */
#include "db/kit/index_io.h"

namespace kit::index_io {

void EncodeNodes(const IndexTree& tree, NodeNumber first, NodeNumber last, std::vector<std::uint8_t>& bytes) {
  const std::size_t recordSize = index_layout::RecordSize(tree.KeyLength());
  // Both ends count, so nodes 5 to 7 take 3 records.
  bytes.resize(std::size_t{last - first + 1} * recordSize);
  std::uint8_t* out = bytes.data();
  for (NodeNumber node = first; node <= last; ++node, out += recordSize) {
    index_layout::EncodeNode(node, tree.Links(node), tree.StoredKey(node), tree.KeyLength(), out);
  }
}

}  // namespace kit::index_io
