// Building an index file from a table's keys: the entries sorted, laid out as a
// balanced tree with the median at node 1, written under a temporary name and
// renamed over the old file, so that an interrupted build leaves the old file whole.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <numeric>
#include <string>
#include <vector>

#include "db/kit/errors.h"
#include "db/kit/file_io.h"
#include "db/kit/index_file.h"
#include "db/kit/index_shape.h"

namespace kit {

namespace {

constexpr std::size_t kWriteChunkBytes = 256 * 1024;

// Writes the index file `path` anew: the header, then the balanced tree over the sorted
// entries (records and their stored keys), node 1 at the top; for no entries the
// empty-index node. False with errno set.
bool WriteIndexFile(const std::string& path, std::size_t keyLength, const std::vector<std::uint32_t>& records,
                    const std::vector<std::uint8_t>& keys) {
  int fd = OpenFile(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return false;
  const std::size_t recordSize = index_layout::RecordSize(keyLength);
  const auto count = static_cast<std::uint32_t>(records.size());
  const auto length = static_cast<std::uint8_t>(keyLength);
  std::vector<std::uint8_t> bytes(recordSize, 0);
  index_layout::IndexHeader header;
  if (count != 0) {
    header.Lowest = records.front();
    header.Highest = records.back();
  }
  header.KeyLength = length;
  header.RecordCount = count;
  index_layout::EncodeHeader(header, bytes.data());
  off_t written = 0;
  bool ok = true;
  auto flush = [&] {
    ok = ok && WriteAt(fd, bytes.data(), bytes.size(), written);
    written += static_cast<off_t>(bytes.size());
    bytes.clear();
  };
  if (count == 0) {
    bytes.resize(2 * recordSize, 0);
    const std::uint8_t zeroKey[255] = {};
    index_layout::EncodeNode(1, {}, zeroKey, length, bytes.data() + recordSize);
  } else {
    ShapeBalanced(count, [&](const ShapedNode& shaped) {
      const index_layout::NodeLinks links{records[shaped.Entry], shaped.Greater == 0 ? 0 : shaped.Greater + 1,
                                          shaped.Smaller == 0 ? 0 : shaped.Smaller + 1,
                                          shaped.Place == 0 ? 0 : shaped.Parent + 1};
      bytes.resize(bytes.size() + recordSize);
      index_layout::EncodeNode(shaped.Place + 1, links, keys.data() + std::size_t{shaped.Entry} * keyLength,
                               length, bytes.data() + bytes.size() - recordSize);
      if (bytes.size() >= kWriteChunkBytes) flush();
    });
  }
  if (!bytes.empty()) flush();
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
  SortEntries(keyLength, records, stored);

  const std::string temporary = name + ".tmp";
  if (!WriteIndexFile(temporary, keyLength, records, stored) || !RenameFile(temporary, name)) {
    int savedErrno = errno;
    RemoveFile(temporary);
    errno = savedErrno;
    FailErrno("Error writing index file: " + name, kErrIndexFile);
    return false;
  }
  return true;
}

}  // namespace kit
