#include "db/kit/index_io.h"

#include <unistd.h>

#include <cerrno>

namespace kit::index_io {

bool WriteAt(int fd, const void* data, std::size_t size, off_t offset) {
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  while (size > 0) {
    ssize_t written = pwrite(fd, bytes, size, offset);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (written == 0) {
      errno = ENOSPC;
      return false;
    }
    bytes += written;
    size -= static_cast<std::size_t>(written);
    offset += written;
  }
  return true;
}

ssize_t ReadAt(int fd, void* data, std::size_t size, off_t offset) {
  auto* bytes = static_cast<std::uint8_t*>(data);
  std::size_t total = 0;
  while (total < size) {
    ssize_t got = pread(fd, bytes + total, size - total, offset + static_cast<off_t>(total));
    if (got < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    if (got == 0) break;
    total += static_cast<std::size_t>(got);
  }
  return static_cast<ssize_t>(total);
}

void EncodeNodes(const IndexTree& tree, NodeNumber first, NodeNumber last, std::vector<std::uint8_t>& bytes) {
  const std::size_t recordSize = index_layout::RecordSize(tree.KeyLength());
  bytes.resize(std::size_t{last - first + 1} * recordSize);
  std::uint8_t* out = bytes.data();
  for (NodeNumber node = first; node <= last; ++node, out += recordSize) {
    index_layout::EncodeNode(node, tree.Links(node), tree.StoredKey(node), tree.KeyLength(), out);
  }
}

}  // namespace kit::index_io
