/*
 * Prints a judging sheet together with the recipe and bottling date of its batch.
 * PrintJudgingReport asks first, then has FindJudgedBatch go from the log entry to its recipe, and
 * WriteJudgingReport lays the result out in a report frame. Scores and comments come from the
 * sheet passed in and not from the tasting table, so values not yet saved are printed as well.
 * Writing a line and counting it are separate calls on the frame, and the count decides where the
 * comments break to a new page.
 */
#include "judging/judge_report.h"

#include "app/text_utils.h"
#include "db/kit/dates.h"
#include "db/kit/kit.h"
#include "db/kit/strings.h"
#include "db/records.h"
#include "db/walk_guard.h"
#include "framework/commands.h"
#include "framework/message_box.h"

namespace {

// Lines the report's first block counts: judge, date (and category) and the
// scores.
constexpr int kNameLines = 3;
// Covers everything from the blank line before "Appearance" to the one after the total, blanks
// included. It has to change with those lines, or the page breaks in the comments shift.
constexpr int kScoreLines = 19;

std::string Score(std::int32_t score) {
  return kit::SInteger(score, 2);
}

// The days from bottling to tasting, or 0 when either date is missing or invalid.
std::int32_t AgeWhenTasted(std::string_view tasted, std::string_view bottled) {
  if (!kit::ValidDate(tasted) || !kit::ValidDate(bottled)) return 0;
  return kit::DateDiff(tasted, bottled);
}

}  // namespace

// The recipe number is read from the log record just found, so the log lookup has to come first.
// `batch` is filled only when both records exist. Both tables are left repositioned and in another
// index order, with the recipe table selected, so a caller that needs the old state has to guard
// it.
BatchLookup FindJudgedBatch(std::int32_t logId, JudgedBatch& batch) {
  kit::Select(dbQUAFLOG);
  kit::Set_Order_To(ixLOGID);
  kit::Find(kit::SInteger(logId, 5));
  if (!kit::Found) return BatchLookup::kNoEntry;
  kit::Select(dbQUAFRCP);
  kit::Set_Order_To(ixRCPID);
  kit::Find(kit::SInteger(QUAFLOG._ID_RCP, 5));
  if (!kit::Found) return BatchLookup::kNoRecipe;
  batch.RecipeName = QUAFRCP._NAM_RCP.View();
  batch.Category = QUAFRCP._CAT_RCP.View();
  batch.Bottled = QUAFLOG._DTE_END.View();
  return BatchLookup::kFound;
}

void WriteJudgingReport(TReportFrame& frame, const TJudgeRec& sheet, const JudgedBatch& batch) {
  frame.PageHeading();
  frame.Line("   Category        : " + batch.Category);
  frame.Line("   Judged by       : " + Trim(sheet.dbJudgedBy.View()));
  frame.Line("   Judged on       : " + sheet.dbJudgeDate.ToString());
  frame.CountLines(kNameLines);
  const std::int32_t age = AgeWhenTasted(sheet.dbJudgeDate.View(), batch.Bottled);
  // Leaves the line out for a missing or invalid date, and also for a tasting on the day of
  // bottling or before it.
  if (age > 0) {
    frame.Line("   Age when tasted : " + std::to_string(age) + " days");
    frame.CountLines(1);
  }
  frame.Line("");
  frame.Line("   Appearance (14%)");
  frame.Line("     Clarity       : " + Score(sheet.dbClarity));
  frame.Line("     Head Retention: " + Score(sheet.dbHead));
  frame.Line("");
  frame.Line("   Aroma/Bouquet (16%)");
  frame.Line("     Aroma/Bouquet : " + Score(sheet.dbAroma));
  frame.Line("");
  frame.Line("   Taste (50%)");
  frame.Line("     Balance       : " + Score(sheet.dbBalance));
  frame.Line("     Aftertaste    : " + Score(sheet.dbAftertaste));
  frame.Line("     Bubbles       : " + Score(sheet.dbBubbles));
  frame.Line("     Body          : " + Score(sheet.dbBody));
  frame.Line("");
  frame.Line("   Overall (20%)");
  frame.Line("     Drinkability  : " + Score(sheet.dbDrinkability));
  frame.Line("");
  // Prints the total text held in the sheet and does not add up the scores again.
  frame.Line("   Total           : " + sheet.dbTotal.ToString());
  frame.Line("");
  frame.CountLines(kScoreLines);

  if (sheet.dbTextLen == 0) return;
  frame.Line("   Comments:");
  for (const std::string& line : sheet.CommentLines()) {
    // Tested before each line and not after it, so a new page starts only when there is a comment
    // line to put on it.
    if (frame.LineCount() > kJudgingLinesPerPage) {
      frame.FormFeed();
      frame.PageHeading();
    }
    frame.Line(line);
    frame.CountLines(1);
  }
}

void PrintJudgingReport(std::int32_t logId, const TJudgeRec& sheet) {
  // Any answer but Yes ends here, before a table is touched.
  if (MessageBox("Print Recipe Judging?", mfConfirmation | mfYesNoCancel) != cmYes) return;
  JudgedBatch batch;
  // The log window being judged, and recipe windows, rely on where their tables stand.
  WalkGuard logGuard(dbQUAFLOG);
  // Both guards must exist before FindJudgedBatch moves the tables, and they last until the
  // function returns, so the early returns below are covered too.
  WalkGuard recipeGuard(dbQUAFRCP);
  switch (FindJudgedBatch(logId, batch)) {
    case BatchLookup::kFound:
      break;
    case BatchLookup::kNoEntry:
      MessageBox("This log entry is no longer in the log.", mfError | mfOKButton);
      return;
    case BatchLookup::kNoRecipe:
      MessageBox("The recipe of this log entry is no longer in the recipe book.", mfError | mfOKButton);
      return;
  }
  TReportFrame frame(kJudgingReportHeading, batch.RecipeName);
  WriteJudgingReport(frame, sheet, batch);
  PrintReport(frame);
}
