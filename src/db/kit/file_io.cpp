#include "db/kit/file_io.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>

namespace kit {

ssize_t ReadAt(int fd, void* data, std::size_t size, off_t offset) {
  auto* bytes = static_cast<char*>(data);
  std::size_t done = 0;
  while (done < size) {
    ssize_t got = ::pread(fd, bytes + done, size - done, offset + static_cast<off_t>(done));
    if (got < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  return static_cast<ssize_t>(done);
}

bool WriteAt(int fd, const void* data, std::size_t size, off_t offset) {
  const auto* bytes = static_cast<const char*>(data);
  std::size_t done = 0;
  while (done < size) {
    ssize_t put = ::pwrite(fd, bytes + done, size - done, offset + static_cast<off_t>(done));
    if (put < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(put);
  }
  return true;
}

bool WriteWholeFile(const std::string& path, std::string_view bytes) {
  std::string temporary = path + ".$$$";
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  bool written = WriteAt(fd, bytes.data(), bytes.size(), 0);
  int savedErrno = errno;
  if (::close(fd) != 0 && written) {
    written = false;
    savedErrno = errno;
  }
  if (written && std::rename(temporary.c_str(), path.c_str()) == 0) return true;
  if (written) savedErrno = errno;
  ::unlink(temporary.c_str());
  errno = savedErrno;
  return false;
}

HeaderDate LocalHeaderDate() {
  // Appends ask for the date every time; the calendar is consulted once a second.
  static std::time_t cachedAt = -1;
  static HeaderDate cached;
  std::time_t now = std::time(nullptr);
  if (now != cachedAt) {
    std::tm local{};
    ::localtime_r(&now, &local);
    cached.YearSince1900 = static_cast<unsigned char>(local.tm_year);
    cached.Month = static_cast<unsigned char>(local.tm_mon + 1);
    cached.Day = static_cast<unsigned char>(local.tm_mday);
    cachedAt = now;
  }
  return cached;
}

}  // namespace kit
