// Building an index file from a table's keys: the entries sorted, laid out as a
// balanced tree with the median at node 1, written under a temporary name and
// renamed over the old file, so that an interrupted build leaves the old file whole.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "db/kit/errors.h"
#include "db/kit/file_io.h"
#include "db/kit/index_file.h"
#include "db/kit/index_io.h"

namespace kit {

namespace {

constexpr std::size_t kWriteChunkNodes = 8192;

// Writes the header and every node of `tree` to a new file `path`.
bool WriteIndexFile(const std::string& path, const IndexTree& tree, std::uint32_t recordCount) {
  int fd = OpenFile(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return false;
  const std::size_t recordSize = index_layout::RecordSize(tree.KeyLength());
  std::vector<std::uint8_t> bytes(recordSize, 0);
  index_layout::IndexHeader header;
  if (tree.EntryCount() != 0) {
    header.Lowest = tree.Links(tree.First()).RecordNumber;
    header.Highest = tree.Links(tree.Last()).RecordNumber;
  }
  header.KeyLength = tree.KeyLength();
  header.RecordCount = recordCount;
  index_layout::EncodeHeader(header, bytes.data());
  bool ok = WriteAt(fd, bytes.data(), bytes.size(), 0);
  for (NodeNumber first = 1; ok && first <= tree.SlotCount(); first += kWriteChunkNodes) {
    NodeNumber last = std::min<NodeNumber>(tree.SlotCount(), first + kWriteChunkNodes - 1);
    index_io::EncodeNodes(tree, first, last, bytes);
    ok = WriteAt(fd, bytes.data(), bytes.size(), index_io::NodeOffset(first, tree.KeyLength()));
  }
  int savedErrno = errno;
  if (close(fd) != 0 && ok) return false;
  errno = savedErrno;
  return ok;
}

}  // namespace

bool IndexFile::Build(const IndexSpec& spec, std::size_t keyLength, std::string_view keys) {
  const std::string& name = spec.FileName;
  if (spec.Soundex) {
    Fail(kErrUnsupported, "SOUNDEX indexes are not supported: " + name);
    return false;
  }
  if (keyLength == 0 || keyLength > 255) {
    Fail(kErrKeyLength,
         "Incorrect key length returned by user defined key maker. Keys of 1 to 255 "
         "characters are needed for " +
             name + ", got " + std::to_string(keyLength));
    return false;
  }
  if (keys.size() % keyLength != 0 || keys.size() / keyLength >= UINT32_MAX) {
    Fail(kErrArgument, "Keys of " + std::to_string(keys.size()) + " bytes do not fit key length " +
                           std::to_string(keyLength) + " [MakeIndex(" + name + ")]");
    return false;
  }
  const auto count = static_cast<std::uint32_t>(keys.size() / keyLength);
  std::vector<std::uint32_t> records(count);
  std::iota(records.begin(), records.end(), std::uint32_t{1});
  std::vector<std::uint8_t> stored(keys.begin(), keys.end());
  if (spec.Descending) {
    for (std::uint8_t& byte : stored) byte = static_cast<std::uint8_t>(~byte);
  }
  IndexTree tree;
  tree.Assign(static_cast<std::uint8_t>(keyLength), std::move(records), std::move(stored));

  const std::string temporary = name + ".tmp";
  if (!WriteIndexFile(temporary, tree, count) || !RenameFile(temporary, name)) {
    int savedErrno = errno;
    RemoveFile(temporary);
    errno = savedErrno;
    FailErrno("Error writing index file: " + name, kErrIndexFile);
    return false;
  }
  return true;
}

}  // namespace kit
