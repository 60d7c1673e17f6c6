// The frame every printed report shares (the recipe, log and judging reports): the
// page heading with its title, date, time, page number and recipe name, the count
// of lines on the page, page breaks and form feeds. A report run writes into one
// TReportFrame and hands it to PrintReport, which sends it as one job.
#pragma once

#include <functional>
#include <string>
#include <string_view>

// Lines a page holds, its heading included.
inline constexpr int MaxPerPage = 55;

// What sets one report's heading apart from the others'.
struct ReportHeading {
  std::string_view Title;
  int BlanksBeforeTitle;  // at the start of line 1
  int BlanksAfterTitle;   // between the title and "Page: "
  int BlanksBeforeName;   // on line 2, between the time and the centred recipe name
};

inline constexpr ReportHeading kRecipeReportHeading{"QUAF Recipe Report", 27, 24, 3};
inline constexpr ReportHeading kLogReportHeading{"QUAF Log Report", 30, 24, 3};
inline constexpr ReportHeading kJudgingReportHeading{"QUAF Judging Report", 30, 18, 5};

// The date and time a heading shows, as the kit's SystemDate and SystemTime give
// them ("06/15/2024", "14:30:05").
struct ReportMoment {
  std::string Date;
  std::string Time;
};

// Where headings take the moment from: the system clock, unless a test has put a
// clock of its own here.
extern std::function<ReportMoment()> ReportClock;

// One report run: its bytes as they will be printed (CP437 text, CR LF line ends,
// form feeds), its page number and the line count of its page.
//
// Counting is the sections' own, as each report's layout says: they write lines,
// add to the count and ask for a break where their layout allows one. A break
// asked for is written just before the next output, so a report never ends with a
// page that holds only its heading.
class TReportFrame {
 public:
  // A run of the report `heading` describes on the recipe `recipeName`, taken as it
  // is held (a name field keeps its trailing blanks, which count in centring it).
  // Nothing is written yet; the page number is 0.
  TReportFrame(const ReportHeading& heading, std::string_view recipeName);

  // The page heading: the page number goes up by one, then three lines:
  //   1. blanks, the title, blanks, "Page: " and the page number right-aligned in 3;
  //   2. the date, a blank, the time, blanks, and the recipe name centred in 60
  //      columns (preceded by (60 - its length) / 2 blanks, none after; a name of 60
  //      or more characters is not indented);
  //   3. an empty line;
  // after which the line count is 4.
  void PageHeading();

  // Writes `text` on the current line; a break asked for is written first.
  void Write(std::string_view text);
  // Ends the current line with CR LF; a break asked for is written first.
  void EndLine();
  // Write(text), then EndLine().
  void Line(std::string_view text);

  // A line of running text: Line(text), one more in the line count, and a break
  // asked for when the page is then full.
  void CountedLine(std::string_view text);
  // Running text (a recipe text, notes, comments) as counted lines, its line ends
  // those of the kit's memo line model: CR, LF and CR LF each end one line. What
  // follows the last line end is written without a line end and not counted.
  void CountedText(std::string_view text);

  // Adds `lines` to the line count.
  void CountLines(int lines);
  // Asks for a page break when the line count exceeds MaxPerPage.
  void BreakWhenFull() { Reserve(0); }
  // Asks for a page break when the line count plus `lines` exceeds MaxPerPage: the
  // reserve of a block that must not be split.
  void Reserve(int lines);

  // Writes a form feed (character 12), which ends the page; a break asked for is
  // dropped, the form feed ending the page instead.
  void FormFeed();

  int Page() const { return page_; }
  int LineCount() const { return lineCount_; }
  // What has been written.
  const std::string& Bytes() const { return bytes_; }
  // The job's name for the spooler: the title, and " - " with the recipe name
  // without its trailing blanks when there is one.
  std::string JobTitle() const;

 private:
  void TakeAskedBreak();

  ReportHeading heading_;
  std::string recipeName_;
  std::string bytes_;
  int page_ = 0;
  int lineCount_ = 0;
  bool breakAsked_ = false;
};

// Sends the run's bytes to the printer channel as one job, unless nothing was
// written. A failure is shown in an error box ("Printing failed: ..."); a notice of
// the printer (where a file took the report) in an information box. QUAF carries on
// either way. Returns whether a job was delivered.
bool PrintReport(const TReportFrame& frame);
