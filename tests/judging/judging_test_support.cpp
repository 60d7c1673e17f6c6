/*
 * Gives each judging test its own open tables holding one judged batch, and puts shared settings
 * back afterwards. Tests add tastings through the kit's record buffer and compare the result with
 * raw bytes read from the .DBF and .DBT files. The path has to be set before the tables open, and
 * they must be open before the batch is added.
 */
#include "judging_test_support.h"

#include <algorithm>

#include "app/report_frame.h"
#include "db/kit/dates.h"
#include "db/kit/kit.h"
#include "db/open_quaf.h"
#include "db/quaf_path.h"
#include "db/records.h"
#include "framework/desktop.h"

void JudgingTest::SetUp() {
  kit::Set_AutoHalt_On();
  QUAFPath = dir.Prefix();
  OpenQUAF();
  AddJudgedBatch();
  // A fixed moment keeps the printed reports identical from run to run, as the comparison with
  // golden files needs.
  ReportClock = [] { return ReportMoment{"06/15/2024", "14:30:05"}; };
}

void JudgingTest::TearDown() {
  ReportClock = [] { return ReportMoment{"", ""}; };
  Printer.reset();
  kit::Set_AutoHalt_Off();
  CloseQUAF();
  kit::Select(1);
  kit::Set_Deleted_Off();
  kit::Set_Century_Off();
  kit::Set_AutoHalt_On();
  QUAFPath.clear();
}

StoredTasting Tasting(std::int32_t number, std::string date, std::string judge,
                      std::vector<std::string> comments) {
  StoredTasting tasting;
  tasting.Number = number;
  tasting.Date = std::move(date);
  tasting.Judge = std::move(judge);
  tasting.Comments = std::move(comments);
  return tasting;
}

// Leaves dbQUAFTST as the selected area, so a test that depends on another one must select it
// afterwards.
void JudgingTest::AddTasting(const StoredTasting& tasting) {
  kit::Select(dbQUAFTST);
  kit::ClearRecord();
  QUAFTST._ID_LOG = tasting.Log;
  QUAFTST._NUM_TASTE = tasting.Number;
  QUAFTST._DTE_TASTE = tasting.Date;
  QUAFTST._NAM_JUDGE = tasting.Judge;
  std::int32_t* scores[] = {&QUAFTST._CDE_CLAR, &QUAFTST._CDE_HEAD,  &QUAFTST._CDE_AROMA,
                            &QUAFTST._CDE_BAL,  &QUAFTST._CDE_AFTER, &QUAFTST._CDE_BUBBLE,
                            &QUAFTST._CDE_BODY, &QUAFTST._CDE_DRINK};
  for (std::size_t i = 0; i < 8; ++i) *scores[i] = tasting.Scores[i];
  // Without comments no memo is written and the record refers to none. Otherwise the memo is
  // finished before Append, so that the appended record carries its block.
  if (!tasting.Comments.empty()) {
    kit::MemoText memo;
    kit::AssignMemo(memo, QUAFTST._TXT_NOTES);
    memo.Rewrite();
    for (const std::string& line : tasting.Comments) memo.WriteLn(line);
    memo.Close();
  }
  kit::Append();
}

std::string JudgingTest::TastingRecord(int n) const {
  const std::string bytes = ReadBytes(dir / "QUAFTST.DBF");
  constexpr std::size_t kHeader = 449;
  constexpr std::size_t kRecord = 61;
  const std::size_t at = kHeader + static_cast<std::size_t>(n - 1) * kRecord;
  // Record 2, the first tasting after the placeholder, starts at 449 + 61 = 510. A record not
  // wholly in the file gives an empty string; `n` must be at least 1.
  return at + kRecord <= bytes.size() ? bytes.substr(at, kRecord) : "";
}

std::string JudgingTest::CommentsMemo(std::int32_t block) const {
  const std::string bytes = ReadBytes(dir / "QUAFTST.DBT");
  const std::size_t at = static_cast<std::size_t>(block) * 512;
  if (at >= bytes.size()) return "";
  const std::size_t end = bytes.find('\x1A', at);
  // Block 1 starts at byte 512. The text runs through the first 0x1A, or to the end of the file if
  // there is none.
  return bytes.substr(at, end == std::string::npos ? std::string::npos : end - at + 1);
}

std::string JudgingTest::TastingFiles() const {
  return ReadBytes(dir / "QUAFTST.DBF") + ReadBytes(dir / "QUAFTST.DBT");
}

TJudgeEditDialog* JudgingTest::Sheet() const {
  return dynamic_cast<TJudgeEditDialog*>(desktop->Current());
}

PrintOutcome TKeptJobsPrinter::Deliver(std::string_view title, std::string_view report) {
  Titles.emplace_back(title);
  Reports.emplace_back(report);
  return {true, ""};
}

std::string Golden(const std::string& name) {
  return ReadBytes(std::string(QUAF_SOURCE_DIR) + "/tests/judging/golden/" + name);
}

bool ShowsWords(const std::string& screen, const std::string& message) {
  // Words are looked up one by one, so neither their order nor their being adjacent is checked.
  for (std::size_t start = 0; start < message.size();) {
    const std::size_t end = std::min(message.find(' ', start), message.size());
    if (screen.find(message.substr(start, end - start)) == std::string::npos) return false;
    start = end + 1;
  }
  return true;
}
