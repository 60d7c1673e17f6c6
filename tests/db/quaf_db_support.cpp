/*
 * Puts records straight into the work areas of an open database and reads the files on disk back
 * as raw bytes. Each Add helper selects its area, blanks the record buffer, sets fields and
 * appends, so the tables must be open first. StoredMarks and ReadIndexHeader go past the kit and
 * decode header numbers with the Little readers.
 */
#include "quaf_db_support.h"

#include "db/kit/dates.h"
#include "db/kit/kit.h"
#include "db/open_quaf.h"
#include "db/quaf_path.h"
#include "db/records.h"

void QuafDbTest::SetUp() {
  kit::Set_AutoHalt_On();
  QUAFPath = dir.Prefix();
}

void QuafDbTest::TearDown() {
  // Halting is off while the tables close, so a failure there does not throw out of the teardown.
  kit::Set_AutoHalt_Off();
  CloseQUAF();
  kit::Select(1);
  kit::Set_Deleted_Off();
  kit::Set_Century_Off();
  kit::Set_AutoHalt_On();
  QUAFPath.clear();
}

void AddRecipe(std::int32_t id, const std::string& name) {
  kit::Select(dbQUAFRCP);
  // Without this, fields the helper leaves unset would carry over from the record last in the
  // buffer.
  kit::ClearRecord();
  QUAFRCP._ID_RCP = id;
  QUAFRCP._NAM_RCP = name;
  kit::Append();
}

void AddLog(std::int32_t id, std::int32_t recipe, const std::string& started) {
  kit::Select(dbQUAFLOG);
  kit::ClearRecord();
  QUAFLOG._ID_LOG = id;
  QUAFLOG._ID_RCP = recipe;
  QUAFLOG._DTE_ST = started;
  kit::Append();
}

void AddHop(std::int32_t log, const std::string& name, std::int32_t boil) {
  kit::Select(dbQUAFHOP);
  kit::ClearRecord();
  QUAFHOP._ID_LOG = log;
  QUAFHOP._NAM_HOP = name;
  QUAFHOP._TME_BOIL = boil;
  kit::Append();
}

void AddTaste(std::int32_t log, std::int32_t number) {
  kit::Select(dbQUAFTST);
  kit::ClearRecord();
  QUAFTST._ID_LOG = log;
  QUAFTST._NUM_TASTE = number;
  kit::Append();
}

std::uint32_t Little32(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  // The highest byte goes in first: 78 56 34 12 gives 0x12345678. The unsigned cast keeps bytes
  // from 0x80 up from sign-extending.
  for (int i = 3; i >= 0; --i)
    value = value << 8 | static_cast<unsigned char>(bytes.at(at + static_cast<std::size_t>(i)));
  return value;
}

std::uint16_t Little16(const std::string& bytes, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes.at(at)) |
                                    static_cast<unsigned char>(bytes.at(at + 1)) << 8);
}

std::vector<bool> StoredMarks(const std::string& path) {
  std::string bytes = ReadBytes(path);
  std::uint32_t count = Little32(bytes, 4);
  std::uint16_t headerLength = Little16(bytes, 8);
  std::uint16_t recordLength = Little16(bytes, 10);
  std::vector<bool> marks;
  // With a header of 100 bytes and records of 20, record 2 has its mark at byte 140. A file
  // shorter than its count claims makes at() throw.
  for (std::uint32_t n = 0; n < count; ++n) marks.push_back(bytes.at(headerLength + n * recordLength) == '*');
  return marks;
}

IndexHeaderFields ReadIndexHeader(const std::string& path) {
  std::string bytes = ReadBytes(path);
  IndexHeaderFields fields;
  fields.KeyLength = static_cast<unsigned char>(bytes.at(10));
  fields.RecordCount = Little32(bytes, 13);
  return fields;
}
