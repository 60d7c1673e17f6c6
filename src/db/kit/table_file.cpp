#include "db/kit/table_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "db/kit/errors.h"
#include "db/kit/file_io.h"

namespace kit {

namespace {

// Bytes read ahead on a record read: a walk in file order (or in an index order that
// follows it) then costs one system call per window instead of one per record.
constexpr std::size_t kWindowBytes = 16 * 1024;

}  // namespace

TableFile::~TableFile() {
  if (fd_ < 0) return;
  if (countersStale_) WriteCounters();
  journal_.reset();
  ::close(fd_);
}

bool TableFile::Open(const std::string& path) {
  path_ = path;
  header_ = DbfHeader();
  countersStale_ = false;
  ForgetWindow();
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
  DbfHeader header = ParseFixedPart(first32);
  if (static_cast<std::size_t>(got) < kHeaderFixedSize || !AcceptedVersion(header.Version))
    return refuse(kErrNotDbase, path + " is not a dBASE database.");

  std::string image(std::max<std::size_t>(header.HeaderLength, kHeaderFixedSize), '\0');
  got = ReadAt(fd, image.data(), image.size(), 0);
  if (got < 0) return refuse(errno, "Unable to read " + path);
  image.resize(static_cast<std::size_t>(got));
  std::string fault = ParseFields(image, fileSize, header);
  if (!fault.empty()) return refuse(kErrNotDbase, path + " is damaged: " + fault + ".");

  fd_ = fd;
  header_ = std::move(header);
  if (FinishJournal()) return true;
  int error = errno;
  ::close(fd_);
  fd_ = -1;
  errno = error;
  FailErrno("Unable to finish the interrupted record write in " + path);
  return false;
}

bool TableFile::FinishJournal() {
  std::int32_t recordNumber = 0;
  std::string record;
  if (RecordJournal::Pending(path_, header_.RecordLength, recordNumber, record) && recordNumber >= 1 &&
      recordNumber <= RecordCount() &&
      !WriteAt(fd_, record.data(), record.size(), RecordOffset(recordNumber)))
    return false;
  return RecordJournal::Remove(path_);
}

bool TableFile::Close() {
  if (fd_ < 0) return true;
  journal_.reset();
  bool written = !countersStale_ || WriteCounters();
  int writeErrno = errno;
  bool closed = ::close(fd_) == 0;
  fd_ = -1;
  countersStale_ = false;
  ForgetWindow();
  if (!written) errno = writeErrno;
  if (!written || !closed) {
    FailErrno("Error writing header of " + path_ + " [CloseDatabases]");
    return false;
  }
  return true;
}

bool TableFile::WriteHeader() {
  if (fd_ < 0 || !countersStale_ || WriteCounters()) return true;
  FailErrno("Error writing header of " + path_ + " [FlushDatabases]");
  return false;
}

bool TableFile::HasMemoFields() const {
  return std::any_of(header_.Fields.begin(), header_.Fields.end(),
                     [](const TableField& field) { return field.Type == 'M'; });
}

off_t TableFile::RecordOffset(std::int32_t recordNumber) const {
  return static_cast<off_t>(header_.HeaderLength) +
         static_cast<off_t>(recordNumber - 1) * static_cast<off_t>(header_.RecordLength);
}

bool TableFile::InRange(std::int32_t recordNumber) const {
  if (recordNumber >= 1 && recordNumber <= RecordCount()) return true;
  Fail(kErrPosition, "Invalid record number = " + std::to_string(recordNumber) + " (DBF=" + path_ + ")");
  return false;
}

bool TableFile::Read(std::int32_t recordNumber, char* record) {
  if (!InRange(recordNumber)) return false;
  std::size_t length = header_.RecordLength;
  if (recordNumber < windowFirst_ || recordNumber >= windowFirst_ + windowCount_) {
    std::int32_t count = static_cast<std::int32_t>(std::max<std::size_t>(1, kWindowBytes / length));
    count = std::min(count, RecordCount() - recordNumber + 1);
    window_.resize(static_cast<std::size_t>(count) * length);
    ssize_t got = ReadAt(fd_, window_.data(), window_.size(), RecordOffset(recordNumber));
    if (got < 0) {
      ForgetWindow();
      FailErrno("Error reading record " + std::to_string(recordNumber) + " of " + path_);
      return false;
    }
    windowFirst_ = recordNumber;
    windowCount_ = static_cast<std::int32_t>(static_cast<std::size_t>(got) / length);
    if (windowCount_ == 0) {
      ForgetWindow();
      Fail(kErrNotDbase, path_ + " is damaged: record " + std::to_string(recordNumber) + " is cut short.");
      return false;
    }
  }
  std::memcpy(record, window_.data() + static_cast<std::size_t>(recordNumber - windowFirst_) * length,
              length);
  return true;
}

bool TableFile::ReadHeaderImage(std::string& image) {
  image.assign(header_.HeaderLength, '\0');
  if (ReadAt(fd_, image.data(), image.size(), 0) == static_cast<ssize_t>(image.size())) return true;
  FailErrno("Unable to read the header of " + path_);
  return false;
}

bool TableFile::Write(std::int32_t recordNumber, const char* record) {
  if (!InRange(recordNumber)) return false;
  std::size_t length = header_.RecordLength;
  if (!journal_) journal_ = std::make_unique<RecordJournal>(path_);
  if (!journal_->Begin(recordNumber, record, length) ||
      !WriteAt(fd_, record, length, RecordOffset(recordNumber)) || !journal_->End()) {
    ForgetWindow();
    FailErrno("Error writing record " + std::to_string(recordNumber) + " of " + path_);
    return false;
  }
  if (recordNumber >= windowFirst_ && recordNumber < windowFirst_ + windowCount_)
    std::memcpy(window_.data() + static_cast<std::size_t>(recordNumber - windowFirst_) * length, record,
                length);
  countersStale_ = true;
  return true;
}

bool TableFile::WriteDeletionFlag(std::int32_t recordNumber, char flag) {
  if (!InRange(recordNumber)) return false;
  if (!WriteAt(fd_, &flag, 1, RecordOffset(recordNumber))) {
    ForgetWindow();
    FailErrno("Error writing record " + std::to_string(recordNumber) + " of " + path_);
    return false;
  }
  if (recordNumber >= windowFirst_ && recordNumber < windowFirst_ + windowCount_)
    window_[static_cast<std::size_t>(recordNumber - windowFirst_) * header_.RecordLength] = flag;
  countersStale_ = true;
  return true;
}

bool TableFile::Append(const char* record) {
  if (header_.RecordCount >= 0x7FFFFFFF) {
    Fail(kErrPosition, path_ + " holds the largest number of records a table can count.");
    return false;
  }
  std::string bytes(record, header_.RecordLength);
  bytes += kEndOfFile;
  if (!WriteAt(fd_, bytes.data(), bytes.size(), RecordOffset(RecordCount() + 1))) {
    FailErrno("Error appending to " + path_);
    return false;
  }
  ++header_.RecordCount;
  if (!WriteCounters()) {
    --header_.RecordCount;
    FailErrno("Error writing header of " + path_ + " [Append]");
    return false;
  }
  return true;
}

bool TableFile::WriteCounters() {
  header_.LastUpdate = LocalHeaderDate();
  std::string counters = CounterBytes(header_.LastUpdate, header_.RecordCount);
  if (!WriteAt(fd_, counters.data(), counters.size(), kCounterOffset)) return false;
  countersStale_ = false;
  return true;
}

void TableFile::ForgetWindow() {
  windowFirst_ = 0;
  windowCount_ = 0;
}

}  // namespace kit
