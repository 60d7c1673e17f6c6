// Small file primitives the kit's file classes share: whole reads and writes at an
// offset (retrying short transfers and interrupted calls), replacing a file in one
// step, and the local date that dBase headers record.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace kit {

// Reads exactly `size` bytes at `offset`. Returns the number of bytes read, which is
// less than `size` only at the end of the file; -1 on a system error (errno set).
ssize_t ReadAt(int fd, void* data, std::size_t size, off_t offset);

// Writes all `size` bytes at `offset`. False on a system error (errno set).
bool WriteAt(int fd, const void* data, std::size_t size, off_t offset);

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
