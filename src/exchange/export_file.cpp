/*
 * Writes an export to a temporary file beside its target and renames it over the target at the
 * end. The order is Open, any number of Write calls, then Commit; while the descriptor is still
 * open, the destructor removes the temporary file. The first failure stays in error_, which makes
 * later writes and the commit refuse.
 */
#include "exchange/export_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "app/quaf_files.h"
#include "db/quaf_path.h"

namespace {

constexpr std::size_t kBufferSize = 256 * 1024;

mode_t PermissionsFor(const std::string& target) {
  struct stat status;
  if (::stat(target.c_str(), &status) == 0) return status.st_mode & 07777;
  // The umask can be read only by setting it, so the old one is put back at once. With 022 a new
  // file gets 0644.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

TExportFile::~TExportFile() {
  if (fd_ >= 0) {
    ::close(fd_);
    ::unlink(temporary_.c_str());
  }
}

bool TExportFile::Open(const std::string& path) {
  std::error_code error;
  const std::filesystem::path resolved = std::filesystem::weakly_canonical(path, error);
  target_ = error ? path : resolved.string();
  std::vector<char> name(target_.begin(), target_.end());
  for (char ch : std::string_view(".XXXXXX")) name.push_back(ch);
  name.push_back('\0');
  // mkostemp fills in the X's in place, hence the writable, null-terminated copy of the name.
  fd_ = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd_ < 0) return Fail();
  temporary_ = name.data();
  buffer_.reserve(kBufferSize);
  return true;
}

bool TExportFile::Write(std::string_view bytes) {
  if (fd_ < 0 || error_ != 0) return false;
  buffer_.append(bytes);
  return buffer_.size() < kBufferSize || Flush();
}

bool TExportFile::Flush() {
  std::size_t written = 0;
  while (written < buffer_.size()) {
    const ssize_t count = ::write(fd_, buffer_.data() + written, buffer_.size() - written);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return Fail();
    // A write that takes nothing is a full disk, never a reason to try for ever.
    if (count == 0) {
      errno = ENOSPC;
      return Fail();
    }
    written += static_cast<std::size_t>(count);
  }
  buffer_.clear();
  return true;
}

bool TExportFile::Commit() {
  if (fd_ < 0 || error_ != 0) return false;
  // Fail returns false, so each "|| Fail()" records errno and ends the chain. The data is synced
  // before the rename, so that the target's name does not come to stand for unwritten bytes.
  const bool written =
      Flush() && (::fchmod(fd_, PermissionsFor(target_)) == 0 || Fail()) && (::fsync(fd_) == 0 || Fail());
  const bool closed = ::close(fd_) == 0 || Fail();
  // Keeps the destructor from closing the descriptor a second time.
  fd_ = -1;
  if (written && closed && (::rename(temporary_.c_str(), target_.c_str()) == 0 || Fail())) return true;
  ::unlink(temporary_.c_str());
  return false;
}

bool TExportFile::Fail() {
  if (error_ == 0) error_ = errno;
  return false;
}

std::string TExportFile::Reason() const {
  return std::strerror(error_);
}

bool QuafOwnsFile(const std::string& path) {
  if (HoldsQuafData(path) || SameFile(path, QUAFPath + "QUAFPRN.TXT")) return true;
  const char* printer = std::getenv("QUAF_PRINTER");
  return printer != nullptr && *printer != '\0' && SameFile(path, printer);
}
