/*
 * Opens, searches and changes one index file, keeping its node cache, its tree and its header in
 * step. Open admits a file only after its size, header and node records pass their checks, and the
 * tree then works through the cache on the same descriptor. Lookups first turn the caller's key
 * into its stored form, and returned keys are turned back. A change passes the key and
 * earlier-failure checks, alters the tree in memory, then goes through FinishUpdate, which writes
 * the nodes and last the header. Inside a burst the header waits for EndBurst.
 */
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
#include "db/kit/index_check.h"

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
  // Leaves -1 behind, so the destructor does not close a descriptor that now has another owner.
  int Release() { return std::exchange(Fd, -1); }
};

}  // namespace

// Insert and Move call this before anything else, so a key of the wrong length leaves tree and
// file untouched.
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
  struct stat status;
  std::uint8_t headerBytes[kFixedBytes] = {};
  // A failed fstat is turned into -1, so it shares the errno report of a failed read below.
  ssize_t got = fstat(file.Fd, &status) == 0 ? ReadAt(file.Fd, headerBytes, kFixedBytes, 0) : -1;
  if (got < 0) {
    FailErrno("Error reading index file: " + fileName_, kErrIndexFile);
    return false;
  }
  IndexHeader header = index_layout::DecodeHeader(headerBytes);
  // A file too short to hold two bytes has no signature to judge; it falls through to the size
  // refusal below.
  if (got >= 2 && !header.SignatureOk) {
    Fail(kErrIndexFile, "Index file version mismatch: " + fileName_);
    return false;
  }
  const std::size_t recordSize = index_layout::RecordSize(header.KeyLength);
  const auto fileSize = static_cast<std::uint64_t>(status.st_size);
  // Node n lies at n times the record size and the header fills the place of record 0, so a file
  // five records long has 4 slots. A file shorter than one record gives 0 instead of wrapping
  // below zero.
  const std::uint64_t slots = fileSize / recordSize - (fileSize >= recordSize ? 1 : 0);
  // The upper limit on slots keeps the casts to 32 bits below from cutting the number.
  if (got < static_cast<ssize_t>(kFixedBytes) || header.KeyLength == 0 || fileSize % recordSize != 0 ||
      slots == 0 || slots >= UINT32_MAX) {
    return Refuse("Invalid node size");
  }
  if (header.BeingChanged) return Refuse("Interrupted update");

  const IndexCheck check =
      CheckIndexNodes(file.Fd, header.KeyLength, static_cast<std::uint32_t>(slots), header.RecordCount);
  if (check.ReadFailed) {
    FailErrno("Error reading index file: " + fileName_, kErrIndexFile);
    return false;
  }
  if (!check.Fault.empty()) return Refuse(std::string(check.Fault));

  // The descriptor is handed over only after every check has passed. Each earlier return lets
  // FileHandle close it, and fd_ keeps the -1 that Close set.
  fd_ = file.Release();
  nodes_.Attach(fd_, fileName_, header.KeyLength, static_cast<std::uint32_t>(slots));
  tree_.Adopt(header.RecordCount, check.Height, check.EqualKeysUnordered);
  descending_ = spec.Descending;
  header_ = header;
  std::memcpy(headerBytes_, headerBytes, kFixedBytes);
  writeError_ = 0;
  marked_ = false;
  burst_ = false;
  return true;
}

void IndexFile::Close() {
  // Node numbers remembered with the old count must not be taken as valid for whatever is opened
  // next.
  ++changes_;
  if (burst_) {
    // Ends the burst without a word: a failure leaves the file marked, to be rebuilt.
    const bool halting = AutoHaltOn();
    // Fail throws while halting is on, and Close also runs from the destructor, where an escaping
    // exception would end the program.
    Set_AutoHalt_Off();
    const int error = DBFError;
    const std::string message = DBFErrorMessage();
    // Must come before the descriptor is closed, since it still writes nodes and header through
    // it.
    EndBurst();
    // Puts back the error that stood before Close, so a caller closing after a failure still sees
    // the first cause.
    if (DBFError != error) {
      ClearError();
      if (error != 0) Fail(error, message);
    }
    if (halting) Set_AutoHalt_On();
  }
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  tree_.Clear();
  nodes_.Detach();
  header_ = IndexHeader();
}

bool IndexFile::CheckRecordCount(std::uint32_t tableRecordCount, std::string_view tableName) const {
  if (header_.RecordCount == tableRecordCount) return true;
  Fail(kErrIndexCount, "Index file corrupted. \nRecord count mismatch between " + fileName_ + " and " +
                           std::string(tableName));
  return false;
}

// Complementing each byte reverses the bytewise order, so one comparison serves both directions:
// 'A' (0x41) becomes 0xBE and 'B' (0x42) becomes 0xBD, which puts B ahead of A. Cutting to the key
// length also keeps the copy within the 255 bytes of StoredKey.
IndexFile::StoredKey IndexFile::Store(std::string_view key) const {
  StoredKey stored;
  stored.Length = std::min<std::size_t>(key.size(), KeyLength());
  const std::uint8_t flip = descending_ ? 0xFF : 0x00;
  for (std::size_t i = 0; i < stored.Length; ++i) stored.Bytes[i] = static_cast<std::uint8_t>(key[i]) ^ flip;
  return stored;
}

std::string IndexFile::Key(NodeNumber node) const {
  if (!IsEntry(node)) return {};
  std::string key(reinterpret_cast<const char*>(nodes_.Key(node)), KeyLength());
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
  // Only the given length is compared, so a shorter key matches as a prefix, and an empty one
  // matches every entry.
  return std::memcmp(nodes_.Key(node), stored.Bytes, stored.Length) == 0;
}

NodeNumber IndexFile::Find(std::string_view key) const {
  if (key.empty()) return 0;
  // Seek lands on the first entry not before the key. If that entry does not begin with the key,
  // no later one does either, so one test settles it.
  NodeNumber node = Seek(key);
  return Matches(node, key) ? node : 0;
}

NodeNumber IndexFile::Locate(std::string_view key, std::uint32_t recordNumber) const {
  // A shortened key cannot single out an entry here; the full stored key is compared together with
  // the record number.
  if (key.size() != KeyLength()) return 0;
  return tree_.Locate(Store(key).Bytes, recordNumber);
}

bool IndexFile::CanChange() {
  if (writeError_ != 0) {
    Fail(writeError_, "Error writing index file: " + fileName_ + " (an earlier write failed)");
    return false;
  }
  if (nodes_.ReadFailed()) {
    Fail(kErrIndexFile, "Error reading index file: " + fileName_ + " (an earlier read failed)");
    return false;
  }
  return true;
}

NodeNumber IndexFile::Insert(std::string_view key, std::uint32_t recordNumber) {
  if (!CheckKeyLength(key, KeyLength())) return 0;
  // Entries follow the table's appends without gaps: with 7 records covered, only record 8 is
  // accepted.
  if (recordNumber != header_.RecordCount + 1) {
    Fail(kErrArgument, "Index entry for record " + std::to_string(recordNumber) + " out of step with " +
                           fileName_ + " (" + std::to_string(header_.RecordCount) + " records)");
    return 0;
  }
  if (!CanChange()) return 0;
  ++changes_;
  nodes_.BeginUpdate();
  NodeNumber node = tree_.Insert(Store(key).Bytes, recordNumber);
  // Returns before the count is raised or anything is written, because the tree could not read all
  // the nodes it needed.
  if (nodes_.ReadFailed()) return 0;
  header_.RecordCount = recordNumber;
  // The new node and the one it hangs from, no more (a first entry: node 1 alone).
  return FinishUpdate(!burst_ && nodes_.ChangedAtMost(2)) ? node : 0;
}

NodeNumber IndexFile::Move(NodeNumber node, std::string_view key) {
  if (!CheckKeyLength(key, KeyLength())) return 0;
  if (!IsEntry(node)) {
    Fail(kErrNodeNumber, "Invalid Node Number (" + std::to_string(node) + ") in index " + fileName_);
    return 0;
  }
  StoredKey stored = Store(key);
  // An unchanged stored key keeps its place, so the node number stays valid and nothing is
  // written.
  if (std::memcmp(stored.Bytes, nodes_.Key(node), stored.Length) == 0) return node;
  // The mark has to be on the file before the tree changes, as a move may touch many nodes.
  if (!CanChange() || !MarkChanging()) return 0;
  ++changes_;
  node = tree_.Move(node, stored.Bytes);
  if (nodes_.ReadFailed()) return 0;
  return FinishUpdate(false) ? node : 0;
}

// Leaves the mark on the file (written now if it was not), so that the next open
// refuses what the failed write left, and stops further changes.
bool IndexFile::WriteFailed() {
  // Saved first because writing the mark below can overwrite errno, and the report should give the
  // original reason.
  const int error = errno;
  // Zero means no failure in writeError_, so a missing errno is replaced by a nonzero code;
  // otherwise CanChange would let changes continue.
  writeError_ = error != 0 ? error : kErrIndexFile;
  if (!marked_ && WriteAt(fd_, index_layout::kBeingChangedMark, sizeof index_layout::kBeingChangedMark,
                          index_layout::kMarkOffset))
    marked_ = true;
  errno = error;
  FailErrno("Error writing index file: " + fileName_, kErrIndexFile);
  return false;
}

bool IndexFile::MarkChanging() {
  if (!CanChange()) return false;
  if (marked_) return true;
  if (!WriteAt(fd_, index_layout::kBeingChangedMark, sizeof index_layout::kBeingChangedMark,
               index_layout::kMarkOffset)) {
    return WriteFailed();
  }
  marked_ = true;
  return true;
}

// Writes the changed nodes, then the header with the new count, the first and last
// record numbers, and the mark cleared. A `plainInsert` (its new node and the node it
// hangs from) is written unmarked, the new node first; anything else is marked first.
// Inside a burst only nodes that outgrow the cache are written.
bool IndexFile::FinishUpdate(bool plainInsert) {
  // Reads left to right: within the cache bound nothing is written and the result is true; beyond
  // it the nodes are written, and only a failed write reaches WriteFailed, which returns false.
  if (burst_) return !nodes_.OverBound() || nodes_.WriteChanged(false) || WriteFailed();
  if (!plainInsert && !MarkChanging()) return false;
  if (!nodes_.WriteChanged(true)) return WriteFailed();
  return WriteHeader();
}

// Must follow the node writes, since this single write both publishes the new count and clears the
// mark. Once it succeeds, the next Open no longer sees an interrupted update.
bool IndexFile::WriteHeader() {
  header_.Lowest = RecordNumber(tree_.First());
  header_.Highest = RecordNumber(tree_.Last());
  header_.KeyLength = KeyLength();
  header_.BeingChanged = false;
  index_layout::EncodeHeader(header_, headerBytes_);
  if (!WriteAt(fd_, headerBytes_, kFixedBytes, 0)) return WriteFailed();
  marked_ = false;
  return true;
}

bool IndexFile::BeginBurst() {
  if (!MarkChanging()) return false;
  // Set only once the mark is on the file, so no change is ever held back in an unmarked file.
  burst_ = true;
  return true;
}

bool IndexFile::EndBurst() {
  if (!burst_) return true;
  // Cleared before the writes, so the burst is over even if they fail; the mark then stays on the
  // file because WriteHeader was not completed.
  burst_ = false;
  if (!CanChange()) return false;
  if (!nodes_.WriteChanged(false)) return WriteFailed();
  return WriteHeader();
}

}  // namespace kit
