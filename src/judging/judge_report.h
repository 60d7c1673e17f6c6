// The judging report: one tasting as its judging sheet shows it, under the shared
// report heading with the recipe's name, with the recipe's category and the age of
// the beer when tasted. Printed through the printer channel.
#pragma once

#include <cstdint>
#include <string>

#include "app/report_frame.h"
#include "judging/judge_rec.h"

// What the report takes from the log entry judged and its recipe.
struct JudgedBatch {
  std::string RecipeName;  // _NAM_RCP as held, blank-padded
  std::string Category;    // _CAT_RCP as held
  std::string Bottled;     // the entry's _DTE_END
};

// Comment lines are counted to this many on a page before the heading repeats.
inline constexpr int kJudgingLinesPerPage = 60;

// What FindJudgedBatch found.
enum class BatchLookup { kFound, kNoEntry, kNoRecipe };

// Finds log entry `logId` and its recipe and fills `batch` from them. Leaves the log
// and recipe tables on those records.
BatchLookup FindJudgedBatch(std::int32_t logId, JudgedBatch& batch);

// Writes the report of `sheet` on `batch` into `frame` (made for the judging
// report's heading and the batch's recipe name): the heading, the category, judge,
// date and, when both the tasting and the bottling date are valid and the tasting
// came at least a day after bottling, the age in days; the scores by category and
// the total; then the comments, a line each (CR, LF and CR LF each end one), the
// heading repeated before a comment line once more than kJudgingLinesPerPage lines
// are counted. No form feed ends it.
void WriteJudgingReport(TReportFrame& frame, const TJudgeRec& sheet, const JudgedBatch& batch);

// Asks "Print Recipe Judging?" and on Yes prints the report of `sheet` for a
// tasting of log entry `logId` as one job. An entry or recipe no longer stored is
// said so and nothing is printed. The log and recipe tables are left as they were.
void PrintJudgingReport(std::int32_t logId, const TJudgeRec& sheet);
