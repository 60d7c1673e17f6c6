// Shared ground for the tests of QUAF's database layer: a fixture with a scratch data
// directory, helpers that add recipes, log entries, hops and tastings to the open
// tables, and readers of the table and index files as they are on disk.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "kit/scratch_dir.h"

// A scratch data directory as QUAFPath, fatal halting on (failures throw
// kit::FatalError); the kit's settings are put back afterwards.
class QuafDbTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  ScratchDir dir;
};

// Append one record to the open table of its work area (which becomes current).
void AddRecipe(std::int32_t id, const std::string& name);
void AddLog(std::int32_t id, std::int32_t recipe, const std::string& started);
void AddHop(std::int32_t log, const std::string& name, std::int32_t boil);
void AddTaste(std::int32_t log, std::int32_t number);

// The deletion marks of every record of the table file `path`, read from the disk.
std::vector<bool> StoredMarks(const std::string& path);

// Little-endian numbers in file bytes.
std::uint32_t Little32(const std::string& bytes, std::size_t at);
std::uint16_t Little16(const std::string& bytes, std::size_t at);

// What an index file header says: key length and the table record count it covers.
struct IndexHeaderFields {
  int KeyLength = 0;
  std::uint32_t RecordCount = 0;
};
IndexHeaderFields ReadIndexHeader(const std::string& path);
