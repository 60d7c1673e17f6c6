/*
 * Wraps system calls so that a transfer is carried on after signals and partial results, and a
 * failure is told by the return value with errno set. Calls that change files go through the
 * replaceable table KitFileCalls; reads and close go straight to the system. Each transfer names
 * its own offset, so the descriptor's file position plays no part. Cleanup saves errno and puts it
 * back, so the caller sees the failure that mattered.
 */
#include "db/kit/file_io.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <vector>

namespace kit {

namespace {

// open(2) takes variable arguments, so its address does not fit the Open pointer; this gives it a
// fixed signature.
int SystemOpen(const char* path, int flags, mode_t mode) {
  return ::open(path, flags, mode);
}

// What a write call left: the bytes it took, or false with errno set. A call that
// takes nothing would be retried for ever; the disk is taken to be full then.
bool Took(ssize_t written) {
  if (written > 0) return true;
  if (written == 0) errno = ENOSPC;
  return false;
}

}  // namespace

FileCalls SystemFileCalls() {
  return {SystemOpen, ::pwrite, ::pwritev, ::fsync, std::rename, ::unlink, ::ftruncate};
}

FileCalls KitFileCalls = SystemFileCalls();

int OpenFile(const std::string& path, int flags, mode_t mode) {
  int fd;
  do {
    fd = KitFileCalls.Open(path.c_str(), flags | O_CLOEXEC, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

ssize_t ReadAt(int fd, void* data, std::size_t size, off_t offset) {
  auto* bytes = static_cast<char*>(data);
  std::size_t done = 0;
  while (done < size) {
    ssize_t got = ::pread(fd, bytes + done, size - done, offset + static_cast<off_t>(done));
    if (got < 0) {
      if (errno == EINTR) continue;
      // An error after a partial read still gives -1, though `data` already holds the bytes that
      // came.
      return -1;
    }
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  return static_cast<ssize_t>(done);
}

ssize_t ReadPiecesAt(int fd, std::span<const iovec> pieces, off_t offset) {
  std::size_t total = 0;
  for (const iovec& piece : pieces) total += piece.iov_len;
  ssize_t got;
  do {
    got = ::preadv(fd, pieces.data(), static_cast<int>(pieces.size()), offset);
  } while (got < 0 && errno == EINTR);
  if (got <= 0 || static_cast<std::size_t>(got) == total) return got;
  // The system gave only a part: the rest piece by piece.
  auto done = static_cast<std::size_t>(got);
  std::size_t skipped = done;
  for (const iovec& piece : pieces) {
    // With pieces of 4, 10 and 6 bytes and 7 already read, the first is skipped whole, the second
    // skips 3 and reads 7 at offset + 7, and the third reads 6 at offset + 14.
    std::size_t skip = std::min(skipped, piece.iov_len);
    skipped -= skip;
    if (skip == piece.iov_len) continue;
    ssize_t more = ReadAt(fd, static_cast<char*>(piece.iov_base) + skip, piece.iov_len - skip,
                          offset + static_cast<off_t>(done));
    if (more < 0) return -1;
    done += static_cast<std::size_t>(more);
    // A short piece means the end of the file, so the later pieces stay untouched.
    if (static_cast<std::size_t>(more) < piece.iov_len - skip) break;
  }
  return static_cast<ssize_t>(done);
}

bool WriteAt(int fd, const void* data, std::size_t size, off_t offset) {
  const auto* bytes = static_cast<const char*>(data);
  std::size_t done = 0;
  while (done < size) {
    ssize_t put = KitFileCalls.Pwrite(fd, bytes + done, size - done, offset + static_cast<off_t>(done));
    // This test must come before Took, which would treat the interrupted call as a failure.
    if (put < 0 && errno == EINTR) continue;
    if (!Took(put)) return false;
    done += static_cast<std::size_t>(put);
  }
  return true;
}

bool WritePiecesAt(int fd, std::initializer_list<std::string_view> pieces, off_t offset) {
  return WritePiecesAt(fd, std::span<const std::string_view>(pieces.begin(), pieces.size()), offset);
}

bool WritePiecesAt(int fd, std::span<const std::string_view> pieces, off_t offset) {
  std::vector<iovec> parts;
  std::size_t total = 0;
  for (std::string_view piece : pieces) {
    // iovec has no const form; the cast is sound because the write only reads through the pointer.
    parts.push_back({const_cast<char*>(piece.data()), piece.size()});
    total += piece.size();
  }
  if (total == 0) return true;
  ssize_t written;
  do {
    written = KitFileCalls.Pwritev(fd, parts.data(), static_cast<int>(parts.size()), offset);
  } while (written < 0 && errno == EINTR);
  if (written >= 0 && static_cast<std::size_t>(written) == total) return true;
  if (!Took(written)) return false;
  // The system took only a part: the rest piece by piece.
  auto skipped = static_cast<std::size_t>(written);
  // Already counts the bytes taken, so skipped ones do not move it again. With pieces of 4 and 6
  // bytes and 5 taken, the first piece writes nothing and the second writes its last 5 bytes at
  // offset + 5.
  off_t at = offset + written;
  for (std::string_view piece : pieces) {
    std::size_t skip = std::min(skipped, piece.size());
    skipped -= skip;
    if (!WriteAt(fd, piece.data() + skip, piece.size() - skip, at)) return false;
    at += static_cast<off_t>(piece.size() - skip);
  }
  return true;
}

bool TruncateFile(int fd, off_t size) {
  int result;
  do {
    result = KitFileCalls.Ftruncate(fd, size);
  } while (result != 0 && errno == EINTR);
  return result == 0;
}

bool SyncFile(int fd) {
  return KitFileCalls.Fsync(fd) == 0;
}

bool SyncPath(const std::string& path) {
  // Reading access is enough for a flush, and a directory cannot be opened for writing. The empty
  // path is what SyncDirectoryOf passes for a name without a directory; it stands for the current
  // one.
  int fd = OpenFile(path.empty() ? "." : path, O_RDONLY);
  if (fd < 0) return false;
  bool synced = SyncFile(fd);
  // close may overwrite errno, and the caller needs the one from the flush.
  int savedErrno = errno;
  ::close(fd);
  errno = savedErrno;
  return synced;
}

bool SyncDirectoryOf(const std::string& path) {
  return SyncPath(std::filesystem::path(path).parent_path().string());
}

bool RenameFile(const std::string& from, const std::string& to) {
  return KitFileCalls.Rename(from.c_str(), to.c_str()) == 0;
}

bool RemoveFile(const std::string& path) {
  return KitFileCalls.Unlink(path.c_str()) == 0 || errno == ENOENT;
}

bool WriteWholeFile(const std::string& path, std::string_view bytes) {
  // Lies in the same directory as the target because a rename replaces a file in one step only
  // within one file system.
  std::string temporary = path + ".$$$";
  int fd = OpenFile(temporary, O_WRONLY | O_CREAT | O_TRUNC, 0666);
  if (fd < 0) return false;
  bool written = WriteAt(fd, bytes.data(), bytes.size(), 0);
  int savedErrno = errno;
  // close can report a write error that came late; the temporary file must not replace the old one
  // then. If the write had already failed, its errno is kept.
  if (::close(fd) != 0 && written) {
    written = false;
    savedErrno = errno;
  }
  if (written && RenameFile(temporary, path)) return true;
  // Here `written` is still true only when the rename failed, so errno is the rename's.
  if (written) savedErrno = errno;
  RemoveFile(temporary);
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
    // tm_year already counts from 1900, so 2024 is stored as 124; tm_mon counts from 0 and needs
    // the 1 added below.
    cached.YearSince1900 = static_cast<unsigned char>(local.tm_year);
    cached.Month = static_cast<unsigned char>(local.tm_mon + 1);
    cached.Day = static_cast<unsigned char>(local.tm_mday);
    cachedAt = now;
  }
  return cached;
}

}  // namespace kit
