// Log tables as QUAFCVT finds and leaves them, for its tests and its crash
// benchmark: writing a table of the old layout (record length 51, hop bitterness in
// hundreds) and reading any log table back as plain values with its memo texts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "db/kit/dates.h"
#include "db/kit/kit.h"
#include "db/kit/work_area.h"
#include "db/records.h"

// One log entry as plain values; `Notes` empty means no memo text.
struct LogEntry {
  bool Deleted = false;
  std::int32_t Id = 0;
  std::int32_t Recipe = 0;
  std::string Started;  // MM/DD/YYYY or empty
  double StartGravity = 0;
  std::string Bottled;
  double EndGravity = 0;
  double HopIBU = 0;
  std::string Notes;  // lines separated by '\n'
  std::int32_t MemoBlock = 0;

  bool SameValues(const LogEntry& other) const {
    return Deleted == other.Deleted && Id == other.Id && Recipe == other.Recipe && Started == other.Started &&
           StartGravity == other.StartGravity && Bottled == other.Bottled && EndGravity == other.EndGravity &&
           HopIBU == other.HopIBU && Notes == other.Notes;
  }
};

// The widths the old layout may have: the shipped one is ID_LOG N(5) and QTY_HOP_IB
// N(4,2); another one of record length 51 is ID_LOG N(6) with QTY_HOP_IB N(3,1).
struct OldLayout {
  int IdWidth = 5;
  int IbuWidth = 4;
  int IbuDecimals = 2;
};

inline constexpr int kFixtureArea = 33;

// Creates the table `path` (".DBF") of the old layout with its memo file and appends
// `entries`. Uses work area 33 and leaves it closed; false after a kit failure.
inline bool WriteOldLogTable(const std::string& path, const std::vector<LogEntry>& entries,
                             OldLayout layout = {}) {
  kit::ClearFieldList();
  kit::DefineField("ID_LOG", 'N', static_cast<unsigned char>(layout.IdWidth), 0);
  kit::DefineField("ID_RCP", 'N', 5, 0);
  kit::DefineField("DTE_ST", 'D', 8, 0);
  kit::DefineField("ST_GRAV", 'N', 5, 3);
  kit::DefineField("DTE_END", 'D', 8, 0);
  kit::DefineField("END_GRAV", 'N', 5, 3);
  kit::DefineField("QTY_HOP_IB", 'N', static_cast<unsigned char>(layout.IbuWidth),
                   static_cast<unsigned char>(layout.IbuDecimals));
  kit::DefineField("TXT_LOG", 'M', 10, 0);
  kit::CreateDbf(path, kit::FieldCount(), kit::FieldList());
  static QUAFLOG_Record buffer;
  int saved = kit::CurrentAreaNumber();
  kit::Select(kFixtureArea);
  kit::Use(path, buffer);
  for (const LogEntry& entry : entries) {
    kit::ClearRecord();
    buffer.Deleted = entry.Deleted;
    buffer._ID_LOG = entry.Id;
    buffer._ID_RCP = entry.Recipe;
    buffer._DTE_ST = entry.Started;
    buffer._ST_GRAV = entry.StartGravity;
    buffer._DTE_END = entry.Bottled;
    buffer._END_GRAV = entry.EndGravity;
    buffer._QTY_HOP_IB = entry.HopIBU;
    if (!entry.Notes.empty()) {
      kit::MemoText text;
      kit::AssignMemo(text, buffer._TXT_LOG);
      text.Rewrite();
      std::size_t start = 0;
      for (std::size_t end; (end = entry.Notes.find('\n', start)) != std::string::npos; start = end + 1)
        text.WriteLn(entry.Notes.substr(start, end - start));
      text.WriteLn(entry.Notes.substr(start));
      text.Close();
    }
    kit::Append();
  }
  bool written = kit::DBFError == 0;
  kit::Area(kFixtureArea).Close();
  kit::Select(saved);
  return written;
}

// Every record of the log table `path` in file order, deleted ones included, with
// dates in the display form (four-digit years on). Uses work area 33.
inline std::vector<LogEntry> ReadLogTable(const std::string& path) {
  static QUAFLOG_Record buffer;
  std::vector<LogEntry> entries;
  int saved = kit::CurrentAreaNumber();
  kit::Select(kFixtureArea);
  kit::Use(path, buffer);
  for (std::int32_t n = 1; kit::DBFError == 0 && n <= kit::RecCount(); ++n) {
    kit::Go(n);
    LogEntry entry;
    entry.Deleted = buffer.Deleted;
    entry.Id = buffer._ID_LOG;
    entry.Recipe = buffer._ID_RCP;
    entry.Started = buffer._DTE_ST.View() == kit::EmptyDate() ? "" : buffer._DTE_ST.ToString();
    entry.StartGravity = buffer._ST_GRAV;
    entry.Bottled = buffer._DTE_END.View() == kit::EmptyDate() ? "" : buffer._DTE_END.ToString();
    entry.EndGravity = buffer._END_GRAV;
    entry.HopIBU = buffer._QTY_HOP_IB;
    entry.MemoBlock = buffer._TXT_LOG.Block;
    kit::MemoText text;
    kit::AssignMemo(text, buffer._TXT_LOG);
    text.Reset();
    std::string line;
    for (bool first = true; text.ReadLn(line); first = false) entry.Notes += (first ? "" : "\n") + line;
    text.Close();
    entries.push_back(entry);
  }
  kit::Area(kFixtureArea).Close();
  kit::Select(saved);
  return entries;
}
