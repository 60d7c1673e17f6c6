#include "exchange/export_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "db/kit/strings.h"
#include "db/quaf_path.h"

namespace {

constexpr std::size_t kBufferSize = 256 * 1024;

// The names in the data directory that belong to QUAF or QUAFCVT, in upper case:
// whatever begins with a table's name and a point (the table, its memo file, the
// kit's journal, pack and creation files, the converter's mark and new table, a set
// aside memo file), with an index's name and ".IND" (the index, one being built),
// and these files exactly.
constexpr std::string_view kTableNames[] = {"QUAFRCP.", "QUAFLOG.", "QUAFHOP.", "QUAFTST.", "OLDLOG.", "QN."};
constexpr std::string_view kIndexNames[] = {"RCPID.IND",  "RCPNAM.IND", "LOGID.IND", "RCPLID.IND",
                                            "HOPLID.IND", "HOPNAM.IND", "TSTID.IND"};
constexpr std::string_view kProgramFiles[] = {"QUAF",        "QUAFCVT",         "QUAFHELP.HLP",
                                              "QUAFHST.DAT", "QUAFHST.DAT.$$$", "QUAFPRN.TXT"};

bool OwnedName(std::string_view name) {
  const std::string upper = kit::Upper(name);
  for (std::string_view prefix : kTableNames) {
    if (upper.starts_with(prefix)) return true;
  }
  for (std::string_view prefix : kIndexNames) {
    if (upper.starts_with(prefix)) return true;
  }
  for (std::string_view file : kProgramFiles) {
    if (upper == file) return true;
  }
  return false;
}

bool SameFile(const struct stat& a, const std::string& path) {
  struct stat b;
  return ::stat(path.c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

mode_t PermissionsFor(const std::string& target) {
  struct stat status;
  if (::stat(target.c_str(), &status) == 0) return status.st_mode & 07777;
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
  const bool written =
      Flush() && (::fchmod(fd_, PermissionsFor(target_)) == 0 || Fail()) && (::fsync(fd_) == 0 || Fail());
  const bool closed = ::close(fd_) == 0 || Fail();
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
  struct stat wanted;
  if (::stat(path.c_str(), &wanted) != 0) return false;
  if (SameFile(wanted, "/proc/self/exe")) return true;
  if (const char* printer = std::getenv("QUAF_PRINTER"); printer != nullptr && *printer != '\0') {
    if (SameFile(wanted, printer)) return true;
  }
  DIR* directory = ::opendir(QUAFPath.empty() ? "." : QUAFPath.c_str());
  if (directory == nullptr) return false;
  bool owned = false;
  while (const dirent* entry = ::readdir(directory)) {
    if (OwnedName(entry->d_name) && SameFile(wanted, QUAFPath + entry->d_name)) {
      owned = true;
      break;
    }
  }
  ::closedir(directory);
  return owned;
}
