// Low-level reading and writing shared by the index file's open, update and build:
// whole-buffer positioned I/O and the encoding of a run of tree nodes as file bytes.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "db/kit/index_tree.h"

namespace kit::index_io {

// Writes all `size` bytes at `offset`, resuming after partial writes and signals.
// False with errno set on failure.
bool WriteAt(int fd, const void* data, std::size_t size, off_t offset);

// Reads up to `size` bytes at `offset` into `data`, stopping only at the end of the
// file; returns the number read, or -1 with errno set on failure.
ssize_t ReadAt(int fd, void* data, std::size_t size, off_t offset);

// The node records of nodes first..last (inclusive) as they appear in the file.
void EncodeNodes(const IndexTree& tree, NodeNumber first, NodeNumber last, std::vector<std::uint8_t>& bytes);

// The byte offset of a node's record (the header is record 0).
inline off_t NodeOffset(NodeNumber node, std::size_t keyLength) {
  return static_cast<off_t>(node) * static_cast<off_t>(index_layout::RecordSize(keyLength));
}

}  // namespace kit::index_io
