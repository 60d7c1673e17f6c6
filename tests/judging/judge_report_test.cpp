// The judging report byte for byte against golden files (with and without the age
// line, comments running over a page), and printing it from the sheet's Print
// button: the question first, then one job with what the sheet shows.
#include "judging/judge_report.h"

#include "app/quaf_commands.h"
#include "db/kit/kit.h"
#include "db/kit/work_area.h"
#include "db/records.h"
#include "framework/terminal/keys.h"
#include "judging_test_support.h"

namespace {

class JudgeReport : public JudgingTest {
 protected:
  static TJudgeRec Sheet(const std::string& date, const std::string& comments) {
    TJudgeRec sheet;
    sheet.dbJudgedBy = "Ann Brewer";
    sheet.dbJudgeDate = date;
    sheet.dbClarity = 3;
    sheet.dbHead = 2;
    sheet.dbAroma = 6;
    sheet.dbBalance = 8;
    sheet.dbAftertaste = 4;
    sheet.dbBubbles = 4;
    sheet.dbBody = 3;
    sheet.dbDrinkability = 10;
    sheet.dbTotal = TotalText(ScoreTotal(sheet));
    sheet.SetComments(comments);
    return sheet;
  }
  static std::string Report(const TJudgeRec& sheet) {
    JudgedBatch batch;
    EXPECT_EQ(FindJudgedBatch(kEntry, batch), BatchLookup::kFound);
    TReportFrame frame(kJudgingReportHeading, batch.RecipeName);
    WriteJudgingReport(frame, sheet, batch);
    return frame.Bytes();
  }
};

std::string NumberedLines(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += "Comment line " + std::to_string(i) + "\r\n";
  return text;
}

TEST_F(JudgeReport, MatchesTheGoldenFiles) {
  struct Case {
    std::string Golden;
    TJudgeRec Sheet;
  };
  const Case cases[] = {
      // Tasted 14 days after bottling; comments with CR LF, a lone LF and no end.
      {"with_age.txt", Sheet("03/29/1996", "Malty nose.\r\nClean finish.\nWould brew again.")},
      // Tasted on the bottling day: no age line; no comments.
      {"without_age.txt", Sheet("03/15/1996", "")},
      // 45 comment lines: 34 fit page 1 (counted from 27 to 60), the heading
      // repeats before the 35th, and no form feed ends the report.
      {"page_break.txt", Sheet("03/29/1996", NumberedLines(45))},
  };
  for (const Case& c : cases) {
    const std::string report = Report(c.Sheet);
    EXPECT_EQ(report, Golden(c.Golden)) << c.Golden;
  }
}

TEST_F(JudgeReport, PrintAsksFirstThenPrintsWhatTheSheetShowsAndStaysOpen) {
  auto printer = std::make_unique<TKeptJobsPrinter>();
  TKeptJobsPrinter& jobs = *printer;
  Printer = std::move(printer);
  // A window's values in the recipe buffer stay there.
  kit::Select(dbQUAFRCP);
  QUAFRCP._NAM_RCP = "Being edited";
  kit::Select(dbQUAFHOP);
  auto sheet = JudgeEditDlg(kEntry);
  const TJudgeRec shown = Sheet("03/29/1996", "Malty nose.\r\nClean finish.\nWould brew again.");
  sheet->SetData(&shown);
  // Print answered No, then Yes; the sheet is still open after both.
  for (const char* answer : {"n", "y"}) {
    terminal.AddEvent(CommandEvent(cmPrint));
    AddSnapshot(0, 0, 79, 24);
    terminal.AddText(answer);
    AddCheck([&] { EXPECT_EQ(desktop->Current(), sheet.get()); });
  }
  terminal.AddKey(kbEsc);
  EXPECT_EQ(Run(*sheet), cmCancel);
  EXPECT_TRUE(ShowsWords(app->Shots.at(0), "Print Recipe Judging?")) << app->Shots.at(0);
  ASSERT_EQ(jobs.Reports.size(), 1u);
  EXPECT_EQ(jobs.Reports[0], Golden("with_age.txt"));
  EXPECT_EQ(jobs.Titles[0], "QUAF Judging Report - Pale Ale");
  EXPECT_EQ(QUAFRCP._NAM_RCP.View(), "Being edited");
  EXPECT_EQ(kit::CurrentAreaNumber(), dbQUAFHOP);
}

}  // namespace
