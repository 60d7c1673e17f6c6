// The log report byte for byte against golden files (pages counted by their form
// feeds): an entry with gravities, IBUs and 60 lines of notes across two pages, and
// one with neither gravities nor IBUs; an entry not in the log and a recipe gone.
#include "brewlog/log_report.h"

#include <algorithm>

#include "../app/fake_printer.h"
#include "../db/kit/scratch_dir.h"
#include "app/report_frame.h"
#include "brewlog_test_support.h"
#include "db/kit/kit.h"
#include "db/kit/work_area.h"
#include "db/records.h"

namespace {

std::string Golden(const std::string& name) {
  return ReadBytes(std::string(QUAF_SOURCE_DIR) + "/tests/brewlog/reports/" + name);
}

int Pages(const std::string& report) {
  return static_cast<int>(std::count(report.begin(), report.end(), '\f'));
}

class LogReportTest : public BrewLogTest {
 protected:
  void SetUp() override {
    BrewLogTest::SetUp();
    Start();
  }

  // Log entry `id` of recipe `recipe` with everything a report shows.
  static void AddEntry(std::int32_t id, std::int32_t recipe, const std::string& started,
                       const std::string& bottled, double startGravity, double endGravity, double ibu,
                       const std::vector<std::string>& notes) {
    std::int32_t recNo = AddLog(id, recipe, started, startGravity, endGravity);
    QUAFLOG._DTE_END = bottled;
    QUAFLOG._QTY_HOP_IB = ibu;
    kit::Replace();
    if (!notes.empty()) SetNotes(recNo, notes);
  }

  static std::string Report(std::int32_t logId) {
    std::optional<TReportFrame> report = LogReport(logId);
    return report ? report->Bytes() : "<none>";
  }

  TFixedReportClock clock;
};

TEST_F(LogReportTest, GravitiesIbusAndNotesAcrossAPageBreak) {
  AddRecipe(1, "Amber Ale");
  std::vector<std::string> notes;
  for (int i = 1; i <= 60; ++i) notes.push_back("Note " + std::to_string(i));
  AddEntry(7, 1, "01/05/1996", "02/01/1996", 1.050, 1.010, 28.4, notes);
  const std::string report = Report(7);
  EXPECT_EQ(report, Golden("full_entry.txt"));
  EXPECT_EQ(Pages(report), 2);
}

TEST_F(LogReportTest, NoGravitiesNoIbusAndTheNotesLastEmptyLineLeftOut) {
  AddRecipe(2, "Bock");
  AddEntry(3, 2, "03/01/1997", "", 0, 0, 0, {"Still fermenting", "", "Racked on day 5", ""});
  const std::string report = Report(3);
  EXPECT_EQ(report, Golden("bare_entry.txt"));
  EXPECT_EQ(Pages(report), 1);
}

TEST_F(LogReportTest, AnEntryNotInTheLogIsNoReportAndARecipeGoneLeavesTheNameOut) {
  AddRecipe(1, "Amber Ale");
  AddEntry(1, 1, "01/05/1996", "", 1.050, 1.010, 0, {});
  AddEntry(2, 9, "01/06/1996", "", 1.050, 1.010, 0, {});  // recipe 9 is not in the book
  kit::DeleteRec();
  AddEntry(4, 9, "01/07/1996", "", 0, 0, 0, {});
  // Where the windows beside the report left the tables stays as it was.
  kit::Select(dbQUAFLOG);
  kit::Go(2);
  kit::Select(dbQUAFHOP);

  EXPECT_EQ(Report(2), "<none>") << "a deleted entry";
  EXPECT_EQ(Report(3), "<none>");
  const std::string report = Report(4);
  EXPECT_EQ(report.substr(0, report.find("   Date")),
            std::string(30, ' ') + "QUAF Log Report" + std::string(24, ' ') + "Page:   1\r\n" +
                "06/15/2024 14:30:05" + std::string(33, ' ') + "\r\n\r\n");
  EXPECT_EQ(kit::CurrentAreaNumber(), dbQUAFHOP);
  kit::Select(dbQUAFLOG);
  EXPECT_EQ(kit::RecNo(), 2);
  EXPECT_EQ(QUAFLOG._ID_LOG, 1);
}

}  // namespace
