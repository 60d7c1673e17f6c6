// Creation of an empty dBase III memo file (.DBT), used when a table with memo
// fields is created and wherever an empty memo file is needed again.
//
// New memo file (513 bytes):
//   offset  size  content
//   0       4     next free block number = 1 (32-bit little-endian)
//   4       508   zero
//   512     1     end-of-file byte 0x1A
#pragma once

#include <string>

namespace kit {

inline constexpr std::size_t kNewMemoFileSize = 513;

// Creates (or replaces) `path` as an empty memo file. On failure: the system's error
// number with "Cannot create memo file " + path + " [CreateDbf]".
void CreateMemoFile(const std::string& path);

// True when `path` holds exactly a new memo file as CreateMemoFile writes it, which has
// never held a text; false for any other content or a file that cannot be read.
bool IsNewMemoFile(const std::string& path);

}  // namespace kit
