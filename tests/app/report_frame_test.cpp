// The report frame: the three reports' headings byte for byte, line counting with
// page breaks that come only before a line that overflows, form feeds, and the one
// job a run hands to the printer channel with what the user is then told.
#include "app/report_frame.h"

#include <algorithm>
#include <vector>

#include "app/printer.h"
#include "app_test_support.h"
#include "fake_printer.h"
#include "framework/terminal/keys.h"

namespace {

// Fifty characters, as the recipe name field holds "Pale Ale".
const std::string kPaleAle = "Pale Ale" + std::string(42, ' ');

class ReportFrameTest : public testing::Test {
 protected:
  TFixedReportClock clock;

  // The heading of page `page` of the recipe report on Pale Ale.
  static std::string Heading(int page) {
    return std::string(27, ' ') + "QUAF Recipe Report" + std::string(24, ' ') +
           "Page:   " + std::to_string(page) + "\r\n" + "06/15/2024 14:30:05" + std::string(3 + 5, ' ') +
           kPaleAle + "\r\n\r\n";
  }
};

TEST_F(ReportFrameTest, HeadingsOfTheThreeReports) {
  struct Case {
    const ReportHeading& Heading;
    std::string Name;
    std::string Bytes;
  };
  const Case cases[] = {
      {kRecipeReportHeading, kPaleAle, Heading(1)},
      {kLogReportHeading, kPaleAle,
       std::string(30, ' ') + "QUAF Log Report" + std::string(24, ' ') + "Page:   1\r\n" +
           "06/15/2024 14:30:05" + std::string(3 + 5, ' ') + kPaleAle + "\r\n\r\n"},
      {kJudgingReportHeading, kPaleAle,
       std::string(30, ' ') + "QUAF Judging Report" + std::string(18, ' ') + "Page:   1\r\n" +
           "06/15/2024 14:30:05" + std::string(5 + 5, ' ') + kPaleAle + "\r\n\r\n"},
      // No name (an unsaved window): the centring blanks alone.
      {kRecipeReportHeading, "",
       std::string(27, ' ') + "QUAF Recipe Report" + std::string(24, ' ') + "Page:   1\r\n" +
           "06/15/2024 14:30:05" + std::string(3 + 30, ' ') + "\r\n\r\n"},
      // A name of 60 characters or more is not indented.
      {kRecipeReportHeading, std::string(61, 'N'),
       std::string(27, ' ') + "QUAF Recipe Report" + std::string(24, ' ') + "Page:   1\r\n" +
           "06/15/2024 14:30:05" + std::string(3, ' ') + std::string(61, 'N') + "\r\n\r\n"},
  };
  for (const Case& c : cases) {
    TReportFrame frame(c.Heading, c.Name);
    frame.PageHeading();
    EXPECT_EQ(frame.Bytes(), c.Bytes) << c.Heading.Title << " [" << c.Name << "]";
    EXPECT_EQ(frame.Page(), 1);
    EXPECT_EQ(frame.LineCount(), 4);
  }
}

TEST_F(ReportFrameTest, PageNumbersAreRightAlignedInThreeColumns) {
  TReportFrame frame(kRecipeReportHeading, kPaleAle);
  for (int page = 1; page <= 10; ++page) frame.PageHeading();
  EXPECT_NE(frame.Bytes().find("Page:  10\r\n"), std::string::npos);
  EXPECT_EQ(frame.Page(), 10);
}

void CountedLines(TReportFrame& frame, int lines) {
  for (int i = 1; i <= lines; ++i) frame.CountedLine("line " + std::to_string(i));
}

std::string Lines(int first, int last) {
  std::string text;
  for (int i = first; i <= last; ++i) text += "line " + std::to_string(i) + "\r\n";
  return text;
}

TEST_F(ReportFrameTest, PageBreaksComeJustBeforeTheLineThatOverflows) {
  struct Case {
    int Lines;
    std::string Bytes;
  };
  const Case cases[] = {
      // 52 lines take the count from 4 past 55: the page is full, and as nothing
      // follows, no page is left holding only its heading.
      {52, Heading(1) + Lines(1, 52) + "\f"},
      {53, Heading(1) + Lines(1, 52) + "\f" + Heading(2) + Lines(53, 53) + "\f"},
      {60, Heading(1) + Lines(1, 52) + "\f" + Heading(2) + Lines(53, 60) + "\f"},
      {104, Heading(1) + Lines(1, 52) + "\f" + Heading(2) + Lines(53, 104) + "\f"},
      {105, Heading(1) + Lines(1, 52) + "\f" + Heading(2) + Lines(53, 104) + "\f" + Heading(3) +
                Lines(105, 105) + "\f"},
  };
  for (const Case& c : cases) {
    TReportFrame frame(kRecipeReportHeading, kPaleAle);
    frame.PageHeading();
    CountedLines(frame, c.Lines);
    frame.FormFeed();
    EXPECT_EQ(frame.Bytes(), c.Bytes) << c.Lines << " lines";
  }
}

TEST_F(ReportFrameTest, RunningTextEndsALineAtCrLfOrCrLf) {
  struct Case {
    std::string Text;
    std::string Bytes;
    int Counted;
  };
  const Case cases[] = {
      {"Mash at 152F\r\nSparge\r\n", "Mash at 152F\r\nSparge\r\n", 2},  // typed in the editor
      {"Mash at 152F\rSparge\r", "Mash at 152F\r\nSparge\r\n", 2},      // loaded from the table
      {"Mash at 152F\nSparge\n", "Mash at 152F\r\nSparge\r\n", 2},      // a Unix text file
      {"a\r\r\nb\n\rc", "a\r\n\r\nb\r\n\r\nc", 4},                      // empty lines between
      {"last line without end", "last line without end", 0},
      {"", "", 0},
      {"tab\tand \x1B\x0C byte\n", "tab\tand \x1B\x0C byte\r\n", 1},  // a user's bytes pass unchanged
  };
  for (const Case& c : cases) {
    TReportFrame frame(kRecipeReportHeading, kPaleAle);
    frame.PageHeading();
    std::size_t start = frame.Bytes().size();
    frame.CountedText(c.Text);
    EXPECT_EQ(frame.Bytes().substr(start), c.Bytes) << c.Text;
    EXPECT_EQ(frame.LineCount(), 4 + c.Counted) << c.Text;
  }
  // Sixty lines of text fill page 1 with 52 and go on after a form feed.
  std::string sixty;
  for (int i = 1; i <= 60; ++i) sixty += "line " + std::to_string(i) + "\r";
  TReportFrame frame(kRecipeReportHeading, kPaleAle);
  frame.PageHeading();
  frame.CountedText(sixty);
  EXPECT_EQ(frame.Bytes(), Heading(1) + Lines(1, 52) + "\f" + Heading(2) + Lines(53, 60));
}

TEST_F(ReportFrameTest, ReserveKeepsABlockOnOnePage) {
  struct Case {
    int CountBefore;  // the line count when the block is reserved
    bool Breaks;
  };
  for (Case c : {Case{47, false}, Case{48, true}, Case{55, true}}) {
    TReportFrame frame(kRecipeReportHeading, kPaleAle);
    frame.PageHeading();
    frame.CountLines(c.CountBefore - frame.LineCount());
    std::size_t before = frame.Bytes().size();
    frame.Reserve(8);
    EXPECT_EQ(frame.Bytes().size(), before) << "the break waits for the block's first line";
    frame.Line("block");
    std::string expected = c.Breaks ? "\f" + Heading(2) + "block\r\n" : "block\r\n";
    EXPECT_EQ(frame.Bytes().substr(before), expected) << c.CountBefore;
    EXPECT_EQ(frame.Page(), c.Breaks ? 2 : 1);
  }
}

TEST_F(ReportFrameTest, WritesAndEmptyLinesAlsoTakeAnAskedBreakAndTextPassesUnchanged) {
  TReportFrame frame(kRecipeReportHeading, kPaleAle);
  frame.PageHeading();
  frame.CountLines(60);
  frame.BreakWhenFull();
  frame.EndLine();
  frame.CountLines(60);
  frame.BreakWhenFull();
  frame.Write(std::string("tail \x1B\x01\x82", 8));  // a user's bytes, control bytes included
  EXPECT_EQ(frame.Bytes(), Heading(1) + "\f" + Heading(2) + "\r\n\f" + Heading(3) + "tail \x1B\x01\x82");
}

TEST_F(ReportFrameTest, JobTitleNamesTheReportAndTheRecipe) {
  EXPECT_EQ(TReportFrame(kRecipeReportHeading, kPaleAle).JobTitle(), "QUAF Recipe Report - Pale Ale");
  EXPECT_EQ(TReportFrame(kLogReportHeading, "").JobTitle(), "QUAF Log Report");
}

// A terminal that keeps every frame it is given, so a message box can be seen after
// it has closed.
class TFrameKeepingTerminal : public VirtualTerminal {
 public:
  void Write(std::span<const ScreenCell> cells, TPoint size, TPoint cursor, CursorShape shape) override {
    VirtualTerminal::Write(cells, size, cursor, shape);
    Frames.push_back(Picture());
  }
  bool Showed(const std::string& text) const {
    for (const std::string& frame : Frames)
      if (frame.find(text) != std::string::npos) return true;
    return false;
  }
  // Whether every word of `message` was on the screen at one time (a box wraps it).
  bool ShowedWords(const std::string& message) const {
    for (const std::string& frame : Frames) {
      bool all = true;
      for (std::size_t start = 0; start < message.size() && all;) {
        std::size_t end = std::min(message.find(' ', start), message.size());
        all = frame.find(message.substr(start, end - start)) != std::string::npos;
        start = end + 1;
      }
      if (all) return true;
    }
    return false;
  }
  std::vector<std::string> Frames;
};

// "w1 w2 ... wN".
std::string ManyWords(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += (i > 1 ? " w" : "w") + std::to_string(i);
  return text;
}

class PrintReportTest : public ReportFrameTest {
 protected:
  void SetUp() override {
    ReportFrameTest::SetUp();
    app = std::make_unique<TTestApp>(terminal);
  }
  void TearDown() override {
    app.reset();
    Printer.reset();
    ReportFrameTest::TearDown();
  }

  TFrameKeepingTerminal terminal;
  std::unique_ptr<TTestApp> app;
};

TEST_F(PrintReportTest, OneJobForTheRunAndNothingShownWhenThePrinterSaysNothing) {
  TFakePrinter& printer = TFakePrinter::Install({true, ""});
  TReportFrame frame(kRecipeReportHeading, kPaleAle);
  frame.PageHeading();
  frame.Line("text");
  frame.FormFeed();
  EXPECT_TRUE(PrintReport(frame));
  ASSERT_EQ(printer.Jobs.size(), 1u);
  EXPECT_EQ(printer.Jobs[0].Title, "QUAF Recipe Report - Pale Ale");
  EXPECT_EQ(printer.Jobs[0].Report, frame.Bytes());
  EXPECT_TRUE(terminal.ScriptDone());  // no box waited for a key
}

TEST_F(PrintReportTest, NothingWrittenIsNoJob) {
  TFakePrinter& printer = TFakePrinter::Install({true, ""});
  EXPECT_FALSE(PrintReport(TReportFrame(kRecipeReportHeading, kPaleAle)));
  EXPECT_TRUE(printer.Jobs.empty());
}

TEST_F(PrintReportTest, FailureInAnErrorBoxAndNoticeInAnInformationBox) {
  struct Case {
    PrintOutcome Answer;
    const char* Title;
  };
  const Case cases[] = {
      {{false, "Printing failed: lp: The printer or class does not exist."}, " Error "},
      {{true, "Report appended to /home/brewer/quaf/QUAFPRN.TXT."}, " Information "},
      // A path too long for a line of the standard box gets a wider one, unbroken.
      {{true, "Report appended to /home/brewer/recipe-book/reports/QUAFPRN.TXT."}, " Information "},
      // A long text gets a wider box, so it is shown whole.
      {{false, "Printing failed: " + ManyWords(40)}, " Error "},
  };
  for (const Case& c : cases) {
    TFakePrinter::Install(c.Answer);
    terminal.Frames.clear();
    terminal.AddKey(kbEnter);
    TReportFrame frame(kRecipeReportHeading, kPaleAle);
    frame.PageHeading();
    EXPECT_EQ(PrintReport(frame), c.Answer.Delivered);
    EXPECT_TRUE(terminal.ScriptDone()) << "the box waits for OK";
    EXPECT_TRUE(terminal.Showed(c.Title)) << c.Answer.Message;
    EXPECT_TRUE(terminal.ShowedWords(c.Answer.Message)) << c.Answer.Message;
  }
}

TEST_F(PrintReportTest, NoPrinterChannelIsAFailureToo) {
  terminal.AddKey(kbEnter);
  TReportFrame frame(kRecipeReportHeading, kPaleAle);
  frame.PageHeading();
  EXPECT_FALSE(PrintReport(frame));
  EXPECT_TRUE(terminal.ShowedWords("Printing failed: no printer is set up."));
}

}  // namespace
