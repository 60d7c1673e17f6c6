// Printing from a log window in the running program: the log report's questions (a
// changed entry saved, not printed or printed as last saved; a new entry saved
// first; one deleted meanwhile), and the beer labels: the dialog as proposed, the
// sheet it sends, a blank count, Cancel, an edited line and a new entry.
#include "../app/fake_printer.h"
#include "app/report_frame.h"
#include "brewlog/log_window.h"
#include "brewlog/open_log.h"
#include "brewlog_test_support.h"
#include "db/kit/kit.h"
#include "db/kit/strings.h"
#include "db/records.h"
#include "view_test_support.h"

namespace {

class LogPrintTest : public BrewLogTest {
 protected:
  void TearDown() override {
    BrewLogTest::TearDown();
    Printer.reset();
  }

  // Presses `keys`: Esc for '\x1b', Enter for '\r', any other character typed.
  void Press(std::string_view keys) {
    for (char key : keys) {
      if (key == '\x1b') {
        terminal.AddKey(kbEsc);
      } else if (key == '\r') {
        terminal.AddKey(kbEnter);
      } else {
        terminal.AddText(std::string(1, key));
      }
    }
  }

  // The starting gravity stored for entry `logId`, or -1 when there is none.
  static double StoredGravity(std::int32_t logId) {
    kit::Select(dbQUAFLOG);
    kit::Set_Order_To(ixLOGID);
    kit::Find(kit::SInteger(logId, 5));
    return kit::Found ? QUAFLOG._ST_GRAV : -1;
  }

  // The words of the snapshot taken `index`-th.
  std::string Words(std::size_t index) const { return ScreenWords(app->Snapshots.at(index).Screen); }

  TFixedReportClock clock;
};

TEST_F(LogPrintTest, TheLogReportPrintsTheEntryAsStoredAfterItsQuestions) {
  TFakePrinter& printer = TFakePrinter::Install();
  StartPastAbout();
  AddRecipe(1, "Amber Ale");
  struct Case {
    const char* What;
    std::int32_t Log;       // 0: a new entry of the recipe
    bool Change;            // the starting gravity typed as 1.052
    const char* Answers;    // after Alt-P
    const char* FirstAsks;  // the first question
    const char* Printed;    // the starting gravity printed, or null for no job
    double Stored;          // the starting gravity stored afterwards (-1: no entry)
  };
  const Case cases[] = {
      {"unchanged, printed", 1, false, "y", "Print Log Entry?", "1.048", 1.048},
      {"unchanged, not printed", 2, false, "n", "Print Log Entry?", nullptr, 1.048},
      {"changed, No", 3, true, "n", "Save Log Entry?", nullptr, 1.048},
      {"changed, Cancel prints it as last saved", 4, true, "\x1by", "Save Log Entry?", "1.048", 1.048},
      {"changed, Yes saves and prints", 5, true, "y\ry", "Save Log Entry?", "1.052", 1.052},
      {"new, Cancel", 0, true, "\x1b", "Save Log Entry?", nullptr, -1},
      {"new, No", 0, true, "n", "Save Log Entry?", nullptr, -1},
      {"new, Yes saves and prints", 0, true, "y\ry", "Save Log Entry?", "1.052", 1.052},
  };
  for (const Case& c : cases) {
    if (c.Log != 0) AddLog(c.Log, 1, "01/05/1996", 1.048, 1.010);
  }
  std::vector<std::size_t> jobs;
  std::vector<double> stored;
  for (const Case& c : cases) {
    AddAction([&c] { OpenLogWindow(1, c.Log); });
    if (c.Change) terminal.AddKey(kbTab).AddText("1.052");
    terminal.AddKey(kbAltP);
    AddSnapshot();
    Press(c.Answers);
    AddAction([&] {
      jobs.push_back(printer.Jobs.size());
      std::int32_t log = SelectedLogWindow()->LogRecNo;
      stored.push_back(log == 0 ? -1 : StoredGravity(log));
    });
    terminal.AddKey(kbAltF3);
    if (c.Change && c.Answers[0] != 'y') terminal.AddText("n");  // the change left unsaved
  }
  AddAction([this] { EXPECT_EQ(LogWindowCount(), 0); });
  terminal.AddKey(kbAltX);
  Play();

  ASSERT_EQ(jobs.size(), std::size(cases));
  std::size_t printed = 0;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    EXPECT_NE(Words(i).find(std::string(c.FirstAsks) + " Yes No Cancel"), std::string::npos) << c.What;
    EXPECT_NE(Words(i).find("Confirm"), std::string::npos) << c.What;
    EXPECT_DOUBLE_EQ(stored[i], c.Stored) << c.What;
    if (c.Printed == nullptr) {
      EXPECT_EQ(jobs[i], printed) << c.What;
      continue;
    }
    ASSERT_EQ(jobs[i], printed + 1) << c.What;
    const TFakePrinter::Job& job = printer.Jobs[printed++];
    EXPECT_EQ(job.Title, "QUAF Log Report - Amber Ale") << c.What;
    EXPECT_NE(job.Report.find(std::string("   Starting Gravity : ") + c.Printed + "\r\n"), std::string::npos)
        << c.What;
    EXPECT_EQ(job.Report.back(), '\f') << c.What;
  }
}

TEST_F(LogPrintTest, TheLabelDialogProposesTheLinesAndPrintsWhatItHolds) {
  TFakePrinter& printer = TFakePrinter::Install();
  StartPastAbout();
  AddRecipe(1, "Amber Ale", 5);
  AddLog(12, 1, "01/05/1996", 1.050, 1.010);
  QUAFLOG._DTE_END = "02/01/1996";
  kit::Replace();
  AddAction([] { OpenLogWindow(0, 12); });
  terminal.AddKey(kbAltT).AddText("p");
  AddSnapshot();  // 0: the dialog as proposed
  terminal.AddKey(kbTab).AddKey(kbTab).AddKey(kbTab).AddKey(kbTab).AddText("3").AddKey(kbEnter);
  AddAction([&] { EXPECT_EQ(printer.Jobs.size(), 1u); });
  // A blank count prints nothing, nor does Cancel.
  terminal.AddKey(kbAltT).AddText("p");
  terminal.AddKey(kbTab).AddKey(kbTab).AddKey(kbTab).AddKey(kbTab).AddKey(kbCtrlY).AddKey(kbEnter);
  terminal.AddKey(kbAltT).AddText("p").AddKey(kbEsc);
  AddAction([&] { EXPECT_EQ(printer.Jobs.size(), 1u); });
  // What the brewer types is what is printed.
  terminal.AddKey(kbAltT).AddText("p").AddText("Happy Birthday");
  terminal.AddKey(kbTab).AddKey(kbTab).AddKey(kbTab).AddKey(kbTab).AddText("1").AddKey(kbEnter);
  AddSnapshot();  // 1: after printing, the dialog gone
  terminal.AddKey(kbAltF3).AddKey(kbAltX);
  Play();

  EXPECT_EQ(app->Snapshots[0].Region(18, 6, 60, 17),
            "╔═[■]═══════ Print Beer Label ════════════╗\n"
            "║                                         ║\n"
            "║                Amber Ale                ║\n"
            "║          Bottled on 02/01/1996          ║\n"
            "║      Batch 12   SG 1.050 FG 1.010       ║\n"
            "║                5.2% alc                 ║\n"
            "║                                         ║\n"
            "║   Number of Labels  48                  ║\n"
            "║                                         ║\n"
            "║                 Print  ▄     Cancel ▄   ║\n"
            "║                 ▀▀▀▀▀▀▀▀     ▀▀▀▀▀▀▀▀   ║\n"
            "╚═════════════════════════════════════════╝");
  ASSERT_EQ(printer.Jobs.size(), 2u);
  EXPECT_EQ(printer.Jobs[0].Title, "QUAF Beer Labels - Amber Ale");
  EXPECT_EQ(printer.Jobs[0].Report,
            ReadBytes(std::string(QUAF_SOURCE_DIR) + "/tests/brewlog/reports/three_labels.txt"));
  EXPECT_EQ(printer.Jobs[1].Title, "QUAF Beer Labels - Happy Birthday");
  EXPECT_EQ(printer.Jobs[1].Report,
            "Happy Birthday\r\n"
            "      Bottled on 02/01/1996\r\n"
            "  Batch 12   SG 1.050 FG 1.010\r\n"
            "            5.2% alc\r\n"
            "\r\n"
            "\r\n");
  EXPECT_EQ(Words(1).find("Number of Labels"), std::string::npos);
}

TEST_F(LogPrintTest, LabelsOfANewEntryAskToSaveItFirst) {
  TFakePrinter& printer = TFakePrinter::Install();
  StartPastAbout();
  AddRecipe(1, "Amber Ale", 5);
  AddAction([] { OpenLogWindow(1, 0); });
  terminal.AddKey(kbAltT).AddText("p");
  AddSnapshot();  // 0: the question
  terminal.AddKey(kbEsc);
  AddSnapshot();  // 1: no dialog, nothing stored
  AddAction([this] { EXPECT_EQ(SelectedLogWindow()->LogRecNo, 0); });
  terminal.AddKey(kbAltT).AddText("p").AddText("y").AddKey(kbEnter);
  AddSnapshot();  // 2: saved, the dialog on the stored entry
  terminal.AddKey(kbEsc).AddKey(kbAltF3).AddKey(kbAltX);
  Play();

  EXPECT_NE(Words(0).find("Confirm"), std::string::npos);
  EXPECT_NE(Words(0).find("Save Log Entry? Yes No Cancel"), std::string::npos);
  EXPECT_EQ(Words(1).find("Number of Labels"), std::string::npos);
  EXPECT_EQ(Words(1).find("Save Log Entry?"), std::string::npos);
  EXPECT_NE(Words(2).find("Number of Labels"), std::string::npos);
  EXPECT_NE(Words(2).find("Batch 1 "), std::string::npos);
  EXPECT_EQ(DeletionMarks("QUAFLOG.DBF").size(), 2u) << "the placeholder and the entry saved";
  EXPECT_TRUE(printer.Jobs.empty());
}

TEST_F(LogPrintTest, AnEntryDeletedInAnotherWindowPrintsNeitherReportNorLabels) {
  TFakePrinter& printer = TFakePrinter::Install();
  StartPastAbout();
  AddRecipe(1, "Amber Ale", 5);
  AddLog(1, 1, "01/05/1996", 1.050, 1.010);
  AddAction([] { OpenLogWindow(0, 1); });
  AddAction([] {
    kit::Select(dbQUAFLOG);
    kit::DeleteRec();
  });
  terminal.AddKey(kbAltP).AddText("y");
  AddSnapshot();  // 0
  terminal.AddKey(kbEnter).AddKey(kbAltT).AddText("p");
  AddSnapshot();  // 1
  terminal.AddKey(kbEnter).AddKey(kbAltF3).AddKey(kbAltX);
  Play();

  for (std::size_t shot : {0u, 1u}) {
    EXPECT_NE(Words(shot).find("This log entry is no longer in the log. OK"), std::string::npos) << shot;
  }
  EXPECT_FALSE(EverSaid("Number of Labels"));
  EXPECT_TRUE(printer.Jobs.empty());
}

}  // namespace
