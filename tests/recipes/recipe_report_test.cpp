// The recipe report byte for byte against golden files (pages counted by their form
// feeds): a short recipe, a 60-line text across two pages, three log entries with
// the page break before one near the end of a page, an unsaved window's text; and
// the sections a choice of options leaves out.
#include "recipes/recipe_report.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "../app/fake_printer.h"
#include "app/memo_text_lines.h"
#include "app/report_frame.h"
#include "db/kit/kit.h"
#include "db/open_quaf.h"
#include "db/records.h"
#include "recipe_program_support.h"

namespace {

// A log entry as a test writes it.
struct TestLogEntry {
  std::int32_t Id;
  std::int32_t RecipeId;
  std::string Started;
  std::string Bottled;
  double StartingGravity;
  double FinishingGravity;
  double Ibu;
  std::vector<std::string> Notes;
  bool Deleted = false;
};

std::string Golden(const std::string& name) {
  std::ifstream file(std::string(QUAF_SOURCE_DIR) + "/tests/recipes/reports/" + name, std::ios::binary);
  std::stringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

int Pages(const std::string& report) {
  return static_cast<int>(std::count(report.begin(), report.end(), '\f'));
}

// `count` lines "<stem> 1", "<stem> 2", ...; a window loaded with them holds
// TextOfMemoLines of them.
std::vector<std::string> NumberedLines(const std::string& stem, int count) {
  std::vector<std::string> lines;
  for (int i = 1; i <= count; ++i) lines.push_back(stem + " " + std::to_string(i));
  return lines;
}

class RecipeReportTest : public RecipeProgramTest {
 protected:
  TFixedReportClock clock;

  // Writes `recipes` and the log entries `log` (with their notes), then opens the
  // tables as the program has them.
  void Book(const std::vector<TestRecipe>& recipes, const std::vector<TestLogEntry>& log = {}) {
    Seed(recipes);
    OpenQUAF();
    kit::Select(dbQUAFLOG);
    for (const TestLogEntry& entry : log) {
      kit::ClearRecord();
      QUAFLOG._ID_LOG = entry.Id;
      QUAFLOG._ID_RCP = entry.RecipeId;
      QUAFLOG._DTE_ST = entry.Started;
      QUAFLOG._DTE_END = entry.Bottled;
      QUAFLOG._ST_GRAV = entry.StartingGravity;
      QUAFLOG._END_GRAV = entry.FinishingGravity;
      QUAFLOG._QTY_HOP_IB = entry.Ibu;
      if (!entry.Notes.empty()) WriteMemoLines(QUAFLOG._TXT_LOG, entry.Notes);
      kit::Append();
      if (entry.Deleted) kit::DeleteRec();
    }
  }

  // The report of recipe `id` with `options` and the window text `text`.
  std::string Report(std::int32_t id, std::uint16_t options, const std::string& text) {
    std::optional<TReportFrame> report = RecipeReport(id, options, text);
    return report ? report->Bytes() : "<none>";
  }
};

const TestRecipe kPaleAle{
    7,           "Pale Ale", "Ale",
    "All Grain", 1.048,      1.012,
    5,           6,          {"Pale Ale", "OG 1.048  FG 1.012", "Mash at 152F for an hour."}};

TEST_F(RecipeReportTest, ShortRecipeWithStatisticsAndText) {
  Book({kPaleAle});
  const std::string report = Report(7, optPrintText | optPrintStats, TextOfMemoLines(kPaleAle.Text));
  EXPECT_EQ(report, Golden("short_recipe.txt"));
  EXPECT_EQ(Pages(report), 1);
}

TEST_F(RecipeReportTest, SixtyLinesOfTextGoOnOnASecondPage) {
  TestRecipe long_{8, "Long Notes", "Stout", "Extract", 0, 0, 0, 0, NumberedLines("Step", 60)};
  Book({long_});
  const std::string report = Report(8, optPrintText, TextOfMemoLines(long_.Text));
  EXPECT_EQ(report, Golden("sixty_lines.txt"));
  EXPECT_EQ(Pages(report), 2);
}

TEST_F(RecipeReportTest, LogEntriesNewestFirstEachKeptOnOnePage) {
  // 30 text lines take page 1 to 42 lines with the statistics; the first entry
  // fits, the next would not and begins page 2.
  TestRecipe recipe{9, "Porter", "Porter", "All Grain", 1.055, 1.005, 5, 0, NumberedLines("Line", 30)};
  Book({recipe, kPaleAle},
       {
           {1,
            9,
            "07/04/1993",
            "07/18/1993",
            1.056,
            1.014,
            31.25,
            {"Fermented at 64F", "Bottled with corn sugar", ""}},
           {2, 7, "08/01/1993", "  /  /    ", 1.048, 1.012, 0, {"Another recipe's entry"}},
           {3, 9, "01/15/1994", "  /  /    ", 1.052, 0, 0, {"Dry hopped"}},
           {4, 9, "03/01/1995", "03/20/1995", 1.055, 1.005, 28.5, {}},
           {5, 9, "06/01/1996", "06/20/1996", 1.050, 1.010, 0, {"Deleted entry"}, true},
       });
  // Where the windows beside the report left the tables stays as it was.
  kit::Select(dbQUAFLOG);
  kit::Set_Order_To(ixLOGID);
  kit::Go(2);
  kit::Select(dbQUAFHOP);
  const std::string report =
      Report(9, optPrintText | optPrintStats | optPrintLog, TextOfMemoLines(recipe.Text));
  EXPECT_EQ(report, Golden("log_entries.txt"));
  EXPECT_EQ(Pages(report), 2);
  kit::Select(dbQUAFLOG);
  EXPECT_EQ(kit::RecNo(), 2);
  EXPECT_EQ(QUAFLOG._ID_LOG, 1);
}

TEST_F(RecipeReportTest, UnsavedWindowPrintsItsTextUnderANamelessHeadingWithoutFormFeed) {
  const std::string report = UnsavedRecipeReport("Typed first line\r\nSecond line\r\nno line end").Bytes();
  EXPECT_EQ(report, Golden("unsaved.txt"));
  EXPECT_EQ(Pages(report), 0);
}

TEST_F(RecipeReportTest, SectionsAreThoseChosenInTheirOrder) {
  TestRecipe plain{3, "Plain", "Lager", "Extract", 1.040, 0, 0, 0, {"Text line"}};
  Book({plain});
  const std::string stats = Report(3, optPrintStats, "Text line\r");
  EXPECT_EQ(stats.find("Text line"), std::string::npos);
  EXPECT_EQ(stats.find("Alcohol content"), std::string::npos) << "no finishing gravity, no alcohol";
  EXPECT_NE(stats.find("   Recipe Makes     : 0.0 gallons.\r\n   Age Beer         :  0 weeks.\r\n"),
            std::string::npos);
  const std::string text = Report(3, optPrintText, "Text line\r");
  EXPECT_EQ(text.find("Category"), std::string::npos);
  // A recipe without log entries prints no banner.
  const std::string all = Report(3, optPrintText | optPrintStats | optPrintLog, "Text line\r");
  EXPECT_EQ(all.find("Log Entries"), std::string::npos);
  EXPECT_LT(all.find("Category"), all.find("Text line"));
  // A recipe no longer in the table has no report.
  EXPECT_EQ(Report(4, optPrintText, "x"), "<none>");
}

}  // namespace
