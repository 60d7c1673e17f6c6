/*
 * Puts the converted log table in place of the old one in steps that can be taken up again after a
 * stop. CommitLogConversion takes the locks, flushes the new files and writes the marker before it
 * runs Swap; FinishInterruptedLogConversion runs the same Swap when it finds a marker. Swap stores
 * no progress of its own but works out from the file names present which steps remain.
 */
#include "db/log_conversion.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "db/data_files.h"
#include "db/kit/errors.h"
#include "db/kit/file_io.h"
#include "db/quaf_path.h"

namespace {

// An open file holding an exclusive lock, released when it goes.
class LockedFile {
 public:
  LockedFile() = default;
  LockedFile(const LockedFile&) = delete;
  LockedFile& operator=(const LockedFile&) = delete;
  ~LockedFile() {
    if (fd_ >= 0) ::close(fd_);
  }

  // Opens `path` (creating it with `flags` O_CREAT) and locks it without waiting.
  // False with errno set; EWOULDBLOCK when another open file holds the lock.
  bool Lock(const std::string& path, int flags = 0) {
    fd_ = ::open(path.c_str(), O_RDWR | O_CLOEXEC | flags, 0644);
    if (fd_ < 0) return false;
    // A refused lock leaves the descriptor open until the destructor closes it, so no close comes
    // between flock and the errno that LockOrFail reads.
    return ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
  }
  int Descriptor() const { return fd_; }

 private:
  int fd_ = -1;
};

std::string MarkerPath() {
  return DataFilePath("QUAFLOG.DBF.CVT");
}

bool FailLocked(const std::string& path, const std::string& what) {
  kit::Fail(kit::kErrLocked, path + " is in use by another program (" + what + "); nothing was changed.");
  return false;
}

bool FailStep(const std::string& what) {
  kit::FailErrno("Unable to " + what + " [log conversion]");
  return false;
}

// The swap steps of log_conversion.h, each skipped when already done.
bool Swap() {
  const std::string table = DataFilePath("QUAFLOG.DBF");
  const std::string memo = DataFilePath("QUAFLOG.DBT");
  const std::string oldTable = DataFilePath("OLDLOG.DBF");
  const std::string oldMemo = DataFilePath("OLDLOG.DBT");
  const std::string newTable = DataFilePath("QN.DBF");
  const std::string newMemo = DataFilePath("QN.DBT");
  struct Keep {
    const std::string& From;
    const std::string& To;
  };
  for (const Keep& keep : {Keep{table, oldTable}, Keep{memo, oldMemo}}) {
    // An OLDLOG name already present means this step was done. Without that test, a run resumed
    // after QN.DBF had become QUAFLOG.DBF would try to keep the converted table as the old one.
    if (NameTaken(keep.To) || !NameTaken(keep.From)) continue;
    if (!KeepAs(keep.From, keep.To)) return FailStep("keep " + keep.From + " as " + keep.To);
  }
  // The OLDLOG names must be on disk before the renames below take the QUAFLOG names away from the
  // old files.
  if (!kit::SyncPath(QUAFPath)) return FailStep("flush the directory " + QUAFPath);
  for (const Keep& move : {Keep{newTable, table}, Keep{newMemo, memo}}) {
    if (!NameTaken(move.From)) continue;
    // The old file under this name is kept under its OLDLOG name by now; a rename
    // over it loses nothing.
    if (!kit::RenameFile(move.From, move.To)) return FailStep("rename " + move.From + " to " + move.To);
  }
  std::string hopIndex = DataFilePath("HOPLID.IND");
  if (!kit::RemoveFile(hopIndex)) return FailStep("delete " + hopIndex);
  // The renames must reach the disk before the marker goes, since without a marker no later start
  // would complete them.
  if (!kit::SyncPath(QUAFPath)) return FailStep("flush the directory " + QUAFPath);
  std::string marker = MarkerPath();
  if (!kit::RemoveFile(marker)) return FailStep("delete " + marker);
  return true;
}

bool LockOrFail(LockedFile& file, const std::string& path, const std::string& what, int flags = 0) {
  if (file.Lock(path, flags)) return true;
  if (errno == EWOULDBLOCK) return FailLocked(path, what);
  return FailStep("open " + path);
}

}  // namespace

bool CommitLogConversion() {
  kit::ClearError();
  const std::string table = DataFilePath("QUAFLOG.DBF");
  const std::string newTable = DataFilePath("QN.DBF");
  // All three locks last until Swap has returned. flock belongs to the open file and not to its
  // name, so the renames do not release them.
  LockedFile oldLock, newLock, markerLock;
  if (!LockOrFail(oldLock, table, "the log table") || !LockOrFail(newLock, newTable, "the converted table"))
    return false;
  // Swap does not check the QN files, so their contents must be on disk before a marker can exist.
  if (!kit::SyncPath(newTable) || !kit::SyncPath(DataFilePath("QN.DBT")))
    return FailStep("flush the converted table");
  std::string marker = QUAFPath + "QUAFLOG.DBF.CVT";
  if (!LockOrFail(markerLock, marker, "a log conversion", O_CREAT)) return false;
  if (!kit::SyncFile(markerLock.Descriptor()) || !kit::SyncPath(QUAFPath))
    return FailStep("write the commit marker " + marker);
  return Swap();
}

bool FinishInterruptedLogConversion() {
  kit::ClearError();
  std::string marker = MarkerPath();
  if (!NameTaken(marker)) return true;
  LockedFile markerLock;
  if (!LockOrFail(markerLock, marker, "a log conversion")) return false;
  return Swap();
}
