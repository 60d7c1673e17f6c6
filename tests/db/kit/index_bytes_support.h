// Test helpers for index files: a scratch directory, whole-file reading and writing,
// and index files written byte by byte in any tree shape, sound or damaged.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "db/kit/errors.h"
#include "db/kit/index_file.h"

namespace kit::testing {

// A fresh directory under the system's temporary directory, removed with its content.
class TScratchDir {
 public:
  TScratchDir();
  ~TScratchDir();
  TScratchDir(const TScratchDir&) = delete;
  TScratchDir& operator=(const TScratchDir&) = delete;
  // The path of `name` inside the directory.
  std::string Path(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

std::string ReadWholeFile(const std::string& path);
void WriteWholeFile(const std::string& path, const std::string& bytes);

// One node record as it will be written; it goes into the slot of its position + 1.
struct RawNode {
  std::uint32_t Record = 0;
  std::uint32_t Greater = 0;
  std::uint32_t Smaller = 0;
  std::uint32_t Parent = 0;
  std::string Key;  // stored key, written as given (padded with zero bytes)
};

// The bytes of an index file: header (signature "1T", the given fields, zero filler)
// followed by the nodes, each with its own number and the key length filled in.
std::string IndexBytes(std::uint8_t keyLength, std::uint32_t recordCount, const std::vector<RawNode>& nodes,
                       std::uint32_t lowest = 0, std::uint32_t highest = 0);

// Little-endian 32-bit number at `offset` of `bytes`.
std::uint32_t Get32(const std::string& bytes, std::size_t offset);

// An entry as a walk yields it: key (as the key maker made it) and record number.
using Entry = std::pair<std::string, std::uint32_t>;

// The entries of an open index in index order (forward walk).
std::vector<Entry> WalkForward(const IndexFile& index);
// The entries of an open index in index order, collected by walking backward.
std::vector<Entry> WalkBackward(const IndexFile& index);

// Index tests run with fatal halting off, in a scratch directory.
class IndexFileTest : public ::testing::Test {
 protected:
  void SetUp() override { Set_AutoHalt_Off(); }
  void TearDown() override { Set_AutoHalt_On(); }

  IndexSpec Spec(const std::string& name, bool descending = false) const;
  // Builds index `name` over records whose keys are `keys` (record 1 first) and opens it.
  void BuildAndOpen(IndexFile& index, const std::string& name, const std::vector<std::string>& keys,
                    bool descending = false);

  TScratchDir dir_;
};

}  // namespace kit::testing
