/*
 * Commits a pack through a marker file and renames, and carries on from the same point when a pack
 * was cut short. CommitPack and FinishInterruptedPack share SwapAndUnmark, which can be run again
 * after stopping at any step, because a temporary file already renamed is no longer there and is
 * skipped.
 */
#include "db/kit/pack_swap.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "db/kit/errors.h"
#include "db/kit/file_io.h"
#include "db/kit/file_names.h"

namespace kit {

namespace {

bool Exists(const std::string& path) {
  return ::access(path.c_str(), F_OK) == 0;
}

// Renames `from` over `to` when `from` exists; false with errno set on failure.
bool RenameIfThere(const std::string& from, const std::string& to) {
  return !Exists(from) || RenameFile(from, to);
}

bool WriteMarker(const std::string& path) {
  int fd = OpenFile(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return false;
  bool synced = SyncFile(fd);
  // close may overwrite errno, and the caller reports the error of the sync.
  int savedErrno = errno;
  ::close(fd);
  errno = savedErrno;
  return synced && SyncDirectoryOf(path);
}

// The renames from the marker on: the marker stays until both files are in place.
bool SwapAndUnmark(const PackFileNames& files) {
  // The chain stops at the first failure, so the marker outlives a failed rename and a later open
  // can repeat the swap.
  return RenameIfThere(files.TableTemp, files.Table) && RenameIfThere(files.MemoTemp, files.Memo) &&
         SyncDirectoryOf(files.Table) && RemoveFile(files.Marker);
}

}  // namespace

PackFileNames PackFilesOf(const std::string& tablePath) {
  PackFileNames files;
  files.Table = tablePath;
  files.Memo = ExistingFileName(MemoFileName(tablePath));
  // Suffixes are appended to the full path, so each temporary file shares a directory with the
  // file it replaces.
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
    // Asked before the swap, since the rename makes the temporary table vanish. It is false when
    // the table was already renamed and only the memo file or the marker was left.
    replaced = Exists(files.TableTemp);
    if (SwapAndUnmark(files)) return true;
    FailErrno("Unable to finish the interrupted pack of " + tablePath);
    return false;
  }
  if (RemoveFile(files.TableTemp) && RemoveFile(files.MemoTemp)) return true;
  FailErrno("Unable to remove what an interrupted pack of " + tablePath + " left");
  return false;
}

}  // namespace kit
