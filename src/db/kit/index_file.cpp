#include "db/kit/index_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "db/kit/errors.h"
#include "db/kit/file_io.h"
#include "db/kit/index_io.h"

namespace kit {

using index_layout::IndexHeader;
using index_layout::kFixedBytes;

namespace {

// Closes a descriptor on every way out of Open unless it was handed on.
struct FileHandle {
  int Fd = -1;
  ~FileHandle() {
    if (Fd >= 0) close(Fd);
  }
  int Release() { return std::exchange(Fd, -1); }
};

constexpr std::size_t kReadChunkBytes = 1 << 20;
constexpr std::size_t kWriteChunkNodes = 4096;

}  // namespace

bool CheckKeyLength(std::string_view key, std::size_t keyLength) {
  if (key.size() == keyLength) return true;
  Fail(kErrKeyLength, "Incorrect key length returned by user defined key maker. Expected " +
                          std::to_string(keyLength) + " characters, got " + std::to_string(key.size()) +
                          ": \"" + std::string(key) + "\"");
  return false;
}

bool IndexFile::Refuse(const std::string& detail) {
  Fail(kErrIndexFile, "Index file corrupted. " + fileName_ + " (" + detail + ").");
  return false;
}

bool IndexFile::Open(const IndexSpec& spec) {
  Close();
  fileName_ = spec.FileName;
  if (spec.Soundex) {
    Fail(kErrUnsupported, "SOUNDEX indexes are not supported: " + fileName_);
    return false;
  }
  FileHandle file{OpenFile(fileName_, O_RDWR)};
  if (file.Fd < 0) {
    FailErrno("Unable to open index: " + fileName_, kErrIndexFile);
    return false;
  }
  // A refused file leaves no tree behind.
  bool opened = false;
  struct ResetOnRefusal {
    IndexTree& Tree;
    const bool& Opened;
    ~ResetOnRefusal() {
      if (!Opened) Tree = IndexTree();
    }
  } resetOnRefusal{tree_, opened};
  struct stat status;
  std::uint8_t headerBytes[kFixedBytes] = {};
  ssize_t got = fstat(file.Fd, &status) == 0 ? ReadAt(file.Fd, headerBytes, kFixedBytes, 0) : -1;
  if (got < 0) {
    FailErrno("Error reading index file: " + fileName_, kErrIndexFile);
    return false;
  }
  IndexHeader header = index_layout::DecodeHeader(headerBytes);
  if (got >= 2 && !header.SignatureOk) {
    Fail(kErrIndexFile, "Index file version mismatch: " + fileName_);
    return false;
  }
  const std::size_t recordSize = index_layout::RecordSize(header.KeyLength);
  const auto fileSize = static_cast<std::uint64_t>(status.st_size);
  const std::uint64_t slots = fileSize / recordSize - (fileSize >= recordSize ? 1 : 0);
  if (got < static_cast<ssize_t>(kFixedBytes) || header.KeyLength == 0 || fileSize % recordSize != 0 ||
      slots == 0 || slots >= UINT32_MAX) {
    return Refuse("Invalid node size");
  }
  if (header.BeingChanged) return Refuse("Interrupted update");

  if (!LoadNodes(file.Fd, header, static_cast<std::uint32_t>(slots))) return false;

  fd_ = file.Release();
  descending_ = spec.Descending;
  header_ = header;
  std::memcpy(headerBytes_, headerBytes, kFixedBytes);
  writeError_ = 0;
  marked_ = false;
  opened = true;
  return true;
}

// Reads every node into the tree, in chunks of about a megabyte, checking each
// node's copies of its number and the key length, then checks the tree as a whole.
bool IndexFile::LoadNodes(int fd, const IndexHeader& header, std::uint32_t slots) {
  const std::size_t recordSize = index_layout::RecordSize(header.KeyLength);
  tree_.SetSlotCount(header.KeyLength, slots);
  std::vector<std::uint8_t> chunk(std::max<std::size_t>(1, kReadChunkBytes / recordSize) * recordSize);
  for (NodeNumber node = 1; node <= slots;) {
    std::size_t want = std::min<std::size_t>(chunk.size(), std::size_t{slots - node + 1} * recordSize);
    ssize_t got = ReadAt(fd, chunk.data(), want, index_io::NodeOffset(node, header.KeyLength));
    if (got < 0) {
      FailErrno("Error reading index file: " + fileName_, kErrIndexFile);
      return false;
    }
    if (static_cast<std::size_t>(got) != want) return Refuse("Invalid node size");
    for (const std::uint8_t* record = chunk.data(); record < chunk.data() + want;
         record += recordSize, ++node) {
      std::uint32_t ownNumber;
      std::uint8_t keyLength;
      index_layout::NodeLinks links = index_layout::DecodeNode(record, ownNumber, keyLength);
      if (ownNumber != node || keyLength != header.KeyLength) return Refuse("Invalid node");
      tree_.SetNode(node, links, record + kFixedBytes);
    }
  }
  std::string_view fault = tree_.Adopt(header.RecordCount);
  return fault.empty() || Refuse(std::string(fault));
}

void IndexFile::Close() {
  ++changes_;
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  tree_ = IndexTree();
  header_ = IndexHeader();
}

bool IndexFile::CheckRecordCount(std::uint32_t tableRecordCount, std::string_view tableName) const {
  if (header_.RecordCount == tableRecordCount) return true;
  Fail(kErrIndexCount, "Index file corrupted. \nRecord count mismatch between " + fileName_ + " and " +
                           std::string(tableName));
  return false;
}

IndexFile::StoredKey IndexFile::Store(std::string_view key) const {
  StoredKey stored;
  stored.Length = std::min<std::size_t>(key.size(), tree_.KeyLength());
  const std::uint8_t flip = descending_ ? 0xFF : 0x00;
  for (std::size_t i = 0; i < stored.Length; ++i) stored.Bytes[i] = static_cast<std::uint8_t>(key[i]) ^ flip;
  return stored;
}

std::string IndexFile::Key(NodeNumber node) const {
  if (!IsEntry(node)) return {};
  std::string key(reinterpret_cast<const char*>(tree_.StoredKey(node)), tree_.KeyLength());
  if (descending_) {
    for (char& c : key) c = static_cast<char>(~c);
  }
  return key;
}

NodeNumber IndexFile::Seek(std::string_view key) const {
  StoredKey stored = Store(key);
  return tree_.LowerBound(stored.Bytes, stored.Length);
}

bool IndexFile::Matches(NodeNumber node, std::string_view key) const {
  if (!IsEntry(node)) return false;
  StoredKey stored = Store(key);
  return std::memcmp(tree_.StoredKey(node), stored.Bytes, stored.Length) == 0;
}

NodeNumber IndexFile::Find(std::string_view key) const {
  if (key.empty()) return 0;
  NodeNumber node = Seek(key);
  return Matches(node, key) ? node : 0;
}

NodeNumber IndexFile::Locate(std::string_view key, std::uint32_t recordNumber) const {
  if (key.size() != tree_.KeyLength()) return 0;
  return tree_.Locate(Store(key).Bytes, recordNumber);
}

NodeNumber IndexFile::Insert(std::string_view key, std::uint32_t recordNumber) {
  if (!CheckKeyLength(key, tree_.KeyLength())) return 0;
  if (recordNumber != header_.RecordCount + 1) {
    Fail(kErrArgument, "Index entry for record " + std::to_string(recordNumber) + " out of step with " +
                           fileName_ + " (" + std::to_string(header_.RecordCount) + " records)");
    return 0;
  }
  if (!BeginUpdate()) return 0;
  NodeNumber node = tree_.Insert(Store(key).Bytes, recordNumber);
  header_.RecordCount = recordNumber;
  return FinishUpdate() ? node : 0;
}

NodeNumber IndexFile::Move(NodeNumber node, std::string_view key) {
  if (!CheckKeyLength(key, tree_.KeyLength())) return 0;
  if (!IsEntry(node)) {
    Fail(kErrNodeNumber, "Invalid Node Number (" + std::to_string(node) + ") in index " + fileName_);
    return 0;
  }
  StoredKey stored = Store(key);
  if (std::memcmp(stored.Bytes, tree_.StoredKey(node), stored.Length) == 0) return node;
  if (!BeginUpdate()) return 0;
  node = tree_.Move(node, stored.Bytes);
  return FinishUpdate() ? node : 0;
}

bool IndexFile::WriteFailed() {
  writeError_ = errno != 0 ? errno : kErrIndexFile;
  FailErrno("Error writing index file: " + fileName_, kErrIndexFile);
  return false;
}

// Sets the being-changed mark on the file before any node is touched, so that an
// update cut short leaves a file that the next open refuses (and the program rebuilds).
bool IndexFile::BeginUpdate() {
  if (!MarkChanging()) return false;
  tree_.ClearChanged();
  ++changes_;
  return true;
}

bool IndexFile::MarkChanging() {
  if (writeError_ != 0) {
    Fail(writeError_, "Error writing index file: " + fileName_ + " (an earlier write failed)");
    return false;
  }
  if (marked_) return true;
  if (!WriteAt(fd_, index_layout::kBeingChangedMark, sizeof index_layout::kBeingChangedMark,
               index_layout::kMarkOffset)) {
    return WriteFailed();
  }
  marked_ = true;
  return true;
}

// Writes the changed nodes, then the header with the new count, the first and last
// record numbers, and the mark cleared.
bool IndexFile::FinishUpdate() {
  if (!WriteChangedNodes()) return WriteFailed();
  header_.Lowest = RecordNumber(tree_.First());
  header_.Highest = RecordNumber(tree_.Last());
  header_.KeyLength = tree_.KeyLength();
  header_.BeingChanged = false;
  index_layout::EncodeHeader(header_, headerBytes_);
  if (!WriteAt(fd_, headerBytes_, kFixedBytes, 0)) return WriteFailed();
  marked_ = false;
  return true;
}

// One write per run of consecutive changed nodes (at most kWriteChunkNodes each).
bool IndexFile::WriteChangedNodes() {
  const std::vector<NodeNumber>& changed = tree_.Changed();
  std::vector<std::uint8_t> bytes;
  for (std::size_t i = 0; i < changed.size();) {
    std::size_t end = i + 1;
    while (end < changed.size() && changed[end] == changed[end - 1] + 1 && end - i < kWriteChunkNodes) ++end;
    index_io::EncodeNodes(tree_, changed[i], changed[end - 1], bytes);
    if (!WriteAt(fd_, bytes.data(), bytes.size(), index_io::NodeOffset(changed[i], tree_.KeyLength()))) {
      return false;
    }
    i = end;
  }
  tree_.ClearChanged();
  return true;
}

}  // namespace kit
