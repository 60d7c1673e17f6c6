/*
 * Fills the brewing log's tables with test records and reads back what the program left in the
 * files, in its windows and on the screen. The Add helpers select a table, clear the record
 * buffer, set fields and append, and they leave that table selected. The byte readers open the
 * files in the test directory themselves, so they see what has reached the disk, not what the
 * record buffers hold.
 */
#include "brewlog_test_support.h"

#include "app/memo_text_lines.h"
#include "brewlog/log_window.h"
#include "db/kit/kit.h"
#include "db/records.h"
#include "framework/desktop.h"
#include "view_test_support.h"

void BrewLogTest::AddRecipe(std::int32_t id, const std::string& name, double gallons) {
  kit::Select(dbQUAFRCP);
  // Clearing first keeps fields that are not set here from carrying over values of an earlier
  // record.
  kit::ClearRecord();
  QUAFRCP._ID_RCP = id;
  QUAFRCP._NAM_RCP = name;
  QUAFRCP._QTY_RCP = gallons;
  kit::Append();
}

// Returns the record number, which SetNotes and RecordBytes take, and not the log id. The new
// record stays current, so a caller can set further fields and call kit::Replace, as the label
// tests do for the bottling date.
std::int32_t BrewLogTest::AddLog(std::int32_t id, std::int32_t recipe, const std::string& started,
                                 double startGravity, double endGravity) {
  kit::Select(dbQUAFLOG);
  kit::ClearRecord();
  QUAFLOG._ID_LOG = id;
  QUAFLOG._ID_RCP = recipe;
  QUAFLOG._DTE_ST = started;
  QUAFLOG._ST_GRAV = startGravity;
  QUAFLOG._END_GRAV = endGravity;
  kit::Append();
  return kit::RecNo();
}

void BrewLogTest::SetNotes(std::int32_t recNo, const std::vector<std::string>& lines) {
  kit::Select(dbQUAFLOG);
  kit::Go(recNo);
  // The record must be current before its memo is written, and Replace then stores the record with
  // its changed memo field.
  WriteMemoLines(QUAFLOG._TXT_LOG, lines);
  kit::Replace();
}

void BrewLogTest::AddHop(std::int32_t log, const std::string& name, double aau, double oz,
                         std::int32_t boil) {
  kit::Select(dbQUAFHOP);
  kit::ClearRecord();
  QUAFHOP._ID_LOG = log;
  QUAFHOP._NAM_HOP = name;
  QUAFHOP._QTY_AAU = aau;
  QUAFHOP._QTY_OZ = oz;
  QUAFHOP._TME_BOIL = boil;
  kit::Append();
}

void BrewLogTest::AddTasting(std::int32_t log, std::int32_t number) {
  kit::Select(dbQUAFTST);
  kit::ClearRecord();
  QUAFTST._ID_LOG = log;
  QUAFTST._NUM_TASTE = number;
  kit::Append();
}

TLogWindow* BrewLogTest::SelectedLogWindow() const {
  // Null when the current view is some other kind of window or there is none.
  return dynamic_cast<TLogWindow*>(app->Desktop->Current());
}

int BrewLogTest::LogWindowCount() const {
  int count = 0;
  app->Desktop->ForEach([&count](TView* view) { count += dynamic_cast<TLogWindow*>(view) != nullptr; });
  return count;
}

namespace {

// Reads two bytes, low byte first: 0xA1 0x01 gives 161 + 256 = 417. The casts keep bytes from 0x80
// up from turning negative where char is signed.
int Word(const std::string& bytes, std::size_t at) {
  return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8;
}

}  // namespace

// Record numbers start at 1. With a header of 97 bytes and records of 20, record 3 begins at 97 +
// 2 * 20 = 137. A record that does not fit in the file whole gives an empty string.
std::string BrewLogTest::RecordBytes(const std::string& file, std::int32_t recNo) const {
  std::string bytes = ReadBytes(dir / file);
  std::size_t header = static_cast<std::size_t>(Word(bytes, 8));
  std::size_t length = static_cast<std::size_t>(Word(bytes, 10));
  std::size_t at = header + length * static_cast<std::size_t>(recNo - 1);
  return at + length <= bytes.size() ? bytes.substr(at, length) : std::string();
}

std::string BrewLogTest::MemoBytes(const std::string& file, std::int32_t block) const {
  std::string bytes = ReadBytes(dir / file);
  std::size_t at = static_cast<std::size_t>(block) * 512;
  if (at >= bytes.size()) return std::string();
  // The text runs up to the 0x1A byte, which is left out. If there is none, find returns npos and
  // the length is so large that substr takes the rest of the file.
  return bytes.substr(at, bytes.find('\x1a', at) - at);
}

std::vector<bool> BrewLogTest::DeletionMarks(const std::string& file) const {
  std::string bytes = ReadBytes(dir / file);
  std::size_t header = static_cast<std::size_t>(Word(bytes, 8));
  std::size_t length = static_cast<std::size_t>(Word(bytes, 10));
  std::vector<bool> marks;
  // The first byte of a record is its deletion mark, an asterisk when deleted. The loop condition
  // leaves out a tail shorter than a record.
  for (std::size_t at = header; at + length <= bytes.size(); at += length) marks.push_back(bytes[at] == '*');
  return marks;
}

bool BrewLogTest::EverSaid(const std::string& text) const {
  for (const std::string& frame : record.Frames) {
    if (ScreenWords(frame).find(text) != std::string::npos) return true;
  }
  return false;
}

// Counts snapshots, not occurrences: a text that stands twice on one screen adds one.
int BrewLogTest::SnapshotsSaying(const std::string& text) const {
  int count = 0;
  for (const auto& snapshot : app->Snapshots)
    count += ScreenWords(snapshot.Screen).find(text) != std::string::npos;
  return count;
}

void BrewLogTest::StartPastAbout() {
  Start();
  terminal.AddKey(kbEnter);
}
