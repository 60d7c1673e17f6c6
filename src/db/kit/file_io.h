// The file primitives every file class of the kit uses: whole reads and writes at an
// offset (retrying short transfers and interrupted calls), flushing files and the
// directory entries that name them, renames and removals, replacing a file in one step,
// and the local date that dBase headers record. Every change the kit makes to a file
// goes through the system calls in KitFileCalls, so tests can stop or fail any one.
#pragma once

#include <sys/types.h>
#include <sys/uio.h>

#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace kit {

// The system calls by which the kit creates, writes, flushes, renames and removes
// files. They are the system's own; tests put theirs in place to make a call fail,
// accept nothing or end the process at a chosen moment, and put them back after.
struct FileCalls {
  int (*Open)(const char* path, int flags, mode_t mode);
  ssize_t (*Pwrite)(int fd, const void* data, std::size_t size, off_t offset);
  ssize_t (*Pwritev)(int fd, const iovec* parts, int count, off_t offset);
  int (*Fsync)(int fd);
  int (*Rename)(const char* from, const char* to);
  int (*Unlink)(const char* path);
  int (*Ftruncate)(int fd, off_t length);
};
extern FileCalls KitFileCalls;
// The system's own calls, for putting KitFileCalls back.
FileCalls SystemFileCalls();

// Opens `path` (open(2) flags; `mode` for a file it creates) with close-on-exec.
// Returns the descriptor, or -1 with errno set.
int OpenFile(const std::string& path, int flags, mode_t mode = 0);

// Reads exactly `size` bytes at `offset`. Returns the number of bytes read, which is
// less than `size` only at the end of the file; -1 on a system error (errno set).
ssize_t ReadAt(int fd, void* data, std::size_t size, off_t offset);
// ReadAt into several pieces that follow each other in the file, in one system call as
// a rule: the bytes read in all, fewer only at the end of the file; -1 on a system error.
ssize_t ReadPiecesAt(int fd, std::span<const iovec> pieces, off_t offset);

// Writes all `size` bytes at `offset`, resuming after partial writes and signals. False
// with errno set on failure; a write that the system accepts without writing anything
// is a full disk (ENOSPC), never an endless retry.
bool WriteAt(int fd, const void* data, std::size_t size, off_t offset);

// WriteAt for several pieces that follow each other in the file, gathered into one
// system call as a rule.
bool WritePiecesAt(int fd, std::initializer_list<std::string_view> pieces, off_t offset);
bool WritePiecesAt(int fd, std::span<const std::string_view> pieces, off_t offset);

// Cuts (or extends with zero bytes) the file of `fd` to `size` bytes. False with errno
// set.
bool TruncateFile(int fd, off_t size);

// Flushes what was written to `fd` to the disk. False with errno set.
bool SyncFile(int fd);

// Flushes the file or directory `path` to the disk (opening it just for that). False
// with errno set.
bool SyncPath(const std::string& path);

// Flushes the directory that holds `path`, so that the names made, renamed or removed
// in it last. False with errno set.
bool SyncDirectoryOf(const std::string& path);

// Renames `from` over `to`. False with errno set.
bool RenameFile(const std::string& from, const std::string& to);

// Removes `path`; a name already gone counts as removed. False with errno set.
bool RemoveFile(const std::string& path);

// Writes `bytes` as the whole content of `path`, replacing any file of that name in
// one step (a temporary file beside it, renamed over it), so that a failure or a
// killed process leaves either the old file or the complete new one. False on a
// system error (errno set); the temporary file is removed then.
bool WriteWholeFile(const std::string& path, std::string_view bytes);

// Today's local date as dBase headers keep it.
struct HeaderDate {
  unsigned char YearSince1900 = 0;
  unsigned char Month = 0;
  unsigned char Day = 0;
};
HeaderDate LocalHeaderDate();

}  // namespace kit
