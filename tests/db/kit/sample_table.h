// A record type and table with one field of every kind, for the kit's tests: the
// struct, its binding, and a fixture that creates the table in a scratch directory
// with halting off and leaves the kit's settings as it found them.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "db/kit/dates.h"
#include "db/kit/kit.h"
#include "scratch_dir.h"

struct SampleRecord {
  bool Deleted = false;
  std::int32_t _ID = 0;  // ID N(5,0)
  Str<50> _NAME;         // NAME C(50)
  Str<15> _HOP;          // HOP C(15)
  double _GRAV = 0;      // GRAV N(5,3)
  double _BATCH = 0;     // BATCH N(4,1)
  kit::DateText _WHEN;   // WHEN D
  kit::MemoRef _TEXT;    // TEXT M
  bool _OK = false;      // OK L
};

inline const kit::RecordBinding& BindingOf(const SampleRecord&) {
  using R = SampleRecord;
  static const kit::RecordBinding binding =
      kit::BindRecord<R>(&R::_ID, &R::_NAME, &R::_HOP, &R::_GRAV, &R::_BATCH, &R::_WHEN, &R::_TEXT, &R::_OK);
  return binding;
}

// Field offsets in a SAMPLE.DBF record (after the deletion flag at 0).
enum SampleOffset {
  kAtId = 1,
  kAtName = 6,
  kAtHop = 56,
  kAtGrav = 71,
  kAtBatch = 76,
  kAtWhen = 80,
  kAtText = 88,
  kAtOk = 98
};
inline constexpr int kSampleRecordLength = 99;
inline constexpr int kSampleHeaderLength = 32 * 9 + 1;

class SampleTableTest : public testing::Test {
 protected:
  void SetUp() override {
    kit::Set_AutoHalt_Off();
    kit::Set_Century_On();
    kit::SetTodayForTesting(2024, 6, 1);
    CreateSampleTable(path);
  }
  void TearDown() override {
    kit::CloseDatabases();
    kit::Select(1);
    kit::Set_Deleted_Off();
    kit::Set_Century_Off();
    kit::ResetTodayForTesting();
    kit::Set_AutoHalt_On();
  }

  static void CreateSampleTable(const std::string& tablePath) {
    kit::ClearFieldList();
    kit::DefineField("ID", 'N', 5, 0);
    kit::DefineField("NAME", 'C', 50, 0);
    kit::DefineField("HOP", 'C', 15, 0);
    kit::DefineField("GRAV", 'N', 5, 3);
    kit::DefineField("BATCH", 'N', 4, 1);
    kit::DefineField("WHEN", 'D', 8, 0);
    kit::DefineField("TEXT", 'M', 10, 0);
    kit::DefineField("OK", 'L', 1, 0);
    kit::CreateDbf(tablePath, kit::FieldCount(), kit::FieldList());
    ASSERT_EQ(kit::DBFError, 0) << kit::DBFErrorMessage();
  }

  // The lines of the current record's text.
  std::vector<std::string> CurrentText() {
    kit::MemoText text;
    kit::AssignMemo(text, sample._TEXT);
    text.Reset();
    std::vector<std::string> lines;
    for (std::string line; text.ReadLn(line);) lines.push_back(line);
    return lines;
  }

  // The stored bytes of record n, read from the file.
  std::string StoredRecord(int n) {
    return ReadBytes(path).substr(
        static_cast<std::size_t>(kSampleHeaderLength + (n - 1) * kSampleRecordLength), kSampleRecordLength);
  }

  ScratchDir dir;
  std::string path = dir / "SAMPLE.DBF";
  SampleRecord sample;
};
