/*
 * Moves whole records between one locked table file, a cache of record blocks and held_, a string
 * of appended records still waiting to be written. The record count covers held records at once,
 * so reads, overwrites and flag changes first call WriteHeld to bring the file up to that count.
 * Overwrites go through the journal, and a batch of appends is bracketed by a mark in the header;
 * Open uses both to repair what a killed process left. An overwrite only sets countersStale_, and
 * the header's date follows at the next WriteHeader, Close or batch of appends.
 */
#include "db/kit/table_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "db/kit/errors.h"
#include "db/kit/file_io.h"

namespace kit {

namespace {

// Records are read a block at a time: a walk in file order (or in an index order that
// follows it) then costs one system call per block instead of one per record, and a
// table of a few thousand records stays in memory whatever the order of the reads.
constexpr std::size_t kBlockBytes = 16 * 1024;
constexpr std::size_t kCacheBytes = 4 << 20;

}  // namespace

TableFile::~TableFile() {
  if (fd_ < 0) return;
  // WriteHeld reports its failures, so it runs inside Quietly; WriteCounters only returns false
  // and needs no such wrapping.
  if (!held_.empty()) Quietly([this] { WriteHeld(); });
  if (countersStale_) WriteCounters();
  journal_.reset();
  ::close(fd_);
}

// The table must be closed on entry, as WorkArea ensures before each call. The new descriptor
// stays in a local until the header is accepted, so a refusal leaves fd_ at -1.
bool TableFile::Open(const std::string& path) {
  path_ = path;
  header_ = DbfHeader();
  countersStale_ = false;
  held_.clear();
  holdBytes_ = 0;
  writeFirst_ = nullptr;
  cache_.Reset(0, 0);
  int fd = OpenFile(path, O_RDWR);
  if (fd < 0) {
    FailErrno("Unable to open " + path);
    return false;
  }
  auto refuse = [&](int number, const std::string& message) {
    ::close(fd);
    Fail(number, message);
    return false;
  };
  // LOCK_NB makes a held lock fail at once with EWOULDBLOCK instead of waiting. A flock lock
  // belongs to the open file, not to the process, so a second open in another work area of this
  // program is refused too.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EWOULDBLOCK)
      return refuse(kErrLocked, path + " is already open, in another work area or another program.");
    return refuse(errno, "Unable to lock " + path + " (" + std::strerror(errno) + ")");
  }
  struct stat status {};
  if (::fstat(fd, &status) != 0) return refuse(errno, "Unable to read " + path);
  std::uint64_t fileSize = static_cast<std::uint64_t>(status.st_size);

  std::string first32(kHeaderFixedSize, '\0');
  ssize_t got = ReadAt(fd, first32.data(), first32.size(), 0);
  if (got < 0) return refuse(errno, "Unable to read " + path);
  // Parsing before the length check is harmless: bytes that a short file did not supply are still
  // zero in first32.
  DbfHeader header = ParseFixedPart(first32);
  if (static_cast<std::size_t>(got) < kHeaderFixedSize || !AcceptedVersion(header.Version))
    return refuse(kErrNotDbase, path + " is not a dBASE database.");

  // The header is read again in full now that its length is known. Cutting the image to the bytes
  // really read lets ParseFields see a header that ends early.
  std::string image(std::max<std::size_t>(header.HeaderLength, kHeaderFixedSize), '\0');
  got = ReadAt(fd, image.data(), image.size(), 0);
  if (got < 0) return refuse(errno, "Unable to read " + path);
  image.resize(static_cast<std::size_t>(got));
  std::string fault = ParseFields(image, fileSize, header);
  if (!fault.empty()) return refuse(kErrNotDbase, path + " is damaged: " + fault + ".");

  fd_ = fd;
  header_ = std::move(header);
  // Blocks hold whole records: with a RecordLength of 100, 16384 / 100 gives 163 records, or 16300
  // bytes. A record longer than kBlockBytes gives 0, which is raised to 1.
  blockRecords_ = static_cast<std::int32_t>(std::max<std::size_t>(1, kBlockBytes / header_.RecordLength));
  cache_.Reset(static_cast<std::size_t>(blockRecords_) * header_.RecordLength, kCacheBytes);
  // The batch is cut off before the journal is finished. The || skips the cut when the mark is not
  // set, and appendsDropped later tells which of the two steps failed.
  const bool appendsDropped = !header_.AppendsUnderWay || DropUncountedAppends();
  if (appendsDropped && FinishJournal()) return true;
  // Closing the file may change errno, which FailErrno needs for its report.
  int error = errno;
  ::close(fd_);
  fd_ = -1;
  errno = error;
  FailErrno((appendsDropped ? "Unable to finish the interrupted record write in "
                            : "Unable to cut off the uncounted appends in ") +
            path);
  return false;
}

bool TableFile::DropUncountedAppends() {
  // With a header of 97 bytes, records of 20 and a count of 10, end is 97 + 10 * 20 = 297, so the
  // file becomes 298 bytes long with the end-of-file byte last. The mark is cleared after that, so
  // a process killed midway repeats the whole repair at the next open.
  const off_t end = RecordOffset(RecordCount() + 1);
  if (!TruncateFile(fd_, end + 1) || !WriteAt(fd_, &kEndOfFile, 1, end) || !WriteAppendsMark(false))
    return false;
  header_.AppendsUnderWay = false;
  return true;
}

bool TableFile::WriteAppendsMark(bool underWay) {
  const char mark = underWay ? 1 : 0;
  return WriteAt(fd_, &mark, 1, kAppendsMarkOffset);
}

bool TableFile::FinishJournal() {
  std::int32_t recordNumber = 0;
  std::string record;
  // Only a failed write of a pending record returns early, which keeps the journal for the next
  // open. A pending number outside the table is not written, and its journal is removed.
  if (RecordJournal::Pending(path_, header_.RecordLength, recordNumber, record) && recordNumber >= 1 &&
      recordNumber <= RecordCount() &&
      !WriteAt(fd_, record.data(), record.size(), RecordOffset(recordNumber)))
    return false;
  return RecordJournal::Remove(path_);
}

bool TableFile::Close() {
  if (fd_ < 0) return true;
  journal_.reset();
  if (!WriteHeld()) {
    ::close(fd_);
    fd_ = -1;
    // The counters are not written here: header_.RecordCount still includes the held records that
    // never reached the file.
    countersStale_ = false;
    held_.clear();
    cache_.Reset(0, 0);
    return false;
  }
  bool written = !countersStale_ || WriteCounters();
  // Kept because ::close may overwrite errno; when both steps fail, the write's error is the one
  // reported.
  int writeErrno = errno;
  bool closed = ::close(fd_) == 0;
  fd_ = -1;
  countersStale_ = false;
  cache_.Reset(0, 0);
  if (!written) errno = writeErrno;
  if (!written || !closed) {
    FailErrno("Error writing header of " + path_ + " [CloseDatabases]");
    return false;
  }
  return true;
}

bool TableFile::WriteHeader() {
  if (fd_ < 0) return true;
  if (!WriteHeld()) return false;
  // When something was held, WriteHeld has already written the counters and cleared
  // countersStale_, so this writes only after an overwrite or a flag change.
  if (!countersStale_ || WriteCounters()) return true;
  FailErrno("Error writing header of " + path_ + " [FlushDatabases]");
  return false;
}

bool TableFile::HasMemoFields() const {
  return std::any_of(header_.Fields.begin(), header_.Fields.end(),
                     [](const TableField& field) { return field.Type == 'M'; });
}

off_t TableFile::RecordOffset(std::int32_t recordNumber) const {
  // Record numbers start at 1: with a header of 97 bytes and records of 20, record 3 starts at 97
  // + 2 * 20 = 137.
  return static_cast<off_t>(header_.HeaderLength) +
         static_cast<off_t>(recordNumber - 1) * static_cast<off_t>(header_.RecordLength);
}

bool TableFile::InRange(std::int32_t recordNumber) const {
  if (recordNumber >= 1 && recordNumber <= RecordCount()) return true;
  Fail(kErrPosition, "Invalid record number = " + std::to_string(recordNumber) + " (DBF=" + path_ + ")");
  return false;
}

char* TableFile::CachedRecord(std::int32_t recordNumber) {
  // With 163 records to a block, record 164 gives index 1 and offset 0. Callers use the returned
  // pointer at once, before another block is added to the cache.
  const auto index = static_cast<std::uint32_t>((recordNumber - 1) / blockRecords_);
  std::uint8_t* block = cache_.Find(index);
  if (block == nullptr) return nullptr;
  const auto offset = static_cast<std::size_t>((recordNumber - 1) % blockRecords_) * header_.RecordLength;
  return reinterpret_cast<char*>(block) + offset;
}

bool TableFile::LoadBlock(std::int32_t recordNumber, char* record) {
  const std::size_t length = header_.RecordLength;
  const auto index = static_cast<std::uint32_t>((recordNumber - 1) / blockRecords_);
  const std::int32_t first = static_cast<std::int32_t>(index) * blockRecords_ + 1;
  // The last block may be partly filled: with 500 records and 163 to a block, record 495 is in
  // block 3, which starts at record 490 and has 11 records to read.
  const std::int32_t count = std::min(blockRecords_, RecordCount() - first + 1);
  std::uint8_t* block = cache_.Add(index);
  const std::size_t wanted = static_cast<std::size_t>(count) * length;
  ssize_t got = ReadAt(fd_, block, wanted, RecordOffset(first));
  const std::size_t offset = static_cast<std::size_t>(recordNumber - first) * length;
  // The record is copied out before the block may be dropped below. The sign of got is tested
  // first, because -1 cast to size_t would pass as a huge length.
  if (got >= 0 && static_cast<std::size_t>(got) >= offset + length)
    std::memcpy(record, block + offset, length);
  if (got == static_cast<ssize_t>(wanted)) return true;
  // The file ended early (shortened since it was opened): keep nothing of it.
  cache_.Drop(index);
  if (got < 0) {
    FailErrno("Error reading record " + std::to_string(recordNumber) + " of " + path_);
    return false;
  }
  // The record asked for arrived whole although later ones of its block did not, so the read
  // succeeds without being cached.
  if (static_cast<std::size_t>(got) >= offset + length) return true;
  Fail(kErrNotDbase, path_ + " is damaged: record " + std::to_string(recordNumber) + " is cut short.");
  return false;
}

bool TableFile::Read(std::int32_t recordNumber, char* record) {
  // A held record is counted but not yet in the file, so reading while holding writes the batch
  // early.
  if (!InRange(recordNumber) || !WriteHeld()) return false;
  if (const char* cached = CachedRecord(recordNumber)) {
    std::memcpy(record, cached, header_.RecordLength);
    return true;
  }
  return LoadBlock(recordNumber, record);
}

bool TableFile::ReadHeaderImage(std::string& image) {
  if (!WriteHeld()) return false;
  image.assign(header_.HeaderLength, '\0');
  if (ReadAt(fd_, image.data(), image.size(), 0) == static_cast<ssize_t>(image.size())) return true;
  FailErrno("Unable to read the header of " + path_);
  return false;
}

bool TableFile::Write(std::int32_t recordNumber, const char* record) {
  if (!InRange(recordNumber) || !WriteHeld()) return false;
  std::size_t length = header_.RecordLength;
  if (!journal_) journal_ = std::make_unique<RecordJournal>(path_);
  // The short-circuit fixes the order: journal, record, end of journal. Ending the journal before
  // the record is in place would leave nothing to mend a half-written record with.
  if (!journal_->Begin(recordNumber, record, length) ||
      !WriteAt(fd_, record, length, RecordOffset(recordNumber)) || !journal_->End()) {
    // A failed write may have changed part of the record in the file, so cached copies no longer
    // count as matching it.
    cache_.Clear();
    FailErrno("Error writing record " + std::to_string(recordNumber) + " of " + path_);
    return false;
  }
  if (char* cached = CachedRecord(recordNumber)) std::memcpy(cached, record, length);
  countersStale_ = true;
  return true;
}

bool TableFile::WriteDeletionFlag(std::int32_t recordNumber, char flag) {
  if (!InRange(recordNumber) || !WriteHeld()) return false;
  // A single byte cannot be left half written, so this needs no journal. The flag is the first
  // byte of the record.
  if (!WriteAt(fd_, &flag, 1, RecordOffset(recordNumber))) {
    cache_.Clear();
    FailErrno("Error writing record " + std::to_string(recordNumber) + " of " + path_);
    return false;
  }
  if (char* cached = CachedRecord(recordNumber)) *cached = flag;
  countersStale_ = true;
  return true;
}

bool TableFile::Append(const char* record) {
  // 0x7FFFFFFF is the largest std::int32_t, the type in which record numbers are passed around.
  if (header_.RecordCount >= 0x7FFFFFFF) {
    Fail(kErrPosition, path_ + " holds the largest number of records a table can count.");
    return false;
  }
  const std::size_t length = header_.RecordLength;
  // The records held already go first when this one would take them beyond the holding.
  if (!held_.empty() && held_.size() + length > holdBytes_ && !WriteHeld()) return false;
  // With holdBytes_ at 1000 and records of 300 bytes, three are held; the fourth would make 1200,
  // so the three are written and it starts a new batch. With holdBytes_ at 0, a lone record always
  // reaches the limit and is written at once.
  const bool alone = held_.empty();
  held_.append(record, length);
  ++header_.RecordCount;
  if (alone && held_.size() >= holdBytes_ && !WriteHeld()) {
    // A record written on its own is not appended when its write fails.
    held_.clear();
    --header_.RecordCount;
    return false;
  }
  // The cached last block was read only up to the old count, so without this copy a later Read
  // would return stale bytes for the new record.
  if (char* cached = CachedRecord(RecordCount())) std::memcpy(cached, record, length);
  return true;
}

bool TableFile::HoldAppends(std::size_t bytes, std::function<bool()> writeFirst) {
  holdBytes_ = bytes;
  writeFirst_ = std::move(writeFirst);
  return bytes > 0 || WriteHeld();
}

bool TableFile::WriteHeld() {
  if (held_.empty()) return true;
  if (writeFirst_ && !writeFirst_()) return false;
  const auto records = static_cast<std::int32_t>(held_.size() / header_.RecordLength);
  // More than one record beyond the count is refused at the next open unless marked.
  const bool marked = records > 1;
  // The end-of-file byte joins the records for one write and is removed again, so that held_ is
  // whole records if a retry is needed. With a count of 12 and 3 held, the write starts at record
  // 12 - 3 + 1 = 10.
  held_.push_back(kEndOfFile);
  const bool written = (!marked || WriteAppendsMark(true)) &&
                       WriteAt(fd_, held_.data(), held_.size(), RecordOffset(RecordCount() - records + 1));
  held_.pop_back();
  if (!written) {
    FailErrno("Error appending to " + path_);
    return false;
  }
  // The count follows the records and the mark is cleared last. A process killed before the count
  // is written loses the batch at the next open; one killed after it loses nothing, since the cut
  // then falls behind the new records.
  if (!WriteCounters() || (marked && !WriteAppendsMark(false))) {
    FailErrno("Error writing header of " + path_ + " [Append]");
    return false;
  }
  held_.clear();
  return true;
}

// Reports nothing itself: callers use errno. A failure leaves countersStale_ as it was, so a
// change still waiting is tried again.
bool TableFile::WriteCounters() {
  header_.LastUpdate = LocalHeaderDate();
  std::string counters = CounterBytes(header_.LastUpdate, header_.RecordCount);
  if (!WriteAt(fd_, counters.data(), counters.size(), kCounterOffset)) return false;
  countersStale_ = false;
  return true;
}

}  // namespace kit
