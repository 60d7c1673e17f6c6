#include "db/kit/pack_swap.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "db/kit/errors.h"
#include "db/kit/file_names.h"

namespace kit {

namespace {

// Flushes the directory that holds `path`, so that renames and new names in it last.
bool SyncDirectoryOf(const std::string& path) {
  std::filesystem::path directory = std::filesystem::path(path).parent_path();
  if (directory.empty()) directory = ".";
  int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool synced = ::fsync(fd) == 0;
  int savedErrno = errno;
  ::close(fd);
  errno = savedErrno;
  return synced;
}

bool Exists(const std::string& path) {
  return ::access(path.c_str(), F_OK) == 0;
}

// Renames `from` over `to` when `from` exists; false with errno set on failure.
bool RenameIfThere(const std::string& from, const std::string& to) {
  if (!Exists(from)) return true;
  return std::rename(from.c_str(), to.c_str()) == 0;
}

bool RemoveIfThere(const std::string& path) {
  return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

bool WriteMarker(const std::string& path) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool synced = ::fsync(fd) == 0;
  int savedErrno = errno;
  ::close(fd);
  errno = savedErrno;
  return synced && SyncDirectoryOf(path);
}

// The renames from the marker on: the marker stays until both files are in place.
bool SwapAndUnmark(const PackFileNames& files) {
  return RenameIfThere(files.TableTemp, files.Table) && RenameIfThere(files.MemoTemp, files.Memo) &&
         SyncDirectoryOf(files.Table) && RemoveIfThere(files.Marker);
}

}  // namespace

PackFileNames PackFilesOf(const std::string& tablePath) {
  PackFileNames files;
  files.Table = tablePath;
  files.Memo = ExistingFileName(MemoFileName(tablePath));
  files.TableTemp = files.Table + ".$$$";
  files.MemoTemp = files.Memo + ".$$$";
  files.Marker = files.Table + ".PAK";
  return files;
}

bool CommitPack(const PackFileNames& files) {
  if (!WriteMarker(files.Marker)) {
    FailErrno("Unable to write the pack marker " + files.Marker);
    return false;
  }
  if (!SwapAndUnmark(files)) {
    FailErrno("Unable to put the packed files of " + files.Table + " in place");
    return false;
  }
  return true;
}

bool FinishInterruptedPack(const std::string& tablePath, bool& replaced) {
  PackFileNames files = PackFilesOf(tablePath);
  replaced = false;
  if (Exists(files.Marker)) {
    replaced = Exists(files.TableTemp);
    if (SwapAndUnmark(files)) return true;
    FailErrno("Unable to finish the interrupted pack of " + tablePath);
    return false;
  }
  if (RemoveIfThere(files.TableTemp) && RemoveIfThere(files.MemoTemp)) return true;
  FailErrno("Unable to remove what an interrupted pack of " + tablePath + " left");
  return false;
}

}  // namespace kit
