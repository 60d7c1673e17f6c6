// Shared ground for the judging tests: the application on an 80 x 25
// VirtualTerminal over QUAF's tables in a scratch data directory holding the judged
// batch, tastings added through the kit, the stored bytes of tastings
// and their comments read from the files, and a printer that keeps its jobs.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "../db/kit/scratch_dir.h"
#include "app/printer.h"
#include "control_test_support.h"
#include "judged_batch.h"
#include "judging/judge_dialog.h"

// A tasting as a test stores it.
struct StoredTasting {
  std::int32_t Log = kEntry;
  std::int32_t Number = 1;
  std::string Date;
  std::string Judge;
  std::array<std::int32_t, 8> Scores{1, 1, 1, 1, 1, 1, 1, 1};
  std::vector<std::string> Comments;  // memo lines
};

// Tasting `number` of the fixture's entry, every score 1.
StoredTasting Tasting(std::int32_t number, std::string date, std::string judge,
                      std::vector<std::string> comments = {});

class JudgingTest : public ControlTest {
 protected:
  JudgingTest() : ControlTest({80, 25}) {}
  void SetUp() override;
  void TearDown() override;

  // Appends `tasting` to the tasting table.
  static void AddTasting(const StoredTasting& tasting);
  // The bytes of record `n` (1 for the placeholder) of QUAFTST.DBF as on disk.
  std::string TastingRecord(int n) const;
  // The stored text of the memo at `block` of QUAFTST.DBT, its end mark included.
  std::string CommentsMemo(std::int32_t block) const;
  // The whole QUAFTST.DBF and QUAFTST.DBT.
  std::string TastingFiles() const;

  // The judging sheet running now (the desktop's current view), or null.
  TJudgeEditDialog* Sheet() const;
  // The text of the desktop's rows `top` to `bottom` as the screen shows them now.
  std::string Rows(int top, int bottom) const { return terminal.Picture(0, top, 79, bottom); }

  ScratchDir dir;
};

// A printer that keeps every job.
class TKeptJobsPrinter : public TPrinter {
 public:
  PrintOutcome Deliver(std::string_view title, std::string_view report) override;
  std::vector<std::string> Titles;
  std::vector<std::string> Reports;
};

// Whether every word of `message` shows somewhere in `screen` (a message box wraps
// its text).
bool ShowsWords(const std::string& screen, const std::string& message);

// The golden file tests/judging/golden/<name>.
std::string Golden(const std::string& name);
